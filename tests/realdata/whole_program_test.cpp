// Every real file of the folder opened through the whole program, as a user opens it: the
// program started on a list file that names it, a walk through the sheet with the cursor
// keys, a copy of the whole sheet into a file, Esc. Each file must either show its sheet
// soundly at every step or end with the lines for a file that is no worksheet. Built with
// the sanitizers, the same run shows that nothing reads outside the grids.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ascii_text.h"
#include "realdata/copy_check.h"
#include "realdata/real_files.h"
#include "realdata/real_program.h"
#include "realdata/sheet_corners.h"
#include "startup/startup.h"
#include "support/row_text.h"
#include "support/temp_folder.h"
#include "viewer/screen_layout.h"
#include "viewer/top_lines.h"

namespace gridly {
namespace {

constexpr int kInfoRow = 25;  // 21 sheet rows below the three top rows
constexpr int kSheetRows = 21;

// The column index of a name of one or two letters (A = 0, AA = 26, IV = 255); nullopt
// for anything that names no column of a worksheet.
std::optional<int> columnIndex(const std::string& name) {
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return name[0] - 'A';
  if (name.size() == 2 && name[0] >= 'A' && name[0] <= 'I' && name[1] >= 'A' && name[1] <= 'Z') {
    const int col = (name[0] - 'A' + 1) * 26 + (name[1] - 'A');
    if (col <= 255) return col;
  }
  return std::nullopt;
}

// The first record decides whether a file is taken for a worksheet at all: a BOF with one
// of the two versions, or one of the records a worksheet may open with.
enum class Verdict { Sheet, BadBeginning, BadVersion };

Verdict verdictOf(const realdata::RealFile& file) {
  if (file.records.empty()) return Verdict::Sheet;
  const int type = file.records.front().type;
  const int opening[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16, 39, 40, 47};
  if (std::find(std::begin(opening), std::end(opening), type) == std::end(opening)) {
    return Verdict::BadBeginning;
  }
  for (const auto& record : file.records) {
    if (record.type == 0 && record.body != std::string("\x04\x04", 2) &&
        record.body != std::string("\x06\x04", 2)) {
      return Verdict::BadVersion;
    }
  }
  return Verdict::Sheet;
}

// The status line's word for each format byte that the number and formula cells of the real
// files hold, written out by hand: bits 4-6 give the kind (fixed, sci notation, currency,
// percent, comma; 7 the special formats, of which +/-, general, the three dates and the
// default have words), bit 7 is the cell's protection and changes nothing.
const std::map<int, std::string> kFormatWords = {
    {0x0F, "fixed"},          {0x22, "currency"}, {0x23, "currency"}, {0x71, "general"},
    {0x72, "day-month-year"}, {0x75, ""},         {0x7F, "default"},  {0x80, "fixed"},
    {0x81, "fixed"},          {0x82, "fixed"},    {0xA0, "currency"}, {0xA2, "currency"},
    {0xB1, "percent"},        {0xB2, "percent"},  {0xC0, "comma"},    {0xF1, "general"},
    {0xF2, "day-month-year"}, {0xF5, ""},         {0xF8, ""},         {0xF9, ""},
    {0xFF, "default"},
};

bool allDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) {
    return std::isdigit(static_cast<unsigned char>(ch)) != 0;
  });
}

// The value part of the status line of a number: its sign position, then the digits in the
// plain form (1000, 123.45, .05) or the D form (1.5D-16, 1D+100); or the word for a value
// that is no number.
bool isValueText(const std::string& text) {
  if (text == " NaN" || text == " ERR" || text == " NA") return true;
  if (text.size() < 2 || (text[0] != ' ' && text[0] != '-')) return false;
  const std::string body = text.substr(1);
  const size_t d = body.find('D');
  if (d == std::string::npos) {
    const size_t point = body.find('.');
    if (point == std::string::npos) return allDigits(body);
    return (point == 0 || allDigits(body.substr(0, point))) && allDigits(body.substr(point + 1));
  }
  const std::string mantissa = body.substr(0, d);
  const std::string exponent = body.substr(d + 1);
  const bool mantissaOk = mantissa.size() == 1
                              ? allDigits(mantissa)
                              : mantissa.size() > 2 && allDigits(mantissa.substr(0, 1)) &&
                                    mantissa[1] == '.' && allDigits(mantissa.substr(2));
  return mantissaOk && exponent.size() >= 3 && exponent.size() <= 4 &&
         (exponent[0] == '+' || exponent[0] == '-') && allDigits(exponent.substr(1));
}

