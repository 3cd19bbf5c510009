// The property storage: keys and value texts of every property kind, string lists, collections,
// nested objects, references, versions, stored values, path rules and master storages.
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>
#include <memory>

#include "TestSupport.h"
#include "lib/moxPropStore.h"
#include "vcl/FixedFormatSettings.h"
#include "vcl/IniFiles.h"
#include "vcl/Registry.h"
#include "vcl/classes/FormResources.h"
#include <QSettings>
#include "vcl/Variants.h"

namespace PropStoreSamples {
// Q_NAMESPACE lets Q_ENUM_NS and Q_FLAG_NS register these types with Qt's meta-object system; the
// tests below expect the storage to write values by these names, such as "shDarker" and
// "[edLeft,edRight]".
Q_NAMESPACE
enum TShade { shLight, shDark, shDarker };
Q_ENUM_NS(TShade)
enum TEdge { edLeft = 1, edTop = 2, edRight = 4, edBottom = 8 };
// Each edge is its own power of two, so any mix can be held in one TEdges value; edLeft | edRight
// is 5.
Q_DECLARE_FLAGS(TEdges, TEdge)
Q_FLAG_NS(TEdges)
} // namespace PropStoreSamples
// Declares the operators that make edLeft | edRight a TEdges value, as the tests use it.
Q_DECLARE_OPERATORS_FOR_FLAGS(PropStoreSamples::TEdges)
using namespace PropStoreSamples;

// A nested object, like a font.
class TSampleFont : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(PropStoreSamples::TShade Color READ Color WRITE SetColor)
public:
    String Name() const { return name_; }
    void SetName(const String& v) { name_ = v; }
    int Height() const { return height_; }
    void SetHeight(int v) { height_ = v; }
    TShade Color() const { return color_; }
    void SetColor(TShade v) { color_ = v; }

private:
    // These starting values show up as keys such as Label1_FontHeight only when the font's
    // properties are saved.
    String name_ = "Sans";
    int height_ = -11;
    TShade color_ = shLight;
};

class TSampleItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(TStrings* Notes READ Notes WRITE SetNotes)
public:
    // The notes list is a QObject child of its item, so a collection item carries its own string
    // list; the tests save it under a section of its own.
    explicit TSampleItem(TCollection* c) : TCollectionItem(c) { notes_.setParent(this); }
    String Caption() const { return caption_; }
    void SetCaption(const String& v) { caption_ = v; }
    int Size() const { return size_; }
    void SetSize(int v) { size_ = v; }
    TStrings* Notes() { return &notes_; }
    void SetNotes(TStrings* v) { notes_.Assign(v); }

private:
    String caption_;
    int size_ = 0;
    TStringList notes_;
};

// Holds a property of each kind the storage handles: plain values, an enum, a flag set, a variant,
// a string list, a collection, a nested object, a component reference, and one setter that can
// throw.
class TSample : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(PropStoreSamples::TShade Shade READ Shade WRITE SetShade)
    Q_PROPERTY(PropStoreSamples::TEdges Edges READ Edges WRITE SetEdges)
    Q_PROPERTY(double Ratio READ Ratio WRITE SetRatio)
    Q_PROPERTY(float Small READ Small WRITE SetSmall)
    Q_PROPERTY(QChar Letter READ Letter WRITE SetLetter)
    Q_PROPERTY(qint64 Big READ Big WRITE SetBig)
    Q_PROPERTY(Variant Data READ Data WRITE SetData)
    Q_PROPERTY(TStrings* Lines READ Lines WRITE SetLines)
    Q_PROPERTY(TOwnedCollection* Items READ Items WRITE SetItems)
    Q_PROPERTY(TSampleFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(TComponent* Buddy READ Buddy WRITE SetBuddy)
    Q_PROPERTY(int Fragile READ Fragile WRITE SetFragile)
    MOX_EVENT(TNotifyEvent, OnClick)
public:
    // An empty name leaves the component unnamed; the tests give every component a name because
    // stored keys begin with it.
    explicit TSample(TComponent* owner, const String& name = String())
        : TComponent(owner), items_(this, TCollectionItemClass::Of<TSampleItem>()) {
        // The string list, the font and the collection become QObject children of this component.
        lines_.setParent(this);
        font_.setParent(this);
        items_.setParent(this);
        if (!name.isEmpty()) SetName(name);
    }
    int Left() const { return left_; }
    void SetLeft(int v) { left_ = v; }
    String Text() const { return text_; }
    void SetText(const String& v) { text_ = v; }
    bool Checked() const { return checked_; }
    void SetChecked(bool v) { checked_ = v; }
    TShade Shade() const { return shade_; }
    void SetShade(TShade v) { shade_ = v; }
    TEdges Edges() const { return edges_; }
    void SetEdges(TEdges v) { edges_ = v; }
    double Ratio() const { return ratio_; }
    void SetRatio(double v) { ratio_ = v; }
    float Small() const { return small_; }
    void SetSmall(float v) { small_ = v; }
    QChar Letter() const { return letter_; }
    void SetLetter(QChar v) { letter_ = v; }
    qint64 Big() const { return big_; }
    void SetBig(qint64 v) { big_ = v; }
    Variant Data() const { return data_; }
    void SetData(const Variant& v) { data_ = v; }
    TStrings* Lines() { return &lines_; }
    void SetLines(TStrings* v) { lines_.Assign(v); }
    TOwnedCollection* Items() { return &items_; }
    void SetItems(TOwnedCollection* v) { items_.Assign(v); }
    TSampleFont* Font() { return &font_; }
    // Copies only the font's Name. The nested-object test still gets Color back after a load, so
    // loading sets the font's properties one by one and does not call this setter.
    void SetFont(TSampleFont* v) { font_.SetName(v->Name()); }
    TComponent* Buddy() const { return buddy_; }
    void SetBuddy(TComponent* v) { buddy_ = v; }
    int Fragile() const { return fragile_; }
    // Rejects negatives with an exception, so one test can check that a property which refuses its
    // stored value does not stop the rest of the load.
    void SetFragile(int v) {
        if (v < 0) throw std::runtime_error("no negative values");
        fragile_ = v;
    }

private:
    int left_ = 0;
    String text_;
    bool checked_ = false;
    TShade shade_ = shLight;
    TEdges edges_;
    double ratio_ = 0;
    float small_ = 0;
    QChar letter_;
    qint64 big_ = 0;
    Variant data_;
    TStringList lines_;
    TOwnedCollection items_;
    TSampleFont font_;
    TComponent* buddy_ = nullptr;
    int fragile_ = 0;
};

