// What a form resource stores of the buttons and the spin edit: nothing while they keep their
// defaults, and exactly the changed properties otherwise, read back as they were.
#include <gtest/gtest.h>
#include <memory>

#include "lib/moxButtons.h"
#include "lib/moxStdCtrls.h"
#include "vcl/Forms.h"
#include "vcl/classes/FormResources.h"

namespace {

// Each control is created owned by the form and parented on it. Its name lets Written and
// FindComponent locate it in the text and in the copy.
struct StoredForm : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    template <class T> T* Add(const char* Name) {
        auto* control = new T(form.get());
        control->SetName(Name);
        control->SetParent(form.get());
        return control;
    }
    // The lines written for the component Name, without its place and the ones every control writes.
    QStringList Written(const char* Name) {
        // Writes the whole form as object text. Any "object" line switches collection on only when
        // it names this component, and the next "end" switches it off. Lines for position, size,
        // tab order and caption are dropped, since every control writes them.
        const QStringList lines = ComponentToObjectText(form.get()).split('\n');
        QStringList own;
        bool inside = false;
        for (const QString& line : lines) {
            const QString t = line.trimmed();
            if (t.startsWith("object ")) inside = t.startsWith(QString("object ") + Name + ":");
            else if (inside && t == "end") inside = false;
            else if (inside && !t.startsWith("Left") && !t.startsWith("Top") && !t.startsWith("Width") &&
                     !t.startsWith("Height") && !t.startsWith("TabOrder") && !t.startsWith("Caption"))
                own << t;
        }
        return own;
    }
};

// A control left at its defaults must write none of its own lines, so each list must be empty.
TEST_F(StoredForm, DefaultsWriteNothing) {
    Add<TmoxButton>("b");
    Add<TmoxCheckBox>("c");
    Add<TmoxRadioButton>("r");
    Add<TmoxSpinButtons>("s");
    Add<TmoxSpinEdit>("e");
    for (const char* name : {"b", "c", "r", "s", "e"}) EXPECT_EQ(Written(name), QStringList()) << name;
}

TEST_F(StoredForm, ChangedPropertiesAreWrittenAndReadBack) {
    auto* b = Add<TmoxButton>("b");
    b->SetTextAlignment(taLeftJustify);
    b->SetLayout(tlBottom);
    b->SetWordWrap(true);
    auto* r = Add<TmoxRadioButton>("r");
    r->SetButtonMode(bmPushButton);
    r->SetChecked(true);
    auto* e = Add<TmoxSpinEdit>("e");
    e->SetIncrement(0.25);
    e->SetDecimals(2);
    e->SetDirection(drLeftRight);
    e->SetDisplayValue(spvHex);
    e->SetAllowEdit(false);
    // The written order is not under test, so the lines are sorted before the exact comparison.
    QStringList button = Written("b");
    button.sort();
    EXPECT_EQ(button, (QStringList{"Layout = tlBottom", "TextAlignment = taLeftJustify", "WordWrap = True"}));
    const QStringList radio = Written("r");
    // The radio button may write more than these two lines, so only their presence is checked.
    EXPECT_TRUE(radio.contains("ButtonMode = bmPushButton")) << radio.join(" | ").toStdString();
    EXPECT_TRUE(radio.contains("Checked = True"));
    const QString text = ComponentToObjectText(form.get());
    std::unique_ptr<TForm> copy = std::make_unique<TForm>(nullptr);
    // Reading the text into a fresh form re-creates the controls by name, so the changed values
    // can be checked on the copies.
    ReadComponentFromText(copy.get(), text);
    auto* e2 = qobject_cast<TmoxSpinEdit*>(copy->FindComponent("e"));
    ASSERT_TRUE(e2);
    EXPECT_EQ(e2->Increment(), 0.25);
    EXPECT_EQ(e2->Decimals(), 2);
    EXPECT_EQ(e2->Direction(), drLeftRight);
    EXPECT_EQ(e2->DisplayValue(), spvHex);
    EXPECT_FALSE(e2->AllowEdit());
    // In hexadecimal display the value 0 is shown padded to Decimals digits, giving "00" for 2.
    EXPECT_EQ(e2->Text(), "00") << "at least Decimals hexadecimal digits";
    auto* b2 = qobject_cast<TmoxButton*>(copy->FindComponent("b"));
    ASSERT_TRUE(b2);
    EXPECT_EQ(b2->Layout(), tlBottom);
    EXPECT_TRUE(b2->WordWrap());
    // Writing the copy again must give identical text: nothing is lost or added in one round trip.
    EXPECT_EQ(ComponentToObjectText(copy.get()), text);
}

} // namespace
