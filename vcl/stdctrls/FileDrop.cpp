/*
 * An event filter installed on each watched widget handles drag-enter, drag-move and drop events
 * itself only when the accepts callback says yes and the drop carries local file names; it then
 * offers a copy action. Only the drop itself sends WM_DROPFILES, whose WParam is the address of a
 * TStringList on the stack, so that list lives only for the Perform call. Every event the filter
 * does not take returns false and goes on to the widget.
 */
#include "vcl/stdctrls/FileDrop_p.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/classes/StringList.h"
#include "vcl/controls/WinControl.h"

namespace mox::stdctrls {

namespace {
// The local file names a drop carries; none when any of its addresses is not a local file.
QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        // One address that is not a local file rejects the whole drop, so a mix of files and web
        // links reaches the widget unchanged.
        if (!url.isLocalFile()) return {};
        files << url.toLocalFile();
    }
    return files;
}
} // namespace

FileDropFilter::FileDropFilter(TWinControl* Control, QWidget* Widget, std::function<bool()> Accepts)
    : QObject(Widget), control_(Control), accepts_(std::move(Accepts)) {
    Watch(Widget);
}

void FileDropFilter::Watch(QWidget* Widget) {
    // Qt sends no drag events to a widget that does not accept drops.
    Widget->setAcceptDrops(true);
    Widget->installEventFilter(this);
}

bool FileDropFilter::eventFilter(QObject* Watched, QEvent* Event) {
    (void)Watched;
    const QEvent::Type type = Event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    auto* drop = static_cast<QDropEvent*>(Event);
    // Asked again on every enter, move and drop, so turning acceptance off during a drag lets the
    // drop through to the widget.
    if (!accepts_ || !accepts_()) return false;
    const QStringList files = LocalFiles(drop->mimeData());
    if (files.isEmpty()) return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // Enter and move are accepted only so that the cursor shows a copy; the message waits for the
    // drop.
    if (type != QEvent::Drop) return true;
    // Becomes null if handling the message destroys the control, so the exception handler never
    // gets a dangling pointer.
    QPointer<TWinControl> control(control_);
    try {
        TStringList names;
        names.SetQStringList(files);
        control_->Perform(WM_DROPFILES, WPARAM(&names));
    } catch (...) {
        ApplicationHandleException(control.data());
    }
    return true;
}

} // namespace mox::stdctrls
