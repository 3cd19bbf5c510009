// The main data module: its settings file names the demo's registry key, and its image lists are
// filled from the program's bitmaps with fuchsia as the transparent colour.
#include <gtest/gtest.h>

#include "demo/dmMain.h"
#include "vcl/Graphics.h"

namespace {

TEST(MainDataModule, FillsItsImageListsFromTheProgramsBitmaps) {
    auto* module = new Tdm(nullptr);
    module->AfterConstruction();
    EXPECT_EQ(module->afAppIni->IniFileName(), "Software\\MoxLibrary\\Demo");
    EXPECT_EQ(module->afAppIni->IniFileType(), ftRegIniFile);

    struct Case {
        TImageList* list;
        int size;
    };
    for (auto [list, size] :
         {Case{module->ilLogo, 32}, Case{module->ilLogo16, 16}, Case{module->ilImages, 16}}) {
        SCOPED_TRACE(list->Name().toStdString());
        EXPECT_EQ(list->Count(), 10);
        EXPECT_EQ(list->Width(), size);
        EXPECT_EQ(list->Height(), size);
        // The fuchsia corner of a frame lets the background through.
        TBitmap target;
        target.SetWidth(size);
        target.SetHeight(size);
        target.Canvas()->Brush()->SetColor(clWhite);
        target.Canvas()->FillRect(TRect(0, 0, size, size));
        list->Draw(target.Canvas(), 0, 0, 0);
        EXPECT_EQ(ColorToRGB(target.Canvas()->Pixels(0, 0)), ColorToRGB(clWhite));
    }
    module->Free();
}

} // namespace
