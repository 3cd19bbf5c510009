/*
 * Writes a component and its children as text in the form-description syntax: an "object",
 * "inherited" or "inline" line, indented "Name = value" property lines, the children, then "end".
 * WriteDescendent resets the state and starts WriteComponent, which recurses over the children.
 * WriteProperties walks each object's published properties and skips any value equal to the
 * ancestor's or to the declared default. DefineProperties callbacks write their values through the
 * Write* methods. Every step appends to out_, indents property lines by propLevel_, keeps open
 * lists in lists_, and saves and restores these fields around nested work.
 */
#include "vcl/classes/Writer.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/ClassesConsts.h"
#include "vcl/classes/Events.h"
#include "vcl/classes/IdentMapping.h"
#include "vcl/typinfo/EnumNames.h"
#include "vcl/typinfo/PropAccess.h"
#include "vcl/typinfo/PropValues.h"

using namespace ClassesConsts;

namespace {

// Each line of a binary property's hex block holds 32 bytes, which is 64 hex digits.
constexpr int BinaryBytesPerLine = 32;

// Two spaces per level, so level 3 gives six spaces.
String Indent(int level) {
    return String(level * 2, ' ');
}

// The shortest text that reads back as the same number in the property's storage.
template <class T> String ShortestText(T value) {
    // NaN and infinities are refused with EWriteError rather than written.
    if (!std::isfinite(value)) throw EWriteError(QString::fromLatin1(SInvalidFloatValue));
    char buffer[64];
    // Without a format, to_chars gives the shortest text that parses back to the same T, so 0.1f
    // gives "0.1" and not its longer double expansion.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    String text = QString::fromLatin1(buffer, result.ptr - buffer);
    // Without a point or an exponent the reader would take it for an integer.
    if (!text.contains('.') && !text.contains('e')) text += QStringLiteral(".0");
    return text;
}

// The value is first narrowed to the property's own storage type, so that type's shortest text is
// written. Every float type other than Single and Extended is written as a double.
String FloatText(Extended value, TFloatType type) {
    switch (type) {
    case ftSingle:
        return ShortestText(float(value));
    case ftExtended:
        return ShortestText(value);
    default:
        return ShortestText(double(value));
    }
}

std::optional<String> VariantText(const Variant& value) {
    switch (value.VarType() & varTypeMask) {
    case varNull:
        return QStringLiteral("Null");
    case varBoolean:
        return GetEnumName(value.ToBool());
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        return QString::number(value.ToInt64());
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate:
        return ShortestText(value.ToDouble());
    case varString:
    case varUString:
    case varOleStr:
        return TWriter::QuotedString(value.ToString());
    default:
        return std::nullopt;
    }
}

// A value of a property that is no object, as the syntax writes it; none for kinds it cannot hold.
std::optional<String> ScalarText(TPersistent* instance, PPropInfo info) {
    switch (info->Kind()) {
    // An integer type with a registered int-to-ident mapping is written as its identifier when the
    // value has one, and as a number otherwise.
    case tkInteger: {
        const Int64 value = GetOrdProp(instance, info);
        String ident;
        const TIntToIdent intToIdent = FindIntToIdent(info->Type());
        if (intToIdent && intToIdent(int(value), ident)) return ident;
        return QString::number(value);
    }
    case tkChar:
    case tkWChar:
        // A character is written as a one-character string, so code 9 becomes #9.
        return TWriter::QuotedString(QString(QChar(char16_t(GetOrdProp(instance, info)))));
    case tkEnumeration: {
        // An ordinal with no enum name gives an empty name, which leaves the property unwritten.
        const String name = GetEnumName(info, GetOrdProp(instance, info));
        return name.isEmpty() ? std::nullopt : std::optional<String>(name);
    }
    case tkSet:
        // SetToString gives names joined by bare commas, and the split and join put a space after
        // each: "a,b" becomes "[a, b]", and an empty set becomes "[]".
        return "[" + SetToString(info, int(GetOrdProp(instance, info))).split(',', Qt::SkipEmptyParts).join(", ") +
               "]";
    case tkFloat:
        return FloatText(GetFloatProp(instance, info), info->FloatType());
    case tkInt64:
        return QString::number(GetInt64Prop(instance, info));
    case tkLString:
        return TWriter::QuotedString(GetStrProp(instance, info));
    case tkVariant:
        return VariantText(GetVariantProp(instance, info));
    case tkMethod: {
        // An event is written as the name its type's binder gives for the bound method. An unbound
        // or unnamed handler gives nothing.
        const TEventMethodBinder binder = EventMethodBinder(info->Type());
        const String name = binder.MethodName ? binder.MethodName(GetMethodProp(instance, info)) : String();
        return name.isEmpty() ? std::nullopt : std::optional<String>(name);
    }
    default:
        return std::nullopt;
    }
}

// The ancestor's description of the same property; a property the ancestor's class lacks has none.
PPropInfo AncestorProp(TPersistent* ancestor, PPropInfo info) {
    // The lookup is by name, so an ancestor of another class still supplies any property it has
    // under the same name.
    return ancestor ? GetPropInfo(ancestor, info->Name()) : nullptr;
}

} // namespace

