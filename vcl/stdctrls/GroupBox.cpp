/*
 * A group box paints itself through the Qt style's group box control on its own canvas, and
 * shrinks its client rectangle so that aligned children sit inside the frame and below the
 * caption. The font's line height sets where that area begins, so a font change realigns the
 * children. A caption change repaints and realigns too.
 */
#include "vcl/stdctrls/GroupBox.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    // csAcceptsControls lets other controls be placed inside the box.
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks |
                    csReplicatable);
    SetColor(clBtnFace);
    SetParentColor(true);
    SetBounds(0, 0, 185, 105);
}

void TCustomGroupBox::AdjustClientRect(TRect& Rect) {
    TCustomControl::AdjustClientRect(Rect);
    // The caption's line, then the frame's two pixels all round.
    Rect.Top += QFontMetrics(Font()->Handle()).height();
    InflateRect(Rect, -2, -2);
}

void TCustomGroupBox::Paint() {
    QWidget* widget = ControlWidget();
    Canvas()->Font()->Assign(Font());
    Canvas()->WithPainter([&](QPainter& painter) {
        QStyleOptionGroupBox option;
        option.initFrom(widget);
        option.rect = ToQRect(ClientRect());
        option.text = Caption();
        option.textAlignment = Qt::AlignLeft;
        // A disabled box draws its caption in clGrayText and clears State_Enabled, so the style
        // draws the frame disabled as well.
        option.textColor = ColorToQColor(Enabled() ? Font()->Color() : TColor(clGrayText));
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        option.features = QStyleOptionFrame::None;
        if (!Enabled()) option.state &= ~QStyle::State_Enabled;
        painter.setFont(Font()->Handle());
        widget->style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, widget);
    });
}

void TCustomGroupBox::CMTextChanged(TMessage& Message) {
    TCustomControl::CMTextChanged(Message);
    Invalidate();
    Realign();
}

void TCustomGroupBox::CMFontChanged(TMessage& Message) {
    TCustomControl::CMFontChanged(Message);
    // The caption line's height follows the font, so the client area's top moves.
    Realign();
}

void TCustomGroupBox::CMDialogChar(TMessage& Message) {
    // The character is upper-cased before the accelerator test; a match on a focusable box focuses
    // its first control and sets Result 1 to mark the key as used. Anything else goes to the
    // inherited handler.
    if (IsAccel(Word(QChar(char16_t(Message.WParam)).toUpper().unicode()), Caption()) && CanFocus()) {
        SelectFirst();
        Message.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(Message);
}
