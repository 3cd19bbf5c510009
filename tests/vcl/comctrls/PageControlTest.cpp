// The page control as a user meets it: clicking tabs, a refused change, hidden tabs, and sheets
// read from a form resource.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTabWidget>
#include <memory>

#include "../controls/ControlTestSupport.h"
#include "TestSupport.h"
#include "vcl/ComCtrls.h"
#include "vcl/classes/FormResources.h"

namespace {

// Three sheets, First, Second and Third, are joined to one page control. OnChanging logs the page
// being left and OnChange the page reached, both read from ActivePage at the moment of the call.
struct PageControlFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TPageControl* pages = nullptr;
    QList<TTabSheet*> sheets;
    QStringList events;
    void SetUp() override {
        form->SetBounds(0, 0, 400, 300);
        pages = new TPageControl(form.get());
        pages->SetBounds(10, 10, 300, 200);
        pages->SetParent(form.get());
        for (const char* caption : {"First", "Second", "Third"}) {
            // Each sheet is owned by the form but joined to the control through SetPageControl,
            // and the order of these calls gives the tab order.
            auto* sheet = new TTabSheet(form.get());
            sheet->SetCaption(caption);
            sheet->SetPageControl(pages);
            sheets << sheet;
        }
        pages->OnChanging = [this](TObject* Sender, bool&) {
            EXPECT_EQ(Sender, pages);
            // At OnChanging time ActivePage is still the old page, so the log names the page being
            // left.
            events << "changing from " + pages->ActivePage()->Caption();
        };
        pages->OnChange = [this](TObject*) { events << "change to " + pages->ActivePage()->Caption(); };
        mox::test::ShowActive(form.get());
    }
    QTabBar* Bar() { return pages->TabWidget()->tabBar(); }
    // Clicks the centre of the tab's rectangle in the tab bar, the widget the user actually
    // touches.
    void ClickTab(int Index) { QTest::mouseClick(Bar(), Qt::LeftButton, {}, Bar()->tabRect(Index).center()); }
};

TEST_F(PageControlFixture, TheFirstSheetIsActiveAndOnlyItShows) {
    EXPECT_EQ(pages->PageCount(), 3);
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_EQ(pages->TabWidget()->count(), 3);
    EXPECT_EQ(pages->TabWidget()->tabText(1), "Second");
    EXPECT_TRUE(sheets[0]->Showing());
    EXPECT_FALSE(sheets[1]->Showing());
    EXPECT_EQ(pages->Pages(2), sheets[2]);
    // Three pages make index 3 out of range, which throws EListError.
    EXPECT_THROW(pages->Pages(3), EListError);
}

TEST_F(PageControlFixture, ClickingATabAsksOnChangingThenShowsThePageAndRaisesOnChange) {
    // One click should give exactly one OnChanging before the switch and one OnChange after it,
    // with only the new sheet showing.
    ClickTab(2);
    EXPECT_EQ(events, (QStringList{"changing from First", "change to Third"}));
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    EXPECT_EQ(pages->ActivePageIndex(), 2);
    EXPECT_TRUE(sheets[2]->Showing());
    EXPECT_FALSE(sheets[0]->Showing());
}

TEST_F(PageControlFixture, ARefusedChangeKeepsThePageAndItsTab) {
    // Replaces the fixture's OnChanging with one that refuses every change.
    pages->OnChanging = [this](TObject*, bool& AllowChange) {
        events << "refused";
        AllowChange = false;
    };
    ClickTab(1);
    EXPECT_EQ(events, QStringList{"refused"});
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    // The tab widget's current index must stay at 0 as well, so the highlighted tab and the active
    // page do not drift apart.
    EXPECT_EQ(pages->TabWidget()->currentIndex(), 0);
    EXPECT_TRUE(sheets[0]->Showing());
    // The Right arrow on the tab bar goes through OnChanging too, and its refusal holds as well.
    QTest::keyClick(Bar(), Qt::Key_Right);
    EXPECT_EQ(pages->ActivePage(), sheets[0]) << "the keyboard is refused too";
}

