// The calendar's colours and its two buttons. The buttons are speed buttons that remember the
// modifier keys of the release that clicked them, so that Shift at the time of the click counts
// also for simulated input.
#include "lib/datectrls/CalendarParts.h"

#include <QGuiApplication>

#include "lib/datectrls/MonthCalendar.h"
#include "vcl/classes/Errors.h"

namespace {
// The nine defaults, in the index order that Colors and SetColors use (0 ActiveSelectionColor
// through 8 WeekendTextColor); they are the same values the header gives MOX_DEFAULT for each
// property.
constexpr TColor DefaultColors[TCalendarColors::Count] = {clHighlight,     clBtnFace,    clWindow,
                                                          clHighlightText, clWindowText, clWindowText,
                                                          clWindowText,    clInactiveCaption, clRed};

// A speed button that keeps the modifiers of the click it is raising.
class TCalendarSpeedButton : public TSpeedButton {
public:
    using TSpeedButton::TSpeedButton;
    // The Shift passed to the latest MouseUp; it is read only while clicking is true.
    TShiftState clickShift;
    // True only while the base MouseUp runs, which is where a release raises the click, so a click
    // raised any other way finds it false.
    bool clicking = false;

protected:
    // The fields are set before the base call so that an OnClick run from inside it sees them, and
    // cleared after so that they do not outlive that click.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        clickShift = Shift;
        clicking = true;
        TSpeedButton::MouseUp(Button, Shift, X, Y);
        clicking = false;
    }
};

// The modifiers held right now, for a click that no release raised; only Shift, Ctrl and Alt are
// mapped.
TShiftState KeyboardShift() {
    TShiftState shift;
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    return shift;
}
} // namespace

// ---- colours ---------------------------------------------------------------------------------------

TCalendarColors::TCalendarColors() {
    for (int i = 0; i < Count; ++i) colors_[i] = DefaultColors[i];
}

// Colors(9) or Colors(-1) reads clNone and changes nothing.
TColor TCalendarColors::Colors(int Index) const { return Index >= 0 && Index < Count ? colors_[Index] : clNone; }

void TCalendarColors::SetColors(int Index, TColor Value) {
    // A bad index or an unchanged colour neither stores nor raises OnChange, so setting the same
    // colour again causes no repaint.
    if (Index < 0 || Index >= Count || colors_[Index] == Value) return;
    colors_[Index] = Value;
    Changed();
}

void TCalendarColors::Assign(TPersistent* Source) {
    if (auto* other = qobject_cast<TCalendarColors*>(Source)) {
        // The array is copied directly rather than through SetColors, so exactly one OnChange
        // follows, even when no colour differed.
        for (int i = 0; i < Count; ++i) colors_[i] = other->colors_[i];
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TCalendarColors::Changed() {
    if (OnChange) OnChange();
}

// ---- buttons ---------------------------------------------------------------------------------------

TmoxCalendarButton::TmoxCalendarButton(TmoxCustomMonthCalendar* Calendar, const String& DefaultCaption)
    : calendar_(Calendar), defaultCaption_(DefaultCaption) {
    // The calendar is passed in as the button's owner, which is why the destructor may find the
    // button already gone.
    button_ = new TCalendarSpeedButton(Calendar);
    button_->SetControlStyle(button_->ControlStyle() | csReplicatable);
    button_->SetCaption(DefaultCaption);
    // The calendar gets this wrapper, not the speed button, so it can tell which of its two
    // buttons was clicked.
    button_->OnClick = [this](TObject*) { calendar_->ButtonClicked(this); };
    button_->SetParent(Calendar);
}

TmoxCalendarButton::~TmoxCalendarButton() {
    // Null when the calendar has freed its components already.
    delete button_.data();
}

TPersistent* TmoxCalendarButton::GetOwner() const { return calendar_; }

String TmoxCalendarButton::Caption() const { return button_->Caption(); }

void TmoxCalendarButton::SetCaption(const String& Value) {
    if (Value == button_->Caption()) return;
    button_->SetCaption(Value);
    // A hidden button has no parent, so a caption change needs no new layout.
    if (visible_) calendar_->UpdateLayout();
}

void TmoxCalendarButton::SetEnabled(bool Value) {
    enabled_ = Value;
    UpdateEnabled();
}

void TmoxCalendarButton::SetVisible(bool Value) {
    if (visible_ == Value) return;
    visible_ = Value;
    // Hiding takes the button off the calendar instead of setting its own Visible.
    button_->SetParent(Value ? calendar_ : nullptr);
    calendar_->UpdateLayout();
}

void TmoxCalendarButton::UpdateEnabled() {
    // For example, Enabled true on a ReadOnly calendar still leaves the button disabled.
    button_->SetEnabled(enabled_ && calendar_->Enabled() && !calendar_->ReadOnly());
}

TShiftState TmoxCalendarButton::ClickShift() const {
    // The constructor only ever creates a TCalendarSpeedButton, which makes this cast hold; a null
    // pointer means the calendar has freed the button, and the shift is then empty.
    auto* button = static_cast<TCalendarSpeedButton*>(button_.data());
    if (!button) return {};
    return button->clicking ? button->clickShift : KeyboardShift();
}

void TmoxCalendarButton::Assign(TPersistent* Source) {
    if (auto* other = qobject_cast<TmoxCalendarButton*>(Source)) {
        // Through the setters, so that a changed caption or visibility redoes the calendar's
        // layout and Enabled goes through UpdateEnabled.
        SetCaption(other->Caption());
        SetEnabled(other->Enabled());
        SetVisible(other->Visible());
        return;
    }
    TPersistent::Assign(Source);
}
