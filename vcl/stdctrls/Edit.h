#pragma once
// TCustomEdit and TEdit: a single-line text edit over QLineEdit. Keys pass through KeyDown and
// KeyPress before the Qt widget sees them; cutting, copying, pasting, clearing and undoing always go
// through the messages WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR and WM_UNDO (also from the keyboard and
// the context menu), so that a descendant can check or refuse them in WndProc.
#include <memory>

#include "vcl/controls/WinControl.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/menus/PopupMenu.h"
#include "vcl/stdctrls/StdCtrlsMessages.h"
#include "vcl/stdctrls/StdCtrlsTypes.h"

class TStrings;

namespace mox::stdctrls {
class TextEditor;
class FileDropFilter;
} // namespace mox::stdctrls

class TCustomEdit : public TWinControl {
    Q_OBJECT
    MOX_EVENT(TNotifyEvent, OnChange)
public:
    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;

    String GetText() const override;
    void SetText(const String& Value) override;

    // 0: no limit. Text set by the program is cut to it too.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int Value);
    bool ReadOnly() const { return readOnly_; }
    virtual void SetReadOnly(bool Value);
    // #0: the text shows; any other character hides it (Qt shows its own mask character).
    Char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(Char Value);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase Value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool Value) { autoSelect_ = Value; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool Value) { hideSelection_ = Value; }
    bool OEMConvert() const { return oemConvert_; }
    void SetOEMConvert(bool Value) { oemConvert_ = Value; }

    // The selection and the caret, 0-based character positions.
    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    String SelText() const;
    void SetSelText(const String& Value);
    void SelectAll();
    // Start and Finish of the selection (EM_GETSEL); SetSel selects and puts the caret at Finish.
    void GetSel(int& Start, int& Finish) const;
    void SetSel(int Start, int Finish);
    // The caret: X the character position, Y the line (0 for an edit).
    virtual TPoint CaretPos() const;
    virtual void SetCaretPos(const TPoint& Value);

    bool Modified() const;
    void SetModified(bool Value);

    bool CanUndo() const;
    void Undo() { Perform(WM_UNDO); }
    void ClearUndo() { Perform(EM_EMPTYUNDOBUFFER); }
    void CutToClipboard() { Perform(WM_CUT); }
    void CopyToClipboard() { Perform(WM_COPY); }
    void PasteFromClipboard() { Perform(WM_PASTE); }
    void ClearSelection() { Perform(WM_CLEAR); }
    // Empties the text.
    virtual void Clear() { SetText(String()); }

    // The room the text leaves free at the left and right inside the edit (EM_SETMARGINS).
    void SetMargins(int Left, int Right) { Perform(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, PointToLParam({Left, Right})); }
    int LeftMargin() const { return leftMargin_; }
    int RightMargin() const { return rightMargin_; }

    // While on, names of files dropped from the desktop reach WM_DROPFILES and DropFiles.
    bool AcceptFiles() const { return acceptFiles_; }
    void SetAcceptFiles(bool Value) { acceptFiles_ = Value; }

    void SetAutoSize(bool Value) override;

protected:
    // Raises OnChange; called whenever the text changes, by the user or the program.
    virtual void Change();
    // The files dropped on the edit while it accepts files; nothing by default.
    virtual void DropFiles(TStrings* Files);

    void CreateParams(TCreateParams& Params) override;
    QWidget* CreateWindowHandle(const TCreateParams& Params) override;
    void DestroyWnd() override;
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    void Dispatch(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;
    void CMEnter(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMKeyDown(TMessage& Message) override;

    virtual void WMCut(TMessage& Message);
    virtual void WMCopy(TMessage& Message);
    virtual void WMPaste(TMessage& Message);
    virtual void WMClear(TMessage& Message);
    virtual void WMUndo(TMessage& Message);
    virtual void WMDropFiles(TMessage& Message);
    virtual void CNCommand(TMessage& Message);
    // The middle button pastes the selection (TClipboard::SelectionText) where it is released,
    // through WM_PASTE.
    void WMMButtonUp(TMessage& Message) override;

    // Text that enters otherwise than by typing or from the clipboard (the middle button's
    // selection, a drop), put at the screen point Global: the caret goes there and the text
    // arrives as WM_PASTE with it in the clipboard's place, so that a descendant that filters
    // pasted text filters it too. Nothing happens to a read-only or disabled edit.
    void PasteTextAt(const String& Text, const QPoint& Global);
    // Whether text may enter by a paste or a drop now.
    bool AcceptsPastedText() const;

    // The text editing widget's interface (null without a window); descendants that make another
    // widget set their own editor in CreateWindowHandle.
    mox::stdctrls::TextEditor* Editor() const { return editor_.get(); }
    void SetEditor(std::unique_ptr<mox::stdctrls::TextEditor> Editor);
    // Applies the edit's settings to a newly made editor.
    virtual void ApplyEditorState();
    // Text forced into CharCase and cut to MaxLength.
    String Normalized(const String& Value) const;

    // The edit's context menu, whose commands are the messages.
    void ShowContextMenu(QEvent* Event);

private:
    bool RouteStandardKey(QEvent* Event);

    std::unique_ptr<mox::stdctrls::TextEditor> editor_;
    int maxLength_ = 0;
    bool readOnly_ = false;
    Char passwordChar_;
    TEditCharCase charCase_ = ecNormal;
    TBorderStyle borderStyle_ = bsSingle;
    bool autoSelect_ = true;
    bool hideSelection_ = true;
    bool oemConvert_ = false;
    bool acceptFiles_ = false;
    int leftMargin_ = 0;
    int rightMargin_ = 0;
    bool settingText_ = false;
};

class TEdit : public TCustomEdit {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    MOX_PUBLISH_IME
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(CustomForms::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(StdCtrls::TEditCharCase CharCase READ CharCase WRITE SetCharCase)
    Q_PROPERTY(bool HideSelection READ HideSelection WRITE SetHideSelection)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(bool OEMConvert READ OEMConvert WRITE SetOEMConvert)
    Q_PROPERTY(QChar PasswordChar READ PasswordChar WRITE SetPasswordChar)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(AutoSelect, True)
    MOX_DEFAULT(AutoSize, True)
    MOX_DEFAULT(BorderStyle, bsSingle)
    MOX_DEFAULT(CharCase, ecNormal)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(HideSelection, True)
    MOX_DEFAULT(MaxLength, 0)
    MOX_DEFAULT(OEMConvert, False)
    MOX_DEFAULT(ParentColor, False)
    Q_CLASSINFO("default:PasswordChar", "#0")
    MOX_DEFAULT(ReadOnly, False)
    MOX_DEFAULT(TabStop, True)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
