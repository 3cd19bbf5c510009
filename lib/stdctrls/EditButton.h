#pragma once
// One of the two small buttons inside the right end of an edit: a frame (the container, a child of
// the edit while the button is visible) holding a speed button with a built-in or custom glyph, a
// hint and a keyboard shortcut. Buttons are configured through their properties; assigning another
// button to one raises the platform's conversion error.
#include <QPointer>

#include "lib/stdctrls/EditTypes.h"
#include "vcl/Buttons.h"
#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"

class TmoxCustomEdit;

class TmoxEditButton : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(TBitmap* Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(moxEdits::TEditButtonGlyphKind Kind READ Kind WRITE SetKind)
    Q_PROPERTY(TShortCut ShortCut READ ShortCut WRITE SetShortCut)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    MOX_DEFAULT(Enabled, True)
    MOX_STORED(Glyph, IsCustomGlyph)
    MOX_DEFAULT(NumGlyphs, 1)
    MOX_STORED(NumGlyphs, IsCustomGlyph)
    MOX_DEFAULT(Hint, "")
    MOX_STORED(Kind, IsKindStored)
    MOX_DEFAULT(ShortCut, 32808)
    MOX_STORED(Visible, IsVisibleStored)
    MOX_DEFAULT(Width, 17)
public:
    // Alt+Down, the default shortcut of both buttons.
    static constexpr TShortCut DefaultShortCut = 0x8028;
    static constexpr int DefaultWidth = 17;

    // Made hidden, by the edit, with the tag that tells its clicks apart (0 first, 1 second).
    TmoxEditButton(TmoxCustomEdit* Edit, int Tag);
    ~TmoxEditButton() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool Value);
    TBitmap* Glyph() const { return button_->Glyph(); }
    // Copies the bitmap into the glyph; the kind becomes gkCustom.
    void SetGlyph(TBitmap* Value) { button_->SetGlyph(Value); }
    int NumGlyphs() const { return button_->NumGlyphs(); }
    void SetNumGlyphs(int Value) { button_->SetNumGlyphs(Value); }
    String Hint() const { return button_->Hint(); }
    void SetHint(const String& Value) { button_->SetHint(Value); }
    TEditButtonGlyphKind Kind() const { return kind_; }
    // A built-in kind loads its bitmap resource (two images: normal and disabled); a missing one
    // raises EResNotFound naming it and changes nothing. gkCustom keeps the current glyph.
    void SetKind(TEditButtonGlyphKind Value);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut Value) { shortCut_ = Value; }
    // True exactly while the container is a child of the edit.
    bool Visible() const;
    void SetVisible(bool Value);
    int Width() const;
    void SetWidth(int Value);

    // Clicks the button when it is visible and enabled and (Key, Shift) is its shortcut.
    bool HandleShortCut(Word Key, TShiftState Shift);
    // The edit's reaction to a click of this button.
    void Click();
    void SetFlat(bool Value);
    // The speed button is enabled while the button and the edit both are.
    void UpdateEnabled();

    TmoxCustomEdit* Edit() const { return edit_; }
    // The frame that holds the speed button, and the speed button.
    TCustomControl* Container() const { return container_; }
    TSpeedButton* SpeedButton() const { return button_; }

    Q_INVOKABLE bool IsCustomGlyph() const { return kind_ == gkCustom; }
    Q_INVOKABLE bool IsKindStored() const;
    Q_INVOKABLE bool IsVisibleStored() const;

private:
    void GlyphChanged(TObject* Sender);

    TmoxCustomEdit* edit_;
    // Owned by the edit, which frees what it owns before its destructor runs: they may be gone
    // while the button is.
    QPointer<TCustomControl> container_;
    QPointer<TSpeedButton> button_;
    TNotifyEvent savedGlyphChange_;
    TEditButtonGlyphKind kind_ = gkCustom;
    TShortCut shortCut_ = DefaultShortCut;
    bool enabled_ = true;
};
