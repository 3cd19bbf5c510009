#pragma once
// The clock: the time as an analog face with hour dots and hands or as digits, updated once a
// second by a thread timer that draws into the control's image from its own thread (so that the
// clock runs while the user-interface thread is busy), and an alarm raised once at a chosen time.
// OnTick and OnAlarm run on the user-interface thread, after the drawing, in that order.
#include <QPointer>
#include <atomic>
#include <memory>

#include "lib/datectrls/DateCtrlsTypes.h"
#include "lib/extctrls/SimplePanel.h"
#include "lib/extctrls/ThreadTimer.h"

// Lets the owner change the time shown; called on the thread that draws.
using TGetTimeEvent = std::function<void(TObject* Sender, TDateTime& ATime)>;
Q_DECLARE_METATYPE(TGetTimeEvent)

class TmoxCustomClock : public TmoxCustomSimplePanel {
    Q_OBJECT
    MOX_EVENT(TNotifyEvent, OnAlarm)
    MOX_EVENT(TNotifyEvent, OnTick)
    MOX_EVENT(TGetTimeEvent, OnGetTime)
public:
    explicit TmoxCustomClock(TComponent* AOwner);
    ~TmoxCustomClock() override;
    void BeforeDestruction() override;

    TClockShowStyle ShowStyle() const { return showStyle_; }
    void SetShowStyle(TClockShowStyle Value);
    bool Seconds() const { return seconds_; }
    void SetSeconds(bool Value);
    bool LeadingZero() const { return leadingZero_; }
    void SetLeadingZero(bool Value);
    bool TwelveHour() const { return twelveHour_; }
    void SetTwelveHour(bool Value);
    TColor DotsColor() const { return dotsColor_; }
    void SetDotsColor(TColor Value);
    bool FontAutoSize() const { return fontAutoSize_; }
    void SetFontAutoSize(bool Value);
    // Only the time of day of the value is kept.
    TDateTime AlarmTime() const { return alarmTime_.load(); }
    void SetAlarmTime(TDateTime Value);
    // Armed; the alarm clears it when it fires.
    bool AlarmEnabled() const { return alarmEnabled_; }
    void SetAlarmEnabled(bool Value) { alarmEnabled_ = Value; }

    // The area the face or the digits take, in client pixels.
    TRect FaceRect() const;
    // The digits of a time: the cells (one character each) and the AM/PM part after them.
    void DigitText(TDateTime ATime, QStringList& Cells, String& Rest) const;

    // Pixels are this much wider than high (x 100 per millimetre); from the screen's physical
    // resolution, square when it is unknown. A program (or a test) may set them; 0 measures again.
    static int AspectX();
    static int AspectY();
    static void SetAspect(int X, int Y);
    // The minute positions on a circle of radius 8000, y scaled by the aspect.
    static TPoint CirclePoint(int Index);

    // The thread timer that drives the clock.
    TmoxThreadTimer* Timer() const { return timer_.get(); }

protected:
    // The time of day shown: the clock's time, then OnGetTime.
    virtual TDateTime GetTime();
    virtual void Alarm();
    virtual void Tick();

    void Paint() override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WMSize(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMCtl3DChanged(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;

private:
    void TimerTick();
    // The name and the time shown, for assistive technology (user-interface thread).
    void UpdateAccessibleText(TDateTime ATime);
    void CheckAlarm(TDateTime ATime, const std::shared_ptr<std::atomic<bool>>& Alive);
    // Draws the face or the digits in full into the canvas (under its lock).
    void DrawFace(TCanvas* ACanvas, TDateTime ATime);
    void DrawAnalog(TCanvas* ACanvas, const TRect& Face, TDateTime ATime);
    void DrawDigits(TCanvas* ACanvas, const TRect& Area, TDateTime ATime);
    // The area inside the border and the bevels.
    TRect InnerRect() const;
    void FitFont();
    void Changed(bool Realign);

    std::atomic<TClockShowStyle> showStyle_{cssAnalog};
    std::atomic<bool> seconds_{true};
    std::atomic<bool> leadingZero_{true};
    std::atomic<bool> twelveHour_{false};
    std::atomic<TColor> dotsColor_{clTeal};
    bool fontAutoSize_ = false;
    std::atomic<double> alarmTime_{0};
    std::atomic<bool> alarmEnabled_{false};
    std::atomic<bool> hasWindow_{false};
    // Cleared when the clock goes: a tick whose hand-over outlived the clock stops there.
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
    std::unique_ptr<TmoxThreadTimer> timer_;
};

class TmoxClock : public TmoxCustomClock {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_COLOR
    MOX_PUBLISH_POPUP
    MOX_PUBLISH_CTL3D
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(double AlarmTime READ AlarmTime WRITE SetAlarmTime)
    Q_PROPERTY(bool AlarmEnabled READ AlarmEnabled WRITE SetAlarmEnabled)
    Q_PROPERTY(ExtCtrls::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(ExtCtrls::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(CustomForms::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TColor DotsColor READ DotsColor WRITE SetDotsColor)
    Q_PROPERTY(bool FontAutoSize READ FontAutoSize WRITE SetFontAutoSize)
    Q_PROPERTY(bool LeadingZero READ LeadingZero WRITE SetLeadingZero)
    Q_PROPERTY(bool Seconds READ Seconds WRITE SetSeconds)
    Q_PROPERTY(moxDateCtrls::TClockShowStyle ShowStyle READ ShowStyle WRITE SetShowStyle)
    Q_PROPERTY(bool TwelveHour READ TwelveHour WRITE SetTwelveHour)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Alignment, taCenter)
    MOX_DEFAULT(AlarmTime, 0)
    MOX_DEFAULT(AlarmEnabled, False)
    MOX_DEFAULT(BevelInner, bvNone)
    MOX_DEFAULT(BevelOuter, bvNone)
    MOX_DEFAULT(BevelWidth, 1)
    MOX_DEFAULT(BorderWidth, 0)
    MOX_DEFAULT(BorderStyle, bsNone)
    MOX_DEFAULT(DotsColor, clTeal)
    MOX_DEFAULT(FontAutoSize, False)
    MOX_DEFAULT(LeadingZero, True)
    MOX_DEFAULT(Seconds, True)
    MOX_DEFAULT(ShowStyle, cssAnalog)
    MOX_DEFAULT(TwelveHour, False)
public:
    explicit TmoxClock(TComponent* AOwner) : TmoxCustomClock(AOwner) {}
};
