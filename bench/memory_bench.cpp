// How much memory loading takes: the peak resident size (getrusage ru_maxrss) of a process
// that loads, narrows and formats one file as the per-file cycle does, for the sheet at
// the format's limits (tens of megabytes) and for the small sample SALES.WK1, in the default
// mode and with everything shown (/ALL, where the limit sheet is kept whole). Each load
// runs in a fresh process of this program, so each peak is that load's alone; the
// difference between the two is what the large file costs beyond the small one, and must
// stay within what the sheet's limits allow plus the read buffer.
//
// A child made by fork counts its parent's anonymous memory in its peak from the start,
// so the parent stays small (it has the large file written apart, see writeLimitSheetApart)
// and says how much that is.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_program.h"
#include "figures.h"
#include "files/file_list.h"
#include "limit_sheet.h"
#include "platform/headless_display.h"
#include "sheet/worksheet_reader.h"
#include "startup/sheet_preparation.h"
#include "support/temp_folder.h"

namespace gridly {
namespace {

constexpr char kPeakFlag[] = "--peak";
constexpr char kPeakAllFlag[] = "--peak-all";
// With everything shown the whole limit sheet is kept, two million cells; its peak must stay
// below this (decimal megabytes, as the figures are printed).
constexpr double kWholeSheetLimit = 64e6;

// What the sheet keeps at its limits: 2500 cells, each with a display text (given room
// beyond the string's own buffer), 2500 label texts, and the read buffer: one chunk, the
// leftover of the one before, and the spare room of a growing string.
double limitBytes() {
  const double cells = 2500.0 * (sizeof(CellRecord) + sizeof(std::string) + 32);
  const double labels = 2500.0 * (sizeof(std::string) + 256);
  const double buffer = 2.0 * (kChunkSize + kDecodeWindow);
  return cells + labels + buffer;
}

// The child: one load, then its peak in kilobytes (Linux counts ru_maxrss in KiB).
int measureOneLoad(const std::string& dosName, bool showAll) {
  HeadlessDisplay display;
  NoInput input;
  BenchProgram bench(display, input);
  bench.program.options.showAll = showAll;
  if (!prepareSheet(bench.program, FileEntry{dosName, "12/20/26 10:00"})) return 1;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const SheetBounds& b = bench.program.sheet.bounds;
  std::printf("%ld %d %d\n", usage.ru_maxrss, b.rowCount(), b.colCount());
  return 0;
}

// The resident anonymous memory now, in bytes (RssAnon): what a child made by fork has
// resident from the start and counts in its peak (file pages are mapped again as used);
// 0 when it cannot be read.
double anonymousBytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "RssAnon: %ld", &kib) == 1) break;
  }
  std::fclose(status);
  return kib * 1024.0;
}

struct Peak {
  bool ok = false;
  double inherited = 0;  ///< the parent's anonymous memory at the fork: a floor of the figure
  double bytes = 0;
  int rows = 0;
  int cols = 0;
};

Peak peakOfLoad(const std::string& self, const std::string& dosName, bool showAll = false) {
  Peak peak;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return peak;
  peak.inherited = anonymousBytes();
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execl(self.c_str(), self.c_str(), showAll ? kPeakAllFlag : kPeakFlag, dosName.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  std::string answer;
  char buffer[256];
  ssize_t got;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) answer.append(buffer, got);
  close(pipeEnds[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return peak;
  }
  long kib = 0;
  if (std::sscanf(answer.c_str(), "%ld %d %d", &kib, &peak.rows, &peak.cols) != 3) return peak;
  peak.bytes = kib * 1024.0;
  peak.ok = true;
  return peak;
}

std::string selfPath() {
  char buffer[4096];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

}  // namespace
}  // namespace gridly

