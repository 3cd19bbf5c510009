/*
 * Runs the registered benchmarks through a console reporter that also records each benchmark's
 * items-per-second counter under its registered name, and prints two such rates with their ratio.
 * RunBenchmarks must be called after every benchmark is registered. The map it returns is what the
 * bench programs search by the names they registered.
 */
#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace mox::bench {

namespace {

// Reports as the console does, and keeps each run's items per second.
class KeepingReporter : public benchmark::ConsoleReporter {
    using BenchmarkName = benchmark::BenchmarkName;
public:
    std::map<std::string, double> rates;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Only plain iteration runs without errors are kept, so aggregates such as mean or
            // median are not recorded.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const auto found = run.counters.find("items_per_second");
            // Kept under the name it was registered with, whatever its run settings.
            BenchmarkName name = run.run_name;
            name.min_time.clear();
            name.time_type.clear();
            // With repetitions, each run overwrites the one before, so the last run wins.
            if (found != run.counters.end()) rates[name.str()] = found->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

std::map<std::string, double> RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.rates;
}

void PrintComparison(const std::string& what, long items, const std::string& ours, double ourRate,
                     const std::string& baseline, double baselineRate) {
    std::printf("compared: %s\n", what.c_str());
    std::printf("  items: %ld\n", items);
    std::printf("  %s: %.0f items/s\n", ours.c_str(), ourRate);
    std::printf("  %s: %.0f items/s\n", baseline.c_str(), baselineRate);
    // The ratio is ours over baseline; a zero or missing baseline prints 0 instead of dividing by
    // zero.
    std::printf("ratio: %s = %.3f\n", what.c_str(), baselineRate > 0 ? ourRate / baselineRate : 0.0);
}

} // namespace mox::bench
