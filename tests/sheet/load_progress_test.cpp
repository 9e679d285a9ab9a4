// What the reader tells the user while a file loads reaches the terminal as it is told, not
// only when the whole file is in: a large file on a slow disk or network folder takes long.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "sheet/sheet_test_support.h"
#include "sheet/worksheet_reader.h"
#include "support/test_program.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

// The rows of the frame the display was last given, from the top down to the last one
// that is not blank.
std::vector<std::string> presentedLines(const HeadlessDisplay& display) {
  const std::vector<ScreenCell>& cells = display.lastCells();
  std::vector<std::string> lines;
  for (size_t at = 0; at + TextScreen::kColumns <= cells.size(); at += TextScreen::kColumns) {
    std::string row;
    for (size_t c = 0; c < TextScreen::kColumns; ++c)
      row.push_back(static_cast<char>(cells[at + c].ch));
    row.erase(row.find_last_not_of(' ') + 1);
    lines.push_back(row);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

struct ProgressCase {
  const char* name;
  int version;
  int lastCol, lastRow;  ///< of the RANGE record
  std::vector<std::string> lines;
};

void PrintTo(const ProgressCase& c, std::ostream* out) {
  *out << c.name;
}

class LoadProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(LoadProgressTest, EveryLinePrintedIsOnTheTerminalBeforeTheNextRead) {
  const ProgressCase& c = GetParam();
  // Far more than one chunk, so that the file is still being read after the lines.
  WorksheetWriter w;
  w.bof(static_cast<uint16_t>(c.version)).range(0, 0, c.lastCol, c.lastRow);
  for (int i = 0; i < 2000; ++i) w.label(i % 10, i / 10, "'" + std::string(30, 'a' + i % 26));
  w.eof();
  ASSERT_GT(w.bytes().size(), 3 * kChunkSize);

  TestProgram t;
  WatchedFile file(w.bytes());
  std::vector<std::vector<std::string>> shownAtReads;
  file.probe = [&] { shownAtReads.push_back(presentedLines(t.display)); };
  readWorksheetFile(file, "C:\\BIG.WK1", t.program.sheet, t.screen);

  ASSERT_GE(shownAtReads.size(), 3u);
  // The first chunk comes before anything is decoded; every read after it finds the lines
  // on the terminal, as they stand on the screen.
  for (size_t i = 1; i < shownAtReads.size(); ++i) {
    EXPECT_EQ(shownAtReads[i], c.lines) << c.name << ", read " << i;
  }
  EXPECT_EQ(printedLines(t.screen), c.lines) << c.name;
}

const ProgressCase kProgressCases[] = {
    {"Release2",
     0x0406,
     9,
     199,
     {"Version 2.x spreadsheet", "Spreadsheet defined as having 200 rows, 10 cols"}},
    {"Release1",
     0x0404,
     9,
     199,
     {"Version 1.x spreadsheet", "Spreadsheet defined as having 200 rows, 10 cols"}},
    {"CutToTheCellsKept",
     0x0406,
     99,
     299,
     {"Version 2.x spreadsheet",
      "Program can only handle about 2500 cells.  You've got 30000.  Redimensioning...",
      "Spreadsheet defined as having 125 rows, 20 cols"}},
};

INSTANTIATE_TEST_SUITE_P(Reader, LoadProgressTest, ::testing::ValuesIn(kProgressCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridly
