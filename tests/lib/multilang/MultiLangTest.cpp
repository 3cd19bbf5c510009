/*
 * Tests the translator's walk over a component tree and its use of language files, settings files
 * and events. PathsOfAPass records each dotted property path with its current value through
 * OnTranslateProp, so the walk's order and reach are checked without any file. Other tests write
 * small INI files into a scratch folder, point a TmoxMultiLanguage at them and inspect the
 * components afterwards. The SettingsFixture tests read from a TmoxAppIniFile instead and check
 * that the translator holds a read scope on it only while active. The last tests cover the Active
 * value recorded while loading and where loading errors go.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "MultiLangFixture.h"
#include "TestSupport.h"
#include "lib/moxMultiLang.h"

using namespace mox::test;

namespace {

// ASSERT_TRUE in a void helper only returns from the helper, so the calling test goes on after a
// failed open, with nothing written.
void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Form1 with a label, a list, a grid with columns, a panel holding a button, an unnamed component,
// and a popup menu property that refers to a component of another owner.
struct Tree {
    // other is a separate owner, so menu belongs neither to the form nor to its children, though
    // the label's PopupMenu points to it.
    Tree() : form(std::make_unique<LangControl>(nullptr, "Form1", "Main")), other(nullptr, "Other") {
        label = new LangControl(form.get(), "Label1", "Hello");
        list = new LangControl(form.get(), "List1");
        list->Items()->AddStrings(QStringList{"Apple", "Strawberry", "Cherry"});
        grid = new LangControl(form.get(), "Grid1");
        grid->AddColumn("First");
        grid->AddColumn("Second");
        panel = new LangControl(form.get(), "Panel1", "Panel");
        button = new LangControl(panel, "Button1", "OK");
        unnamed = new LangControl(form.get(), QString(), "Hidden");
        menu = new LangControl(&other, "Menu1", "Menu");
        label->SetPopupMenu(menu);
        form->SetPopupMenu(label);
    }
    std::unique_ptr<LangControl> form;
    LangControl other;
    LangControl *label, *list, *grid, *panel, *button, *unnamed, *menu;
};

// Every property path the walk asks about, with the value it gives.
QStringList PathsOfAPass(TComponent* root, TmoxCustomMultiLanguage& translator) {
    QStringList paths;
    // The handler only records and leaves value untouched, so the pass changes nothing and two
    // passes in a row see the same texts.
    translator.OnTranslateProp = [&](TObject*, const String& path, const String& old, String&) {
        paths << path + "=" + old;
    };
    translator.TranslateObject(root);
    // Cleared so that later passes with the same translator do not write into this local list,
    // which is gone after the return.
    translator.OnTranslateProp = nullptr;
    return paths;
}

} // namespace

TEST(MultiLanguage, AWalkVisitsOwnedComponentsNestedObjectsListsAndItemsByPath) {
    Tree tree;
    TmoxCustomMultiLanguage translator(nullptr);
    // A list is asked about as one comma-joined value even when empty. A collection yields one
    // path per item, with the item's index, so a control without columns adds no Columns path.
    const QStringList expected{
        // the root's own texts, its list, its font (whose Name is no name to translate; SharedFont is the
        // same object, translated once), its columns
        "Form1.Caption=Main", "Form1.Hint=", "Form1.Version=1.0", "Form1.Items=", "Form1.Font.Style=Bold",
        // owned components in order; the popup menus refer elsewhere and are not entered
        "Form1.Label1.Caption=Hello", "Form1.Label1.Hint=", "Form1.Label1.Version=1.0",
        "Form1.Label1.Items=", "Form1.Label1.Font.Style=Bold",
        "Form1.List1.Caption=", "Form1.List1.Hint=", "Form1.List1.Version=1.0",
        "Form1.List1.Items=Apple,Strawberry,Cherry", "Form1.List1.Font.Style=Bold",
        "Form1.Grid1.Caption=", "Form1.Grid1.Hint=", "Form1.Grid1.Version=1.0",
        "Form1.Grid1.Items=", "Form1.Grid1.Font.Style=Bold", "Form1.Grid1.Columns.0.Caption=First",
        "Form1.Grid1.Columns.1.Caption=Second", "Form1.Panel1.Caption=Panel",
        "Form1.Panel1.Hint=", "Form1.Panel1.Version=1.0",
        "Form1.Panel1.Items=", "Form1.Panel1.Font.Style=Bold",
        // reached through its owner, which the form owns
        "Form1.Panel1.Button1.Caption=OK", "Form1.Panel1.Button1.Hint=", "Form1.Panel1.Button1.Version=1.0",
        "Form1.Panel1.Button1.Items=", "Form1.Panel1.Button1.Font.Style=Bold"};
    EXPECT_EQ(PathsOfAPass(tree.form.get(), translator), expected);
    // TranslateObject alone leaves the translator active, though neither a file nor a settings
    // file was set.
    EXPECT_TRUE(translator.Active());
    // The pass is over: a second one starts from an empty path again.
    EXPECT_EQ(PathsOfAPass(tree.form.get(), translator), expected);
}

TEST(MultiLanguage, TranslatesTheOwnerFromALanguageFileAndLeavesWhatItLacks) {
    ScratchDir dir;
    // Each line probes one rule. A lower-case key must still match, and a list is given
    // comma-joined. Only column 1 is translated, and the Font.Name, Name, Version and Other lines
    // must all be ignored.
    WriteFile(dir.File("Espanol.lng"), "[Translations]\n"
                                       "Form1.Caption=Principal\n"
                                       "form1.label1.caption=Hola\n"
                                       "Form1.List1.Items=Manzana,Fresa,Cereza\n"
                                       "Form1.Grid1.Columns.1.Caption=Segunda\n"
                                       "Form1.Font.Name=Serif\n"
                                       "Form1.Name=Renamed\n"
                                       "Form1.Version=2.0\n"
                                       "Other.Menu1.Caption=Menú\n"
                                       "Form1.Panel1.Button1.Caption=Aceptar\n");
    Tree tree;
    // Owned by the form, so it is freed with it; Translate then applies the file to this owner.
    auto* translator = new TmoxMultiLanguage(tree.form.get());
    translator->SetName("tl");
    translator->SetFileName(dir.File("Espanol.lng"));
    // Setting a file name does not open it; only Translate makes the translator active here.
    EXPECT_FALSE(translator->Active());
    translator->Translate();
    EXPECT_TRUE(translator->Active());
    EXPECT_EQ(tree.form->Caption(), "Principal");
    EXPECT_EQ(tree.label->Caption(), "Hola") << "keys compare without regard to case";
    EXPECT_EQ(tree.list->Items()->ToQStringList(), (QStringList{"Manzana", "Fresa", "Cereza"}));
    // Column 0 has no line in the file and keeps its text.
    EXPECT_EQ(static_cast<LangColumn*>(tree.grid->Columns()->Items(0))->Caption(), "First");
    EXPECT_EQ(static_cast<LangColumn*>(tree.grid->Columns()->Items(1))->Caption(), "Segunda");
    EXPECT_EQ(tree.button->Caption(), "Aceptar");
    EXPECT_EQ(tree.panel->Caption(), "Panel");
    // Never translated: names (also of fonts), read-only texts, components of another owner.
    EXPECT_EQ(tree.form->Name(), "Form1");
    EXPECT_EQ(tree.form->Font()->Name(), "Sans");
    EXPECT_EQ(tree.form->Version(), "1.0");
    EXPECT_EQ(tree.menu->Caption(), "Menu");
    EXPECT_EQ(tree.unnamed->Caption(), "Hidden");
}

TEST(MultiLanguage, PropertiesLimitThePassToThePathsItHolds) {
    ScratchDir dir;
    WriteFile(dir.File("de.lng"),
              "[Translations]\nToolsForm.Caption=MOX-Werkzeuge\n"
              "ToolsForm.FruitsLabel.Caption=&Obst\nToolsForm.MessageBtn.Caption=Gewählt\n");
    ToolsPage page;
    auto* translator = new TmoxMultiLanguage(page.form.get());
    // Written in mixed case to show that the paths in Properties match without regard to case.
    // Only this one path is applied, though the file holds three.
    translator->Properties()->Add("toolsform.fruitslabel.CAPTION");
    translator->SetFileName(dir.File("de.lng"));
    translator->Translate();
    EXPECT_EQ(page.fruitsLabel->Caption(), "&Obst");
    EXPECT_EQ(page.form->Caption(), "MOX Tools");
    EXPECT_EQ(page.messageBtn->Caption(), "Selected fruit");
}

struct TranslationLinesCase {
    QStringList lines;
    QString text;
    QStringList readBack;
};
// Lets gtest name a failing case by its joined text.
void PrintTo(const TranslationLinesCase& c, std::ostream* os) {
    *os << '"' << c.text.toStdString() << '"';
}

class TranslationLines : public ::testing::TestWithParam<TranslationLinesCase> {};

TEST_P(TranslationLines, JoinWithCommasDoublingTheCommasInsideALine) {
    EXPECT_EQ(JoinTranslationLines(GetParam().lines), GetParam().text);
    // The text is split back instead of comparing with lines, because a doubled comma reads as a
    // comma inside a line while a single comma ends the line. For example, "a,,b,c" gives "a,b"
    // and "c".
    EXPECT_EQ(SplitTranslationLines(GetParam().text), GetParam().readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TranslationLines,
    ::testing::Values(TranslationLinesCase{{"Apple", "Strawberry", "Cherry"},
                                           "Apple,Strawberry,Cherry",
                                           {"Apple", "Strawberry", "Cherry"}},
                      TranslationLinesCase{{"a,b"}, "a,,b", {"a,b"}},
                      TranslationLinesCase{{"a,b", "c"}, "a,,b,c", {"a,b", "c"}},
                      TranslationLinesCase{{}, "", {}}, TranslationLinesCase{{"one"}, "one", {"one"}},
                      // an empty line at the very end is not kept
                      TranslationLinesCase{{"x", ""}, "x,", {"x"}},
                      TranslationLinesCase{{"", "y"}, ",y", {"", "y"}},
                      TranslationLinesCase{{" spaced ", "b"}, " spaced ,b", {" spaced ", "b"}}));

TEST(MultiLanguage, AListTranslatedLineByLineKeepsTheObjectsBesideItsLines) {
    LangControl form(nullptr, "Form1");
    TObject first, second;
    // Objects are attached so the test can show that the translated strings replace the old ones
    // in place, each object staying at its index.
    form.Items()->AddObject("One", &first);
    form.Items()->AddObject("Two", &second);
    TmoxCustomMultiLanguage translator(nullptr);
    translator.OnTranslateProp = [](TObject*, const String& path, const String&, String& value) {
        if (path == "Form1.Items") value = "Uno,Dos";
    };
    translator.TranslateObject(&form);
    EXPECT_EQ(form.Items()->ToQStringList(), (QStringList{"Uno", "Dos"}));
    EXPECT_EQ(form.Items()->Objects(0), &first);
    EXPECT_EQ(form.Items()->Objects(1), &second);

    translator.OnTranslateProp = [](TObject*, const String& path, const String&, String& value) {
        // A doubled and a trailing comma together: "Uno,,Dos,Tres," gives "Uno,Dos" and "Tres",
        // the final empty line being dropped.
        if (path == "Form1.Items") value = "Uno,,Dos,Tres,";
    };
    translator.TranslateObject(&form);
    EXPECT_EQ(form.Items()->ToQStringList(), (QStringList{"Uno,Dos", "Tres"}));
}

TEST(MultiLanguage, TheInstanceEventsSeeEveryObjectAndCanTakeOverTheLookup) {
    Tree tree;
    TmoxCustomMultiLanguage translator(nullptr);
    QStringList instances;
    // Called for each object the walk enters. The order Panel1, list, Button1, list shows that a
    // control's Items list is entered after the control itself and before the components it owns.
    translator.OnTranslatePropInstance = [&](TObject*, TObject* instance) {
        if (auto* c = dynamic_cast<TComponent*>(instance))
            instances << c->Name();
        else if (dynamic_cast<TStrings*>(instance))
            instances << "list";
        else if (dynamic_cast<TCollectionItem*>(instance))
            instances << "item";
    };
    // With this handler set, the walk passes each property by instance and bare name instead of by
    // path.
    translator.OnTranslatePropString = [&](TObject*, TObject* instance, const String& name, const String& old,
                                           String& value) {
        if (name == "Caption" && instance == tree.button) value = old + "!";
    };
    bool askedProp = false;
    translator.OnTranslateProp = [&](TObject*, const String&, const String&, String&) { askedProp = true; };
    translator.TranslateObject(tree.panel);
    EXPECT_EQ(tree.button->Caption(), "OK!");
    EXPECT_FALSE(askedProp) << "OnTranslatePropString takes the place of DoTranslateProp";
    EXPECT_EQ(instances, (QStringList{"Panel1", "list", "Button1", "list"}));
}

TEST(MultiLanguage, MessagesComeFromTheirSectionOrStayAsTheyAre) {
    ScratchDir dir;
    WriteFile(dir.File("ru.lng"), "[Messages]\nSelected fruit is=Выбран фрукт\n");
    TmoxMultiLanguage translator(nullptr);
    translator.SetFileName(dir.File("ru.lng"));
    // TranslateMsg opens the file itself, which is why Active is true afterwards without a call to
    // Translate.
    EXPECT_EQ(translator.TranslateMsg("Selected fruit is"), QString::fromUtf8("Выбран фрукт"));
    EXPECT_TRUE(translator.Active());
    // A key missing from Messages gives back the message unchanged.
    EXPECT_EQ(translator.TranslateMsg("No one fruit is selected"), "No one fruit is selected");
    // With the event set, what the handler puts in value is returned instead of the file's
    // translation.
    translator.OnTranslateMsg = [](TObject*, const String& old, String& value) { value = "[" + old + "]"; };
    EXPECT_EQ(translator.TranslateMsg("Selected fruit is"), "[Selected fruit is]");
}

TEST(MultiLanguage, AMissingLanguageFileTranslatesNothingWithoutAnError) {
    ScratchDir dir;
    ToolsPage page;
    auto* translator = new TmoxMultiLanguage(page.form.get());
    translator->SetFileName(dir.File("Klingon.lng"));
    EXPECT_NO_THROW(translator->Translate());
    // A file that does not exist still leaves the translator active, with nothing translated.
    EXPECT_TRUE(translator->Active());
    EXPECT_EQ(page.form->Caption(), "MOX Tools");
    EXPECT_EQ(page.fruitList->Items()->ToQStringList(), (QStringList{"Apple", "Strawberry", "Cherry"}));
}

TEST(MultiLanguage, ChangingTheFileNameReopensOnTheNewFileWhenActive) {
    ScratchDir dir;
    WriteFile(dir.File("a.lng"), "[Messages]\nHi=A\n");
    WriteFile(dir.File("b.lng"), "[Messages]\nHi=B\n");
    TmoxMultiLanguage translator(nullptr);
    translator.SetFileName(dir.File("a.lng"));
    EXPECT_EQ(translator.TranslateMsg("Hi"), "A");
    // While active, a new name reopens at once, so the next message already comes from b.lng.
    translator.SetFileName(dir.File("b.lng"));
    EXPECT_TRUE(translator.Active());
    EXPECT_EQ(translator.TranslateMsg("Hi"), "B");
    translator.SetFileName("");
    EXPECT_FALSE(translator.Active()) << "an empty name closes the source";
}

namespace {

// A translator over the program's settings file, kept in an INI file of the scratch folder.
struct SettingsFixture {
    // Both files are written before the settings component exists; the settings component and the
    // translator are owned by the page's form and freed with it.
    SettingsFixture() {
        WriteFile(dir.File("demo.ini"), "[Translations]\nToolsForm.Caption=From settings\n"
                                        "[Messages]\nHi=Hallo\n");
        WriteFile(dir.File("Espanol.lng"), "[Translations]\nToolsForm.Caption=Herramientas\n");
        settings = new TmoxAppIniFile(page.form.get());
        // ftIniFile makes the settings component read demo.ini as a plain INI file.
        settings->SetIniFileType(ftIniFile);
        settings->SetIniFileName(dir.File("demo.ini"));
        translator = new TmoxMultiLanguage(page.form.get());
        // Attaching the settings file opens nothing yet: the test below finds IniFile still null
        // until Translate.
        translator->SetAppIniFile(settings);
    }
    ScratchDir dir;
    ToolsPage page;
    TmoxAppIniFile* settings;
    TmoxMultiLanguage* translator;
};

} // namespace

TEST(MultiLanguage, ASettingsFileIsReadInAReadScopeAndAFileNameDetachesFromIt) {
    SettingsFixture f;
    EXPECT_EQ(f.translator->AppIniFile(), f.settings);
    EXPECT_EQ(f.settings->IniFile(), nullptr);
    f.translator->Translate();
    EXPECT_EQ(f.page.form->Caption(), "From settings");
    EXPECT_NE(f.settings->IniFile(), nullptr) << "the read scope stays open while the translator is active";

    // A file name detaches the settings file and ends the read scope held on it. The translator
    // stays active, now on the language file.
    f.translator->SetFileName(f.dir.File("Espanol.lng"));
    EXPECT_EQ(f.translator->AppIniFile(), nullptr);
    EXPECT_EQ(f.translator->FileName(), f.dir.File("Espanol.lng"));
    EXPECT_EQ(f.settings->IniFile(), nullptr) << "the read scope ended";
    EXPECT_TRUE(f.translator->Active());
    f.translator->Translate();
    EXPECT_EQ(f.page.form->Caption(), "Herramientas");

    // The reverse: attaching the settings file clears FileName, and the next message comes from
    // demo.ini again.
    f.translator->SetAppIniFile(f.settings);
    EXPECT_EQ(f.translator->FileName(), "");
    EXPECT_TRUE(f.translator->Active());
    EXPECT_EQ(f.translator->TranslateMsg("Hi"), "Hallo");
    // Deactivating is what ends the read scope.
    f.translator->SetActive(false);
    EXPECT_EQ(f.settings->IniFile(), nullptr);
}

TEST(MultiLanguage, ASettingsFileThatClosesDeactivatesTheTranslator) {
    SettingsFixture f;
    EXPECT_EQ(f.translator->TranslateMsg("Hi"), "Hallo");
    f.settings->SetIniFileName(f.dir.File("other.ini")); // closes the store object
    // The translator goes inactive but stays attached. The next message reopens a read scope on
    // other.ini, which holds no Hi.
    EXPECT_FALSE(f.translator->Active());
    EXPECT_EQ(f.translator->AppIniFile(), f.settings);
    EXPECT_EQ(f.translator->TranslateMsg("Hi"), "Hi") << "reopened on the new, empty settings file";
    f.translator->SetActive(false);
    EXPECT_EQ(f.settings->IniFile(), nullptr) << "the new read scope ended too";
}

class SettingsFileGone : public ::testing::TestWithParam<bool> {};

TEST_P(SettingsFileGone, AFreedSettingsFileLeavesTheTranslatorInactiveAndDetached) {
    SettingsFixture f;
    EXPECT_EQ(f.translator->TranslateMsg("Hi"), "Hallo");
    // Free and delete must leave the translator in the same state.
    if (GetParam())
        f.settings->Free();
    else
        delete f.settings;
    EXPECT_FALSE(f.translator->Active());
    EXPECT_EQ(f.translator->AppIniFile(), nullptr);
    EXPECT_EQ(f.translator->TranslateMsg("Hi"), "Hi");
}

INSTANTIATE_TEST_SUITE_P(FreeOrDelete, SettingsFileGone, ::testing::Bool());

TEST(MultiLanguage, ATranslatorFreedWhileActiveEndsItsReadScope) {
    SettingsFixture f;
    f.translator->TranslateMsg("Hi");
    EXPECT_NE(f.settings->IniFile(), nullptr);
    // Freeing an active translator must end its read scope and remove its link, so the settings
    // file is left with no store and no link.
    f.translator->Free();
    EXPECT_EQ(f.settings->IniFile(), nullptr);
    EXPECT_EQ(f.settings->LinkCount(), 0);
}

struct TranslatorLoadCase {
    const char* name;
    bool designing;
    bool translated;
};
void PrintTo(const TranslatorLoadCase& c, std::ostream* os) {
    *os << c.name;
}

class MultiLanguageLoading : public ::testing::TestWithParam<TranslatorLoadCase> {};

TEST_P(MultiLanguageLoading, AppliesTheStreamedActiveAndTranslatesTheOwnerAtRunTime) {
    ScratchDir dir;
    WriteFile(dir.File("de.lng"), "[Translations]\nToolsForm.MessageBtn.Caption=Gewählte Frucht\n");
    ToolsPage page;
    auto* translator = new TmoxMultiLanguage(page.form.get());
    if (GetParam().designing) translator->SetDesigning(true);
    // Between BeginLoading and EndLoading, SetActive and SetFileName only record their values;
    // EndLoading applies them.
    translator->BeginLoading();
    translator->SetActive(true);
    translator->SetFileName(dir.File("de.lng"));
    EXPECT_FALSE(translator->Active()) << "only recorded while loading";
    translator->EndLoading();
    EXPECT_TRUE(translator->Active());
    // At design time the owner keeps its texts, though Active still becomes true.
    EXPECT_EQ(page.messageBtn->Caption(),
              GetParam().translated ? QString::fromUtf8("Gewählte Frucht") : QString("Selected fruit"));
}

INSTANTIATE_TEST_SUITE_P(States, MultiLanguageLoading,
                         ::testing::Values(TranslatorLoadCase{"RunTime", false, true},
                                           TranslatorLoadCase{"DesignTime", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MultiLanguage, ALoadingErrorPassesOnAtRunTimeAndIsShownAtDesignTime) {
    for (bool designing : {false, true}) {
        SCOPED_TRACE(designing ? "design time" : "run time");
        QStringList shown;
        // Catches what would be shown to the user; reset at the end of each pass so later code
        // gets the default display.
        SetApplicationExceptionDisplay([&](TObject*, std::exception_ptr e) { shown << ExceptionMessage(e); });
        TComponent form(nullptr);
        auto* settings = new TmoxAppIniFile(&form);
        settings->SetIniFileType(ftUserDefined); // supplies no store object
        auto* translator = new TmoxMultiLanguage(&form);
        if (designing) translator->SetDesigning(true);
        translator->BeginLoading();
        translator->SetActive(true);
        translator->SetAppIniFile(settings);
        // At design time the error is shown and swallowed; at run time EndLoading raises it and
        // nothing is shown.
        if (designing) {
            EXPECT_NO_THROW(translator->EndLoading());
            EXPECT_EQ(shown, QStringList{"Cannot create ini-file"});
        } else {
            QString raised;
            try {
                translator->EndLoading();
            } catch (const Exception& e) {
                raised = e.Message();
            }
            EXPECT_EQ(raised, "Cannot create ini-file");
            EXPECT_TRUE(shown.isEmpty());
        }
        // Either way the failed open leaves the translator inactive.
        EXPECT_FALSE(translator->Active());
        SetApplicationExceptionDisplay({});
    }
}