TWriter::TWriter() = default;
TWriter::~TWriter() = default;

// Printable ASCII (32 to 126) goes into quoted runs with each apostrophe doubled. Every other
// UTF-16 unit goes outside quotes as #code, so a'b followed by a newline becomes 'a''b'#10.
String TWriter::QuotedString(const String& Value) {
    if (Value.isEmpty()) return QStringLiteral("''");
    String result;
    bool quoted = false;
    for (const QChar c : Value) {
        const char16_t code = c.unicode();
        if (code >= 32 && code < 127) {
            if (!quoted) result += '\'';
            quoted = true;
            result += c == '\'' ? QStringLiteral("''") : String(c);
        } else {
            if (quoted) result += '\'';
            quoted = false;
            result += '#' + QString::number(code);
        }
    }
    if (quoted) result += '\'';
    return result;
}

// The root is both the reference scope and the lookup root. With an ancestor, its line says
// "inherited" and only the differences are written.
String TWriter::WriteDescendent(TComponent* Root, TComponent* Ancestor) {
    root_ = lookupRoot_ = Root;
    ancestor_ = Ancestor;
    ancestorRoot_ = Ancestor;
    out_.clear();
    lists_.clear();
    WriteComponent(Root, Ancestor, 0, Ancestor ? TObjectKind::Inherited : TObjectKind::Object);
    return out_;
}

void TWriter::WriteComponent(TComponent* Instance, TComponent* Ancestor, int Level, TObjectKind Kind) {
    // This table is indexed by TObjectKind, so the enumerators must stay in the order Object,
    // Inherited, Inline.
    static const char* const keywords[] = {"object", "inherited", "inline"};
    const String className = TPersistentClass(Instance->metaObject(), {}).ClassName();
    out_ += Indent(Level) + QString::fromLatin1(keywords[int(Kind)]) + ' ' +
            (Instance->Name().isEmpty() ? String() : Instance->Name() + ": ") + className + '\n';
    // These are saved here and restored after the children, so an inline frame's lookup root and
    // ancestor hold only inside that frame.
    const int savedLevel = propLevel_;
    TComponent* savedLookup = lookupRoot_;
    TComponent* savedAncestorRoot = ancestorRoot_;
    // An inline frame holds only what differs from a fresh frame of its class, which has read the
    // class's own resource: its reader makes that frame first and reads this over it.
    std::unique_ptr<TComponent> freshFrame;
    if (Kind == TObjectKind::Inline) {
        lookupRoot_ = Instance;
        if (!Ancestor)
            if (const TPersistentClass cls = GetClass(className)) {
                try {
                    // The fresh frame is owned by freshFrame and destroyed when this method
                    // returns. Until then it serves only as the ancestor to compare against.
                    freshFrame.reset(cls.CreateComponent(nullptr));
                    Ancestor = freshFrame.get();
                } catch (const Exception&) {
                    // A frame that cannot be made again is written whole.
                }
            }
        ancestorRoot_ = Ancestor;
    }
    // Properties are indented one level deeper than their object line.
    propLevel_ = Level + 1;
    WriteProperties(Instance, Ancestor, String());
    for (TComponent* child : ChildrenOf(Instance)) {
        // A named child that the ancestor root also has is written as "inherited" and compared
        // with that counterpart. Otherwise a child with csInline set is written as "inline", and
        // any other child as a plain "object".
        TComponent* inherited =
            ancestorRoot_ && !child->Name().isEmpty() ? ancestorRoot_->FindComponent(child->Name()) : nullptr;
        const TObjectKind kind = inherited                                  ? TObjectKind::Inherited
                                 : child->ComponentState().testFlag(csInline) ? TObjectKind::Inline
                                                                            : TObjectKind::Object;
        WriteComponent(child, inherited, Level + 1, kind);
    }
    propLevel_ = savedLevel;
    lookupRoot_ = savedLookup;
    ancestorRoot_ = savedAncestorRoot;
    out_ += Indent(Level) + "end\n";
}

