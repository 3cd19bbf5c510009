/*
 * Shows Qt's colour dialog for TColorDialog. Execute loads CustomColors into Qt's program-wide
 * custom colour slots and shows the dialog modally with Color preselected. Only when the user
 * accepts does it read back the selected colour and every slot into Color and CustomColors.
 * Dialog() points at the live dialog only while exec runs.
 */
#include "vcl/dialogs/ColorDialog.h"

#include <QColorDialog>
#include <algorithm>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/dialogs/DialogsConsts.h"
#include "vcl/sysutils/ScopeExit.h"

namespace {
const bool registered = (RegisterClasses<TColorDialog>(), true);

// Index 0 gives "ColorA" and 15 gives "ColorP", the keys of the CustomColors lines.
QString CustomName(int Index) {
    return QStringLiteral("Color") + QChar(u'A' + Index);
}
} // namespace

TColorDialog::TColorDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), customColors_(std::make_unique<TStringList>()) {}

TColorDialog::~TColorDialog() = default;

bool TColorDialog::Execute() {
    // Qt keeps one set of custom colours for the program: each dialog puts its own in first.
    const int count = std::min(16, QColorDialog::customCount());
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        // A missing or non-hexadecimal value leaves ok false, and that slot is shown white.
        // Otherwise only the low 24 bits are kept.
        const uint value = customColors_->Values(CustomName(i)).toUInt(&ok, 16);
        QColorDialog::setCustomColor(i, ColorToQColor(ok ? TColor(value & 0xFFFFFF) : clWhite));
    }
    QColorDialog dialog(ParentWindow());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowTitle(QString::fromLatin1(DialogsConsts::SColorTitle));
    dialog.setCurrentColor(ColorToQColor(color_));
    dialog_ = &dialog;
    const mox::sysutils::ScopeExit reset([this] { dialog_ = nullptr; });
    DoShow();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    DoClose();
    if (!accepted) return false;
    color_ = QColorToColor(dialog.selectedColor());
    for (int i = 0; i < count; ++i) {
        const TColor custom = QColorToColor(QColorDialog::customColor(i));
        customColors_->SetValues(
            CustomName(i),
            QStringLiteral("%1").arg(uint(custom) & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
    }
    return true;
}