// A settings file in a scratch folder; the owner "Form1" holds a storage and the given components.
class PropStorageTest : public mox::test::FixedFormatSettings {
protected:
    mox::test::ScratchDir dir;
    // The settings file has no owner; SetUp makes it an INI file in the scratch folder.
    TmoxAppIniFile file{nullptr};
    // The storage's owner is named Form1, so keys for the owner's own properties begin with
    // Form1_, as in Form1_Left.
    TSample owner{nullptr, "Form1"};
    TmoxPropStorage* storage = nullptr;

    void SetUp() override {
        FixedFormatSettings::SetUp();
        file.SetIniFileType(ftIniFile);
        file.SetIniFileName(dir.File("settings.ini"));
        // The storage is owned by Form1, so paths like "Left" refer to the owner's own properties
        // and "Edit1.Text" to a component owned by Form1.
        storage = new TmoxPropStorage(&owner);
        storage->SetName("psStore");
        storage->SetAppIniFile(&file);
        // Every test reads its plain keys from the section Main. String lists and collections use
        // sections named from it, such as Main.Edit1_Lines.
        storage->SetAppSection("Main");
    }
    // The file as written, read back through an INI store of its own.
    String Stored(const String& section, const String& key, const String& missing = "<missing>") {
        // A fresh reader on each call, so it sees what is on disk at that moment and not the
        // storage's own cached copy.
        TMemIniFile ini(dir.File("settings.ini"));
        return ini.ReadString(section, key, missing);
    }
    void Store(const String& section, const String& key, const String& value) {
        TMemIniFile ini(dir.File("settings.ini"));
        ini.WriteString(section, key, value);
        // Writes the change to disk. Without this call the storage's next Load would not see the
        // value.
        ini.UpdateFile();
    }
    void SetStoredProps(const QStringList& lines) {
        TStringList list;
        list.SetQStringList(lines);
        storage->SetStoredProps(&list);
    }
};

