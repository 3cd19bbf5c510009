// The shell layer on a real folder: file information (display name, type name, attributes and the
// small system icon index) of 10 000 files against QDir::entryInfoList listing the same folder with
// the same facts Qt keeps (name, kind, permissions, size); then the change notification's latency
// (a file created to the worker's report: median and worst of 200) and the reports one burst of
// 10 000 new files gives.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "BenchSupport.h"
#include "vcl/ShellAPI.h"
#include "vcl/Windows.h"

namespace {

// The listing benchmarks and the burst both use this count, and the folder holds exactly this many
// files, so items per iteration equal FileCount.
constexpr int FileCount = 10000;

QString& Folder() {
    // Set in main to a path under the temporary directory before the benchmarks run; it is empty
    // until then.
    static QString folder;
    return folder;
}

// Creates empty files through POSIX open, named prefix + index + one of eight extensions in turn,
// including none and a two-part one. For example, prefix "file" and i = 12 give "file12.html". A
// file that cannot be opened is passed over.
void MakeFiles(const QString& folder, int count, const char* prefix) {
    static const char* const extensions[] = {".txt", ".png", ".cpp", ".pdf", ".html", "", ".tar.gz", ".odt"};
    for (int i = 0; i < count; ++i) {
        const QByteArray name = QFile::encodeName(folder) + '/' + prefix + QByteArray::number(i) + extensions[i % 8];
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
    }
}

void ShellFileInfo(benchmark::State& state) {
    for (auto _ : state) {
        // The listing is part of the timed work, so each pass reads the folder once and then asks
        // SHGetFileInfo about each file by its full path.
        const QStringList names = QDir(Folder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
        for (const QString& name : names) {
            SHFILEINFO info;
            SHGetFileInfo(Folder() + u'/' + name, 0, &info,
                          SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_ATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
            benchmark::DoNotOptimize(info);
        }
    }
    state.SetItemsProcessed(state.iterations() * FileCount);
}
BENCHMARK(ShellFileInfo)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void QDirEntryInfoList(benchmark::State& state) {
    for (auto _ : state) {
        const QFileInfoList infos = QDir(Folder()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
        for (const QFileInfo& info : infos) {
            auto name = info.fileName();
            // Reads the facts that QFileInfo holds, so each side does comparable work per file.
            // DoNotOptimize keeps the values from being dropped.
            auto facts = std::make_tuple(info.isDir(), info.permissions(), info.size());
            benchmark::DoNotOptimize(name);
            benchmark::DoNotOptimize(facts);
        }
    }
    state.SetItemsProcessed(state.iterations() * FileCount);
}
BENCHMARK(QDirEntryInfoList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

using Clock = std::chrono::steady_clock;

// A worker that waits for changes and its stop event and stamps every report.
struct Watcher {
    // change is set in the initializer list and stop by its default initializer. Both are ready
    // before the constructor body starts the thread that waits on them.
    HANDLE change;
    HANDLE stop = CreateEvent(true, false);
    std::atomic<int> reports{0};
    std::atomic<Clock::rep> lastReport{0};
    std::thread thread;

    // Watches the folder and its subtree for name changes and for writes.
    explicit Watcher(const QString& folder)
        : change(FindFirstChangeNotification(folder, true, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE)) {
        thread = std::thread([this] {
            const HANDLE handles[] = {change, stop};
            // The change handle is at index 0, so a change wakes the loop with WAIT_OBJECT_0. The
            // stop event returns a different value and ends the loop.
            while (WaitForMultipleObjects(2, handles, false, INFINITE) == WAIT_OBJECT_0) {
                // The stamp is stored before the count grows. A reader who sees the count change
                // therefore also sees a stamp at least this recent.
                lastReport = Clock::now().time_since_epoch().count();
                ++reports;
                // Re-arms the notification for the next change; if that fails, the worker ends.
                if (!FindNextChangeNotification(change)) break;
            }
        });
    }
    // Setting stop wakes the worker, and joining it before the handles are closed keeps it from
    // waiting on closed handles.
    ~Watcher() {
        SetEvent(stop);
        thread.join();
        CloseHandle(change);
        CloseHandle(stop);
    }
    // Waits until no report came for QuietMs.
    void Settle(int quietMs) {
        // Starting at -1 forces at least one sleep. The loop returns once a whole quietMs has
        // passed with the count unchanged.
        int seen = -1;
        while (seen != reports) {
            seen = reports;
            std::this_thread::sleep_for(std::chrono::milliseconds(quietMs));
        }
    }
};

void MeasureNotification(const QString& root) {
    const QString folder = root + QStringLiteral("/watched");
    QDir().mkpath(folder);
    {
        Watcher w(folder);
        if (w.change == INVALID_HANDLE_VALUE) {
            std::printf("change notification failed: %s\n", mox::windows::LastErrorText().toUtf8().constData());
            return;
        }
        std::vector<double> latencies;
        for (int i = 0; i < 200; ++i) {
            // Counts the reports before the file exists and then spins until the count changes.
            // The latency is that report's stamp minus the creation time.
            const int before = w.reports;
            const auto created = Clock::now();
            MakeFiles(folder, 1, QByteArray("lat" + QByteArray::number(i)).constData());
            while (w.reports == before)
                std::this_thread::yield();
            const auto reported = Clock::time_point(Clock::duration(w.lastReport.load()));
            latencies.push_back(std::chrono::duration<double, std::milli>(reported - created).count());
            // Lets trailing reports from this file die down so they are not counted for the next
            // one.
            w.Settle(2);
        }
        std::sort(latencies.begin(), latencies.end());
        // With 200 sorted values, index 100 is the median and the last value is the worst.
        const double median = latencies[latencies.size() / 2], worst = latencies.back();
        std::printf("compared: change notification latency, file created to worker report, 200 files\n");
        std::printf("  median: %.3f ms, worst: %.3f ms, goal: under 50 ms\n", median, worst);
        // Taking the max with 1e-3 keeps a latency of zero from dividing by zero.
        std::printf("ratio: change notification median latency vs 50 ms goal = %.1f\n", 50.0 / std::max(median, 1e-3));
        std::printf("ratio: change notification worst latency vs 50 ms goal = %.1f\n", 50.0 / std::max(worst, 1e-3));
    }
    {
        const QString burst = root + QStringLiteral("/burst");
        QDir().mkpath(burst);
        Watcher w(burst);
        QElapsedTimer t;
        t.start();
        MakeFiles(burst, FileCount, "b");
        const qint64 making = t.elapsed();
        // The wait ends only after 200 ms without a report, so the count includes every report the
        // burst caused up to then.
        w.Settle(200);
        const int reports = w.reports;
        std::printf("compared: reports for one burst of %d new files (made in %lld ms) vs one report\n", FileCount,
                    making);
        std::printf("  reports: %d\n", reports);
        // A single report for the whole burst gives 1.000; no report at all gives 0.
        std::printf("ratio: one report per burst vs reports given = %.3f\n", reports > 0 ? 1.0 / reports : 0.0);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Keeps a platform that is already chosen and falls back to offscreen, so QApplication starts
    // without a display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The temporary directory and everything created under it are removed when main returns.
    QTemporaryDir temp;
    Folder() = temp.path() + QStringLiteral("/files");
    QDir().mkpath(Folder());
    MakeFiles(Folder(), FileCount, "file");

    const auto rates = mox::bench::RunBenchmarks(argc, argv);
    const auto ours = rates.find("ShellFileInfo"), theirs = rates.find("QDirEntryInfoList");
    if (ours != rates.end() && theirs != rates.end())
        mox::bench::PrintComparison("file information vs QDir::entryInfoList", FileCount,
                                    "SHGetFileInfo (name, type, attributes, small icon index)", ours->second,
                                    "QDir::entryInfoList (name, kind, permissions, size)", theirs->second);
    MeasureNotification(temp.path());
    return 0;
}
