#include "vcl/stdctrls/TextDrop_p.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include "vcl/classes/ExceptionDisplay.h"

namespace mox::stdctrls {

TextDropFilter::TextDropFilter(QWidget* Widget, std::function<bool()> CanDrop,
                               std::function<void(const QString&, const QPoint&)> Drop)
    : QObject(Widget), canDrop_(std::move(CanDrop)), drop_(std::move(Drop)) {
    Widget->setAcceptDrops(true);
    Widget->installEventFilter(this);
}

bool TextDropFilter::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type type = Event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    auto* drop = static_cast<QDropEvent*>(Event);
    const QMimeData* data = drop->mimeData();
    if (!data || !data->hasText()) return false;
    // The widget's own handling would insert the text past the edit's paste: refused here instead.
    if (!canDrop_ || !canDrop_()) {
        drop->ignore();
        return true;
    }
    // Copied, never moved: the edit's paste may refuse or change the text, and the source keeps it.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type != QEvent::Drop) return true;
    const QPoint global = static_cast<QWidget*>(Watched)->mapToGlobal(drop->position().toPoint());
    try {
        drop_(data->text(), global);
    } catch (...) {
        ApplicationHandleException(nullptr);
    }
    return true;
}

} // namespace mox::stdctrls
