// Reading form resources into components and writing them again.
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

#include "StreamingFixtures.h"
#include "TestSupport.h"

namespace {

// Reads text with no owner under the file name "test.dfm"; a root of any other class is deleted
// and an empty pointer returned, while a read error still propagates as an exception.
std::unique_ptr<TFormTestRoot> ReadRoot(const QString& text) {
    TComponent* root = ObjectTextToComponent(text, nullptr, "test.dfm");
    auto* typed = dynamic_cast<TFormTestRoot*>(root);
    if (!typed) delete root;
    return std::unique_ptr<TFormTestRoot>(typed);
}

// Null when no component of that name is owned by root, or when it has another class.
template <class T> T* Find(TComponent* root, const QString& name) {
    return dynamic_cast<T*>(root->FindComponent(name));
}

// Every kind of value the syntax has, written as the writer writes it.
const QString FullForm = R"(object Root1: TFormTestRoot
  Caption = 'Main window'
  OnCreate = ButtonClick
  object Edit1: TFormTestWidget
    Tag = 7
    Caption = 'It''s'#13#10'two lines, caf'#233
    Left = -12
    Enabled = False
    Align = taClient
    Anchors = [tkLeft, tkRight]
    Color = clRed
    Ratio = 2.5
    Scale = 0.1
    Big = 12345678901234
    Letter = 'x'
    Font.Name = 'Arial'
    Font.Size = 12
    Font.Color = clHighlight
    Lines.Strings = (
      'first'
      ''
      'third')
    Items = <
      item
        Caption = 'One'
      end
      item
      end
      item
        Caption = 'Three'
        Width = 80
      end>
    Buddy = Edit2
    Hint = 'help'
    OnClick = ButtonClick
    OnCloseQuery = FormCloseQuery
    Marks = (
      1
      -2
      3)
  end
  object Edit2: TFormTestWidget
    Anchors = []
    Color = 1193046
    Ratio = 1e+100
    Buddy = Edit1
    object Inner: TFormTestPanel
      Caption = ''''
      Buddy = Edit1
    end
  end
end
)";

// Each test starts with an empty StreamLog and must end with LiveWidgets and LiveRoots back at
// zero; TearDown runs after the test body's locals are destroyed, so this catches anything a read
// or write left alive.
class FormReaderWriter : public ::testing::Test {
protected:
    void SetUp() override { StreamLog().clear(); }
    void TearDown() override {
        EXPECT_EQ(LiveWidgets(), 0);
        EXPECT_EQ(LiveRoots(), 0);
    }
};

TEST_F(FormReaderWriter, ReadsEveryKindOfValue) {
    auto root = ReadRoot(FullForm);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Name(), "Root1");
    EXPECT_EQ(root->Caption(), "Main window");
    auto* edit1 = Find<TFormTestWidget>(root.get(), "Edit1");
    auto* edit2 = Find<TFormTestWidget>(root.get(), "Edit2");
    auto* inner = Find<TFormTestPanel>(root.get(), "Inner");
    ASSERT_TRUE(edit1 && edit2 && inner);
    // Ownership is flat: Inner is owned by the root like Edit1, while its parent component follows
    // the nesting and is Edit2.
    EXPECT_EQ(edit1->Owner(), root.get());
    EXPECT_EQ(inner->Owner(), root.get());
    EXPECT_EQ(inner->GetParentComponent(), edit2);
    EXPECT_EQ(edit1->GetParentComponent(), root.get());

    EXPECT_EQ(edit1->Tag(), 7);
    // Quoted parts and character codes run together into one string: '' is a single apostrophe,
    // #13#10 is CR LF and #233 is the character with code 233.
    EXPECT_EQ(edit1->Caption(), QString("It's\r\ntwo lines, caf") + QChar(233));
    EXPECT_EQ(edit1->Left(), -12);
    EXPECT_FALSE(edit1->Enabled());
    EXPECT_EQ(edit1->Align(), taClient);
    EXPECT_EQ(edit1->Anchors(), TTestAnchors(tkLeft) | tkRight);
    EXPECT_EQ(edit1->Color(), clRed);
    EXPECT_DOUBLE_EQ(edit1->Ratio(), 2.5);
    // Scale is a float, so it is compared exactly with the float literal 0.1f rather than with the
    // double.
    EXPECT_EQ(edit1->Scale(), 0.1f);
    EXPECT_EQ(edit1->Big(), 12345678901234LL);
    EXPECT_EQ(edit1->Letter(), QChar('x'));
    EXPECT_EQ(edit1->Font()->Name(), "Arial");
    EXPECT_EQ(edit1->Font()->Size(), 12);
    EXPECT_EQ(edit1->Font()->Color(), clHighlight);
    EXPECT_EQ(edit1->Lines()->ToQStringList(), QStringList({"first", "", "third"}));
    ASSERT_EQ(edit1->Items()->Count(), 3);
    EXPECT_EQ(static_cast<TFormTestItem*>(edit1->Items()->Items(0))->Caption(), "One");
    // The second item sets nothing and reads the default Width of 50; the third sets 80.
    EXPECT_EQ(static_cast<TFormTestItem*>(edit1->Items()->Items(1))->Width(), 50);
    EXPECT_EQ(static_cast<TFormTestItem*>(edit1->Items()->Items(2))->Width(), 80);
    EXPECT_EQ(edit1->Hint(), "help");
    EXPECT_EQ(edit1->Marks, QList<int>({1, -2, 3}));
    // "Anchors = []" reads as the empty set.
    EXPECT_TRUE(edit2->Anchors() == TTestAnchors());
    // An integer with no colour name is taken as is: 1193046 is 0x123456.
    EXPECT_EQ(int(edit2->Color()), 0x123456);
    EXPECT_DOUBLE_EQ(edit2->Ratio(), 1e100);
    // Inside quotes a doubled apostrophe stands for one, so '''' is a one-character string.
    EXPECT_EQ(inner->Caption(), "'");

