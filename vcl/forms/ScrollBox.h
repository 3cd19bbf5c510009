#pragma once
// TScrollBox: a windowed control whose children scroll, over a QScrollArea. The children sit in
// the scrolled area at their own positions; the scroll bars' ranges cover them (AutoScroll) or
// are set by the program.
#include <memory>

#include "vcl/classes/Persistent.h"
#include "vcl/classes/Published.h"
#include "vcl/controls/WinControl.h"
#include "vcl/forms/CustomForm.h"

class QScrollArea;
class QScrollBar;
class TScrollBox;

namespace ScrollBoxTypes {
Q_NAMESPACE
enum TScrollBarKind {
    sbHorizontal,
    sbVertical
};
Q_ENUM_NS(TScrollBarKind)
} // namespace ScrollBoxTypes
using ScrollBoxTypes::TScrollBarKind;
using enum ScrollBoxTypes::TScrollBarKind;

// One scroll bar of a scroll box: the size of the area it scrolls over and how far it is scrolled.
class TControlScrollBar : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int Increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int Range READ Range WRITE SetRange)
    Q_PROPERTY(bool Tracking READ Tracking WRITE SetTracking)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    MOX_DEFAULT(Increment, 8)
    MOX_DEFAULT(Margin, 0)
    MOX_DEFAULT(Position, 0)
    MOX_DEFAULT(Range, 0)
    MOX_DEFAULT(Tracking, False)
    MOX_DEFAULT(Visible, True)
public:
    TControlScrollBar(TScrollBox* Control, TScrollBarKind Kind);
    void Assign(TPersistent* Source) override;

    TScrollBarKind Kind() const { return kind_; }
    // The extent of the scrolled area in pixels; with AutoScroll the children's extent.
    int Range() const { return range_; }
    // Setting a range turns AutoScroll off, as the platform does.
    void SetRange(int Value);
    // 0 up to Range less the visible size.
    int Position() const;
    void SetPosition(int Value);
    int Increment() const { return increment_; }
    void SetIncrement(int Value);
    // Space kept after the last child when the range follows the children.
    int Margin() const { return margin_; }
    void SetMargin(int Value);
    bool Tracking() const { return tracking_; }
    void SetTracking(bool Value) { tracking_ = Value; }
    bool Visible() const { return visible_; }
    void SetVisible(bool Value);
    // Whether the bar shows: the range exceeds the visible size.
    bool IsScrollBarVisible() const;

private:
    friend class TScrollBox;
    QScrollBar* Bar() const;

    TScrollBox* control_;
    TScrollBarKind kind_;
    int range_ = 0;
    int position_ = 0;
    int increment_ = 8;
    int margin_ = 0;
    bool tracking_ = false;
    bool visible_ = true;
};

class TScrollBox : public TWinControl {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_COLOR
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool AutoScroll READ AutoScroll WRITE SetAutoScroll)
    Q_PROPERTY(CustomForms::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TControlScrollBar* HorzScrollBar READ HorzScrollBar WRITE SetHorzScrollBar)
    Q_PROPERTY(TControlScrollBar* VertScrollBar READ VertScrollBar WRITE SetVertScrollBar)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(AutoScroll, True)
    MOX_DEFAULT(BorderStyle, bsSingle)
    MOX_DEFAULT(Color, clBtnFace)
    MOX_DEFAULT(ParentColor, True)
    MOX_DEFAULT(TabOrder, -1)
    MOX_DEFAULT(TabStop, False)
public:
    explicit TScrollBox(TComponent* AOwner);
    ~TScrollBox() override;

    TControlScrollBar* HorzScrollBar() const { return horz_.get(); }
    void SetHorzScrollBar(TControlScrollBar* Value) { horz_->Assign(Value); }
    TControlScrollBar* VertScrollBar() const { return vert_.get(); }
    void SetVertScrollBar(TControlScrollBar* Value) { vert_->Assign(Value); }
    // Whether the ranges follow the children.
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool Value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);

    // Scrolls so that the control (a child at any depth) is in view.
    void ScrollInView(TControl* AControl);
    QWidget* ClientWidget() override;
    QScrollArea* ScrollArea() const;
    void AdjustClientRect(TRect& Rect) override;
    void AlignControls(TControl* AControl, TRect& Rect) override;

protected:
    QWidget* CreateWindowHandle(const TCreateParams& Params) override;
    void CreateWnd() override;
    void WMSize(TMessage& Message) override;
    // Recomputes the ranges (AutoScroll) and sizes the scrolled area to them.
    virtual void UpdateScrollBars();

private:
    friend class TControlScrollBar;
    std::unique_ptr<TControlScrollBar> horz_;
    std::unique_ptr<TControlScrollBar> vert_;
    bool autoScroll_ = true;
    TBorderStyle borderStyle_ = bsSingle;
    bool updating_ = false;
};
