#pragma once
// The item messages of a list or combo box (add, insert, delete, reset and the prefix search),
// handled alike for both: each changes the item strings, then the widget's rows while there is a
// widget, or else the chosen index the control keeps for the window to come.
#include "vcl/Messages.h"
#include "vcl/stdctrls/ItemRows_p.h"
#include "vcl/stdctrls/ItemStrings.h"
#include "vcl/stdctrls/QuietChanges.h"

namespace mox::stdctrls {

// One control's side of its item messages.
struct ItemList {
    TItemStrings& Items;
    // The chosen index kept while there is no widget.
    int& ItemIndex;
    bool Sorted;
    // While loading, the chosen index read belongs to the complete list: inserting keeps it.
    bool Loading;
    // The widget's rows, null without a widget; changed quietly.
    ItemRows* Rows;
    QuietChanges& Quiet;
};

// Handles Ids' add, insert, delete and reset messages and the prefix search Find (-1 where nothing
// is found or the index to delete is out of range, as LB_ERR and CB_ERR); false for any other
// message.
bool DispatchItemMessage(TMessage& Message, const TItemMessages& Ids, Cardinal Find, const ItemList& List);

} // namespace mox::stdctrls
