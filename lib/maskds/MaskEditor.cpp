/*
 * Implements the picture-mask editor form and EditPictureMask, which runs it modally. FormShow
 * copies the mask's picture and options into the controls and loads the stored samples into the
 * list view. Selecting a sample copies its picture and option bits back into the controls. Insert
 * and Edit pass the current values to the edit dialog as named values and write its result into a
 * list item. Each change to the list sets modified_, and FormClose then rewrites the store. The
 * mask and the store must be set before the form is shown, because FormShow and LoadSamples read
 * them.
 */
#include "lib/maskds/MaskEditor.h"

#include <QPointer>
#include <QScopeGuard>
#include <memory>

#include "lib/moxMaskEd.h"
#include "lib/moxSysUtils.h"
#include "vcl/classes/ComponentFields.h"
#include "vcl/classes/FormResources.h"
#include "vcl/forms/MessageBoxes.h"

namespace {
// Registering at static initialisation lets TPersistentClass::Of create the form and its dialog by
// class.
const bool registered = (RegisterClasses<TmoxMaskEditorForm>(), true);

// A sample's option bits live in the item's Data value, not in a pointed-to object: 1 is AutoFill,
// 2 CaseCorrection, 4 CaseInsensitive, and the mask keeps only these three, so stored flags 13
// read back as 5.
int BitsOf(const TListItem* Item) { return int(reinterpret_cast<std::intptr_t>(Item->Data())) & 7; }
void SetBits(TListItem* Item, int Bits) { Item->SetData(reinterpret_cast<void*>(std::intptr_t(Bits & 7))); }
} // namespace

TmoxMaskEditorForm::TmoxMaskEditorForm(TComponent* AOwner) : TmoxBaseMaskEditDialogForm(AOwner) {
    InitInheritedComponent(this, &TForm::staticMetaObject);
    BindComponentField(this, "Label1", Label1);
    BindComponentField(this, "edTest", edTest);
    BindComponentField(this, "Label4", Label4);
    BindComponentField(this, "lbStatus", lbStatus);
    BindComponentField(this, "Label3", Label3);
    BindComponentField(this, "lvSamples", lvSamples);
    BindComponentField(this, "cmInsert", cmInsert);
    BindComponentField(this, "cmEdit", cmEdit);
    BindComponentField(this, "cmDelete", cmDelete);
    // Every change of the selection, by the mouse or the keys, brings its sample into the picture:
    // Edit must never show one sample with another's picture.
    lvSamples->OnSelectItem = [this](TObject* Sender, TListItem*, bool Selected) {
        if (Selected) lvSamplesClick(Sender);
        else UpdateButtons();
    };
}

void TmoxMaskEditorForm::FormShow(TObject*) {
    // A null mask gives an empty picture and default options.
    edMask->SetText(mask_ ? mask_->PictureMask() : String());
    const TPictureOptions options = mask_ ? mask_->Options() : TPictureOptions();
    chAutoFill->SetChecked(options.testFlag(poAutoFill));
    chCaseCorrection->SetChecked(options.testFlag(poCaseCorrection));
    chCaseIns->SetChecked(options.testFlag(poCaseInsensitive));
    UpdateStatus();
    LoadSamples();
    UpdateButtons();
}

void TmoxMaskEditorForm::LoadSamples() {
    if (!store_) return;
    const int count = store_->ReadInteger(SPicturesSection, "Count", 0);
    // However large the stored count, no more samples than the section holds keys.
    TStringList keys;
    store_->ReadSection(SPicturesSection, &keys);
    // The key count bounds the loop, so a "Count" of 1000 in a section holding 7 keys reads at
    // most indices 0 to 6.
    const int n = std::min(count, keys.Count());
    lvSamples->Items()->BeginUpdate();
    // The guard ends the update even if a read throws.
    const auto end = qScopeGuard([this] { lvSamples->Items()->EndUpdate(); });
    for (int i = 0; i < n; ++i) {
        const String picture = store_->ReadString(SPicturesSection, QStringLiteral("Picture%1").arg(i), String());
        // A skipped index leaves no gap in the list, and SaveSamples renumbers the items from 0.
        if (picture.isEmpty()) continue;
        TListItem* item = lvSamples->Items()->Add();
        item->SetCaption(picture);
        item->SubItems()->Add(store_->ReadString(SPicturesSection, QStringLiteral("Descr%1").arg(i), String()));
        SetBits(item, store_->ReadInteger(SPicturesSection, QStringLiteral("Flags%1").arg(i), 0));
    }
}

void TmoxMaskEditorForm::SaveSamples() {
    if (!store_) return;
    // Erasing first drops keys beyond the new count; with no items no "Count" is written, which
    // LoadSamples reads as 0.
    store_->EraseSection(SPicturesSection);
    TListItems* items = lvSamples->Items();
    if (items->Count() > 0) {
        store_->WriteInteger(SPicturesSection, "Count", items->Count());
        for (int i = 0; i < items->Count(); ++i) {
            TListItem* item = items->Item(i);
            store_->WriteString(SPicturesSection, QStringLiteral("Picture%1").arg(i), item->Caption());
            store_->WriteString(SPicturesSection, QStringLiteral("Descr%1").arg(i),
                                item->SubItems()->Count() > 0 ? item->SubItems()->Strings(0) : String());
            store_->WriteInteger(SPicturesSection, QStringLiteral("Flags%1").arg(i), BitsOf(item));
        }
    }
    // An in-memory store keeps what was written until it is flushed.
    store_->UpdateFile();
}

