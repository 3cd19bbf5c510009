/*
 * Three helpers serve owner-drawn list and combo box rows. PaintItemOnCanvas lends Qt's painter to
 * the control's canvas for the length of one drawing callback and gives it back restored on both
 * the normal path and the exception path. DrawPlainItem is the drawing used when nothing else
 * draws, and ItemRowHeight chooses among the three ways of sizing a row.
 */
#include "vcl/stdctrls/ItemPainting_p.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTextOption>

#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/controls/Control.h"
#include "vcl/graphics/Gdi.h"
#include "vcl/stdctrls/QtButtons_p.h"

namespace mox::stdctrls {

TOwnerDrawState OwnerDrawStateOf(const QStyleOptionViewItem& Option) {
    TOwnerDrawState state;
    if (Option.state & QStyle::State_Selected) state |= odSelected;
    if (Option.state & QStyle::State_HasFocus) state |= odFocused;
    // A disabled item gets both odDisabled and odGrayed.
    if (!(Option.state & QStyle::State_Enabled)) state |= odDisabled | odGrayed;
    return state;
}

void PaintItemOnCanvas(TControl* Control, TCanvas* Canvas, QPainter* Painter, const TRect& Rect,
                       TOwnerDrawState State, TColor Background, const std::function<void()>& Draw) {
    // Saving first lets the later restore undo any pen, brush or font changes that Draw makes on
    // the painter.
    Painter->save();
    Canvas->AttachPainter(Painter);
    QPointer<TControl> control(Control);
    try {
        Canvas->Font()->Assign(Control->Font());
        Canvas->Brush()->SetStyle(bsSolid);
        // The pen takes the font colour before a selected item changes that colour, so the pen
        // keeps the normal text colour.
        Canvas->Pen()->SetColor(Control->Font()->Color());
        if (State & odSelected) {
            Canvas->Brush()->SetColor(clHighlight);
            Canvas->Font()->SetColor(clHighlightText);
        } else {
            Canvas->Brush()->SetColor(Background);
        }
        Draw();
        // A focused item still gets no focus rectangle when odNoFocusRect is set.
        if ((State & odFocused) && !(State & odNoFocusRect)) Canvas->DrawFocusRect(Rect);
    } catch (...) {
        // The canvas is detached and the painter restored before the error is shown, so Qt gets
        // its painter back as it handed it over.
        Canvas->DetachPainter();
        Painter->restore();
        ApplicationHandleException(control.data());
        return;
    }
    Canvas->DetachPainter();
    Painter->restore();
}

void DrawPlainItem(TCanvas* Canvas, TRect Rect, const String& Text, int TabWidth, bool RightToLeft) {
    Canvas->FillRect(Rect);
    if (RightToLeft)
        Rect.Right -= 2;
    else
        Rect.Left += 2;
    // Without a positive tab width or a tab in the text, the canvas draws the text with a clear
    // brush so that the fill above stays. DT_NOPREFIX keeps an "&" literal.
    if (TabWidth <= 0 || !Text.contains(QLatin1Char('\t'))) {
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->DrawText(Text, Rect,
                         DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
                             (RightToLeft ? DT_RIGHT | DT_RTLREADING : 0));
        return;
    }
    // Tab stops need a QTextOption, so the painter draws the text directly in the canvas font's
    // colour.
    Canvas->WithPainter([&](QPainter& painter) {
        QTextOption option(Qt::AlignVCenter | (RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
        option.setTabStopDistance(TabWidth);
        option.setWrapMode(QTextOption::NoWrap);
        painter.setPen(ColorToQColor(Canvas->Font()->Color()));
        painter.drawText(ToQRect(Rect), Text, option);
    });
}

int ItemRowHeight(TControl* Control, bool Variable, int ItemHeight, int FixedHeight, int Padding,
                  const std::function<void(int& Height)>& Measure) {
    if (Variable) {
        int height = ItemHeight;
        // Height starts at ItemHeight, so a Measure that changes nothing keeps it; a result of 0
        // or less becomes 1.
        Guarded(Control, [&] { Measure(height); });
        return std::max(1, height);
    }
    if (FixedHeight > 0) return FixedHeight;
    // Example: a 15 pixel font line with Padding 2 gives a 17 pixel row.
    return QFontMetrics(Control->Font()->Handle()).height() + Padding;
}

} // namespace mox::stdctrls
