#pragma once
// TSpeedButton: a button without a window of its own, for tool bars. It shows a glyph strip (up,
// disabled, down and exclusive frames) beside its caption; buttons of one GroupIndex (other than 0)
// on the same parent stay down one at a time, like radio buttons, and AllowAllUp lets the last
// one come up too.
#include <memory>

#include "vcl/buttons/ButtonsTypes.h"
#include "vcl/controls/GraphicControl.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/menus/PopupMenu.h"

class TSpeedButton : public TGraphicControl {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_POPUP
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE SetAllowAllUp)
    Q_PROPERTY(Controls::TBiDiMode BiDiMode READ BiDiMode WRITE SetBiDiMode)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(TBitmap* Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(Buttons::TButtonLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    MOX_DEFAULT(AllowAllUp, False)
    MOX_DEFAULT(BiDiMode, bdLeftToRight)
    MOX_DEFAULT(Caption, "")
    MOX_DEFAULT(GroupIndex, 0)
    MOX_DEFAULT(Down, False)
    MOX_DEFAULT(Flat, False)
    MOX_DEFAULT(Layout, blGlyphLeft)
    MOX_DEFAULT(Margin, -1)
    MOX_DEFAULT(NumGlyphs, 1)
    MOX_DEFAULT(Spacing, 4)
    MOX_DEFAULT(Transparent, True)
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool Value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int Value);
    // Only a button of a group stays down; pressing one down raises the others of its group, and
    // the last one down comes up only with AllowAllUp.
    bool Down() const { return down_; }
    void SetDown(bool Value);
    // A flat button shows its edge only under the mouse and while pressed.
    bool Flat() const { return flat_; }
    void SetFlat(bool Value);
    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(TBitmap* Value) { glyph_->Assign(Value); }
    TNumGlyphs NumGlyphs() const { return numGlyphs_; }
    // 1 to 4; other values are taken as 1.
    void SetNumGlyphs(TNumGlyphs Value);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout Value);
    int Margin() const { return margin_; }
    void SetMargin(int Value);
    int Spacing() const { return spacing_; }
    void SetSpacing(int Value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool Value);

    // How the button looks now.
    TButtonState State() const { return state_; }
    bool MouseInControl() const { return mouseInControl_; }

    void Click() override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    // Another button of the parent went down: one of the same group comes up.
    virtual void CMButtonPressed(TMessage& Message);
    // Tells the other buttons of the group that this one is down.
    void UpdateExclusive();

private:
    bool Inside(int X, int Y) const { return X >= 0 && X < Width() && Y >= 0 && Y <= Height(); }

    std::unique_ptr<TBitmap> glyph_;
    TNumGlyphs numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    bool flat_ = false;
    bool transparent_ = true;
    bool dragging_ = false;
    bool mouseInControl_ = false;
    TButtonState state_ = bsUp;
};
