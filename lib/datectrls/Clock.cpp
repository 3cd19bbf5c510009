// The clock. Each tick of the thread timer draws the whole face (or all the digits) into the
// control's image under the canvas lock, which asks the window to show it; the window itself is
// only touched on the user-interface thread. Redrawing in full each second replaces the
// platform's inverted second hand and per-cell updates: the picture is the same, and nothing
// depends on what the previous tick left. Then OnTick and, when due, OnAlarm are handed to the
// user-interface thread, in that order. The wall clock is read at every tick, so a changed system
// time needs no notice of its own.
#include "lib/datectrls/Clock.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

namespace {

// Unlocks even when drawing throws; the tick's drawing and DestroyWnd both take this lock, so
// hasWindow_ cannot change in the middle of a draw.
class CanvasLock {
public:
    explicit CanvasLock(TCanvas* canvas) : canvas_(canvas) { canvas_->Lock(); }
    ~CanvasLock() { canvas_->Unlock(); }

private:
    TCanvas* canvas_;
};

// The minute positions on a circle of radius 8000, with the platform's own six entries.
struct TCirclePoints {
    TPoint points[60];
    // Position i lies i*6 degrees clockwise from twelve, with y growing downwards: i=15 gives
    // (8000, 0) and i=30 gives (0, 8000) before the override.
    TCirclePoints() {
        for (int i = 0; i < 60; ++i) {
            const double a = i * 6.0 * M_PI / 180.0;
            points[i] = {int(std::trunc(8000 * std::sin(a))), int(std::trunc(-8000 * std::cos(a)))};
        }
        points[0] = {0, -7999};
        points[20] = {6928, 4000};
        points[30] = {0, 7999};
        points[40] = {-6928, 3999};
        points[45] = {-7999, 0};
        points[55] = {-3999, -6928};
    }
};
const TCirclePoints CirclePoints;

// Shared by every clock and thread; 0 means not measured yet.
std::atomic<int> aspectX{0};
std::atomic<int> aspectY{0};

// Measures lazily; two threads that race here compute the same numbers.
void MeasureAspect() {
    if (aspectX.load() > 0 && aspectY.load() > 0) return;
    double x = 96, y = 96;
    if (Screen) {
        x = Screen->PhysicalPixelsPerInchX();
        y = Screen->PhysicalPixelsPerInchY();
    }
    // Without a usable resolution both axes use 96, which gives round(96*100/25.4) = 378 each,
    // that is square pixels.
    if (x <= 0 || y <= 0) x = y = 96;
    // Pixels per millimetre x 100.
    aspectX = std::max(1, int(std::lround(x * 100 / 25.4)));
    aspectY = std::max(1, int(std::lround(y * 100 / 25.4)));
}

// A horizontal length turned into the pixels covering the same millimetres vertically: with
// AspectX 378 and AspectY 400, ToVertical(100) is 105.
int ToVertical(int Length) { return int(double(Length) * TmoxCustomClock::AspectY() / TmoxCustomClock::AspectX()); }
int ToHorizontal(int Length) { return int(double(Length) * TmoxCustomClock::AspectX() / TmoxCustomClock::AspectY()); }

// The time of day in seconds.
int DaySeconds(TDateTime ATime) {
    // The fraction of the day, made positive: -1.25 gives 0.25, 6:00.
    const double fraction = std::fabs(double(ATime) - std::trunc(double(ATime)));
    // To the nearest millisecond first: 10:00:00 is often a hair below it in the number.
    return int(std::llround(fraction * MSecsPerDay) / 1000 % SecsPerDay);
}

// 5 becomes "05"; a number of three digits stays as it is.
String TwoDigits(int Value) { return QStringLiteral("%1").arg(Value, 2, 10, QChar(u'0')); }

// The lighter shade of the dots' frame.
TColor LighterShade(TColor Color) {
    const auto rgb = std::uint32_t(ColorToRGB(Color));
    // Each channel that is not zero goes up by 127 up to 255, 192 goes straight to 255, and a
    // channel already at 255 gives clBtnHighlight instead: (0, 64, 192) becomes (0, 191, 255).
    Byte parts[3] = {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
    for (Byte& v : parts) {
        if (v == 255) return clBtnHighlight;
        if (v == 0) continue;
        v = v == 192 ? 255 : Byte(std::min(255, v + 127));
    }
    return RGB(parts[0], parts[1], parts[2]);
}

} // namespace

int TmoxCustomClock::AspectX() {
    MeasureAspect();
    return aspectX;
}
int TmoxCustomClock::AspectY() {
    MeasureAspect();
    return aspectY;
}
// Negatives become 0; MeasureAspect measures both axes again as soon as either is 0.
void TmoxCustomClock::SetAspect(int X, int Y) {
    aspectX = std::max(0, X);
    aspectY = std::max(0, Y);
}

TPoint TmoxCustomClock::CirclePoint(int Index) {
    // The index is wrapped first, so -1 reads position 59 and 75 reads 15; y is scaled so that the
    // circle is round in millimetres.
    const TPoint p = CirclePoints.points[((Index % 60) + 60) % 60];
    return {p.X, int(double(p.Y) * AspectY() / AspectX())};
}

TmoxCustomClock::TmoxCustomClock(TComponent* AOwner) : TmoxCustomSimplePanel(AOwner) {
    MeasureAspect();
    // The timer has no owner; unique_ptr owns it. It ticks every 1000 ms.
    SetCaption(FormatDateTime(QStringLiteral("hh:nn:ss"), Now()));
    SetControlStyle(ControlStyle() & ~TControlStyle(csSetCaption | csReplicatable));
    timer_ = std::make_unique<TmoxThreadTimer>(nullptr);
    timer_->SetInterval(1000);
    timer_->SetOnTimer([this](TObject*) { TimerTick(); });
    SetBounds(Left(), Top(), 100, 100);
}

TmoxCustomClock::~TmoxCustomClock() {
    // The timer's tick draws on this control: it ends before anything of the control goes, and
    // raises no event into a clock that is going.
    *alive_ = false;
    timer_->SetEnabled(false);
}

// The same steps as the destructor, taken before the base's BeforeDestruction so that no tick is
// drawing while the control comes apart.
void TmoxCustomClock::BeforeDestruction() {
    *alive_ = false;
    timer_->SetEnabled(false);
    TmoxCustomSimplePanel::BeforeDestruction();
}

// ---- properties --------------------------------------------------------------------------------------

void TmoxCustomClock::Changed(bool Realign) {
    // Realign is passed by the changes that alter the width or size of the text (seconds,
    // twelve-hour, size, settings).
    if (Realign && fontAutoSize_) FitFont();
    Invalidate();
}

void TmoxCustomClock::SetShowStyle(TClockShowStyle Value) {
    if (showStyle_ == Value) return;
    showStyle_ = Value;
    Changed(false);
}
void TmoxCustomClock::SetSeconds(bool Value) {
    if (seconds_ == Value) return;
    seconds_ = Value;
    Changed(true);
}
void TmoxCustomClock::SetLeadingZero(bool Value) {
    if (leadingZero_ == Value) return;
    leadingZero_ = Value;
    Changed(false);
}
void TmoxCustomClock::SetTwelveHour(bool Value) {
    if (twelveHour_ == Value) return;
    twelveHour_ = Value;
    Changed(true);
}
void TmoxCustomClock::SetDotsColor(TColor Value) {
    if (dotsColor_ == Value) return;
    dotsColor_ = Value;
    Changed(false);
}
void TmoxCustomClock::SetFontAutoSize(bool Value) {
    if (fontAutoSize_ == Value) return;
    fontAutoSize_ = Value;
    // Turning the fitting off keeps the font size it last set.
    if (Value) Changed(true);
}
void TmoxCustomClock::SetAlarmTime(TDateTime Value) {
    if (!std::isfinite(double(Value))) return;
    // Only the fraction is kept: 45000.75 and -0.75 both keep 0.75, 18:00.
    alarmTime_ = std::fabs(double(Value) - std::trunc(double(Value)));
}

// ---- time and alarm ----------------------------------------------------------------------------------

TDateTime TmoxCustomClock::GetTime() {
    const double now = Now();
    TDateTime time = std::fabs(now - std::trunc(now));
    // Runs on the caller's thread: the timer's on a tick, the user-interface thread in Paint and
    // CreateWnd.
    if (OnGetTime) OnGetTime(this, time);
    return time;
}

// Copies: a handler may free the clock, and with it the stored handler.
void TmoxCustomClock::Alarm() {
    const TNotifyEvent handler = OnAlarm;
    if (handler) handler(this);
}
void TmoxCustomClock::Tick() {
    const TNotifyEvent handler = OnTick;
    if (handler) handler(this);
}

void TmoxCustomClock::CheckAlarm(TDateTime ATime, const std::shared_ptr<std::atomic<bool>>& Alive) {
    if (!alarmEnabled_) return;
    // Seconds past the alarm, across midnight too.
    const int past = (DaySeconds(ATime) - DaySeconds(AlarmTime()) + 86400) % 86400;
    // A minute's window lets a late or skipped tick still fire; outside design time the alarm
    // disarms itself, so it fires once, while at design time it stays armed and fires on each tick
    // of that minute.
    if (past >= 60) return;
    if (!(ComponentState() & csDesigning)) alarmEnabled_ = false;
    timer_->Synchronize([this, Alive] {
        if (*Alive) Alarm();
    });
}

void TmoxCustomClock::TimerTick() {
    // A handler may free the clock while the worker waits for it; the worker then only returns.
    const std::shared_ptr<std::atomic<bool>> alive = alive_;
    if (!*alive) return;
    TDateTime time = 0;
    {
        CanvasLock lock(Canvas());
        time = GetTime();
        // hasWindow_ is tested under the lock that DestroyWnd takes to clear it.
        if (hasWindow_) DrawFace(Canvas(), time);
    }
    // The worker waits here until the user-interface thread has run the hand-over, so OnTick has
    // returned before the alarm is checked.
    timer_->Synchronize([this, alive, time] {
        if (!*alive) return;
        UpdateAccessibleText(time);
        Tick();
    });
    // Tested again: OnTick may have freed the clock.
    if (*alive) CheckAlarm(time, alive);
}

// ---- layout ------------------------------------------------------------------------------------------

TRect TmoxCustomClock::InnerRect() const {
    TRect r = ClientRect();
    int shrink = BorderWidth() + 1;
    if (BevelOuter() != bvNone) shrink += BevelWidth();
    if (BevelInner() != bvNone) shrink += BevelWidth();
    // BorderWidth 2 and both bevels 1 wide shrink each side by 2+1+1+1 = 5, so a 100x100 client
    // becomes 90x90.
    InflateRect(r, -shrink, -shrink);
    return r;
}

TRect TmoxCustomClock::FaceRect() const {
    TRect r = InnerRect();
    const int w = r.Width(), h = r.Height();
    // Square in millimetres.
    const int across = ToHorizontal(h);
    // With square pixels, an inner area 90 wide and 60 high gives across = 60 < 90, so the face is
    // 60 wide from Left + 15.
    if (across < w) {
        r.Left += (w - across) / 2;
        r.Right = r.Left + across;
    } else {
        const int down = ToVertical(w);
        r.Top += (h - down) / 2;
        r.Bottom = r.Top + down;
    }
    return r;
}

void TmoxCustomClock::FitFont() {
    const TRect area = InnerRect();
    // Margins of 4 pixels in height and 30 in width are kept clear.
    const int h = area.Height() - 4, w = area.Width() - 30;
    if (h <= 0 || w <= 0) return;
    String sample = QStringLiteral("88888");
    if (seconds_) sample += QStringLiteral("888");
    if (twelveHour_) {
        QFont probe = Font()->Handle();
        probe.setPixelSize(1000);
        const QFontMetrics metrics(probe);
        const String am = FormatSettings.TimeAMString, pm = FormatSettings.TimePMString;
        // The wider of the two AM/PM texts, so that either fits.
        sample += u' ' + (metrics.horizontalAdvance(am) >= metrics.horizontalAdvance(pm) ? am : pm);
    }
    QFont probe = Font()->Handle();
    probe.setPixelSize(1000);
    const int sampleWidth = std::max(1, QFontMetrics(probe).horizontalAdvance(sample));
    // The sample is measured at 1000 pixels and scaled: w = 170 and a sample 4250 wide give k =
    // 40, which is then limited to four fifths of h.
    const int k = int(1000LL * w / sampleWidth);
    Font()->SetHeight(-std::max(1, std::min(h * 4 / 5, k)));
}

void TmoxCustomClock::CreateWnd() {
    TmoxCustomSimplePanel::CreateWnd();
    // Set after the base has made the window, so a tick never draws before it exists.
    hasWindow_ = true;
    UpdateAccessibleText(GetTime());
}

void TmoxCustomClock::UpdateAccessibleText(TDateTime ATime) {
    QWidget* w = ControlWidget();
    if (!w) return;
    // The name is fixed; only the description follows the time.
    w->setAccessibleName(QStringLiteral("Clock"));
    Word h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(ATime, h, m, s, ms);
    w->setAccessibleDescription(TwoDigits(h) + u':' + TwoDigits(m) + u':' + TwoDigits(s));
}

void TmoxCustomClock::DestroyWnd() {
    {
        // Under the lock, a tick that is drawing finishes first, and later ticks skip drawing.
        CanvasLock lock(Canvas());
        hasWindow_ = false;
    }
    TmoxCustomSimplePanel::DestroyWnd();
}

void TmoxCustomClock::WMSize(TMessage& Message) {
    TmoxCustomSimplePanel::WMSize(Message);
    Changed(true);
}

void TmoxCustomClock::CMFontChanged(TMessage& Message) {
    TmoxCustomSimplePanel::CMFontChanged(Message);
    Invalidate();
}

void TmoxCustomClock::CMCtl3DChanged(TMessage& Message) {
    TmoxCustomSimplePanel::CMCtl3DChanged(Message);
    // Ctl3D only changes how the analog dots look.
    if (showStyle_ == cssAnalog) Invalidate();
}

void TmoxCustomClock::Dispatch(TMessage& Message) {
    TmoxCustomSimplePanel::Dispatch(Message);
    // A changed locale (AM/PM texts) or system font.
    if (Message.Msg == WM_SETTINGCHANGE) Changed(true);
}

// ---- painting ----------------------------------------------------------------------------------------

void TmoxCustomClock::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    // Paint fills the whole client area and draws the bevels, which the ticks never touch; the
    // ticks redraw only the face.
    c->FillRect(r);
    if (BevelOuter() != bvNone) {
        const bool raised = BevelOuter() == bvRaised;
        c->Frame3D(r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, BevelWidth());
    }
    InflateRect(r, -BorderWidth(), -BorderWidth());
    if (BevelInner() != bvNone) {
        const bool raised = BevelInner() == bvRaised;
        c->Frame3D(r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, BevelWidth());
    }
    DrawFace(c, GetTime());
}

