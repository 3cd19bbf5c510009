// Frames: containers read from a resource of their own, put on forms inline and written back.
#include <gtest/gtest.h>

#include <memory>

#include "../controls/ControlTestSupport.h"
#include "FormsFixtures.h"
#include "vcl/Classes.h"

namespace {

// Each inline frame lists its inherited edits. Only frHome's city overrides the frame resource's
// text, so the other edits keep their inherited values and are written with empty bodies.
const char* const CustomerFormText = R"(object CustomerForm: TForm
  Left = 0
  Top = 0
  Width = 240
  Height = 180
  Caption = 'Customer'
  Font.Charset = 1
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  inline frHome: TAddressFrame
    Left = 10
    Top = 10
    TabOrder = 0
    inherited edStreet: TFormsTestEdit
    end
    inherited edCity: TFormsTestEdit
      Text = 'Springfield'
    end
  end
  inline frWork: TAddressFrame
    Left = 10
    Top = 80
    TabOrder = 1
    inherited edStreet: TFormsTestEdit
    end
    inherited edCity: TFormsTestEdit
    end
  end
end
)";

class InlineFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterFormsFixtures(); }
    void SetUp() override {
        // Each test reads a fresh form. A missing frame fails SetUp, and so the test body does not
        // run.
        root.reset(ObjectTextToComponent(CustomerFormText));
        form = qobject_cast<TForm*>(root.get());
        ASSERT_NE(form, nullptr);
        home = qobject_cast<TAddressFrame*>(form->FindComponent("frHome"));
        work = qobject_cast<TAddressFrame*>(form->FindComponent("frWork"));
        ASSERT_NE(home, nullptr);
        ASSERT_NE(work, nullptr);
    }
    std::unique_ptr<TComponent> root;
    TForm* form = nullptr;
    TAddressFrame* home = nullptr;
    TAddressFrame* work = nullptr;
};

TEST_F(InlineFrames, EachInlineFrameHasItsOwnControlsFromItsResourceWithTheFormsChanges) {
    for (TAddressFrame* frame : {home, work}) {
        EXPECT_EQ(frame->Parent(), form);
        EXPECT_TRUE(frame->ComponentState() & csInline);
        ASSERT_NE(frame->Street(), nullptr);
        ASSERT_NE(frame->City(), nullptr);
        EXPECT_EQ(frame->Street()->Owner(), frame) << "the frame owns its controls";
        EXPECT_EQ(frame->Street()->Parent(), frame);
        // The width 200 and the text "Street" come from the frame's own resource, because the
        // form's text gives neither.
        EXPECT_EQ(frame->Width(), 200);
        EXPECT_EQ(frame->Street()->Text(), "Street");
    }
    EXPECT_NE(home->Street(), work->Street());
    EXPECT_EQ(home->City()->Text(), "Springfield");
    // Without an override, frWork's city keeps the resource's "City".
    EXPECT_EQ(work->City()->Text(), "City");
    EXPECT_EQ(home->Top(), 10);
    EXPECT_EQ(work->Top(), 80);
}

TEST_F(InlineFrames, AFormWithFramesIsWrittenAsItWasRead) {
    EXPECT_EQ(ComponentToObjectText(form).toStdString(), std::string(CustomerFormText));
    // Changing a frame's edit after reading makes the written text differ from the resource in
    // that one property.
    work->City()->SetText("Shelbyville");
    const String text = ComponentToObjectText(form);
    // Read after the first is gone, the copy has the resource's name (not "CustomerForm_1").
    root.reset();
    std::unique_ptr<TComponent> again(ObjectTextToComponent(text));
    auto* frame = qobject_cast<TAddressFrame*>(again->FindComponent("frWork"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->City()->Text(), "Shelbyville");
    EXPECT_EQ(ComponentToObjectText(again.get()), text);
}

TEST_F(InlineFrames, TabMovesThroughTheFramesControlsInTheirOrder) {
    mox::test::ShowActive(form);
    ASSERT_TRUE(home->Street()->Focused());
    // Tab follows frHome (TabOrder 0) and then frWork (1), street before city in each, and wraps
    // from the last edit back to frHome's street.
    const QList<TFormsTestEdit*> order{home->City(), work->Street(), work->City(), home->Street()};
    for (TFormsTestEdit* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(next->Focused()) << next->Owner()->Name().toStdString() << "."
                                     << next->Name().toStdString();
    }
}

TEST(Frame, AFrameMadeInCodeReadsItsResource) {
    RegisterFormsFixtures();
    TForm form(nullptr);
    // The constructor loads the frame's resource, so its edits exist before it has a parent or a
    // handle. The height of 60 comes from that resource.
    auto* frame = new TAddressFrame(&form);
    frame->SetParent(&form);
    ASSERT_NE(frame->Street(), nullptr);
    EXPECT_EQ(frame->Street()->Text(), "Street");
    EXPECT_EQ(frame->Height(), 60);
    form.Show();
    // After showing, the line edit holds the text set before its handle was made, and its widget
    // is a child of the frame's.
    EXPECT_EQ(frame->Street()->Line()->text(), "Street");
    EXPECT_EQ(frame->Street()->Handle()->parentWidget(), frame->Handle());
}

} // namespace