// The InfoLine taken apart: path, "   created ", the stamp mm/dd/yy hh:mm, then the two
// corners as "  Min: " and "  Max: " with column letters and a row number.
struct InfoLineParts {
  std::string path, stamp, minCol, maxCol;
  int minRow = 0, maxRow = 0;
};

// Letters then digits from `at`, up to `end`; false when they are not there.
bool readCorner(const std::string& line, size_t at, size_t end, std::string& letters, int& row) {
  size_t i = at;
  while (i < end && std::isupper(static_cast<unsigned char>(line[i]))) ++i;
  letters = line.substr(at, i - at);
  const std::string digits = line.substr(i, end - i);
  if (letters.empty() || !allDigits(digits) || digits.size() > 5) return false;
  row = std::stoi(digits);
  return true;
}

std::optional<InfoLineParts> parseInfoLine(const std::string& line) {
  const std::string created = "   created ";
  const size_t c = line.rfind(created);
  const size_t min = line.rfind("  Min: ");
  const size_t max = line.rfind("  Max: ");
  if (c == std::string::npos || min == std::string::npos || max == std::string::npos) {
    return std::nullopt;
  }
  InfoLineParts parts;
  parts.path = line.substr(0, c);
  parts.stamp = line.substr(c + created.size(), min - c - created.size());
  const std::string& s = parts.stamp;
  const bool stampOk = s.size() == 14 && s[2] == '/' && s[5] == '/' && s[8] == ' ' &&
                       s[11] == ':' &&
                       allDigits(s.substr(0, 2) + s.substr(3, 2) + s.substr(6, 2) + s.substr(9, 2) +
                                 s.substr(12, 2));
  if (!stampOk || max < min) return std::nullopt;
  if (!readCorner(line, min + 7, max, parts.minCol, parts.minRow)) return std::nullopt;
  if (!readCorner(line, max + 7, line.size(), parts.maxCol, parts.maxRow)) return std::nullopt;
  return parts;
}

// The line that says a sheet was narrowed to the corners its InfoLine names.
std::string narrowingLine(const std::string& infoLine) {
  const std::optional<InfoLineParts> parts = parseInfoLine(infoLine);
  if (!parts) return "(no corners in " + infoLine + ")";
  const std::optional<int> minCol = columnIndex(parts->minCol);
  const std::optional<int> maxCol = columnIndex(parts->maxCol);
  if (!minCol || !maxCol) return "(no columns in " + infoLine + ")";
  return "Spreadsheet adjusted for outlying cells: now defined as having " +
         std::to_string(parts->maxRow - parts->minRow + 1) + " rows, " +
         std::to_string(*maxCol - *minCol + 1) + " cols";
}

class WholeProgramTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { GRIDLY_NEED_REAL_FILES(); }

  // The viewer's screen and state as a command left them. `asLoaded`: the first screen,
  // before any key, whose prompt row may still say that the sheet was narrowed to its
  // cells.
  void checkSheetScreen(const std::string& step, bool asLoaded = false) {
    SCOPED_TRACE(step);
    const Program& program = p.program;
    const ViewState& view = program.viewer.view();
    const ScreenLayout shown = program.viewer.layout();
    const Worksheet& sheet = program.sheet;
    const SheetBounds& bounds = sheet.bounds;

    // The cursor lies in the grids, not past the sheet's last row or column, and on the
    // screen as drawn.
    ASSERT_TRUE(sheet.extent.contains(view.cursorRow, view.cursorCol));
    ASSERT_LE(view.cursorRow, bounds.lastRow);
    ASSERT_LE(view.cursorCol, bounds.lastCol);
    ASSERT_GE(view.cursorRow, view.topRow);
    ASSERT_LE(view.cursorRow, shown.bottomRow);
    ASSERT_GE(view.cursorCol, view.leftCol);
    ASSERT_LE(view.cursorCol, shown.rightCol);
    ASSERT_TRUE(sheet.extent.contains(view.topRow, view.leftCol));

    // The frame: the top line, the blank corner, the row numbers, the InfoLine.
    EXPECT_EQ(p.row(1), hintTopLine());
    EXPECT_EQ(p.row(3).substr(0, 4), "    ");
    EXPECT_EQ(shown.bottomRow, std::min<int>(view.topRow + kSheetRows - 1, bounds.lastRow));
    for (int r = 0; r < kSheetRows; ++r) {
      const int sheetRow = view.topRow + r;
      const std::string gutter = sheetRow <= shown.bottomRow
                                     ? padded(std::to_string(sheetRow + 1).substr(0, 4), 4)
                                     : "    ";
      EXPECT_EQ(p.row(4 + r).substr(0, 4), gutter) << "screen row " << 4 + r;
    }
    if (!asLoaded || p.row(kInfoRow) == padded(program.infoLine.substr(0, 80), 80)) {
      EXPECT_EQ(p.row(kInfoRow), padded(program.infoLine.substr(0, 80), 80));
    } else {
      EXPECT_EQ(p.row(kInfoRow), padded(narrowingLine(program.infoLine), 80));
    }
    // The letters of the cursor's column stand above it, centred, so whole wherever the
    // screen gives the column room for twice their length and one more.
    const std::string cursorName = realdata::columnLetters(view.cursorCol);
    const int start = shown.placed(view.cursorCol)->start;
    const int room = std::min(sheet.width(view.cursorCol), 81 - start);
    if (room >= 2 * static_cast<int>(cursorName.size()) + 1) {
      const std::string above =
          p.row(3).substr(static_cast<size_t>(start - 1), static_cast<size_t>(room));
      EXPECT_NE(above.find(cursorName), std::string::npos) << "[" << above << "]";
    }

    // The status line names the cursor cell and shows what the file holds there.
    const std::string status = p.row(2);
    const std::string address = cursorName + std::to_string(view.cursorRow + 1) + ": ";
    ASSERT_EQ(status.substr(0, address.size()), address);
    const std::string rest = status.substr(address.size());
    const realdata::FileCell* cell = file.cellAt(view.cursorRow, view.cursorCol);
    if (cell == nullptr) {
      EXPECT_EQ(rest, std::string(rest.size(), ' '));
    } else if (cell->type == 15) {
      EXPECT_EQ(rest, padded(cell->label, rest.size()).substr(0, rest.size()));
    } else {
      const auto known = kFormatWords.find(cell->format);
      ASSERT_NE(known, kFormatWords.end())
          << "format byte " << cell->format << " is new: write its word into kFormatWords";
      const std::string& word = known->second;
      ASSERT_EQ(rest.substr(0, word.size() + 1), word + " ");
      std::string value = rest.substr(word.size() + 1);
      value.erase(value.find_last_not_of(' ') + 1);
      EXPECT_TRUE(isValueText(value)) << "[" << value << "]";
      if (cell->type == 13) {
        const int n = static_cast<int>(cell->value);
        EXPECT_EQ(value, (n < 0 ? "-" : " ") + std::to_string(std::abs(n)));
      }
    }
  }

  void checkInfoLine() {
    const Program& program = p.program;
    const std::optional<InfoLineParts> parts = parseInfoLine(program.infoLine);
    ASSERT_TRUE(parts) << program.infoLine;
    EXPECT_EQ(parts->path, path);
    const std::optional<int> minCol = columnIndex(parts->minCol);
    const std::optional<int> maxCol = columnIndex(parts->maxCol);
    ASSERT_TRUE(minCol && maxCol) << program.infoLine;
    const int minRow = parts->minRow - 1;
    const int maxRow = parts->maxRow - 1;
    const SheetBounds& bounds = program.sheet.bounds;
    EXPECT_EQ(*minCol, bounds.firstCol);
    EXPECT_EQ(*maxCol, bounds.lastCol);
    EXPECT_EQ(minRow, bounds.firstRow);
    EXPECT_EQ(maxRow, bounds.lastRow);
    EXPECT_TRUE(program.sheet.extent.contains(minRow, *minCol));
    EXPECT_TRUE(program.sheet.extent.contains(maxRow, *maxCol));
    EXPECT_LE(*minCol, *maxCol);
    EXPECT_LE(minRow, maxRow);
    if (const std::optional<realdata::Corners> expected = realdata::expectedCorners(file)) {
      EXPECT_EQ(minRow, expected->firstRow);
      EXPECT_EQ(maxRow, expected->lastRow);
      EXPECT_EQ(*minCol, expected->firstCol);
      EXPECT_EQ(*maxCol, expected->lastCol);
    }
  }

  // Where column `col` begins in a line whose first column is `firstCol`, by the widths the
  // file gives (no key of the run changes a width).
  int copyOffset(int firstCol, int col) const {
    int offset = 0;
    for (int c = firstCol; c < col; ++c) offset += file.width(c);
    return offset;
  }

  TempFolder tmp;
  WorkingDirectory inside{tmp.path()};
  RealProgram p;
  realdata::RealFile file;
  std::string path;
};