int main(int argc, char** argv) {
  using namespace gridly;
  if (argc == 3 && std::string(argv[1]) == kPeakFlag) return measureOneLoad(argv[2], false);
  if (argc == 3 && std::string(argv[1]) == kPeakAllFlag) return measureOneLoad(argv[2], true);

  TempFolder folder;
  const std::string limitPath = folder.file("LIMIT.WK1");
  LimitSheetSize size;
  if (folder.path().empty() || !writeLimitSheetApart(limitPath, size)) {
    std::fprintf(stderr, "Could not write the limit sheet in %s\n", folder.path().c_str());
    return 2;
  }
  const std::string formulaPath = folder.file("FORMULAS.WK1");
  LimitSheetSize formulaSize;
  const bool formulasWritten = writeLimitSheetApart(formulaPath, formulaSize, LimitCells::Formulas);
  const std::string self = selfPath();
  const Peak large = peakOfLoad(self, dosNameOf(limitPath));
  const Peak small = peakOfLoad(self, dosNameOf(GRIDLY_SAMPLES_DIR "/SALES.WK1"));
  const Peak whole = peakOfLoad(self, dosNameOf(limitPath), true);
  const Peak wholeSmall = peakOfLoad(self, dosNameOf(GRIDLY_SAMPLES_DIR "/SALES.WK1"), true);

  TargetTable table("Memory: peak resident size of one load (ru_maxrss)");
  if (!large.ok || !small.ok) {
    table.missing("peak of a load", "a measuring process failed");
    return table.print() ? 0 : 1;
  }
  // A child's figure starts at the memory its parent had when it forked; one that is no
  // more than that says nothing about the load.
  const double floor = std::max(large.inherited, small.inherited);
  if (std::min(large.bytes, small.bytes) <= floor) {
    table.missing("peak of a load", "the peaks are no larger than the parent's memory, " +
                                        byteText(floor) + ", which they inherit");
    return table.print() ? 0 : 1;
  }
  table.add("parent's anonymous memory at the fork, inherited", byteText(floor), "-", NAN,
            std::nullopt);
  char what[96];
  std::snprintf(what, sizeof what, "peak, limit sheet (%s, kept %dx%d)",
                byteText(static_cast<double>(size.bytes)).c_str(), large.cols, large.rows);
  table.add(what, byteText(large.bytes), "SALES.WK1 " + byteText(small.bytes),
            large.bytes / small.bytes, std::nullopt);
  const double growth = large.bytes - small.bytes;
  table.add("peak beyond SALES.WK1's, against the limits", byteText(growth),
            "limits+chunk " + byteText(limitBytes()), growth / limitBytes(), 1.0);

  // Everything shown: the whole sheet is kept, and its peak is held against a bound of its
  // own; the small sheet shows that a small file stays small.
  if (!whole.ok || !wholeSmall.ok) {
    table.missing("peak of a load with /ALL", "a measuring process failed");
    return table.print() ? 0 : 1;
  }
  std::snprintf(what, sizeof what, "peak with /ALL, limit sheet (kept %dx%d)", whole.cols,
                whole.rows);
  table.add(what, byteText(whole.bytes), "limit " + byteText(kWholeSheetLimit),
            whole.bytes / kWholeSheetLimit, 1.0);
  const Peak formulas = formulasWritten ? peakOfLoad(self, dosNameOf(formulaPath), true) : Peak{};
  if (formulas.ok) {
    table.add("peak with /ALL, limit sheet of formulas (" +
                  byteText(static_cast<double>(formulaSize.bytes)) + ")",
              byteText(formulas.bytes), "limit " + byteText(kWholeSheetLimit),
              formulas.bytes / kWholeSheetLimit, std::nullopt);
  } else {
    table.add("peak with /ALL, limit sheet of formulas", "-", "not measured", NAN, std::nullopt);
  }
  table.add("peak with /ALL, SALES.WK1", byteText(wholeSmall.bytes),
            "SALES.WK1 " + byteText(small.bytes), wholeSmall.bytes / small.bytes, std::nullopt);
  return table.print() ? 0 : 1;
}
