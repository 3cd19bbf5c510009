/*
 * Checks that TFont keeps point sizes and negative pixel heights consistent at the screen's
 * resolution while giving Qt a face that is actually installed. Sizes and heights convert through
 * PixelsPerInch, so setting either one lets the other be read back. Names with no installed face
 * resolve to what StandIn reports for their kind. Assign copies the point size rather than the
 * height, and OnChange fires only for setters that change a value.
 */
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "vcl/Graphics.h"

namespace {

// The face that stands in for a platform font of a kind: the preferred face when it is installed
// (layouts then measure the same on every machine), the system's face for the kind otherwise.
QString StandIn(const char* preferred, const char* generic, QFont::StyleHint hint) {
    if (QFontDatabase::families().contains(QLatin1String(preferred))) return QLatin1String(preferred);
    QFont font(QString::fromLatin1(generic));
    font.setStyleHint(hint);
    return QFontInfo(font).family();
}

TEST(Font, DefaultIsMsSansSerifEightPointOnAnInstalledSansFace) {
    TFont font;
    // ASSERT stops the test at any other resolution, because every height below assumes 96: 8
    // points times 96 over 72 is 10.67, which rounds to 11 and is stored negative as a character
    // height.
    ASSERT_EQ(font.PixelsPerInch(), 96) << "the test screen reports 96 pixels per inch";
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_EQ(font.Style(), TFontStyles());
    EXPECT_EQ(font.Pitch(), fpDefault);
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
    // Not installed here: the nearest sans-serif face stands in, at the same pixel size.
    EXPECT_FALSE(QFontDatabase::families().contains("MS Sans Serif"));
    EXPECT_TRUE(QFontDatabase::families().contains(font.FamilyName()));
    EXPECT_EQ(font.FamilyName(), StandIn("DejaVu Sans", "sans-serif", QFont::SansSerif));
    EXPECT_EQ(font.Handle().pixelSize(), 11);
    EXPECT_EQ(QFontInfo(font.Handle()).family(), font.FamilyName());
    EXPECT_TRUE(font.CanRotate());
}

TEST(Font, PointsAndPixelsAt96PixelsPerInch) {
    struct Case {
        int size;
        int height;
    };
    // Each height is minus size times 96 over 72, rounded to the nearest: 14 gives 18.67 and so
    // -19, and 10 gives 13.33 and so -13. Converting the height back must return the same point
    // size.
    const Case cases[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {14, -19}, {24, -32}, {72, -96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        TFont font;
        font.SetSize(c.size);
        EXPECT_EQ(font.Height(), c.height);
        EXPECT_EQ(font.Handle().pixelSize(), -c.height);
        TFont back;
        back.SetHeight(c.height);
        EXPECT_EQ(back.Size(), c.size);
    }
    TFont cell;
    cell.SetHeight(20); // a cell height gives a negative size
    // A positive height is a cell height: 20 times 72 over 96 is 15, reported with the sign
    // flipped.
    EXPECT_EQ(cell.Size(), -15);
    // The cell, leading included, is the height asked for.
    EXPECT_NEAR(QFontMetrics(cell.Handle()).height(), 20, 1);
}

TEST(Font, OtherResolutionsKeepThePointSizeOnAssign) {
    TFont large;
    large.SetPixelsPerInch(120);
    large.SetSize(8);
    EXPECT_EQ(large.Height(), -13);
    TFont screen;
    screen.Assign(&large);
    // At 120 pixels per inch, 8 points is 13.33 and so -13; Assign carries the 8 points across,
    // and the copy at 96 works out -11 for itself.
    EXPECT_EQ(screen.Size(), 8);
    EXPECT_EQ(screen.Height(), -11);
}

TEST(Font, KindsOfFacesAndStyles) {
    TFont font;
    font.SetName("Courier New");
    EXPECT_EQ(font.FamilyName(), StandIn("DejaVu Sans Mono", "monospace", QFont::Monospace));
    const QFontMetrics mono(font.Handle());
    EXPECT_EQ(mono.horizontalAdvance("iiii"), mono.horizontalAdvance("WWWW"));
    font.SetName("Times New Roman");
    EXPECT_EQ(font.FamilyName(), StandIn("DejaVu Serif", "serif", QFont::Serif));
    font.SetName("DejaVu Sans Mono");
    EXPECT_EQ(font.FamilyName(), "DejaVu Sans Mono");
    font.SetName("dejavu sans");
    EXPECT_EQ(font.FamilyName(), "DejaVu Sans");
    font.SetStyle(fsBold | fsItalic | fsUnderline | fsStrikeOut);
    EXPECT_TRUE(font.Handle().bold());
    EXPECT_TRUE(font.Handle().italic());
    EXPECT_TRUE(font.Handle().underline());
    EXPECT_TRUE(font.Handle().strikeOut());
}

TEST(Font, ChangeEventAndAssign) {
    TFont font;
    int changes = 0;
    font.OnChange = [&](TObject*) { ++changes; };
    // Size 8 and this name are already the defaults, so only colour, orientation and style count
    // as changes.
    font.SetSize(8); // unchanged
    font.SetName("MS Sans Serif");
    font.SetColor(clRed);
    font.SetOrientation(900);
    font.SetStyle(fsBold);
    EXPECT_EQ(changes, 3);
    TFont copy;
    copy.Assign(&font);
    EXPECT_EQ(copy.Color(), clRed);
    EXPECT_EQ(copy.Orientation(), 900);
    EXPECT_EQ(copy.Style(), TFontStyles(fsBold));
}

} // namespace
