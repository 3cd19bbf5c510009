#pragma once
// What the list box and the combo box with images share in measuring and drawing an item, written
// once for both (they derive from different platform classes): the item's look asked through
// GetItemParams, the row narrowed to the text when RowSelect is off, the images before the text,
// and the text itself. Box is TmoxCustomListBox or TmoxCustomComboBox, which befriend this.
#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

#include "lib/listcombo/ItemMeasures_p.h"
#include "vcl/Graphics.h"
#include "vcl/graphics/Gdi.h"
#include "vcl/stdctrls/DrawItemMessage.h"
#include "vcl/sysutils/ScopeExit.h"

namespace mox::listcombo {

// The text of an item as one line: its width (tabs expanded every TabWidth pixels when positive).
inline int TextWidthOf(const QFont& Font, const String& Text, int TabWidth) {
    const QFontMetrics metrics(Font);
    if (TabWidth > 0 && Text.contains(QLatin1Char('\t')))
        return metrics.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextExpandTabs, Text, TabWidth).width();
    return metrics.horizontalAdvance(Text);
}

template <class Box> struct ItemLook {
    static String TextOf(Box& B, int Index) {
        return Index >= 0 && Index < B.Items()->Count() ? B.Items()->Get(Index) : String();
    }

    // One item's width and height in the font and with the images its look gives: the state is
    // "selected" for the chosen item. A negative index of the list box is 0 wide.
    static ItemMeasures::Size Measure(Box& B, int Index) {
        // One font object serves every measuring of the control (measuring within measuring, from
        // an event handler, gets its own).
        TFont local;
        TFont& font = B.measuring_ ? local : *B.measureFont_;
        const mox::sysutils::ScopeExit done([&B, outer = B.measuring_] { B.measuring_ = outer; });
        B.measuring_ = true;
        font.Assign(B.Font());
        TColor background = B.Color();
        int image = 0, state = 0, overlay = 0;
        const TOwnerDrawState drawState =
            Index == B.ItemIndex() ? TOwnerDrawState(odSelected) : TOwnerDrawState();
        B.GetItemParams(Index, drawState, &font, background, image, state, overlay);
        ItemMeasures::Size size;
        size.Height = std::max(B.ImagesHeight(), QFontMetrics(font.Handle()).height());
        if (Index < 0 && !Box::IsCombo) return size;
        size.Width = TextWidthOf(font.Handle(), TextOf(B, Index), B.TextTabWidth()) + B.GetImagesWidth() +
                     B.GetItemIndent(Index);
        return size;
    }

    // Narrows the row to the text plus 2 pixels when RowSelect is off, so that the highlight and
    // the focus rectangle cover only the text.
    static void NarrowToText(Box& B, TDrawItemStruct& Item) {
        if (B.RowSelect()) return;
        const int indent = Item.itemID < 0 ? 0 : B.GetItemIndent(Item.itemID);
        const int shift = (Item.itemState & odComboBoxEdit) ? 0 : indent;
        const int images = B.GetImagesWidth();
        const int width = B.MeasureItemWidth(Item.itemID);
        TRect& r = Item.rcItem;
        if (B.UseRightToLeftAlignment()) {
            r.Right -= shift + images;
            r.Left = r.Right + indent + images - width - 2;
        } else {
            r.Left += shift + images;
            r.Right = r.Left + width - images - indent + 2;
        }
    }

    static void Draw(Box& B, int Index, const TRect& Rect, TOwnerDrawState State) {
        TCanvas* canvas = B.Canvas();
        const int images = B.GetImagesWidth();
        const int saved = canvas->SaveDC();
        const mox::sysutils::ScopeExit restore([&] { canvas->RestoreDC(saved); });
        TFont font;
        font.Assign(canvas->Font());
        TColor background = (State & odSelected) ? TColor(clHighlight) : B.Color();
        if (Box::IsCombo && (State & odSelected) && B.Focused()) State |= odFocused;
        int image = 0, stateImage = 0, overlay = 0;
        B.GetItemParams(Index, State, &font, background, image, stateImage, overlay);
        canvas->Font()->Assign(&font);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(background);
        canvas->FillRect(Rect);

        const bool rightToLeft = B.UseRightToLeftAlignment();
        TRect text = Rect;
        if (B.RowSelect()) {
            const int lead = images + ((State & odComboBoxEdit) ? 0 : B.GetItemIndent(Index));
            if (rightToLeft)
                text.Right -= lead;
            else
                text.Left += lead;
        }
        const TRect imageRect = rightToLeft ? TRect{text.Right, text.Top, text.Right + images, text.Bottom}
                                            : TRect{text.Left - images, text.Top, text.Left, text.Bottom};
        B.DrawItemImages(Index, imageRect, image, stateImage, overlay, State);
        if (!B.Enabled()) canvas->Font()->SetColor(clGrayText);

        if (B.UserDrawsItems()) {
            B.DrawItemText(Index, text, State);
            return;
        }
        // User drawing happens only in the owner-draw styles.
        auto userDrawing = std::move(B.OnDrawItem);
        B.OnDrawItem = nullptr;
        const mox::sysutils::ScopeExit reattach([&] { B.OnDrawItem = std::move(userDrawing); });
        B.DrawItemText(Index, text, State);
    }

    // The item's text on one line, vertically centred, 1 pixel in from each side, without prefix
    // processing.
    static void DrawText(Box& B, int Index, TRect Rect) {
        if (Index < 0 || Index >= B.Items()->Count()) return;
        TCanvas* canvas = B.Canvas();
        const String text = B.Items()->Get(Index);
        Rect.Left += 1;
        Rect.Right -= 1;
        const bool rightToLeft = B.UseRightToLeftAlignment();
        const int tabWidth = B.TextTabWidth();
        if (tabWidth <= 0 || !text.contains(QLatin1Char('\t'))) {
            canvas->Brush()->SetStyle(bsClear);
            canvas->DrawText(text, Rect,
                             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
                                 (rightToLeft ? DT_RIGHT | DT_RTLREADING : 0));
            return;
        }
        canvas->WithPainter([&](QPainter& painter) {
            QTextOption option(Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft));
            option.setTabStopDistance(tabWidth);
            option.setWrapMode(QTextOption::NoWrap);
            if (rightToLeft) option.setTextDirection(Qt::RightToLeft);
            painter.setFont(canvas->Font()->Handle());
            painter.setPen(ColorToQColor(canvas->Font()->Color()));
            painter.drawText(QRectF(ToQRect(Rect)), text, option);
        });
    }
};

} // namespace mox::listcombo
