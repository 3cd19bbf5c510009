// The tree view as a user meets it: expand marks that fill a branch on demand, refusals that keep
// a node closed or a selection where it is, label editing, custom drawing, and the node API.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTreeWidget>
#include <memory>

#include "../controls/ControlTestSupport.h"
#include "TestSupport.h"
#include "vcl/ComCtrls.h"

namespace {

// A 250 by 250 tree view on a shown, active form. The helpers find nodes by their ItemHandle's
// rectangle in the viewport, and events collects the lines that the handlers log.
struct TreeFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TTreeView* tree = nullptr;
    QStringList events;
    void SetUp() override {
        form->SetBounds(0, 0, 300, 300);
        tree = new TTreeView(form.get());
        tree->SetBounds(10, 10, 250, 250);
        tree->SetParent(form.get());
        mox::test::ShowActive(form.get());
    }
    QTreeWidget* Widget() { return tree->TreeWidget(); }
    QWidget* Viewport() { return Widget()->viewport(); }
    // The centre of a node's row, which lies on its text rather than on its expand mark.
    QPoint LabelOf(TTreeNode* Node) { return Widget()->visualItemRect(Node->ItemHandle()).center(); }
    // The expand mark sits in the indentation to the left of the row's rectangle, so a point half
    // an indentation left of it, at the row's vertical centre, hits the mark.
    QPoint ButtonOf(TTreeNode* Node) {
        const QRect r = Widget()->visualItemRect(Node->ItemHandle());
        return QPoint(r.left() - Widget()->indentation() / 2, r.center().y());
    }
    void ClickButton(TTreeNode* Node) { QTest::mouseClick(Viewport(), Qt::LeftButton, {}, ButtonOf(Node)); }
    void ClickLabel(TTreeNode* Node) { QTest::mouseClick(Viewport(), Qt::LeftButton, {}, LabelOf(Node)); }
    // Three top-level nodes A, B, C; B has the children B1 and B2.
    void BuildAbc() {
        // Add(a, "B") adds a sibling of A at the top level, while AddChild puts B1 and B2 under B.
        // Absolute indexes then run A 0, B 1, B1 2, B2 3, C 4.
        TTreeNode* a = tree->Items()->Add(nullptr, "A");
        TTreeNode* b = tree->Items()->Add(a, "B");
        tree->Items()->AddChild(b, "B1");
        tree->Items()->AddChild(b, "B2");
        tree->Items()->Add(a, "C");
    }
    // Items()->Item counts every node in tree order, children included, so index 4 is C and not a
    // fifth top-level node.
    TTreeNode* Node(int AbsoluteIndex) { return tree->Items()->Item(AbsoluteIndex); }
};

