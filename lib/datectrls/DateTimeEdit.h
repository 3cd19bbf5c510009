#pragma once
// The date-time edit: a combo edit that edits a date, a time or both through a picture built from
// the locale, shows them in a fixed numeric format of the locale's date order, and drops down a
// month calendar. The value 0 is the empty (NULL) value: it shows as an empty edit, and an edit
// emptied by the user reads as 0 in every DisplayValue (a time-only edit empties the time of day).
#include "lib/datectrls/MonthCalendar.h"
#include "lib/stdctrls/ComboEdit.h"

class TmoxCustomDateTimeEdit;
class TmoxMonthCalendarPopupWindow;

// Called when the drop-down closes: the date the calendar offers (with the edit's time of day);
// the handler may change it, or refuse it with Accept.
using TAcceptDateEvent = std::function<void(TObject* Sender, TDateTime& DateTime, bool& Accept)>;
Q_DECLARE_METATYPE(TAcceptDateEvent)

// The calendar inside the drop-down: its selection always looks focused, Today and Clear and a
// release on a day of the current month close the drop-down accepting.
class TmoxPopupCalendar : public TmoxCustomMonthCalendar {
    Q_OBJECT
public:
    explicit TmoxPopupCalendar(TComponent* AOwner);
    TmoxMonthCalendarPopupWindow* PopupWindow() const;

protected:
    void GetCellParams(TCalendarDrawOptions& Options, TColor& FontColor, TColor& BkgndColor, TDateTime CellDate) override;
    void ClearClick() override;
    void TodayClick() override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WndProc(TMessage& Message) override;

private:
    void CloseDropDown(bool Accept);
};

// The drop-down window: exactly as large as its calendar, its grip snapping to whole months.
class TmoxMonthCalendarPopupWindow : public TmoxCustomPopupWindow {
    Q_OBJECT
public:
    explicit TmoxMonthCalendarPopupWindow(TComponent* AOwner);
    TmoxPopupCalendar* Calendar() const { return calendar_; }
    void WndProc(TMessage& Message) override;

protected:
    void CreateWnd() override;
    bool CanResize(int& NewWidth, int& NewHeight) override;
    void WMSize(TMessage& Message) override;

private:
    // The popup's size for the calendar's size now.
    void FitCalendar();
    TmoxPopupCalendar* calendar_;
    bool fitting_ = false;
};

class TmoxCustomDateTimeEdit : public TmoxCustomComboEdit {
    Q_OBJECT
    MOX_EVENT(TAcceptDateEvent, OnAcceptDate)
    MOX_EVENT(TNotifyEvent, OnSelectionChange)
    MOX_EVENT(TNotifyEvent, OnClearClick)
    MOX_EVENT(TNotifyEvent, OnTodayClick)
    MOX_EVENT(TDrawCellParamsEvent, OnDrawCellParams)
    MOX_EVENT(TDrawCellEvent, OnDrawCell)
public:
    explicit TmoxCustomDateTimeEdit(TComponent* AOwner);
    ~TmoxCustomDateTimeEdit() override;

    // The value. Reading parses the text quietly: a text that is no valid value gives the last good
    // value, and nothing beeps or rewrites the text. A value that is not a number is ignored.
    TDateTime DateTime() const;
    void SetDateTime(TDateTime Value);
    // The whole days and the time of day. Reading parses the text (EConvertError for a bad one);
    // setting keeps the other part, and a date part of 0 is the empty value 0.
    TDateTime DatePart();
    void SetDatePart(TDateTime Value);
    TDateTime TimePart();
    void SetTimePart(TDateTime Value);
    // True when the text is empty, i.e. the value is the empty value of DisplayValue.
    bool IsEmpty() const;

    TDateTimeValueType DisplayValue() const { return displayValue_; }
    void SetDisplayValue(TDateTimeValueType Value);
    bool FourYearDigits() const { return fourYearDigits_; }
    void SetFourYearDigits(bool Value);
    bool Seconds() const { return seconds_; }
    void SetSeconds(bool Value);
    bool UpdatingText() const { return updatingText_; }

    // Kept by the popup calendar.
    bool Today() const;
    void SetToday(bool Value);
    TCalendarDays WeekendDays() const;
    void SetWeekendDays(TCalendarDays Value);
    TCalendarDay WeekStart() const;
    void SetWeekStart(TCalendarDay Value);
    TColor CalendarColor() const;
    void SetCalendarColor(TColor Value);
    TCalendarColors* CalendarColors() const;
    void SetCalendarColors(TCalendarColors* Value);
    TmoxCalendarButton* ButtonClear() const;
    void SetButtonClear(TmoxCalendarButton* Value);
    TmoxCalendarButton* ButtonToday() const;
    void SetButtonToday(TmoxCalendarButton* Value);