namespace {

using StorageKeys = PropStorageTest;

// Every kind is saved under Component_Property with its fixed text.
TEST_F(StorageKeys, EachKindIsSavedWithItsText) {
    // Edit1 is owned by Form1, so the storage can find it through the path Edit1.Text.
    TSample edit(&owner, "Edit1");
    owner.SetLeft(120);
    // The text is saved without its leading and trailing blanks: "  cmd.exe " becomes "cmd.exe".
    edit.SetText("  cmd.exe ");
    edit.SetChecked(true);
    edit.SetShade(shDarker);
    edit.SetEdges(edLeft | edRight);
    // Doubles are written with 15 significant digits, so 36926.579606481481 is stored as
    // 36926.5796064815.
    edit.SetRatio(36926.579606481481);
    // A float is written in its short form "0.1", not as the longer digits of the same value
    // widened to a double.
    edit.SetSmall(0.1f);
    edit.SetLetter(u'Q');
    // 9000000000 is more than a 32-bit int can hold; the 64-bit property must be written in full.
    edit.SetBig(Q_INT64_C(9000000000));
    edit.SetData(Variant(42));
    // The version goes into the same section under the key Version.
    storage->SetVersion(3);
    SetStoredProps({"Left", "Edit1.Text", "Edit1.Checked", "Edit1.Shade", "Edit1.Edges", "Edit1.Ratio",
                    "Edit1.Small", "Edit1.Letter", "Edit1.Big", "Edit1.Data"});
    storage->Save();

    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"Form1_Left", "120"},       {"Edit1_Text", "cmd.exe"},
        {"Edit1_Checked", "True"},   {"Edit1_Shade", "shDarker"},
        {"Edit1_Edges", "[edLeft,edRight]"}, {"Edit1_Ratio", "36926.5796064815"},
        {"Edit1_Small", "0.1"},      {"Edit1_Letter", "Q"},
        {"Edit1_Big", "9000000000"}, {"Edit1_Data", "42"},
        {"Version", "3"},
    };
    // The streamed message names the key of any case that fails.
    for (const auto& c : cases)
        EXPECT_EQ(Stored("Main", c.key), c.text) << c.key;
}

// Empty texts of the typed kinds are not written; strings are, even when empty.
TEST_F(StorageKeys, EmptyTextsAreWrittenOnlyForStrings) {
    TSample edit(&owner, "Edit1");
    SetStoredProps({"Edit1.Text", "Edit1.Edges", "Edit1.Data", "Edit1.Letter"});
    storage->Save();
    EXPECT_EQ(Stored("Main", "Edit1_Text"), "");
    EXPECT_EQ(Stored("Main", "Edit1_Edges"), "[]");
    // An unassigned variant gets no key at all. The empty string, the empty set "[]" and the empty
    // letter are each written.
    EXPECT_EQ(Stored("Main", "Edit1_Data"), "<missing>");
    EXPECT_EQ(Stored("Main", "Edit1_Letter"), "");
}

TEST_F(StorageKeys, FloatsUseAPointWhateverTheLocale) {
    TSample edit(&owner, "Edit1");
    SetStoredProps({"Edit1.Ratio"});
    // A comma as decimal separator and a point as thousands separator must not reach the file:
    // 1234.5 is stored as "1234.5", not as "1.234,5".
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    edit.SetRatio(1234.5);
    storage->Save();
    EXPECT_EQ(Stored("Main", "Edit1_Ratio"), "1234.5");

    // The separators are swapped back before loading, and the same text with a point still loads
    // as 1234.5.
    FormatSettings.DecimalSeparator = u'.';
    FormatSettings.ThousandSeparator = u',';
    edit.SetRatio(0);
    storage->Load();
    EXPECT_DOUBLE_EQ(edit.Ratio(), 1234.5);
}

using StorageLoading = PropStorageTest;

// Each stored text against the value it loads as; the start value shows what "unchanged" means.
TEST_F(StorageLoading, TextsLoadByTheRulesOfTheirKind) {
    TSample edit(&owner, "Edit1");
    SetStoredProps({"Edit1.Left", "Edit1.Checked", "Edit1.Shade", "Edit1.Edges", "Edit1.Ratio", "Edit1.Letter",
                    "Edit1.Data", "Edit1.Text"});
    // The cases run in order on one component, so a text that fails to load leaves the value from
    // the case before it. For example, "two" keeps 2.25, and "maybe" keeps the true from "true".
    const struct {
        const char* key;
        const char* text;
        std::function<void()> check;
    } cases[] = {
        {"Edit1_Left", " 77 ", [&] { EXPECT_EQ(edit.Left(), 77); }},
        {"Edit1_Left", "seven", [&] { EXPECT_EQ(edit.Left(), 0); }},
        {"Edit1_Checked", "true", [&] { EXPECT_TRUE(edit.Checked()); }},
        {"Edit1_Checked", "maybe", [&] { EXPECT_TRUE(edit.Checked()); }},
        {"Edit1_Shade", "SHDARK", [&] { EXPECT_EQ(edit.Shade(), shDark); }},
        {"Edit1_Edges", "[ edTop , edbottom,bogus ]", [&] { EXPECT_EQ(edit.Edges(), edTop | edBottom); }},
        {"Edit1_Edges", "[]", [&] { EXPECT_EQ(edit.Edges(), TEdges()); }},
        {"Edit1_Ratio", "2.25", [&] { EXPECT_DOUBLE_EQ(edit.Ratio(), 2.25); }},
        {"Edit1_Ratio", "two", [&] { EXPECT_DOUBLE_EQ(edit.Ratio(), 2.25); }},
        {"Edit1_Letter", "xyz", [&] { EXPECT_EQ(edit.Letter(), u'x'); }},
        {"Edit1_Letter", "", [&] { EXPECT_EQ(edit.Letter(), u'x'); }},
        {"Edit1_Text", "  padded  ", [&] { EXPECT_EQ(edit.Text(), "padded"); }},
    };
    // Data starts at 5 and has no key until the end, so every load in the loop must leave it as it
    // is.
    edit.SetChecked(true);
    edit.SetData(Variant(5));
    // Keys written in earlier cases stay in the file, so each Load reads them all again. Only the
    // key just written changes its property.
    for (const auto& c : cases) {
        Store("Main", c.key, c.text);
        storage->Load();
        // SCOPED_TRACE adds the key and text to any failure inside the check.
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        c.check();
    }
    // A variant loads as the text it was stored as.
    Store("Main", "Edit1_Data", "hello");
    storage->Load();
    // A variant comes back as a string variant, not as the type it held when saved.
    EXPECT_EQ(VarToStr(edit.Data()), "hello");
    EXPECT_TRUE(VarIsStr(edit.Data()));
}

