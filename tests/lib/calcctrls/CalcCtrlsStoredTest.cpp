// What a form resource stores of the calculator and the calculator edit: only what differs from the
// defaults (the edit's BeepOnError, declared True, starts False and is therefore written; its
// DisplayFormat only for a custom format), read back as it was.
#include <gtest/gtest.h>
#include <memory>

#include "CalcTestSupport.h"
#include "vcl/classes/FormResources.h"

namespace {

// The settings scope is declared before the form, so it is built first and destroyed last; the
// form is therefore both written and destroyed under the fixed settings.
struct CalcStoredForm : ::testing::Test {
    mox::test::CalcFormatSettingsScope settings;
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    // Passes the form as the constructor argument and sets it as the parent. The name is the one
    // Written later looks for in the object text.
    template <class T> T* Add(const char* Name) {
        auto* control = new T(form.get());
        control->SetName(Name);
        control->SetParent(form.get());
        return control;
    }
    // Writes the whole form as object text and keeps the trimmed property lines of the named
    // object only. Position, size and TabOrder lines are dropped because every parented control
    // writes them. The result is sorted, so the order in which properties are written does not
    // matter.
    QStringList Written(const char* Name) {
        const QStringList lines = ComponentToObjectText(form.get()).split('\n');
        QStringList own;
        bool inside = false;
        for (const QString& line : lines) {
            const QString t = line.trimmed();
            // The colon makes the match exact: "object c:" switches collection on, while any other
            // object line switches it off.
            if (t.startsWith("object ")) inside = t.startsWith(QString("object ") + Name + ":");
            else if (inside && t == "end") inside = false;
            else if (inside && !t.startsWith("Left") && !t.startsWith("Top") && !t.startsWith("Width") &&
                     !t.startsWith("Height") && !t.startsWith("TabOrder"))
                own << t;
        }
        // Because of this sort, the expected lists in the tests are given in alphabetical order.
        own.sort();
        return own;
    }
};

TEST_F(CalcStoredForm, DefaultsWriteOnlyTheEditsBeepOnError) {
    Add<TmoxCalculator>("c");
    Add<TmoxCalculatorEdit>("e");
    EXPECT_EQ(Written("c"), QStringList());
    EXPECT_EQ(Written("e"), QStringList{"BeepOnError = False"});
}

// The display edit is added first so that the calculator's Associate, written as a name, refers to
// a component that already exists when the text is read back.
TEST_F(CalcStoredForm, ChangedPropertiesAreWrittenAndReadBack) {
    auto* display = Add<TEdit>("d");
    auto* c = Add<TmoxCalculator>("c");
    c->SetDecimals(4);
    c->SetBeepOnError(true);
    c->SetAssociate(display);
    auto* e = Add<TmoxCalculatorEdit>("e");
    e->SetDecimals(3);
    e->SetMinValue(5);
    e->SetDisplayFormat("0.0 'kg'");
    e->SetValue(7.25);
    // Setting DisplayFormat also makes DisplayType cdtCustom, so both are written. The quotes
    // inside the format are doubled in the written string, and the whole string is then quoted
    // again.
    EXPECT_EQ(Written("e"), (QStringList{"BeepOnError = False", "Decimals = 3", "DisplayFormat = '0.0 ''kg'''",
                                         "DisplayType = cdtCustom", "MinValue = 5.0", "Value = 7.25"}));
    // The text is read into a fresh form, and the Associate must resolve there to the copy's own
    // "d".
    const QString text = ComponentToObjectText(form.get());
    auto copy = std::make_unique<TForm>(nullptr);
    ReadComponentFromText(copy.get(), text);
    auto* c2 = qobject_cast<TmoxCalculator*>(copy->FindComponent("c"));
    auto* e2 = qobject_cast<TmoxCalculatorEdit*>(copy->FindComponent("e"));
    ASSERT_TRUE(c2 && e2);
    EXPECT_EQ(c2->Decimals(), 4);
    EXPECT_TRUE(c2->BeepOnError());
    EXPECT_EQ(c2->Associate(), copy->FindComponent("d"));
    EXPECT_EQ(e2->DisplayType(), cdtCustom);
    EXPECT_EQ(e2->DisplayFormat(), "0.0 'kg'");
    EXPECT_EQ(e2->Value(), 7.25);
    EXPECT_EQ(e2->MinValue(), 5);
    // Writing the copy gives the same text, so the round trip neither loses nor adds a property.
    EXPECT_EQ(ComponentToObjectText(copy.get()), text);
}

} // namespace
