/*
 * Tests TmoxAppIniFile, which makes a store object on demand and shares it among nested read and
 * write scopes, and the links attached to it. The fixture uses ftUserDefined with an
 * OnCreateIniFile handler that makes a CountingIniFile. Each test can thus count how many stores
 * were made, how many still live and how often one was flushed, while a LoggingLink records open,
 * close, load and save notices. The tests cover scope counting, flushing, error paths, default
 * names, registry roots, link bookkeeping and published properties. The last one runs a copy of
 * the test program as a child process and reads back what it wrote.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <cstdio>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "lib/moxPropStore.h"
#include "vcl/Registry.h"
#include "vcl/SysUtils.h"
#include "vcl/TypInfo.h"

namespace {

using mox::test::ScratchDir;

// An in-memory store that counts what happens to it.
struct Counters {
    // made counts constructions, alive is made minus destructions, and updates counts flushes;
    // alive 0 at the end proves every store was freed.
    int made = 0, alive = 0, updates = 0;
};

class CountingIniFile : public TMemIniFile {
public:
    CountingIniFile(const QString& file, Counters* c) : TMemIniFile(file), c_(c) {
        ++c_->made;
        ++c_->alive;
    }
    ~CountingIniFile() override { --c_->alive; }
    void UpdateFile() override {
        ++c_->updates;
        // The base call still writes the file, so UserFile sees the flushed text.
        TMemIniFile::UpdateFile();
    }

private:
    Counters* c_;
};

// A link that writes down what it is told.
struct LoggingLink : TIniFileLink {
    explicit LoggingLink(QStringList* log, const QString& name = "link") {
        // The "?" suffix marks a notice whose sender is not this link, so a wrong sender shows up
        // in the compared log; name is captured by value.
        OnOpen = [=, this](TObject* s) { *log << name + ":open" + (s == this ? "" : "?"); };
        OnClose = [=, this](TObject* s) { *log << name + ":close" + (s == this ? "" : "?"); };
        OnLoad = [=, this](TObject* s) { *log << name + ":load" + (s == this ? "" : "?"); };
        OnSave = [=, this](TObject* s) { *log << name + ":save" + (s == this ? "" : "?"); };
    }
};

class AppIniFile : public ::testing::Test {
protected:
    ScratchDir dir;
    Counters counters;
    QStringList log;
    // Declared before link, so link is destroyed first and leaves the file while the file still
    // exists.
    TmoxAppIniFile file{nullptr};
    LoggingLink link{&log};

    void SetUp() override {
        // Native QSettings user files go to the scratch folder, so registry-type stores write
        // below dir/config, as the default names test checks.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.File("config"));
        file.SetIniFileType(ftUserDefined);
        file.OnCreateIniFile = [this](TObject* sender, TCustomIniFile*& ini) {
            EXPECT_EQ(sender, &file);
            // The component must hand over an empty pointer and call with itself as sender.
            EXPECT_EQ(ini, nullptr);
            ini = new CountingIniFile(dir.File("user.ini"), &counters);
        };
        link.SetAppIniFile(&file);
    }
    QByteArray UserFile() {
        QFile f(dir.File("user.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(AppIniFile, ReadScopesShareOneStoreUntilTheLastEnds) {
    EXPECT_EQ(file.IniFile(), nullptr);
    ASSERT_TRUE(file.BeginRead());
    ASSERT_TRUE(file.BeginRead());
    EXPECT_NE(file.IniFile(), nullptr);
    file.EndRead();
    // One read scope remains, so the store stays; the link hears a single open and a single close
    // for both scopes.
    EXPECT_NE(file.IniFile(), nullptr);
    file.EndRead();
    EXPECT_EQ(file.IniFile(), nullptr);
    EXPECT_EQ(counters.made, 1);
    EXPECT_EQ(counters.alive, 0);
    EXPECT_EQ(counters.updates, 0);
    EXPECT_EQ(log, (QStringList{"link:open", "link:close"}));
}

TEST_F(AppIniFile, AWriteScopeInsideAReadScopeFlushesButKeepsTheStore) {
    ASSERT_TRUE(file.BeginRead());
    ASSERT_TRUE(file.BeginWrite()); // a scope from zero: opened again for the links
    file.IniFile()->WriteString("S", "k", "v");
    file.EndWrite();
    EXPECT_EQ(counters.updates, 1);
    // The flush writes the one value, and the store goes on serving the open read scope.
    EXPECT_EQ(UserFile(), "[S]\nk=v\n");
    EXPECT_NE(file.IniFile(), nullptr);
    file.EndRead();
    EXPECT_EQ(file.IniFile(), nullptr);
    EXPECT_EQ(counters.made, 1);
    // Two opens but one close: starting the write scope notifies the links again, while the store
    // is closed only once.
    EXPECT_EQ(log, (QStringList{"link:open", "link:open", "link:close"}));

    // The reverse overlap: the store is flushed when the write scope ends, closed by the read.
    log.clear();
    ASSERT_TRUE(file.BeginWrite());
    ASSERT_TRUE(file.BeginRead());
    file.EndWrite();
    EXPECT_EQ(counters.updates, 2);
    EXPECT_NE(file.IniFile(), nullptr);
    file.EndRead();
    // No second flush when the read scope closes the store: only the end of a write scope flushes.
    EXPECT_EQ(counters.updates, 2);
    EXPECT_EQ(file.IniFile(), nullptr);

    // Nested write scopes flush once, at the last end.
    ASSERT_TRUE(file.BeginWrite());
    ASSERT_TRUE(file.BeginWrite());
    file.EndWrite();
    EXPECT_EQ(counters.updates, 2);
    file.EndWrite();
    EXPECT_EQ(counters.updates, 3);
    EXPECT_EQ(counters.alive, 0);
}

TEST_F(AppIniFile, AnEndWithoutItsBeginDoesNothing) {
    file.EndRead();
    file.EndWrite();
    EXPECT_TRUE(log.isEmpty());
    ASSERT_TRUE(file.BeginRead());
    file.EndWrite(); // no write scope is open: the read scope stays
    EXPECT_NE(file.IniFile(), nullptr);
    EXPECT_EQ(counters.updates, 0);
    file.EndRead();
    // An extra EndRead with no scope open does nothing and sends no second close.
    file.EndRead();
    EXPECT_EQ(file.IniFile(), nullptr);
    EXPECT_EQ(log, (QStringList{"link:open", "link:close"}));
}

TEST_F(AppIniFile, WithoutAStoreObjectTheScopeFailsWithCannotCreateIniFile) {
    for (bool handlerAssigned : {false, true}) {
        if (handlerAssigned)
            file.OnCreateIniFile = [](TObject*, TCustomIniFile*&) {}; // leaves it empty
        else
            file.OnCreateIniFile = nullptr;
        // Both kinds of scope are tried with and without a handler, four attempts in all; each
        // must raise EInvalidOp and leave no store.
        for (auto begin : {&TmoxAppIniFile::BeginRead, &TmoxAppIniFile::BeginWrite}) {
            try {
                (file.*begin)();
                ADD_FAILURE() << "no error";
            } catch (const EInvalidOp& e) {
                EXPECT_EQ(e.Message(), "Cannot create ini-file");
            }
            EXPECT_EQ(file.IniFile(), nullptr);
        }
    }
    // A failed begin notifies no link.
    EXPECT_TRUE(log.isEmpty());
    // The counts were not changed: one scope opens and one end closes.
    file.OnCreateIniFile = [this](TObject*, TCustomIniFile*& ini) {
        ini = new CountingIniFile("", &counters);
    };
    ASSERT_TRUE(file.BeginRead());
    file.EndRead();
    EXPECT_EQ(file.IniFile(), nullptr);
    EXPECT_EQ(counters.made, 1);
}

TEST_F(AppIniFile, AnErrorWhileMakingTheStorePropagates) {
    // A folder named like the INI file makes opening it fail, and BeginRead passes the EFOpenError
    // on.
    QDir(dir.Path()).mkdir("folder.ini");
    file.SetIniFileType(ftMemIniFile);
    file.SetIniFileName(dir.File("folder.ini"));
    EXPECT_THROW(file.BeginRead(), EFOpenError);
    EXPECT_EQ(file.IniFile(), nullptr);
    file.EndRead();
}

TEST_F(AppIniFile, AFailingUpdateGoesToTheExceptionDisplayAndTheScopeEnds) {
    QFile(dir.File("plain")).open(QIODevice::WriteOnly);
    const QString path = dir.File("plain/settings.ini"); // its folder is a file
    file.SetIniFileType(ftMemIniFile);
    file.SetIniFileName(path);
    QStringList shown;
    SetApplicationExceptionDisplay([&](TObject* sender, std::exception_ptr e) {
        EXPECT_EQ(sender, &file);
        shown << ExceptionMessage(e);
    });
    ASSERT_TRUE(file.BeginWrite());
    file.IniFile()->WriteString("S", "k", "v");
    // EndWrite does not raise the flush error; it hands it to the application exception display,
    // with the settings component as sender, and still closes the store.
    file.EndWrite();
    SetApplicationExceptionDisplay({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Cannot create file \"" + path + "\"")) << shown[0].toStdString();
    EXPECT_EQ(file.IniFile(), nullptr);
    // The link hears the close even after the failed flush.
    EXPECT_EQ(log, (QStringList{"link:open", "link:close"}));
}

TEST_F(AppIniFile, ChangingASettingClosesTheStoreWithoutAFlush) {
    // For each setting, same sets the current value and must keep the store, while change sets
    // another value and must close it.
    const struct {
        const char* what;
        std::function<void()> same, change;
    } cases[] = {
        {"IniFileName", [&] { file.SetIniFileName(file.IniFileName()); },
         [&] { file.SetIniFileName(file.IniFileName().toUpper()); }},
        {"IniFileType", [&] { file.SetIniFileType(file.IniFileType()); },
         [&] { file.SetIniFileType(file.IniFileType() == ftUserDefined ? ftMemIniFile : ftUserDefined); }},
        {"RegistryRoot", [&] { file.SetRegistryRoot(file.RegistryRoot()); },
         [&] {
             file.SetRegistryRoot(file.RegistryRoot() == rrCurrentUser ? rrLocalMachine : rrCurrentUser);
         }},
    };
    file.SetIniFileName("a.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        file.SetIniFileType(ftUserDefined);
        log.clear();
        counters = {};
        ASSERT_TRUE(file.BeginRead());
        ASSERT_TRUE(file.BeginWrite());
        // The value is written but never flushed, so after the forced close user.ini stays empty
        // and updates stays 0.
        file.IniFile()->WriteString("S", "k", "lost");
        c.same();
        EXPECT_NE(file.IniFile(), nullptr);
        c.change();
        EXPECT_EQ(file.IniFile(), nullptr);
        EXPECT_EQ(log, (QStringList{"link:open", "link:open", "link:close"}));
        file.EndWrite();
        file.EndRead();
        EXPECT_EQ(counters.updates, 0);
        // Ending both scopes after the forced close adds nothing to the log.
        EXPECT_EQ(log.size(), 3);
        EXPECT_TRUE(UserFile().isEmpty());
    }
}

TEST_F(AppIniFile, DefaultNamesComeFromTheProgramFile) {
    QDir(dir.Path()).mkdir("Apps");
    SetProgramFileName(dir.File("Apps/MoxLibDemo.exe"));
    file.SetIniFileType(ftRegIniFile);
    // With the registry type, the default is a key under Software named after the program file
    // without its extension.
    EXPECT_EQ(file.IniFileName(), "Software\\MoxLibDemo");
    for (TIniFileType type : {ftIniFile, ftMemIniFile, ftUserDefined}) {
        file.SetIniFileType(type);
        EXPECT_EQ(file.IniFileName(), "MoxLibDemo.ini");
    }
    file.SetDesigning(true);
    // At design time no default name is made.
    EXPECT_EQ(file.IniFileName(), "");
    file.SetDesigning(false);

    // A bare name lies in the program's directory; a name with a folder is used unchanged.
    const struct {
        TIniFileType type;
        QString name, path;
    } cases[] = {
        {ftIniFile, "", dir.File("Apps/MoxLibDemo.ini")},
        {ftMemIniFile, "", dir.File("Apps/MoxLibDemo.ini")},
        {ftIniFile, "bare.ini", dir.File("Apps/bare.ini")},
        {ftIniFile, dir.File("cfg/a.ini"), dir.File("cfg/a.ini")},
        {ftMemIniFile, dir.File("cfg/a.ini"), dir.File("cfg/a.ini")},
    };
    for (const auto& c : cases) {
        file.SetIniFileType(c.type);
        file.SetIniFileName(c.name);
        ASSERT_TRUE(file.BeginWrite());
        EXPECT_EQ(file.IniFile()->FileName(), c.path);
        // Only ftIniFile makes a TIniFile; the other file types make another kind of store.
        EXPECT_EQ(dynamic_cast<TIniFile*>(file.IniFile()) != nullptr, c.type == ftIniFile);
        file.EndWrite();
    }
    // Writing with an empty name created the default file in the program's folder.
    EXPECT_TRUE(QFile::exists(dir.File("Apps/MoxLibDemo.ini")));

    file.SetIniFileType(ftRegIniFile);
    file.SetIniFileName("");
    ASSERT_TRUE(file.BeginWrite());
    auto* reg = dynamic_cast<TRegistryIniFile*>(file.IniFile());
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->RegIniFile()->RootKey(), HKEY_CURRENT_USER);
    EXPECT_EQ(reg->RegIniFile()->CurrentPath(), "Software\\MoxLibDemo");
    file.IniFile()->WriteInteger("TMainForm", "Left", 7);
    file.EndWrite();
    // The section written through the registry-type store ends up as a file below the config path
    // set in SetUp.
    EXPECT_TRUE(QFile::exists(dir.File("config/MoxLibDemo/TMainForm.conf")));
    // Cleared so later tests do not see this program name.
    SetProgramFileName("");
}

TEST_F(AppIniFile, RegistryRootsOpenTheHivesOfTheTable) {
    const struct {
        TRegistryRoot root;
        HKEY hive;
        const char* name;
    } table[] = {
        {rrCurrentUser, HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
        {rrLocalMachine, HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
        {rrCurrentConfig, HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
        {rrClassesRoot, HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG"},
        {rrUsers, HKEY_USERS, "HKEY_USERS"},
        {rrDynData, HKEY_DYN_DATA, "HKEY_DYN_DATA"},
    };
    file.SetIniFileType(ftRegIniFile);
    file.SetIniFileName("Software\\MoxLibrary\\Demo");
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // RegistryRootKey must map each root to the hive given in its row.
        EXPECT_EQ(RegistryRootKey(row.root), row.hive);
        file.SetRegistryRoot(row.root);
        // Only these two hives are opened; every other one must fail with ERegistryException
        // naming the hive and leave no store.
        if (row.hive == HKEY_CURRENT_USER || row.hive == HKEY_LOCAL_MACHINE) {
            // Only read: nothing is written to the system's settings.
            ASSERT_TRUE(file.BeginRead());
            EXPECT_EQ(dynamic_cast<TRegistryIniFile*>(file.IniFile())->RegIniFile()->RootKey(), row.hive);
            file.EndRead();
            continue;
        }
        try {
            file.BeginRead();
            ADD_FAILURE() << "no error";
        } catch (const ERegistryException& e) {
            EXPECT_EQ(e.Message(), QString("Registry hive %1 is not available on this system").arg(row.name));
        }
        EXPECT_EQ(file.IniFile(), nullptr);
    }
}

TEST_F(AppIniFile, LinksLoadAndSaveInsideScopesInOrder) {
    LoggingLink second(&log, "second"), inactive(&log, "inactive");
    second.SetAppIniFile(&file);
    inactive.SetAppIniFile(&file);
    // An inactive link still hears open and close but is not asked to load or save.
    inactive.Active = false;
    EXPECT_EQ(file.LinkCount(), 3);
    // LoadAll and SaveAll open one scope per active link, so two active links give four scopes in
    // all.
    file.LoadAll();
    file.SaveAll();
    // Each active link in turn opens a scope of its own: every link hears of the open and the close.
    QStringList expected;
    for (const char* job : {"load", "save"})
        for (const char* active : {"link", "second"}) {
            expected << "link:open"
                     << "second:open"
                     << "inactive:open" << QString(active) + ":" + job;
            expected << "link:close"
                     << "second:close"
                     << "inactive:close";
        }
    EXPECT_EQ(log, expected);
    // Two flushes, one per save; the load scopes never flush.
    EXPECT_EQ(counters.updates, 2);
    EXPECT_EQ(file.IniFile(), nullptr);

    // Inside its scope the link finds the store.
    link.OnLoad = [&](TObject*) { EXPECT_NE(file.IniFile(), nullptr); };
    link.Load();
    // A failing load or save still ends its scope.
    link.OnLoad = [](TObject*) { throw EConvertError("bad value"); };
    link.OnSave = [](TObject*) { throw EConvertError("bad value"); };
    EXPECT_THROW(link.Load(), EConvertError);
    EXPECT_EQ(file.IniFile(), nullptr);
    EXPECT_THROW(link.Save(), EConvertError);
    EXPECT_EQ(file.IniFile(), nullptr);
    EXPECT_EQ(counters.alive, 0);
}

TEST_F(AppIniFile, ALinkMovesBetweenSettingsFilesAndDetachesWhenItGoes) {
    TmoxAppIniFile other(nullptr);
    link.SetAppIniFile(&file); // the current one: no change
    EXPECT_EQ(file.LinkCount(), 1);
    link.SetAppIniFile(&other);
    EXPECT_EQ(link.AppIniFile(), &other);
    EXPECT_EQ(file.LinkCount(), 0);
    EXPECT_EQ(other.LinkCount(), 1);
    file.AddLink(&link); // taken over directly: it leaves the other one
    EXPECT_EQ(link.AppIniFile(), &file);
    EXPECT_EQ(other.LinkCount(), 0);
    // RemoveLink clears the link's side too, so the later Load and Save have no settings file and
    // log nothing.
    file.RemoveLink(&link);
    EXPECT_EQ(link.AppIniFile(), nullptr);
    link.Load();
    link.Save();
    EXPECT_TRUE(log.isEmpty());
    {
        // A link destroyed while attached removes itself from the count.
        TIniFileLink temporary;
        temporary.SetAppIniFile(&file);
        EXPECT_EQ(file.LinkCount(), 1);
    }
    EXPECT_EQ(file.LinkCount(), 0);
    file.LoadAll(); // no link left to call
}

TEST_F(AppIniFile, DestroyingTheSettingsFileLeavesItsLinksWithout) {
    auto* doomed = new TmoxAppIniFile(nullptr);
    doomed->SetIniFileType(ftUserDefined);
    doomed->OnCreateIniFile = [this](TObject*, TCustomIniFile*& ini) {
        ini = new CountingIniFile("", &counters);
    };
    LoggingLink second(&log, "second");
    link.SetAppIniFile(doomed);
    second.SetAppIniFile(doomed);
    // The open read scope makes sure a store is alive when the component is freed.
    ASSERT_TRUE(doomed->BeginRead());
    log.clear();
    doomed->Free();
    EXPECT_EQ(link.AppIniFile(), nullptr);
    EXPECT_EQ(second.AppIniFile(), nullptr);
    EXPECT_EQ(counters.alive, 0);
    EXPECT_TRUE(log.isEmpty()); // the links had left before the store was closed
    link.Load();
    second.Save();
    EXPECT_TRUE(log.isEmpty());
    // Load and Save on the detached links make no new store.
    EXPECT_EQ(counters.made, 1);
}

TEST_F(AppIniFile, PublishesItsSettingsWithTheirDefaults) {
    TmoxAppIniFile fresh(nullptr);
    EXPECT_EQ(PropType(&fresh, "IniFileName"), tkLString);
    EXPECT_EQ(PropType(&fresh, "IniFileType"), tkEnumeration);
    EXPECT_EQ(PropType(&fresh, "RegistryRoot"), tkEnumeration);
    EXPECT_EQ(PropType(&fresh, "OnCreateIniFile"), tkMethod);
    EXPECT_EQ(GetEnumProp(&fresh, "IniFileType"), "ftRegIniFile");
    EXPECT_EQ(GetEnumProp(&fresh, "RegistryRoot"), "rrCurrentUser");
    // Nothing differs from the defaults, and the default name made at run time is not stored.
    for (const char* prop : {"IniFileType", "RegistryRoot", "OnCreateIniFile"})
        EXPECT_TRUE(IsDefaultPropValue(&fresh, GetPropInfo(&fresh, prop))) << prop;
    // IniFileName gives a default made at run time, yet the property counts as stored only once it
    // has been set.
    EXPECT_FALSE(fresh.IniFileName().isEmpty());
    EXPECT_FALSE(IsStoredProp(&fresh, "IniFileName"));

    SetEnumProp(&fresh, "IniFileType", "ftMemIniFile");
    SetEnumProp(&fresh, "RegistryRoot", "rrDynData");
    SetStrProp(&fresh, "IniFileName", "x.ini");
    EXPECT_EQ(fresh.IniFileType(), ftMemIniFile);
    EXPECT_EQ(fresh.RegistryRoot(), rrDynData);
    EXPECT_FALSE(IsDefaultPropValue(&fresh, GetPropInfo(&fresh, "IniFileType")));
    EXPECT_TRUE(IsStoredProp(&fresh, "IniFileName"));

    bool called = false;
    // The event property goes through Qt's property system as a QVariant holding the handler;
    // calling OnCreateIniFile afterwards reaches it.
    const TCreateIniFileEvent handler = [&](TObject*, TCustomIniFile*&) { called = true; };
    EXPECT_TRUE(fresh.setProperty("OnCreateIniFile", QVariant::fromValue(handler)));
    TCustomIniFile* ini = nullptr;
    fresh.OnCreateIniFile(&fresh, ini);
    EXPECT_TRUE(called);
}

// Run as a program file named MoxLibDemo: writes through the three kinds of store with the
// default names, then leaves.
MOX_CHILD_ROLE("write-settings", args) {
    Q_UNUSED(args);
    try {
        TmoxAppIniFile reg(nullptr); // ftRegIniFile, Software\MoxLibDemo
        TmoxAppIniFile ini(nullptr);
        ini.SetIniFileType(ftIniFile); // MoxLibDemo.ini beside the program
        TmoxAppIniFile mem(nullptr);
        mem.SetIniFileType(ftMemIniFile);
        // A bare name, so memory.ini lies beside the program copy.
        mem.SetIniFileName("memory.ini");
        for (TmoxAppIniFile* f : {&reg, &ini, &mem}) {
            // The exit codes 2 and 1 tell the parent which step failed; the parent prints the
            // merged output when the code is not 0.
            if (!f->BeginWrite()) return 2;
            f->IniFile()->WriteString("TMainForm", "Caption", "written by " + f->IniFileName());
            f->IniFile()->WriteInteger("TMainForm", "Left", 42);
            // EndWrite flushes each store before the next one is used.
            f->EndWrite();
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}

TEST_F(AppIniFile, WhatOneProcessWritesAnotherReads) {
    const QString program = dir.File("MoxLibDemo");
    // The copy is named like the demo program, so the default names in the child come from that
    // name and point into the scratch folder.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), program));
    // Readers made before the other process writes see what it wrote.
    TIniFile iniReader(dir.File("MoxLibDemo.ini"));
    TRegistryIniFile regReader("Software\\MoxLibDemo");
    // Each reader first holds the parent's own caption, so a later read showing the child's
    // caption proves the reader sees the outside write.
    for (TCustomIniFile* reader :
         {static_cast<TCustomIniFile*>(&iniReader), static_cast<TCustomIniFile*>(&regReader)}) {
        reader->WriteString("TMainForm", "Caption", "from the parent");
        EXPECT_EQ(reader->ReadString("TMainForm", "Caption", ""), "from the parent");
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // XDG_CONFIG_HOME sends the child's registry-type writes to the same config folder that SetUp
    // gave QSettings in this process.
    env.insert("XDG_CONFIG_HOME", dir.File("config"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(program, {"--child-role", "write-settings"});
    // Waits at most 60000 ms, one minute, for the child.
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();

    EXPECT_TRUE(QFile::exists(dir.File("config/MoxLibDemo/TMainForm.conf")));
    EXPECT_EQ(iniReader.ReadString("TMainForm", "Caption", ""), "written by MoxLibDemo.ini");
    EXPECT_EQ(regReader.ReadString("TMainForm", "Caption", ""), "written by Software\\MoxLibDemo");

    const struct {
        TIniFileType type;
        QString name, caption;
    } stores[] = {
        {ftRegIniFile, "Software\\MoxLibDemo", "written by Software\\MoxLibDemo"},
        {ftIniFile, dir.File("MoxLibDemo.ini"), "written by MoxLibDemo.ini"},
        {ftMemIniFile, dir.File("memory.ini"), "written by memory.ini"},
    };
    for (const auto& s : stores) {
        SCOPED_TRACE(s.name.toStdString());
        file.SetIniFileType(s.type);
        file.SetIniFileName(s.name);
        ASSERT_TRUE(file.BeginRead());
        // Section and key are given in another case, so each of the three stores must look them up
        // without regard to case.
        EXPECT_EQ(file.IniFile()->ReadString("tmainform", "CAPTION", ""), s.caption);
        EXPECT_EQ(file.IniFile()->ReadInteger("TMainForm", "Left", 0), 42);
        file.EndRead();
    }
}

} // namespace
