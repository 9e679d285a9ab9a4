// Exports as a script meets them: the whole program (build/src/gridly) writing the limit
// sheet (two million records, tens of megabytes) with --csv and with --text into a pipe
// that this program drains, against the smallest program that reads the same file to the
// same pipe, cat. Each figure is the median of several runs, taken in turns so that a
// change of the machine's pace touches all three alike. The targets: --csv within 15 times
// cat's time, and a peak resident size (ru_maxrss) below 64 MB whatever the file's size,
// so the limit sheet is measured again behind 60 MB of records the reader passes over, and
// the same sheet made of formulas (with --text showing everything too). --find, which reads
// a sheet as --csv does and then searches it, is held to twice the time of --csv.
//
// Every process is started from a parent kept small (the sheets are written apart, see
// writeLimitSheetApart): a child made by fork counts its parent's anonymous memory in its
// peak from the start.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "figures.h"
#include "limit_sheet.h"
#include "process_runs.h"
#include "support/temp_folder.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

constexpr int kRuns = 7;
constexpr double kCsvMostTimesCat = 15.0;
constexpr double kPeakLimitBytes = 64.0 * 1000 * 1000;
// Records of a type the reader passes over, put in front of the cells of the padded sheet.
constexpr int kPaddingRecords = 1000;
constexpr int kPaddingBody = 60000;

// The limit sheet behind kPaddingRecords records that the reader passes over, written by a
// child as the sheet itself is: its BOF, the padding, then the sheet's records after its
// own BOF.
bool writePaddedSheet(const std::string& sheetPath, const std::string& paddedPath) {
  const pid_t child = fork();
  if (child == 0) {
    std::ifstream in(sheetPath, std::ios::binary);
    std::ofstream out(paddedPath, std::ios::binary | std::ios::trunc);
    WorksheetWriter head;
    head.bof(WorksheetWriter::kVersion2);
    const size_t bofSize = head.bytes().size();
    out << head.bytes();
    WorksheetWriter padding;
    padding.record(0x64, std::string(kPaddingBody, '\x07'));
    for (int i = 0; i < kPaddingRecords; ++i) out << padding.bytes();
    in.seekg(static_cast<std::streamoff>(bofSize));
    std::vector<char> chunk(1 << 20);
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
      out.write(chunk.data(), in.gcount());
    }
    out.close();
    _exit(out ? 0 : 1);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

long long fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in ? static_cast<long long>(in.tellg()) : -1;
}

void report(TargetTable& table, const std::string& subject, const std::vector<ProcessFigures>& f,
            const std::string& textWords = "--text") {
  const ProcessFigures& cat = f[0];
  const ProcessFigures& csv = f[1];
  const ProcessFigures& text = f[2];
  if (!cat.ok) {
    table.missing("cat of the " + subject, cat.why);
    return;
  }
  char runs[32];
  std::snprintf(runs, sizeof runs, " (median of %d)", kRuns);
  const std::string catTime = "cat " + timeText(cat.seconds);
  if (csv.ok) {
    table.add("--csv of the " + subject + runs, timeText(csv.seconds), catTime,
              csv.seconds / cat.seconds, kCsvMostTimesCat);
    table.add("  its output", byteText(static_cast<double>(csv.bytes)), "-", NAN, std::nullopt);
    table.add("  its peak resident size", byteText(csv.peakKib * 1024.0),
              "limit " + byteText(kPeakLimitBytes), csv.peakKib * 1024.0 / kPeakLimitBytes, 1.0);
  } else {
    table.missing("--csv of the " + subject, csv.why);
  }
  if (text.ok) {
    table.add(textWords + " of the " + subject + runs, timeText(text.seconds), catTime,
              text.seconds / cat.seconds, std::nullopt);
    table.add("  its output", byteText(static_cast<double>(text.bytes)), "-", NAN, std::nullopt);
    table.add("  its peak resident size", byteText(text.peakKib * 1024.0),
              "limit " + byteText(kPeakLimitBytes), text.peakKib * 1024.0 / kPeakLimitBytes, 1.0);
  } else {
    table.missing(textWords + " of the " + subject, text.why);
  }
  table.add("  cat's peak resident size", byteText(cat.peakKib * 1024.0), "-", NAN, std::nullopt);
}