TEST_P(WholeProgramTest, ShowsItsSheetOrEndsAsNoWorksheet) {
  const std::string name = GetParam();
  file = realdata::readRealFile(name);
  path = realdata::dosPath(realdata::folder() / name);
  ASSERT_FALSE(tmp.path().empty());
  tmp.write("LIST", path + "\r\n");

  std::vector<std::string> firstScreen;
  ViewState firstView;
  int firstBottomRow = 0;
  CheckpointInput& keys = p.input;
  keys.checkpoint([&] {
    checkInfoLine();
    checkSheetScreen("as loaded", true);
    firstView = p.program.viewer.view();
    firstBottomRow = p.program.viewer.layout().bottomRow;
    for (int r = 4; r < 4 + kSheetRows; ++r) firstScreen.push_back(p.row(r));
  });
  const std::pair<KeyCode, const char*> walk[] = {
      {keys::kEnd, "End"},
      {keys::kPgDn, "PgDn"},
      {keys::kTab, "Tab"},
      {keys::kRight, "Right"},
      {keys::kDown, "Down"},
      {keys::kPgDn, "PgDn again"},
      {keys::kShiftTab, "Shift-Tab"},
      {keys::kPgUp, "PgUp"},
      {keys::kLeft, "Left"},
      {keys::kUp, "Up"},
      {keys::kHome, "Home"},
  };
  for (const auto& [key, stepName] : walk) {
    keys.key(key).checkpoint([&, stepName = std::string(stepName)] { checkSheetScreen(stepName); });
  }
  keys.key(keys::kAltD).type("F").type("COPY.TXT").key(keys::kEnter);
  keys.checkpoint([&] { checkSheetScreen("after the copy"); });
  keys.key(keys::kEscape);
  const size_t scriptLength = keys.stepsLeft();

  const int exitCode = runGridly(p.program, "@LIST");
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(p.input.fallbacks(), 0);

  const Verdict verdict = verdictOf(file);
  if (verdict != Verdict::Sheet) {
    const std::string reason = verdict == Verdict::BadBeginning
                                   ? "Invalid beginning of file.  Is this really a WKS/WK1 file?"
                                   : "Invalid file version.  Has to be WKS/WK1/Symphony file";
    // The loading line runs over into the next row when the path is long.
    const std::string loading = "GRIDLY viewer--Loading " + path + "...";
    EXPECT_EQ(p.row(1), padded(loading.substr(0, 80), 80));
    const int first = 2 + static_cast<int>((loading.size() - 1) / 80);
    EXPECT_EQ(p.row(first), padded(reason, 80));
    EXPECT_EQ(p.row(first + 1), padded("**** Screwed up...", 80));
    EXPECT_EQ(keys.stepsLeft(), scriptLength);      // the viewer never ran
    EXPECT_EQ(tmp.read("COPY.TXT"), std::nullopt);  // no copy was written
    return;
  }
  ASSERT_EQ(keys.stepsLeft(), 0u) << "the program ended before the script";

  // The copy: one 202-byte line per row of the sheet, each laid out as the screen showed it.
  const SheetBounds& bounds = p.program.sheet.bounds;
  const std::string copy = tmp.read("COPY.TXT").value_or("");
  ASSERT_EQ(copy.size(), static_cast<size_t>(bounds.rowCount()) * 202);
  for (int r = 0; r < bounds.rowCount(); ++r) {
    ASSERT_EQ(copy.substr(static_cast<size_t>(r) * 202 + 200, 2), "\r\n") << "line " << r + 1;
  }
  ASSERT_LE(firstView.leftCol, bounds.firstCol);
  const int offset = copyOffset(firstView.leftCol, bounds.firstCol);
  for (int r = std::max<int>(firstView.topRow, bounds.firstRow); r <= firstBottomRow; ++r) {
    if (offset >= 76) break;
    const std::string onScreen = firstScreen[static_cast<size_t>(r - firstView.topRow)].substr(
        static_cast<size_t>(4 + offset));
    const std::string inCopy =
        copy.substr(static_cast<size_t>(r - bounds.firstRow) * 202, onScreen.size());
    EXPECT_EQ(inCopy, onScreen) << "row " << r + 1;
  }
  // The cells of the copy are the file's cells.
  const realdata::CopyCheck cells = realdata::checkCopy(file, copy, bounds.firstRow, bounds.lastRow,
                                                        bounds.firstCol, bounds.lastCol);
  for (const std::string& fault : cells.faults) ADD_FAILURE() << fault;
  RecordProperty("labels_checked", cells.labels);
  RecordProperty("numbers_checked", cells.numbers);
}

