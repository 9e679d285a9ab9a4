// The bundled sample sheets: the committed files are what the generator writes, they load
// as they claim, and together they show everything they are there to show.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "sample_sheets.h"
#include "sheet/sheet_test_support.h"
#include "sheet/worksheet_reader.h"
#include "support/host_file.h"
#include "support/test_program.h"

namespace gridly {
namespace {

namespace fs = std::filesystem;

const fs::path kSamples = GRIDLY_SAMPLES_DIR;

bool dosName(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos || dot == 0 || dot > 8 || name.size() - dot - 1 > 3) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char ch = name[i];
    if (i != dot && !(ch >= 'A' && ch <= 'Z') && !(ch >= '0' && ch <= '9')) return false;
  }
  return true;
}

TEST(SamplesTest, CommittedSamplesAreWhatTheGeneratorWrites) {
  std::set<std::string> generated;
  for (const SampleSheet& sample : sampleSheets()) {
    SCOPED_TRACE(sample.name);
    generated.insert(sample.name);
    EXPECT_TRUE(dosName(sample.name));
    ASSERT_TRUE(fs::exists(kSamples / sample.name)) << "run gridly_make_samples samples";
    EXPECT_TRUE(hostFileBytes(kSamples / sample.name) == sample.bytes)
        << "samples/ is out of date: run gridly_make_samples samples";
    EXPECT_LE(sample.bytes.size(), 8000u);
  }
  EXPECT_EQ(hostFileBytes(kSamples / "README.md"), samplesReadme());
  for (const fs::directory_entry& item : fs::directory_iterator(kSamples)) {
    const std::string name = item.path().filename().string();
    if (name != "README.md") {
      EXPECT_TRUE(generated.count(name)) << name << " is not generated";
    }
  }
}

class SampleLoadTest : public ::testing::Test {
 protected:
  LoadResult load(const SampleSheet& sample) {
    WatchedFile file(sample.bytes);
    t.screen.clearScreen();
    return readWorksheetFile(file, sample.name, t.program.sheet, t.screen);
  }
  const Worksheet& sheet() const { return t.program.sheet; }

  TestProgram t;
};

TEST_F(SampleLoadTest, EachSampleLoadsAsItSays) {
  const char* const v1 = "Version 1.x spreadsheet";
  const char* const v2 = "Version 2.x spreadsheet";
  struct Expected {
    std::vector<std::string> lines;
    SheetBounds seen;
  };
  const std::map<std::string, Expected> expected = {
      {"SALES.WK1", {{v2, "Spreadsheet defined as having 60 rows, 8 cols"}, {0, 51, 0, 7}}},
      {"FORMATS.WK1", {{v2, "Spreadsheet defined as having 20 rows, 6 cols"}, {0, 19, 0, 5}}},
      {"LABELS.WKS", {{v1, "Spreadsheet defined as having 14 rows, 5 cols"}, {0, 13, 0, 4}}},
      {"WIDTHS.WK1", {{v2, "Spreadsheet defined as having 4 rows, 30 cols"}, {0, 3, 0, 29}}},
      {"FORMULAS.WKS", {{v1, "Spreadsheet defined as having 9 rows, 4 cols"}, {0, 8, 0, 3}}},
      {"RESULTS.WK1", {{v2, "Spreadsheet defined as having 12 rows, 5 cols"}, {0, 11, 0, 4}}},
      {"BIGSHEET.WK1", {{v2, "Spreadsheet defined as having 45 rows, 16 cols"}, {0, 44, 0, 15}}},
      {"TOOBIG.WK1",
       {{v2, "Program can only handle about 2500 cells.  You've got 3000.  Redimensioning...",
         "Spreadsheet defined as having 100 rows, 20 cols"},
        {0, 99, 0, 19}}},
  };
  const std::vector<SampleSheet> samples = sampleSheets();
  ASSERT_EQ(samples.size(), expected.size());
  for (const SampleSheet& sample : samples) {
    SCOPED_TRACE(sample.name);
    ASSERT_TRUE(expected.count(sample.name));
    const LoadResult result = load(sample);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(printedLines(t.screen), onScreen(expected.at(sample.name).lines));
    EXPECT_EQ(result.seenBounds, expected.at(sample.name).seen);
  }
}

