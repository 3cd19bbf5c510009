// The native button's styles drawn with Qt's style. The Qt button keeps everything but its face:
// clicks, keys, checked state, accessibility. An event filter replaces its paint event, so the
// styles work on the buttons the framework already makes without another widget class.
#include "lib/buttons/ButtonStyler_p.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include "vcl/stdctrls/ButtonStyles.h"

namespace mox::buttons {

// As the button's child, the styler is deleted with it; the object name is the key that Of looks
// up.
ButtonStyler::ButtonStyler(QAbstractButton* Button) : QObject(Button), button_(Button) {
    setObjectName(QStringLiteral("moxButtonStyler"));
}

ButtonStyler* ButtonStyler::Attach(QAbstractButton* Button) {
    ButtonStyler* styler = Of(Button);
    // An existing styler is reused, so calling Attach again on each window creation never adds a
    // second child or a second paint.
    if (!styler) styler = new ButtonStyler(Button);
    // The filter installed last sees the paint event first, before the framework's bridge hands it
    // to the Qt button's own painting.
    Button->removeEventFilter(styler);
    Button->installEventFilter(styler);
    return styler;
}

ButtonStyler* ButtonStyler::Of(const QObject* Widget) {
    // Direct children only, so a styler belonging to a nested button is never returned.
    return Widget ? Widget->findChild<ButtonStyler*>(QStringLiteral("moxButtonStyler"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void ButtonStyler::Restyle(unsigned Style, const QImage& Glyph) {
    style_ = Style;
    // BuildButtonStyle sets BS_BITMAP only for a non-empty bitmap, so an empty glyph clears the
    // image here and the caption is drawn.
    glyph_ = (Style & BS_BITMAP) ? Glyph : QImage();
    // update only schedules a paint event; the filter below catches it.
    button_->update();
}

bool ButtonStyler::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == button_ && Event->type() == QEvent::Paint) {
        Paint();
        // Returning true swallows the paint event, so Qt's own painting of the button never runs;
        // every other event goes on as usual.
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}

int ButtonStyler::AlignmentFlags(bool Push) const {
    // AlignAbsolute keeps left as left even when a radio widget's layout direction is set to
    // right-to-left.
    int flags = Qt::AlignAbsolute;
    // The mask works because BS_CENTER covers both BS_LEFT and BS_RIGHT, as the cases show. With
    // neither bit set, a push face centres the caption and a check or radio caption goes left. For
    // example, BS_RIGHT|BS_TOP gives AlignRight|AlignTop.
    switch (style_ & BS_CENTER) {
    case BS_LEFT: flags |= Qt::AlignLeft; break;
    case BS_RIGHT: flags |= Qt::AlignRight; break;
    case BS_CENTER: flags |= Qt::AlignHCenter; break;
    default: flags |= Push ? Qt::AlignHCenter : Qt::AlignLeft; break;
    }
    switch (style_ & BS_VCENTER) {
    case BS_TOP: flags |= Qt::AlignTop; break;
    case BS_BOTTOM: flags |= Qt::AlignBottom; break;
    default: flags |= Qt::AlignVCenter; break;
    }
    return flags;
}

void ButtonStyler::PaintContents(QPainter& Painter, const QRect& Area, bool Push) const {
    QStyle* style = button_->style();
    const int align = AlignmentFlags(Push);
    if (!glyph_.isNull()) {
        QPixmap pixmap = QPixmap::fromImage(glyph_);
        // A disabled button shows the style's greyed version of the glyph.
        if (!button_->isEnabled()) {
            QStyleOptionButton option;
            option.initFrom(button_);
            pixmap = style->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
        }
        style->drawItemPixmap(&Painter, Area, align, pixmap);
        return;
    }
    // With TextShowMnemonic the '&' marker underlines the next letter instead of showing. The text
    // wraps only with BS_MULTILINE.
    const int flags = align | Qt::TextShowMnemonic | ((style_ & BS_MULTILINE) ? Qt::TextWordWrap : Qt::TextSingleLine);
    // A push face uses the ButtonText role; check and radio captions stand on the window
    // background and use WindowText.
    style->drawItemText(&Painter, Area, flags, button_->palette(), button_->isEnabled(), button_->text(),
                        Push ? QPalette::ButtonText : QPalette::WindowText);
}

void ButtonStyler::Paint() {
    QPainter painter(button_);
    QStyle* style = button_->style();
    const unsigned kind = style_ & BS_TYPEMASK;
    // Every kind except the two push kinds is checkable; a checkable button with BS_PUSHLIKE is
    // drawn as a push button.
    const bool checkable = kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON;
    const bool push = !checkable || (style_ & BS_PUSHLIKE);
    QStyleOptionButton option;
    option.initFrom(button_);
    const bool checked = button_->isChecked();
    const auto* pushButton = qobject_cast<const QPushButton*>(button_);
    if (push) {
        if (pushButton && pushButton->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
        // A push-like check box or radio button stays sunken while it is checked.
        const bool down = button_->isDown() || (checkable && checked);
        option.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        if (checkable && checked) option.state |= QStyle::State_On;
        style->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, button_);
        // The contents are inset by 2 pixels on each side horizontally.
        QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button_).adjusted(2, 0, -2, 0);
        // While down, the contents shift by the style's button offsets, as a pressed button does.
        if (down)
            contents.translate(style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, button_),
                               style->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, button_));
        PaintContents(painter, contents, true);
        if (button_->hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(button_);
            focus.rect = style->subElementRect(QStyle::SE_PushButtonFocusRect, &option, button_);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, button_);
        }
        return;
    }
    const bool radio = kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
    const int w = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &option,
                                     button_);
    const int h = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight,
                                     &option, button_);
    const int spacing = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                                           &option, button_);
    const QRect r = button_->rect();
    const bool leftText = style_ & BS_LEFTTEXT;
    // The indicator stands beside the caption's first or last line, as the layout puts the caption.
    const int line = std::max(h, button_->fontMetrics().height());
    // The default centres the indicator in the whole height. For example, a height of 17 and an
    // indicator of 13 give y = 2. With BS_TOP and a font line of 16, line = 16 and y = 1. With
    // BS_BOTTOM, y = 17 - 16 + 1 = 2.
    int y = (r.height() - h) / 2;
    switch (style_ & BS_VCENTER) {
    case BS_TOP: y = (line - h) / 2; break;
    case BS_BOTTOM: y = r.height() - line + (line - h) / 2; break;
    default: break;
    }
    QStyleOptionButton indicator = option;
    // BS_LEFTTEXT moves the indicator to the right edge, leaving the left part for the caption.
    indicator.rect = QRect(leftText ? r.width() - w : 0, y, w, h);
    // Only a QCheckBox in the partially checked state draws the NoChange mark.
    if (auto* check = qobject_cast<const QCheckBox*>(button_); check && check->checkState() == Qt::PartiallyChecked)
        indicator.state |= QStyle::State_NoChange;
    else
        indicator.state |= checked ? QStyle::State_On : QStyle::State_Off;
    if (button_->isDown()) indicator.state |= QStyle::State_Sunken;
    style->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &indicator, &painter,
                         button_);
    const QRect text = leftText ? QRect(0, 0, r.width() - w - spacing, r.height())
                                : QRect(w + spacing, 0, r.width() - w - spacing, r.height());
    PaintContents(painter, text, false);
    // The focus frame surrounds only a caption's text; a glyph or an empty caption gets none.
    if (button_->hasFocus() && glyph_.isNull() && !button_->text().isEmpty()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(button_);
        const int flags =
            AlignmentFlags(false) | ((style_ & BS_MULTILINE) ? Qt::TextWordWrap : Qt::TextSingleLine);
        // The '&' markers are dropped before measuring, because the drawn text does not show them.
        // The box is then widened by one pixel on each side and clipped to the widget.
        focus.rect = painter.boundingRect(text, flags, QString(button_->text()).remove(QLatin1Char('&')))
                         .adjusted(-1, 0, 1, 0)
                         .intersected(r);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, button_);
    }
}

} // namespace mox::buttons
