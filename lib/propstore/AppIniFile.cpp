/*
 * Keeps one settings store of the chosen type, opened on demand and shared by the links attached
 * to it. BeginRead and BeginWrite open the store when their count is zero and count nested scopes.
 * EndRead and EndWrite count down; the last write scope flushes the store, and the store closes
 * once both counts are zero. Links hear of opening and closing through their handlers, and each
 * Load or Save runs its handler inside such a scope. Changing the name, type or registry root
 * closes the store.
 */
#include "lib/propstore/AppIniFile.h"

#include <QPointer>

#include "lib/moxConsts.h"
#include "vcl/Registry.h"
#include "vcl/SysUtils.h"
#include "vcl/sysutils/ScopeExit.h"

HKEY RegistryRootKey(TRegistryRoot Root) {
    switch (Root) {
    case rrCurrentUser:
        return HKEY_CURRENT_USER;
    case rrLocalMachine:
        return HKEY_LOCAL_MACHINE;
    case rrCurrentConfig:
        return HKEY_CLASSES_ROOT;
    case rrClassesRoot:
        return HKEY_CURRENT_CONFIG;
    case rrUsers:
        return HKEY_USERS;
    case rrDynData:
        return HKEY_DYN_DATA;
    }
    // Any other value falls back to the current user's key.
    return HKEY_CURRENT_USER;
}

// ---- TmoxAppIniFile

TmoxAppIniFile::TmoxAppIniFile(TComponent* AOwner) : TComponent(AOwner) {
    iniFileType_ = ftRegIniFile;
}

// Links are detached first, from last to first, so the final Close tells none of them.
TmoxAppIniFile::~TmoxAppIniFile() {
    while (!links_.isEmpty())
        RemoveLink(links_.last());
    Close();
}

void TmoxAppIniFile::SetIniFileName(const String& Value) {
    if (Value == iniFileName_) return;
    Close();
    iniFileName_ = Value;
}

void TmoxAppIniFile::SetIniFileType(TIniFileType Value) {
    if (Value == iniFileType_) return;
    Close();
    iniFileType_ = Value;
}

void TmoxAppIniFile::SetRegistryRoot(TRegistryRoot Value) {
    if (Value == registryRoot_) return;
    Close();
    registryRoot_ = Value;
}

// At run time an empty name comes from the program file: for Editor.exe it is Software\Editor as a
// registry key, else Editor.ini. At design time the stored name stays as it is, even when empty.
String TmoxAppIniFile::GetIniFileName() const {
    if (!iniFileName_.isEmpty() || (ComponentState() & csDesigning)) return iniFileName_;
    const String program = ExtractFileName(ProgramFileName());
    if (iniFileType_ == ftRegIniFile) return QStringLiteral("Software\\") + ChangeFileExt(program, String());
    return ChangeFileExt(program, QStringLiteral(".ini"));
}

// A name that has a folder is used as it is; a bare name is placed in the program's folder.
String TmoxAppIniFile::IniFilePath() const {
    const String name = GetIniFileName();
    if (!ExtractFilePath(name).isEmpty()) return name;
    return ExtractFilePath(ProgramFileName()) + name;
}

TCustomIniFile* TmoxAppIniFile::CreateIniFile() {
    switch (iniFileType_) {
    case ftIniFile:
        return new TIniFile(IniFilePath());
    case ftMemIniFile:
        return new TMemIniFile(IniFilePath());
    case ftRegIniFile: {
        // The unique_ptr holds the object until it is set up, so a failing OpenKey frees it.
        // OpenKey creates the key named by GetIniFileName when it is missing.
        auto ini = std::make_unique<TRegistryIniFile>(String());
        ini->RegIniFile()->SetRootKey(RegistryRootKey(registryRoot_));
        ini->RegIniFile()->OpenKey(GetIniFileName(), true);
        return ini.release();
    }
    case ftUserDefined: {
        TCustomIniFile* ini = nullptr;
        // The handler may leave the store empty; Open then raises.
        if (OnCreateIniFile) OnCreateIniFile(this, ini);
        return ini;
    }
    }
    return nullptr;
}

