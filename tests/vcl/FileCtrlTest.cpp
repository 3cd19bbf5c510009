// Paths shortened to a control's width, and the system's errors as exceptions.
#include <gtest/gtest.h>

#include <cerrno>

#include "vcl/FileCtrl.h"
#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"

namespace {

// Each width is exactly the width of an expected string, so the function must return that string:
// leading folders go one at a time, then the root, then the ellipsis.
TEST(MinimizeName, FoldersNearestTheRootGiveWayToAnEllipsisUntilThePathFits) {
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    TCanvas* canvas = bitmap.Canvas();
    const String path = "/home/ann/work/doc.txt";
    // The same canvas that MinimizeName measures with, so an expected string fits exactly.
    auto width = [&](const String& text) { return canvas->TextWidth(text); };
    EXPECT_EQ(MinimizeName(path, canvas, width(path)), path) << "a path that fits stays";
    const QStringList steps = {"/.../ann/work/doc.txt", "/.../work/doc.txt", "/.../doc.txt", ".../doc.txt", "doc.txt"};
    for (const String& expected : steps)
        EXPECT_EQ(MinimizeName(path, canvas, width(expected)), expected) << expected.toStdString();
    EXPECT_EQ(MinimizeName(path, canvas, 1), "doc.txt") << "the name itself is never cut";
    EXPECT_EQ(MinimizeName("doc.txt", canvas, 1), "doc.txt");
}

TEST(OSError, TheLastErrorIsRaisedWithTheSystemsText) {
    try {
        RaiseLastOSError(ENOENT);
        FAIL() << "no error";
    } catch (const EOSError& e) {
        // The message is "System Error.  Code: N." followed by a line break and the system's own
        // text.
        EXPECT_EQ(e.Message(), QStringLiteral("System Error.  Code: %1.\n%2").arg(ENOENT).arg(SysErrorMessage(ENOENT)));
        EXPECT_FALSE(SysErrorMessage(ENOENT).isEmpty());
    }
    // Code 0 still raises.
    EXPECT_THROW(RaiseLastOSError(0), EOSError);
}

} // namespace
