#pragma once
// Where documents, folders and addresses go when they are launched: the desktop's services
// (QDesktopServices::openUrl, which hands them to the program the desktop associates with them).
// Tests put a recorder in its place, so that a launch shows what it would open instead of opening
// a browser or a file manager.
#include <QList>
#include <QMutex>
#include <QUrl>
#include <functional>

#include "vcl/System.h"

namespace mox::shellapi {

// Opens the address; true when the desktop took it.
using TUrlOpener = std::function<bool(const QUrl& Url)>;

// Puts Opener in place of the current one and returns the one it replaces; an empty one restores
// the desktop's services.
TUrlOpener SetUrlOpener(TUrlOpener Opener);
// Opens the address through the opener in place, on the user-interface thread (a call from another
// thread waits for it there).
bool OpenUrl(const QUrl& Url);
// A file name as a file address that keeps every byte of the name (see NativeNames.h).
QUrl FileUrl(const String& FileName);

// Records the addresses instead of opening them, for as long as it lives; answers Result.
class TRecordingUrlOpener {
public:
    explicit TRecordingUrlOpener(bool Result = true);
    ~TRecordingUrlOpener();
    TRecordingUrlOpener(const TRecordingUrlOpener&) = delete;
    TRecordingUrlOpener& operator=(const TRecordingUrlOpener&) = delete;

    QList<QUrl> Urls() const;
    void SetResult(bool Value);

private:
    mutable QMutex lock_;
    QList<QUrl> urls_;
    bool result_;
    TUrlOpener previous_;
};

} // namespace mox::shellapi
