// A program made from form resources alone, driven as a user drives it: menus, shortcuts,
// actions, popup menus, hints, the focus, errors in handlers, closing, a modal box and layout.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include "../../controls/ControlTestSupport.h"
#include "../../menus/MenuTestSupport.h"
#include "TestProgramForms.h"
#include "vcl/Classes.h"

namespace {

// Records the message boxes the program shows and answers each with its first button.
class ShownBoxes {
public:
    ShownBoxes()
        : scope_([this](const TModalQuestion& q) {
              texts << q.Text;
              return mrOk;
          }) {}
    QStringList texts;

private:
    TScopedModalAnswerer scope_;
};

class TestProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTestProgram(); }
    void SetUp() override {
        ProgramLog().clear();
        Application->CreateForm(main);
        mox::test::ShowActive(main);
    }
    void TearDown() override { delete main; }

    template <class T> T* Find(TComponent* Owner, const char* Name) {
        auto* c = qobject_cast<T*>(Owner->FindComponent(Name));
        EXPECT_NE(c, nullptr) << Name;
        return c;
    }
    TTestOrderForm* NewOrder() {
        mox::test::ClickItem(Find<TMenuItem>(main, "New1"));
        QApplication::processEvents();
        return main->LastOrder;
    }
    static void Type(QWidget* Widget, int Key, Qt::KeyboardModifiers Modifiers = {}) {
        QTest::keyClick(Widget, Qt::Key(Key), Modifiers);
        QApplication::processEvents();
    }

    TTestMainForm* main = nullptr;
};

TEST_F(TestProgram, MenusShortcutsActionsAndThePopupMenuRunTheirHandlers) {
    EXPECT_EQ(main->Caption(), "Orders");
    EXPECT_EQ(Find<TMenuItem>(main, "New1")->Caption(), "&New order") << "the item shows its action";
    TTestOrderForm* first = NewOrder();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(main->MDIChildCount(), 1);
    EXPECT_TRUE(first->Visible()) << "the order form is visible by its resource";
    EXPECT_EQ(qobject_cast<QMdiSubWindow*>(first->Handle())->mdiArea(), main->ClientHandle());

    // Ctrl+N typed in the order's edit runs the MDI form's action.
    TEdit* customer = Find<TEdit>(first, "edCustomer");
    ASSERT_TRUE(customer->Focused());
    Type(customer->Handle(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(main->MDIChildCount(), 2);
    EXPECT_EQ(customer->Text(), "Smith") << "the shortcut never reached the edit";

    mox::test::ClickItem(Find<TMenuItem>(main, "Tile1"));
    // The status label's popup menu.
    TLabel* status = Find<TLabel>(main, "lbStatus");
    QWidget* label = status->ControlWidget();
    ASSERT_NE(label, nullptr);
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(3, 3), label->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(label, &request);
    auto* popup = Find<TPopupMenu>(main, "pmStatus");
    EXPECT_EQ(popup->PopupComponent(), status);
    mox::test::ClickItem(Find<TMenuItem>(main, "pmCascade"));
    // The speed buttons of the order's tool panel.
    TTestOrderForm* second = main->LastOrder;
    QTest::mouseClick(Find<TSpeedButton>(second, "sbSave")->ControlWidget(), Qt::LeftButton, {},
                      QPoint(5, 5));
    QTest::mouseClick(Find<TSpeedButton>(second, "sbCheck")->ControlWidget(), Qt::LeftButton, {},
                      QPoint(5, 5));
    EXPECT_EQ(ProgramLog().join(", "), "new order, new order, tile, cascade, save Smith, check 100");
}

TEST_F(TestProgram, TheAboutBoxIsModalAndReturnsItsModalResult) {
    QTimer::singleShot(50, [] {
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* about = qobject_cast<TTestAboutForm*>(Screen->Forms(i)))
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : about->Handle(),
                                Qt::Key_Return);
    });
    Type(main->Handle(), Qt::Key_F1);
    EXPECT_EQ(main->AboutResult, mrOk) << "Enter pressed the default button";
    EXPECT_EQ(ProgramLog().join(", "), "about 1");
}

