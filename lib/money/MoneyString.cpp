/*
 * Keeps ten editable string lists in step with a TMoneySpelling. Each list's change handler copies
 * its lines into spelling_, and each setter forwards to spelling_, calling Recompute only when the
 * value really changes. default_ records whether the words are the built-in ones: SetDefault(true)
 * restores all of them at once, and WordsChanged recomputes the flag after a word change.
 * SetValueNumber converts a new amount with spelling_ and keeps the resulting text.
 */
#include "lib/moxMoney.h"

#include <QScopedValueRollback>

namespace {
std::vector<String> LinesOf(const TStrings* List) {
    std::vector<String> lines;
    const int count = List->Count();
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.push_back(List->Strings(i));
    return lines;
}
} // namespace

TmoxMoneyString::TmoxMoneyString(TComponent* AOwner) : TComponent(AOwner) {
    for (int i = 0; i < TMoneySpelling::ListCount; ++i) {
        lists_[i] = new TStringList;
        // Each handler captures its own index, so one ListChanged serves all ten lists.
        lists_[i]->OnChange = [this, i](TObject*) { ListChanged(i); };
    }
    SetDefault(true);
}

TmoxMoneyString::~TmoxMoneyString() {
    for (TStringList*& list : lists_) {
        // The handler is cleared before the list is freed, so no change notice reaches ListChanged
        // while the component is being destroyed.
        list->OnChange = nullptr;
        FreeAndNil(list);
    }
}

TStrings* TmoxMoneyString::List(int Index) const {
    return lists_.at(Index);
}

void TmoxMoneyString::SetList(int Index, TStrings* Value) {
    lists_.at(Index)->Assign(Value);
}

bool TmoxMoneyString::IsListStored(int Index) const {
    // A list counts as stored only when its lines differ from the built-in ones.
    return LinesOf(lists_.at(Index)) != TMoneySpelling::BuiltInLines(Index);
}

void TmoxMoneyString::SetDefault(bool Value) {
    if (!Value) {
        default_ = false;
        return;
    }
    // One recomputation at the end instead of one per list.
    {
        // While assigningDefaults_ is set, ListChanged returns at once. The rollback restores the
        // old value when the block ends, also when SetText throws.
        const QScopedValueRollback<bool> quiet(assigningDefaults_, true);
        for (int i = 0; i < TMoneySpelling::ListCount; ++i)
            lists_[i]->SetText(TMoneySpelling::BuiltInText(i));
    }
    // Zero and Minus are set on spelling_ directly, bypassing WordsChanged, because default_ is
    // set to true just below.
    spelling_.SetZero(TMoneySpelling::BuiltInZero());
    spelling_.SetMinus(TMoneySpelling::BuiltInMinus());
    for (int i = 0; i < TMoneySpelling::ListCount; ++i)
        spelling_.SetLines(i, LinesOf(lists_[i]));
    default_ = true;
    Recompute();
}

void TmoxMoneyString::ListChanged(int Index) {
    if (assigningDefaults_) return;
    spelling_.SetLines(Index, LinesOf(lists_[Index]));
    WordsChanged();
}

void TmoxMoneyString::WordsChanged() {
    // The loop stops at the first difference. default_ is true only when Zero and Minus are not
    // stored and all ten lists equal the built-in lines.
    bool builtIn = !IsZeroStored() && !IsMinusStored();
    for (int i = 0; builtIn && i < TMoneySpelling::ListCount; ++i)
        builtIn = spelling_.Lines(i) == TMoneySpelling::BuiltInLines(i);
    default_ = builtIn;
    Recompute();
}

template <class T> void TmoxMoneyString::Change(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    Recompute();
}

void TmoxMoneyString::SetMaleCurrency(bool Value) {
    Change(spelling_.MaleCurrency, Value);
}
void TmoxMoneyString::SetMaleCurrencySub(bool Value) {
    Change(spelling_.MaleCurrencySub, Value);
}
void TmoxMoneyString::SetFormatCurrency(TMoneyFormat Value) {
    Change(spelling_.FormatCurrency, Value);
}
void TmoxMoneyString::SetFormatCurrencySub(TMoneyFormat Value) {
    Change(spelling_.FormatCurrencySub, Value);
}
void TmoxMoneyString::SetUpperStart(bool Value) {
    Change(spelling_.UpperStart, Value);
}
void TmoxMoneyString::SetZeroEmptyCurrency(bool Value) {
    Change(spelling_.ZeroEmptyCurrency, Value);
}
void TmoxMoneyString::SetZeroEmptyCurrencySub(bool Value) {
    Change(spelling_.ZeroEmptyCurrencySub, Value);
}

void TmoxMoneyString::SetDelimeter(const String& Value) {
    if (Value == spelling_.Delimeter()) return;
    spelling_.SetDelimeter(Value);
    Recompute();
}

void TmoxMoneyString::SetZero(const String& Value) {
    if (Value == spelling_.Zero()) return;
    spelling_.SetZero(Value);
    WordsChanged();
}

void TmoxMoneyString::SetMinus(const String& Value) {
    if (Value == spelling_.Minus()) return;
    spelling_.SetMinus(Value);
    WordsChanged();
}

void TmoxMoneyString::SetValueNumber(::Currency Value) {
    // An unchanged amount keeps its text; the conversion runs only for a new value.
    if (Value == value_) return;
    valueString_ = spelling_.MoneyToString(Value);
    value_ = Value;
}

// The argument is ignored: the text always comes from the amount.
void TmoxMoneyString::SetValueString(const String&) {
    Recompute();
}
