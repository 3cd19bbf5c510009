/*
 * Each message goes to a helper that first changes the stored strings through the Store calls. The
 * helper then either mirrors the change into the widget's rows inside Quiet.Run or, without a
 * widget, keeps ItemIndex pointing at the same item. The index arrives in WParam and any string as
 * a String's address in LParam.
 */
#include "vcl/stdctrls/ItemMessageHandling_p.h"

namespace mox::stdctrls {

namespace {

constexpr LRESULT NoItem = -1;

int AddString(const ItemList& List, const String& S, int Index) {
    const int count = List.Items.Count();
    // Example with 3 items: Index 7 appends at 3, and so does -1 on an unsorted list; -1 on a
    // sorted list goes to the string's sorted place. Add always passes -1.
    if (Index < 0 || Index > count) Index = List.Sorted && Index < 0 ? List.Items.SortedPosition(S) : count;
    List.Items.StoreInsert(Index, S);
    if (List.Rows)
        List.Quiet.Run([&] { List.Rows->InsertRow(Index, S); });
    else if (List.ItemIndex >= Index && !List.Loading)
        ++List.ItemIndex;
    return Index;
}

void DeleteString(const ItemList& List, int Index) {
    List.Items.StoreDelete(Index);
    if (List.Rows)
        List.Quiet.Run([&] { List.Rows->RemoveRow(Index); });
    else if (List.ItemIndex == Index)
        List.ItemIndex = -1;
    else if (List.ItemIndex > Index)
        --List.ItemIndex;
}

void ResetContent(const ItemList& List) {
    List.Items.StoreClear();
    // During loading the kept index refers to the complete list to come, so clearing leaves it.
    if (!List.Loading) List.ItemIndex = -1;
    if (List.Rows) List.Quiet.Run([&] { List.Rows->ClearRows(); });
}

// The first item after Start (from the top when Start is out of range), wrapping round, that
// begins with Prefix without regard to case.
int FindString(const ItemList& List, int Start, const String& Prefix) {
    const int count = List.Items.Count();
    // Example with 4 items and Start 2: the items are checked in the order 3, 0, 1, 2. With an
    // empty list the loop never runs, so there is no modulo by zero and -1 comes back.
    const int first = Start < 0 || Start >= count ? 0 : Start + 1;
    for (int step = 0; step < count; ++step) {
        const int i = (first + step) % count;
        if (List.Items.Lines()[i].startsWith(Prefix, Qt::CaseInsensitive)) return i;
    }
    return int(NoItem);
}

const String& StringOf(const TMessage& Message) {
    // LParam is read as the address of a String, so every sender of these messages must pass one.
    return *reinterpret_cast<const String*>(Message.LParam);
}

} // namespace

bool DispatchItemMessage(TMessage& Message, const TItemMessages& Ids, Cardinal Find, const ItemList& List) {
    const int index = int(Message.WParam);
    if (Message.Msg == Ids.Add) {
        Message.Result = AddString(List, StringOf(Message), -1);
    } else if (Message.Msg == Ids.Insert) {
        Message.Result = AddString(List, StringOf(Message), index);
    } else if (Message.Msg == Ids.Delete) {
        if (index < 0 || index >= List.Items.Count()) {
            Message.Result = NoItem;
        } else {
            DeleteString(List, index);
            // The result is the number of items left after the deletion.
            Message.Result = List.Items.Count();
        }
    } else if (Message.Msg == Ids.Reset) {
        // Reset leaves Result as it came.
        ResetContent(List);
    } else if (Message.Msg == Find) {
        Message.Result = FindString(List, index, StringOf(Message));
    } else {
        return false;
    }
    return true;
}

} // namespace mox::stdctrls
