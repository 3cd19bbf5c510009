// Every standard control, panel, button and common control on one form, rendered as a person would
// see it. With MOX_SCREENSHOT_DIR set, the picture is kept there as ext-controls.png.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <memory>

#include "../controls/ControlTestSupport.h"
#include "TestSupport.h"
#include "vcl/Buttons.h"
#include "vcl/CheckLst.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace {

// The standard controls in a column of their own at the form's right.
void AddStandardControls(TForm* f) {
    // All the controls below take the form as owner but the column, or a group box inside it, as
    // parent, so their bounds count from the column's top left and not the form's.
    auto* column = new TPanel(f);
    column->SetAlign(alRight);
    column->SetWidth(300);
    column->SetBevelOuter(bvNone);
    column->SetParent(f);
    auto* label = new TLabel(f);
    label->SetBounds(8, 10, 40, 16);
    label->SetCaption("&Name:");
    label->SetParent(column);
    auto* edit = new TEdit(f);
    edit->SetBounds(56, 6, 230, 22);
    edit->SetText("Mox Library");
    edit->SetParent(column);
    // The ampersand in the caption marks N as the label's accelerator, and SetFocusControl names
    // the edit as the control that accelerator hands focus to.
    label->SetFocusControl(edit);
    auto* memo = new TMemo(f);
    memo->SetBounds(8, 34, 278, 44);
    memo->Lines()->Add("A memo with");
    memo->Lines()->Add("two lines");
    memo->SetParent(column);
    auto* group = new TGroupBox(f);
    group->SetBounds(8, 84, 136, 70);
    group->SetCaption("Group box");
    group->SetParent(column);
    auto* check = new TCheckBox(f);
    check->SetBounds(8, 20, 120, 20);
    check->SetCaption("Check box");
    check->SetChecked(true);
    check->SetParent(group);
    auto* radio = new TRadioButton(f);
    radio->SetBounds(8, 42, 120, 20);
    radio->SetCaption("Radio button");
    radio->SetChecked(true);
    radio->SetParent(group);
    auto* radios = new TRadioGroup(f);
    radios->SetBounds(150, 84, 136, 70);
    radios->SetCaption("Radio group");
    radios->Items()->Add("One");
    radios->Items()->Add("Two");
    // Item indexes count from zero, so 1 selects "Two"; the list box below likewise selects
    // "Banana", and the check list box checks "Milk".
    radios->SetItemIndex(1);
    radios->SetParent(column);
    auto* list = new TListBox(f);
    list->SetBounds(8, 160, 136, 60);
    for (const char* name : {"Apple", "Banana", "Cherry"}) list->Items()->Add(name);
    list->SetItemIndex(1);
    list->SetParent(column);
    auto* checks = new TCheckListBox(f);
    checks->SetBounds(150, 160, 136, 60);
    for (const char* name : {"Milk", "Eggs"}) checks->Items()->Add(name);
    checks->SetChecked(0, true);
    checks->SetParent(column);
    auto* combo = new TComboBox(f);
    combo->SetBounds(8, 228, 136, 22);
    combo->Items()->Add("Combo box");
    combo->SetItemIndex(0);
    combo->SetParent(column);
    auto* ok = new TButton(f);
    ok->SetBounds(150, 228, 66, 25);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    ok->SetParent(column);
    auto* cancel = new TButton(f);
    cancel->SetBounds(220, 228, 66, 25);
    cancel->SetCaption("Cancel");
    cancel->SetParent(column);
}

