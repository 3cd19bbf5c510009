#pragma once
// TmoxMaskEditorForm: the "Picture Mask Editor": edits a picture mask, tries it on a test input,
// and keeps sample pictures in the settings store's section "Pictures" ("Count", "Picture%d",
// "Descr%d", "Flags%d"), which it rewrites (and flushes) only when the samples changed.
// EditPictureMask shows it modally for one mask.
#include "lib/moxBaseMaskEd.h"
#include "vcl/ComCtrls.h"
#include "vcl/IniFiles.h"

inline const String SPicturesSection = QStringLiteral("Pictures");

class TmoxMaskEditorForm : public TmoxBaseMaskEditDialogForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TmoxMaskEditorForm(TComponent* AOwner);

    TLabel* Label1 = nullptr;
    TmoxEdit* edTest = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* lbStatus = nullptr;
    TLabel* Label3 = nullptr;
    TListView* lvSamples = nullptr;
    TButton* cmInsert = nullptr;
    TButton* cmEdit = nullptr;
    TButton* cmDelete = nullptr;

    // The mask edited and the store of the samples; neither is owned, either may be null.
    TmoxPictureMask* Mask() const { return mask_; }
    void SetMask(TmoxPictureMask* Value) { mask_ = Value; }
    TCustomIniFile* Store() const { return store_; }
    void SetStore(TCustomIniFile* Value) { store_ = Value; }
    bool SamplesModified() const { return modified_; }

    // The stored samples into the list. Only the keys the section holds are read, however large
    // its "Count"; a sample without a picture is skipped; option bits beyond the three are dropped.
    void LoadSamples();
    // The section erased and, while samples remain, rewritten; then the store is flushed.
    void SaveSamples();
    void UpdateButtons();
    void UpdateStatus();

    Q_INVOKABLE void FormShow(TObject* Sender);
    Q_INVOKABLE void FormClose(TObject* Sender, CustomForms::TCloseAction& Action);
    Q_INVOKABLE void edTestChange(TObject* Sender);
    Q_INVOKABLE void edTestEnter(TObject* Sender);
    Q_INVOKABLE void lvSamplesClick(TObject* Sender);
    Q_INVOKABLE void cmEditClick(TObject* Sender);
    Q_INVOKABLE void cmDeleteClick(TObject* Sender);

private:
    TmoxPictureMask* mask_ = nullptr;
    TCustomIniFile* store_ = nullptr;
    bool modified_ = false;
};

// Shows the editor for Mask with the samples of Store (or none); on OK the dialog's picture and
// options go into Mask. The editor is freed on every path. True when confirmed.
bool EditPictureMask(TmoxPictureMask* Mask, TCustomIniFile* Store);
