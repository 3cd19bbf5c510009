/*
 * Keeps one fixed table of 44 entries, each a name and a colour, whose index is the entry number
 * that the header constants, the published properties and the combo's item objects all use. Each
 * instance copies the table's names into its own array and raises OnChange whenever a name
 * actually changes or another instance is assigned.
 */
#include "lib/listcombo/ColorNames.h"

#include "vcl/classes/ClassesConsts.h"

namespace {
struct Entry {
    const char* Name;
    TColor Color;
};
// The row order is the entry number. The colours of the last two rows are never read, because
// EntryColor stops at NoneEntry.
constexpr std::array<Entry, TmoxColorNames::Count> Entries{{
    {"Black", clBlack},
    {"Maroon", clMaroon},
    {"Green", clGreen},
    {"Olive", clOlive},
    {"Navy", clNavy},
    {"Purple", clPurple},
    {"Teal", clTeal},
    {"Gray", clGray},
    {"Silver", clSilver},
    {"Red", clRed},
    {"Lime", clLime},
    {"Yellow", clYellow},
    {"Blue", clBlue},
    {"Fuchsia", clFuchsia},
    {"Aqua", clAqua},
    {"White", clWhite},
    {"ScrollBar", clScrollBar},
    {"Background", clBackground},
    {"ActiveCaption", clActiveCaption},
    {"InactiveCaption", clInactiveCaption},
    {"Menu", clMenu},
    {"Window", clWindow},
    {"WindowFrame", clWindowFrame},
    {"MenuText", clMenuText},
    {"WindowText", clWindowText},
    {"CaptionText", clCaptionText},
    {"ActiveBorder", clActiveBorder},
    {"InactiveBorder", clInactiveBorder},
    {"AppWorkSpace", clAppWorkSpace},
    {"Highlight", clHighlight},
    {"HighlightText", clHighlightText},
    {"BtnFace", clBtnFace},
    {"BtnShadow", clBtnShadow},
    {"GrayText", clGrayText},
    {"BtnText", clBtnText},
    {"InactiveCaptionText", clInactiveCaptionText},
    {"BtnHighlight", clBtnHighlight},
    {"3DDkShadow", cl3DDkShadow},
    {"3DLight", cl3DLight},
    {"InfoText", clInfoText},
    {"InfoBk", clInfoBk},
    {"None", clNone},
    {"Custom...", clNone},
    {"Default", clNone},
}};
} // namespace

TmoxColorNames::TmoxColorNames() {
    for (int i = 0; i < Count; ++i)
        names_[std::size_t(i)] = DefaultName(i);
}

// An index outside 0–43 gives an empty String instead of throwing.
String TmoxColorNames::DefaultName(int Index) {
    if (Index < 0 || Index >= Count) return String();
    return QString::fromLatin1(Entries[std::size_t(Index)].Name);
}

// EntryColor(9) gives clRed. Both 42 and 43 fall outside the range and give clNone, like a bad
// index.
TColor TmoxColorNames::EntryColor(int Index) {
    if (Index < 0 || Index > NoneEntry) return clNone;
    return Entries[std::size_t(Index)].Color;
}

String TmoxColorNames::Names(int Index) const {
    if (Index < 0 || Index >= Count)
        throw EListError(QString::fromLatin1(ClassesConsts::SListIndexError).arg(Index));
    return names_[std::size_t(Index)];
}

void TmoxColorNames::SetNames(int Index, const String& Value) {
    if (Index < 0 || Index >= Count)
        throw EListError(QString::fromLatin1(ClassesConsts::SListIndexError).arg(Index));
    // An equal name raises no OnChange, so the combo does not rebuild for nothing.
    if (names_[std::size_t(Index)] == Value) return;
    names_[std::size_t(Index)] = Value;
    Change();
}

void TmoxColorNames::Assign(TPersistent* Source) {
    if (auto* names = qobject_cast<TmoxColorNames*>(Source)) {
        // All 44 names are copied together, and Change runs once, even when every name was already
        // equal.
        names_ = names->names_;
        Change();
        return;
    }
    TPersistent::Assign(Source);
}

void TmoxColorNames::Change() {
    // Without a handler, a change is only stored.
    if (OnChange) OnChange(this);
}