    // References point forward (Edit1 to Edit2, read later) and backward.
    EXPECT_EQ(edit1->Buddy(), edit2);
    EXPECT_EQ(edit2->Buddy(), edit1);
    EXPECT_EQ(inner->Buddy(), edit1);
}

// The writer must give FullForm back character for character: the same order, indentation,
// quoting, number forms and line breaks.
TEST_F(FormReaderWriter, WritesTheTextItRead) {
    auto root = ReadRoot(FullForm);
    ASSERT_TRUE(root);
    EXPECT_EQ(ComponentToObjectText(root.get()), FullForm);
}

// While Caption was being read, StateAtCaption held csLoading and csReading; once the read
// returns, no component keeps either flag.
TEST_F(FormReaderWriter, LoadsInsideTheLoadingStateAndCallsLoadedOnceReferencesAreSet) {
    auto root = ReadRoot(FullForm);
    ASSERT_TRUE(root);
    auto* edit1 = Find<TFormTestWidget>(root.get(), "Edit1");
    EXPECT_TRUE(edit1->StateAtCaption.testFlag(csLoading));
    EXPECT_TRUE(edit1->StateAtCaption.testFlag(csReading));
    EXPECT_FALSE(edit1->ComponentState().testFlag(csLoading));
    EXPECT_FALSE(edit1->ComponentState().testFlag(csReading));
    EXPECT_FALSE(root->ComponentState().testFlag(csLoading));
    // The forward reference is already in place when Edit1 hears that loading ended.
    EXPECT_EQ(edit1->BuddyAtLoaded, Find<TFormTestWidget>(root.get(), "Edit2"));
    // Loaded runs once for each component after every reference is set, the root first and then
    // its components in text order.
    EXPECT_EQ(StreamLog(), QStringList({"Loaded Root1", "Loaded Edit1", "Loaded Edit2", "Loaded Inner"}));
}