    TmoxPopupCalendar* PopupCalendar() const;
    // The text a value shows as, and the value a text reads as (false for a bad text); Current
    // gives the part the display value does not edit.
    String TextOf(TDateTime Value) const;
    bool TryTextToValue(const String& Text, TDateTime Current, TDateTime& Value) const;

protected:
    virtual void GetCellParams(TDateTime CellDate, TCalendarDrawOptions& Options, TColor& FontColor, TColor& BkgndColor);
    virtual void DrawCell(TCanvas* ACanvas, const TRect& ARect, TDateTime CellDate, TCalendarDrawOptions Options);
    virtual void SelectionChange();
    virtual void ClearClick();
    virtual void TodayClick();
    // Text to value; a bad text goes to InvalidInput.
    virtual void ParseText();
    // Value to text, without OnChange and without marking the text modified.
    virtual void UpdateText();
    virtual void UpdatePicture();

    TmoxCustomPopupWindow* CreatePopup() override;
    TEditButtonGlyphKind DefaultButtonKind() const override { return displayValue_ == dtvTime ? gkCustom : gkCalendar; }
    void DoDropDown() override;
    void DoCloseUp(bool& Accept) override;
    // Beeps and raises EConvertError "''<text>'' is not a valid date and time".
    void InvalidInput() override;
    void Change() override;
    void CMExit(TMessage& Message) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

private:
    void WheelMonths(int Months);

    TDateTime dateTime_ = 0;
    TDateTimeValueType displayValue_ = dtvDate;
    bool fourYearDigits_ = true;
    bool seconds_ = false;
    bool updatingText_ = false;
};

class TmoxDateTimeEdit : public TmoxCustomDateTimeEdit {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(CustomForms::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TmoxEditButton* ButtonFirst READ ButtonFirst WRITE SetButtonFirst)
    Q_PROPERTY(TmoxEditButton* ButtonSecond READ ButtonSecond WRITE SetButtonSecond)
    Q_PROPERTY(TmoxCalendarButton* ButtonClear READ ButtonClear WRITE SetButtonClear)
    Q_PROPERTY(TmoxCalendarButton* ButtonToday READ ButtonToday WRITE SetButtonToday)
    Q_PROPERTY(TColor CalendarColor READ CalendarColor WRITE SetCalendarColor)
    Q_PROPERTY(TCalendarColors* CalendarColors READ CalendarColors WRITE SetCalendarColors)
    Q_PROPERTY(double DateTime READ DateTime WRITE SetDateTime)
    MOX_STORED(DateTime, IsDateTimeStored)
    Q_PROPERTY(moxDateCtrls::TDateTimeValueType DisplayValue READ DisplayValue WRITE SetDisplayValue)
    Q_PROPERTY(moxEdits::TDropDownAlign DropDownAlign READ DropDownAlign WRITE SetDropDownAlign)
    Q_PROPERTY(int DropDownHeight READ DropDownHeight WRITE SetDropDownHeight)
    Q_PROPERTY(moxEdits::TPopupWindowOptions DropDownOptions READ DropDownOptions WRITE SetDropDownOptions)
    Q_PROPERTY(int DropDownWidth READ DropDownWidth WRITE SetDropDownWidth)
    Q_PROPERTY(moxEdits::TExpandMode ExpandMode READ ExpandMode WRITE SetExpandMode)
    Q_PROPERTY(int ExpandWidth READ ExpandWidth WRITE SetExpandWidth)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(bool FourYearDigits READ FourYearDigits WRITE SetFourYearDigits)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Seconds READ Seconds WRITE SetSeconds)
    Q_PROPERTY(bool Today READ Today WRITE SetToday)
    Q_PROPERTY(moxDateCtrls::TCalendarDays WeekendDays READ WeekendDays WRITE SetWeekendDays)
    Q_PROPERTY(moxDateCtrls::TCalendarDay WeekStart READ WeekStart WRITE SetWeekStart)
    MOX_DEFAULT(Alignment, taLeftJustify)
    MOX_DEFAULT(AutoSelect, True)
    MOX_DEFAULT(AutoSize, True)
    MOX_DEFAULT(BorderStyle, bsSingle)
    MOX_DEFAULT(CalendarColor, clBtnFace)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(DisplayValue, dtvDate)
    MOX_DEFAULT(DropDownAlign, daLeft)
    MOX_DEFAULT(DropDownHeight, 100)
    MOX_DEFAULT(DropDownOptions, [])
    MOX_DEFAULT(DropDownWidth, 0)
    MOX_DEFAULT(ExpandMode, emFocus)
    MOX_DEFAULT(ExpandWidth, 0)
    MOX_DEFAULT(Flat, False)
    MOX_DEFAULT(FourYearDigits, True)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(ReadOnly, False)
    MOX_DEFAULT(Seconds, False)
    MOX_DEFAULT(TabStop, True)
    MOX_DEFAULT(Today, True)
    MOX_DEFAULT(WeekendDays, [cdSunday])
    MOX_DEFAULT(WeekStart, cdMonday)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TmoxDateTimeEdit(TComponent* AOwner) : TmoxCustomDateTimeEdit(AOwner) {}
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
    Q_INVOKABLE bool IsDateTimeStored() const { return !(Today() && DisplayValue() != dtvTime); }
};