// With no keys in the file, each listed property keeps the value it had.
TEST_F(StorageLoading, MissingKeysLeaveEveryPropertyAsItIs) {
    TSample edit(&owner, "Edit1");
    edit.SetLeft(5);
    edit.SetText("kept");
    edit.SetShade(shDark);
    edit.SetEdges(edTop);
    edit.SetRatio(0.5);
    SetStoredProps({"Edit1.Left", "Edit1.Text", "Edit1.Shade", "Edit1.Edges", "Edit1.Ratio"});
    storage->Load();
    EXPECT_EQ(edit.Left(), 5);
    EXPECT_EQ(edit.Text(), "kept");
    EXPECT_EQ(edit.Shade(), shDark);
    EXPECT_EQ(edit.Edges(), edTop);
    EXPECT_DOUBLE_EQ(edit.Ratio(), 0.5);
}

// One property that cannot take its value does not stop the others; a failing save stops the save.
TEST_F(StorageLoading, LoadErrorsAreSkippedOnePropertyAtATime) {
    // Fragile comes first in the list. Left still loads as 9 after Fragile's setter throws, so
    // each property's failure is caught on its own.
    TSample edit(&owner, "Edit1");
    SetStoredProps({"Edit1.Fragile", "Edit1.Left"});
    Store("Main", "Edit1_Fragile", "-1");
    Store("Main", "Edit1_Left", "9");
    EXPECT_NO_THROW(storage->Load());
    // The throwing setter never stores -1, so Fragile keeps its starting 0.
    EXPECT_EQ(edit.Fragile(), 0);
    EXPECT_EQ(edit.Left(), 9);
}

// The first Save writes Version 0. After SetVersion(1), the stored version no longer matches, so
// Load leaves Left at 99 instead of 10.
TEST_F(StorageLoading, TheStoredLayoutOfAnotherVersionIsLeftUnread) {
    TSample edit(&owner, "Edit1");
    SetStoredProps({"Edit1.Left"});
    edit.SetLeft(10);
    storage->Save(); // version 0
    storage->SetVersion(1);
    edit.SetLeft(99);
    storage->Load();
    EXPECT_EQ(edit.Left(), 99);
    // Saving under version 1 rewrites the layout, and from then on a Load restores the saved 99
    // again.
    storage->Save();
    EXPECT_EQ(Stored("Main", "Version"), "1");
    EXPECT_EQ(Stored("Main", "Edit1_Left"), "99");
    edit.SetLeft(0);
    storage->Load();
    EXPECT_EQ(edit.Left(), 99);
}

// With no settings file, Save and Load fire neither OnSave nor OnLoad, and no file is created.
TEST_F(StorageLoading, WithoutSettingsFileNothingHappens) {
    TSample edit(&owner, "Edit1");
    SetStoredProps({"Edit1.Left"});
    storage->SetAppIniFile(nullptr);
    int events = 0;
    storage->OnSave = [&](TObject*) { ++events; };
    storage->OnLoad = [&](TObject*) { ++events; };
    storage->Save();
    storage->Load();
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(QFile::exists(dir.File("settings.ini")));
}

using StorageObjects = PropStorageTest;