void TmoxAppIniFile::Open() {
    if (!iniFile_) {
        iniFile_.reset(CreateIniFile());
        if (!iniFile_) throw EInvalidOp(SCannotCreateIniFile);
    }
    // By index: a link may leave the list while it is told.
    for (int i = 0; i < links_.size(); ++i)
        links_[i]->DoOpen();
}

// A settings file that is already closed tells no link.
void TmoxAppIniFile::Close() {
    if (!iniFile_) return;
    // A failing link still leaves the settings file closed.
    const mox::sysutils::ScopeExit release([this] {
        readCount_ = 0;
        writeCount_ = 0;
        iniFile_.reset();
    });
    for (int i = 0; i < links_.size(); ++i)
        links_[i]->DoClose();
}

// Only the first read scope opens the store; nested scopes share it.
bool TmoxAppIniFile::BeginRead() {
    if (readCount_ == 0) Open();
    if (!iniFile_) return false;
    ++readCount_;
    return true;
}

void TmoxAppIniFile::EndRead() {
    // An EndRead without a matching BeginRead is ignored.
    if (readCount_ <= 0) return;
    --readCount_;
    if (readCount_ == 0 && writeCount_ == 0) Close();
}

bool TmoxAppIniFile::BeginWrite() {
    if (writeCount_ == 0) Open();
    if (!iniFile_) return false;
    ++writeCount_;
    return true;
}

void TmoxAppIniFile::EndWrite() {
    if (writeCount_ <= 0) return;
    --writeCount_;
    // Only the last write scope flushes the store. A failed flush is reported, not raised, and the
    // store still closes once no scope is left.
    if (writeCount_ == 0 && iniFile_) {
        try {
            iniFile_->UpdateFile();
        } catch (...) {
            ApplicationHandleException(this);
        }
    }
    if (readCount_ == 0 && writeCount_ == 0) Close();
}

// Each Load opens its own read scope, so without an outer scope the store opens and closes once
// per link.
void TmoxAppIniFile::LoadAll() {
    for (int i = 0; i < links_.size(); ++i)
        if (links_[i]->Active) links_[i]->Load();
}

void TmoxAppIniFile::SaveAll() {
    for (int i = 0; i < links_.size(); ++i)
        if (links_[i]->Active) links_[i]->Save();
}

void TmoxAppIniFile::AddLink(TIniFileLink* Link) {
    if (!Link) return;
    // A link belongs to one settings file at a time.
    if (Link->appIniFile_ && Link->appIniFile_ != this) Link->appIniFile_->RemoveLink(Link);
    if (!links_.contains(Link)) links_.append(Link);
    Link->appIniFile_ = this;
}

void TmoxAppIniFile::RemoveLink(TIniFileLink* Link) {
    if (!Link) return;
    links_.removeAll(Link);
    // The link's pointer is cleared only when it still names this settings file.
    if (Link->appIniFile_ == this) Link->appIniFile_ = nullptr;
}

// ---- TIniFileLink

TIniFileLink::TIniFileLink() = default;

TIniFileLink::~TIniFileLink() {
    SetAppIniFile(nullptr);
}

// AddLink and RemoveLink set the link's pointer, so it is not assigned here.
void TIniFileLink::SetAppIniFile(TmoxAppIniFile* Value) {
    if (Value == appIniFile_) return;
    if (appIniFile_) appIniFile_->RemoveLink(this);
    if (Value) Value->AddLink(this);
}

void TIniFileLink::Load() {
    // The guarded pointer turns null if the handler frees the settings file, and the read scope is
    // then not ended.
    QPointer<TmoxAppIniFile> file = appIniFile_;
    if (!file || !file->BeginRead()) return;
    const mox::sysutils::ScopeExit endRead([&] {
        if (file) file->EndRead();
    });
    DoLoad();
}

void TIniFileLink::Save() {
    QPointer<TmoxAppIniFile> file = appIniFile_;
    if (!file || !file->BeginWrite()) return;
    const mox::sysutils::ScopeExit endWrite([&] {
        if (file) file->EndWrite();
    });
    DoSave();
}

void TIniFileLink::DoOpen() {
    if (OnOpen) OnOpen(this);
}

void TIniFileLink::DoClose() {
    if (OnClose) OnClose(this);
}

void TIniFileLink::DoLoad() {
    if (OnLoad) OnLoad(this);
}

void TIniFileLink::DoSave() {
    if (OnSave) OnSave(this);
}
