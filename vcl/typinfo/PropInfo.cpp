/*
 * Builds and caches, once per class, the descriptions of the published properties of classes
 * derived from TPersistent, and answers lookups by name, kind and class over them. PropsOf builds
 * a ClassProps on first request through BuildClassProps. That walk starts at TPersistent's
 * property offset, folds each redeclaration into its base's slot, and then fills the ordered list
 * and the case-folded name index. Lookups through an instance go through MetaObjectOf, which gives
 * no class for objects not derived from TPersistent, so those objects have no published
 * properties. TypeKindOf maps a meta-type and its resolved enumeration to a TTypeKind, and
 * ReadValue refuses a description taken from a class the object does not inherit.
 */
#include "vcl/typinfo/PropInfo.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <algorithm>
#include <memory>
#include <vector>

#include "vcl/classes/Events.h"
#include "vcl/classes/Persistent.h"
#include "vcl/typinfo/Consts_p.h"
#include "vcl/typinfo/Internal_p.h"
#include "vcl/variants/Variant.h"

using namespace TypInfoConsts;

namespace {

// The enumeration behind an enumeration or set property. moc knows it when the property's type
// is written with its scope (Classes::TAlign); for a type written without it (after
// "using namespace Classes") the meta-type still knows the meta-object that declares it.
QMetaEnum ResolveEnum(const QMetaProperty& prop) {
    // moc already resolved the enumerator, so the meta-type fallback below only runs for types
    // written without their scope.
    if (prop.isEnumType()) return prop.enumerator();
    const QMetaType type = prop.metaType();
    const QMetaObject* scope = type.metaObject();
    // A type that is no enumeration, or whose meta-type knows no declaring meta-object, has no
    // names to find.
    if (!(type.flags() & QMetaType::IsEnumeration) || !scope) return QMetaEnum();
    QByteArray name = type.name();
    // A set's meta-type is named after its QFlags wrapper, and the match below needs the inner
    // enumeration's name.
    const bool isSet = name.startsWith("QFlags<") && name.endsWith('>');
    // Drops the 7 characters of "QFlags<" and the closing '>', so 8 characters in all, leaving for
    // example "Classes::TAnchorKind".
    if (isSet) name = name.mid(7, name.size() - 8);
    // Strips any scope: "Classes::TAnchorKind" becomes "TAnchorKind", and a name without ':' gives
    // lastIndexOf -1, so mid(0) keeps it whole.
    name = name.mid(name.lastIndexOf(':') + 1);
    for (int i = 0; i < scope->enumeratorCount(); ++i) {
        const QMetaEnum e = scope->enumerator(i);
        // For a set, only a flag enumerator counts, matched by its enumName (the inner
        // enumeration) rather than name (the flags type); a plain enumeration matches by name.
        if (isSet ? (e.isFlag() && name == e.enumName()) : name == e.name()) return e;
    }
    return QMetaEnum();
}

// A QFlags type also carries IsEnumeration, so its meta-type name is what tells a set from a plain
// enumeration.
bool IsSetType(QMetaType type) {
    return (type.flags() & QMetaType::IsEnumeration) && QByteArray(type.name()).startsWith("QFlags<");
}

// The published properties of one class, built on first use and kept for the program's life.
struct ClassProps {
    // unique_ptr keeps each description at a fixed address while the vector grows, so the raw
    // pointers in byName and list stay valid.
    std::vector<std::unique_ptr<TPropInfo>> infos;
    QHash<QString, PPropInfo> byName; // keyed by the case-folded name
    TPropList list;
};

// Case folding makes "caption" and "Caption" the same key, so lookups ignore case.
QString NameKey(const QString& name) {
    return name.toCaseFolded();
}

std::unique_ptr<ClassProps> BuildClassProps(const QMetaObject* mo) {
    auto result = std::make_unique<ClassProps>();
    // A class outside TPersistent gets an empty set of properties, and PropsOf caches that empty
    // result like any other.
    if (!mo || !mo->inherits(&TPersistent::staticMetaObject)) return result;
    QHash<QString, int> position;
    // Qt numbers the properties of the base classes first, in declaration order.
    for (int i = TPersistent::staticMetaObject.propertyOffset(); i < mo->propertyCount(); ++i) {
        const QMetaProperty prop = mo->property(i);
        const QString key = NameKey(QString::fromLatin1(prop.name()));
        const auto found = position.constFind(key);
        if (found != position.cend()) {
            // A redeclaration in a derived class replaces the base's description in place.
            result->infos[*found] = std::make_unique<TPropInfo>(prop, mo, *found);
        } else {
            // The new slot's index is the current size, recorded before push_back appends at
            // exactly that index.
            position.insert(key, int(result->infos.size()));
            // The size passed as NameIndex is evaluated before push_back runs, so it equals the
            // index stored in position.
            result->infos.push_back(std::make_unique<TPropInfo>(prop, mo, int(result->infos.size())));
        }
    }
    // The list and name index are filled only after every replacement, because a base description
    // replaced in the loop is destroyed and a pointer taken earlier would dangle.
    for (const auto& info : result->infos) {
        result->list.append(info.get());
        result->byName.insert(NameKey(info->Name()), info.get());
    }
    return result;
}

// Entries are never removed, and the reference points at the heap ClassProps rather than the hash
// slot, so it stays valid after the lock is released and after later insertions rehash the table.
const ClassProps& PropsOf(const QMetaObject* mo) {
    static QMutex mutex;
    static QHash<const QMetaObject*, std::shared_ptr<const ClassProps>> cache;
    QMutexLocker locker(&mutex);
    // operator[] inserts an empty shared_ptr for a class seen for the first time, and that empty
    // pointer triggers the build below.
    auto& slot = cache[mo];
    if (!slot) slot = BuildClassProps(mo);
    return *slot;
}

// An instance not derived from TPersistent, or a null instance, yields no meta-object, so every
// lookup through it finds nothing.
const QMetaObject* MetaObjectOf(const TObject* instance) {
    const QObject* object = mox::typinfo::AsQObject(instance);
    return object ? object->metaObject() : nullptr;
}

} // namespace