// Handler names in the text are bound to methods of the root, so calling the event runs that
// method on the root.
TEST_F(FormReaderWriter, BindsEventsToTheRootsMethods) {
    auto root = ReadRoot(FullForm);
    ASSERT_TRUE(root);
    auto* edit1 = Find<TFormTestWidget>(root.get(), "Edit1");
    ASSERT_TRUE(edit1->OnClick);
    edit1->OnClick(edit1);
    EXPECT_EQ(root->Clicks, 1);
    EXPECT_EQ(root->LastSender, edit1);
    // OnCreate names the same ButtonClick method, so the count goes to 2.
    root->OnCreate(root.get());
    EXPECT_EQ(root->Clicks, 2);
    // A var parameter reaches the caller's variable.
    bool canClose = true;
    // FormCloseQuery takes canClose by reference, and clearing it is seen by the caller.
    edit1->OnCloseQuery(edit1, canClose);
    EXPECT_FALSE(canClose);

    // A handler set in code has no method name and is left out; one bound by name is written.
    edit1->OnClick = [](TObject*) {};
    const QString text = ComponentToObjectText(root.get());
    EXPECT_FALSE(text.contains("OnClick"));
    // Four spaces of indentation put the line inside Edit1, one object level below the root.
    EXPECT_TRUE(text.contains("    OnCloseQuery = FormCloseQuery\n"));
}

