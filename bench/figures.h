#pragma once
// Figures: what the benchmark programs measured and the targets they are held against.
// Times are only ever reported next to a baseline measured in the same run, as a ratio, so
// that the verdict does not depend on how fast the machine is; byte counts and memory are
// held against limits that follow from the screen and the sheet's limits.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gridly {

/// Shows every run as the console reporter does, and keeps each benchmark's time per
/// iteration (the median when it was repeated) and counters for the table of targets.
class RunCollector final : public benchmark::ConsoleReporter {
 public:
  /// Colours only on a terminal, so that a log stays readable.
  RunCollector();
  void ReportRuns(const std::vector<Run>& runs) override;

  /// Real seconds per iteration; nullopt when the benchmark did not run or failed.
  std::optional<double> seconds(const std::string& name) const;
  /// A user counter of the benchmark (as reported, rates already divided).
  std::optional<double> counter(const std::string& name, const std::string& counter) const;

 private:
  struct Result {
    double seconds = 0;
    std::map<std::string, double> counters;
    bool median = false;
  };
  std::map<std::string, Result> results_;
};

/// "12.3 ms", "45.6 us", "789 ns".
std::string timeText(double seconds);
/// "33.5 MB", "812 kB", "96 B" (decimal units, as the figures are compared by ratio).
std::string byteText(double bytes);

/// The figures of one benchmark program, printed as a table with a verdict per target.
class TargetTable {
 public:
  explicit TargetTable(std::string title) : title_(std::move(title)) {}

  /// A figure and its baseline (both already as text) with the ratio figure / baseline
  /// (NaN: none); `most` is the highest ratio the target allows (nullopt: no target).
  void add(std::string what, std::string figure, std::string baseline, double ratio,
           std::optional<double> most);
  /// A figure that could not be measured: the target counts as missed.
  void missing(std::string what, std::string why);

  /// Prints the table; true when every target holds.
  bool print() const;

 private:
  struct Line {
    std::string what;
    std::string figure;
    std::string baseline;
    double ratio = 0;
    std::optional<double> most;
    bool measured = true;
  };
  std::string title_;
  std::vector<Line> lines_;
};

/// Runs the registered benchmarks with the collector as display reporter, after
/// benchmark::Initialize; false when an argument was not understood.
bool runBenchmarks(int& argc, char** argv, RunCollector& collector);

}  // namespace gridly