TEST(ShowcaseForm, EveryControlRendersOnOneForm) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 940, 420);
    form->SetCaption("Mox controls");
    TForm* f = form.get();
    // Items(0) reaches the panel just added and widens it to 120 pixels; the second panel keeps
    // the width a new panel starts with.
    auto* bar = new TStatusBar(f);
    bar->SetParent(f);
    bar->Panels()->Add()->SetText("Ready");
    bar->Panels()->Items(0)->SetWidth(120);
    bar->Panels()->Add()->SetText("Mox Library");
    AddStandardControls(f);
    auto* tools = new TPanel(f);
    tools->SetAlign(alTop);
    tools->SetHeight(32);
    tools->SetParent(f);
    // One 16 x 16 glyph, a navy circle on fuchsia, is drawn once and handed to all three speed
    // buttons.
    TBitmap glyph(16, 16);
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect(Rect(0, 0, 16, 16));
    glyph.Canvas()->Brush()->SetColor(clNavy);
    glyph.Canvas()->Ellipse(2, 2, 14, 14);
    for (int i = 0; i < 3; ++i) {
        auto* b = new TSpeedButton(f);
        // The buttons stand at x 4, 30 and 56, 26 apart for a width of 25. Group index 1 ties them
        // together, and only the middle one (i == 1) starts down.
        b->SetBounds(4 + i * 26, 4, 25, 24);
        b->SetGroupIndex(1);
        b->SetGlyph(&glyph);
        b->SetDown(i == 1);
        b->SetParent(tools);
    }
    auto* flat = new TSpeedButton(f);
    flat->SetBounds(90, 4, 80, 24);
    flat->SetCaption("Flat");
    flat->SetFlat(true);
    flat->SetParent(tools);
    auto* tree = new TTreeView(f);
    tree->SetAlign(alLeft);
    tree->SetWidth(150);
    tree->SetParent(f);
    TTreeNode* root = tree->Items()->Add(nullptr, "Library");
    // Each child is marked as having children although none are added, so it shows an expand
    // button. Item(1) below is the second child, "Dialogs".
    for (const char* name : {"Controls", "Dialogs", "Data"})
        tree->Items()->AddChild(root, name)->SetHasChildren(true);
    root->Expand(false);
    tree->SetSelected(root->Item(1));
    auto* splitter = new TSplitter(f);
    // Left 160 lies past the tree's 150 pixels, so the splitter lines up after the tree rather
    // than before it.
    splitter->SetLeft(160);
    splitter->SetBeveled(true);
    splitter->SetParent(f);
    auto* pages = new TPageControl(f);
    pages->SetAlign(alClient);
    pages->SetParent(f);
    auto* sheet = new TTabSheet(f);
    sheet->SetCaption("Controls");
    // Tab sheets join the page control through SetPageControl instead of SetParent. The first one
    // added, "Controls", receives the controls below.
    sheet->SetPageControl(pages);
    auto* second = new TTabSheet(f);
    second->SetCaption("List");
    second->SetPageControl(pages);
    auto* panel = new TPanel(f);
    panel->SetBounds(8, 8, 200, 60);
    panel->SetBevelInner(bvLowered);
    panel->SetCaption("Panel with bevels");
    panel->SetParent(sheet);
    auto* bevel = new TBevel(f);
    bevel->SetBounds(220, 8, 120, 60);
    bevel->SetShape(bsFrame);
    bevel->SetParent(sheet);
    auto* shape = new TShape(f);
    shape->SetBounds(350, 8, 60, 60);
    shape->SetShape(stCircle);
    shape->Brush()->SetColor(clYellow);
    shape->SetParent(sheet);
    auto* image = new TImage(f);
    image->SetBounds(8, 80, 80, 60);
    image->Canvas()->Brush()->SetColor(clTeal);
    image->Canvas()->FillRect(Rect(0, 0, 80, 60));
    image->Canvas()->Font()->SetColor(clWhite);
    image->Canvas()->TextOut(8, 20, "TImage");
    image->SetParent(sheet);
    auto* paint = new TPaintBox(f);
    paint->SetBounds(100, 80, 80, 60);
    // The paint box keeps no picture: the lambda draws the maroon ellipse on each paint. The image
    // above is different, because its canvas was drawn once before it was shown.
    paint->OnPaint = [paint](TObject*) {
        paint->Canvas()->Brush()->SetColor(clMaroon);
        paint->Canvas()->Ellipse(0, 0, 80, 60);
    };
    paint->SetParent(sheet);
    auto* progress = new TProgressBar(f);
    progress->SetBounds(200, 90, 200, 18);
    progress->SetPosition(60);
    progress->SetParent(sheet);
    auto* box = new TScrollBox(f);
    box->SetBounds(8, 150, 200, 100);
    box->SetParent(sheet);
    auto* inner = new TPanel(f);
    // The inner panel spans 150 to 270 across and 120 to 160 down, which is past the scroll box's
    // 200 x 100, so the box has content to scroll to.
    inner->SetBounds(150, 120, 120, 40);
    inner->SetCaption("Scrolled");
    inner->SetParent(box);
    auto* list = new TListView(f);
    list->SetBounds(220, 120, 220, 130);
    list->SetViewStyle(vsReport);
    list->SetParent(sheet);
    list->Columns()->Add()->SetCaption("Name");
    list->Columns()->Add()->SetCaption("Size");
    for (const char* name : {"alpha.txt", "beta.png"}) {
        // In report style each item's caption fills the Name column, and its first sub item, "4
        // KB", fills the Size column.
        TListItem* item = list->Items()->Add();
        item->SetCaption(name);
        item->SubItems()->Add("4 KB");
    }
    list->Items()->Item(0)->SetSelected(true);
    auto* timer = new TTimer(f);
    // An interval of 0 keeps the timer from firing, so it sits on the form without ticking during
    // the grab.
    timer->SetInterval(0);
    mox::test::ShowActive(f);
    // Handling the pending events lets the shown form lay out and paint before its handle is
    // grabbed.
    QApplication::processEvents();
    const QImage shot = f->Handle()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(f->ClientWidth(), f->ClientHeight()));
    // Point (30, 30) is the centre of the 60 x 60 shape, inside the circle. Mapped to the form's
    // handle, it picks the yellow brush's pixel out of the grab.
    const QPoint inShape = shape->ControlWidget()->mapTo(f->Handle(), QPoint(30, 30));
    EXPECT_EQ(shot.pixelColor(inShape), QColor(Qt::yellow));
    // The picture is saved only when the variable is set and not empty. Without it, the test
    // checks the pixels and writes nothing.
    if (const QByteArray dir = qgetenv("MOX_SCREENSHOT_DIR"); !dir.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath("ext-controls.png")));
    }
}

} // namespace
