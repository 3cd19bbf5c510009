/*
 * Tests TmoxCustomComponentHook, which calls Hook when it gains an active component and Unhook
 * when it loses it. The tests cover freeing, designing and loading, plus TComponentItem's Tag
 * property and TmoxCustomDialog's default title. LoggingHook records every Hook and Unhook by
 * component name, so the tests can check the exact order of calls. ComponentHookFixture gives each
 * test a form owning two components and the hook. The loading cases are parameterized over
 * whether, and when, a value of Active is streamed.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "lib/moxClasses.h"
#include "lib/moxTools.h"
#include "vcl/TypInfo.h"

namespace {

// A component hook that writes what it hooks and unhooks into a log.
class LoggingHook : public TmoxCustomComponentHook {
public:
    // The log is held by reference, so it must outlive the hook.
    LoggingHook(TComponent* owner, QStringList& log) : TmoxCustomComponentHook(owner), log_(log) {}

protected:
    void Hook() override { log_ << "hook " + Component()->Name(); }
    void Unhook() override { log_ << "unhook " + Component()->Name(); }

private:
    QStringList& log_;
};

TComponent* Named(TComponent* owner, const QString& name) {
    auto* c = new TComponent(owner);
    c->SetName(name);
    return c;
}

// A form owning two components and a hook; the log outlives the form, which frees the hook.
class ComponentHookFixture : public ::testing::Test {
protected:
    QStringList log;
    // Members are destroyed in reverse order, so the form, and the hook it frees, goes before the
    // log, and any Unhook logged during destruction still has a log to write to.
    TComponent form{nullptr};
    TComponent* a = Named(&form, "A");
    TComponent* b = Named(&form, "B");
    // Members are initialized in declaration order, so the form exists before A, B and the hook
    // are attached to it.
    LoggingHook* hook = new LoggingHook(&form, log);
};

} // namespace

using ComponentHook = ComponentHookFixture;

TEST_F(ComponentHook, AssigningComponentsHooksAndUnhooksThem) {
    EXPECT_TRUE(hook->Active());
    EXPECT_TRUE(log.isEmpty()) << "an active hook hooks nothing before a component is assigned";

    hook->SetComponent(a);
    // Assigning the same component again logs nothing; switching unhooks the old component before
    // hooking the new one, and assigning null only unhooks.
    hook->SetComponent(a);
    hook->SetComponent(b);
    hook->SetComponent(nullptr);
    EXPECT_EQ(log, (QStringList{"hook A", "unhook A", "hook B", "unhook B"}));
    EXPECT_TRUE(hook->Active());

    log.clear();
    hook->SetComponent(a);
    // Deactivating unhooks A; while inactive, assigning B only records it, and reactivating then
    // hooks B.
    hook->SetActive(false);
    hook->SetComponent(b);
    EXPECT_FALSE(hook->Active());
    hook->SetActive(true);
    EXPECT_EQ(log, (QStringList{"hook A", "unhook A", "hook B"}));
}

TEST_F(ComponentHook, FreeingTheHookedComponentUnhooksAndClearsTheReference) {
    hook->SetComponent(a);
    // Freeing A notifies the hook, which unhooks, drops its reference and stays active.
    a->Free();
    EXPECT_EQ(log, (QStringList{"hook A", "unhook A"}));
    EXPECT_EQ(hook->Component(), nullptr);
    EXPECT_TRUE(hook->Active());
}

TEST_F(ComponentHook, FreeingTheHookUnhooksAndStopsListening) {
    hook->SetComponent(a);
    hook->Free();
    EXPECT_EQ(log, (QStringList{"hook A", "unhook A"}));
    a->Free(); // would reach the freed hook if it still listened
    EXPECT_EQ(log.size(), 2);
}

TEST_F(ComponentHook, AHookBeingDesignedHooksNothing) {
    // While designing, the component is stored and Active can toggle, but neither Hook nor Unhook
    // runs.
    hook->SetDesigning(true);
    hook->SetComponent(a);
    hook->SetActive(false);
    hook->SetActive(true);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(hook->Component(), a);
}

struct HookLoadCase {
    const char* name;
    std::optional<bool> streamedActive; // none: the resource leaves Active at its default
    bool assignBeforeActive;            // the reader sets the component reference first
    // active and log are the expected Active value and log once EndLoading has run.
    bool active;
    QStringList log;
};
void PrintTo(const HookLoadCase& c, std::ostream* os) {
    *os << c.name;
}

class ComponentHookLoading : public ComponentHookFixture,
                             public ::testing::WithParamInterface<HookLoadCase> {};

TEST_P(ComponentHookLoading, AppliesTheStreamedActiveWhenLoadingEnds) {
    const HookLoadCase& c = GetParam();
    // Between BeginLoading and EndLoading the setters only record; EndLoading applies the recorded
    // Active and hooks A only if the hook ends up active, whichever order the reader set the two
    // in.
    hook->BeginLoading();
    if (c.assignBeforeActive) hook->SetComponent(a);
    if (c.streamedActive) hook->SetActive(*c.streamedActive);
    if (!c.assignBeforeActive) hook->SetComponent(a);
    EXPECT_TRUE(log.isEmpty()) << "nothing is hooked while loading";
    EXPECT_TRUE(hook->Active()) << "Active is only recorded while loading";
    hook->EndLoading();
    EXPECT_EQ(hook->Active(), c.active);
    EXPECT_EQ(log, c.log);
}

// The final lambda names each instance by its name field, as PrintTo does for failure output.
INSTANTIATE_TEST_SUITE_P(
    Streams, ComponentHookLoading,
    ::testing::Values(HookLoadCase{"DefaultActive", std::nullopt, false, true, {"hook A"}},
                      HookLoadCase{"ActiveTrue", true, false, true, {"hook A"}},
                      HookLoadCase{"ActiveTrueAfterComponent", true, true, true, {"hook A"}},
                      HookLoadCase{"ActiveFalse", false, false, false, {}},
                      HookLoadCase{"ActiveFalseAfterComponent", false, true, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Publishes the inherited Tag getter and setter as a property, so GetOrdProp and SetOrdProp can
// reach them by name.
class TaggedItem : public TComponentItem {
    Q_OBJECT
    Q_PROPERTY(int Tag READ GetTag WRITE SetTag)
public:
    using TComponentItem::TComponentItem;
};

class TitledDialog : public TmoxCustomDialog {
    Q_OBJECT
public:
    using TmoxCustomDialog::TmoxCustomDialog;
    bool Execute() override { return true; }

protected:
    // The dialog starts with this title, and Title is compared against it to decide whether it is
    // stored.
    String GetDefaultTitle() const override { return "Find record"; }
};

} // namespace

TEST(ComponentItem, TagIsTheComponentsTagAndZeroWithoutOne) {
    TCollection items(TCollectionItemClass::Of<TaggedItem>());
    auto* item = static_cast<TaggedItem*>(items.Add());
    // With no component behind the item, Tag reads as 0.
    EXPECT_EQ(GetOrdProp(item, "Tag"), 0);
    SetOrdProp(item, "Tag", 5); // nothing to set without a component

    auto* component = new TComponent(nullptr);
    component->SetTag(3);
    item->SetComponent(component);
    EXPECT_EQ(GetOrdProp(item, "Tag"), 3);
    SetOrdProp(item, "Tag", 13);
    EXPECT_EQ(component->Tag(), 13);

    // Freeing the component notifies the item, which drops its reference, so Tag falls back to 0.
    component->Free();
    EXPECT_EQ(item->Component(), nullptr) << "a freed component is not read through the item";
    EXPECT_EQ(GetOrdProp(item, "Tag"), 0);
}

TEST(CustomDialog, TitleStartsAsTheDefaultTitleAndIsStoredOnlyWhenItDiffers) {
    TitledDialog dialog(nullptr);
    EXPECT_EQ(dialog.Title(), "Find record");
    EXPECT_FALSE(IsStoredProp(&dialog, "Title"));
    // HelpContext starts at its default and stops counting as default once it is set to 12.
    EXPECT_TRUE(IsDefaultPropValue(&dialog, GetPropInfo(&dialog, "HelpContext")));

    dialog.SetTitle("Search");
    EXPECT_TRUE(IsStoredProp(&dialog, "Title"));
    dialog.SetTitle("");
    EXPECT_EQ(dialog.Title(), "");
    EXPECT_TRUE(IsStoredProp(&dialog, "Title")) << "an emptied title differs from the default";
    // Setting the default text back stops Title being stored, so storing depends on the value and
    // not on whether the setter ran.
    dialog.SetTitle("Find record");
    EXPECT_FALSE(IsStoredProp(&dialog, "Title"));

    dialog.SetHelpContext(12);
    EXPECT_FALSE(IsDefaultPropValue(&dialog, GetPropInfo(&dialog, "HelpContext")));
}

#include "ToolsHooksTest.moc"
