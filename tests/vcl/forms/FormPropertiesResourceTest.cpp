// A form resource written for the platform: style, menus, icon and the layout values it stores.
#include <gtest/gtest.h>

#include <QMenuBar>

#include "../controls/ControlTestSupport.h"
#include "FormsFixtures.h"
#include "vcl/Classes.h"
#include "vcl/Forms.h"

namespace {

// The text must match what ComponentToObjectText writes byte for byte, including order,
// indentation and the final newline, because the first test compares the two.
const char* const MainFormText = R"(object MainForm: TForm
  Left = 10
  Top = 20
  Width = 640
  Height = 480
  Caption = 'Mox Library Demo'
  Font.Charset = 1
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  FormStyle = fsMDIForm
  HelpFile = 'demo.hlp'
  Menu = MainMenu1
  OldCreateOrder = True
  PixelsPerInch = 120
  TextHeight = 16
  WindowMenu = Windows1
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
    end
    object Windows1: TMenuItem
      Caption = '&Windows'
    end
  end
end
)";

class FormResources : public ::testing::Test {
protected:
    // Registering once per suite lets the reader create the classes that the resources name.
    static void SetUpTestSuite() { RegisterFormsFixtures(); }
};

TEST_F(FormResources, APlatformFormResourceLoadsAndIsWrittenBackAsItWasRead) {
    std::unique_ptr<TComponent> root(ObjectTextToComponent(MainFormText));
    auto* form = qobject_cast<TForm*>(root.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->FormStyle(), fsMDIForm);
    ASSERT_NE(form->Menu(), nullptr);
    EXPECT_EQ(form->Menu()->Name(), "MainMenu1");
    ASSERT_NE(form->WindowMenu(), nullptr);
    EXPECT_EQ(form->WindowMenu()->Caption(), "&Windows");
    EXPECT_EQ(form->HelpFile(), "demo.hlp");
    EXPECT_TRUE(form->OldCreateOrder());
    EXPECT_EQ(form->PixelsPerInch(), 120);
    EXPECT_EQ(form->TextHeight(), 16);
    // Scaled is not in the text but reads as true. The comparison below shows it is also left out
    // of what is written.
    EXPECT_TRUE(form->Scaled());
    EXPECT_EQ(ComponentToObjectText(form).toStdString(), std::string(MainFormText));

    form->Show();
    // Once shown, the MDI form parents the menu's bar to its own handle and has a client handle.
    EXPECT_EQ(form->Menu()->MenuBar()->parentWidget(), form->Handle());
    ASSERT_NE(form->ClientHandle(), nullptr);
}

TEST_F(FormResources, TheClientSizeReadIsTheOneBelowTheMenuBar) {
    // The size comes before the menu in the resource: it is given again once the menu is known.
    std::unique_ptr<TComponent> root(ObjectTextToComponent(R"(object MenuForm: TForm
  ClientHeight = 300
  ClientWidth = 400
  Menu = MainMenu1
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
    end
  end
end
)"));
    auto* form = qobject_cast<TForm*>(root.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ClientWidth(), 400);
    EXPECT_EQ(form->ClientHeight(), 300);
    // The window is taller than the 300 that was read, because the menu bar sits above the client
    // area.
    EXPECT_GT(form->Height(), 300);
    auto* edit = new mox::test::TestEdit(form);
    edit->SetParent(form);
    edit->SetAlign(alBottom);
    form->Show();
    QApplication::processEvents();
    // A bottom-aligned edit ends at the client height, 300, once the form is shown.
    EXPECT_EQ(edit->Top() + edit->Height(), 300);
    EXPECT_EQ(edit->Handle()->mapTo(form->Handle(), QPoint(0, edit->Height())).y(), form->Height())
        << "the client area ends at the bottom of the window";
}

TEST_F(FormResources, AnIconReadIsTheWindowsIcon) {
    TForm form(nullptr);
    // A 16 x 16 red picture becomes the icon. It is written as Icon.Data and read into a second
    // form, whose pixel (3, 3) must still be red.
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    form.Icon()->SetImage(picture);
    form.Show();
    EXPECT_FALSE(form.Handle()->windowIcon().isNull());
    const String text = ComponentToObjectText(&form);
    EXPECT_TRUE(text.contains("Icon.Data = {")) << text.toStdString();
    TForm copy(nullptr);
    ReadComponentFromText(&copy, text);
    EXPECT_EQ(copy.Icon()->Image().pixelColor(3, 3), QColor(Qt::red));
}

} // namespace

namespace {

TEST_F(FormResources, AFormReadAsVisibleShowsOnceItIsBuiltAndAnMDIChildAlways) {
    TForm parent(nullptr);
    parent.SetFormStyle(fsMDIForm);
    parent.Show();
    // The first case is shown because of Visible = True. The second has no Visible line, yet as an
    // MDI child it is shown anyway.
    const struct {
        const char* text;
        bool mdiChild;
    } cases[] = {
        {"object VisibleForm: TForm\n  Visible = True\nend\n", false},
        {"object ChildForm: TForm\n  FormStyle = fsMDIChild\nend\n", true},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TComponent> root(ObjectTextToComponent(c.text));
        auto* form = qobject_cast<TForm*>(root.get());
        ASSERT_NE(form, nullptr);
        QStringList log;
        form->OnCreate = [&](TObject*) { log << "create"; };
        form->OnShow = [&](TObject*) { log << "show"; };
        // Reading leaves the form without a handle. AfterConstruction then raises OnCreate and
        // shows the form, which fires OnShow.
        EXPECT_FALSE(form->HandleAllocated()) << "reading shows nothing yet";
        form->AfterConstruction();
        EXPECT_EQ(log.join(", "), "create, show") << c.text;
        EXPECT_TRUE(form->Visible());
        EXPECT_TRUE(form->Handle()->isVisible());
        // An MDI child is expected not to be a window of its own, while the plain form is one.
        EXPECT_EQ(form->Handle()->isWindow(), !c.mdiChild);
        form->Show();
        EXPECT_EQ(log.join(", "), "create, show") << "showing a shown form again raises nothing";
    }
}

} // namespace