TEST_F(TestProgram, HintsOfControlsAndMenuItemsReachTheStatusLine) {
    TTestOrderForm* order = NewOrder();
    TLabel* status = Find<TLabel>(main, "lbStatus");
    // Under a real display the window system reports the mouse's way a little later.
    auto shows = [status](const QString& text) {
        mox::test::WaitUntil([&] { return status->Caption() == text; }, 1000);
        return status->Caption();
    };
    QTest::mouseMove(Find<TEdit>(order, "edCustomer")->Handle(), QPoint(5, 5));
    EXPECT_EQ(shows("The customer who orders"), "The customer who orders");
    QTest::mouseMove(Find<TEdit>(order, "edAmount")->Handle(), QPoint(5, 5));
    EXPECT_EQ(shows(""), "");
    QTest::mouseMove(Find<TSpeedButton>(order, "sbSave")->ControlWidget(), QPoint(5, 5));
    EXPECT_EQ(shows("Saves the order"), "Saves the order");

    TMenuItem* newItem = Find<TMenuItem>(main, "New1");
    QMenu* file = newItem->Parent()->SubMenu();
    file->popup(QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    QTest::mouseMove(file, file->actionGeometry(newItem->Handle()).center());
    EXPECT_EQ(shows("Opens a new order"), "Opens a new order");
    file->hide();
}

TEST_F(TestProgram, TabMovesTheFocusAndAnExitThatFailsKeepsIt) {
    TTestOrderForm* order = NewOrder();
    const char* const order_[] = {"edAmount", "btCheck", "btFail", "btClose", "edCustomer"};
    for (const char* name : order_) {
        Type(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(Find<TWinControl>(order, name)->Focused()) << name;
    }
    TEdit* customer = Find<TEdit>(order, "edCustomer");
    customer->SetText("");
    ShownBoxes boxes;
    Type(customer->Handle(), Qt::Key_Tab);
    EXPECT_EQ(boxes.texts.join(" | "), "Enter the customer.");
    EXPECT_TRUE(customer->Focused()) << "the refused exit keeps the focus";
    EXPECT_EQ(order->ActiveControl(), customer);
    // The label's accelerator moves there once the exit passes.
    customer->SetText("Jones");
    Type(customer->Handle(), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(Find<TEdit>(order, "edAmount")->Focused());
}

TEST_F(TestProgram, AnErrorInAClickHandlerIsShownAndTheProgramGoesOn) {
    TTestOrderForm* order = NewOrder();
    ShownBoxes boxes;
    QTest::mouseClick(Find<TButton>(order, "btFail")->Handle(), Qt::LeftButton);
    EXPECT_EQ(boxes.texts.join(" | "), "The order cannot be checked.");
    QTest::mouseClick(Find<TButton>(order, "btCheck")->Handle(), Qt::LeftButton);
    EXPECT_EQ(ProgramLog().last(), "check 100");
}

TEST_F(TestProgram, ClosingRunsTheCloseQueryAndTheCloseAction) {
    QPointer<TTestOrderForm> order = NewOrder();
    order->AllowClose = false;
    qobject_cast<QMdiSubWindow*>(order->Handle())->close();
    QApplication::processEvents();
    ASSERT_TRUE(order);
    EXPECT_EQ(main->MDIChildCount(), 1);
    order->AllowClose = true;
    order->Close();
    QApplication::processEvents();
    EXPECT_TRUE(order.isNull()) << "the order form frees itself";
    EXPECT_EQ(main->MDIChildCount(), 0);
    EXPECT_EQ(ProgramLog().join(", "), "new order, order close query, order close query, order close");

    ProgramLog().clear();
    mox::test::ClickItem(Find<TMenuItem>(main, "Exit1"));
    EXPECT_EQ(ProgramLog().join(", "), "main close query");
    EXPECT_TRUE(Application->Terminated()) << "closing the main form ends the program";
}

TEST_F(TestProgram, AlignAndAnchorsLayTheControlsOutWhenTheFormsAreResized) {
    TTestOrderForm* order = NewOrder();
    TEdit* customer = Find<TEdit>(order, "edCustomer");
    TButton* close = Find<TButton>(order, "btClose");
    const TRect customerWas = customer->BoundsRect();
    const TRect closeWas = close->BoundsRect();
    order->SetBounds(order->Left(), order->Top(), order->Width() + 100, order->Height() + 50);
    EXPECT_EQ(customer->Width(), customerWas.Width() + 100) << "anchored left and right";
    EXPECT_EQ(customer->Left(), customerWas.Left);
    EXPECT_EQ(close->Left(), closeWas.Left + 100) << "anchored right and bottom";
    EXPECT_EQ(close->Top(), closeWas.Top + 50);

    TLabel* status = Find<TLabel>(main, "lbStatus");
    main->SetBounds(main->Left(), main->Top(), main->Width() + 40, main->Height() + 60);
    QApplication::processEvents();
    EXPECT_EQ(status->Top(), 0) << "aligned to the top";
    EXPECT_EQ(status->Width(), main->ClientWidth());
    EXPECT_EQ(main->ClientHandle()->geometry(),
              QRect(0, status->Height(), main->ClientWidth(), main->ClientHeight() - status->Height()))
        << "the MDI area takes the rest";
}

TEST_F(TestProgram, EachFormIsWrittenAsItsResourceReadsIt) {
    // The running program's main form has the resource's name: a second instance would be named
    // "TestMainForm_1", as the platform names it.
    main->SetName("RunningMainForm");
    // Owned by the main form as the program's forms are: a form it owns is no part of its text.
    TTestMainForm fresh(nullptr);
    TTestOrderForm order(&fresh);
    TTestAboutForm about(&fresh);
    for (TForm* form : std::initializer_list<TForm*>{&fresh, &order, &about}) {
        const String name = TPersistentClass(form->metaObject(), {}).ClassName();
        QFile file(FindFormResource(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const String text = QString::fromUtf8(file.readAll());
        EXPECT_EQ(ComponentToObjectText(form).toStdString(), text.toStdString());
    }
}

// Under a real display (xvfb-run) with MOX_SCREENSHOT_DIR set, the program's window is saved as a
// picture for a person to look at; everywhere the caption and texts must have been drawn.
TEST_F(TestProgram, ItsWindowShowsTheTextsWhereTheResourcesPutThem) {
    TTestOrderForm* order = NewOrder();
    // The status line shows the application's hint (under a real display the mouse's way there
    // is the window system's, so the hint is given directly).
    Application->SetHint(GetLongHint(Find<TEdit>(order, "edCustomer")->Hint()));
    QApplication::processEvents();
    const QImage picture = main->Handle()->grab().toImage();
    const QByteArray dir = qgetenv("MOX_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        ASSERT_TRUE(picture.save(QDir(QString::fromLocal8Bit(dir)).filePath("TestProgram.png")));
    }
    // Something other than the background is drawn where the labels stand: the order's first
    // label and the status line with the hint.
    for (TLabel* label : {Find<TLabel>(order, "lbCustomer"), Find<TLabel>(main, "lbStatus")}) {
        const QRect where(label->ControlWidget()->mapTo(main->Handle(), QPoint(0, 0)),
                          label->ControlWidget()->size());
        const QImage area = picture.copy(where);
        QSet<QRgb> colours;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                colours.insert(area.pixel(x, y));
        EXPECT_GT(colours.size(), 1) << label->Name().toStdString() << ": its text is drawn";
    }
}

} // namespace