TEST_F(FormReaderWriter, LeavesDefaultsAndUnstoredPropertiesOut) {
    // One change to a fresh widget, and the single line it must write, if any.
    struct Case {
        const char* what;
        std::function<void(TFormTestWidget*)> change;
        QString line; // empty: nothing is written
    };
    // Colour 0x010203 has no name and is written in decimal as 66051 (65536+512+3); a float is
    // written with a fraction, as 2.0; a hint of "auto" is held back by its stored condition.
    const Case cases[] = {
        {"untouched", [](TFormTestWidget*) {}, ""},
        {"tag at its default", [](TFormTestWidget* w) { w->SetTag(0); }, ""},
        {"tag", [](TFormTestWidget* w) { w->SetTag(5); }, "Tag = 5"},
        {"colour at its named default", [](TFormTestWidget* w) { w->SetColor(clBtnFace); }, ""},
        {"colour by name", [](TFormTestWidget* w) { w->SetColor(clWindow); }, "Color = clWindow"},
        {"colour without a name", [](TFormTestWidget* w) { w->SetColor(TColor(0x010203)); }, "Color = 66051"},
        {"Boolean at its default", [](TFormTestWidget* w) { w->SetEnabled(true); }, ""},
        {"float at its default", [](TFormTestWidget* w) { w->SetScale(1); }, ""},
        {"float", [](TFormTestWidget* w) { w->SetScale(2); }, "Scale = 2.0"},
        {"set at its default", [](TFormTestWidget* w) { w->SetAnchors(TTestAnchors(tkTop) | tkLeft); }, ""},
        {"character at its default", [](TFormTestWidget* w) { w->SetLetter(' '); }, ""},
        {"control character", [](TFormTestWidget* w) { w->SetLetter(QChar(9)); }, "Letter = #9"},
        {"never stored", [](TFormTestWidget* w) { w->SetSecret("x"); }, ""},
        {"stored condition false", [](TFormTestWidget* w) { w->SetHint("auto"); }, ""},
        {"stored condition true", [](TFormTestWidget* w) { w->SetHint("ok"); }, "Hint = 'ok'"},
        {"nested object's default", [](TFormTestWidget* w) { w->Font()->SetSize(8); }, ""},
        {"nested object", [](TFormTestWidget* w) { w->Font()->SetName("Serif"); }, "Font.Name = 'Serif'"},
        {"empty list", [](TFormTestWidget* w) { w->Lines()->Clear(); }, ""},
        {"empty collection", [](TFormTestWidget* w) { w->Items()->Clear(); }, ""},
        {"empty picture", [](TFormTestWidget* w) { w->Glyph()->SetSize(0, 0); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh root so no change carries over; the widget, made with the root as
        // owner, goes with it.
        TFormTestRoot root(nullptr);
        root.SetName("Root1");
        auto* widget = new TFormTestWidget(&root);
        widget->SetName("W");
        c.change(widget);
        // An expected line is indented four spaces, as a property of W, and ends with a line
        // break.
        const QString body = c.line.isEmpty() ? QString() : "    " + c.line + "\n";
        EXPECT_EQ(ComponentToObjectText(&root), "object Root1: TFormTestRoot\n  object W: TFormTestWidget\n" + body +
                                                    "  end\nend\n");
    }
}

// Each line must survive a read and a write unchanged: the limits of 32- and 64-bit integers,
// doubles that need 17 digits, the largest float, loose values of several types and a collection
// named Hidden.
TEST_F(FormReaderWriter, WritesEachValueAsItWasRead) {
    const QString lines[] = {
        "Caption = #1'a'#127'b'#8364",
        "Left = -2147483648",
        "Big = -9223372036854775808",
        "Ratio = 0.30000000000000004",
        "Ratio = -1.5e-300",
        "Scale = 3.4028235e+38",
        "Letter = ''''",
        "Value = 5",
        "Value = 'text'",
        "Value = True",
        "Value = 2.25",
        "Value = Null",
        "Anchors = [tkLeft, tkTop, tkRight, tkBottom]",
        "Color = clNone",
        "Font.Color = clBtnFace",
        "Lines.Strings = (\n      'only')",
        "Items = <\n      item\n        Width = 0\n      end>",
        "Hidden = <\n      item\n        Caption = 'kept'\n      end\n      item\n      end>",
    };
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        // Every line is wrapped in the same root and one widget, so the whole written text can be
        // compared.
        const QString text = "object Root1: TFormTestRoot\n  object W: TFormTestWidget\n    " + line +
                             "\n  end\nend\n";
        auto root = ReadRoot(text);
        ASSERT_TRUE(root);
        EXPECT_EQ(ComponentToObjectText(root.get()), text);
    }
    // An empty list of marks reads as no marks, which are then not written.
    auto root = ReadRoot("object Root1: TFormTestRoot\n  object W: TFormTestWidget\n    Marks = ()\n  end\nend\n");
    ASSERT_TRUE(root);
    EXPECT_EQ(ComponentToObjectText(root.get()), "object Root1: TFormTestRoot\n  object W: TFormTestWidget\n  end\nend\n");
}

// Other spellings the reader accepts: strings joined with +, character codes such as #39 and #$41,
// hexadecimal numbers with $, an exponent, an integer for a float or a character, and identifiers
// in any case.
TEST_F(FormReaderWriter, ReadsEveryWayOfWritingAValue) {
    auto root = ReadRoot(R"(object Root1: TFormTestRoot
  Caption = 'Main '#39'window'#39 +
    ' goes' + #$41 +
    'on'
  object W: TFormTestWidget
    Left = $FF
    Big = -$10
    Ratio = 15E-1
    Scale = 3
    Letter = 65
    Color = clbtnface
    Align = TACLIENT
    Enabled = true
  end
end)");
    ASSERT_TRUE(root);
    // #39 gives each apostrophe and #$41 gives the "A" before "on".
    EXPECT_EQ(root->Caption(), "Main 'window' goesAon");
    auto* w = Find<TFormTestWidget>(root.get(), "W");
    // $FF is 255, -$10 is -16, 15E-1 is 1.5 and Letter = 65 is 'A'.
    EXPECT_EQ(w->Left(), 255);
    EXPECT_EQ(w->Big(), -16);
    EXPECT_DOUBLE_EQ(w->Ratio(), 1.5);
    EXPECT_EQ(w->Scale(), 3.0f);
    EXPECT_EQ(w->Letter(), QChar('A'));
    EXPECT_EQ(w->Color(), clBtnFace);
    EXPECT_EQ(w->Align(), taClient);
    EXPECT_TRUE(w->Enabled());
}

TEST_F(FormReaderWriter, ResolvesReferencesIntoOtherModules) {
    TFormTestRoot other(nullptr);
    other.SetName("OtherModule");
    auto* shared = new TFormTestWidget(&other);
    shared->SetName("Shared");
    // The finder answers only for "OtherModule", in any case, with the module on the stack; it
    // captures that module by reference, so it is unregistered before the module is destroyed.
    const int finder = RegisterFindGlobalComponentProc([&](const String& name) -> TComponent* {
        return name.compare("OtherModule", Qt::CaseInsensitive) == 0 ? &other : nullptr;
    });
    const QString text = "object Root1: TFormTestRoot\n  object W: TFormTestWidget\n    Buddy = OtherModule.Shared\n"
                         "  end\nend\n";
    {
        auto root = ReadRoot(text);
        ASSERT_TRUE(root);
        EXPECT_EQ(Find<TFormTestWidget>(root.get(), "W")->Buddy(), shared);
        // The reference is written back with the module's name in front, just as it was read.
        EXPECT_EQ(ComponentToObjectText(root.get()), text);
    }
    UnregisterFindGlobalComponentProc(finder);
}

// A 3 by 2 red image with one blue pixel must be written as binary data and read back with the
// same size and pixels.
TEST_F(FormReaderWriter, KeepsBinaryPictureData) {
    TFormTestRoot root(nullptr);
    root.SetName("Root1");
    auto* widget = new TFormTestWidget(&root);
    widget->SetName("W");
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setPixel(2, 1, qRgb(0, 0, 255));
    widget->Glyph()->SetImage(image);

    const QString text = ComponentToObjectText(&root);
    // The binary data opens with a brace and starts on its own line, indented six spaces.
    ASSERT_TRUE(text.contains("    Glyph.Data = {\n      ")) << text.toStdString();
    auto copy = ReadRoot(text);
    ASSERT_TRUE(copy);
    const QImage read = Find<TFormTestWidget>(copy.get(), "W")->Glyph()->Image();
    ASSERT_EQ(read.size(), QSize(3, 2));
    EXPECT_EQ(QColor(read.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(read.pixel(2, 1)), QColor(Qt::blue));
    // Writing the copy gives the same text again, so the binary data is stable across a read and a
    // write.
    EXPECT_EQ(ComponentToObjectText(copy.get()), text);
}

// An inline frame owns what it holds: its Edit1 sits beside the root's own Edit1 without a clash,
// and "Frame1.Edit1" reaches the inner one.
TEST_F(FormReaderWriter, ReadsInlineFramesAsTheRootOfWhatTheyHold) {
    const QString text = R"(object Root1: TFormTestRoot
  inline Frame1: TFormTestPanel
    object Edit1: TFormTestWidget
      Buddy = Frame1
    end
  end
  object Edit1: TFormTestWidget
    Buddy = Frame1.Edit1
  end
end
)";
    auto root = ReadRoot(text);
    ASSERT_TRUE(root);
    auto* frame = Find<TFormTestPanel>(root.get(), "Frame1");
    ASSERT_TRUE(frame);
    // The frame is marked csInline and is written back as "inline", so the whole text round-trips.
    EXPECT_TRUE(frame->ComponentState().testFlag(csInline));
    auto* inner = Find<TFormTestWidget>(frame, "Edit1");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->GetParentComponent(), frame);
    EXPECT_EQ(inner->Buddy(), frame);
    EXPECT_EQ(Find<TFormTestWidget>(root.get(), "Edit1")->Buddy(), inner);
    EXPECT_EQ(ComponentToObjectText(root.get()), text);
}

