// Loads the real worksheet files made by other programs, in place, and compares what the
// reader makes of them with the folder's inventory (written by an independent tool).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "files/host_file_streams.h"
#include "realdata/real_files.h"
#include "sheet/sheet_test_support.h"
#include "sheet/worksheet_reader.h"
#include "support/test_program.h"

namespace gridly {
namespace {

namespace fs = std::filesystem;

const fs::path kFolder = GRIDLY_REALDATA_DIR;

// One file's entry of INVENTORY.txt, as far as the reader's results can be compared.
struct InventoryEntry {
  std::string version;                                       // "0404", "0406" or "none"
  int firstCol = 0, lastCol = 0, firstRow = 0, lastRow = 0;  // the RANGE record
  int seenLastCol = -1, seenLastRow = -1;                    // 0-based
  int records = 0;
  int integers = 0, numbers = 0, labels = 0, formulas = 0, blanks = 0;
  bool cellsOutsideRange = false;

  long long rangeCells() const {
    return static_cast<long long>(lastCol - firstCol + 1) * (lastRow - firstRow + 1);
  }
};

std::map<std::string, InventoryEntry> readInventory() {
  std::map<std::string, InventoryEntry> entries;
  std::ifstream in(kFolder / "INVENTORY.txt");
  std::string line;
  InventoryEntry* entry = nullptr;
  while (std::getline(in, line)) {
    char text[256] = {};
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    if (std::sscanf(line.c_str(), "=== %255s", text) == 1) {
      entry = &entries[text];
    } else if (!entry) {
      continue;
    } else if (std::sscanf(line.c_str(), "BOF version: %4s", text) == 1) {
      entry->version = text;
    } else if (std::sscanf(line.c_str(), "RANGE: %*s (cols %d..%d, rows %d..%d)", &a, &b, &c, &d) ==
               4) {
      *entry = {entry->version, a, b, c, d};
    } else if (std::sscanf(line.c_str(), "cells actually seen: last col %*s (%d), last row %d", &a,
                           &b) == 2) {
      entry->seenLastCol = a;
      entry->seenLastRow = b - 1;
    } else if (std::sscanf(line.c_str(), "records: %d", &a) == 1) {
      entry->records = a;
    } else if (std::sscanf(line.c_str(),
                           "key counts: INTEGER=%d NUMBER=%d LABEL=%d FORMULA=%d BLANK=%d", &a, &b,
                           &c, &d, &e) == 5) {
      entry->integers = a;
      entry->numbers = b;
      entry->labels = c;
      entry->formulas = d;
      entry->blanks = e;
    } else if (line == "NOTE: cells lie outside RANGE") {
      entry->cellsOutsideRange = true;
    }
  }
  return entries;
}

int countCells(const Worksheet& sheet, CellKind kind) {
  int count = 0;
  for (int r = sheet.extent.firstRow; r <= sheet.extent.lastRow; ++r) {
    for (int c = sheet.extent.firstCol; c <= sheet.extent.lastCol; ++c) {
      count += sheet.cell(r, c).kind == kind;
    }
  }
  return count;
}

class RealDataTest : public ::testing::Test {
 protected:
  void SetUp() override { GRIDLY_NEED_REAL_FILES(); }

  LoadResult load(const std::string& name) {
    std::unique_ptr<ReadableFile> file = openHostFileForReading((kFolder / name).string());
    if (!file) {
      ADD_FAILURE() << "cannot open " << name;
      return {};
    }
    t.screen.clearScreen();
    return readWorksheetFile(*file, name, t.program.sheet, t.screen);
  }
  Worksheet& sheet() { return t.program.sheet; }