void TmoxCustomClock::DrawFace(TCanvas* ACanvas, TDateTime ATime) {
    // Set on every draw, since the tick's drawing and Paint share this canvas.
    ACanvas->Font()->Assign(Font());
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(Color());
    ACanvas->Pen()->SetColor(Font()->Color());
    if (showStyle_ == cssAnalog) DrawAnalog(ACanvas, FaceRect(), ATime);
    else DrawDigits(ACanvas, InnerRect(), ATime);
}

void TmoxCustomClock::DrawAnalog(TCanvas* c, const TRect& Face, TDateTime ATime) {
    if (Face.Width() <= 0 || Face.Height() <= 0) return;
    c->FillRect(Face);
    const int screenWidth = Screen && Screen->Width() > 0 ? Screen->Width() : 1024;
    // The dots grow with the face: a 200-pixel face on a 1024-pixel screen gives a = 200*25/1024 =
    // 4, at least 2 wide and 1 high.
    const int a = std::max(2, Face.Width() * 25 / screenWidth);
    const int b = std::max(1, ToVertical(a));
    TRect shrunk = Face;
    // Shrunk by half a dot, so that dots centred on the radius stay inside the face.
    InflateRect(shrunk, -b / 2, -a / 2);
    const int r = shrunk.Width() / 2;
    const TPoint centre{(shrunk.Left + shrunk.Right) / 2, (shrunk.Top + shrunk.Bottom) / 2};
    auto at = [&](int Index, int Length) {
        const TPoint p = CirclePoint(Index);
        return TPoint{centre.X + int(double(Length) * p.X / 8000), centre.Y + int(double(Length) * p.Y / 8000)};
    };
    // Minute dots are drawn only when the hour dots are above their smallest size.
    const bool large = a > 2 && b > 1;
    const bool solid3D = Ctl3D() && large;
    const TColor fontColor = Font()->Color();
    for (int i = 0; i < 60; ++i) {
        const TPoint p = at(i, r);
        if (i % 5 == 0) {
            const TRect mark = Rect(p.X - a / 2, p.Y - b / 2, p.X - a / 2 + a, p.Y - b / 2 + b);
            c->Brush()->SetColor(solid3D ? dotsColor_.load() : fontColor);
            c->FillRect(mark);
            if (solid3D) {
                TRect frame = mark;
                c->Frame3D(frame, LighterShade(dotsColor_), clWindowFrame, 1);
            }
        } else if (large) {
            // A sunken pixel: a 2x2 shadow one pixel up-left, a 2x2 highlight at p, then p itself
            // in the background colour; without Ctl3D only that last pixel is drawn.
            if (Ctl3D()) {
                c->Brush()->SetColor(clBtnShadow);
                c->FillRect(Rect(p.X - 1, p.Y - 1, p.X + 1, p.Y + 1));
                c->Brush()->SetColor(clBtnHighlight);
                c->FillRect(Rect(p.X, p.Y, p.X + 2, p.Y + 2));
            }
            c->Brush()->SetColor(Color());
            c->FillRect(Rect(p.X, p.Y, p.X + 1, p.Y + 1));
        }
    }
    Word hour = 0, minute = 0, second = 0, ms = 0;
    DecodeTime(ATime, hour, minute, second, ms);
    auto hand = [&](int Position, bool Hour) {
        // Each hand is a four-point outline: its sides a quarter turn (15 positions) off the hand,
        // 7% of the radius out for the hour hand or 5% for the minute hand, its tip at 60% or 80%
        // and its tail opposite at 15% or 20%.
        const int w = (Hour ? 7 : 5) * r / 100;
        const TPoint side = CirclePoint(Position + 15);
        const TPoint left{centre.X + int(double(w) * side.X / 8000), centre.Y + int(double(w) * side.Y / 8000)};
        const TPoint right{centre.X - int(double(w) * side.X / 8000), centre.Y - int(double(w) * side.Y / 8000)};
        const TPoint tip = at(Position, (Hour ? 60 : 80) * r / 100);
        const TPoint tail = at(Position + 30, (Hour ? 15 : 20) * r / 100);
        c->Polyline({left, tip, right, tail, left});
    };
    c->Pen()->SetColor(fontColor);
    // The hour hand moves one position every 12 minutes: 3:36 gives 3*5 + 36/12 = 18.
    hand((hour % 12) * 5 + minute / 12, true);
    hand(minute, false);
    if (seconds_) {
        c->MoveTo(centre.X, centre.Y);
        const TPoint tip = at(second, 80 * r / 100);
        c->LineTo(tip.X, tip.Y);
    }
}

void TmoxCustomClock::DigitText(TDateTime ATime, QStringList& Cells, String& Rest) const {
    Word hour = 0, minute = 0, second = 0, ms = 0;
    DecodeTime(ATime, hour, minute, second, ms);
    int shownHour = hour;
    if (twelveHour_) {
        // Hours 0 and 12 both show as 12: 0:05:09 becomes "12:05:09" with " AM".
        shownHour = hour % 12;
        if (shownHour == 0) shownHour = 12;
    }
    String digits = leadingZero_ ? TwoDigits(shownHour) : QString::number(shownHour);
    digits += FormatSettings.TimeSeparator + TwoDigits(minute);
    if (seconds_) digits += FormatSettings.TimeSeparator + TwoDigits(second);
    Cells.clear();
    // Each character, separators too, gets a cell of its own.
    for (const QChar ch : digits) Cells << String(ch);
    Rest.clear();
    if (twelveHour_) Rest = u' ' + (hour < 12 ? FormatSettings.TimeAMString : FormatSettings.TimePMString);
}

void TmoxCustomClock::DrawDigits(TCanvas* c, const TRect& Area, TDateTime ATime) {
    if (Area.Width() <= 0 || Area.Height() <= 0) return;
    c->FillRect(Area);
    QStringList cells;
    String rest;
    DigitText(ATime, cells, rest);
    // Each cell is as wide as an "8", so the digits do not shift from second to second.
    const int cellWidth = c->TextWidth(QStringLiteral("8"));
    const int height = c->TextHeight(QStringLiteral("8"));
    const int total = cellWidth * int(cells.size()) + (rest.isEmpty() ? 0 : c->TextWidth(rest));
    int x = Area.Left + (Area.Width() - total) / 2;
    const int y = Area.Top + (Area.Height() - height) / 2;
    c->SetBkMode(TRANSPARENT);
    c->Font()->SetColor(Font()->Color());
    for (const String& cell : cells) {
        TRect r = Rect(x, y, x + cellWidth, y + height);
        c->Brush()->SetStyle(bsSolid);
        // The cell's background is filled first and the text drawn clear over it, so the previous
        // second leaves nothing behind.
        c->FillRect(r);
        c->Brush()->SetStyle(bsClear);
        c->DrawText(cell, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        x += cellWidth;
    }
    if (!rest.isEmpty()) {
        c->Brush()->SetStyle(bsClear);
        c->TextOut(x, y, rest);
    }
    // Solid again for whatever draws next.
    c->Brush()->SetStyle(bsSolid);
}