// Constructing the derived form reads the base resource and then the derived one over it.
TEST_F(FormReaderWriter, ReadsAnInheritedResourceOverItsAncestors) {
    TFormTestDerived form(nullptr);
    EXPECT_EQ(form.Name(), "TestDerivedForm");
    EXPECT_EQ(form.Caption(), "Derived");
    auto* panel = Find<TFormTestPanel>(&form, "Panel1");
    auto* button1 = Find<TFormTestWidget>(&form, "Button1");
    auto* button2 = Find<TFormTestWidget>(&form, "Button2");
    ASSERT_TRUE(panel && button1 && button2);
    // Three components in all: Panel1 and Button1 from the ancestors and Button2 added by the
    // derived resource.
    EXPECT_EQ(form.ComponentCount(), 3);
    EXPECT_EQ(panel->Left(), 16);
    EXPECT_EQ(panel->Caption(), "Panel");
    EXPECT_EQ(button1->Caption(), "OK");
    // Button2 is placed inside Panel1, and its Buddy reference reaches Button1.
    EXPECT_EQ(button2->GetParentComponent(), panel);
    EXPECT_EQ(button2->Buddy(), button1);
    ASSERT_TRUE(button1->OnClick);
    button1->OnClick(button1);
    EXPECT_EQ(form.Clicks, 1);
    // Each constructor read its own class's resource once: the base's Loaded ran before the derived
    // resource was read, then once more for everything the derived resource touched.
    EXPECT_EQ(StreamLog(), QStringList({"Loaded TestBaseForm", "Loaded Panel1", "Loaded Button1",
                                        "Loaded TestDerivedForm", "Loaded Panel1", "Loaded Button1",
                                        "Loaded Button2"}));
    // Calling it again finds nothing new to read.
    EXPECT_TRUE(InitInheritedComponent(&form, &TFormTestRoot::staticMetaObject));
    // A second call reads nothing more and adds no component.
    EXPECT_EQ(form.ComponentCount(), 3);
}

