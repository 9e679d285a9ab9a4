// Every real file written out as CSV and as text through the whole program, as a script
// runs it: `gridly --csv FILE` and `gridly --text FILE`, without a terminal. The CSV is read
// back by a parser of the test's own and held against the file's records as the test's own
// walker reads them: every record as wide as the others, every value where the file put it.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/code_page_437.h"
#include "realdata/export_program.h"
#include "realdata/real_files.h"
#include "startup/startup.h"

namespace gridly {
namespace {

// RFC 4180 records; nullopt when the text is not well formed.
std::optional<std::vector<std::vector<std::string>>> parseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '"') {
      ++at;
      for (;;) {
        if (at >= text.size()) return std::nullopt;
        if (text[at] == '"') {
          if (at + 1 < text.size() && text[at + 1] == '"') {
            field.push_back('"');
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        field.push_back(text[at++]);
      }
      if (at < text.size() && text[at] != ',' && text[at] != '\n') return std::nullopt;
    }
    while (at < text.size() && text[at] != ',' && text[at] != '\n') {
      if (text[at] == '"' || text[at] == '\r') return std::nullopt;
      field.push_back(text[at++]);
    }
    if (at >= text.size()) return std::nullopt;  // every record ends in LF
    record.push_back(std::move(field));
    field.clear();
    if (text[at++] == '\n') {
      records.push_back(std::move(record));
      record.clear();
    }
  }
  return records;
}

std::string utf8(const std::string& cp437) {
  std::string text;
  for (char ch : cp437) appendCp437Utf8(static_cast<uint8_t>(ch), text);
  return text;
}

// The day formats: the three of the classic set and the two international ones.
bool isDateFormat(int format) {
  const int digits = format & 0x0F;
  return format >= 0 && (format & 0x70) == 0x70 &&
         ((digits >= 2 && digits <= 4) || digits == 9 || digits == 10);
}

bool isTimeFormat(int format) {
  const int digits = format & 0x0F;
  return format >= 0 && (format & 0x70) == 0x70 &&
         (digits == 7 || digits == 8 || digits == 11 || digits == 12);
}

bool isIsoDate(const std::string& field) {
  if (field.size() != 10 || field[4] != '-' || field[7] != '-') return false;
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (field[i] < '0' || field[i] > '9') return false;
  }
  return true;
}

// HH:MM:SS, or an ISO date, "T" and HH:MM:SS.
bool isIsoTime(const std::string& field) {
  const std::string time = field.size() == 19 && field[10] == 'T' ? field.substr(11) : field;
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') return false;
  if (time.size() != field.size() && !isIsoDate(field.substr(0, 10))) return false;
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u}) {
    if (time[i] < '0' || time[i] > '9') return false;
  }
  return true;
}

// The sheet's default format byte, as its WINDOW1 record gives it; -1 without one.
int defaultFormatOf(const realdata::RealFile& file) {
  int format = -1;
  for (const realdata::RealFile::Record& record : file.records) {
    if (record.type == 7 && record.body.size() >= 5) format = static_cast<uint8_t>(record.body[4]);
  }
  return format;
}

// Whether a formula record is the last cell record at a place (its result is for the
// formula reader to show, not for this walker to check).
bool formulaLastAt(const realdata::RealFile& file, int row, int col) {
  bool formula = false;
  for (const realdata::RealFile::Record& record : file.records) {
    if (record.body.size() < 5) continue;
    const int type = record.type;
    if (type != 13 && type != 14 && type != 15 && type != 16) continue;
    if (realdata::wordOf(record.body, 1) == col && realdata::wordOf(record.body, 3) == row) {
      formula = type == 16;
    }
  }
  return formula;
}

::testing::AssertionResult fieldShows(const std::string& field, const realdata::FileCell& cell,
                                      int defaultFormat) {
  if (cell.type == 15) {
    const std::string text = cell.label.empty() ? "" : utf8(cell.label.substr(1));
    if (field == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "label [" << text << "] written as [" << field << "]";
  }
  const int format = (cell.format & 0x7F) == 0x7F ? defaultFormat : cell.format;
  if (isDateFormat(format) && isIsoDate(field)) return ::testing::AssertionSuccess();
  if (isTimeFormat(format) && isIsoTime(field)) return ::testing::AssertionSuccess();
  if (std::isinf(cell.value) && field == (cell.value > 0 ? "ERR" : "NA")) {
    return ::testing::AssertionSuccess();
  }
  if (std::isnan(cell.value) && field == "NaN") return ::testing::AssertionSuccess();
  char* end = nullptr;
  const double read = std::strtod(field.c_str(), &end);
  if (!field.empty() && *end == '\0' && read == cell.value) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "value " << cell.value << " written as [" << field << "]";
}

class RealExportTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RealExportTest, CsvHoldsTheFilesValuesAndTextHoldsPlainLines) {
  GRIDLY_NEED_REAL_FILES();
  const std::string& name = GetParam();
  const std::string path = realdata::dosPath(realdata::folder() / name);
  const realdata::RealFile file = realdata::readRealFile(name);