void TmoxMaskEditorForm::UpdateButtons() {
    cmInsert->SetEnabled(store_ != nullptr);
    cmEdit->SetEnabled(store_ != nullptr && lvSamples->Selected() != nullptr);
    // Delete needs the same store and selection as Edit.
    cmDelete->SetEnabled(cmEdit->Enabled());
}

void TmoxMaskEditorForm::UpdateStatus() {
    String text = edTest->Text();
    String fill;
    // Copies of the text and fill are matched, so checking never rewrites what the user typed.
    const bool complete = edTest->Picture()->MatchText(text, fill, false);
    lbStatus->SetCaption(complete ? SPictureMaskValid : SPictureMaskInvalid);
}

void TmoxMaskEditorForm::edTestEnter(TObject*) {
    // Loads the picture and options from the controls into the test field's picture before the
    // status is checked.
    ApplyToMask(edTest->Picture());
    UpdateStatus();
}

void TmoxMaskEditorForm::edTestChange(TObject*) { UpdateStatus(); }

void TmoxMaskEditorForm::lvSamplesClick(TObject*) {
    if (TListItem* item = lvSamples->Selected()) {
        edMask->SetText(item->Caption());
        SetOptionBits(BitsOf(item));
    }
    UpdateButtons();
}

void TmoxMaskEditorForm::cmEditClick(TObject* Sender) {
    auto* button = dynamic_cast<TComponent*>(Sender);
    // Insert and Edit share this handler: a tag of 0, or a sender that is not a component, means a
    // new sample is added.
    const bool adding = !button || button->Tag() == 0;
    TListItem* item = lvSamples->Selected();
    if (!adding && !item) return;
    Variant values;
    AddNamedValue(values, "Picture", edMask->Text());
    AddNamedValue(values, "AutoFill", chAutoFill->Checked());
    AddNamedValue(values, "CaseCorrection", chCaseCorrection->Checked());
    AddNamedValue(values, "CaseInsensitive", chCaseIns->Checked());
    AddNamedValue(values, "IsNew", adding);
    if (!adding)
        AddNamedValue(values, "Description", item->SubItems()->Count() > 0 ? item->SubItems()->Strings(0) : String());
    // The guard detects a form destroyed while the modal dialog ran, so its fields are not touched
    // afterwards.
    QPointer<TmoxMaskEditorForm> self(this);
    if (!ExecuteDialog(TPersistentClass::Of<TmoxMaskEditDialogForm>(), values) || !self) return;
    using namespace mox::maskdialogs;
    // Rebuilds the three option bits in the layout BitsOf reads back.
    const int bits = (NamedBool(values, "AutoFill") ? 1 : 0) | (NamedBool(values, "CaseCorrection") ? 2 : 0) |
                     (NamedBool(values, "CaseInsensitive") ? 4 : 0);
    if (adding) item = lvSamples->Items()->Add();
    item->SetCaption(NamedText(values, "Picture"));
    item->SubItems()->Clear();
    item->SubItems()->Add(NamedText(values, "Description"));
    SetBits(item, bits);
    modified_ = true;
    // Selecting the saved item and running the click handler brings its picture and options into
    // the controls and refreshes the buttons.
    lvSamples->SetSelected(item);
    lvSamplesClick(lvSamples);
}

void TmoxMaskEditorForm::cmDeleteClick(TObject*) {
    TListItem* item = lvSamples->Selected();
    if (!item) return;
    if (MessageDlg(SDeleteRecordQuestion, mtConfirmation, mbYes | mbNo) != mrYes) return;
    // Deletes by index, found from the selected item.
    lvSamples->Items()->Delete(lvSamples->Items()->IndexOf(item));
    modified_ = true;
    UpdateButtons();
}

void TmoxMaskEditorForm::FormClose(TObject*, CustomForms::TCloseAction&) {
    // The store is written only when the list changed, so closing unchanged leaves it untouched.
    if (store_ && modified_) SaveSamples();
}

bool EditPictureMask(TmoxPictureMask* Mask, TCustomIniFile* Store) {
    // The unique_ptr frees the editor on every return path, including a cancelled dialog.
    std::unique_ptr<TComponent> made(TPersistentClass::Of<TmoxMaskEditorForm>().CreateComponent(nullptr));
    auto* editor = qobject_cast<TmoxMaskEditorForm*>(made.get());
    if (!editor) return false;
    editor->SetMask(Mask);
    editor->SetStore(Store);
    // The picture and options are applied only on OK; cancelling leaves Mask unchanged.
    if (editor->ShowModal() != mrOk) return false;
    editor->ApplyToMask(Mask);
    return true;
}