// Made through the class registry, all levels are read first and Loaded then runs once for each
// component, unlike the direct constructor above.
TEST_F(FormReaderWriter, AnInheritedFormMadeThroughTheClassRegistryIsReadAsOneWithOneLoadedPass) {
    std::unique_ptr<TComponent> form(TPersistentClass::Of<TFormTestDerived>().CreateComponent(nullptr));
    ASSERT_TRUE(form);
    // Every level read first, then Loaded once for each component, the root first.
    EXPECT_EQ(StreamLog(), QStringList({"Loaded TestDerivedForm", "Loaded Panel1", "Loaded Button1",
                                        "Loaded Button2"}));
    // No component keeps csLoading or csReading after the creation returns.
    for (TComponent* c : {form.get(), form->FindComponent("Panel1"), form->FindComponent("Button2")})
        EXPECT_FALSE(c->ComponentState() & (csLoading | csReading)) << c->Name().toStdString();
    EXPECT_EQ(Find<TFormTestWidget>(form.get(), "Button2")->Buddy(), Find<TFormTestWidget>(form.get(), "Button1"));

    // A form of the base class made alone ends its loading at its own constructor.
    StreamLog().clear();
    // A base form made alone ends its loading in its own constructor and logs its three
    // components.
    std::unique_ptr<TComponent> base(TPersistentClass::Of<TFormTestBase>().CreateComponent(nullptr));
    EXPECT_EQ(StreamLog(), QStringList({"Loaded TestBaseForm", "Loaded Panel1", "Loaded Button1"}));
}