// The formula sample holds every kind of result: numbers, a total, string formulas with
// their text, ERR and NA; they show only when everything is shown.
TEST_F(SampleLoadTest, TheFormulaSampleHoldsEveryKindOfResult) {
  SampleSheet results;
  for (const SampleSheet& sample : sampleSheets()) {
    if (sample.name == "RESULTS.WK1") results = sample;
  }
  ASSERT_FALSE(results.bytes.empty());
  WatchedFile file(results.bytes);
  readWorksheetFile(file, results.name, t.program.sheet, t.screen, true);
  const double amounts[] = {30, 99.95, 14, 375};
  for (int row = 1; row <= 4; ++row) {
    EXPECT_EQ(sheet().cell(row, 3).kind, CellKind::Number) << row;
    EXPECT_DOUBLE_EQ(sheet().cell(row, 3).value, amounts[row - 1]) << row;
    EXPECT_TRUE(sheet().formula(row, 3).has_value()) << row;
    ASSERT_EQ(sheet().cell(row, 4).kind, CellKind::Label) << row;
    EXPECT_TRUE(
        sheet().labels.label(static_cast<int>(sheet().cell(row, 4).value)).ends_with(" in stock"))
        << row;
    EXPECT_TRUE(sheet().formula(row, 4).has_value()) << row;
  }
  EXPECT_EQ(sheet().labels.label(static_cast<int>(sheet().cell(1, 4).value)), "'Widgets in stock");
  EXPECT_DOUBLE_EQ(sheet().cell(6, 3).value, 518.95);
  EXPECT_EQ(sheet().cell(8, 3).value, std::numeric_limits<double>::infinity()) << "ERR";
  EXPECT_EQ(sheet().cell(9, 3).value, -std::numeric_limits<double>::infinity()) << "NA";

  WatchedFile again(results.bytes);
  readWorksheetFile(again, results.name, t.program.sheet, t.screen, false);
  for (int row = 1; row <= 9; ++row) {
    EXPECT_EQ(sheet().cell(row, 3).kind, CellKind::Empty) << row;
    EXPECT_EQ(sheet().cell(row, 4).kind, CellKind::Empty) << row;
  }
}

// The record types of a file, walked by their lengths.
std::multiset<int> recordTypes(const std::string& bytes) {
  std::multiset<int> types;
  size_t at = 0;
  while (at + 4 <= bytes.size()) {
    types.insert(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
    at += 4 + (static_cast<uint8_t>(bytes[at + 2]) | static_cast<uint8_t>(bytes[at + 3]) << 8);
  }
  return types;
}

TEST_F(SampleLoadTest, TogetherTheSamplesShowEverything) {
  std::set<char> prefixes;
  std::set<int> formatsSeen;
  std::set<int> placesByType[5];
  std::set<int> widths;
  std::set<std::string> versions;
  bool generalInteger = false, generalReal = false, defaultWithWindow = false;
  bool formulas = false, largerThanScreen = false, overLimit = false;

  for (const SampleSheet& sample : sampleSheets()) {
    load(sample);
    versions.insert(t.screen.rowText(1).substr(0, 11));
    overLimit |= t.screen.rowText(2).rfind("Program can only handle", 0) == 0;
    formulas |= recordTypes(sample.bytes).count(16) > 0;
    const SheetBounds& e = sheet().extent;
    largerThanScreen |= e.rowCount() > 21 && e.colCount() > 9;
    for (int c = e.firstCol; c <= e.lastCol; ++c) widths.insert(sheet().width(c));
    for (int r = e.firstRow; r <= e.lastRow; ++r) {
      for (int c = e.firstCol; c <= e.lastCol; ++c) {
        const CellRecord& cell = sheet().cell(r, c);
        if (cell.kind == CellKind::Empty) continue;
        if (cell.kind == CellKind::Label) {
          const std::string_view text = sheet().labels.label(static_cast<int>(cell.value));
          prefixes.insert(std::string("'\"^\\").find(text[0]) == std::string::npos ? '?' : text[0]);
          continue;
        }
        formatsSeen.insert(cell.format);
        const int type = formatType(cell.format);
        if (type < 5) placesByType[type].insert(formatDigits(cell.format));
        generalInteger |= cell.format == 0xF1 && cell.kind == CellKind::Integer;
        generalReal |= cell.format == 0xF1 && cell.kind == CellKind::Number;
        defaultWithWindow |= cell.format == 0xFF && sheet().defaultDigits > 0;
      }
    }
  }
  EXPECT_EQ(prefixes, (std::set<char>{'\'', '"', '^', '\\', '?'}));
  for (int type = 0; type < 5; ++type) EXPECT_GE(placesByType[type].size(), 3u) << type;
  for (int format : {0xF0, 0xF2, 0xF3, 0xF4}) EXPECT_TRUE(formatsSeen.count(format)) << format;
  int hiddenSpecials = 0;
  for (int format = 0xF5; format <= 0xFE; ++format) hiddenSpecials += formatsSeen.count(format);
  EXPECT_GE(hiddenSpecials, 3);
  EXPECT_TRUE(generalInteger);
  EXPECT_TRUE(generalReal);
  EXPECT_TRUE(defaultWithWindow);
  for (int w = 1; w <= 30; ++w) EXPECT_TRUE(widths.count(w)) << w;
  EXPECT_TRUE(formulas);
  EXPECT_TRUE(largerThanScreen);
  EXPECT_TRUE(overLimit);
  EXPECT_EQ(versions, (std::set<std::string>{"Version 1.x", "Version 2.x"}));
}

}  // namespace
}  // namespace gridly
