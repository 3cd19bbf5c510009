/*
 * Implements the picture-mask dialog base: edMaskChange keeps OK enabled only while
 * CheckPictureSyntax accepts the typed picture, and cmVerifyClick reports that same check in a
 * message box. ApplyToMask, SetOptionBits and OptionBits carry the dialog's state to a mask or to
 * an integer.
 */
#include "lib/basemasked/BaseMaskEditDialog.h"

#include "lib/moxMask.h"
#include "vcl/classes/ComponentFields.h"
#include "vcl/classes/FormResources.h"
#include "vcl/forms/MessageBoxes.h"

namespace {
// Registered at static initialisation so that form resources can name this class.
const bool registered = (RegisterClasses<TmoxBaseMaskEditDialogForm>(), true);
}

TmoxBaseMaskEditDialogForm::TmoxBaseMaskEditDialogForm(TComponent* AOwner) : TmoxSimpleDialogForm(AOwner) {
    InitInheritedComponent(this, &TForm::staticMetaObject);
    BindComponentField(this, "Label2", Label2);
    BindComponentField(this, "edMask", edMask);
    BindComponentField(this, "cmVerify", cmVerify);
    BindComponentField(this, "gbOpts", gbOpts);
    BindComponentField(this, "chAutoFill", chAutoFill);
    BindComponentField(this, "chCaseCorrection", chCaseCorrection);
    BindComponentField(this, "chCaseIns", chCaseIns);
}

void TmoxBaseMaskEditDialogForm::ApplyToMask(TmoxPictureMask* Mask) {
    if (!Mask) return;
    Mask->SetPictureMask(edMask->Text());
    // Starts from the mask's own options, so flags other than these three keep their values.
    TPictureOptions options = Mask->Options();
    options.setFlag(poAutoFill, chAutoFill->Checked());
    options.setFlag(poCaseCorrection, chCaseCorrection->Checked());
    options.setFlag(poCaseInsensitive, chCaseIns->Checked());
    Mask->SetOptions(options);
}

void TmoxBaseMaskEditDialogForm::SetOptionBits(int Bits) {
    // Example: Bits 5 checks auto fill and case insensitive and clears case correction; bits above
    // the third are ignored.
    chAutoFill->SetChecked(Bits & 1);
    chCaseCorrection->SetChecked(Bits & 2);
    chCaseIns->SetChecked(Bits & 4);
}

int TmoxBaseMaskEditDialogForm::OptionBits() const {
    // The inverse of SetOptionBits for the three low bits.
    return (chAutoFill->Checked() ? 1 : 0) | (chCaseCorrection->Checked() ? 2 : 0) | (chCaseIns->Checked() ? 4 : 0);
}

void TmoxBaseMaskEditDialogForm::edMaskChange(TObject*) {
    Buttons->ButtonOk()->SetEnabled(CheckPictureSyntax(edMask->Text()));
}

void TmoxBaseMaskEditDialogForm::cmVerifyClick(TObject*) {
    if (CheckPictureSyntax(edMask->Text()))
        ShowMessageBox(MessageBoxQuestion(SPictureMaskValid, Caption(), MB_OK | MB_ICONINFORMATION));
    else
        ShowMessageBox(MessageBoxQuestion(SPictureMaskInvalid, Caption(), MB_OK | MB_ICONERROR));
}
