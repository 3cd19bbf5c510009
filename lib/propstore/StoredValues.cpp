/*
 * Named values are kept as keys in the storage component's section of its settings file, one key
 * for each value's name. Each value loads or saves itself inside its own read or write scope of
 * that file, and the collection runs its loop inside one scope of its own.
 */
#include "lib/propstore/StoredValues.h"

#include "lib/propstore/PropStorage.h"
#include "lib/propstore/SettingsScope_p.h"

#include <exception>

using namespace mox::propstore;

void TStoredValue::Assign(TPersistent* Source) {
    if (auto* value = dynamic_cast<TStoredValue*>(Source)) {
        value_ = value->value_;
        return;
    }
    TNamedCollectionItem::Assign(Source);
}

TmoxPropStorage* TStoredValue::Storage() const {
    // The storage is the owner of the value's collection. A value outside a collection, or in one
    // not owned by a TmoxPropStorage, has none, and so neither loads nor saves.
    return Collection() ? dynamic_cast<TmoxPropStorage*>(Collection()->Owner()) : nullptr;
}

void TStoredValue::LoadValue() {
    TmoxPropStorage* storage = Storage();
    // A value without a name has no key: it is neither loaded nor saved.
    if (!storage || Name().trimmed().isEmpty()) return;
    InReadScope(storage->AppIniFile(), [&](TCustomIniFile* store) {
        // The current value's text is the default, so a missing key keeps the value; the read
        // value passes DoLoadValue before it is kept.
        Variant value(store->ReadString(storage->AppSection(), Name(), VarToStr(value_)));
        storage->DoLoadValue(this, value);
        value_ = value;
    });
}

void TStoredValue::SaveValue() {
    TmoxPropStorage* storage = Storage();
    if (!storage || Name().trimmed().isEmpty()) return;
    InWriteScope(storage->AppIniFile(), [&](TCustomIniFile* store) {
        // DoSaveValue gets a copy, and it is the copy that is written.
        Variant value = value_;
        storage->DoSaveValue(this, value);
        store->WriteString(storage->AppSection(), Name(), VarToStr(value));
    });
}

TStoredValues::TStoredValues(TmoxPropStorage* AOwner)
    : TNamedCollectionItems(AOwner, TCollectionItemClass::Of<TStoredValue>()) {}

TmoxPropStorage* TStoredValues::Storage() const { return dynamic_cast<TmoxPropStorage*>(Owner()); }

void TStoredValues::SaveValues() {
    TmoxPropStorage* storage = Storage();
    if (!storage) return;
    // A value that fails to save does not keep the others from being saved; the first failure is
    // raised once all had their turn.
    std::exception_ptr failure;
    InWriteScope(storage->AppIniFile(), [&](TCustomIniFile*) {
        for (int i = 0; i < Count(); ++i) {
            try {
                Items(i)->SaveValue();
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
        }
    });
    if (failure) std::rethrow_exception(failure);
}

void TStoredValues::LoadValues() {
    TmoxPropStorage* storage = Storage();
    if (!storage) return;
    InReadScope(storage->AppIniFile(), [&](TCustomIniFile*) {
        // Unlike SaveValues, a load that raises ends the loop at once and leaves the later values
        // unloaded.
        for (int i = 0; i < Count(); ++i)
            Items(i)->LoadValue();
    });
}