// The file named on the command line by its host path, as a user types it: the sheet
// shown is that file's own, cell for cell, also where its long name shares its 8.3 form
// with other files of the folder.
TEST_P(WholeProgramTest, OpensByItsOwnNameOnTheCommandLine) {
  const std::string name = GetParam();
  const std::string host = (realdata::folder() / name).string();
  if (host.find(' ') != std::string::npos) GTEST_SKIP() << "a blank in the path splits the word";
  file = realdata::readRealFile(name);
  p.input.key(keys::kEscape);
  EXPECT_EQ(runGridly(p.program, host), 0);
  if (verdictOf(file) != Verdict::Sheet) {
    EXPECT_EQ(p.input.stepsLeft(), 1u);  // the viewer never ran
    return;
  }
  const Worksheet& sheet = p.program.sheet;
  EXPECT_EQ(p.program.infoLine.substr(0, p.program.infoLine.find("   created ")),
            asciiUpper(realdata::dosPath(host)));
  int compared = 0;
  for (const realdata::FileCell& cell : file.cells) {
    if (!sheet.bounds.contains(cell.row, cell.col)) continue;
    if (file.cellAt(cell.row, cell.col) != &cell) continue;  // a later record wins
    const CellRecord& shown = sheet.cell(cell.row, cell.col);
    SCOPED_TRACE(realdata::cellName(cell.row, cell.col));
    EXPECT_EQ(shown.format, cell.format);
    if (cell.type == 15) {
      ASSERT_EQ(shown.kind, CellKind::Label);
      EXPECT_EQ(sheet.labels.label(static_cast<int>(shown.value)), cell.label);
    } else {
      ASSERT_EQ(shown.kind, cell.type == 13 ? CellKind::Integer : CellKind::Number);
      EXPECT_TRUE(shown.value == cell.value || (std::isnan(shown.value) && std::isnan(cell.value)));
    }
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(RealFiles, WholeProgramTest,
                         ::testing::ValuesIn(realdata::worksheetNames().empty()
                                                 ? std::vector<std::string>{"(no folder)"}
                                                 : realdata::worksheetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace gridly
