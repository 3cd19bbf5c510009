/*
 * Maps a requested font family and pitch to a family the font database actually has, and supplies
 * two numeric helpers for font sizing. ResolveFontFamily keeps an exact installed match, spelled
 * as the database spells it. Otherwise NearestInstalled sorts the name into fixed, serif or sans
 * from the pitch and two name lists, and takes the preferred face of that kind or the system's
 * generic match. Results are cached per case-folded name and pitch in a table that one mutex
 * guards for all threads.
 */
#include "vcl/graphics/FontMapping.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QScreen>
#include <cmath>

namespace {

// Families of the platform that are not sans-serif, by their kind.
constexpr const char* SerifFamilies[] = {"MS Serif",
                                         "Times New Roman",
                                         "Times",
                                         "Georgia",
                                         "Garamond",
                                         "Book Antiqua",
                                         "Palatino Linotype",
                                         "Century Schoolbook",
                                         "Bookman Old Style",
                                         "Roman"};
constexpr const char* FixedFamilies[] = {"Courier New",    "Courier",  "Fixedsys",     "Terminal",
                                         "Lucida Console", "Consolas", "System Fixed", "OCR A Extended"};

// Compares each entry exactly, ignoring case; the auto parameter lets both name arrays be passed,
// though their lengths differ.
bool Listed(const String& name, const auto& list) {
    for (const char* family : list)
        if (name.compare(QLatin1String(family), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The faces that stand for each kind when they are installed (the program depends on them), so that
// layouts measure the same on every machine whatever else is installed; the system's generic
// family of the kind otherwise.
constexpr const char* PreferredSans = "DejaVu Sans";
constexpr const char* PreferredSerif = "DejaVu Serif";
constexpr const char* PreferredFixed = "DejaVu Sans Mono";

String NearestInstalled(const String& name, TFontPitch pitch, const QStringList& installed) {
    QFont::StyleHint hint = QFont::SansSerif;
    QString generic = QStringLiteral("sans-serif");
    const char* preferred = PreferredSans;
    // Fixed pitch is tested first, so a serif-listed name asked for with fpFixed still gets a
    // monospace face.
    if (pitch == fpFixed || Listed(name, FixedFamilies)) {
        hint = QFont::Monospace;
        generic = QStringLiteral("monospace");
        preferred = PreferredFixed;
    } else if (Listed(name, SerifFamilies)) {
        hint = QFont::Serif;
        generic = QStringLiteral("serif");
        preferred = PreferredSerif;
    }
    if (installed.contains(QLatin1String(preferred), Qt::CaseInsensitive)) return QLatin1String(preferred);
    // QFontInfo reports the family the font engine actually matched for the generic name and style
    // hint.
    QFont font(generic);
    font.setStyleHint(hint);
    return QFontInfo(font).family();
}

struct FamilyCache {
    QMutex lock;
    QHash<QString, QString> families;
};

// The function-local static is built on first use, and C++ makes that initialization thread-safe.
FamilyCache& Cache() {
    static FamilyCache cache;
    return cache;
}

} // namespace

String ResolveFontFamily(const String& Name, TFontPitch Pitch) {
    // Without the application object there is no font database to ask.
    if (!QGuiApplication::instance()) return Name;
    // Name and pitch form one key: "Courier New" with fpFixed gives "courier new\n2", and the
    // newline keeps the name's end apart from the pitch number.
    const QString key = Name.toCaseFolded() + QChar(u'\n') + QString::number(int(Pitch));
    FamilyCache& cache = Cache();
    {
        QMutexLocker locker(&cache.lock);
        const auto found = cache.families.constFind(key);
        if (found != cache.families.cend()) return *found;
    }
    QString family;
    // The lock is released while the database is queried, so two threads may resolve one key at
    // once; the later insert overwrites the earlier.
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate : installed)
        if (candidate.compare(Name, Qt::CaseInsensitive) == 0) {
            family = candidate;
            break;
        }
    if (family.isEmpty()) family = NearestInstalled(Name, Pitch, installed);
    QMutexLocker locker(&cache.lock);
    cache.families.insert(key, family);
    return family;
}

bool IsScalableFontFamily(const String& Family) {
    // With no application object, every family counts as scalable.
    return !QGuiApplication::instance() || QFontDatabase::isSmoothlyScalable(Family);
}

int ScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Also 96 when the logical DPI rounds to zero or less; 119.6, for example, gives 120.
    if (!screen) return 96;
    const int dpi = qRound(screen->logicalDotsPerInchY());
    return dpi > 0 ? dpi : 96;
}

int MulDiv(int Value, int Numerator, int Denominator) {
    if (Denominator == 0) return -1;
    // Long double keeps Value * Numerator from overflowing before the division; llround takes
    // halves away from zero, so (7, 1, 2) gives 4 and (-7, 1, 2) gives -4.
    const long double exact = (long double)Value * Numerator / Denominator;
    return int(std::llround(exact));
}
