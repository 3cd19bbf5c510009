#pragma once
// What a month calendar holds besides its days: its nine colours, its two buttons (Today and
// Clear) and the events through which its owner colours and draws day cells.
#include <QPointer>
#include <functional>

#include "lib/datectrls/DateCtrlsTypes.h"
#include "vcl/Buttons.h"
#include "vcl/Classes.h"
#include "vcl/Graphics.h"

class TmoxCustomMonthCalendar;

// Lets the owner change the looks of one day cell before it is drawn.
using TDrawCellParamsEvent = std::function<void(TObject* Sender, TDateTime CellDate, TCalendarDrawOptions& Options,
                                                TColor& FontColor, TColor& BkgndColor)>;
Q_DECLARE_METATYPE(TDrawCellParamsEvent)
// Lets the owner draw over a day cell once the calendar has drawn it.
using TDrawCellEvent = std::function<void(TObject* Sender, TCanvas* Canvas, const TRect& Rect, TDateTime CellDate,
                                          TCalendarDrawOptions Options)>;
Q_DECLARE_METATYPE(TDrawCellEvent)

// The calendar's colours; a change of any of them (or an Assign) raises OnChange, which the
// calendar binds to a repaint.
class TCalendarColors : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(TColor ActiveSelectionColor READ ActiveSelectionColor WRITE SetActiveSelectionColor)
    Q_PROPERTY(TColor InactiveSelectionColor READ InactiveSelectionColor WRITE SetInactiveSelectionColor)
    Q_PROPERTY(TColor MonthColor READ MonthColor WRITE SetMonthColor)
    Q_PROPERTY(TColor SelectedTextColor READ SelectedTextColor WRITE SetSelectedTextColor)
    Q_PROPERTY(TColor TextColor READ TextColor WRITE SetTextColor)
    Q_PROPERTY(TColor TitleTextColor READ TitleTextColor WRITE SetTitleTextColor)
    Q_PROPERTY(TColor TodayColor READ TodayColor WRITE SetTodayColor)
    Q_PROPERTY(TColor TrailingTextColor READ TrailingTextColor WRITE SetTrailingTextColor)
    Q_PROPERTY(TColor WeekendTextColor READ WeekendTextColor WRITE SetWeekendTextColor)
    MOX_DEFAULT(ActiveSelectionColor, clHighlight)
    MOX_DEFAULT(InactiveSelectionColor, clBtnFace)
    MOX_DEFAULT(MonthColor, clWindow)
    MOX_DEFAULT(SelectedTextColor, clHighlightText)
    MOX_DEFAULT(TextColor, clWindowText)
    MOX_DEFAULT(TitleTextColor, clWindowText)
    MOX_DEFAULT(TodayColor, clWindowText)
    MOX_DEFAULT(TrailingTextColor, clInactiveCaption)
    MOX_DEFAULT(WeekendTextColor, clRed)
public:
    static constexpr int Count = 9;
    TCalendarColors();

    // By index 0..8 in the order of the properties above; other indexes read clNone and are ignored.
    TColor Colors(int Index) const;
    void SetColors(int Index, TColor Value);

    TColor ActiveSelectionColor() const { return colors_[0]; }
    void SetActiveSelectionColor(TColor Value) { SetColors(0, Value); }
    TColor InactiveSelectionColor() const { return colors_[1]; }
    void SetInactiveSelectionColor(TColor Value) { SetColors(1, Value); }
    TColor MonthColor() const { return colors_[2]; }
    void SetMonthColor(TColor Value) { SetColors(2, Value); }
    TColor SelectedTextColor() const { return colors_[3]; }
    void SetSelectedTextColor(TColor Value) { SetColors(3, Value); }
    TColor TextColor() const { return colors_[4]; }
    void SetTextColor(TColor Value) { SetColors(4, Value); }
    TColor TitleTextColor() const { return colors_[5]; }
    void SetTitleTextColor(TColor Value) { SetColors(5, Value); }
    TColor TodayColor() const { return colors_[6]; }
    void SetTodayColor(TColor Value) { SetColors(6, Value); }
    TColor TrailingTextColor() const { return colors_[7]; }
    void SetTrailingTextColor(TColor Value) { SetColors(7, Value); }
    TColor WeekendTextColor() const { return colors_[8]; }
    void SetWeekendTextColor(TColor Value) { SetColors(8, Value); }

    // From another TCalendarColors: all nine, then OnChange.
    void Assign(TPersistent* Source) override;

    // The owner's repaint; not published.
    std::function<void()> OnChange;

private:
    void Changed();
    TColor colors_[Count];
};

// One of the calendar's two speed buttons, as the calendar publishes it. The button is enabled
// when Enabled is set, the calendar is enabled and not ReadOnly; a hidden button has no parent.
class TmoxCalendarButton : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    MOX_STORED(Caption, IsCaptionStored)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    MOX_DEFAULT(Enabled, True)
    MOX_DEFAULT(Visible, True)
public:
    TmoxCalendarButton(TmoxCustomMonthCalendar* Calendar, const String& DefaultCaption);
    ~TmoxCalendarButton() override;

    String Caption() const;
    void SetCaption(const String& Value);
    Q_INVOKABLE bool IsCaptionStored() const { return Caption() != defaultCaption_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool Value);
    bool Visible() const { return visible_; }
    void SetVisible(bool Value);
    // Copies caption, enabled and visible from another calendar button.
    void Assign(TPersistent* Source) override;

    TSpeedButton* SpeedButton() const { return button_.data(); }
    // The modifier keys of the click being handled (from the release that made it).
    TShiftState ClickShift() const;
    // Applies Enabled, the calendar's Enabled and its ReadOnly to the button.
    void UpdateEnabled();
    TPersistent* GetOwner() const override;

private:
    TmoxCustomMonthCalendar* calendar_;
    QPointer<TSpeedButton> button_;
    String defaultCaption_;
    bool enabled_ = true;
    bool visible_ = true;
};
