// What the edits and the popup look like: the popup's bar (its separator line, the bar's face, the
// close button and the grip in their places), and the pictures a person looks at: with
// MOX_SCREENSHOT_DIR set, a two-button edit focused and not, and an open popup with its bar, are
// saved there (under Xvfb with the xcb platform, the whole screen too).
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "EditTestSupport.h"

namespace {

using mox::test::ShowActive;

QImage Grab(QWidget* Widget) { return Widget->grab().toImage().scaled(Widget->size()); }

void Save(const QImage& Image, const char* Name) {
    const QString dir = qEnvironmentVariable("MOX_SCREENSHOT_DIR");
    if (!dir.isEmpty()) Image.save(QDir(dir).filePath(QString::fromLatin1(Name)));
}

TEST(EditPictures, TwoButtonEditsAndAnOpenPopupWithItsBar) {
    TForm form(nullptr);
    form.SetBounds(60, 60, 360, 260);
    form.SetCaption("Edits");
    auto* focused = new TmoxEdit(&form);
    focused->SetParent(&form);
    focused->SetBounds(16, 16, 200, 21);
    focused->SetText("Green");
    focused->ButtonFirst()->SetKind(gkAccept);
    focused->ButtonFirst()->SetVisible(true);
    focused->ButtonSecond()->SetKind(gkLookup);
    focused->ButtonSecond()->SetVisible(true);
    auto* idle = new TmoxEdit(&form);
    idle->SetParent(&form);
    idle->SetBounds(16, 50, 200, 21);
    idle->SetText("Right-aligned");
    idle->SetAlignment(taRightJustify);
    idle->ButtonFirst()->SetKind(gkCalendar);
    idle->ButtonFirst()->SetVisible(true);
    idle->ButtonSecond()->SetKind(gkFind);
    idle->ButtonSecond()->SetVisible(true);
    auto* combo = new TmoxCustomComboEdit(&form);
    combo->SetParent(&form);
    combo->SetBounds(16, 90, 200, 21);
    combo->SetText("Drop-down");
    combo->SetDropDownOptions(woCloseButton | woSizeGrip);
    combo->SetDropDownWidth(220);
    combo->SetDropDownHeight(120);
    ShowActive(&form);
    focused->SetFocus();
    focused->SetCaret(5);
    QApplication::processEvents();
    Save(Grab(form.Handle()), "edits-focused.png");
    combo->DropDown();
    QApplication::processEvents();

    TmoxCustomPopupWindow* popup = combo->Popup();
    const QImage bar = Grab(popup->ControlWidget());
    const int w = popup->Width(), h = popup->Height(), barHeight = popup->BarHeight();
    const auto rgb = [](TColor Color) { return ColorToQColor(Color).rgb(); };
    EXPECT_EQ(bar.pixel(w / 2, h - barHeight - 2), rgb(clBlack)) << "the separator line";
    EXPECT_EQ(bar.pixel(w / 2, h - barHeight / 2), rgb(clBtnFace)) << "the bar's face";
    EXPECT_EQ(bar.pixel(0, h / 2), rgb(clBackground)) << "the frame";
    // The close button draws something in its square at the left end of the bar.
    const QRect close = ToQRect(popup->CloseButtonRect());
    bool drawn = false;
    for (int x = close.left(); x <= close.right() && !drawn; ++x)
        for (int y = close.top(); y <= close.bottom() && !drawn; ++y)
            drawn = bar.pixel(x, y) != rgb(clBtnFace);
    EXPECT_TRUE(drawn);

    Save(Grab(form.Handle()), "edits-form.png");
    Save(bar, "edits-popup.png");
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        Save(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "edits-screen.png");
    combo->CloseUp(false);
}

} // namespace