QList<TComponent*> TWriter::ChildrenOf(TComponent* Instance) const {
    QList<TComponent*> children;
    // The add helper drops duplicates, so a component that both GetChildren reports and the root
    // owns is written once, in the order first seen.
    auto add = [&](TComponent* child) {
        if (child && !children.contains(child)) children.append(child);
    };
    // Inside an inline frame the frame owns what is written.
    Instance->GetChildren(add, lookupRoot_);
    // A root (or an inline frame) holds what it owns and what has no other place to be written.
    if (Instance == lookupRoot_) {
        // Components the root owns are added when they have no parent or have the root itself as
        // parent.
        for (int i = 0; i < Instance->ComponentCount(); ++i) {
            TComponent* child = Instance->Components(i);
            // A form the root owns (an MDI child of the main form) is a window of its own.
            if (child->inherits("TCustomForm")) continue;
            TComponent* parent = child->HasParent() ? child->GetParentComponent() : nullptr;
            if (!parent || parent == Instance) add(child);
        }
    }
    return children;
}

void TWriter::WriteProperties(TPersistent* Instance, TPersistent* Ancestor, const String& Prefix) {
    // An object that holds itself somewhere down its properties is written once.
    if (chain_.contains(Instance)) return;
    // chain_ holds the objects being written from the outermost inward. Each call pops its own
    // entry at the end.
    chain_.append(Instance);
    const bool isComponent = dynamic_cast<TComponent*>(Instance) != nullptr;
    for (PPropInfo info : GetPropInfos(Instance)) {
        // A component's name is written in its object line.
        if (isComponent && info->Name() == QLatin1String("Name")) continue;
        if (!IsStoredProp(Instance, info)) continue;
        // Object-valued properties are handled before the writability check, so a read-only object
        // property still has its own properties written.
        if (info->Kind() == tkClass) {
            WriteClassProperty(Instance, Ancestor, info, Prefix);
            continue;
        }
        if (!info->IsWritable()) continue;
        const std::optional<String> text = ScalarText(Instance, info);
        if (!text) continue;
        // With an ancestor property, the values are compared as text: Width 100 on both sides
        // writes nothing. Without one, the declared default decides.
        if (const PPropInfo inherited = AncestorProp(Ancestor, info)) {
            if (ScalarText(Ancestor, inherited) == text) continue;
        } else if (IsDefaultPropValue(Instance, info)) {
            continue;
        }
        WritePropertyLine(Prefix + info->Name(), *text);
    }
    // DefineProperty reads prefix_ and ancestor_, so they are set for this object's
    // DefineProperties and put back afterwards. That way a nested object's defined properties come
    // out as, for example, "Font.Something".
    const String savedPrefix = prefix_;
    TPersistent* savedAncestor = ancestor_;
    prefix_ = Prefix;
    ancestor_ = Ancestor;
    CallDefineProperties(Instance, this);
    prefix_ = savedPrefix;
    ancestor_ = savedAncestor;
    chain_.removeLast();
}

