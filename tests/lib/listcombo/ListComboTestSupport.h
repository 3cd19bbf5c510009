#pragma once
// A shown, active form for the list and combo tests, image lists of plain colours, and the pixels
// of a list's rows.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <memory>

#include "TestSupport.h"
#include "lib/moxListCombo.h"
#include "vcl/Forms.h"
#include "vcl/controls/ControlTestSupport.h"

namespace mox::test {

// An image list of Width x Height images, one per colour, each filled with it.
inline std::unique_ptr<TImageList> ColourImages(int Width, int Height,
                                                std::initializer_list<TColor> Colours) {
    auto list = std::make_unique<TImageList>(Width, Height);
    for (TColor colour : Colours) {
        TBitmap bitmap(Width, Height);
        bitmap.Canvas()->Brush()->SetColor(colour);
        bitmap.Canvas()->FillRect(Rect(0, 0, Width, Height));
        list->Add(&bitmap, nullptr);
    }
    return list;
}

inline QStringList LinesOf(TStrings* Strings) {
    QStringList lines;
    for (int i = 0; i < Strings->Count(); ++i)
        lines << Strings->Get(i);
    return lines;
}

inline QColor Blend25(QColor Image, QColor Over) {
    return QColor(qRound(Image.red() * 0.75 + Over.red() * 0.25),
                  qRound(Image.green() * 0.75 + Over.green() * 0.25),
                  qRound(Image.blue() * 0.75 + Over.blue() * 0.25));
}

inline bool Near(QColor A, QColor B, int Tolerance = 2) {
    return std::abs(A.red() - B.red()) <= Tolerance && std::abs(A.green() - B.green()) <= Tolerance &&
           std::abs(A.blue() - B.blue()) <= Tolerance;
}

// What a view's viewport shows, at one pixel per logical pixel.
inline QImage ViewportImage(QAbstractItemView* View) {
    QApplication::processEvents();
    return View->viewport()->grab().toImage().scaled(View->viewport()->size());
}

struct ListComboForm : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    QStringList log;
    void SetUp() override { form->SetBounds(0, 0, 420, 320); }
    void Show() { ShowActive(form.get()); }
    template <class T> T* Place(int Left, int Top, int Width, int Height) {
        auto* control = new T(form.get());
        control->SetParent(form.get());
        control->SetBounds(Left, Top, Width, Height);
        return control;
    }
};

} // namespace mox::test
