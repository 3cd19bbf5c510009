/*
 * Keeps one opener for the whole program behind a mutex: SetUrlOpener swaps it, OpenUrl runs a
 * copy of it (or the desktop's services when it is empty) on the user-interface thread, and
 * TRecordingUrlOpener puts a recorder in for its lifetime and the previous opener back when it
 * ends.
 */
#include "vcl/shellapi/UrlOpener.h"

#include <QDesktopServices>
#include <QMutexLocker>

#include "vcl/classes/Thread.h"
#include "vcl/sysutils/NativeNames.h"

namespace mox::shellapi {
namespace {

struct Opener {
    QMutex lock;
    TUrlOpener open;
};

Opener& Current() {
    static Opener* opener = new Opener;
    return *opener;
}

} // namespace

TUrlOpener SetUrlOpener(TUrlOpener Opener) {
    QMutexLocker locker(&Current().lock);
    std::swap(Current().open, Opener);
    return Opener;
}

// The copy is taken under the lock and called outside it, so the lock is not held while a call
// from another thread waits on the user-interface thread, and a swap during the call does not
// change the opener it runs.
bool OpenUrl(const QUrl& Url) {
    TUrlOpener open;
    {
        QMutexLocker locker(&Current().lock);
        open = Current().open;
    }
    bool result = false;
    auto run = [&] { result = open ? open(Url) : QDesktopServices::openUrl(Url); };
    if (IsMainThread()) run();
    else TThread::Synchronize(nullptr, run);
    return result;
}

QUrl FileUrl(const String& FileName) {
    // Percent-encoding the bytes keeps the ones that are not UTF-8: QUrl leaves such escapes as
    // they are.
    return QUrl::fromEncoded("file://" + mox::sysutils::EncodeFileName(FileName).toPercentEncoding("/"),
                             QUrl::StrictMode);
}

TRecordingUrlOpener::TRecordingUrlOpener(bool Result) : result_(Result) {
    previous_ = SetUrlOpener([this](const QUrl& url) {
        QMutexLocker locker(&lock_);
        urls_.append(url);
        return result_;
    });
}

TRecordingUrlOpener::~TRecordingUrlOpener() {
    SetUrlOpener(previous_);
}

QList<QUrl> TRecordingUrlOpener::Urls() const {
    QMutexLocker locker(&lock_);
    return urls_;
}

void TRecordingUrlOpener::SetResult(bool Value) {
    QMutexLocker locker(&lock_);
    result_ = Value;
}

} // namespace mox::shellapi
