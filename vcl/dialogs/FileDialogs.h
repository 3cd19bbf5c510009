#pragma once
// TOpenDialog and TSaveDialog: the file dialogs, over a QFileDialog of Qt's own (never the desktop's
// native one, so that the dialog behaves alike everywhere and tests can drive it). The filter is
// the platform's "Text files|*.txt|All files|*" with FilterIndex counted from 1; a name typed
// without an extension gets DefaultExt; the options check the path, the file's existence and an
// overwrite before the dialog closes, with a message box, and keep it open when a check fails.
#include <QStringList>
#include <memory>

#include "vcl/classes/StringList.h"
#include "vcl/dialogs/CommonDialog.h"
#include "vcl/dialogs/DialogsTypes.h"
#include "vcl/forms/CustomForm.h"

class QFileDialog;

class TOpenDialog : public TCommonDialog {
    Q_OBJECT
    Q_PROPERTY(QString DefaultExt READ DefaultExt WRITE SetDefaultExt)
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
    Q_PROPERTY(int FilterIndex READ FilterIndex WRITE SetFilterIndex)
    Q_PROPERTY(TStrings* HistoryList READ HistoryList WRITE SetHistoryList)
    Q_PROPERTY(QString InitialDir READ InitialDir WRITE SetInitialDir)
    Q_PROPERTY(CommonDialogs::TOpenOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    MOX_DEFAULT(DefaultExt, "")
    MOX_DEFAULT(FileName, "")
    MOX_DEFAULT(Filter, "")
    MOX_DEFAULT(FilterIndex, 1)
    MOX_DEFAULT(InitialDir, "")
    MOX_DEFAULT(Options, [ ofHideReadOnly, ofEnableSizing ])
    MOX_DEFAULT(Title, "")
    MOX_EVENT(TCloseQueryEvent, OnCanClose)
    MOX_EVENT(TNotifyEvent, OnFolderChange)
    MOX_EVENT(TNotifyEvent, OnSelectionChange)
    MOX_EVENT(TNotifyEvent, OnTypeChange)
public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;

    bool Execute() override;

    // Without a leading dot: "txt".
    String DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const String& Value) { defaultExt_ = Value; }
    // The chosen file (the first of Files), with its full path.
    String FileName() const { return fileName_; }
    void SetFileName(const String& Value) { fileName_ = Value; }
    // Every chosen file; more than one only with ofAllowMultiSelect.
    TStrings* Files() const { return files_.get(); }
    String Filter() const { return filter_; }
    void SetFilter(const String& Value) { filter_ = Value; }
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int Value) { filterIndex_ = Value; }
    // Folders offered for quick return; the chosen file's folder joins it.
    TStrings* HistoryList() const { return historyList_.get(); }
    void SetHistoryList(TStrings* Value) { historyList_->Assign(Value); }
    String InitialDir() const { return initialDir_; }
    void SetInitialDir(const String& Value) { initialDir_ = Value; }
    TOpenOptions Options() const { return options_; }
    void SetOptions(TOpenOptions Value) { options_ = Value; }
    // Empty: "Open" (or "Save As").
    String Title() const { return title_; }
    void SetTitle(const String& Value) { title_ = Value; }

    // The dialog while Execute shows it, else null.
    QFileDialog* Dialog() const { return dialog_; }

    // The platform's filter text as Qt's name filters: "Text|*.txt;*.text" gives "Text (*.txt *.text)".
    static QStringList NameFilters(const String& Filter);

protected:
    virtual bool IsSaveDialog() const { return false; }
    virtual String DefaultTitle() const;
    // Raises OnCanClose; false keeps the dialog open.
    virtual bool CanClose();
    virtual void DoFolderChange();
    virtual void DoSelectionChange();
    virtual void DoTypeChange();
    // The checks of the chosen names before the dialog closes (DefaultExt added first); false
    // keeps the dialog open.
    virtual bool CheckFiles(QStringList& Files);

private:
    std::unique_ptr<TStringList> files_;
    std::unique_ptr<TStringList> historyList_;
    String defaultExt_;
    String fileName_;
    String filter_;
    int filterIndex_ = 1;
    String initialDir_;
    TOpenOptions options_ = ofHideReadOnly | ofEnableSizing;
    String title_;
    QFileDialog* dialog_ = nullptr;
};

class TSaveDialog : public TOpenDialog {
    Q_OBJECT
public:
    explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

protected:
    bool IsSaveDialog() const override { return true; }
    String DefaultTitle() const override;
};
