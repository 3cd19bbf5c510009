#pragma once
// Runs a job inside a read or write scope of a settings file, ending the scope also when the job
// raises. Nothing runs without a settings file or when its store cannot be opened.
#include <QPointer>

#include "lib/propstore/AppIniFile.h"
#include "vcl/sysutils/ScopeExit.h"

namespace mox::propstore {

template <class Job> void InReadScope(TmoxAppIniFile* File, Job&& job) {
    QPointer<TmoxAppIniFile> file = File;
    if (!file || !file->BeginRead()) return;
    const mox::sysutils::ScopeExit endRead([&] {
        if (file) file->EndRead();
    });
    job(file->IniFile());
}

template <class Job> void InWriteScope(TmoxAppIniFile* File, Job&& job) {
    QPointer<TmoxAppIniFile> file = File;
    if (!file || !file->BeginWrite()) return;
    const mox::sysutils::ScopeExit endWrite([&] {
        if (file) file->EndWrite();
    });
    job(file->IniFile());
}

} // namespace mox::propstore
