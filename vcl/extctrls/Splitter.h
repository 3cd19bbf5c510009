#pragma once
// TSplitter: a bar aligned beside another control (its neighbour) that resizes the neighbour when
// the user drags it. The neighbour never gets smaller than MinSize (or snaps to 0 with AutoSnap)
// and leaves at least MinSize to the rest of the parent; OnCanResize may change or refuse a size.
#include <QPointer>
#include <memory>

#include "vcl/controls/GraphicControl.h"
#include "vcl/extctrls/ExtCtrlsTypes.h"

class QWidget;

// The splitter's resize check: NewSize is the neighbour's proposed width or height.
using TSplitterCanResizeEvent = std::function<void(TObject* Sender, int& NewSize, bool& Accept)>;
Q_DECLARE_METATYPE(TSplitterCanResizeEvent)

class TSplitter : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool AutoSnap READ AutoSnap WRITE SetAutoSnap)
    Q_PROPERTY(bool Beveled READ Beveled WRITE SetBeveled)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)
    Q_PROPERTY(int MinSize READ MinSize WRITE SetMinSize)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(ExtCtrls::TResizeStyle ResizeStyle READ ResizeStyle WRITE SetResizeStyle)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    MOX_DEFAULT(Align, alLeft)
    MOX_DEFAULT(AutoSnap, True)
    MOX_DEFAULT(Beveled, False)
    MOX_DEFAULT(Color, clBtnFace)
    MOX_DEFAULT(Cursor, -14)
    MOX_DEFAULT(MinSize, 30)
    MOX_DEFAULT(ParentColor, True)
    MOX_DEFAULT(ResizeStyle, rsPattern)
    MOX_DEFAULT(Visible, True)
    MOX_DEFAULT(Width, 3)
    // The splitter's own resize check takes the place of the control's.
    MOX_EVENT(TSplitterCanResizeEvent, OnCanResize)
    MOX_EVENT(TNotifyEvent, OnMoved)
    MOX_EVENT(TNotifyEvent, OnPaint)
public:
    explicit TSplitter(TComponent* AOwner);
    ~TSplitter() override;

    bool AutoSnap() const { return autoSnap_; }
    void SetAutoSnap(bool Value) { autoSnap_ = Value; }
    bool Beveled() const { return beveled_; }
    void SetBeveled(bool Value);
    // The smallest size of the neighbour, and of the space left beside it; at least 1.
    int MinSize() const { return minSize_; }
    void SetMinSize(int Value);
    TResizeStyle ResizeStyle() const { return resizeStyle_; }
    void SetResizeStyle(TResizeStyle Value) { resizeStyle_ = Value; }
    // A vertical splitter (left, right) shows the horizontal split cursor and keeps its width; a
    // horizontal one the vertical cursor and its height.
    void SetAlign(TAlign Value);

    // The control the splitter resizes: the visible control whose edge touches the splitter on its
    // aligned side; null when there is none.
    TControl* FindControl() const;
    // Whether a drag is under way.
    bool Sizing() const { return control_ != nullptr; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMCancelMode(TMessage& Message) override;

    // The size check during a drag: clamps the size to the limits (snapping to 0 with AutoSnap),
    // then asks CanResize. True when the size may be taken.
    virtual bool DoCanResize(int& NewSize);
    // Raises OnCanResize.
    virtual bool CanResize(int& NewSize);
    using TGraphicControl::CanResize;
    // Gives the neighbour the new size (raising Moved when it changed).
    virtual void UpdateControlSize();
    // Every step of a drag: the proposed size from the mouse, checked and shown.
    virtual void UpdateSize(int X, int Y);
    // The end of a drag: the line goes and the drag state is cleared.
    virtual void StopSizing();
    // Raises OnMoved.
    virtual void Moved();

    // The neighbour's size before the drag, the size the drag proposes now, the largest it may get.
    int OldSize() const { return oldSize_; }
    int NewSize() const { return newSize_; }
    int MaxSize() const { return maxSize_; }

private:
    bool Vertical() const { return Align() == alLeft || Align() == alRight; }
    void ShowLine();
    void HideLine();

    int minSize_ = 30;
    bool autoSnap_ = true;
    bool beveled_ = false;
    TResizeStyle resizeStyle_ = rsPattern;
    TControl* control_ = nullptr;
    TPoint downPos_;
    int oldSize_ = 0;
    int newSize_ = 0;
    int maxSize_ = 0;
    int split_ = 0;
    QPointer<QWidget> line_;
};