// A string list gets its own section named Main.Edit1_Lines, with a Count key and keys Item0,
// Item1 and so on from zero. "two words" is the second line, so it is Item1.
TEST_F(StorageObjects, StringListsHaveTheirOwnSection) {
    TSample edit(&owner, "Edit1");
    edit.Lines()->SetQStringList({"one", "two words", "three"});
    SetStoredProps({"Edit1.Lines"});
    storage->Save();
    EXPECT_EQ(Stored("Main.Edit1_Lines", "Count"), "3");
    EXPECT_EQ(Stored("Main.Edit1_Lines", "Item1"), "two words");
    EXPECT_EQ(Stored("Main.Edit1_Lines", "Item2"), "three");

    // Loading replaces the one-line list with all three stored lines.
    edit.Lines()->SetQStringList({"x"});
    storage->Load();
    EXPECT_EQ(edit.Lines()->ToQStringList(), QStringList({"one", "two words", "three"}));

    // Saved empty, the section is erased and a later load leaves the list as it is.
    edit.Lines()->Clear();
    // Saving an empty list removes the section's keys. A later Load then leaves the list's current
    // contents as they are.
    storage->Save();
    EXPECT_EQ(Stored("Main.Edit1_Lines", "Count"), "<missing>");
    EXPECT_EQ(Stored("Main.Edit1_Lines", "Item0"), "<missing>");
    edit.Lines()->SetQStringList({"designed"});
    storage->Load();
    EXPECT_EQ(edit.Lines()->ToQStringList(), QStringList({"designed"}));
}

// Each item's Size is ten times its index, so item 1 is stored with Size "10".
TEST_F(StorageObjects, CollectionsKeepTheirCountAndItems) {
    TSample edit(&owner, "Edit1");
    for (int i = 0; i < 3; ++i) {
        auto* item = static_cast<TSampleItem*>(edit.Items()->Add());
        item->SetCaption(QString("item %1").arg(i));
        item->SetSize(i * 10);
    }
    static_cast<TSampleItem*>(edit.Items()->Items(1))->Notes()->SetQStringList({"a", "b"});
    SetStoredProps({"Edit1.Items"});
    // The count is kept in the main section as Edit1_Items.Count. Item properties go to
    // Main.Edit1_Items as Item<index>_<property>, and a string list inside item 1 gets the section
    // Main.Edit1_Items.Item1_Notes.
    storage->Save();
    EXPECT_EQ(Stored("Main", "Edit1_Items.Count"), "3");
    EXPECT_EQ(Stored("Main.Edit1_Items", "Item2_Caption"), "item 2");
    EXPECT_EQ(Stored("Main.Edit1_Items", "Item1_Size"), "10");
    EXPECT_EQ(Stored("Main.Edit1_Items.Item1_Notes", "Item1"), "b");

    // Five items become the three stored ones.
    edit.Items()->Clear();
    // Five empty items do not match the stored count of three, so Load rebuilds the collection to
    // three items with their stored properties.
    for (int i = 0; i < 5; ++i)
        edit.Items()->Add();
    storage->Load();
    ASSERT_EQ(edit.Items()->Count(), 3);
    EXPECT_EQ(static_cast<TSampleItem*>(edit.Items()->Items(2))->Caption(), "item 2");
    EXPECT_EQ(static_cast<TSampleItem*>(edit.Items()->Items(1))->Notes()->ToQStringList(), QStringList({"a", "b"}));

    // The same count overwrites the items in place.
    TCollectionItem* first = edit.Items()->Items(0);
    static_cast<TSampleItem*>(first)->SetCaption("changed");
    storage->Load();
    EXPECT_EQ(edit.Items()->Items(0), first);
    EXPECT_EQ(static_cast<TSampleItem*>(first)->Caption(), "item 0");
    EXPECT_EQ(edit.Items()->UpdateCount(), 0);
}

// A nested object's property names follow the owning property's name with no separator, as in
// Label1_FontName.
TEST_F(StorageObjects, NestedObjectsPutTheirPropertiesBehindThePropertyName) {
    TSample label(&owner, "Label1");
    label.Font()->SetName("Serif");
    label.Font()->SetHeight(-13);
    label.Font()->SetColor(shDark);
    SetStoredProps({"Label1.Font"});
    storage->Save();
    EXPECT_EQ(Stored("Main", "Label1_FontName"), "Serif");
    EXPECT_EQ(Stored("Main", "Label1_FontHeight"), "-13");
    EXPECT_EQ(Stored("Main", "Label1_FontColor"), "shDark");

    label.Font()->SetName("Mono");
    label.Font()->SetColor(shLight);
    storage->Load();
    EXPECT_EQ(label.Font()->Name(), "Serif");
    EXPECT_EQ(label.Font()->Color(), shDark);
}