namespace mox::typinfo {

const QObject* AsQObject(const TObject* Instance) {
    // dynamic_cast yields null for a null instance and for any object not derived from
    // TPersistent.
    return dynamic_cast<const TPersistent*>(Instance);
}
QObject* AsQObject(TObject* Instance) {
    return dynamic_cast<TPersistent*>(Instance);
}

void RaiseUnknownProperty(const String& Name) {
    throw EPropertyError(QString::fromLatin1(SUnknownProperty).arg(Name));
}

void RaiseInvalidPropType(PPropInfo PropInfo) {
    // An event type by the name the program gives it ("TNotifyEvent"), not as C++ spells it out.
    QString name = EventTypeName(PropInfo->Type());
    // Types that are not registered events have no program name, so Qt's spelling of the type is
    // used.
    if (name.isEmpty()) name = QString::fromLatin1(PropInfo->Type().name());
    throw EPropertyError(QString::fromLatin1(SInvalidPropertyType).arg(name));
}

PPropInfo RequireProp(const TObject* Instance, const String& PropName) {
    // Raises rather than returning null, so the typed functions can use the result without a
    // check.
    return FindPublishedProp(Instance, PropName);
}

void RequireKind(PPropInfo PropInfo, TTypeKinds Kinds) {
    // Kinds is a set: the check passes when the property's kind is any one of its members.
    if (!(Kinds & PropInfo->Kind())) RaiseInvalidPropType(PropInfo);
}

QVariant ReadValue(const TObject* Instance, PPropInfo PropInfo) {
    const QObject* object = AsQObject(Instance);
    // A description read against an object of another class would make Qt address the wrong
    // property of it.
    if (!object || !object->metaObject()->inherits(PropInfo->Prop().enclosingMetaObject()))
        RaiseUnknownProperty(PropInfo->Name());
    // Qt reads through the property's READ accessor or member; the inheritance check above makes
    // its index address the right property.
    return PropInfo->Prop().read(object);
}

} // namespace mox::typinfo

// The enumeration is resolved once here, so Kind and Enum need no further lookup by name.
TPropInfo::TPropInfo(const QMetaProperty& Prop, const QMetaObject* Host, int NameIndex)
    : prop_(Prop), enum_(ResolveEnum(Prop)), host_(Host), index_(NameIndex),
      name_(QString::fromLatin1(Prop.name())) {}

TTypeKind TPropInfo::Kind() const {
    // The kind is recomputed on each call from the stored meta-type and enumeration.
    return TypeKindOf(prop_.metaType(), enum_);
}

const QMetaObject* TPropInfo::ClassType() const {
    return Kind() == tkClass ? prop_.metaType().metaObject() : nullptr;
}

// Every type other than float, long double and Currency reports ftDouble, including TDateTime and
// properties that are not floating-point.
TFloatType TPropInfo::FloatType() const {
    const QMetaType type = prop_.metaType();
    if (type.id() == QMetaType::Float) return ftSingle;
    if (type == QMetaType::fromType<long double>()) return ftExtended;
    if (type == QMetaType::fromType<Currency>()) return ftCurr;
    return ftDouble;
}

