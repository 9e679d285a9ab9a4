// How long a search that finds nothing takes next to loading the sheet it searches: the
// sheet at the format's limits with everything shown (two million cells, a third of them
// labels, the rest numbers in fixed, comma and general formats), loaded as the per-file
// cycle does it, then searched from A1 to the end and round again, for a word and for
// digits (see kQueries). A search that finds nothing looks at every cell, so it is the
// slowest one there is. The verdict rests on loads and searches made in pairs, as the load
// benchmark's does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench_program.h"
#include "figures.h"
#include "files/file_list.h"
#include "format/cell_search.h"
#include "format/text_match.h"
#include "limit_sheet.h"
#include "platform/headless_display.h"
#include "startup/sheet_preparation.h"
#include "support/temp_folder.h"

namespace gridly {
namespace {

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Texts no cell of the limit sheet holds: a word, digits more than any of its numbers has,
// and seven nines, which each number of seven digits (most of them) could hold, so that
// its text is made.
struct Query {
  const char* text;
  std::optional<double> most;  ///< the target, as a share of the load
};
const Query kQueries[] = {{"invoice", 1.0}, {"99999999", 1.0}, {"9999999", std::nullopt}};

void searchAgainstLoad(benchmark::State& state, const std::string& dosName, std::string query) {
  HeadlessDisplay display;
  NoInput input;
  BenchProgram bench(display, input);
  bench.program.options.showAll = true;
  const FileEntry entry{dosName, "12/20/26 10:00"};
  const TextMatch match(query);
  std::vector<double> ratios;
  double searchSeconds = 0;
  for (auto _ : state) {
    const double start = steadySeconds();
    if (!prepareSheet(bench.program, entry) || bench.program.sheet.bounds.lastRow != 8191) {
      state.SkipWithError("the sheet did not load as it should");
      return;
    }
    const double loaded = steadySeconds();
    const auto found = findCell(bench.program.sheet, match, {0, 0}, SearchDirection::Forward);
    const double searched = steadySeconds();
    if (found) {
      state.SkipWithError("the search found a cell; it must look at every one");
      return;
    }
    ratios.push_back((searched - loaded) / (loaded - start));
    searchSeconds += searched - loaded;
  }
  if (ratios.empty()) return;
  std::sort(ratios.begin(), ratios.end());
  state.counters["search_per_load"] = ratios[ratios.size() / 2];
  state.counters["search_seconds"] = searchSeconds / static_cast<double>(ratios.size());
}

}  // namespace
}  // namespace gridly

int main(int argc, char** argv) {
  using namespace gridly;
  TempFolder folder;
  LimitSheetSize size;
  const std::string limitPath = folder.file("LIMIT.WK1");
  if (folder.path().empty() || !writeLimitSheet(limitPath, size)) {
    std::fprintf(stderr, "Could not write the limit sheet in %s\n", folder.path().c_str());
    return 2;
  }
  for (const Query& query : kQueries) {
    benchmark::RegisterBenchmark((std::string("search_after_load/") + query.text).c_str(),
                                 searchAgainstLoad, dosNameOf(limitPath), std::string(query.text))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
  }
  RunCollector runs;
  if (!runBenchmarks(argc, argv, runs)) return 2;

  TargetTable table(
      "Find: a search that finds nothing in the limit sheet (/ALL) against loading it");
  for (const Query& query : kQueries) {
    const std::string name = std::string("search_after_load/") + query.text;
    const auto ratio = runs.counter(name, "search_per_load");
    const auto seconds = runs.counter(name, "search_seconds");
    if (!ratio || !seconds) {
      table.missing(std::string("search for ") + query.text, "the benchmark failed");
      continue;
    }
    table.add(std::string("search all 2M cells for \"") + query.text + "\"", timeText(*seconds),
              "its load", *ratio, query.most);
  }
  return table.print() ? 0 : 1;
}