TEST_F(StorageObjects, ReferencesAreKeptByName) {
    // Button1 shares Form1 as its owner with Edit1, while Remote belongs to Other, which is
    // outside Form1.
    TSample edit(&owner, "Edit1"), button(&owner, "Button1");
    TSample other(nullptr, "Other");
    TSample remote(&other, "Remote");
    // The global finder resolves only the name Other, case-insensitively. It captures locals of
    // this test, so it is unregistered before the test ends.
    const int finder = RegisterFindGlobalComponentProc(
        [&](const String& name) -> TComponent* { return AnsiCompareText(name, "Other") == 0 ? &other : nullptr; });
    SetStoredProps({"Edit1.Buddy"});

    edit.SetBuddy(&button);
    // A component with the same owner is saved by its name alone; one under another owner is saved
    // as Owner.Name.
    storage->Save();
    EXPECT_EQ(Stored("Main", "Edit1_Buddy"), "Button1");
    edit.SetBuddy(&remote);
    storage->Save();
    EXPECT_EQ(Stored("Main", "Edit1_Buddy"), "Other.Remote");

    // Each case sets a starting reference, loads, and checks the result. A case-insensitive name
    // is found. "(NULL)" clears the reference. An unknown owner or an empty text leaves the
    // reference unchanged. A missing component, either under a known owner or in Form1, clears it.
    const struct {
        const char* text;
        TComponent* before;
        TComponent* after;
    } cases[] = {
        {"Button1", nullptr, &button},      {"other.remote", &button, &remote}, {"(NULL)", &button, nullptr},
        {"Nowhere.Remote", &button, &button}, {"Other.Missing", &button, nullptr}, {"Missing", &button, nullptr},
        {"", &button, &button},
    };
    for (const auto& c : cases) {
        Store("Main", "Edit1_Buddy", c.text);
        edit.SetBuddy(c.before);
        storage->Load();
        EXPECT_EQ(edit.Buddy(), c.after) << c.text;
    }
    UnregisterFindGlobalComponentProc(finder);
}

using StoragePaths = PropStorageTest;

TEST_F(StoragePaths, LinesResolveToComponentsAndFollowTheirNames) {
    auto* edit = new TSample(&owner, "Edit1");
    // Paths are cleaned when set. Blanks around the parts are dropped. Lines are dropped when
    // their component is unknown, a part is empty, or the line is empty. A path starting with the
    // owner's own name, in any case, loses that name, and deeper paths like Edit1.Font.Color are
    // kept.
    SetStoredProps({"Left", " Edit1 . Text ", "Missing.Text", ".Text", "Edit1.", "", "form1.Checked", "Edit1.Font.Color"});
    EXPECT_EQ(storage->StoredProps()->ToQStringList(),
              QStringList({"Left", "Edit1.Text", "Checked", "Edit1.Font.Color"}));
    // Each kept line holds its component as the list object, here Edit1 on the second line.
    EXPECT_EQ(storage->StoredProps()->Objects(1), edit);

    // Renaming the component rewrites its lines, so the stored keys follow the new name, such as
    // edName_Text.
    edit->SetName("edName");
    EXPECT_EQ(storage->StoredProps()->Strings(1), "edName.Text");
    edit->SetText("saved");
    storage->Save();
    EXPECT_EQ(Stored("Main", "edName_Text"), "saved");

    // Freeing the component removes every line that points at it.
    delete edit;
    EXPECT_EQ(storage->StoredProps()->ToQStringList(), QStringList({"Left", "Checked"}));
}

TEST_F(StoragePaths, TheDefaultSectionComesFromTheOwner) {
    // A storage with no owner has an empty default section; one with an owner falls back to the
    // owner's name when its section is set empty.
    TmoxPropStorage loose(nullptr);
    EXPECT_EQ(loose.AppSection(), "");
    storage->SetAppSection("");
    EXPECT_EQ(storage->AppSection(), "Form1");
    TSample frame(&owner, "Frame1");
    TmoxPropStorage inner(&frame);
    EXPECT_EQ(inner.AppSection(), "Frame1");
}

using StorageValues = PropStorageTest;

TEST_F(StorageValues, ValuesAreKeptUnderTheirNamesAndPassTheEvents) {
    // Stored values are written into the storage's section, each under its own name.
    TStoredValue* width = storage->StoredValues()->Add();
    width->SetName("Width");
    width->SetValue(Variant(640));
    TStoredValue* title = storage->StoredValues()->Add();
    title->SetName("Title");
    title->SetValue(Variant(String("Demo")));
    // OnSaveValue gets the value about to be written and may change it. Here the title is written
    // as "Demo!".
    storage->OnSaveValue = [&](TObject* sender, TStoredValue* value, Variant& v) {
        EXPECT_EQ(sender, storage);
        if (value == title) v = Variant(VarToStr(v) + "!");
    };
    storage->Save();
    EXPECT_EQ(Stored("Main", "Width"), "640");
    EXPECT_EQ(Stored("Main", "Title"), "Demo!");

    QStringList seen;
    // OnLoadValue sees the values in collection order, with the text read from the file.
    storage->OnLoadValue = [&](TObject*, TStoredValue* value, Variant& v) { seen << value->Name() + "=" + VarToStr(v); };
    width->SetValue(Variant());
    storage->Load();
    EXPECT_EQ(seen, QStringList({"Width=640", "Title=Demo!"}));
    // The loaded value is a string variant, "640", not the integer that was saved.
    EXPECT_TRUE(VarIsStr(width->Value()));
    EXPECT_EQ(VarToStr(width->Value()), "640");
}

