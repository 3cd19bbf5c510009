// The library edit in form resources: the demonstration's edit page reads and writes back
// unchanged, with its buttons and picture, and an edit left at its defaults writes nothing of them.
#include "EditTestSupport.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormResources.h"

namespace {

using mox::test::ColourPicture;

// The edits of the demonstration's edit page.
const char* const EditPage = R"(object Form1: TForm
  Left = 0
  Top = 0
  Width = 420
  Height = 300
  object edEdit: TmoxEdit
    Left = 8
    Top = 24
    Width = 161
    Height = 21
    TabOrder = 0
    ExpandWidth = 249
    Text = 'Red'
  end
  object edPicture: TmoxEdit
    Left = 8
    Top = 68
    Width = 161
    Height = 21
    TabOrder = 1
    ButtonFirst.Hint = 'Set picture (Ctrl+Enter)'
    ButtonFirst.Kind = gkAccept
    ButtonFirst.ShortCut = 16397
    ButtonFirst.Visible = True
    ButtonSecond.Hint = 'Edit Picture (Alt+Down)'
    ButtonSecond.Kind = gkLookup
    ButtonSecond.Visible = True
    ExpandWidth = 249
    Text = '{Red,Gr{ay,een},B{l{ack,ue},rown},White,Yellow}'
  end
end
)";

// The block of one component in a form text.
QString Block(const QString& Text, const QString& Name) {
    // Finds the line "object Name:" and cuts up to, but not including, the "\n  end\n" that closes
    // a component nested one level (two spaces) deep; a name that is not there gives an empty
    // string.
    const qsizetype start = Text.indexOf(QStringLiteral("object ") + Name + QLatin1Char(':'));
    if (start < 0) return {};
    const qsizetype end = Text.indexOf(QStringLiteral("\n  end\n"), start);
    return Text.mid(start, end - start);
}

TEST(EditResources, TheEditPageReadsAndWritesBackUnchanged) {
    // TmoxEdit must be registered by name, or the form text below could not create its objects.
    EXPECT_TRUE(GetClass("TmoxEdit"));
    TForm form(nullptr);
    ReadComponentFromText(&form, EditPage);
    auto* plain = qobject_cast<TmoxEdit*>(form.FindComponent("edEdit"));
    auto* picture = qobject_cast<TmoxEdit*>(form.FindComponent("edPicture"));
    ASSERT_TRUE(plain && picture);
    EXPECT_EQ(plain->Text(), "Red");
    EXPECT_EQ(plain->ExpandWidth(), 249);
    EXPECT_FALSE(plain->ButtonFirst()->Visible());
    EXPECT_EQ(picture->Text(), ColourPicture);
    EXPECT_TRUE(picture->ButtonFirst()->Visible());
    EXPECT_EQ(picture->ButtonFirst()->Kind(), gkAccept);
    // The text's ShortCut = 16397 is expected to read as Ctrl+Return.
    EXPECT_EQ(picture->ButtonFirst()->ShortCut(), ShortCut(VK_RETURN, ssCtrl));
    EXPECT_EQ(picture->ButtonFirst()->Hint(), "Set picture (Ctrl+Enter)");
    EXPECT_EQ(picture->ButtonSecond()->Kind(), gkLookup);
    EXPECT_EQ(picture->ButtonSecond()->NumGlyphs(), 2);
    // The second button has no ShortCut line, so it keeps the button's default shortcut.
    EXPECT_EQ(picture->ButtonSecond()->ShortCut(), TmoxEditButton::DefaultShortCut);

    const QString written = ComponentToObjectText(&form);
    const QString source = QString::fromUtf8(EditPage);
    // Only the two components' blocks are compared, so the form's own lines do not take part.
    EXPECT_EQ(Block(written, "edEdit"), Block(source, "edEdit"));
    EXPECT_EQ(Block(written, "edPicture"), Block(source, "edPicture"));
    // Neither built-in kind writes a Glyph property.
    EXPECT_FALSE(written.contains("Glyph")) << "a built-in glyph is not written";
}

TEST(EditResources, AnEditAtItsDefaultsWritesNothingOfItsOwnAndACustomGlyphIsWritten) {
    TForm form(nullptr);
    auto* edit = new TmoxEdit(&form);
    edit->SetName("Edit1");
    edit->SetParent(&form);
    QString written = ComponentToObjectText(&form);
    // A fresh edit writes none of these properties, since each one is still at its default.
    for (const char* name : {"ButtonFirst", "ButtonSecond", "Picture", "Alignment", "ExpandMode", "ExpandWidth", "Flat",
                             "ReadOnly", "AutoSelect", "Ctl3D", "MaxLength"})
        EXPECT_FALSE(written.contains(name)) << name;

    edit->Picture()->SetPictureMask("###");
    edit->SetAlignment(taRightJustify);
    TBitmap glyph(12, 12);
    // A 12×12 glyph makes the second button custom, so its bitmap data is written.
    edit->ButtonSecond()->SetGlyph(&glyph);
    edit->ButtonSecond()->SetVisible(true);
    written = ComponentToObjectText(&form);
    for (const char* line : {"Picture.PictureMask = '###'", "Alignment = taRightJustify", "ButtonSecond.Glyph.Data",
                             "ButtonSecond.Visible = True"})
        EXPECT_TRUE(written.contains(line)) << line;
    // The second button's kind is not written when it is gkCustom.
    EXPECT_FALSE(written.contains("ButtonSecond.Kind")) << "gkCustom is the second button's default";

    TForm copy(nullptr);
    ReadComponentFromText(&copy, written);
    auto* read = qobject_cast<TmoxEdit*>(copy.FindComponent("Edit1"));
    ASSERT_TRUE(read);
    // Reading the text back restores the glyph's size, the custom kind and the mask.
    EXPECT_EQ(read->ButtonSecond()->Glyph()->Width(), 12);
    EXPECT_EQ(read->ButtonSecond()->Kind(), gkCustom);
    EXPECT_EQ(read->Picture()->PictureMask(), "###");
    // Writing the copy gives the same text again, so a second round trip changes nothing.
    EXPECT_EQ(ComponentToObjectText(&copy), written);
}

} // namespace
