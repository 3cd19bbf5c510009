/*
 * Reads form text into components and writes it back, through TReader and TWriter, from a string,
 * a file or the program's "forms" resources. The file functions wrap the text functions. They pass
 * only the file's name for error messages and raise EFOpenError or EFCreateError.
 * InitInheritedComponent walks the instance's class chain and reads each class's resource that has
 * not been read yet into the same instance. Each reader collects its components in a PendingLoaded
 * child object instead of running Loaded. The deepest class read is recorded in a dynamic
 * property. The collected Loaded pass runs through FinishInheritedComponent once no more derived
 * constructor is still to come.
 */
#include "vcl/classes/FormResources.h"

#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/ClassesConsts.h"
#include "vcl/classes/Reader.h"
#include "vcl/classes/Writer.h"
#include "vcl/graphics/Resources.h"

using namespace ClassesConsts;

namespace {
// The instance's most derived class whose resource was read, kept beside the instance so that a
// later constructor of the chain continues below it.
constexpr const char* ResourceReadMark = "_moxFormResourceClass";

// The whole file is decoded as UTF-8. A failed open raises EFOpenError with the file name and Qt's
// error text.
String ReadTextFile(const String& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QString::fromLatin1(SFOpenError).arg(FileName, file.errorString()));
    return QString::fromUtf8(file.readAll());
}

// Error messages name only the file itself: "/a/b/TMainForm.dfm" gives "TMainForm.dfm".
String DisplayName(const String& FileName) {
    return QFileInfo(FileName).fileName();
}
} // namespace

void ReadComponentFromText(TComponent* Root, const String& Text, const String& ResourceName) {
    TReader reader(ResourceName.isEmpty() ? QStringLiteral("form text") : ResourceName);
    reader.ReadRootComponent(Root, Text);
}

TComponent* ObjectTextToComponent(const String& Text, TComponent* Owner, const String& ResourceName) {
    TReader reader(ResourceName.isEmpty() ? QStringLiteral("form text") : ResourceName);
    return reader.ReadNewRootComponent(Text, Owner);
}

String ComponentToObjectText(TComponent* Root, TComponent* Ancestor) {
    TWriter writer;
    return writer.WriteDescendent(Root, Ancestor);
}

TComponent* ReadComponentResFile(const String& FileName, TComponent* Instance) {
    const String text = ReadTextFile(FileName);
    // Without an instance, the root class named in the text decides what is made, and the new root
    // has no owner.
    if (!Instance) return ObjectTextToComponent(text, nullptr, DisplayName(FileName));
    ReadComponentFromText(Instance, text, DisplayName(FileName));
    return Instance;
}

void WriteComponentResFile(const String& FileName, TComponent* Instance, TComponent* Ancestor) {
    const QByteArray text = ComponentToObjectText(Instance, Ancestor).toUtf8();
    QFile file(FileName);
    // A write that stores fewer bytes than the text holds raises EFCreateError, just as a failed
    // open does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        throw EFCreateError(QString::fromLatin1(SFCreateError).arg(FileName, file.errorString()));
}

String FindFormResource(const String& ResName) {
    return FindResource(QStringLiteral("forms"), ResName);
}

bool ReadComponentRes(const String& ResName, TComponent* Instance) {
    const String path = FindFormResource(ResName);
    // FindFormResource gives an empty path when no resource has that name.
    if (path.isEmpty()) return false;
    ReadComponentResFile(path, Instance);
    return true;
}

namespace {
// The components read by the levels of an inherited form whose Loaded pass waits for the last
// level; a child of the instance, so that it goes with an instance whose construction failed.
class PendingLoaded : public QObject {
public:
    explicit PendingLoaded(QObject* Instance) : QObject(Instance) { setObjectName(Name()); }
    static QString Name() { return QStringLiteral("_moxPendingLoaded"); }
    static PendingLoaded* Of(const QObject* Instance) {
        return Instance->findChild<PendingLoaded*>(Name(), Qt::FindDirectChildrenOnly);
    }
    QList<QPointer<TComponent>> Components;
};
} // namespace

bool InitInheritedComponent(TComponent* Instance, const QMetaObject* RootAncestor) {
    // The class name recorded by an earlier call on this instance; it is empty on the first call.
    const QByteArray done = Instance->property(ResourceReadMark).toByteArray();
    QList<const QMetaObject*> classes;
    // The loop collects classes from the instance's own class up to RootAncestor, leaving out
    // RootAncestor and TComponent. It stops at the class already read, and prepend puts ancestors
    // first. Example: TMainForm derives from TBaseForm, which derives from TForm. In TBaseForm's
    // constructor the list is [TBaseForm]. In TMainForm's constructor the walk meets "TBaseForm"
    // and stops, so the list is [TMainForm].
    for (const QMetaObject* mo = Instance->metaObject();
         mo && mo != RootAncestor && mo != &TComponent::staticMetaObject; mo = mo->superClass()) {
        if (done == mo->className()) break;
        classes.prepend(mo);
    }
    // A more derived constructor is still to come when the instance is being made as a descendant
    // of the class whose constructor runs now.
    const QMetaObject* current = Instance->metaObject();
    const QMetaObject* making = mox::classes::MakingClass::Current();
    // Example: a factory making TMainForm while TBaseForm's constructor runs gives moreToCome
    // true, so the Loaded pass waits.
    const bool moreToCome = making && making != current && making->inherits(current);
    PendingLoaded* pending = PendingLoaded::Of(Instance);
    // Starts true when an earlier level already read a resource, so the result speaks for the
    // whole instance.
    bool found = !done.isEmpty();
    for (const QMetaObject* mo : classes) {
        const String path = FindFormResource(TPersistentClass(mo, {}).ClassName());
        // A class without a resource of its own is skipped, and the mark stays at the last class
        // that had one.
        if (path.isEmpty()) continue;
        // The holder is made only once a resource is found, and later levels reuse it.
        if (!pending) pending = new PendingLoaded(Instance);
        TReader reader(DisplayName(path));
        reader.DeferLoaded(&pending->Components);
        reader.ReadRootComponent(Instance, ReadTextFile(path));
        // The mark is set after each successful read, so a failure in a later class leaves it at
        // the last class read whole.
        Instance->setProperty(ResourceReadMark, QByteArray(mo->className()));
        found = true;
    }
    // This is the last level, so the deferred Loaded pass for every level runs now.
    if (!moreToCome) FinishInheritedComponent(Instance);
    return found;
}

void FinishInheritedComponent(TComponent* Instance) {
    PendingLoaded* pending = Instance ? PendingLoaded::Of(Instance) : nullptr;
    if (!pending) return;
    // The list is copied before deleting the holder that owns it. Once the holder is gone, a
    // second call finds nothing and returns.
    const QList<QPointer<TComponent>> components = pending->Components;
    delete pending;
    TReader::RunLoaded(components);
}