// Names are compared without regard to case. Renaming a value to its own name in another case is
// allowed, and any number of values may have an empty name.
TEST_F(StorageValues, NamesAreUniqueWithoutRegardToCase) {
    TStoredValue* first = storage->StoredValues()->Add();
    first->SetName("Alpha");
    TStoredValue* second = storage->StoredValues()->Add();
    second->SetName("Beta");
    try {
        second->SetName("ALPHA");
        FAIL() << "a duplicate name was accepted";
    } catch (const Exception& e) {
        // A rejected rename keeps the old name, Beta.
        EXPECT_EQ(e.Message(), "Items 'ALPHA' already exists");
    }
    EXPECT_EQ(second->Name(), "Beta");
    EXPECT_NO_THROW(second->SetName("BETA"));
    EXPECT_EQ(second->Name(), "BETA");
    EXPECT_NO_THROW(second->SetName(""));
    TStoredValue* third = storage->StoredValues()->Add();
    EXPECT_NO_THROW(third->SetName(""));
}

using StorageChains = PropStorageTest;

TEST_F(StorageChains, CircularMastersAreRefused) {
    // b's master is a, and c's master is b, so making c the master of a would close a loop.
    TmoxPropStorage a(&owner), b(&owner), c(&owner);
    b.SetMasterStorage(&a);
    c.SetMasterStorage(&b);
    // Itself, and a storage whose chain of masters already holds it.
    for (TmoxPropStorage* master : {&a, &c}) {
        try {
            a.SetMasterStorage(master);
            FAIL() << "a circular link was accepted";
        } catch (const EInvalidOp& e) {
            EXPECT_EQ(e.Message(), "Circular links not allowed");
        }
        EXPECT_EQ(a.MasterStorage(), nullptr);
    }
    EXPECT_EQ(c.MasterStorage(), &b);
}

TEST_F(StorageChains, SlavesLoadAndSaveAfterTheirMasterAndLeaveWhenFreed) {
    QStringList log;
    // slave1 is held through a unique_ptr so it can be freed partway through the test.
    auto slave1 = std::make_unique<TmoxPropStorage>(&owner);
    TmoxPropStorage slave2(&owner);
    // Each slave uses the master's settings file but its own section, Slave.
    for (TmoxPropStorage* s : {slave1.get(), &slave2}) {
        s->SetAppIniFile(&file);
        s->SetAppSection("Slave");
        s->SetMasterStorage(storage);
    }
    storage->OnLoad = [&](TObject*) { log << "master"; };
    slave1->OnLoad = [&](TObject*) { log << "slave1"; };
    slave2.OnLoad = [&](TObject*) { log << "slave2"; };
    // One Load on the master fires the master's OnLoad first, then the slaves' in the order they
    // were linked.
    storage->Load();
    EXPECT_EQ(log, QStringList({"master", "slave1", "slave2"}));

    // Freeing a slave removes it from its master, so the next Load reaches only slave2.
    slave1.reset();
    EXPECT_EQ(storage->SlaveCount(), 1);
    log.clear();
    storage->Load();
    EXPECT_EQ(log, QStringList({"master", "slave2"}));
}

// Faults found in review: each one as the user meets it on the next start.
using StorageFaults = PropStorageTest;

// A cleared reference is saved as "(null)" and loads back as a cleared reference, not as the
// component set just before the Load.
TEST_F(StorageFaults, AClearedReferenceStaysClearedOnTheNextStart) {
    TSample edit(&owner, "Edit1"), button(&owner, "Button1");
    SetStoredProps({"Edit1.Buddy"});
    edit.SetBuddy(&button);
    storage->Save();
    edit.SetBuddy(nullptr);
    storage->Save();
    EXPECT_EQ(Stored("Main", "Edit1_Buddy"), "(null)");
    edit.SetBuddy(&button);
    storage->Load();
    EXPECT_EQ(edit.Buddy(), nullptr);
}

