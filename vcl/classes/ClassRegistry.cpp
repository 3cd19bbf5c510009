/*
 * Keeps one table for the whole process that maps case-folded names to class references, guarded
 * by a mutex; the registration functions fill it and GetClass and FindClass read it.
 * TPersistentClass::Create runs its factory inside a MakingClass scope, a per-thread pointer that
 * each scope saves and restores, so nested creations see the innermost class. Once the
 * constructors have finished, a component is passed to FinishInheritedComponent and is deleted if
 * that throws.
 */
#include "vcl/classes/ClassRegistry.h"

#include <QHash>
#include <mutex>

#include "vcl/classes/ClassesConsts.h"
#include "vcl/classes/FormResources.h"

using namespace ClassesConsts;

namespace {
// Keeps only the part after the last "::": "ns::TButton" gives "TButton".
String OwnName(const QMetaObject* meta) {
    const String name = QString::fromLatin1(meta->className());
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    return colon >= 0 ? name.mid(colon + 2) : name;
}

// Case folding makes every lookup case-insensitive: "TButton" and "tbutton" share one key.
String Key(const String& name) {
    return name.toCaseFolded();
}

// Components may be registered from static initialisers of several libraries and from threads.
struct Registry {
    std::mutex lock;
    QHash<String, TPersistentClass> classes;
};

Registry& TheRegistry() {
    // The static inside a function is built on first use, so registrations made from the static
    // initialisers of other libraries do not depend on initialisation order.
    static Registry registry;
    return registry;
}

void Add(const TPersistentClass& AClass, const String& name) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    auto it = r.classes.find(Key(name));
    if (it != r.classes.end()) {
        // Registering the same class again under a name it already has is accepted silently;
        // equality compares meta-objects only.
        if (*it == AClass) return;
        throw EFilerError(Fmt(SDuplicateClass, name));
    }
    r.classes.insert(Key(name), AClass);
}
} // namespace

void mox::classes::RaiseInvalidCast() {
    throw EInvalidCast(QString::fromLatin1(SInvalidCast));
}

String TPersistentClass::ClassName() const {
    return meta_ ? OwnName(meta_) : String();
}

namespace {
// The user-interface thread makes forms; a worker's scopes are its own.
thread_local const QMetaObject* making = nullptr;
} // namespace

// previous_ keeps the enclosing scope's class so that the destructor can restore it.
mox::classes::MakingClass::MakingClass(const QMetaObject* Class) : previous_(making) {
    making = Class;
}
mox::classes::MakingClass::~MakingClass() {
    making = previous_;
}
const QMetaObject* mox::classes::MakingClass::Current() {
    return making;
}

TPersistent* TPersistentClass::Create(TPersistent* Owner) const {
    if (!create_) throw EInvalidOperation(Fmt(SCannotCreateClass, ClassName()));
    TPersistent* made = nullptr;
    {
        const mox::classes::MakingClass scope(meta_);
        made = create_(Owner);
    }
    // Every constructor has run: the resources of all its classes are read, now they load as one.
    if (auto* component = qobject_cast<TComponent*>(made)) {
        try {
            FinishInheritedComponent(component);
        } catch (...) {
            // The caller never receives a component whose loading failed; it is deleted before the
            // exception travels on.
            delete component;
            throw;
        }
    }
    return made;
}

TComponent* TPersistentClass::CreateComponent(TComponent* Owner) const {
    // This is checked before anything is made, so a class that is not a component makes nothing.
    if (!InheritsFrom<TComponent>()) mox::classes::RaiseInvalidCast();
    return static_cast<TComponent*>(Create(Owner));
}

void RegisterClass(const TPersistentClass& AClass) {
    // A null reference is ignored.
    if (AClass) Add(AClass, AClass.ClassName());
}

void RegisterClasses(std::initializer_list<TPersistentClass> Classes) {
    for (const TPersistentClass& c : Classes)
        RegisterClass(c);
}

void RegisterClassAlias(const TPersistentClass& AClass, const String& Alias) {
    if (AClass && !Alias.isEmpty()) Add(AClass, Alias);
}

void UnRegisterClass(const TPersistentClass& AClass) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    // Removes every name, whether the class's own or an alias, that maps to this class.
    r.classes.removeIf([&](const auto& entry) { return entry.value() == AClass; });
}

TPersistentClass GetClass(const String& AClassName) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    return r.classes.value(Key(AClassName));
}

TPersistentClass FindClass(const String& ClassName) {
    TPersistentClass result = GetClass(ClassName);
    if (!result) throw EClassNotFound(Fmt(SClassNotFound, ClassName));
    return result;
}