void TWriter::WriteClassProperty(TPersistent* Instance, TPersistent* Ancestor, PPropInfo Info,
                                 const String& Prefix) {
    QObject* object = GetObjectProp(Instance, Info);
    const PPropInfo inherited = AncestorProp(Ancestor, Info);
    QObject* ancestorObject = inherited ? GetObjectProp(Ancestor, inherited) : nullptr;
    const String name = Prefix + Info->Name();
    // A nil reference is written only where the ancestor's property holds an object, and only if
    // the property is writable. Otherwise nothing is written.
    if (!object) {
        // Cleared where the ancestor refers to a component.
        if (ancestorObject && Info->IsWritable()) WritePropertyLine(name, QStringLiteral("nil"));
        return;
    }
    auto* component = dynamic_cast<TComponent*>(object);
    // Only an unnamed component of the instance's own is part of it (a subcomponent); any other is
    // referred to by name, as the root's menu or active control is.
    const bool subComponent = component && component->Owner() == Instance && component->Name().isEmpty();
    if (component && !subComponent) {
        if (!Info->IsWritable()) return;
        const String reference = ReferenceText(component);
        if (reference.isEmpty()) return;
        auto* ancestorComponent = dynamic_cast<TComponent*>(ancestorObject);
        // A reference that names the same component as the ancestor's, compared without case, is
        // not repeated.
        if (ancestorComponent && ancestorComponent->Name().compare(component->Name(), Qt::CaseInsensitive) == 0)
            return;
        WritePropertyLine(name, reference);
        return;
    }
    if (auto* collection = dynamic_cast<TCollection*>(object)) {
        auto* ancestorCollection = dynamic_cast<TCollection*>(ancestorObject);
        // Collections are compared by their rendered text. Without an ancestor collection, only a
        // non-empty one is written.
        const bool differs = ancestorCollection ? CollectionText(collection) != CollectionText(ancestorCollection)
                                                : collection->Count() > 0;
        if (!differs) return;
        BeginPropertyLine(name);
        WriteCollection(collection);
        EndPropertyLine();
        return;
    }
    // Subcomponents and other persistent objects are written as their own properties under a
    // "Name." prefix, for example "Font.Size = 10", compared against the ancestor's object.
    if (auto* nested = dynamic_cast<TPersistent*>(object))
        WriteProperties(nested, dynamic_cast<TPersistent*>(ancestorObject), name + ".");
}

// Renders into an emptied buffer and then restores out_ and lists_, so the comparison can run in
// the middle of output. Both sides render at the same propLevel_, so their texts are comparable.
String TWriter::CollectionText(TCollection* Collection) {
    const String saved = out_;
    const std::vector<int> savedLists = lists_;
    out_.clear();
    lists_.clear();
    WriteCollection(Collection);
    const String text = out_;
    out_ = saved;
    lists_ = savedLists;
    return text;
}

String TWriter::ReferenceText(TComponent* Component) const {
    if (Component->Name().isEmpty()) return String();
    // A component in the scope of the current lookup root or of the whole root is written by its
    // bare name. One owned elsewhere by a named owner is written as "Owner.Name". An unnamed
    // component gives empty text, and the caller then writes nothing.
    if (Component == lookupRoot_ || Component->Owner() == lookupRoot_ || Component == root_ ||
        Component->Owner() == root_)
        return Component->Name();
    // A component of another module is reached through that module's name.
    if (TComponent* owner = Component->Owner(); owner && !owner->Name().isEmpty())
        return owner->Name() + '.' + Component->Name();
    return Component->Name();
}

void TWriter::BeginPropertyLine(const String& Name) {
    out_ += Indent(propLevel_) + Name + " = ";
}

void TWriter::EndPropertyLine() {
    // A list still open at the end of a line throws EWriteError. The list stack is cleared first,
    // so the writer can go on after the exception is caught.
    if (!lists_.empty()) {
        lists_.clear();
        throw EWriteError(QString::fromLatin1(SWriteListOpen));
    }
    out_ += '\n';
}

