#include "figures.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace gridly {

RunCollector::RunCollector()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RunCollector::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred || run.iterations <= 0) continue;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    // The plain name: repetitions and aggregates carry suffixes that the table does not use.
    const std::string name = run.run_name.function_name;
    Result& result = results_[name];
    if (result.median && !median) continue;
    result.median = median;
    result.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    result.counters.clear();
    for (const auto& [key, value] : run.counters) result.counters[key] = value.value;
  }
  ConsoleReporter::ReportRuns(runs);
}

std::optional<double> RunCollector::seconds(const std::string& name) const {
  const auto found = results_.find(name);
  if (found == results_.end()) return std::nullopt;
  return found->second.seconds;
}

std::optional<double> RunCollector::counter(const std::string& name,
                                            const std::string& counter) const {
  const auto found = results_.find(name);
  if (found == results_.end()) return std::nullopt;
  const auto value = found->second.counters.find(counter);
  if (value == found->second.counters.end()) return std::nullopt;
  return value->second;
}

std::string timeText(double seconds) {
  char text[32];
  if (seconds >= 1) {
    std::snprintf(text, sizeof text, "%.2f s", seconds);
  } else if (seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  } else if (seconds >= 1e-6) {
    std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
  } else {
    std::snprintf(text, sizeof text, "%.0f ns", seconds * 1e9);
  }
  return text;
}

std::string byteText(double bytes) {
  char text[32];
  if (bytes >= 1e6) {
    std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
  } else if (bytes >= 1e4) {
    std::snprintf(text, sizeof text, "%.0f kB", bytes / 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.0f B", bytes);
  }
  return text;
}

void TargetTable::add(std::string what, std::string figure, std::string baseline, double ratio,
                      std::optional<double> most) {
  lines_.push_back({std::move(what), std::move(figure), std::move(baseline), ratio, most, true});
}

void TargetTable::missing(std::string what, std::string why) {
  lines_.push_back({std::move(what), std::move(why), "", 0, 0.0, false});
}

bool TargetTable::print() const {
  bool allHold = true;
  std::printf("\n%s\n", title_.c_str());
  std::printf("  %-68s %-10s %-26s %9s %7s  %s\n", "figure", "value", "baseline", "ratio",
              "at most", "target");
  for (const Line& line : lines_) {
    if (!line.measured) {
      allHold = false;
      std::printf("  %-68s not measured: %s  MISSED\n", line.what.c_str(), line.figure.c_str());
      continue;
    }
    char most[16] = "-";
    const char* verdict = "(figure only)";
    if (line.most) {
      std::snprintf(most, sizeof most, "%.3g", *line.most);
      const bool holds = line.ratio <= *line.most;
      verdict = holds ? "holds" : "MISSED";
      allHold = allHold && holds;
    }
    char ratio[16] = "-";
    if (!std::isnan(line.ratio)) std::snprintf(ratio, sizeof ratio, "%.4g", line.ratio);
    std::printf("  %-68s %-10s %-26s %9s %7s  %s\n", line.what.c_str(), line.figure.c_str(),
                line.baseline.c_str(), ratio, most, verdict);
  }
  std::fflush(stdout);
  return allHold;
}

bool runBenchmarks(int& argc, char** argv, RunCollector& collector) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();
  return true;
}

}  // namespace gridly
