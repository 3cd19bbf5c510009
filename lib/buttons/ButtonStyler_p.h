#pragma once
// Paints a Qt button as the native button shows its style bits (ButtonStyles.h): the bevel or the
// indicator from Qt's style, the caption by drawItemText with the alignment, layout and word wrap
// the bits ask for, a glyph by drawItemPixmap instead of the caption, the push-like look as a push
// bevel that stays down while checked, and the caption of a check box or radio button on the left
// with BS_LEFTTEXT. Changing the bits restyles and repaints the same widget, so its state and the
// focus stay.
#include <QImage>
#include <QObject>

class QAbstractButton;
class QPainter;

namespace mox::buttons {

class ButtonStyler : public QObject {
    Q_OBJECT
public:
    // Paints Button from now on (call it after every other event filter is installed); the styler
    // is a child of the button and goes with it.
    static ButtonStyler* Attach(QAbstractButton* Button);
    // The styler attached to Widget, or null.
    static ButtonStyler* Of(const QObject* Widget);

    unsigned Style() const { return style_; }
    // Takes the new bits and glyph and repaints.
    void Restyle(unsigned Style, const QImage& Glyph);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    explicit ButtonStyler(QAbstractButton* Button);
    void Paint();
    // Draws the glyph or the caption into Area with the bits' alignment.
    void PaintContents(QPainter& Painter, const QRect& Area, bool Push) const;
    int AlignmentFlags(bool Push) const;

    QAbstractButton* button_;
    unsigned style_ = 0;
    QImage glyph_;
};

} // namespace mox::buttons
