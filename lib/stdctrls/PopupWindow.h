#pragma once
// The window a combo edit drops down: it floats over every window, never takes the activation or
// the focus from the form that holds the edit, and can carry a bottom bar with a close button and
// a size grip. Its owner and parent is the combo edit; its window is a window of the desktop.
#include <QPoint>
#include <QSize>

#include "lib/stdctrls/EditTypes.h"
#include "vcl/Controls.h"

class QPainter;
class TmoxCustomComboEdit;

class TmoxCustomPopupWindow : public TCustomControl {
    Q_OBJECT
public:
    // The popup is smaller than this neither by the grip nor by the program's drop-down sizes.
    static constexpr int MinTrackSize = 100;

    explicit TmoxCustomPopupWindow(TComponent* AOwner);
    ~TmoxCustomPopupWindow() override;

    // The parts of the bottom bar; the bar exists while the set is not empty. A change closes an
    // open drop-down without accepting first.
    TPopupWindowOptions Options() const { return options_; }
    void SetOptions(TPopupWindowOptions Value);
    // The height of the bottom bar: the style's scroll-bar extent plus 4, fixed at creation.
    int BarHeight() const { return barHeight_; }
    // The combo edit it drops down from (its owner), or null.
    TmoxCustomComboEdit* ComboEdit() const;
    // Closes the owner's drop-down.
    virtual void CloseUp(bool Accept);

    // The close button and the size grip, in the popup's own pixels.
    TRect CloseButtonRect() const;
    TRect SizeGripRect() const;
    bool CloseButtonHot() const { return closeHot_; }
    bool CloseButtonPressed() const { return closePressed_; }

    void AdjustClientRect(TRect& Rect) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    QWidget* CreateWindowHandle(const TCreateParams& Params) override;
    // Paints the bar over what Paint drew.
    void PaintWindow() override;
    void KeyPress(Char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMMouseLeave(TMessage& Message) override;
    void WMCancelMode(TMessage& Message) override;

private:
    void PaintBar(QPainter& Painter);
    void SetCloseState(bool Hot, bool Pressed);

    TPopupWindowOptions options_;
    int barHeight_ = 0;
    bool closeHot_ = false;
    bool closePressed_ = false;
    // The grip drag: where it started (screen) and the size then.
    bool sizing_ = false;
    QPoint sizingFrom_;
    QSize sizingSize_;
};
