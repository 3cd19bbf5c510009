/*
 * Builds a panel that owns three button wrappers, OK, Cancel and Help, each driving a push button
 * whose component owner is the bar. A wrapper's defaults come from a table indexed by kind. Those
 * defaults decide both the initial state and which properties are written out. A button counts as
 * visible only while it is parented to the bar, and every change of visibility lays the bar out
 * again. Clicks reach OnButtonClick through a guarded pointer to the bar.
 */
#include "lib/extctrls/DialogButtons.h"

#include <QPointer>

#include "vcl/classes/ClassRegistry.h"

namespace {
// The comma expression registers the class during static initialisation and gives a bool to hold.
const bool registered = (RegisterClasses<TmoxDialogButtons>(), true);

struct KindDefaults {
    const String* caption;
    bool isDefault;
    TModalResult modalResult;
    bool visible;
};
// Indexed by the enum value with no range check, so the rows must stay in dbkOk, dbkCancel,
// dbkHelp order.
const KindDefaults& DefaultsOf(TDialogButtonKind Kind) {
    static const KindDefaults defaults[] = {
        {&SDialogButtonOk, true, mrOk, true},
        {&SDialogButtonCancel, false, mrCancel, true},
        {&SDialogButtonHelp, false, mrNone, false},
    };
    return defaults[Kind];
}
} // namespace

// ---- TDialogButton -----------------------------------------------------------------------------------

TDialogButton::TDialogButton(TmoxDialogButtons* Bar, TDialogButtonKind Kind)
    : bar_(Bar), button_(new TButton(Bar)), kind_(Kind) {
    const KindDefaults& d = DefaultsOf(Kind);
    button_->SetCaption(*d.caption);
    button_->SetDefault(d.isDefault);
    // The Cancel flag is not in the table: only the Cancel kind gets it.
    button_->SetCancel(Kind == dbkCancel);
    button_->SetModalResult(d.modalResult);
    // The guarded pointer turns a click that arrives after the bar is gone into a no-op.
    QPointer<TmoxDialogButtons> bar(Bar);
    button_->OnClick = [bar, Kind](TObject*) {
        if (bar) bar->DoButtonClick(Kind);
    };
    // Help starts off the bar, so it has no window and no place in the layout.
    if (d.visible) button_->SetParent(Bar);
}

TDialogButton::~TDialogButton() = default;

String TDialogButton::Caption() const { return button_->Caption(); }
void TDialogButton::SetCaption(const String& Value) { button_->SetCaption(Value); }
bool TDialogButton::Default() const { return button_->Default(); }
void TDialogButton::SetDefault(bool Value) { button_->SetDefault(Value); }
bool TDialogButton::Enabled() const { return button_->Enabled(); }
void TDialogButton::SetEnabled(bool Value) { button_->SetEnabled(Value); }
TModalResult TDialogButton::ModalResult() const { return button_->ModalResult(); }
void TDialogButton::SetModalResult(TModalResult Value) { button_->SetModalResult(Value); }
// Visibility is defined by parenting, not by the push button's own Visible property.
bool TDialogButton::Visible() const { return button_->Parent() == bar_; }

void TDialogButton::SetVisible(bool Value) {
    if (Visible() == Value) return;
    button_->SetParent(Value ? bar_ : nullptr);
    bar_->LayoutButtons();
}

void TDialogButton::Assign(TPersistent* Source) {
    auto* source = qobject_cast<TDialogButton*>(Source);
    if (!source) return;
    SetEnabled(source->Enabled());
    SetDefault(source->Default());
    SetModalResult(source->ModalResult());
    SetCaption(source->Caption());
    SetVisible(source->Visible());
}

// A property equal to its kind's table entry is not written out. For example, Caption "OK" on the
// OK button is not stored.
bool TDialogButton::IsCaptionStored() const { return Caption() != *DefaultsOf(kind_).caption; }
bool TDialogButton::IsDefaultStored() const { return Default() != DefaultsOf(kind_).isDefault; }
bool TDialogButton::IsModalResultStored() const { return ModalResult() != DefaultsOf(kind_).modalResult; }
bool TDialogButton::IsVisibleStored() const { return Visible() != DefaultsOf(kind_).visible; }

// ---- TmoxDialogButtons -------------------------------------------------------------------------------

TmoxDialogButtons::TmoxDialogButtons(TComponent* AOwner) : TCustomPanel(AOwner) {
    SetControlStyle(ControlStyle() & ~TControlStyle(csSetCaption));
    SetAlign(alBottom);
    SetBevelInner(bvNone);
    SetBevelOuter(bvNone);
    SetHeight(36);
    // Suppresses layout until all three wrappers exist.
    creating_ = true;
    for (TDialogButtonKind kind : {dbkOk, dbkCancel, dbkHelp}) buttons_[kind] = new TDialogButton(this, kind);
    creating_ = false;
    LayoutButtons();
}

TmoxDialogButtons::~TmoxDialogButtons() {
    // The push buttons are components of the bar; a hidden one has no parent to free it with.
    for (TDialogButton*& button : buttons_) {
        // The nulled entries make a later LayoutButtons call during teardown return early.
        delete button;
        button = nullptr;
    }
}

void TmoxDialogButtons::SetButtonOrientation(TDialogButtonOrientation Value) {
    if (orientation_ == Value) return;
    orientation_ = Value;
    LayoutButtons();
}

void TmoxDialogButtons::LayoutButtons() {
    if (creating_) return;
    // Any missing wrapper means the bar is still being built or is being destroyed.
    for (TDialogButton* b : buttons_)
        if (!b) return;
    if (orientation_ == boHorizontal) {
        // For example, Width 300, Help hidden and buttons 75 wide: Cancel goes at x 217 and OK at
        // x 134.
        int x = Width() - 8;
        for (TDialogButtonKind kind : {dbkHelp, dbkCancel, dbkOk}) {
            TDialogButton* b = buttons_[kind];
            if (!b->Visible()) continue;
            TButton* button = b->Button();
            x -= button->Width();
            button->SetBounds(x, 6, button->Width(), button->Height());
            x -= 8;
        }
    } else {
        // For example, with OK and Cancel 25 high: OK goes at y 12 and Cancel at y 48.
        int y = 12;
        for (TDialogButtonKind kind : {dbkOk, dbkCancel, dbkHelp}) {
            TDialogButton* b = buttons_[kind];
            if (!b->Visible()) continue;
            TButton* button = b->Button();
            button->SetBounds(8, y, button->Width(), button->Height());
            y += button->Height() + 11;
        }
    }
}

void TmoxDialogButtons::DoButtonClick(TDialogButtonKind Kind) {
    if (OnButtonClick) OnButtonClick(this, Kind);
}

void TmoxDialogButtons::CreateWnd() {
    TCustomPanel::CreateWnd();
    LayoutButtons();
}

// Stored Visible and orientation values have been applied by this point, so the layout is redone.
void TmoxDialogButtons::Loaded() {
    TCustomPanel::Loaded();
    LayoutButtons();
}

// The row layout hangs from the right edge, so every width change moves the buttons.
void TmoxDialogButtons::Resize() {
    TCustomPanel::Resize();
    LayoutButtons();
}