// --find against --csv of the same file: a search for the digits of the one cell B1 shows,
// and one whose text stands in every sixth cell, so that its lines outweigh the search.
void reportFind(TargetTable& table, const std::string& program, const std::string& folder) {
  const std::vector<ProcessFigures> f =
      measureProcesses({{program, "--csv", "LIMIT.WK1"},
                        {program, "--find", "-99998.75", "LIMIT.WK1"},
                        {program, "--find", "office rent", "LIMIT.WK1"}},
                       folder, kRuns);
  if (!f[0].ok) {
    table.missing("--csv of the limit sheet", f[0].why);
    return;
  }
  const std::string csvTime = "--csv " + timeText(f[0].seconds);
  const char* const what[] = {"", "--find -99998.75 (one cell) of the limit sheet",
                              "--find \"office rent\" (349,525 cells) of the limit sheet"};
  for (size_t i = 1; i < f.size(); ++i) {
    if (!f[i].ok) {
      table.missing(what[i], f[i].why);
      continue;
    }
    table.add(what[i], timeText(f[i].seconds), csvTime, f[i].seconds / f[0].seconds, 2.0);
    table.add("  its peak resident size", byteText(f[i].peakKib * 1024.0),
              "limit " + byteText(kPeakLimitBytes), f[i].peakKib * 1024.0 / kPeakLimitBytes, 1.0);
  }
}

}  // namespace
}  // namespace gridly

int main() {
  using namespace gridly;
  TargetTable table("Export: --csv and --text as whole processes, against cat of the same file");
  TempFolder folder;
  LimitSheetSize size;
  if (folder.path().empty() || !writeLimitSheetApart(folder.file("LIMIT.WK1"), size)) {
    table.missing("the limit sheet", "it could not be written");
    table.print();
    return 1;
  }
  const std::string program = GRIDLY_PROGRAM;
  auto commands = [&](const std::string& name) {
    return std::vector<std::vector<std::string>>{
        {"cat", name}, {program, "--csv", name}, {program, "--text", name}};
  };
  report(table, "limit sheet (" + byteText(static_cast<double>(size.bytes)) + ")",
         measureProcesses(commands("LIMIT.WK1"), folder.path(), kRuns));
  reportFind(table, program, folder.path());

  // The sheet of formulas, exported with everything shown, holds the peak to its limit too:
  // the exports keep the formulas' results, not the formulas.
  LimitSheetSize formulaSize;
  if (writeLimitSheetApart(folder.file("FORMULAS.WK1"), formulaSize, LimitCells::Formulas)) {
    report(table,
           "limit sheet of formulas (" + byteText(static_cast<double>(formulaSize.bytes)) + ")",
           measureProcesses({{"cat", "FORMULAS.WK1"},
                             {program, "--csv", "FORMULAS.WK1"},
                             {program, "--text", "FORMULAS.WK1", "/ALL"}},
                            folder.path(), kRuns),
           "--text /ALL");
  } else {
    table.missing("the limit sheet of formulas", "it could not be written");
  }

  if (writePaddedSheet(folder.file("LIMIT.WK1"), folder.file("PADDED.WK1"))) {
    const double padded = static_cast<double>(fileBytes(folder.file("PADDED.WK1")));
    report(table, "padded limit sheet (" + byteText(padded) + ")",
           measureProcesses(commands("PADDED.WK1"), folder.path(), kRuns));
  } else {
    table.missing("the padded limit sheet", "it could not be written");
  }
  return table.print() ? 0 : 1;
}