TTypeKind TypeKindOf(QMetaType Type, const QMetaEnum& Enum) {
    switch (Type.id()) {
    case QMetaType::Bool:
        // Boolean counts as an enumeration, as on the platform, and the value functions then treat
        // it as such.
        return tkEnumeration;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return tkInteger;
    case QMetaType::Char:
        return tkChar;
    case QMetaType::QChar:
    case QMetaType::Char16:
        return tkWChar;
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return tkInt64;
    case QMetaType::Double:
    case QMetaType::Float:
        return tkFloat;
    case QMetaType::QString:
        return tkLString;
    case QMetaType::QVariant:
        return tkVariant;
    case QMetaType::QByteArray:
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return tkDynArray;
    case QMetaType::UnknownType:
        return tkUnknown;
    default:
        break;
    }
    // Program types without a fixed meta-type id can only be recognised by comparing whole
    // meta-types after the switch.
    if (Type == QMetaType::fromType<Variant>()) return tkVariant;
    if (Type == QMetaType::fromType<TDateTime>() || Type == QMetaType::fromType<Currency>() ||
        Type == QMetaType::fromType<long double>())
        return tkFloat;
    if (Type.flags() & QMetaType::PointerToQObject) return tkClass;
    if (Type.flags() & QMetaType::IsEnumeration) {
        // An enumeration whose names could not be resolved is treated as a plain integer.
        if (!Enum.isValid()) return tkInteger;
        return IsSetType(Type) ? tkSet : tkEnumeration;
    }
    // Events come before the gadget test, so only an unregistered value type can fall through to
    // tkRecord.
    if (IsEventType(Type)) return tkMethod;
    if (Type.flags() & QMetaType::IsGadget) return tkRecord;
    return tkUnknown;
}

// A property whose kind is not in AKinds yields none, just as if the class had no property of that
// name.
PPropInfo GetPropInfo(const QMetaObject* AClass, const String& PropName, TTypeKinds AKinds) {
    if (!AClass) return nullptr;
    const PPropInfo info = PropsOf(AClass).byName.value(NameKey(PropName), nullptr);
    return info && (AKinds & info->Kind()) ? info : nullptr;
}

PPropInfo GetPropInfo(const TObject* Instance, const String& PropName, TTypeKinds AKinds) {
    return GetPropInfo(MetaObjectOf(Instance), PropName, AKinds);
}

TPropList GetPropInfos(const QMetaObject* AClass) {
    // Returns a copy of the cached list, so callers may change it freely.
    return AClass ? PropsOf(AClass).list : TPropList();
}
TPropList GetPropInfos(const TObject* Instance) {
    return GetPropInfos(MetaObjectOf(Instance));
}

TPropList GetPropList(const QMetaObject* AClass, TTypeKinds AKinds, bool SortList) {
    TPropList result;
    for (PPropInfo info : GetPropInfos(AClass))
        if (AKinds & info->Kind()) result.append(info);
    // stable_sort keeps declaration order among names that compare equal ignoring case.
    if (SortList)
        std::stable_sort(result.begin(), result.end(), [](PPropInfo a, PPropInfo b) {
            return a->Name().compare(b->Name(), Qt::CaseInsensitive) < 0;
        });
    return result;
}

TPropList GetPropList(const TObject* Instance, TTypeKinds AKinds, bool SortList) {
    return GetPropList(MetaObjectOf(Instance), AKinds, SortList);
}

bool IsPublishedProp(const QMetaObject* AClass, const String& PropName) {
    return GetPropInfo(AClass, PropName) != nullptr;
}
bool IsPublishedProp(const TObject* Instance, const String& PropName) {
    return GetPropInfo(Instance, PropName) != nullptr;
}

TTypeKind PropType(const QMetaObject* AClass, const String& PropName) {
    const PPropInfo info = GetPropInfo(AClass, PropName);
    // A null class also ends up here, because GetPropInfo returns none for it.
    if (!info) mox::typinfo::RaiseUnknownProperty(PropName);
    return info->Kind();
}
TTypeKind PropType(const TObject* Instance, const String& PropName) {
    return PropType(MetaObjectOf(Instance), PropName);
}

bool PropIsType(const QMetaObject* AClass, const String& PropName, TTypeKind TypeKind) {
    return PropType(AClass, PropName) == TypeKind;
}
bool PropIsType(const TObject* Instance, const String& PropName, TTypeKind TypeKind) {
    return PropType(Instance, PropName) == TypeKind;
}

PPropInfo FindPublishedProp(const TObject* Instance, const String& PropName) {
    const PPropInfo info = GetPropInfo(Instance, PropName);
    if (!info) mox::typinfo::RaiseUnknownProperty(PropName);
    return info;
}
