// The font combo box as a user meets it: the families of the screen, the printer and both, only
// outline or only fixed-pitch ones, a name chosen before the window exists, a name that is not
// installed, the outline glyph, samples in their own fonts and the selected font.
#include <QComboBox>
#include <QFontDatabase>
#include <QSet>

#include "ListComboTestSupport.h"

namespace {

using mox::test::ViewportImage;

// Font combo of 200 x 24 with no items added; the combo fills its own list.
struct FontComboFixture : mox::test::ListComboForm {
    TmoxFontComboBox* combo = nullptr;
    void SetUp() override {
        ListComboForm::SetUp();
        combo = Place<TmoxFontComboBox>(10, 10, 200, 24);
    }
    QComboBox* Widget() { return static_cast<QComboBox*>(combo->Handle()); }
    QAbstractItemView* View() { return Widget()->view(); }
};

// For each device and type filter, the listed families must equal, as a set, the installed
// families the case's predicate admits. They must also be sorted ignoring case and carry
// PitchAndFamily bits that agree with QFontDatabase. Printer families are expected to be the
// outline ones.
TEST_F(FontComboFixture, TheListHoldsTheFamiliesOfEachKindSorted) {
    Show();
    const QStringList all = QFontDatabase::families();
    ASSERT_FALSE(all.isEmpty());
    struct Case {
        TFontDevice device;
        TFontTypes types;
        std::function<bool(const QString&)> wanted;
    };
    auto outline = [](const QString& f) { return QFontDatabase::isSmoothlyScalable(f); };
    const QList<Case> cases{
        {fdScreen, ftAll, [](const QString&) { return true; }},
        {fdScreen, ftTrueType, outline},
        {fdScreen, ftFixedPitch, [](const QString& f) { return QFontDatabase::isFixedPitch(f); }},
        {fdPrinter, ftAll, outline},
        {fdBoth, ftAll, [](const QString&) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("device %1 types %2").arg(c.device).arg(c.types).toStdString());
        combo->SetFontDevice(c.device);
        combo->SetFontTypes(c.types);
        QStringList expected;
        for (const QString& family : all)
            if (c.wanted(family) && !expected.contains(family)) expected << family;
        QStringList listed = mox::test::LinesOf(combo->Items());
        // Compared as sets because the order is checked separately below.
        EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()),
                  QSet<QString>(expected.begin(), expected.end()));
        QStringList sorted = listed;
        // stable_sort keeps names that differ only in case in their listed order, so equality
        // holds only if the list is already sorted case-insensitively.
        std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        EXPECT_EQ(listed, sorted);
        for (int i = 0; i < listed.size(); ++i) {
            // TrueTypeBit must be set exactly for smoothly scalable families, and VariablePitchBit
            // must be clear exactly for fixed-pitch ones.
            const int bits = combo->PitchAndFamily(i);
            EXPECT_EQ(bool(bits & TmoxCustomFontComboBox::TrueTypeBit), outline(listed[i]))
                << listed[i].toStdString();
            EXPECT_EQ(!(bits & TmoxCustomFontComboBox::VariablePitchBit),
                      QFontDatabase::isFixedPitch(listed[i]));
        }
    }
}

// A name set before the handle exists is kept and selected once shown. An unknown name clears the
// choice and FontName and fires OnChange once, and a name differing in case is not matched.
TEST_F(FontComboFixture, ANameSetBeforeTheWindowIsChosenAndAnUnknownOneChoosesNothing) {
    const QString family = QFontDatabase::families().value(0);
    combo->SetFontName(family);
    EXPECT_EQ(combo->FontName(), family);
    Show();
    EXPECT_EQ(combo->FontName(), family);
    EXPECT_EQ(combo->Items()->Get(combo->ItemIndex()), family);
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    combo->SetFontName("No Such Font Family 123");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->FontName(), "");
    EXPECT_EQ(changes, 1);
    // Passes the family in upper case, or in lower case when it already reads as all upper case.
    combo->SetFontName(family.toUpper() == family ? family.toLower() : family.toUpper());
    EXPECT_EQ(combo->ItemIndex(), -1) << "the name must match exactly";
}

TEST_F(FontComboFixture, TheSelectedFontHasTheChosenNameSizeAndStyle) {
    Show();
    const QString family = combo->Items()->Get(0);
    combo->SetFontName(family);
    combo->SetFontSize(14);
    combo->SetFontStyle(TFontStyles(fsBold));
    // SelectedFont carries the chosen family together with the size of 14 and the bold style set
    // above.
    TFont* font = combo->SelectedFont();
    EXPECT_EQ(font->Name(), family);
    EXPECT_EQ(font->Size(), 14);
    EXPECT_EQ(font->Style(), TFontStyles(fsBold));
}

// With outline families and samples, the first 18 columns of row 0 must hold more than 10 pixels
// that are not the window colour, where the glyph is drawn. Samples drawn in their own fonts keep
// MaxItemHeight at least ItemHeight.
TEST_F(FontComboFixture, OutlineFamiliesShowTheGlyphAndSamplesAreDrawnInTheirOwnFont) {
    combo->SetFontTypes(ftTrueType);
    combo->SetShowStyle(fssFontSample);
    Show();
    ASSERT_GT(combo->Items()->Count(), 0);
    combo->SetDroppedDown(true);
    const QImage image = ViewportImage(View());
    const QRect row = View()->visualRect(View()->model()->index(0, 0));
    int painted = 0;
    for (int x = row.left(); x < row.left() + 18; ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            painted += image.pixelColor(x, y) != ColorToQColor(clWindow);
    EXPECT_GT(painted, 10) << "the glyph before the name";
    combo->SetDroppedDown(false);
    EXPECT_GE(combo->MaxItemHeight(), combo->ItemHeight());
}

} // namespace
