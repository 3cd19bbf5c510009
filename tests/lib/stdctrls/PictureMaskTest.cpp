/*
 * Checks the picture mask through its public surface: the defaults it starts with and how they are
 * published to Qt's meta-object system, the refusal of malformed pictures, how MatchText completes
 * and corrects case under each option set, and that Assign copies only from another mask. Each
 * test builds its own mask, so no state passes between tests.
 */
#include <QMetaProperty>
#include <gtest/gtest.h>
#include <type_traits>

#include "lib/moxConsts.h"
#include "lib/moxStdCtrls.h"

namespace {

static_assert(std::is_base_of_v<Exception, EPictureError>);

// Looks the property up by name. An unknown name gives index -1, and property(-1) returns an
// invalid QMetaProperty, which the isValid check below catches.
QMetaProperty Property(const TPersistent& object, const char* name) {
    const QMetaObject* mo = object.metaObject();
    return mo->property(mo->indexOfProperty(name));
}

TEST(PictureMask, StartsEmptyWithAllOptions) {
    TmoxPictureMask mask;
    EXPECT_EQ(mask.ClassName(), "TmoxPictureMask");
    EXPECT_TRUE(mask.PictureMask().isEmpty());
    EXPECT_EQ(mask.Options(), poAutoFill | poCaseCorrection | poCaseInsensitive);
    // Both are published, the options as a set with named members.
    const QMetaProperty options = Property(mask, "Options");
    ASSERT_TRUE(options.isValid());
    ASSERT_TRUE(options.isFlagType());
    // valueToKeys joins the names of the set flags with '|'.
    EXPECT_EQ(options.enumerator().valueToKeys(int(mask.Options())),
              "poAutoFill|poCaseCorrection|poCaseInsensitive");
    EXPECT_TRUE(Property(mask, "PictureMask").isWritable());
}

TEST(PictureMask, MalformedPictureIsRefusedAndTheOldOneKept) {
    TmoxPictureMask mask;
    mask.SetPictureMask("###-####");
    // Each of these pictures must throw. After every attempt the picture must still be the one set
    // before the loop, so a refused picture never replaces the old one.
    for (const char* bad : {"{a,}", "[#", "abc\\", "##*"}) {
        try {
            mask.SetPictureMask(bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const EPictureError& e) {
            EXPECT_EQ(e.Message(), "Invalid picture mask");
            EXPECT_EQ(e.Message(), SInvalidPictureMask);
        }
        EXPECT_EQ(mask.PictureMask(), "###-####");
    }
    // The empty picture is accepted and clears the mask.
    mask.SetPictureMask("");
    EXPECT_TRUE(mask.PictureMask().isEmpty());
}

TEST(PictureMask, MatchTextFollowsTheOptions) {
    TmoxPictureMask mask;
    mask.SetPictureMask("{Yes,No}");
    String text = "y", fill;
    // With the default options the lower-case 'y' matches the Yes alternative. Case correction
    // rewrites it to 'Y', and fill receives the rest of the literal, "es".
    EXPECT_TRUE(mask.MatchText(text, fill, true));
    EXPECT_EQ(text, "Y");
    EXPECT_EQ(fill, "es");

    mask.SetOptions(poCaseCorrection); // literals now compare exactly
    text = "y";
    // A failed match leaves the text as typed and empties fill, which held "es" from the previous
    // call.
    EXPECT_FALSE(mask.MatchText(text, fill, true));
    EXPECT_EQ(text, "y");
    EXPECT_TRUE(fill.isEmpty());

    // Case correction is still on, so '&' turns the typed 'a' into 'A' while '?' leaves 'b' alone.
    // With an empty option set the same text stays unchanged.
    mask.SetPictureMask("&?");
    text = "ab";
    EXPECT_TRUE(mask.MatchText(text, fill, false));
    EXPECT_EQ(text, "Ab");
    mask.SetOptions({});
    text = "ab";
    EXPECT_TRUE(mask.MatchText(text, fill, false));
    EXPECT_EQ(text, "ab");
}

TEST(PictureMask, AssignCopiesFromAnotherMaskOnly) {
    TmoxPictureMask source, target;
    source.SetPictureMask("(###)###-####");
    source.SetOptions(poCaseInsensitive);
    target.Assign(&source);
    EXPECT_EQ(target.PictureMask(), "(###)###-####");
    EXPECT_EQ(target.Options(), TPictureOptions(poCaseInsensitive));
    // The copied picture drives matching: after "(123" the next literal is ")", which is returned
    // as fill.
    String text = "(123", fill;
    EXPECT_TRUE(target.MatchText(text, fill, true));
    EXPECT_EQ(fill, ")");

    // Assigning from a component that is not a mask, or from null, throws nothing and keeps the
    // copied picture.
    TComponent other(nullptr);
    EXPECT_NO_THROW(target.Assign(&other));
    EXPECT_NO_THROW(target.Assign(nullptr));
    EXPECT_EQ(target.PictureMask(), "(###)###-####");
}

} // namespace
