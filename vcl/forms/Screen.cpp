/*
 * The global screen keeps the forms and data modules that register themselves, in order and each
 * once, and tracks the active form and control, raising the change events only on a real change.
 * It owns at most one entry on Qt's override-cursor stack. Monitor answers are built fresh on each
 * call from QGuiApplication's screens, primary first, so with no GUI application every query sees
 * zero screens and falls back to defaults. A physical resolution set on the screen replaces every
 * monitor's own. The font list is read once, on first request.
 */
#include "vcl/forms/Screen.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "vcl/classes/Errors.h"

TScreen* Screen = nullptr;

namespace {
// The cast checks for a GUI application, since QGuiApplication::screens needs one; under a plain
// QCoreApplication or none the list is empty and every count is 0.
QList<QScreen*> Screens() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::screens() : QList<QScreen*>(); }

TMonitor MonitorOf(QScreen* S, int Index) {
    // The logical resolution is rounded to the nearest whole number, so 95.9 becomes 96.
    TMonitor monitor(Index, ToRect(S->geometry()), ToRect(S->availableGeometry()), S == QGuiApplication::primaryScreen(),
                     int(std::lround(S->logicalDotsPerInch())));
    // A size the system does not know (0 mm, or a made-up one far from any real screen) gives
    // square pixels at the logical resolution.
    const QSizeF mm = S->physicalSize();
    // Example: 1920 pixels across 508 mm gives 1920 * 25.4 / 508 = 96 dpi; a size of 0 mm gives 0,
    // which fails the plausibility test below.
    const double x = mm.width() > 0 ? S->size().width() * 25.4 / mm.width() : 0;
    const double y = mm.height() > 0 ? S->size().height() * 25.4 / mm.height() : 0;
    auto plausible = [](double dpi) { return dpi >= 20 && dpi <= 2000; };
    // Both axes must pass, so one bad axis drops both and the monitor reports square pixels at its
    // logical resolution.
    if (plausible(x) && plausible(y)) monitor.SetPhysicalPixelsPerInch(x, y);
    return monitor;
}

[[noreturn]] void RaiseIndex(int Index) { throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index)); }
} // namespace

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

