// The workbook export as a script meets it: the whole program (build/src/gridly) writing the
// limit sheet (two million cells) with --xlsx into a pipe that this program drains, against
// --csv of the same sheet into the same pipe; and the same for the limit sheet of
// formulas, whose workbook holds two million formulas and whose 17-digit results are mended
// after libxlsxwriter. Each figure is the median of several runs, taken in turns. The
// target: a peak resident size (ru_maxrss) below 64 MB. The time is reported as a ratio to
// --csv, which has no target: a workbook is XML in a zip file, where CSV is the values
// alone. Where ssconvert (Gnumeric) is installed, its conversion of the sheet to XLSX is
// timed too and held to taking at least 10 times as long.

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "figures.h"
#include "limit_sheet.h"
#include "support/temp_folder.h"
#include "process_runs.h"

namespace gridly {
namespace {

constexpr int kRuns = 5;
constexpr double kPeakLimitBytes = 64.0 * 1000 * 1000;
constexpr double kFewestTimesFaster = 10.0;

// The path of a program on the PATH, or empty.
std::string onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "";
  size_t start = 0;
  while (start <= folders.size()) {
    const size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/" + program;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

void report(TargetTable& table, const std::string& subject, const std::string& name,
            const std::string& folder) {
  const std::string program = GRIDLY_PROGRAM;
  const std::vector<ProcessFigures> f =
      measureProcesses({{program, "--csv", name}, {program, "--xlsx", name}}, folder, kRuns);
  const ProcessFigures& csv = f[0];
  const ProcessFigures& xlsx = f[1];
  if (!csv.ok) {
    table.missing("--csv of the " + subject, csv.why);
    return;
  }
  if (!xlsx.ok) {
    table.missing("--xlsx of the " + subject, xlsx.why);
    return;
  }
  char runs[32];
  std::snprintf(runs, sizeof runs, " (median of %d)", kRuns);
  table.add("--xlsx of the " + subject + runs, timeText(xlsx.seconds),
            "--csv " + timeText(csv.seconds), xlsx.seconds / csv.seconds, std::nullopt);
  table.add("  the workbook", byteText(static_cast<double>(xlsx.bytes)),
            "CSV " + byteText(static_cast<double>(csv.bytes)),
            static_cast<double>(xlsx.bytes) / static_cast<double>(csv.bytes), std::nullopt);
  table.add("  its peak resident size", byteText(xlsx.peakKib * 1024.0),
            "limit " + byteText(kPeakLimitBytes), xlsx.peakKib * 1024.0 / kPeakLimitBytes, 1.0);
  table.add("  --csv's peak resident size", byteText(csv.peakKib * 1024.0), "-", NAN, std::nullopt);

  const std::string ssconvert = onPath("ssconvert");
  if (ssconvert.empty()) {
    table.add("  ssconvert of the same sheet", "not installed", "-", NAN, std::nullopt);
    return;
  }
  const ProcessRun peer =
      runProcess({ssconvert, name, "peer.xlsx", "--export-type=Gnumeric_Excel:xlsx"}, folder);
  if (!peer.ok && peer.seconds == 0) {
    table.missing("  ssconvert of the same sheet", "it failed");
    return;
  }
  // GRIDLY's time over the peer's: at most a tenth.
  table.add("  ssconvert of the same sheet", timeText(peer.seconds),
            "--xlsx " + timeText(xlsx.seconds), xlsx.seconds / peer.seconds,
            1.0 / kFewestTimesFaster);
}

}  // namespace
}  // namespace gridly

int main() {
  using namespace gridly;
  TargetTable table("Workbooks: --xlsx as a whole process, against --csv of the same sheet");
  TempFolder folder;
  LimitSheetSize size;
  if (folder.path().empty() || !writeLimitSheetApart(folder.file("LIMIT.WK1"), size)) {
    table.missing("the limit sheet", "it could not be written");
    table.print();
    return 1;
  }
  report(table, "limit sheet (" + byteText(static_cast<double>(size.bytes)) + ")", "LIMIT.WK1",
         folder.path());
  LimitSheetSize formulaSize;
  if (writeLimitSheetApart(folder.file("FORMULAS.WK1"), formulaSize, LimitCells::Formulas)) {
    report(table,
           "limit sheet of formulas (" + byteText(static_cast<double>(formulaSize.bytes)) + ")",
           "FORMULAS.WK1", folder.path());
  } else {
    table.missing("the limit sheet of formulas", "it could not be written");
  }
  return table.print() ? 0 : 1;
}
