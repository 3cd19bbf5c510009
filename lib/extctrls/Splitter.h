#pragma once
// TmoxSplitter: the platform splitter with a hot spot, a small button-like strip in its middle. A
// click on it collapses the neighbour to its snap size (MinSize with AutoSnap, else 0) and the next
// click restores the size it had; the arrows on it point the way the next click moves the splitter.
#include "vcl/ExtCtrls.h"

class TmoxSplitter : public TSplitter {
    Q_OBJECT
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(TColor HotSpotHighlight READ HotSpotHighlight WRITE SetHotSpotHighlight)
    Q_PROPERTY(bool HotSpotVisible READ HotSpotVisible WRITE SetHotSpotVisible)
    MOX_DEFAULT(Align, alLeft)
    MOX_DEFAULT(HotSpotHighlight, clWindow)
    MOX_DEFAULT(HotSpotVisible, True)
    MOX_DEFAULT(Width, 9)
    MOX_EVENT(TNotifyEvent, OnHotSpotClick)
public:
    explicit TmoxSplitter(TComponent* AOwner);

    void SetAlign(TAlign Value);
    TColor HotSpotHighlight() const { return hotSpotHighlight_; }
    void SetHotSpotHighlight(TColor Value);
    bool HotSpotVisible() const { return hotSpotVisible_; }
    void SetHotSpotVisible(bool Value);

    // The hot spot in client coordinates: 120 by 8 (top, bottom) or 8 by 120 (left, right), centred;
    // empty for other alignments.
    TRect GetHotSpotRect() const;
    // The control the hot spot collapses: the first visible, enabled child of the parent just outside
    // the splitter on its aligned side (one of size 0 is found too); null when there is none.
    TControl* FindNeighbour() const;
    // The neighbour's size before the hot spot collapsed it; 0 when it is not collapsed.
    int SavedSize() const { return savedSize_; }
    bool MouseInHotSpot() const { return mouseInHotSpot_; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMMouseLeave(TMessage& Message) override;
    void StopSizing() override;
    // Collapses or restores the neighbour, then raises OnHotSpotClick.
    virtual void HotSpotClick();
    void SetNeighbourSize(TControl* Neighbour, int Size);
    void DrawHotSpot();
    void DrawArrow(int X, int Y, bool Horizontal, bool Forward);
    void SetMouseInHotSpot(bool Value);

private:
    int SnapSize() const { return AutoSnap() ? MinSize() : 0; }

    TColor hotSpotHighlight_ = clWindow;
    bool hotSpotVisible_ = true;
    bool hotSpotPressed_ = false;
    bool mouseInHotSpot_ = false;
    TCursor savedCursor_ = 0;
    int savedSize_ = 0;
};
