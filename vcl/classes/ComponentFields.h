#pragma once
// A form's fields for the components its resource made: the platform fills a form's published
// fields by name while it reads the resource; here the constructor binds them after the read.

#include "vcl/classes/Component.h"
#include "vcl/classes/Errors.h"

// Sets Field to the component named Name that Root owns. A missing component, or one that is not a
// T, raises EComponentError naming both, since the code that uses the field could not run.
template <class T> void BindComponentField(TComponent* Root, const String& Name, T*& Field) {
    TComponent* found = Root->FindComponent(Name);
    Field = dynamic_cast<T*>(found);
    if (Field) return;
    const String rootName = Root->Name().isEmpty() ? String(Root->metaObject()->className()) : Root->Name();
    if (!found) throw EComponentError(QStringLiteral("Component '%1' not found in %2").arg(Name, rootName));
    throw EComponentError(QStringLiteral("Component '%1' of %2 is a %3, not a %4")
                              .arg(Name, rootName, String(found->metaObject()->className()),
                                   String(T::staticMetaObject.className())));
}
