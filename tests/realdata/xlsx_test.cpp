// Every real file converted to a workbook by the whole program, as an archive is converted:
// `gridly --xlsx --output-dir OUT @LIST`, then every workbook read back by openpyxl and held
// against the file's records as the test's own walker reads them: each cell at its address
// with its stored value (a formula's stored result), its number format, its alignment, the
// file's column widths and hidden columns, its window (active cell, view and frozen
// titles), its range names, the sheet named after the file, and no cell that the file does
// not have.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/code_page_437.h"
#include "realdata/export_program.h"
#include "realdata/real_files.h"
#include "support/temp_folder.h"
#include "startup/startup.h"
#include "support/xlsx_reading.h"

namespace gridly {
namespace {

// The Excel format codes of the formats, as the viewer shows them (see the table),
// written out here rather than taken from the program.
std::string codeFor(int shown) {
  const int type = (shown >> 4) & 7;
  const int digits = shown & 15;
  const std::string places = digits > 0 ? "." + std::string(static_cast<size_t>(digits), '0') : "";
  switch (type) {
    case 0:
      return "0" + places;
    case 1:
      return "0" + places + "E+00";
    case 2:
      return "$#,##0" + places;
    case 3:
      return "0" + places + "%";
    case 4:
      return "#,##0" + places;
    case 5:
    case 6:
      return ";;;";
  }
  static const char* const kSpecial[16] = {
      "",        "General",  "dd-mmm-yyyy",    "dd-mmm",      "mmm-yyyy",
      "General", ";;;",      "hh:mm:ss AM/PM", "hh:mm AM/PM", "mm/dd/yyyy",
      "mm/dd",   "hh:mm:ss", "hh:mm",          ";;;",         ";;;",
      ""};
  return kSpecial[digits];
}

std::string address(int row, int col) {
  return realdata::columnLetters(col) + std::to_string(row + 1);
}

std::string utf8Of(const std::string& cp437) {
  std::string text;
  for (char ch : cp437) appendCp437Utf8(static_cast<uint8_t>(ch), text);
  return text;
}

// The last record a file has for each place, in the file's order: a cell (13, 14, 15) or a
// formula (16), with a string formula's text from the STRING record right after it.
struct Place {
  int type = 0;
  int format = 0;
  double value = 0;
  std::string label;  // with its prefix
  bool text = false;  // a string formula with its STRING record
  std::string result;
};

// Where a window record leaves its author: WINDOW1's words 0-23, or those of Symphony's
// first SHEET window from its byte 16.
struct Window {
  int cursorCol = 0, cursorRow = 0, leftCol = 0, topRow = 0;
  int titleCols = 0, titleRows = 0, titleLeftCol = 0, titleTopRow = 0;
};

Window windowAt(const std::string& body, size_t at) {
  const auto word = [&](size_t offset) { return realdata::wordOf(body, at + offset); };
  return {word(0), word(2), word(12), word(14), word(16), word(18), word(20), word(22)};
}

struct FileFacts {
  int version = 0;
  int defaultFormat = -1;
  int defaultWidth = 0;
  std::map<std::pair<int, int>, Place> places;
  std::set<int> hidden;  // the columns of the HIDCOL record
  std::optional<Window> window;
  // Each NAME or NNAME record: its name up to the NUL, and its corners as the file has them
  // (first column, first row, last column, last row).
  std::vector<std::pair<std::string, std::array<int, 4>>> names;
};

FileFacts factsOf(const realdata::RealFile& file) {
  FileFacts facts;
  bool sheetWindowSeen = false;
  std::pair<int, int> lastFormula{-1, -1};
  for (const realdata::RealFile::Record& record : file.records) {
    const std::string& body = record.body;
    if (record.type == 0 && body.size() >= 2) facts.version = realdata::wordOf(body, 0) & 0xFFFF;
    if (record.type == 7 && body.size() >= 5) {
      facts.defaultFormat = static_cast<uint8_t>(body[4]);
      if (body.size() >= 8) {
        const int width = realdata::wordOf(body, 6);
        if (width >= 1 && width <= 240) facts.defaultWidth = width;
      }
    }
    if (record.type == 7 && body.size() >= 24) facts.window = windowAt(body, 0);
    // Symphony keeps the sheet's default format and its window in its first SHEET window.
    if (record.type == 0x32 && body.size() > 79 && body[79] == 0 && !sheetWindowSeen) {
      sheetWindowSeen = true;
      facts.defaultFormat = static_cast<uint8_t>(body[20]);
      facts.window = windowAt(body, 16);
    }
    if (record.type == 0x64 && body.size() >= 32) {
      facts.hidden.clear();
      for (int col = 0; col < 256; ++col) {
        if ((static_cast<uint8_t>(body[static_cast<size_t>(col / 8)]) >> (col % 8) & 1) != 0)
          facts.hidden.insert(col);
      }
    }
    if ((record.type == 0x0B || record.type == 0x47) && body.size() >= 24) {
      const std::string field = body.substr(0, 16);
      facts.names.push_back({field.substr(0, field.find('\0')),
                             {realdata::wordOf(body, 16), realdata::wordOf(body, 18),
                              realdata::wordOf(body, 20), realdata::wordOf(body, 22)}});
    }
    // As the sheet is read: a STRING record gives the text of a formula whose value slot
    // holds the string mark.
    const bool stringAfter = record.type == 0x33 && body.size() >= 6;
    if (stringAfter && lastFormula.first >= 0 && std::isnan(facts.places[lastFormula].value) &&
        realdata::wordOf(body, 1) == lastFormula.second &&
        realdata::wordOf(body, 3) == lastFormula.first) {
      Place& place = facts.places[lastFormula];
      place.text = true;
      place.result = body.substr(5, body.size() - 6);
    }
    lastFormula = {-1, -1};
    const bool cell =
        (record.type == 13 && body.size() >= 7) || (record.type == 14 && body.size() >= 13) ||
        (record.type == 15 && body.size() >= 6) || (record.type == 16 && body.size() >= 15);
    if (!cell) continue;
    const int col = realdata::wordOf(body, 1);
    const int row = realdata::wordOf(body, 3);
    Place place;
    place.type = record.type;
    place.format = static_cast<uint8_t>(body[0]);
    if (record.type == 13) place.value = realdata::wordOf(body, 5);
    if (record.type == 14 || record.type == 16) place.value = realdata::realOf(body, 5);
    if (record.type == 15) place.label = body.substr(5, body.size() - 6);
    // The last record of a place is what the place holds.
    facts.places[{row, col}] = place;
    if (record.type == 16) lastFormula = {row, col};
  }
  return facts;
}

int shownOf(int format, int defaultFormat) {
  const int own = format & 0x7F;
  if (own != 0x7F) return own;
  if (defaultFormat < 0 || (defaultFormat & 0x7F) == 0x7F) return 0x71;
  return defaultFormat & 0x7F;
}

// The real files' range names that Excel does not take as they are, and what each becomes,
// written out by hand: a digit in front or a character Excel forbids, a backslash after the
// first character among them. A name of control bytes, left in an uncleared record of
// pylotus123_GRAPH.WKS, is left out (nullopt). Every other name stays as it is.
const std::map<std::string, std::optional<std::string>>& changedNames() {
  static const std::map<std::string, std::optional<std::string>> names = {
      {"0\\", "_0_"},
      {"A\\", "A_"},
      {"G\\", "G_"},
      {"M\\", "M_"},
      {"/M", "_M"},
      {"/XMMAIN~", "_XMMAIN_"},
      {"1CORN", "_1CORN"},
      {"1DEER", "_1DEER"},
      {"1MONOPOLY", "_1MONOPOLY"},
      {"2CORN", "_2CORN"},
      {"2DEER", "_2DEER"},
      {"2MONOPOLY", "_2MONOPOLY"},
      {"G!\xFF\x02P\x01\x01", std::nullopt},
  };
  return names;
}

// The label's text and how it lines up: a label another program wrote without a prefix
// keeps its whole text, on the left.
bool hasPrefix(const std::string& label) {
  return !label.empty() && std::string("'\"^\\|").find(label[0]) != std::string::npos;
}

const char* errorOf(double value) {
  return std::isnan(value) ? "#NUM!" : value < 0 ? "#N/A" : "#VALUE!";
}

void checkWorkbook(const std::string& name, const ReadWorkbook& book) {
  SCOPED_TRACE(name);
  ASSERT_TRUE(book.ok) << book.error;
  const realdata::RealFile file = realdata::readRealFile(name);
  FileFacts facts = factsOf(file);
  EXPECT_EQ(book.sheet, name.substr(0, name.rfind('.')));
  size_t expected = 0;
  for (auto& [at, place] : facts.places) {
    const auto [row, col] = at;
    if (row < 0 || row > 8191 || col < 0 || col > 255) continue;
    const std::string where = address(row, col);
    const ReadCell* cell = book.cell(where);
    if (place.type == 16 && std::isnan(place.value) && !place.text) {
      // A string formula whose text never came shows nothing; it may keep its formula.
      if (cell != nullptr) {
        ++expected;
        EXPECT_EQ(cell->type, "f") << where;
      }
      continue;
    }
    ++expected;
    ASSERT_NE(cell, nullptr) << where << " is missing";
    const bool formula = cell->type == "f";
    if (place.type != 16) {
      EXPECT_FALSE(formula) << where;
    }
    const std::string& type = formula ? cell->cachedType : cell->type;
    const std::string& value = formula ? cell->cached : cell->value;
    if (place.type == 15 || place.text) {
      const std::string text = place.text               ? place.result
                               : hasPrefix(place.label) ? place.label.substr(1)
                                                        : place.label;
      // Release 2 and Symphony text is LICS, which this test has no reading of its own for;
      // none of the real files has such a label beyond ASCII.
      const bool beyondAscii = std::any_of(text.begin(), text.end(), [](char ch) {
        return static_cast<uint8_t>(ch) >= 0x80;
      });
      if (facts.version != 0x0404 && beyondAscii) {
        ADD_FAILURE() << where << ": LICS text, which the test cannot check";
        continue;
      }
      // An empty text is an empty cell (openpyxl calls it a number without a value) or an
      // empty result of a formula ("str" without a value).
      if (text.empty()) {
        EXPECT_TRUE(type == "s" || type == "str" || type == "n") << where << " is " << type;
      } else {
        EXPECT_EQ(type, "s") << where;
      }
      EXPECT_EQ(value, utf8Of(text)) << where;
      if (place.type == 15) {
        const char prefix = !hasPrefix(place.label) && !place.label.empty() ? '\''
                            : place.label.empty()                           ? '\0'
                                                                            : place.label[0];
        const char* align = prefix == '\''   ? "left"
                            : prefix == '"'  ? "right"
                            : prefix == '^'  ? "center"
                            : prefix == '\\' ? "fill"
                                             : "";
        EXPECT_EQ(cell->align, align) << where;
      }
      continue;
    }
    if (!std::isfinite(place.value)) {
      EXPECT_EQ(type, "e") << where;
      EXPECT_EQ(value, errorOf(place.value)) << where;
      continue;
    }
    EXPECT_TRUE(type == "n" || type == "d") << where << " is " << type;
    EXPECT_EQ(std::stod(value), place.value) << where << ": " << value;
    const int shown = shownOf(place.format, facts.defaultFormat);
    if (shown == 0x70 || (shown == 0x75 && formula)) {
      EXPECT_EQ(cell->format.substr(0, 1), "\"") << where << ": " << cell->format;
    } else if (shown == 0x75 && place.type == 16 && !formula) {
      // A formula kept as a value still shows its formula in the text format.
      EXPECT_EQ(cell->format.substr(0, 1), "\"") << where << ": " << cell->format;
    } else {
      EXPECT_EQ(cell->format, codeFor(shown)) << where;
    }
  }
  EXPECT_EQ(book.cells.size(), expected) << "cells the file does not have";

  // The author's window: the cursor as the active cell, titles as frozen panes whose part
  // that scrolls starts at the window's corner, the view from the titles' corner (or the
  // window's, along a side without titles).
  const Window window = facts.window.value_or(Window{});
  ASSERT_TRUE(window.cursorCol >= 0 && window.cursorCol < 256 && window.cursorRow >= 0 &&
              window.cursorRow < 8192 && window.leftCol >= 0 && window.leftCol < 256 &&
              window.topRow >= 0 && window.topRow < 8192)
      << "a window off the sheet, which this check does not clamp";
  EXPECT_EQ(book.activeCell, address(window.cursorRow, window.cursorCol));
  const bool titles = window.titleCols > 0 || window.titleRows > 0;
  EXPECT_EQ(book.frozenAt, titles ? address(window.topRow, window.leftCol) : "");
  const int viewRow = window.titleRows > 0 ? window.titleTopRow : window.topRow;
  const int viewCol = window.titleCols > 0 ? window.titleLeftCol : window.leftCol;
  EXPECT_EQ(book.topLeftCell, viewRow == 0 && viewCol == 0 ? "" : address(viewRow, viewCol));

  std::map<std::string, std::string> names;
  for (const auto& [name, corners] : facts.names) {
    const auto changed = changedNames().find(name);
    const std::optional<std::string> excel =
        changed != changedNames().end() ? changed->second : std::optional<std::string>(name);
    if (!excel) continue;
    const auto [firstCol, firstRow, lastCol, lastRow] = corners;
    std::string area = "$" + realdata::columnLetters(firstCol) + "$" + std::to_string(firstRow + 1);
    if (firstCol != lastCol || firstRow != lastRow) {
      area += ":$" + realdata::columnLetters(lastCol) + "$" + std::to_string(lastRow + 1);
    }
    names[*excel] = "'" + book.sheet + "'!" + area;
  }
  EXPECT_EQ(book.names, names);

  if (facts.version == 0x0405) return;  // Symphony: the widths are its first sheet window's
  ASSERT_EQ(book.columns.size(), 256u);
  // Every column keeps the file's width, a hidden one too, for when it is shown again.
  for (int col = 0; col < 256; ++col) {
    const auto own = file.widths.find(col);
    const int width = own != file.widths.end() ? own->second
                      : facts.defaultWidth > 0 ? facts.defaultWidth
                                               : 8;
    const ReadColumn& read = book.columns.at(realdata::columnLetters(col));
    EXPECT_DOUBLE_EQ(read.width, excelStoredWidth(width)) << realdata::columnLetters(col);
    EXPECT_EQ(read.hidden, width == 0 || facts.hidden.count(col) > 0)
        << realdata::columnLetters(col);
  }
}

TEST(RealXlsxTest, EveryRealFileBecomesAWorkbookThatHoldsWhatTheFileHolds) {
  GRIDLY_NEED_REAL_FILES();
  GRIDLY_NEED_XLSX_READER();
  TempFolder scratch;
  ASSERT_TRUE(scratch.ok());
  const WorkingDirectory inScratch(scratch.path());
  const std::vector<std::string> names = realdata::worksheetNames();
  std::string list;
  for (const std::string& name : names) list += (realdata::folder() / name).string() + "\n";
  scratch.write("LIST.TXT", list);

  // A file that does not begin with the BOF record of a worksheet is none (one of them is a
  // Works file): it gets its line, the others are written, and the run ends with 3.
  std::set<std::string> worksheets;
  for (const std::string& name : names) {
    const realdata::RealFile file = realdata::readRealFile(name);
    const bool bof =
        !file.records.empty() && file.records[0].type == 0 && file.records[0].body.size() == 2;
    const int version = bof ? realdata::wordOf(file.records[0].body, 0) & 0xFFFF : 0;
    if (version == 0x0404 || version == 0x0405 || version == 0x0406) worksheets.insert(name);
  }
  ExportProgram run;
  const int expectedExit = worksheets.size() == names.size() ? 0 : 3;
  EXPECT_EQ(runGridly(run.program, "--xlsx --output-dir out @LIST.TXT"), expectedExit)
      << run.err.bytes();
  EXPECT_EQ(run.out.bytes(), "");

  // Each output is named after its file; where two files' names differ in their extension
  // only, each keeps its whole name.
  std::map<std::string, int> stems;
  for (const std::string& name : names) {
    std::string stem = name.substr(0, name.rfind('.'));
    for (char& ch : stem) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    ++stems[stem];
  }
  std::vector<std::string> outputs;
  std::vector<std::string> converted;
  for (const std::string& name : names) {
    std::string stem = name.substr(0, name.rfind('.'));
    std::string upper = stem;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const std::string output = (stems[upper] > 1 ? name : stem) + ".xlsx";
    const std::string line =
        "gridly: " + (realdata::folder() / name).string() +
        (worksheets.count(name) ? ": written to out/" + output : ": not written: ");
    EXPECT_NE(run.err.bytes().find(line), std::string::npos) << line << "\n" << run.err.bytes();
    if (worksheets.count(name) == 0) {
      EXPECT_FALSE(std::filesystem::exists(scratch.path() + "/out/" + output)) << output;
      continue;
    }
    outputs.push_back(scratch.path() + "/out/" + output);
    converted.push_back(name);
  }
  const std::map<std::string, ReadWorkbook> books = readXlsxFiles(outputs);
  for (size_t i = 0; i < converted.size(); ++i) checkWorkbook(converted[i], books.at(outputs[i]));
}

}  // namespace
}  // namespace gridly
