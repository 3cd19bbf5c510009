#pragma once
// TmoxCustomColorComboBox and TmoxColorComboBox: a choice of colour. It lists "Default", the 16
// standard colours, the 25 system colours and "Custom..." (as Options say), each with a framed
// swatch, with or without its name (names only hide with whole-row selection); choosing "Custom..."
// opens the colour dialog on close-up. Each item's object is its entry number in the names table.
#include <memory>

#include "lib/listcombo/ColorNames.h"
#include "lib/listcombo/ComboBox.h"
#include "vcl/Dialogs.h"

class TmoxCustomColorComboBox : public TmoxCustomOwnerDrawComboBox {
    Q_OBJECT
public:
    explicit TmoxCustomColorComboBox(TComponent* AOwner);
    ~TmoxCustomColorComboBox() override;

    TColorListOptions Options() const { return options_; }
    void SetOptions(TColorListOptions Value);
    TmoxColorNames* ColorNames() const { return names_.get(); }
    void SetColorNames(TmoxColorNames* Value) { names_->Assign(Value); }
    TColor CustomColor() const { return customColor_; }
    void SetCustomColor(TColor Value);
    TColor DefaultColor() const { return defaultColor_; }
    void SetDefaultColor(TColor Value);
    // The colour dialog's 16 custom colours ("ColorA=" to "ColorP=").
    TStrings* CustomColors() const { return customColors_.get(); }
    void SetCustomColors(TStrings* Value) { customColors_->Assign(Value); }
    TColorDialogOptions ColorDialogOptions() const { return dialogOptions_; }
    void SetColorDialogOptions(TColorDialogOptions Value) { dialogOptions_ = Value; }
    // Turning the names off also turns RowSelect on.
    bool ShowColorNames() const { return showColorNames_; }
    void SetShowColorNames(bool Value);
    // Turning RowSelect off also turns the names on.
    void SetRowSelect(bool Value) override;

    // The chosen item's colour (DefaultColor without a choice). Setting it chooses the first item of
    // that colour; a colour that is not listed becomes CustomColor and chooses "Custom..." when it
    // is listed, else nothing. OnChange is raised.
    TColor SelectedColor() const;
    void SetSelectedColor(TColor Value);
    Q_INVOKABLE bool IsSelectedColorStored() const { return SelectedColor() != defaultColor_; }
    // DefaultColor for an index off the items; the entry's colour otherwise.
    TColor ItemColor(int Index) const;
    // Lists the entries again with their current names, keeping the chosen entry while it is
    // listed (else the chosen colour).
    void BuildColorList();

protected:
    void CreateWnd() override;
    void DestroyWnd() override;
    int GetImagesWidth() override;
    void DrawItemImages(int Index, const TRect& Rect, int ImageIndex, int StateIndex, int OverlayIndex,
                        TOwnerDrawState State) override;
    // "Custom..." accepted opens the colour dialog; confirming it takes its colours.
    void CloseUp(bool& Accept) override;

private:
    int EntryOf(int Index) const;
    void Choose(int Entry, TColor Color);
    void DrawSwatch(int Index, const TRect& Rect, TOwnerDrawState State);

    std::unique_ptr<TmoxColorNames> names_;
    std::unique_ptr<TStringList> customColors_;
    TColorListOptions options_ = cloStandard | cloSystem | cloCustom | cloDefault;
    TColor customColor_ = clBlack;
    TColor defaultColor_ = clBlack;
    TColorDialogOptions dialogOptions_ = cdFullOpen;
    bool showColorNames_ = true;
    // The choice while there is no window: its colour and, once a window had it, its entry.
    TColor savedColor_ = clBlack;
    int savedEntry_ = -1;
    bool creating_ = false;
};

class TmoxColorComboBox : public TmoxCustomColorComboBox {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    Q_PROPERTY(TmoxColorNames* ColorNames READ ColorNames WRITE SetColorNames)
    Q_PROPERTY(CommonDialogs::TColorDialogOptions ColorDialogOptions READ ColorDialogOptions WRITE
                   SetColorDialogOptions)
    Q_PROPERTY(TColor CustomColor READ CustomColor WRITE SetCustomColor)
    Q_PROPERTY(TStrings* CustomColors READ CustomColors WRITE SetCustomColors)
    Q_PROPERTY(TColor DefaultColor READ DefaultColor WRITE SetDefaultColor)
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE SetDropDownCount)
    Q_PROPERTY(int DropDownWidth READ DropDownWidth WRITE SetDropDownWidth)
    Q_PROPERTY(moxListCombo::TColorListOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(bool RowSelect READ RowSelect WRITE SetRowSelect)
    Q_PROPERTY(TColor SelectedColor READ SelectedColor WRITE SetSelectedColor)
    Q_PROPERTY(bool ShowColorNames READ ShowColorNames WRITE SetShowColorNames)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(ColorDialogOptions, [cdFullOpen])
    MOX_DEFAULT(CustomColor, clBlack)
    MOX_DEFAULT(DefaultColor, clBlack)
    MOX_DEFAULT(DropDownCount, 8)
    MOX_DEFAULT(DropDownWidth, 0)
    MOX_DEFAULT(Options, [cloStandard, cloSystem, cloCustom, cloDefault])
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(RowSelect, True)
    MOX_DEFAULT(ShowColorNames, True)
    MOX_DEFAULT(TabStop, True)
    MOX_STORED(SelectedColor, IsSelectedColorStored)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TmoxColorComboBox(TComponent* AOwner) : TmoxCustomColorComboBox(AOwner) {}
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
