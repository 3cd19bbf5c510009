// Every way text enters an edit otherwise than by typing goes through the edit's paste: the middle
// button's selection paste and text dropped on it reach WM_PASTE with the text where the clipboard's
// would be, so that an edit that refuses some pasted text (as a picture edit does) refuses it there
// too.
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <algorithm>

#include "StdCtrlsTestSupport.h"
#include "vcl/Clipbrd.h"

namespace {

// Refuses pasted text with digits in it, as a descendant that filters what is pasted does.
template <class Base> class DigitRefusing : public Base {
public:
    using Base::Base;
    QStringList pasted;

protected:
    void WMPaste(TMessage& Message) override {
        const String text = Clipboard()->AsText();
        pasted << text;
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) return;
        Base::WMPaste(Message);
    }
};
using RefusingEdit = DigitRefusing<TEdit>;
using RefusingMemo = DigitRefusing<TMemo>;

struct PasteRoutes : mox::test::StdFormFixture {
    RefusingEdit* edit = nullptr;
    RefusingMemo* memo = nullptr;
    void SetUp() override {
        StdFormFixture::SetUp();
        edit = Place<RefusingEdit>(10, 10);
        edit->SetWidth(200);
        edit->SetText("ab");
        memo = Place<RefusingMemo>(10, 60);
        memo->SetBounds(10, 60, 200, 100);
        Show();
        Clipboard()->SetAsText("clipboard");
    }
    void TearDown() override { Clipboard()->SetSelectionText(String()); }

    // Drops Text on Widget at Point as a drag from another program does.
    static bool Drop(QWidget* Widget, const QString& Text, QPoint Point) {
        QMimeData data;
        data.setText(Text);
        QDragEnterEvent enter(Point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Widget, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(Point), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Widget, &drop);
        return drop.isAccepted();
    }
};

TEST_F(PasteRoutes, TheMiddleButtonPastesTheSelectionThroughTheEditsPaste) {
    Clipboard()->SetSelectionText("XY");
    QLineEdit* line = static_cast<QLineEdit*>(edit->Handle());
    // Released at the start of the text: the selection goes there.
    QTest::mouseClick(line, Qt::MiddleButton, {}, QPoint(2, line->height() / 2));
    EXPECT_EQ(edit->pasted, QStringList{"XY"});
    EXPECT_EQ(edit->Text(), "XYab");
    EXPECT_TRUE(edit->Modified());
    Clipboard()->SetSelectionText("12");
    QTest::mouseClick(line, Qt::MiddleButton, {}, QPoint(2, line->height() / 2));
    EXPECT_EQ(edit->pasted, (QStringList{"XY", "12"}));
    EXPECT_EQ(edit->Text(), "XYab") << "the refused selection does not enter";
    EXPECT_EQ(Clipboard()->AsText(), "clipboard") << "the clipboard is the clipboard again afterwards";
}

TEST_F(PasteRoutes, TextDroppedOnAnEditOrAMemoGoesThroughItsPaste) {
    QLineEdit* line = static_cast<QLineEdit*>(edit->Handle());
    EXPECT_TRUE(Drop(line, "cd", QPoint(line->width() - 4, line->height() / 2)));
    EXPECT_EQ(edit->Text(), "abcd");
    Drop(line, "7", QPoint(2, 2));
    EXPECT_EQ(edit->Text(), "abcd") << "the refused drop does not enter";
    EXPECT_EQ(edit->pasted, (QStringList{"cd", "7"}));

    QWidget* viewport = static_cast<QPlainTextEdit*>(memo->Handle())->viewport();
    EXPECT_TRUE(Drop(viewport, "line", QPoint(5, 5)));
    EXPECT_TRUE(Drop(viewport, "2 lines", QPoint(5, 5)));
    EXPECT_EQ(memo->Text(), "line");
    EXPECT_EQ(memo->pasted, (QStringList{"line", "2 lines"}));
}

TEST_F(PasteRoutes, AReadOnlyEditTakesNeitherASelectionPasteNorADrop) {
    edit->SetReadOnly(true);
    Clipboard()->SetSelectionText("XY");
    QLineEdit* line = static_cast<QLineEdit*>(edit->Handle());
    QTest::mouseClick(line, Qt::MiddleButton, {}, QPoint(2, line->height() / 2));
    EXPECT_FALSE(Drop(line, "cd", QPoint(2, 2)));
    EXPECT_EQ(edit->Text(), "ab");
    EXPECT_TRUE(edit->pasted.isEmpty());
}

} // namespace
