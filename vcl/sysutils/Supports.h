#pragma once
// Asking an object for an interface by its GUID, and GUIDs as text.
#include "vcl/system/Interfaces.h"

// Whether Instance offers the interface IID; when it does and Intf is given, *Intf is set to it (else
// to null). A null instance, or one that implements no IInterface, offers none.
bool Supports(const TObject* Instance, const TGUID& IID, void** Intf = nullptr);
// The typed form: Supports(dataSet, ext) with IMoxExtension* ext.
template <class I> bool Supports(const TObject* Instance, I*& Intf) {
    void* found = nullptr;
    const bool ok = Supports(Instance, I::IID, &found);
    Intf = static_cast<I*>(found);
    return ok;
}

// "{AA571021-CF01-11D4-8066-0001026A982B}": upper-case hex digits in braces.
String GUIDToString(const TGUID& GUID);
// The GUID the text names; anything else raises EConvertError "'%s' is not a valid GUID value".
TGUID StringToGUID(const String& Text);
inline bool IsEqualGUID(const TGUID& A, const TGUID& B) { return A == B; }
