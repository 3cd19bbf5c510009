#pragma once
// The single-line edit on which every edit-like control of the library rests: up to two buttons
// inside its right end, a picture that typing must fit (the whole text on Enter and on leaving),
// its own face with aligned text while it has no focus, widening on focus or a click, and Esc
// bringing back the text it had on entry.
#include <QPointer>
#include <memory>

#include "lib/stdctrls/EditButton.h"
#include "lib/stdctrls/EditTypes.h"
#include "lib/stdctrls/PictureMask.h"
#include "vcl/Classes.h"
#include "vcl/StdCtrls.h"
#include "vcl/classes/Alignment.h"

class QPainter;
class TmoxEditClientControl;

class TmoxCustomEdit : public TCustomEdit {
    Q_OBJECT
    MOX_EVENT(TNotifyEvent, OnButtonFirstClick)
    MOX_EVENT(TNotifyEvent, OnButtonSecondClick)
public:
    explicit TmoxCustomEdit(TComponent* AOwner);
    ~TmoxCustomEdit() override;

    // The buttons: ButtonSecond is always the rightmost. Assigning another object raises the
    // platform's conversion error.
    TmoxEditButton* ButtonFirst() const { return buttonFirst_.get(); }
    void SetButtonFirst(TmoxEditButton* Value) { buttonFirst_->Assign(Value); }
    TmoxEditButton* ButtonSecond() const { return buttonSecond_.get(); }
    void SetButtonSecond(TmoxEditButton* Value) { buttonSecond_->Assign(Value); }
    TmoxPictureMask* Picture() const { return picture_.get(); }
    void SetPicture(TmoxPictureMask* Value) { picture_->Assign(Value); }
    // Where the text shows while the edit paints its own face (without the focus).
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    // Changing the mode shrinks the edit back first.
    TExpandMode ExpandMode() const { return expandMode_; }
    void SetExpandMode(TExpandMode Value);
    // The width while expanded; 0 or less keeps the width.
    int ExpandWidth() const { return expandWidth_; }
    void SetExpandWidth(int Value) { expandWidth_ = Value; }
    bool Flat() const { return flat_; }
    // Stores the value and sends CM_MOXFLATCHANGED.
    void SetFlat(bool Value);
    // Sets the read-only state and sends CM_MOXREADONLYCHANGED.
    void SetReadOnly(bool Value) override;

    // The buttons placed and then the margins, once the window exists.
    void UpdateLayout();
    // The native edit's right margin leaves the buttons' room, so that text never runs under them.
    void UpdateMargins();
    // Where the native edit draws the first character's top-left corner, in the edit's pixels:
    // the self-painted face uses the same point, so both show the text at the same pixels.
    TPoint GetTextMargins() const;
    // Widens the edit to ExpandWidth (remembering its width) or shrinks it back.
    void Expand(bool Value);
    bool Expanded() const { return expanded_; }
    // Both ends of the selection at Position.
    void SetCaret(int Position) { SetSel(Position, Position); }
    bool HasPicture() const { return !picture_->PictureMask().isEmpty(); }
    // Whether Text fits the picture completely; a fill the picture proposes is appended and
    // Position becomes the new length.
    bool CheckText(String& Text, int& Position) const;
    // The child that lets a descendant's whole face act as a button; null unless one made it.
    TmoxEditClientControl* ClientControl() const { return clientControl_; }

    // Paints the edit's face into another window's canvas (that window at the edit's top-left
    // corner shows the face where the edit has it).
    virtual void PaintClient(TWinControl* Window, TCanvas* Canvas);

protected:
    // The text the face shows: Text.
    virtual void GetDisplayText(String& Text);
    virtual std::unique_ptr<TmoxPictureMask> CreatePicture();
    // Places the visible buttons at the right end, ButtonSecond rightmost.
    virtual void UpdateButtons();
    virtual bool IsButtonKindStored(const TmoxEditButton* Button) const;
    virtual bool IsButtonVisibleStored(const TmoxEditButton* Button) const;
    // The room the buttons take at the right end.
    virtual int GetButtonsWidth() const;
    // Esc: when the text was modified, the text from entry comes back unmodified.
    virtual void Reset();
    virtual void SetFocused(bool Value);
    // Beeps and raises EPictureError "Invalid input value".
    virtual void InvalidInput();
    virtual void ButtonFirstClick();
    virtual void ButtonSecondClick();
    // A modified text that does not fit the picture: the edit keeps (or takes back) the focus and
    // InvalidInput raises.
    virtual void ValidateEdit();
    // The kind ButtonFirst has by default in this class, which also makes it visible by default.
    virtual TEditButtonGlyphKind DefaultButtonKind() const { return gkCustom; }

