#pragma once
// TmoxBaseMaskEditDialogForm: the base of the picture-mask dialogs: the picture with a Verify
// button and the three picture options over the simple dialog form. OK is available only while the
// picture is well formed.
#include "lib/moxSimpleDlg.h"
#include "lib/moxStdCtrls.h"
#include "vcl/StdCtrls.h"

inline const String SPictureMaskValid = QStringLiteral("Picture mask is valid");
inline const String SPictureMaskInvalid = QStringLiteral("Picture mask is invalid");
inline const String SDeleteRecordQuestion = QStringLiteral("Delete record?");

class TmoxBaseMaskEditDialogForm : public TmoxSimpleDialogForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TmoxBaseMaskEditDialogForm(TComponent* AOwner);

    TLabel* Label2 = nullptr;
    TmoxEdit* edMask = nullptr;
    TButton* cmVerify = nullptr;
    TGroupBox* gbOpts = nullptr;
    TCheckBox* chAutoFill = nullptr;
    TCheckBox* chCaseCorrection = nullptr;
    TCheckBox* chCaseIns = nullptr;

    // The picture into Mask (EPictureError "Invalid picture mask" for a malformed one, the mask
    // keeping its picture), then the three options from the check boxes.
    void ApplyToMask(TmoxPictureMask* Mask);
    // The check boxes from option bits (bit 0 auto fill, 1 case correction, 2 case insensitive).
    void SetOptionBits(int Bits);
    int OptionBits() const;

    Q_INVOKABLE void edMaskChange(TObject* Sender);
    Q_INVOKABLE void cmVerifyClick(TObject* Sender);
};