// An unnamed stored value gets no key and does not stop the rest of the save. The section holds
// exactly Form1_Left, Version and Title.
TEST_F(StorageFaults, AnUnnamedStoredValueNeitherStopsTheSaveNorTakesAKey) {
    owner.SetLeft(120);
    SetStoredProps({"Left"});
    storage->SetVersion(3);
    TStoredValue* unnamed = storage->StoredValues()->Add();
    unnamed->SetValue(Variant(String("lost")));
    TStoredValue* named = storage->StoredValues()->Add();
    named->SetName("Title");
    named->SetValue(Variant(String("kept")));
    storage->Save();
    EXPECT_EQ(Stored("Main", "Form1_Left"), "120");
    EXPECT_EQ(Stored("Main", "Version"), "3");
    EXPECT_EQ(Stored("Main", "Title"), "kept");
    TStringList keys;
    TMemIniFile(dir.File("settings.ini")).ReadSection("Main", &keys);
    EXPECT_EQ(keys.Count(), 3) << keys.ToQStringList().join(',').toStdString();
    // With no key to read from, Load leaves the unnamed value as it is.
    unnamed->SetValue(Variant(String("unchanged")));
    storage->Load();
    EXPECT_EQ(VarToStr(unnamed->Value()), "unchanged");

    // In the registry too, two unnamed values do not overwrite each other (nor anything else).
    file.SetIniFileType(ftRegIniFile);
    file.SetIniFileName("Software\\MoxLibraryTest\\Faults");
    // Where the native settings format keeps files, this puts them in the scratch folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.File("registry"));
    storage->StoredValues()->Add()->SetValue(Variant(String("second")));
    storage->Save();
    TRegistryIniFile reg("Software\\MoxLibraryTest\\Faults");
    TStringList regKeys;
    reg.ReadSection("Main", &regKeys);
    // Two unnamed values still add no keys, so the section keeps its three keys.
    EXPECT_EQ(regKeys.Count(), 3) << regKeys.ToQStringList().join(',').toStdString();
}

// Counts far above the keys in the file must not build that many lines or items. The list gets at
// most a few lines, and the collection at most one item.
TEST_F(StorageFaults, AHugeHandEditedCountLoadsOnlyTheLinesThatAreThere) {
    TSample edit(&owner, "Edit1");
    SetStoredProps({"Edit1.Lines", "Edit1.Items"});
    Store("Main.Edit1_Lines", "Count", "2000000000");
    Store("Main.Edit1_Lines", "Item0", "first");
    Store("Main.Edit1_Lines", "Item1", "second");
    Store("Main", "Edit1_Items.Count", "2147483647");
    Store("Main.Edit1_Items", "Item0_Caption", "one");
    storage->Load();
    EXPECT_LE(edit.Lines()->Count(), 3);
    EXPECT_EQ(edit.Lines()->Strings(0), "first");
    EXPECT_EQ(edit.Lines()->Strings(1), "second");
    EXPECT_LE(edit.Items()->Count(), 1);
}

// A string property is trimmed on Load even when its key is missing, and the trimmed text is what
// the next Save writes.
TEST_F(StorageFaults, AStringWithBlanksIsTrimmedAlsoWhenItsKeyIsMissing) {
    TSample edit(&owner, "Edit1");
    edit.SetText("  padded  ");
    SetStoredProps({"Edit1.Text"});
    storage->Load();
    EXPECT_EQ(edit.Text(), "padded");
    storage->Save();
    EXPECT_EQ(Stored("Main", "Edit1_Text"), "padded");
}

TEST_F(StorageFaults, StoredValuesAreWrittenToTheFormResourceAlwaysAndReadBack) {
    // Streaming the storage to object text always writes the StoredValues property, even when it
    // is empty.
    const QString empty = ComponentToObjectText(storage);
    EXPECT_TRUE(empty.contains("StoredValues = <>")) << empty.toStdString();
    TStoredValue* title = storage->StoredValues()->Add();
    title->SetName("Title");
    title->SetValue(Variant(String("Demo")));
    const QString text = ComponentToObjectText(storage);
    EXPECT_TRUE(text.contains("StoredValues = <")) << text.toStdString();
    EXPECT_TRUE(text.contains("Name = 'Title'")) << text.toStdString();
    // Reading the text back into a fresh storage restores each value's name and value.
    TmoxPropStorage back(nullptr);
    ReadComponentFromText(&back, text);
    ASSERT_EQ(back.StoredValues()->Count(), 1);
    EXPECT_EQ(back.StoredValues()->Items(0)->Name(), "Title");
    EXPECT_EQ(VarToStr(back.StoredValues()->Items(0)->Value()), "Demo");
    // Written against an ancestor holding the same values, nothing is written.
    EXPECT_FALSE(ComponentToObjectText(&back, storage).contains("StoredValues"));
}

} // namespace

#include "PropStorageTest.moc"