TEST_F(TreeFixture, ABranchIsFilledOnlyWhenTheUserExpandsIt) {
    TTreeNode* folder = tree->Items()->Add(nullptr, "Folder");
    // SetHasChildren makes the widget draw an expand mark although the node has no children yet.
    folder->SetHasChildren(true);
    EXPECT_EQ(folder->Count(), 0);
    EXPECT_EQ(folder->ItemHandle()->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    // The handler fills the node only while it is empty, so a second expansion does not add the
    // children twice. Each new child gets an expand mark of its own so that it can be opened in
    // turn.
    tree->OnExpanding = [&](TObject* Sender, TTreeNode* Node, bool& Allow) {
        EXPECT_EQ(Sender, tree);
        EXPECT_TRUE(Allow);
        events << "expanding " + Node->Text();
        if (Node->Count() == 0)
            for (const char* name : {"one", "two"})
                tree->Items()->AddChild(Node, name)->SetHasChildren(true);
    };
    tree->OnExpanded = [&](TObject*, TTreeNode* Node) { events << "expanded " + Node->Text(); };
    // A click on the mark should run OnExpanding, which adds the children, then OnExpanded,
    // leaving the node open in both the control and the widget.
    ClickButton(folder);
    EXPECT_EQ(events, (QStringList{"expanding Folder", "expanded Folder"}));
    EXPECT_TRUE(folder->Expanded());
    EXPECT_TRUE(folder->ItemHandle()->isExpanded());
    ASSERT_EQ(folder->Count(), 2);
    EXPECT_EQ(folder->Item(1)->Text(), "two");
    EXPECT_EQ(folder->Item(1)->Level(), 1);
    EXPECT_EQ(folder->Item(1)->Parent(), folder);
    EXPECT_EQ(tree->Selected(), nullptr) << "the expand mark does not select";
    QTest::keyClick(Widget(), Qt::Key_Down);
    events.clear();
    // The child "one" got an expand mark from the handler, so clicking it asks OnExpanding for
    // "one", which fills it with two children of its own.
    ClickButton(folder->Item(0));
    EXPECT_EQ(events, (QStringList{"expanding one", "expanded one"}));
    EXPECT_EQ(folder->Item(0)->Count(), 2);
}

TEST_F(TreeFixture, ARefusedExpansionLeavesTheNodeClosed) {
    TTreeNode* node = tree->Items()->Add(nullptr, "Locked");
    tree->Items()->AddChild(node, "inside");
    // Every expansion is refused, so OnExpanded must never run.
    tree->OnExpanding = [&](TObject*, TTreeNode*, bool& Allow) { Allow = false; };
    tree->OnExpanded = [&](TObject*, TTreeNode*) { events << "expanded"; };
    ClickButton(node);
    EXPECT_FALSE(node->Expanded());
    EXPECT_FALSE(node->ItemHandle()->isExpanded());
    tree->SetSelected(node);
    Widget()->setFocus();
    // Three routes are tried in turn: the Right key on the selected node, Expand in code, and the
    // widget's own expandItem. The node must stay closed after each of them.
    QTest::keyClick(Widget(), Qt::Key_Right);
    node->Expand(false);
    Widget()->expandItem(node->ItemHandle());
    EXPECT_FALSE(node->Expanded());
    EXPECT_FALSE(node->ItemHandle()->isExpanded()) << "not even the widget's own expansion gets through";
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(TreeFixture, ANodeThatTurnsOutEmptyLosesItsExpandMark) {
    TTreeNode* node = tree->Items()->Add(nullptr, "Empty");
    node->SetHasChildren(true);
    // No OnExpanding handler adds children, so the expansion finds the node empty. It stays
    // closed, HasChildren becomes false, and the widget's indicator shows only when there are
    // children.
    ClickButton(node);
    EXPECT_FALSE(node->Expanded());
    EXPECT_FALSE(node->HasChildren());
    EXPECT_EQ(node->ItemHandle()->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

TEST_F(TreeFixture, KeysExpandAndCollapseAndOnCollapsingMayRefuse) {
    BuildAbc();
    TTreeNode* b = Node(1);
    tree->SetSelected(b);
    Widget()->setFocus();
    // Right expands the selected node B.
    QTest::keyClick(Widget(), Qt::Key_Right);
    EXPECT_TRUE(b->Expanded());
    bool allow = false;
    // allow starts false, so the first Left is refused and B stays open; OnCollapsed runs only for
    // the second Left.
    tree->OnCollapsing = [&](TObject*, TTreeNode*, bool& Allow) { Allow = allow; };
    tree->OnCollapsed = [&](TObject*, TTreeNode* Node) { events << "collapsed " + Node->Text(); };
    QTest::keyClick(Widget(), Qt::Key_Left);
    EXPECT_TRUE(b->Expanded());
    allow = true;
    QTest::keyClick(Widget(), Qt::Key_Left);
    EXPECT_FALSE(b->Expanded());
    EXPECT_EQ(events, QStringList{"collapsed B"});
}

TEST_F(TreeFixture, ClickingANodeAsksOnChangingAndRaisesOnChangeAndARefusalKeepsTheSelection) {
    BuildAbc();
    // Refuses only when the target is C, and the log shows that OnChanging is still asked before
    // the refusal.
    tree->OnChanging = [&](TObject*, TTreeNode* Node, bool& Allow) {
        events << "changing to " + Node->Text();
        Allow = Node->Text() != "C";
    };
    tree->OnChange = [&](TObject*, TTreeNode* Node) { events << "change " + Node->Text(); };
    ClickLabel(Node(0));
    EXPECT_EQ(events, (QStringList{"changing to A", "change A"}));
    EXPECT_TRUE(Node(0)->Selected());
    events.clear();
    // Node(4) is C, so this click is refused: A stays selected in the control and the widget, and
    // no OnChange is logged.
    ClickLabel(Node(4));
    EXPECT_EQ(events, QStringList{"changing to C"});
    EXPECT_EQ(tree->Selected(), Node(0));
    EXPECT_TRUE(Node(0)->ItemHandle()->isSelected());
    EXPECT_FALSE(Node(4)->ItemHandle()->isSelected());
    events.clear();
    // Down from A goes to B, the next visible row, and passes through OnChanging and OnChange just
    // as a click does.
    QTest::keyClick(Widget(), Qt::Key_Down);
    EXPECT_EQ(events, (QStringList{"changing to B", "change B"}));
}

TEST_F(TreeFixture, TheMouseOnTheNodesReachesTheControlsMouseEvents) {
    BuildAbc();
    tree->OnMouseDown = [&](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
        // The button is logged as a number, and the expected log below takes the left button as 0.
        events << QString("down %1 at %2").arg(int(Button)).arg(tree->GetNodeAt(X, Y)->Text());
    };
    tree->OnClick = [&](TObject*) { events << "click " + tree->Selected()->Text(); };
    tree->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { events << "up"; };
    tree->OnDblClick = [&](TObject*) { events << "dblclick"; };
    ClickLabel(Node(4));
    // The expected order is mouse down, then click, then mouse up, so OnClick comes before
    // OnMouseUp.
    EXPECT_EQ(events, (QStringList{"down 0 at C", "click C", "up"}));
    events.clear();
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, LabelOf(Node(1)));
    EXPECT_TRUE(events.contains("dblclick"));
    // B has children, so the double click on its label also expands it.
    EXPECT_TRUE(Node(1)->Expanded()) << "a double click opens the node";
}

TEST_F(TreeFixture, CollapsingMovesASelectionOutOfTheClosedBranch) {
    BuildAbc();
    TTreeNode* b = Node(1);
    // With B open, its second child B2 is selected. Collapsing B hides B2, and the selection must
    // move up to B.
    b->Expand(false);
    tree->SetSelected(b->Item(1));
    b->Collapse(false);
    EXPECT_EQ(tree->Selected(), b);
}

TEST_F(TreeFixture, WithAChangeDelayOnChangeComesOnceForTheLastSelection) {
    BuildAbc();
    // The two clicks fall within the delay of 60, so OnChange is not raised at once. WaitUntil
    // waits for the first call, and qWait(100) then gives any further call time to arrive, so the
    // log must hold B alone.
    tree->SetChangeDelay(60);
    tree->OnChange = [&](TObject*, TTreeNode* Node) { events << Node->Text(); };
    ClickLabel(Node(0));
    ClickLabel(Node(1));
    EXPECT_TRUE(events.isEmpty());
    ASSERT_TRUE(mox::test::WaitUntil([&] { return !events.isEmpty(); }));
    QTest::qWait(100);
    EXPECT_EQ(events, QStringList{"B"});
}

TEST_F(TreeFixture, LabelEditingAsksOnEditingAndOnEditedDecidesTheText) {
    BuildAbc();
    TTreeNode* a = Node(0);
    tree->SetSelected(a);
    Widget()->setFocus();
    // allow starts false, so the first F2 is refused; OnEditing is still asked, which is why
    // "editing A" appears twice in the log.
    bool allow = false;
    tree->OnEditing = [&](TObject*, TTreeNode* Node, bool& Allow) {
        events << "editing " + Node->Text();
        Allow = allow;
    };
    tree->OnEdited = [&](TObject*, TTreeNode*, String& S) {
        events << "edited " + S;
        S = S.toUpper();
    };
    QTest::keyClick(Widget(), Qt::Key_F2);
    EXPECT_FALSE(tree->IsEditing()) << "refused";
    allow = true;
    QTest::keyClick(Widget(), Qt::Key_F2);
    ASSERT_TRUE(tree->IsEditing());
    auto* editor = Widget()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "apple");
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text over once the key's event is done.
    QApplication::processEvents();
    EXPECT_FALSE(tree->IsEditing());
    // OnEditing ran once for each F2 and OnEdited once with the typed text, and its upper-cased
    // result replaces both the node's text and the widget's column 0.
    EXPECT_EQ(events, (QStringList{"editing A", "editing A", "edited apple"}));
    EXPECT_EQ(a->Text(), "APPLE");
    EXPECT_EQ(a->ItemHandle()->text(0), "APPLE");
    tree->SetReadOnly(true);
    events.clear();
    // With the tree read-only, EditText returns false without calling OnEditing, so the cleared
    // log stays empty.
    EXPECT_FALSE(a->EditText());
    EXPECT_TRUE(events.isEmpty()) << "a read-only tree asks no one";
}

TEST_F(TreeFixture, CustomDrawingSeesTheStateAndDrawsOnTheCanvas) {
    BuildAbc();
    tree->SetSelected(Node(0));
    QMap<QString, bool> selected;
    // The handler records whether cdsSelected was set for each node. For C it fills the label's
    // rectangle blue and turns off the default drawing, and for every other node it sets a red
    // font for the default drawing to use.
    tree->OnCustomDrawItem = [&](TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State,
                                 bool& DefaultDraw) {
        selected[Node->Text()] = State.testFlag(cdsSelected);
        if (Node->Text() == "C") {
            Sender->Canvas()->Brush()->SetColor(clBlue);
            Sender->Canvas()->FillRect(Node->DisplayRect(true));
            DefaultDraw = false;
        } else {
            Sender->Canvas()->Font()->SetColor(clRed);
        }
    };
    // Grabbing the viewport paints it, which runs OnCustomDrawItem for each visible row.
    const QImage shot = Viewport()->grab().toImage();
    EXPECT_TRUE(selected.value("A"));
    EXPECT_FALSE(selected.value("B"));
    const QRect c = Widget()->visualItemRect(Node(4)->ItemHandle());
    EXPECT_EQ(shot.pixelColor(c.center()), QColor(Qt::blue));
    bool red = false;
    const QRect b = Widget()->visualItemRect(Node(1)->ItemHandle());
    // Scans B's row for a pixel that is strongly red with little green and blue, which is its text
    // drawn in the red font.
    for (int x = b.left(); x < b.right() && !red; ++x)
        for (int y = b.top(); y < b.bottom() && !red; ++y) {
            const QColor ink = shot.pixelColor(x, y);
            red = ink.red() > 160 && ink.green() < 110 && ink.blue() < 110;
        }
    EXPECT_TRUE(red) << "the default drawing takes the canvas's font colour";
}

TEST_F(TreeFixture, NodesKnowTheirPlaceInTheTree) {
    BuildAbc();
    TTreeNodes* items = tree->Items();
    // Count includes all five nodes, at every level.
    EXPECT_EQ(items->Count(), 5);
    TTreeNode* b = Node(1);
    EXPECT_EQ(b->Text(), "B");
    EXPECT_EQ(b->Count(), 2);
    EXPECT_EQ(b->GetFirstChild()->Text(), "B1");
    EXPECT_EQ(b->GetFirstChild()->getNextSibling()->Text(), "B2");
    EXPECT_EQ(b->GetLastChild()->getNextSibling(), nullptr);
    EXPECT_EQ(b->getNextSibling()->Text(), "C");
    // B2 has absolute index 3, after A 0, B 1 and B1 2.
    EXPECT_EQ(b->Item(1)->AbsoluteIndex(), 3);
    EXPECT_EQ(Node(4)->AbsoluteIndex(), 4);
    EXPECT_EQ(Node(0)->GetNext(), b);
    // GetNext walks in tree order, so C comes after B2, B's last child.
    EXPECT_EQ(b->Item(1)->GetNext(), Node(4));
    EXPECT_EQ(Node(4)->GetPrev()->Text(), "B2");
    EXPECT_THROW(b->Item(2), EListError);
    EXPECT_THROW(items->Item(5), EListError);
    // AddFirst(b, ...) adds a sibling of B at the front of the top level, so it becomes the first
    // node.
    TTreeNode* first = items->AddFirst(b, "first");
    EXPECT_EQ(items->GetFirstNode(), first);
    // Insert(b, ...) places the new node just before B; with "first" and A ahead of it, its index
    // is 2.
    TTreeNode* before = items->Insert(b, "beforeB");
    EXPECT_EQ(before->Index(), 2);
    // AddChildFirst puts B0 ahead of B1 among B's children.
    TTreeNode* child = items->AddChildFirst(b, "B0");
    EXPECT_EQ(b->GetFirstChild(), child);
    int data = 7;
    EXPECT_EQ(items->AddChildObject(child, "leaf", &data)->Data(), &data);
    // The top level now holds first, A, beforeB, B and C, which makes five items.
    EXPECT_EQ(Widget()->topLevelItemCount(), 5);
    EXPECT_EQ(b->ItemHandle()->child(0)->text(0), "B0");
}

TEST_F(TreeFixture, DeletingRaisesOnDeletionForEveryNodeChildrenFirst) {
    BuildAbc();
    tree->OnDeletion = [&](TObject*, TTreeNode* Node) { events << Node->Text(); };
    TTreeNode* b = Node(1);
    // A child of B is selected, so deleting B must move the selection to a node outside B.
    tree->SetSelected(b->Item(0));
    b->Delete();
    // OnDeletion runs for B's children from the last to the first, then for B itself.
    EXPECT_EQ(events, (QStringList{"B2", "B1", "B"}));
    EXPECT_EQ(tree->Items()->Count(), 2);
    EXPECT_EQ(Widget()->topLevelItemCount(), 2);
    EXPECT_NE(tree->Selected(), nullptr) << "another node takes the selection";
    events.clear();
    tree->Items()->Clear();
    // Clear deletes the remaining top-level nodes from the last to the first, C and then A, and
    // leaves no selection.
    EXPECT_EQ(events, (QStringList{"C", "A"}));
    EXPECT_EQ(tree->Selected(), nullptr);
    EXPECT_EQ(Widget()->topLevelItemCount(), 0);
}

TEST_F(TreeFixture, AlphaSortOrdersByTextWithoutRegardToCaseAndKeepsExpansion) {
    // The children y and X are added in that order and zeta is expanded, so the sort must reorder
    // the children and keep the expansion.
    TTreeNode* z = tree->Items()->Add(nullptr, "zeta");
    tree->Items()->Add(nullptr, "Alpha");
    tree->Items()->Add(nullptr, "beta");
    tree->Items()->AddChild(z, "y");
    tree->Items()->AddChild(z, "X");
    z->Expand(false);
    tree->AlphaSort();
    QStringList order;
    for (int i = 0; i < tree->Items()->Count(); ++i)
        order << Node(i)->Text();
    // The order ignores case: Alpha before beta before zeta, and X before y. Node(i) walks tree
    // order, so zeta's children follow zeta.
    EXPECT_EQ(order, (QStringList{"Alpha", "beta", "zeta", "X", "y"}));
    EXPECT_EQ(Widget()->topLevelItem(0)->text(0), "Alpha");
    EXPECT_TRUE(z->ItemHandle()->isExpanded());
    // The handler swaps its operands, which reverses each comparison, and the check below expects
    // AlphaSort(false) to use it, putting zeta first.
    tree->OnCompare = [](TObject*, TTreeNode* A, TTreeNode* B, int, int& Compare) {
        Compare = B->Text().compare(A->Text(), Qt::CaseInsensitive);
    };
    tree->AlphaSort(false);
    EXPECT_EQ(Widget()->topLevelItem(0)->text(0), "zeta");
}

TEST_F(TreeFixture, GetNodeAtTopItemAndFullExpand) {
    BuildAbc();
    tree->FullExpand();
    EXPECT_TRUE(Node(1)->Expanded());
    const QPoint b1 = LabelOf(Node(2));
    EXPECT_EQ(tree->GetNodeAt(b1.x(), b1.y()), Node(2));
    // The point (5, 240) lies below the last of the five rows, so no node is found there.
    EXPECT_EQ(tree->GetNodeAt(5, 240), nullptr);
    // Nothing has been scrolled, so the top row is A.
    EXPECT_EQ(tree->TopItem(), Node(0));
    tree->FullCollapse();
    EXPECT_FALSE(Node(1)->Expanded());
}

// A node class with nothing added, used only to check which class the tree creates.
class FolderNode : public TTreeNode {
    Q_OBJECT
public:
    using TTreeNode::TTreeNode;
};

class FolderTree : public TCustomTreeView {
    Q_OBJECT
public:
    using TCustomTreeView::TCustomTreeView;

protected:
    // The tree gets each new node from CreateNode, so every node, top-level or child, is a
    // FolderNode; Q_OBJECT gives the class the meta-object that qobject_cast needs.
    TTreeNode* CreateNode() override { return new FolderNode(Items()); }
};

TEST_F(TreeFixture, ADescendantMakesItsOwnNodes) {
    auto* folders = new FolderTree(form.get());
    folders->SetParent(form.get());
    TTreeNode* node = folders->Items()->AddChild(nullptr, "root");
    EXPECT_NE(qobject_cast<FolderNode*>(node), nullptr);
    EXPECT_NE(qobject_cast<FolderNode*>(folders->Items()->AddChild(node, "sub")), nullptr);
}

TEST_F(TreeFixture, NodesMadeBeforeTheWindowAppearWhenItIs) {
    auto* late = new TTreeView(form.get());
    // The nodes, the expansion and the selection are all set before the tree has a parent, and the
    // widget must show all three once SetParent is called.
    TTreeNode* a = late->Items()->Add(nullptr, "early");
    late->Items()->AddChild(a, "child");
    a->Expand(false);
    late->SetSelected(a->Item(0));
    late->SetParent(form.get());
    ASSERT_NE(late->TreeWidget(), nullptr);
    EXPECT_EQ(late->TreeWidget()->topLevelItem(0)->text(0), "early");
    EXPECT_TRUE(late->TreeWidget()->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(a->Item(0)->ItemHandle()->isSelected());
}

} // namespace

#include "TreeViewTest.moc"

namespace {

// A node shows its image, its selected image when selected, and its overlay drawn over both.
TEST_F(TreeFixture, ANodeShowsItsImageSelectedImageAndOverlay) {
    // An 8 by 8 image list receives three pictures on a fuchsia ground: red, blue, and lime on the
    // left half only.
    TImageList images(nullptr);
    images.SetWidth(8);
    images.SetHeight(8);
    for (TColor color : {clRed, clBlue, clLime}) {
        TBitmap picture;
        picture.SetWidth(8);
        picture.SetHeight(8);
        picture.Canvas()->Brush()->SetColor(clFuchsia);
        picture.Canvas()->FillRect(TRect(0, 0, 8, 8));
        picture.Canvas()->Brush()->SetColor(color);
        // The overlay (lime) covers the left half only, so that the image shows beside it.
        picture.Canvas()->FillRect(color == clLime ? TRect(0, 0, 4, 8) : TRect(0, 0, 8, 8));
        // AddMasked treats clFuchsia as transparent, so the right half of the lime picture stays
        // clear.
        images.AddMasked(&picture, clFuchsia);
    }
    // Overlay(2, 0) makes picture 2 overlay number 0.
    ASSERT_TRUE(images.Overlay(2, 0));
    tree->SetImages(&images);
    TTreeNode* node = tree->Items()->Add(nullptr, "Node");
    node->SetImageIndex(0);
    node->SetSelectedIndex(1);
    // Renders the node's column-0 icon at 8 by 8 in the given mode and reads the pixel at column x
    // of row 4.
    const auto pixel = [&](QIcon::Mode mode, int x) {
        return node->ItemHandle()->icon(0).pixmap(QSize(8, 8), mode).toImage().pixelColor(x, 4);
    };
    // In Normal mode the icon shows ImageIndex 0, red, and in Selected mode SelectedIndex 1, blue.
    EXPECT_EQ(pixel(QIcon::Normal, 6), QColor(Qt::red));
    EXPECT_EQ(pixel(QIcon::Selected, 6), QColor(Qt::blue));
    EXPECT_EQ(pixel(QIcon::Normal, 1), QColor(Qt::red));
    node->SetOverlayIndex(0);
    // With overlay 0 on, the lime left half covers x 1 in both modes, while x 6 still shows the
    // red image; lime is compared with Qt::green, both full green with no red or blue.
    EXPECT_EQ(pixel(QIcon::Normal, 1), QColor(Qt::green));
    EXPECT_EQ(pixel(QIcon::Normal, 6), QColor(Qt::red));
    EXPECT_EQ(pixel(QIcon::Selected, 1), QColor(Qt::green));
    // The tree drops its image list before the local list goes out of scope at the end of the
    // test.
    tree->SetImages(nullptr);
}

} // namespace