// Written against a base instance, the derived form gives exactly the text of its own resource
// file.
TEST_F(FormReaderWriter, WritesAgainstTheAncestorOnlyWhatDiffers) {
    TFormTestBase ancestor(nullptr);
    TFormTestDerived form(nullptr);
    QFile resource(FindFormResource("TFormTestDerived"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    EXPECT_EQ(ComponentToObjectText(&form, &ancestor), QString::fromUtf8(resource.readAll()));

    // A base form written against an instance of itself holds nothing but its components.
    TFormTestBase same(nullptr);
    // A form that matches its ancestor writes only "inherited" lines for the root and its
    // components, with nothing between them.
    EXPECT_EQ(ComponentToObjectText(&same, &ancestor),
              "inherited TestBaseForm: TFormTestBase\n  inherited Panel1: TFormTestPanel\n"
              "    inherited Button1: TFormTestWidget\n    end\n  end\nend\n");
}

// A resource is found by class name in any case, a missing one gives an empty path, and the read
// functions then return false rather than throwing.
TEST_F(FormReaderWriter, FindsFormResourcesWithoutRegardToCase) {
    EXPECT_TRUE(FindFormResource("tformtestbase").endsWith("TFormTestBase.dfm"));
    EXPECT_FALSE(FindFormResource("TFormTestDerived").isEmpty());
    EXPECT_TRUE(FindFormResource("TNoSuchForm").isEmpty());
    TFormTestRoot root(nullptr);
    EXPECT_FALSE(ReadComponentRes("TNoSuchForm", &root));
    EXPECT_FALSE(InitInheritedComponent(&root, &TComponent::staticMetaObject));
}

// Writing and then reading a file keeps the caption; a missing file raises EFOpenError, and a
// folder that does not exist raises EFCreateError.
TEST_F(FormReaderWriter, ReadsAndWritesFiles) {
    mox::test::ScratchDir dir;
    TFormTestRoot root(nullptr);
    root.SetName("Root1");
    root.SetCaption("Saved");
    WriteComponentResFile(dir.File("root.dfm"), &root);
    {
        std::unique_ptr<TComponent> copy(ReadComponentResFile(dir.File("root.dfm"), nullptr));
        ASSERT_TRUE(dynamic_cast<TFormTestRoot*>(copy.get()));
        EXPECT_EQ(static_cast<TFormTestRoot*>(copy.get())->Caption(), "Saved");
    }
    EXPECT_THROW(ReadComponentResFile(dir.File("missing.dfm"), nullptr), EFOpenError);
    EXPECT_THROW(WriteComponentResFile(dir.File("no/such/folder.dfm"), &root), EFCreateError);
}

// A second root read with the same name under one owner is renamed to "Main_1", so names stay
// unique within the owner.
TEST_F(FormReaderWriter, NamesASecondRootUniquely) {
    TFormTestRoot owner(nullptr);
    const QString text = "object Main: TFormTestRoot\nend\n";
    TComponent* first = ObjectTextToComponent(text, &owner);
    TComponent* second = ObjectTextToComponent(text, &owner);
    EXPECT_EQ(first->Name(), "Main");
    EXPECT_EQ(second->Name(), "Main_1");
}

// One faulty body and the exact message it must produce.
struct BadForm {
    const char* what;
    QString body;    // what stands between the root's line and its end
    QString message; // the whole message
};

TEST_F(FormReaderWriter, FailsWithTheResourceLineAndPropertyAndLeavesNothingBehind) {
    // One value wrapped in 500 pairs of parentheses, deeper than the reader allows.
    const QString deep = QString("    Marks = ") + QString(500, '(') + "1" + QString(500, ')') + "\n";
    const BadForm cases[] = {
        {"unknown class", "  object X: TNoSuchClass\n  end\n", "line 2: Class TNoSuchClass not found"},
        {"class that is no component", "  object X: TFormTestFont\n  end\n",
         "line 2: Class TFormTestFont is not a component class"},
        {"unknown property", "  object E: TFormTestWidget\n    Colour = clRed\n  end\n",
         "line 3, property E.Colour: Property Colour does not exist"},
        {"unknown nested property", "  object E: TFormTestWidget\n    Font.Weight = 3\n  end\n",
         "line 3, property E.Font.Weight: Property Weight does not exist"},
        {"path through a property that is no object", "  object E: TFormTestWidget\n    Left.X = 3\n  end\n",
         "line 3, property E.Left.X: Property Left does not exist"},
        {"string for an integer", "  object E: TFormTestWidget\n    Left = 'ten'\n  end\n",
         "line 3, property E.Left: Invalid property value"},
        {"integer out of range", "  object E: TFormTestWidget\n    Left = 9999999999\n  end\n",
         "line 3, property E.Left: Range check error"},
        {"unknown enumeration value", "  object E: TFormTestWidget\n    Align = taMiddle\n  end\n",
         "line 3, property E.Align: Invalid property element: taMiddle"},
        {"unknown set member", "  object E: TFormTestWidget\n    Anchors = [tkLeft, tkUp]\n  end\n",
         "line 3, property E.Anchors: Invalid property element: tkUp"},
        {"unknown colour", "  object E: TFormTestWidget\n    Color = clNoSuch\n  end\n",
         "line 3, property E.Color: Invalid property value"},
        {"string of two characters", "  object E: TFormTestWidget\n    Letter = 'ab'\n  end\n",
         "line 3, property E.Letter: Invalid property value"},
        {"unknown handler", "  object E: TFormTestWidget\n    OnClick = NoSuchHandler\n  end\n",
         "line 3, property E.OnClick: Method 'NoSuchHandler' not found or its parameters do not fit the event"},
        {"handler of another signature", "  object E: TFormTestWidget\n    OnClick = TakesInteger\n  end\n",
         "line 3, property E.OnClick: Method 'TakesInteger' not found or its parameters do not fit the event"},
        {"unresolved reference", "  object E: TFormTestWidget\n\n    Buddy = Ghost\n  end\n",
         "line 4, property E.Buddy: Component 'Ghost' not found"},
        {"reference of the wrong class", "  object E: TFormTestWidget\n    Buddy = Root1\n  end\n",
         "line 3, property E.Buddy: Invalid property value"},
        {"duplicate name", "  object E: TFormTestWidget\n  end\n  object E: TFormTestWidget\n  end\n",
         "line 4: A component named E already exists"},
        {"inherited without an ancestor", "  inherited E: TFormTestWidget\n  end\n", "line 2: Ancestor for 'E' not found"},
        {"wrong content of a defined property", "  object E: TFormTestWidget\n    Marks = ('a')\n  end\n",
         "line 3, property E.Marks: Invalid property value"},
        {"defined property that is no list", "  object E: TFormTestWidget\n    Marks = 5\n  end\n",
         "line 3, property E.Marks: Invalid property value"},
        {"collection item property", "  object E: TFormTestWidget\n    Items = <\n      item\n        Size = 1\n"
                                     "      end>\n  end\n",
         "line 5, property E.Items[0].Size: Property Size does not exist"},
        {"picture data shorter than it says", "  object E: TFormTestWidget\n    Glyph.Data = {0A000000}\n  end\n",
         "line 3, property E.Glyph.Data: Stream read error"},
        {"missing equals sign", "  object E: TFormTestWidget\n    Left 5\n  end\n", "line 3: '=' expected but '5' found"},
        {"unterminated string", "  object E: TFormTestWidget\n    Caption = 'abc\n  end\n", "line 3: Unterminated string"},
        {"character code beyond UTF-16", "  object E: TFormTestWidget\n    Caption = #70000\n  end\n",
         "line 3: Invalid character code #70000"},
        {"odd count of hexadecimal digits", "  object E: TFormTestWidget\n    Glyph.Data = {ABC}\n  end\n",
         "line 3: Invalid binary data"},
        {"unclosed binary data", "  object E: TFormTestWidget\n    Glyph.Data = {AB\n", "line 4: Invalid binary data"},
        {"number running into a name", "  object E: TFormTestWidget\n    Left = 12px\n  end\n", "line 3: Invalid number 12px"},
        {"nesting deeper than any form", "  object E: TFormTestWidget\n" + deep + "  end\n",
         "line 3: Values nested too deeply"},
        {"missing end", "  object E: TFormTestWidget\n", "line 4: 'end' expected but end of text found"},
    };
    // Each case is read twice: as a new root, then into a root that already exists.
    for (const BadForm& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = "object Root1: TFormTestRoot\n" + c.body + "end\n";
        try {
            // The root is deleted on an unexpected success so the failure report does not leave a
            // leak behind.
            TComponent* root = ObjectTextToComponent(text, nullptr, "test.dfm");
            delete root;
            ADD_FAILURE() << "read without an error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), "Error reading test.dfm, " + c.message);
        }
        // A failed read leaves no component it made still alive.
        EXPECT_EQ(LiveWidgets(), 0);
        EXPECT_EQ(LiveRoots(), 0);

        // Read into a root that exists, the root stays, without anything the read made.
        TFormTestRoot existing(nullptr);
        // A failed read into an existing root removes all it added and ends the loading and
        // reading states.
        EXPECT_THROW(ReadComponentFromText(&existing, text, "test.dfm"), EReadError);
        EXPECT_EQ(existing.ComponentCount(), 0);
        EXPECT_FALSE(existing.ComponentState().testFlag(csLoading));
        EXPECT_FALSE(existing.ComponentState().testFlag(csReading));
        EXPECT_EQ(LiveWidgets(), 0);
    }
}

// Text that is no form at all: empty text, text after the root's end, an unknown root class and a
// header missing its colon.
TEST_F(FormReaderWriter, FailsOnTextThatIsNoForm) {
    const struct {
        QString text;
        QString message;
    } cases[] = {
        {"", "Error reading test.dfm, line 1: 'object' expected but end of text found"},
        {"object Root1: TFormTestRoot\nend\nobject", "Error reading test.dfm, line 3: Text after the end of the object"},
        {"object Root1: TNoSuchRoot\nend\n", "Error reading test.dfm, line 1: Class TNoSuchRoot not found"},
        {"object Root1 TFormTestRoot\nend\n", "Error reading test.dfm, line 2: '=' expected but 'end' found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        try {
            // The result is deleted on an unexpected success so that nothing leaks.
            delete ObjectTextToComponent(c.text, nullptr, "test.dfm");
            ADD_FAILURE() << "read without an error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

} // namespace