TEST_F(PageControlFixture, SettingThePageInCodeAsksNoOne) {
    // Setting the page by index or by sheet goes straight to the tab widget and raises neither
    // OnChanging nor OnChange.
    pages->SetActivePageIndex(1);
    EXPECT_EQ(pages->TabWidget()->currentIndex(), 1);
    pages->SetActivePage(sheets[2]);
    EXPECT_EQ(pages->TabIndex(), 2);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(PageControlFixture, AHiddenTabDropsOutOfTheTabIndexes) {
    // Hiding Second leaves two tabs. Second's TabIndex becomes -1 and Third's drops from 2 to 1,
    // while its PageIndex stays 2 because the page list still holds all three sheets.
    sheets[1]->SetTabVisible(false);
    EXPECT_EQ(pages->TabWidget()->count(), 2);
    EXPECT_EQ(sheets[1]->TabIndex(), -1);
    EXPECT_EQ(sheets[2]->TabIndex(), 1);
    EXPECT_EQ(sheets[2]->PageIndex(), 2);
    // Tab 1 is now Third's tab, so clicking it activates sheets[2].
    ClickTab(1);
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    sheets[2]->SetTabVisible(false);
    EXPECT_EQ(pages->ActivePage(), sheets[0]) << "hiding the active tab moves to the next visible one";
    // Showing Second again puts its tab back between First and Third, at tab index 1.
    sheets[1]->SetTabVisible(true);
    EXPECT_EQ(pages->TabWidget()->tabText(1), "Second");
}

TEST_F(PageControlFixture, FreeingASheetRemovesItsTabAndPage) {
    pages->SetActivePage(sheets[1]);
    // Deleting the active sheet, Second, removes its tab and page and makes Third, the next sheet,
    // active.
    delete sheets[1];
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->TabWidget()->count(), 2);
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    // After the deletion the order is First, Third; moving First to page index 1 puts Third at
    // index 0, with its tab first.
    sheets[0]->SetPageIndex(1);
    EXPECT_EQ(pages->Pages(0), sheets[2]);
    EXPECT_EQ(pages->TabWidget()->tabText(0), "Third");
}

TEST_F(PageControlFixture, AControlOnASheetFillsIt) {
    auto* panelLike = new TWinControl(form.get());
    panelLike->SetParent(sheets[0]);
    // alClient sizes the control to the sheet's client widget; events are processed so the layout
    // runs before the sizes are read.
    panelLike->SetAlign(alClient);
    QApplication::processEvents();
    const QSize area = sheets[0]->ControlWidget()->size();
    EXPECT_EQ(panelLike->Width(), area.width());
    EXPECT_EQ(panelLike->Height(), area.height());
    EXPECT_EQ(sheets[0]->Width(), area.width());
}

// ActivePage names TabSheet2, a sheet that appears later in the text. It must still end up active,
// and once the form is shown the tab widget must show index 1.
TEST(PageControlResource, SheetsAreReadAsChildrenOfThePageControl) {
    TForm form(nullptr);
    ReadComponentFromText(&form, R"(object Form1: TForm
  object PageControl1: TPageControl
    Width = 200
    Height = 150
    ActivePage = TabSheet2
    object TabSheet1: TTabSheet
      Caption = 'One'
    end
    object TabSheet2: TTabSheet
      Caption = 'Two'
    end
  end
end)");
    auto* pages = qobject_cast<TPageControl*>(form.FindComponent("PageControl1"));
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->Pages(1)->Caption(), "Two");
    EXPECT_EQ(pages->ActivePage(), form.FindComponent("TabSheet2"));
    form.Show();
    EXPECT_EQ(pages->TabWidget()->currentIndex(), 1);
    EXPECT_TRUE(pages->Pages(1)->Showing());
}

} // namespace