TScreen::~TScreen() {
    // Only the single entry this screen pushed is popped, and only while a GUI application still
    // exists to hold the stack.
    if (overriding_ && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::restoreOverrideCursor();
    if (Screen == this) Screen = nullptr;
}

TCustomForm* TScreen::Forms(int Index) const {
    if (Index < 0 || Index >= forms_.size()) RaiseIndex(Index);
    return forms_[Index];
}

void TScreen::AddForm(TCustomForm* Form) {
    // Null and repeated forms are ignored, so the list keeps each form once in the order it was
    // first added.
    if (Form && !forms_.contains(Form)) forms_.append(Form);
}

void TScreen::RemoveForm(TCustomForm* Form) {
    forms_.removeAll(Form);
    // Clearing through SetActiveForm rather than the field makes OnActiveFormChange fire for the
    // removed form.
    if (activeForm_ == Form) SetActiveForm(nullptr);
}

TDataModule* TScreen::DataModules(int Index) const {
    if (Index < 0 || Index >= dataModules_.size()) RaiseIndex(Index);
    return dataModules_[Index];
}

void TScreen::AddDataModule(TDataModule* DataModule) {
    if (DataModule && !dataModules_.contains(DataModule)) dataModules_.append(DataModule);
}

void TScreen::RemoveDataModule(TDataModule* DataModule) { dataModules_.removeAll(DataModule); }

void TScreen::SetActiveForm(TCustomForm* Form) {
    if (Form == activeForm_) return;
    activeForm_ = Form;
    if (OnActiveFormChange) OnActiveFormChange(this);
}

void TScreen::SetActiveControl(TWinControl* Control) {
    if (Control == activeControl_) return;
    activeControl_ = Control;
    if (OnActiveControlChange) OnActiveControlChange(this);
}

void TScreen::SetCursor(TCursor Value) {
    if (Value == cursor_) return;
    cursor_ = Value;
    // The value is kept even without a GUI application; overriding_ then stays false, so the
    // destructor pops nothing.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    // One entry of Qt's override stack is the screen's; it changes in place and goes at crDefault.
    if (Value == crDefault) {
        if (overriding_) QGuiApplication::restoreOverrideCursor();
        overriding_ = false;
    } else if (overriding_) {
        // Changing the entry in place instead of pushing another keeps a single entry, so one
        // restore at crDefault or in the destructor undoes it.
        QGuiApplication::changeOverrideCursor(QCursor(CursorShape(Value)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(CursorShape(Value)));
        overriding_ = true;
    }
}

// Index 0 is the primary monitor because Monitors puts it first.
int TScreen::Width() const { return MonitorCount() ? Monitors(0).Width() : 0; }

int TScreen::Height() const { return MonitorCount() ? Monitors(0).Height() : 0; }

TRect TScreen::DesktopRect() const {
    QRect all;
    // A null QRect unites to the other rectangle; two 1920x1080 screens side by side give
    // (0,0)-(3840,1080), and no screens give an empty rectangle.
    for (QScreen* s : Screens()) all |= s->geometry();
    return ToRect(all);
}

TRect TScreen::WorkAreaRect() const { return MonitorCount() ? Monitors(0).WorkareaRect() : TRect(); }

int TScreen::MonitorCount() const { return int(Screens().size()); }

TMonitor TScreen::Monitors(int Index) const {
    QList<QScreen*> screens = Screens();
    // The primary monitor comes first, as the platform numbers them.
    if (QScreen* primary = QGuiApplication::primaryScreen(); primary && screens.removeOne(primary))
        screens.prepend(primary);
    if (Index < 0 || Index >= screens.size()) RaiseIndex(Index);
    TMonitor monitor = MonitorOf(screens[Index], Index);
    // The screen's own setting overrides whatever MonitorOf measured.
    if (physicalX_ > 0 && physicalY_ > 0) monitor.SetPhysicalPixelsPerInch(physicalX_, physicalY_);
    return monitor;
}

double TScreen::PhysicalPixelsPerInchX() const {
    return MonitorCount() ? Monitors(0).PhysicalPixelsPerInchX() : (physicalX_ > 0 ? physicalX_ : 96);
}

double TScreen::PhysicalPixelsPerInchY() const {
    return MonitorCount() ? Monitors(0).PhysicalPixelsPerInchY() : (physicalY_ > 0 ? physicalY_ : 96);
}

void TScreen::SetPhysicalPixelsPerInch(double X, double Y) {
    // Either value at or below zero clears both, so the override is always for both axes or
    // neither.
    const bool set = X > 0 && Y > 0;
    physicalX_ = set ? X : 0;
    physicalY_ = set ? Y : 0;
}

TMonitor TScreen::MonitorFromPoint(const TPoint& Point) const {
    const QPoint p(Point.X, Point.Y);
    int best = -1;
    qint64 bestDistance = 0;
    for (int i = 0; i < MonitorCount(); ++i) {
        const QRect r = ToQRect(Monitors(i).BoundsRect());
        // The first monitor that contains the point wins outright.
        if (r.contains(p)) return Monitors(i);
        // The gap to the rectangle on each axis is 0 inside its span; QRect::right is the last
        // pixel, so (2000, 500) against 0..1919 gives dx 81, dy 0. The 64-bit type keeps the
        // squares from overflowing.
        const qint64 dx = p.x() < r.left() ? r.left() - p.x() : qMax(0, p.x() - r.right());
        const qint64 dy = p.y() < r.top() ? r.top() - p.y() : qMax(0, p.y() - r.bottom());
        if (best < 0 || dx * dx + dy * dy < bestDistance) {
            best = i;
            bestDistance = dx * dx + dy * dy;
        }
    }
    // No monitors at all give a default TMonitor: number -1, 96 dpi.
    return best < 0 ? TMonitor() : Monitors(best);
}

int TScreen::PixelsPerInch() const { return MonitorCount() ? Monitors(0).PixelsPerInch() : 96; }

TStrings* TScreen::Fonts() {
    // The list is filled once, so families installed later do not appear in it.
    if (!fonts_) {
        fonts_ = std::make_unique<TStringList>();
        QStringList families = QFontDatabase::families();
        families.sort(Qt::CaseInsensitive);
        for (const QString& family : families) fonts_->Add(family);
    }
    return fonts_.get();
}
