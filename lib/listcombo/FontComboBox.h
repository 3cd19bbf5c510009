#pragma once
// TmoxCustomFontComboBox and TmoxFontComboBox: a choice of font family from the screen's fonts, the
// printer's (the outline families, which print as they show) or both, optionally only TrueType
// (outline) or only fixed-pitch ones, sorted, each outline family marked with the "BMP_TRUETYPE"
// glyph and, with fssFontSample, shown in its own font. Each item's object is the family's
// pitch-and-family byte: bit 0 set for a variable pitch, bit 2 (4) for an outline font.
#include <memory>

#include "lib/listcombo/ComboBox.h"

class TmoxCustomFontComboBox : public TmoxCustomOwnerDrawComboBox {
    Q_OBJECT
public:
    explicit TmoxCustomFontComboBox(TComponent* AOwner);
    ~TmoxCustomFontComboBox() override;

    static constexpr int VariablePitchBit = 1;
    static constexpr int TrueTypeBit = 4;

    TFontDevice FontDevice() const { return fontDevice_; }
    void SetFontDevice(TFontDevice Value);
    TFontTypes FontTypes() const { return fontTypes_; }
    void SetFontTypes(TFontTypes Value);
    TFontShowStyle ShowStyle() const { return showStyle_; }
    void SetShowStyle(TFontShowStyle Value);
    // The chosen family ("" for none). Setting it chooses the item of exactly that name (none when
    // it is not listed) and raises OnChange; before the window exists it is kept for the list.
    String FontName() const;
    void SetFontName(const String& Value);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int Value) { fontSize_ = Value; }
    TFontStyles FontStyle() const { return fontStyle_; }
    void SetFontStyle(TFontStyles Value) { fontStyle_ = Value; }
    // A font of FontName, FontStyle and FontSize, made anew on each read; owned by the control.
    TFont* SelectedFont();
    // The pitch-and-family byte of an item (0 off the items).
    int PitchAndFamily(int Index) const;

    // Lists the families again and chooses the name chosen before.
    void BuildFontList();

protected:
    void CreateWnd() override;
    void DestroyWnd() override;
    int GetImagesWidth() override;
    void GetItemParams(int Index, TOwnerDrawState State, TFont* AFont, TColor& Background, int& ImageIndex,
                       int& StateIndex, int& OverlayIndex) override;
    void DrawItemImages(int Index, const TRect& Rect, int ImageIndex, int StateIndex, int OverlayIndex,
                        TOwnerDrawState State) override;

private:
    void ChooseName(const String& Name);

    std::unique_ptr<TBitmap> glyph_;
    std::unique_ptr<TFont> selectedFont_;
    TFontDevice fontDevice_ = fdScreen;
    TFontTypes fontTypes_ = ftAll;
    TFontShowStyle showStyle_ = fssFontName;
    int fontSize_ = 8;
    TFontStyles fontStyle_;
    String savedName_;
    bool creating_ = false;
};

class TmoxFontComboBox : public TmoxCustomFontComboBox {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE SetDropDownCount)
    Q_PROPERTY(int DropDownWidth READ DropDownWidth WRITE SetDropDownWidth)
    Q_PROPERTY(moxListCombo::TFontDevice FontDevice READ FontDevice WRITE SetFontDevice)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(int FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(Graphics::TFontStyles FontStyle READ FontStyle WRITE SetFontStyle)
    Q_PROPERTY(moxListCombo::TFontTypes FontTypes READ FontTypes WRITE SetFontTypes)
    Q_PROPERTY(bool RowSelect READ RowSelect WRITE SetRowSelect)
    Q_PROPERTY(moxListCombo::TFontShowStyle ShowStyle READ ShowStyle WRITE SetShowStyle)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(DropDownCount, 8)
    MOX_DEFAULT(DropDownWidth, 0)
    MOX_DEFAULT(FontDevice, fdScreen)
    MOX_DEFAULT(FontName, "")
    MOX_DEFAULT(FontSize, 8)
    MOX_DEFAULT(FontStyle, [])
    MOX_DEFAULT(FontTypes, ftAll)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(RowSelect, True)
    MOX_DEFAULT(ShowStyle, fssFontName)
    MOX_DEFAULT(TabStop, True)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TmoxFontComboBox(TComponent* AOwner) : TmoxCustomFontComboBox(AOwner) {}
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