  ExportProgram csvRun;
  ASSERT_EQ(path.find(' '), std::string::npos) << "a blank would split the word";
  const int csvExit = runGridly(csvRun.program, "--csv " + path);
  ExportProgram textRun;
  const int textExit = runGridly(textRun.program, "--text " + path);
  if (csvExit != 0) {
    // A file the reader does not take: its message, nothing on standard output.
    EXPECT_EQ(csvExit, 3);
    EXPECT_EQ(textExit, 3);
    EXPECT_EQ(csvRun.out.bytes(), "");
    EXPECT_EQ(textRun.out.bytes(), "");
    EXPECT_EQ(csvRun.err.bytes().rfind("gridly: ", 0), 0u) << csvRun.err.bytes();
    return;
  }
  ASSERT_EQ(textExit, 0) << textRun.err.bytes();

  const std::optional<std::vector<std::vector<std::string>>> records = parseCsv(csvRun.out.bytes());
  ASSERT_TRUE(records.has_value()) << csvRun.out.bytes().substr(0, 500);
  const int defaultFormat = defaultFormatOf(file);
  size_t width = records->empty() ? 0 : records->front().size();
  int checked = 0;
  for (size_t row = 0; row < records->size(); ++row) {
    const std::vector<std::string>& record = (*records)[row];
    ASSERT_EQ(record.size(), width) << "record " << row + 1;
    for (size_t col = 0; col < width; ++col) {
      const std::string& field = record[col];
      const int r = static_cast<int>(row);
      const int c = static_cast<int>(col);
      const realdata::FileCell* cell = file.cellAt(r, c);
      const bool formula = formulaLastAt(file, r, c);
      if (field.empty()) {
        // A number the file put inside its RANGE is written where it stands.
        const bool inRange = file.hasRange && r >= file.rangeFirstRow && r <= file.rangeLastRow &&
                             c >= file.rangeFirstCol && c <= file.rangeLastCol;
        if (cell != nullptr && cell->type != 15 && !formula && inRange) {
          ADD_FAILURE() << realdata::columnLetters(c) << r + 1 << ": the number " << cell->value
                        << " is missing";
        }
        continue;
      }
      if (formula) continue;
      ASSERT_NE(cell, nullptr) << realdata::columnLetters(c) << r + 1 << " [" << field
                               << "] where the file has no cell";
      EXPECT_TRUE(fieldShows(field, *cell, defaultFormat)) << realdata::columnLetters(c) << r + 1;
      ++checked;
    }
  }
  if (!file.cells.empty()) {
    EXPECT_GT(checked, 0);
  }

  // The text: lines without trailing blanks or control characters, one per row shown.
  const std::string& text = textRun.out.bytes();
  const SheetBounds& b = textRun.program.sheet.bounds;
  size_t lines = 0;
  size_t start = 0;
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
    const std::string line = text.substr(start, at - start);
    EXPECT_TRUE(line.empty() || line.back() != ' ') << "line " << lines + 1;
    for (char ch : line) EXPECT_GE(static_cast<uint8_t>(ch), 0x20) << "line " << lines + 1;
    ++lines;
    start = at + 1;
  }
  EXPECT_EQ(start, text.size());  // the last line ends too
  EXPECT_EQ(lines, static_cast<size_t>(b.rowCount()));
  EXPECT_EQ(textRun.err.bytes().find("Version "), std::string::npos) << textRun.err.bytes();
}

std::vector<std::string> namesOrPlaceholder() {
  std::vector<std::string> names = realdata::worksheetNames();
  if (names.empty()) names.push_back("(none)");
  return names;
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name;
  for (char ch : info.param)
    name.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(RealFiles, RealExportTest, ::testing::ValuesIn(namesOrPlaceholder()),
                         testName);

}  // namespace
}  // namespace gridly