    // True: the face is painted by the edit also while it has the focus, in highlight colours
    // with a focus rectangle.
    bool PaintAlways() const { return paintAlways_; }
    void SetPaintAlways(bool Value);
    bool IsFocused() const { return focused_; }
    // Hands the client control to the edit, which owns it from then on (null frees it).
    void SetClientControl(TmoxEditClientControl* Control);
    // The area inside the border, where the buttons stand.
    TRect InnerRect() const;

    void CreateWnd() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void Dispatch(TMessage& Message) override;
    void WMPaint(TMessage& Message) override;
    void WMChar(TMessage& Message) override;
    void CMEnter(TMessage& Message) override;
    void CMExit(TMessage& Message) override;
    void WMSize(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMCtl3DChanged(TMessage& Message) override;
    void WMLButtonDblClk(TMessage& Message) override;
    void WMRButtonDown(TMessage& Message) override;
    void WMContextMenu(TMessage& Message) override;
    // The flat-changed notification: both buttons follow Flat.
    virtual void CMFlatChanged(TMessage& Message);

private:
    friend class TmoxEditButton;
    void ButtonClick(int Tag);
    // Types Key through the picture at the selection, or beeps.
    void TypePictureChar(Char Key);
    // Whether a visible, enabled button has (Key, Shift) as its shortcut.
    bool IsButtonShortCut(Word Key, TShiftState Shift) const;
    void PaintFace(QPainter& Painter, bool Copy);

    std::unique_ptr<TmoxPictureMask> picture_;
    std::unique_ptr<TmoxEditButton> buttonFirst_;
    std::unique_ptr<TmoxEditButton> buttonSecond_;
    QPointer<TmoxEditClientControl> clientControl_;
    TPoint copyOffset_;
    TAlignment alignment_ = taLeftJustify;
    TExpandMode expandMode_ = emFocus;
    int expandWidth_ = 0;
    bool flat_ = false;
    bool expanded_ = false;
    int widthBeforeExpand_ = 0;
    bool focused_ = false;
    String savedText_;
    bool keepSavedText_ = false;
    bool paintAlways_ = false;
};

// The edit with its properties published.
class TmoxEdit : public TmoxCustomEdit {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    MOX_PUBLISH_IME
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(CustomForms::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TmoxEditButton* ButtonFirst READ ButtonFirst WRITE SetButtonFirst)
    Q_PROPERTY(TmoxEditButton* ButtonSecond READ ButtonSecond WRITE SetButtonSecond)
    Q_PROPERTY(StdCtrls::TEditCharCase CharCase READ CharCase WRITE SetCharCase)
    Q_PROPERTY(moxEdits::TExpandMode ExpandMode READ ExpandMode WRITE SetExpandMode)
    Q_PROPERTY(int ExpandWidth READ ExpandWidth WRITE SetExpandWidth)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(bool OEMConvert READ OEMConvert WRITE SetOEMConvert)
    Q_PROPERTY(QChar PasswordChar READ PasswordChar WRITE SetPasswordChar)
    Q_PROPERTY(TmoxPictureMask* Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    MOX_DEFAULT(Alignment, taLeftJustify)
    MOX_DEFAULT(AutoSelect, True)
    MOX_DEFAULT(AutoSize, True)
    MOX_DEFAULT(BorderStyle, bsSingle)
    MOX_DEFAULT(CharCase, ecNormal)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(ExpandMode, emFocus)
    MOX_DEFAULT(ExpandWidth, 0)
    MOX_DEFAULT(Flat, False)
    MOX_DEFAULT(MaxLength, 0)
    MOX_DEFAULT(OEMConvert, False)
    MOX_DEFAULT(ParentColor, False)
    Q_CLASSINFO("default:PasswordChar", "#0")
    MOX_DEFAULT(ReadOnly, False)
    MOX_DEFAULT(TabStop, True)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TmoxEdit(TComponent* AOwner) : TmoxCustomEdit(AOwner) {}
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};

// A child that covers the edit's face for a descendant whose whole face acts as a button: it shows
// the face the edit paints, and a press gives the edit the focus and toggles a combo edit's
// drop-down.
class TmoxEditClientControl : public TCustomControl {
    Q_OBJECT
public:
    explicit TmoxEditClientControl(TComponent* AOwner);

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};
