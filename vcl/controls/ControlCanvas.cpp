/*
 * Gives a control a canvas that draws into an off-screen QImage the size of the widget, which is
 * then copied to the widget. EnsureImage creates or resizes that image. Changed, called for
 * drawing outside a paint, queues one widget update at a time. PaintWidget holds the canvas lock,
 * runs the Paint callback only when the image is marked dirty, and always copies the requested
 * rectangle to the screen.
 */
#include "vcl/controls/ControlCanvas.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPainter>
#include <QThread>
#include <QWidget>
#include <algorithm>

#include "vcl/controls/Control.h"
#include "vcl/sysutils/ScopeExit.h"

TControlCanvas::TControlCanvas(TControl* Control) : control_(Control) {}

// Detaches the canvas from image_ before that member is destroyed.
TControlCanvas::~TControlCanvas() { SetDevice(nullptr); }

bool TControlCanvas::EnsureImage(const QSize& Size, bool Transparent) {
    // A zero or negative side becomes 1: a 0×300 request makes a 1×300 image.
    const QSize size(std::max(1, Size.width()), std::max(1, Size.height()));
    // Returns false when nothing changes, so the existing image and its dirty flag stay as they
    // are.
    if (!image_.isNull() && image_.size() == size && transparent_ == Transparent) return false;
    QImage image(size, Transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(Transparent || !control_ ? QColor(Qt::transparent) : ColorToQColor(control_->Color()));
    // What was drawn before stays where it was.
    if (!image_.isNull()) {
        QPainter p(&image);
        // Source copies the old pixels, alpha included, instead of blending them over the fill.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(image);
    transparent_ = Transparent;
    SetDevice(&image_);
    // A new or resized image needs a full repaint on the next PaintWidget.
    dirty_ = true;
    return true;
}

void TControlCanvas::CreateHandle() {
    if (!control_) return;
    EnsureImage(QSize(control_->ClientWidth(), control_->ClientHeight()), transparent_);
}

void TControlCanvas::Changed() {
    TCanvas::Changed();
    if (painting_ || !control_) return;
    // Drawn outside a paint: the widget shows the image on its next paint, soon.
    if (showPending_.exchange(true)) return;
    QMetaObject::invokeMethod(
        control_,
        [this] {
            showPending_ = false;
            if (QWidget* w = control_->ControlWidget()) w->update();
        },
        Qt::QueuedConnection);
}

void TControlCanvas::PaintWidget(QWidget* Widget, const QRect& Rect, bool Transparent,
                                 const std::function<void()>& Paint) {
    Lock();
    // Runs on every exit, including a thrown Paint, so the lock is always released and painting_
    // always reset.
    const mox::sysutils::ScopeExit unlock([this] {
        painting_ = false;
        DetachPainter();
        Unlock();
    });
    EnsureImage(Widget->size(), Transparent);
    if (dirty_.exchange(false)) {
        painting_ = true;
        // A transparent image is cleared first, or the previous frame would show through the new
        // one.
        if (Transparent) image_.fill(Qt::transparent);
        QPainter painter(&image_);
        AttachPainter(&painter);
        try {
            Paint();
        } catch (...) {
            DetachPainter();
            painter.end();
            QPainter screen(Widget);
            // Shows whatever Paint drew before it threw, then lets the exception continue.
            screen.drawImage(Rect, image_, Rect);
            throw;
        }
        DetachPainter();
        painting_ = false;
    }
    QPainter screen(Widget);
    if (Transparent) screen.setCompositionMode(QPainter::CompositionMode_SourceOver);
    screen.drawImage(Rect, image_, Rect);
}
