/*
 * Tests VarEquals, which compares variants loosely across number, boolean and text types without
 * raising. It also tests the named-value helpers, which keep an ordered list of name and value
 * pairs in a single Variant array. An unassigned Variant acts as the empty list, and adding grows
 * it. Names are looked up without regard to case, and the first match wins. Values may be any
 * variant, arrays included.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "lib/moxSysUtils.h"

namespace {

TEST(MoxVarEquals, ComparesAndNeverRaises) {
    struct {
        Variant a, b;
        bool equal;
    } cases[] = {
        {Variant(1), Variant(1.0), true},
        {Variant(1), Variant("1"), true},
        {Variant("abc"), Variant("abc"), true},
        {Variant("abc"), Variant("ABC"), false},
        {Variant(2), Variant(3), false},
        {Null(), Null(), true},
        {Null(), Variant(0), false},
        {Unassigned(), Unassigned(), true},
        {Variant("abc"), Variant(5), false},             // the text is no number
        {VarArrayOf({1, 2}), VarArrayOf({1, 2}), false}, // arrays do not compare
        {Variant(true), Variant(-1), true},
    };
    // Mixed types compare by conversion: 1 equals '1' and true equals -1, while text that is no
    // number differs from a number, and Null differs from 0.
    for (const auto& c : cases) {
        // Wrapping the check in EXPECT_NO_THROW turns a raising comparison into a test failure
        // rather than an aborted test.
        EXPECT_NO_THROW(EXPECT_EQ(VarEquals(c.a, c.b), c.equal)
                        << VarToStr(c.a).toStdString() << " = " << VarToStr(c.b).toStdString());
    }
}

TEST(MoxNamedValues, AnUnassignedVariantIsTheEmptyList) {
    Variant list;
    EXPECT_EQ(NamedValuesCount(list), 0);
    EXPECT_EQ(NamedValueIndex(list, "x"), -1);
    EXPECT_TRUE(NamedValueByName(list, "x").IsEmpty());
    // Reading a value by index from the empty list raises rather than giving an empty value.
    EXPECT_THROW(NamedValueAt(list, 0), EVariantError);
}

TEST(MoxNamedValues, AddFindAndReplace) {
    Variant list;
    EXPECT_EQ(AddNamedValue(list, "Width", 10), 0);
    EXPECT_EQ(AddNamedValue(list, "Caption", "Hello"), 1);
    EXPECT_EQ(AddNamedValue(list, "Empty", Null()), 2);
    EXPECT_EQ(NamedValuesCount(list), 3);
    // The layout others read: an array from 0 of [name, value] arrays.
    EXPECT_EQ(VarArrayLowBound(list, 1), 0);
    EXPECT_EQ(VarArrayHighBound(list, 1), 2);
    // list[1] is the second pair: its element 0 is the name and element 1 the value.
    EXPECT_EQ(VarToStr(list[1][0]), "Caption");
    EXPECT_EQ(VarToStr(list[1][1]), "Hello");

    EXPECT_EQ(NamedValueName(list, 0), "Width");
    EXPECT_EQ(NamedValueAt(list, 0).ToInt(), 10);
    EXPECT_EQ(NamedValueIndex(list, "caption"), 1);
    EXPECT_EQ(NamedValueIndex(list, "CAPTION"), 1);
    // Names must match whole, so a prefix finds nothing.
    EXPECT_EQ(NamedValueIndex(list, "Capt"), -1);
    EXPECT_TRUE(NamedValueByName(list, "empty").IsNull());
    EXPECT_EQ(VarToStr(NamedValueByName(list, "CAPTION")), "Hello");

    const Variant before = list; // arrays are values: the copy keeps its contents
    SetNamedValueAt(list, 0, 20);
    EXPECT_EQ(NamedValueAt(list, 0).ToInt(), 20);
    EXPECT_EQ(NamedValueAt(before, 0).ToInt(), 10);

    // Setting a name that exists, in any case, replaces its value in place; a new name is appended
    // at the end.
    SetNamedValue(list, "WIDTH", 30);
    EXPECT_EQ(NamedValuesCount(list), 3);
    EXPECT_EQ(NamedValueName(list, 0), "Width"); // the name keeps its first spelling
    EXPECT_EQ(NamedValueAt(list, 0).ToInt(), 30);
    SetNamedValue(list, "Height", 5);
    EXPECT_EQ(NamedValuesCount(list), 4);
    EXPECT_EQ(NamedValueIndex(list, "height"), 3);
    EXPECT_EQ(VarToStr(NamedValueAt(list, 1)), "Hello"); // the others stay

    // Valid indexes run from 0 to count minus one; with four pairs, 4 is one past the last.
    EXPECT_THROW(NamedValueAt(list, 4), EVariantBadIndexError);
    EXPECT_THROW(SetNamedValueAt(list, -1, 1), EVariantBadIndexError);
}

TEST(MoxNamedValues, DuplicateNamesFindTheFirst) {
    Variant list;
    AddNamedValue(list, "a", 1);
    AddNamedValue(list, "A", 2);
    EXPECT_EQ(NamedValueIndex(list, "a"), 0);
    // Lookup by name stops at the first match regardless of case, so 'A' finds the value 1 added
    // under 'a'.
    EXPECT_EQ(NamedValueByName(list, "A").ToInt(), 1);
}

TEST(MoxNamedValues, ValuesMayBeArrays) {
    Variant list;
    AddNamedValue(list, "Range", VarArrayOf({1, 9}));
    const Variant range = NamedValueByName(list, "range");
    ASSERT_TRUE(range.IsArray());
    EXPECT_EQ(range[1].ToInt(), 9);
}

} // namespace
