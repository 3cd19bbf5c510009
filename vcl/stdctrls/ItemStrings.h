#pragma once
// The Items of a list or combo box: the strings and their objects are kept here, also while the
// control has no window; every change goes to the control as its message (LB_ADDSTRING or
// CB_ADDSTRING, ..._INSERTSTRING, ..._DELETESTRING, ..._RESETCONTENT) so that a descendant sees
// each one in WndProc, and the control's handling of the message changes the list and its widget.
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

#include "vcl/classes/Strings.h"

class TWinControl;

struct TItemMessages {
    Cardinal Add;
    Cardinal Insert;
    Cardinal Delete;
    Cardinal Reset;
};

class TItemStrings : public TStrings {
    Q_OBJECT
public:
    TItemStrings(TWinControl* Control, const TItemMessages& Messages);

    int Count() const override { return int(strings_.size()); }
    String Get(int Index) const override;
    TObject* GetObject(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    // Replaces a line, keeping its object and the control's chosen item.
    void Put(int Index, const String& S) override;
    int Add(const String& S) override;
    void Insert(int Index, const String& S) override;
    void Delete(int Index) override;
    void Clear() override;
    int IndexOf(const String& S) const override;

    // The storage the control's message handling changes.
    void StoreInsert(int Index, const String& S) {
        strings_.insert(Index, S);
        objects_.insert(Index, nullptr);
    }
    void StoreDelete(int Index) {
        strings_.removeAt(Index);
        objects_.removeAt(Index);
    }
    void StoreClear() {
        strings_.clear();
        objects_.clear();
    }
    // Sorts the lines with their objects without regard to case; stable.
    void StoreSort();
    // Where a line goes in a sorted list: after the lines that do not come after it.
    int SortedPosition(const String& S) const;
    const QStringList& Lines() const { return strings_; }

    // The control's chosen item, kept across Put.
    std::function<int()> GetItemIndex;
    std::function<void(int)> SetItemIndex;

private:
    void CheckIndex(int Index) const;
    TWinControl* control_;
    TItemMessages messages_;
    QStringList strings_;
    QList<TObject*> objects_;
};

// The items of a list or combo box, wired to the control's chosen item.
template <class TControlWithItems>
std::unique_ptr<TItemStrings> MakeItemStrings(TControlWithItems* Control, const TItemMessages& Messages) {
    auto items = std::make_unique<TItemStrings>(Control, Messages);
    items->GetItemIndex = [Control] { return Control->ItemIndex(); };
    items->SetItemIndex = [Control](int Index) { Control->SetItemIndex(Index); };
    return items;
}