  TestProgram t;
};

TEST_F(RealDataTest, EveryFileLoadsOrIsRejectedAsTheInventorySays) {
  const std::map<std::string, InventoryEntry> inventory = readInventory();
  int files = 0;
  int exactlyCompared = 0;
  for (const fs::directory_entry& item : fs::directory_iterator(kFolder)) {
    const std::string name = item.path().filename().string();
    if (name == "INVENTORY.txt" || item.path().extension() == ".md") continue;
    SCOPED_TRACE(name);
    ++files;
    ASSERT_TRUE(inventory.count(name));
    const InventoryEntry& expected = inventory.at(name);
    const LoadResult result = load(name);
    const std::vector<std::string> lines = printedLines(t.screen);

    if (expected.version == "none") {
      EXPECT_EQ(result.outcome, LoadOutcome::InvalidFile);
      EXPECT_EQ(lines, (std::vector<std::string>{
                           "Invalid beginning of file.  Is this really a WKS/WK1 file?",
                           "**** Screwed up..."}));
      continue;
    }
    ASSERT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(result.recordCount, expected.records);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              expected.version == "0404" ? "Version 1.x spreadsheet" : "Version 2.x spreadsheet");
    const bool overLimit = expected.rangeCells() > 2500;
    ASSERT_EQ(lines.size(), overLimit ? 3u : 2u);
    if (overLimit) {
      EXPECT_EQ(lines[1], "Program can only handle about 2500 cells.  You've got " +
                              std::to_string(expected.rangeCells()) + ".  Redimensioning...");
      EXPECT_LE(sheet().extent.colCount(), 20);
      EXPECT_LE(sheet().extent.rowCount() * sheet().extent.colCount(), 2500);
      continue;
    }
    EXPECT_EQ(lines[1], "Spreadsheet defined as having " +
                            std::to_string(expected.lastRow - expected.firstRow + 1) + " rows, " +
                            std::to_string(expected.lastCol - expected.firstCol + 1) + " cols");
    EXPECT_EQ(sheet().extent, (SheetBounds{0, static_cast<int16_t>(expected.lastRow), 0,
                                           static_cast<int16_t>(expected.lastCol)}));
    if (expected.firstCol != 0 || expected.firstRow != 0 || expected.cellsOutsideRange) continue;
    // Every cell record lies inside the sheet: all of them are stored.
    EXPECT_EQ(countCells(sheet(), CellKind::Integer), expected.integers);
    EXPECT_EQ(countCells(sheet(), CellKind::Number), expected.numbers);
    EXPECT_EQ(countCells(sheet(), CellKind::Label), expected.labels);
    EXPECT_EQ(sheet().labels.labelCount(), expected.labels);
    // The inventory's last cell counts formula and blank cells too, which the reader passes
    // over; without them the two agree.
    EXPECT_LE(result.seenBounds.lastCol, expected.seenLastCol);
    EXPECT_LE(result.seenBounds.lastRow, expected.seenLastRow);
    if (expected.formulas == 0 && expected.blanks == 0) {
      EXPECT_EQ(result.seenBounds.lastCol, expected.seenLastCol);
      EXPECT_EQ(result.seenBounds.lastRow, expected.seenLastRow);
      ++exactlyCompared;
    }
  }
  EXPECT_GE(files, 80);
  EXPECT_GE(exactlyCompared, 20);
}

TEST_F(RealDataTest, WorksThreeFileIsNotAWorksheet) {
  const LoadResult result = load("sheetjs_crlfw4_3.wks");
  EXPECT_EQ(result.outcome, LoadOutcome::InvalidFile);
  EXPECT_EQ(result.recordCount, 1);
  EXPECT_EQ(printedLines(t.screen),
            (std::vector<std::string>{"Invalid beginning of file.  Is this really a WKS/WK1 file?",
                                      "**** Screwed up..."}));
}

TEST_F(RealDataTest, WorksFourRecordsArePassedOver) {
  const LoadResult result = load("sheetjs_crlfw4_2.wks");
  ASSERT_EQ(result.outcome, LoadOutcome::Loaded);
  EXPECT_EQ(result.recordCount, 30);
  EXPECT_EQ(sheet().labels.label(1), "'Normal");
  EXPECT_EQ(result.seenBounds, (SheetBounds{0, 1, 0, 1}));
}

TEST_F(RealDataTest, CellsOfAQuattroFileLandInPlace) {
  ASSERT_EQ(load("sheetjs_write_L2.wk1").outcome, LoadOutcome::Loaded);
  EXPECT_EQ(sheet().cell(0, 0).kind, CellKind::Integer);
  EXPECT_EQ(sheet().cell(0, 0).value, 1);
  EXPECT_EQ(sheet().cell(0, 2).value, 3);
  const CellRecord& sheetjs = sheet().cell(1, 3);
  ASSERT_EQ(sheetjs.kind, CellKind::Label);
  EXPECT_EQ(sheet().labels.label(static_cast<int>(sheetjs.value)), "'sheetjs");
  EXPECT_EQ(sheet().cell(2, 2).kind, CellKind::Number);
  EXPECT_EQ(sheet().cell(2, 2).format, 0xF9);
  EXPECT_EQ(sheet().cell(2, 2).value, 41689);
  EXPECT_EQ(sheet().cell(2, 3).value, 0.30000000000000004);
  EXPECT_EQ(sheet().labels.label(static_cast<int>(sheet().cell(3, 0).value)), "'baz");
}

TEST_F(RealDataTest, CellsOfA123TutorialFileLandInPlace) {
  ASSERT_EQ(load("lotus1a_LESNF_1.WKS").outcome, LoadOutcome::Loaded);
  auto labelAt = [&](int row, int col) {
    EXPECT_EQ(sheet().cell(row, col).kind, CellKind::Label) << row << "," << col;
    return sheet().labels.label(static_cast<int>(sheet().cell(row, col).value));
  };
  EXPECT_EQ(labelAt(0, 0), "'Sales Summary");
  EXPECT_EQ(labelAt(1, 1), "\"Atlanta");
  EXPECT_EQ(labelAt(4, 2), "\\-");
  EXPECT_EQ(sheet().cell(1, 2).kind, CellKind::Number);
  EXPECT_EQ(sheet().cell(1, 2).format, 0xC0);
  EXPECT_EQ(sheet().cell(1, 2).value, 65500);
  EXPECT_EQ(sheet().cell(3, 2).kind, CellKind::Integer);
  EXPECT_EQ(sheet().cell(3, 2).value, 12660);
  EXPECT_EQ(sheet().cell(5, 5).format, 0xA0);
  EXPECT_EQ(sheet().cell(5, 5).value, 246800);
  EXPECT_EQ(sheet().width(0), 14);
  EXPECT_EQ(sheet().width(1), 10);
}

TEST_F(RealDataTest, CellsOutsideAFarRangeStillLandNearA1) {
  // The RANGE record says V60..AB60, the numbers are in A1..G1.
  const LoadResult result = load("paddy_CLT1.WK1");
  ASSERT_EQ(result.outcome, LoadOutcome::Loaded);
  EXPECT_EQ(sheet().cell(0, 0).value, 48.02);
  EXPECT_EQ(sheet().cell(0, 6).value, 46.98);
  EXPECT_EQ(result.seenBounds, (SheetBounds{0, 0, 0, 6}));
}

TEST_F(RealDataTest, StaleRecordsAfterEndOfFileAreIgnored) {
  // 400 bytes of an older save follow the EOF record.
  const LoadResult result = load("pylotus123_GRAPH.WKS");
  EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
  EXPECT_EQ(result.recordCount, 251);
  EXPECT_EQ(printedLines(t.screen).size(), 2u);
}

}  // namespace
}  // namespace gridly
