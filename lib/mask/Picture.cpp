/*
 * Turns a picture mask into a checked, compiled program and matches text against it, and builds
 * date and time pictures from the current format settings. Parse tokenizes the mask, rejects it
 * when CheckTokens fails, and otherwise keeps the mask with its compiled Program in a
 * TParsedPicture. Match runs that program with the partial, case-correction and case-insensitive
 * flags. MatchPicture parses and matches in one call. DatePicture and TimePicture join fixed field
 * pictures with the locale separators, in the order DateOrderOf reads from the short date format.
 */
#include "lib/moxMask.h"

#include "lib/mask/MaskEngine_p.h"
#include "lib/mask/MaskProgram_p.h"
#include "vcl/SysUtils.h"

using namespace mox::mask;

TParsedPicture::TParsedPicture(const String& mask, Program&& program)
    : mask_(mask), program_(std::make_unique<const Program>(std::move(program))) {}

TParsedPicture::~TParsedPicture() = default;

// Returns null for a mask whose tokens fail the check, so mox::mask::Parse only ever sees checked
// tokens.
std::shared_ptr<const TParsedPicture> TParsedPicture::Parse(const String& Mask) {
    const std::vector<Token> tokens = Tokenize(Mask);
    if (!CheckTokens(tokens)) return nullptr;
    return std::shared_ptr<const TParsedPicture>(new TParsedPicture(Mask, mox::mask::Parse(tokens)));
}

// Fill is always overwritten with the outcome, but Text is replaced only on a match, so a failed
// match leaves the caller's text as it was.
bool TParsedPicture::Match(String& Text, String& Fill, bool Partial, bool CaseCorrection,
                           bool CaseInsensitive) const {
    MatchOutcome outcome =
        MatchProgram(*program_, Text, MatchFlags{Partial, CaseCorrection, CaseInsensitive});
    Fill = outcome.fill;
    if (outcome.matched) Text = outcome.text;
    return outcome.matched;
}

bool MatchPicture(const String& Mask, String& Text, String& Fill, bool Partial, bool CaseCorrection,
                  bool CaseInsensitive) {
    // Cleared first so that an invalid mask, which returns false without matching, leaves no stale
    // fill.
    Fill.clear();
    const std::shared_ptr<const TParsedPicture> picture = TParsedPicture::Parse(Mask);
    return picture && picture->Match(Text, Fill, Partial, CaseCorrection, CaseInsensitive);
}

bool CheckPictureSyntax(const String& Mask) {
    return CheckTokens(Tokenize(Mask));
}

// The first of M, D, E or Y in either case decides the order: "yyyy-MM-dd" gives 2 at its first
// 'y', "MM/dd/yy" gives 0, and a format with none of them gives 1, the same as day first.
int DateOrderOf(const String& Format) {
    for (const Char c : Format) {
        switch (c.toUpper().unicode()) {
        case u'M':
            return 0;
        case u'D':
            return 1;
        case u'E':
        case u'Y':
            return 2;
        default:
            break;
        }
    }
    return 1;
}

namespace {

const char* const MonthPicture = "{0{1,2,3,4,5,6,7,8,9},1{,0,1,2},2,3,4,5,6,7,8,9}";
const char* const DayPicture = "{0{1,2,3,4,5,6,7,8,9},1[#],2[#],3[{0,1}]}";
const char* const HourPicture = "{#,{0{,#},1#,2{0,1,2,3}}}";
const char* const MinutePicture = "{#,{0,1,2,3,4,5}#}";

// A separator that is a character of the picture language stands for itself only when escaped.
String Separator(Char c) {
    static const String special = QStringLiteral("#?&~@!_*[]{},\\");
    return special.contains(c) ? String(u'\\') + c : String(c);
}

} // namespace

String DatePicture(bool FourDigitYear) {
    const String sep = Separator(FormatSettings.DateSeparator);
    const String month = QString::fromLatin1(MonthPicture);
    const String day = QString::fromLatin1(DayPicture);
    const String year = FourDigitYear ? QStringLiteral("####") : QStringLiteral("##");
    // Order 0 gives month-day-year, 2 gives year-month-day, and anything else gives
    // day-month-year; with "dd.MM.yyyy", separator '.' and FourDigitYear this is day + "." + month
    // + "." + "####".
    switch (DateOrderOf(FormatSettings.ShortDateFormat)) {
    case 0:
        return month + sep + day + sep + year;
    case 2:
        return year + sep + month + sep + day;
    default:
        return day + sep + month + sep + year;
    }
}

String TimePicture(bool WithSeconds) {
    const String sep = Separator(FormatSettings.TimeSeparator);
    String picture = QString::fromLatin1(HourPicture) + sep + QString::fromLatin1(MinutePicture);
    // The seconds field reuses the minute picture after a second separator.
    if (WithSeconds) picture += sep + QString::fromLatin1(MinutePicture);
    return picture;
}