void TWriter::WritePropertyLine(const String& Name, const String& ValueText) {
    BeginPropertyLine(Name);
    out_ += ValueText;
    EndPropertyLine();
}

// Values are indented at the property level outside any list, and at the innermost open list's
// level inside one.
int TWriter::ValueLevel() const {
    return lists_.empty() ? propLevel_ : lists_.back();
}

void TWriter::BeginValue() {
    // The first value stands after "Name = "; those inside a list each on a line of their own.
    if (!lists_.empty()) out_ += '\n' + Indent(lists_.back());
}

void TWriter::WriteListBegin() {
    BeginValue();
    // The list's level is taken before the push, so its items sit one level deeper than the line
    // that opens it.
    const int level = ValueLevel() + 1;
    out_ += '(';
    lists_.push_back(level);
}

void TWriter::WriteListEnd() {
    if (lists_.empty()) throw EWriteError(QString::fromLatin1(SWriteNoList));
    lists_.pop_back();
    // No newline comes before the parenthesis, so ")" follows the last item directly.
    out_ += ')';
}

void TWriter::WriteInteger(Int64 Value) {
    BeginValue();
    out_ += QString::number(Value);
}

void TWriter::WriteFloat(Extended Value) {
    BeginValue();
    out_ += ShortestText(Value);
}

void TWriter::WriteString(const String& Value) {
    BeginValue();
    out_ += QuotedString(Value);
}

void TWriter::WriteBoolean(bool Value) {
    // A boolean is written as its enum identifier, not quoted.
    WriteIdent(GetEnumName(Value));
}

void TWriter::WriteIdent(const String& Ident) {
    BeginValue();
    out_ += Ident;
}

// Output is "<", then for each item an "item" line at level+1, its properties at level+2, and
// "end". An empty or null collection gives "<>".
void TWriter::WriteCollection(TCollection* Collection) {
    BeginValue();
    const int level = ValueLevel();
    out_ += '<';
    for (int i = 0; Collection && i < Collection->Count(); ++i) {
        out_ += '\n' + Indent(level + 1) + "item\n";
        const int savedLevel = propLevel_;
        const std::vector<int> savedLists = lists_;
        // The list stack is emptied while an item is written, so the item's property lines do not
        // count as inside an enclosing open list. It is restored afterwards.
        lists_.clear();
        propLevel_ = level + 2;
        // An item's properties are compared with its declared defaults, not with an ancestor's item.
        WriteProperties(Collection->Items(i), nullptr, String());
        propLevel_ = savedLevel;
        lists_ = savedLists;
        out_ += Indent(level + 1) + "end";
    }
    out_ += '>';
}

void TWriter::DefineProperty(const String& Name, const TReaderProc&, const TWriterProc& WriteData, bool HasData) {
    // The reader callback is not used here. Nothing is written when HasData is false or there is
    // no writer callback. Otherwise WriteData writes the values through the Write* methods between
    // the line's start and end.
    if (!HasData || !WriteData) return;
    BeginPropertyLine(prefix_ + Name);
    WriteData(this);
    EndPropertyLine();
}

void TWriter::DefineBinaryProperty(const String& Name, const TBinaryReaderProc&, const TBinaryWriterProc& WriteData,
                                   bool HasData) {
    if (!HasData || !WriteData) return;
    // The data is fetched before the line starts, so an exception from WriteData leaves no
    // half-written line. Seventy bytes come out as three hex lines of 64, 64 and 12 digits, and
    // empty data comes out as "{}".
    const QByteArray data = WriteData();
    BeginPropertyLine(prefix_ + Name);
    const int level = ValueLevel();
    out_ += '{';
    for (qsizetype at = 0; at < data.size(); at += BinaryBytesPerLine)
        out_ += '\n' + Indent(level + 1) + QString::fromLatin1(data.mid(at, BinaryBytesPerLine).toHex().toUpper());
    out_ += '}';
    EndPropertyLine();
}
