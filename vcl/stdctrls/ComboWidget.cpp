#include "vcl/stdctrls/ComboWidget_p.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <utility>

#include "vcl/controls/KeyMapping.h"
#include "vcl/controls/WinControl.h"
#include "vcl/stdctrls/QtButtons_p.h"

namespace mox::stdctrls {

ComboWidget::ComboWidget(TWinControl* Control, QWidget* Parent)
    : QComboBox(Parent), control_(Control), view_(new ComboListView) {
    setView(view_);
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
}

void ComboWidget::showPopup() {
    if (view_->isVisible()) return;
    if (DroppingDown) Guarded(control_.data(), [&] { DroppingDown(); });
    accepted_ = false;
    QComboBox::showPopup();
    open_ = view_->isVisible();
    // The list may also close without hidePopup (a click elsewhere): its container's hiding tells.
    if (QWidget* container = view_->parentWidget(); container && container != watchedContainer_) {
        container->installEventFilter(this);
        watchedContainer_ = container;
    }
}

void ComboWidget::hidePopup() {
    if (closing_) return;
    closing_ = true;
    QComboBox::hidePopup();
    closing_ = false;
    ReportClosed();
}

void ComboWidget::ReportClosed() {
    if (!open_) return;
    open_ = false;
    const bool accepted = accepted_;
    accepted_ = false;
    // An accepted row is the combo's choice by the time the close-up is reported, as on the
    // platform; Qt would choose it only afterwards (and still reports the choice as activated).
    const QModelIndex chosen = view_->currentIndex();
    if (accepted && chosen.isValid() && chosen.row() != currentIndex()) setCurrentIndex(chosen.row());
    if (ClosedUp) Guarded(control_.data(), [&] { ClosedUp(accepted); });
}

bool ComboWidget::PassKeyToControl(QKeyEvent* Event, bool* KeyDownTaken) {
    if (KeyDownTaken) *KeyDownTaken = false;
    TWinControl* control = control_.data();
    if (!control) return false;
    const TShiftState shift = KeyEventShiftState(*Event);
    Word key = QtKeyToVirtualKey(Event->key(), Event->modifiers());
    bool swallowed = false;
    Guarded(control, [&] {
        if (key && control->DoKeyDown(key, shift)) {
            swallowed = true;
            if (KeyDownTaken) *KeyDownTaken = true;
            return;
        }
        const QString text = Event->text();
        if (text.size() == 1 && text.at(0).unicode() != 0x7F) {
            Char typed = text.at(0);
            if (control->DoKeyPress(typed)) swallowed = true;
        }
    });
    return swallowed;
}

bool ComboWidget::ClosesList(const QKeyEvent* Event) {
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
    case Qt::Key_F4:
        return true;
    case Qt::Key_Down:
        return Event->modifiers() & Qt::AltModifier;
    default:
        return Event->matches(QKeySequence::Cancel);
    }
}

bool ComboWidget::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == watchedContainer_ && Event->type() == QEvent::Hide && !closing_) ReportClosed();
    if (Watched == view_ && Event->type() == QEvent::ShortcutOverride) {
        // The list closes on the shortcut check of Enter, Escape and the like: the control sees the
        // key now, while the list is still down, and the choice is taken as accepted or not.
        auto* key = static_cast<QKeyEvent*>(Event);
        if (!ClosesList(key) || !view_->isVisible()) return QComboBox::eventFilter(Watched, Event);
        // A key the control takes in KeyDown keeps the list down; one it takes in KeyPress only
        // loses its character, as the platform's list closes on the key, not on the character.
        bool keyDownTaken = false;
        keyPassedEarly_ = key->key();
        swallowedEarly_ = PassKeyToControl(key, &keyDownTaken);
        if (keyDownTaken) {
            key->accept();
            return true;
        }
        const QModelIndex current = view_->currentIndex();
        accepted_ =
            !key->matches(QKeySequence::Cancel) && current.isValid() && (current.flags() & Qt::ItemIsEnabled);
        return QComboBox::eventFilter(Watched, Event);
    }
    if (Watched == view_ && Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if (keyPassedEarly_ && key->key() == keyPassedEarly_) {
            keyPassedEarly_ = 0;
            return std::exchange(swallowedEarly_, false);
        }
        keyPassedEarly_ = 0;
        if (PassKeyToControl(key)) return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Select)
            accepted_ = view_->currentIndex().isValid();
        return false;
    }
    if (Watched == view_->viewport() && Event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(Event);
        const QModelIndex index = view_->indexAt(mouse->position().toPoint());
        accepted_ = index.isValid() && (index.flags() & Qt::ItemIsEnabled);
    }
    return QComboBox::eventFilter(Watched, Event);
}

void ComboWidget::paintEvent(QPaintEvent* Event) {
    if (!PaintEditArea || isEditable()) {
        QComboBox::paintEvent(Event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect area =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    PaintEditArea(&painter, area);
}

} // namespace mox::stdctrls
