/*
 * Declares the memo. TCustomMemo keeps its options in plain fields and owns a TMemoStrings object,
 * which it hands out as Lines. TMemo only publishes these properties with their defaults.
 * WantReturns and WantTabs are read when keys arrive, and the look options are pushed to the
 * widget once it exists.
 */
#pragma once
// TCustomMemo and TMemo: a multi-line edit over QPlainTextEdit whose Lines are the text's lines,
// always in step with it. Enter types a line break only with WantReturns (otherwise it is the form's
// dialog key), Tab types a tab only with WantTabs.
#include "vcl/stdctrls/Edit.h"

class TMemoStrings;

class TCustomMemo : public TCustomEdit {
    Q_OBJECT
public:
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;

    TStrings* Lines() const;
    // Copies Value's lines into the text; the caller keeps ownership of Value.
    void SetLines(TStrings* Value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool Value);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle Value);
    bool WantReturns() const { return wantReturns_; }
    // Only stores the flag; Dispatch and WMChar read it on each key.
    void SetWantReturns(bool Value) { wantReturns_ = Value; }
    bool WantTabs() const { return wantTabs_; }
    // Only stores the flag; WMGetDlgCode reads it when asked for the dialog code.
    void SetWantTabs(bool Value) { wantTabs_ = Value; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    // X the column, Y the line of the caret, both from 0.
    TPoint CaretPos() const override;
    // A line past the end leaves the caret where it is; the column is clamped to the line.
    void SetCaretPos(const TPoint& Value) override;

protected:
    QWidget* CreateWindowHandle(const TCreateParams& Params) override;
    void DefaultHandler(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMChar(TMessage& Message) override;
    void WMPaste(TMessage& Message) override;

private:
    // Space left for text that replaces the selection; INT_MAX when there is no limit.
    int Room() const;
    void ApplyLook();
    std::unique_ptr<TMemoStrings> lines_;
    // These initial values match the MOX_DEFAULT values in TMemo.
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = ssNone;
    bool wantReturns_ = true;
    bool wantTabs_ = false;
    TAlignment alignment_ = taLeftJustify;
};

class TMemo : public TCustomMemo {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    MOX_PUBLISH_IME
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(CustomForms::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(bool HideSelection READ HideSelection WRITE SetHideSelection)
    Q_PROPERTY(TStrings* Lines READ Lines WRITE SetLines)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(StdCtrls::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_PROPERTY(bool WantReturns READ WantReturns WRITE SetWantReturns)
    Q_PROPERTY(bool WantTabs READ WantTabs WRITE SetWantTabs)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Alignment, taLeftJustify)
    MOX_DEFAULT(BorderStyle, bsSingle)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(HideSelection, True)
    MOX_DEFAULT(MaxLength, 0)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(ReadOnly, False)
    MOX_DEFAULT(ScrollBars, ssNone)
    MOX_DEFAULT(TabStop, True)
    MOX_DEFAULT(WantReturns, True)
    MOX_DEFAULT(WantTabs, False)
    MOX_DEFAULT(WordWrap, True)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
    // Font is stored only when it is not taken from the parent.
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
