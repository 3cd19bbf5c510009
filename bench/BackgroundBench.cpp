// The gradient background painted per frame against QLinearGradient filling the same image: each
// of the seven patterns at band sizes 1 and 8, at 1920 x 1080 and at 3840 x 2160. A frame is the
// whole of TmoxBackground's painting (its off-screen bitmap, the gradient, the copy onto the target
// canvas); the baseline is one QPainter fill of a QImage of the same size with a linear gradient.
#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "lib/moxExtCtrls.h"

namespace {

// A resolution together with the label it carries in benchmark names and printed lines.
struct Size {
    const char* name;
    int width, height;
};
const Size Sizes[] = {{"1920x1080", 1920, 1080}, {"3840x2160", 3840, 2160}};
const char* const Patterns[] = {"Horizontal",   "HorizontalCenter", "Vertical",  "VerticalCenter",
                                "DiagonalLeft", "DiagonalRight",    "SquareBox"};

// Builds one control at the frame size, navy to aqua, with the given direction and band size,
// outside the timed loop. Each iteration repaints the whole control onto the same target bitmap,
// so one item is one frame. ClobberMemory stops the compiler from discarding the painting as
// unused work.
void Background(benchmark::State& state, Size size, TGradientDirection direction, int smooth) {
    TmoxBackground background(nullptr);
    background.SetBounds(0, 0, size.width, size.height);
    background.SetGradientColorStart(clNavy);
    background.SetGradientColorStop(clAqua);
    background.SetGradientDirection(direction);
    background.SetGradientSmooth(smooth);
    TBitmap target(size.width, size.height);
    for (auto _ : state) {
        background.PaintTo(target.Canvas());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// The baseline uses a top-to-bottom gradient between the RGB values of the same navy and aqua. A
// new QPainter is opened and ended in every iteration, so the cost of beginning and ending
// painting counts as part of each frame, just as PaintTo's setup does.
void LinearGradient(benchmark::State& state, Size size) {
    QImage image(size.width, size.height, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, 0, size.height);
    gradient.setColorAt(0, QColor(0, 0, 128));
    gradient.setColorAt(1, QColor(0, 255, 255));
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), gradient);
        painter.end();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// For example, 3840x2160, pattern 2 and band size 8 give "background/3840x2160/Vertical/8". main
// uses this name both to register a benchmark and to look up its rate, so the two always match.
std::string Name(const Size& size, int pattern, int smooth) {
    return std::string("background/") + size.name + "/" + Patterns[pattern] + "/" + std::to_string(smooth);
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is chosen unless the caller set one, so the bench runs without a
    // display. This must happen before QApplication is constructed, because the platform is read
    // at that point.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    for (const Size& size : Sizes) {
        benchmark::RegisterBenchmark((std::string("qlineargradient/") + size.name).c_str(), LinearGradient, size);
        // The pattern index is cast straight to TGradientDirection, so the names in Patterns label
        // enum values 0 to 6 in that order.
        for (int pattern = 0; pattern < 7; ++pattern)
            for (int smooth : {1, 8})
                benchmark::RegisterBenchmark(Name(size, pattern, smooth).c_str(), Background, size,
                                             TGradientDirection(pattern), smooth);
    }
    // Rates are items per second keyed by registered name. Because an item is a frame, 1000
    // divided by a rate gives milliseconds per frame.
    const std::map<std::string, double> rates = mox::bench::RunBenchmarks(argc, argv);
    for (const Size& size : Sizes) {
        const auto baseline = rates.find(std::string("qlineargradient/") + size.name);
        // A size is skipped when its baseline did not run, for example when a benchmark filter
        // excluded it.
        if (baseline == rates.end()) continue;
        for (int pattern = 0; pattern < 7; ++pattern)
            for (int smooth : {1, 8}) {
                const auto ours = rates.find(Name(size, pattern, smooth));
                if (ours == rates.end()) continue;
                // For example, a rate of 125 frames per second prints 8.00 ms. The 16 ms goal note
                // appears only for band size 8 at 1920 x 1080.
                std::printf("%s at %s, band size %d: %.2f ms per frame%s\n", Patterns[pattern], size.name, smooth,
                            1000.0 / ours->second,
                            smooth == 8 && size.width == 1920 ? (1000.0 / ours->second < 16 ? " (goal: under 16 ms, met)"
                                                                                              : " (goal: under 16 ms, missed)")
                                                               : "");
                mox::bench::PrintComparison(std::string("background frames (") + Patterns[pattern] + ", band size " +
                                                std::to_string(smooth) + ", " + size.name +
                                                ") against a QLinearGradient fill",
                                            1, "TmoxBackground", ours->second, "QLinearGradient", baseline->second);
            }
    }
    return 0;
}
