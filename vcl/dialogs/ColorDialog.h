#pragma once
// TColorDialog: the colour dialog, over a QColorDialog of Qt's own. CustomColors holds the sixteen
// custom colours as "ColorA=BBGGRR" ... "ColorP=BBGGRR" lines: the colour's number in hexadecimal,
// as the platform writes it (blue in the high byte).
#include <memory>

#include "vcl/classes/StringList.h"
#include "vcl/dialogs/CommonDialog.h"
#include "vcl/dialogs/DialogsTypes.h"
#include "vcl/graphics/Colors.h"

class QColorDialog;

class TColorDialog : public TCommonDialog {
    Q_OBJECT
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TStrings* CustomColors READ CustomColors WRITE SetCustomColors)
    Q_PROPERTY(CommonDialogs::TColorDialogOptions Options READ Options WRITE SetOptions)
    MOX_DEFAULT(Color, clBlack)
    MOX_DEFAULT(Options, [])
public:
    explicit TColorDialog(TComponent* AOwner);
    ~TColorDialog() override;

    bool Execute() override;

    TColor Color() const { return color_; }
    void SetColor(TColor Value) { color_ = Value; }
    TStrings* CustomColors() const { return customColors_.get(); }
    void SetCustomColors(TStrings* Value) { customColors_->Assign(Value); }
    TColorDialogOptions Options() const { return options_; }
    void SetOptions(TColorDialogOptions Value) { options_ = Value; }

    // The dialog while Execute shows it, else null.
    QColorDialog* Dialog() const { return dialog_; }

private:
    std::unique_ptr<TStringList> customColors_;
    TColor color_ = clBlack;
    TColorDialogOptions options_;
    QColorDialog* dialog_ = nullptr;
};
