// Bounded history lists on string lists.
#include "lib/moxSysUtils.h"
#include "vcl/sysutils/ScopeExit.h"

#include <algorithm>

int AddHistoryItem(TStrings* List, int Index, const String& Text, int MaxCount, TObject* AObject) {
    int result = -1;
    List->BeginUpdate();
    {
        // EndUpdate runs on every exit, an exception from the list included.
        const mox::sysutils::ScopeExit endUpdate([&] { List->EndUpdate(); });
        // Index is held within 0 to MaxCount - 1; MaxCount 0 or less gives 0.
        const int target = std::max(0, std::min(Index, MaxCount - 1));
        const int found = List->IndexOf(Text);
        if (found < 0) {
            result = std::min(target, List->Count());
            List->InsertObject(result, Text, AObject);
        } else {
            // A text already present is moved and given the new object, not added again.
            result = std::min(target, List->Count() - 1);
            List->Move(found, result);
            List->SetObjects(result, AObject);
        }
        // With 3 items, MaxCount 3 and a new text at Index 5, it goes in at 2 and the old third
        // item is dropped.
        while (List->Count() > std::max(MaxCount, 0))
            List->Delete(List->Count() - 1);
        if (result >= List->Count()) result = -1;
    }
    return result;
}

int AddHistory(TStrings* List, int Index, const String& Text, int MaxCount) {
    return AddHistoryItem(List, Index, Text, MaxCount, nullptr);
}
