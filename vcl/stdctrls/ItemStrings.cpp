/*
 * Keeps each item's string and object in two parallel lists that stay the same length, and it
 * keeps them even while the control has no window. Reads and object changes work on these lists
 * directly. Add, Insert, Delete and Clear only send the control its item message, and the
 * control's handling of that message changes the lists through the Store methods. StoreSort and
 * SortedPosition both compare case-folded strings in the locale's order, so a position found by
 * one matches the order the other makes.
 */
#include "vcl/stdctrls/ItemStrings.h"

#include <algorithm>
#include <numeric>

#include "vcl/classes/ClassesConsts.h"
#include "vcl/controls/WinControl.h"

TItemStrings::TItemStrings(TWinControl* Control, const TItemMessages& Messages)
    : control_(Control), messages_(Messages) {}

void TItemStrings::CheckIndex(int Index) const {
    // Valid indexes run from 0 to Count() - 1, so an empty list rejects every index.
    if (Index < 0 || Index >= Count()) Error(ClassesConsts::SListIndexError, Index);
}

String TItemStrings::Get(int Index) const {
    CheckIndex(Index);
    return strings_[Index];
}

TObject* TItemStrings::GetObject(int Index) const {
    CheckIndex(Index);
    return objects_[Index];
}

void TItemStrings::PutObject(int Index, TObject* AObject) {
    CheckIndex(Index);
    objects_[Index] = AObject;
}

void TItemStrings::Put(int Index, const String& S) {
    CheckIndex(Index);
    // Deleting and reinserting can move the control's choice, so it is read first and put back
    // afterwards; with no getter wired it is -1, which clears the choice.
    const int chosen = GetItemIndex ? GetItemIndex() : -1;
    // The object is taken before Delete drops it, so the new line carries it.
    TObject* object = objects_[Index];
    Delete(Index);
    InsertObject(Index, S, object);
    if (SetItemIndex) SetItemIndex(chosen);
}

int TItemStrings::Add(const String& S) {
    String text = S;
    // The message gets a pointer to a local copy of the string, and its result is returned as the
    // new line's index.
    return int(control_->Perform(messages_.Add, 0, LPARAM(&text)));
}

void TItemStrings::Insert(int Index, const String& S) {
    // Unlike CheckIndex, this accepts Index == Count(), which appends.
    if (Index < 0 || Index > Count()) Error(ClassesConsts::SListIndexError, Index);
    String text = S;
    control_->Perform(messages_.Insert, WPARAM(Index), LPARAM(&text));
}

void TItemStrings::Delete(int Index) {
    CheckIndex(Index);
    control_->Perform(messages_.Delete, WPARAM(Index));
}

void TItemStrings::Clear() {
    control_->Perform(messages_.Reset);
}

int TItemStrings::IndexOf(const String& S) const {
    // The search is linear, ignores case and returns the first match.
    for (int i = 0; i < Count(); ++i)
        if (strings_[i].compare(S, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TItemStrings::StoreSort() {
    // The sort works on a list of indexes so that each object moves with its string. Because it is
    // stable, lines that fold to the same text keep their order.
    QList<int> order(strings_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return QString::localeAwareCompare(strings_[a].toCaseFolded(), strings_[b].toCaseFolded()) < 0;
    });
    QStringList strings;
    QList<TObject*> objects;
    for (int i : order) {
        strings << strings_[i];
        objects << objects_[i];
    }
    strings_ = strings;
    objects_ = objects;
}

int TItemStrings::SortedPosition(const String& S) const {
    const String key = S.toCaseFolded();
    // This is an upper-bound search. For lines "a","b","b","c" and S "B": middle 2 gives "b" <=
    // "b", so low becomes 3; middle 3 gives "c" > "b", so high becomes 3. It returns 3, after both
    // "b" lines.
    int low = 0, high = Count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (QString::localeAwareCompare(strings_[middle].toCaseFolded(), key) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
