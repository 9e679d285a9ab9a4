// Whole sheets through the per-file cycle and the viewer, as the user meets them with
// everything shown: a sheet past the classic 2500 cells reached to its far corner, blocks
// past the old limits marked and copied, the largest sheet the format describes, and the
// same file without the option still cut as it always was.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/file_list.h"
#include "platform/key_code.h"
#include "sheet/sheet_test_support.h"
#include "startup/file_cycle.h"
#include "startup/sheet_preparation.h"
#include "support/row_text.h"
#include "support/test_program.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

using W = WorksheetWriter;

constexpr uint8_t kFrameAttr = 0x1F;  // the cursor cell in the default colours

std::string address(int row, int col) {
  return columnNameFor(col) + std::to_string(row + 1);
}

// 30 columns by 200 rows (6000 cells), each a label naming its own cell; the file's
// default column width is 9.
std::string sixThousandCells() {
  W w;
  w.bof().range(0, 0, 29, 199).window1(formats::kGeneral);
  for (int row = 0; row < 200; ++row) {
    for (int col = 0; col < 30; ++col) w.label(col, row, "'" + address(row, col));
  }
  return w.eof().bytes();
}

// One run of the program on one file, keys queued beforehand.
struct Session {
  void run(const std::string& bytes, bool showAll) {
    t.files.addFile("C:\\BIG.WK1", bytes);
    t.program.options.fileSpec = "*.WK*";
    t.program.options.showAll = showAll;
    runFileCycle(t.program);
  }
  void gotoRow(int row) { t.input.keyCode('#').type(std::to_string(row)).keyCode(keys::kEnter); }
  void repeat(KeyCode key, int times) {
    for (int i = 0; i < times; ++i) t.input.keyCode(key);
  }
  std::string status() {
    std::string row = t.row(2);
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }

  TestProgram t;
};

class WholeCycleTest : public ::testing::Test, public Session {};

TEST(WholeCycle, TheFarCornerOfASixThousandCellSheetIsReachedEveryWay) {
  struct Way {
    const char* name;
    std::function<void(Session&)> keys;
  };
  const Way ways[] = {
      {"goto, then Tab to the last columns and End",
       [](Session& session) {
         session.gotoRow(200);
         session.repeat(keys::kTab, 6);
         session.t.input.keyCode(keys::kEnd);
       }},
      {"PgDn and Right to the sheet's edges",
       [](Session& session) {
         session.repeat(keys::kPgDn, 12);
         session.repeat(keys::kRight, 35);
       }},
      {"Down and End, screen by screen",
       [](Session& session) {
         session.repeat(keys::kDown, 250);
         session.repeat(keys::kTab, 3);
         session.repeat(keys::kEnd, 1);
         session.repeat(keys::kRight, 9);
       }},
  };
  for (const Way& way : ways) {
    auto session = std::make_unique<Session>();
    TestProgram& t = session->t;
    way.keys(*session);
    t.input.keyCode(keys::kEscape);
    session->run(sixThousandCells(), true);
    EXPECT_EQ(session->status(), "AD200: 'AD200") << way.name;
    EXPECT_EQ(t.program.viewer.view().cursorRow, 199) << way.name;
    EXPECT_EQ(t.program.viewer.view().cursorCol, 29) << way.name;
    // The cell itself on the screen, in its column of the file's default width 9.
    const ViewState& view = t.program.viewer.view();
    const int screenRow = 4 + view.cursorRow - view.topRow;
    const int screenCol = t.program.viewer.layout().placed(view.cursorCol)->start;
    EXPECT_EQ(t.row(screenRow).substr(0, 4), "200 ") << way.name;
    EXPECT_EQ(t.row(screenRow).substr(static_cast<size_t>(screenCol - 1), 9), "AD200    ")
        << way.name;
    EXPECT_EQ(t.attr(screenRow, screenCol), kFrameAttr) << way.name;
    EXPECT_EQ(t.display.beeps(), 0) << way.name;
    EXPECT_NE(t.program.infoLine.find("  Min: A1  Max: AD200"), std::string::npos);
  }
}

TEST(WholeCycle, WithoutTheOptionTheSameSheetIsCutWithItsMessages) {
  {
    TestProgram t;
    t.files.addFile("C:\\BIG.WK1", sixThousandCells());
    t.program.options.showAll = false;
    ASSERT_TRUE(prepareSheet(t.program, FileEntry{"C:\\BIG.WK1", "05/17/93 10:22"}));
    EXPECT_EQ(printedLines(t.screen),
              (std::vector<std::string>{
                  "Version 2.x spreadsheet",
                  "Program can only handle about 2500 cells.  You've got 6000.  Redimensioning...",
                  "Spreadsheet defined as having 125 rows, 20 cols"}));
    EXPECT_EQ(t.program.sheet.extent, (SheetBounds{0, 124, 0, 19}));
    EXPECT_EQ(t.program.sheet.width(0), 8) << "the file's default width is not taken";
    EXPECT_NE(t.program.infoLine.find("  Max: T125"), std::string::npos);
  }
  TestProgram t;
  t.files.addFile("C:\\BIG.WK1", sixThousandCells());
  t.program.options.showAll = true;
  ASSERT_TRUE(prepareSheet(t.program, FileEntry{"C:\\BIG.WK1", "05/17/93 10:22"}));
  EXPECT_EQ(printedLines(t.screen),
            (std::vector<std::string>{"Version 2.x spreadsheet",
                                      "Spreadsheet defined as having 200 rows, 30 cols"}));
  EXPECT_EQ(t.program.sheet.width(0), 9);
}

TEST_F(WholeCycleTest, ABlockPastTheOldLimitsIsMarkedAndCopiedAsShown) {
  gotoRow(190);
  repeat(keys::kRight, 24);  // Y190
  t.input.keyCode(keys::kAltB);
  t.input.keyCode('+').type("10").keyCode(keys::kEnter);
  repeat(keys::kRight, 5);  // AD200
  t.input.keyCode(keys::kAltB);
  t.input.keyCode(keys::kAltD).type("M").type("BLOCK.TXT").keyCode(keys::kEnter);
  t.input.keyCode(keys::kAltD).type("F").type("WHOLE.TXT").keyCode(keys::kEnter);
  t.input.keyCode(keys::kEscape);
  run(sixThousandCells(), true);

  const MarkRange& marks = t.program.viewer.marks();
  EXPECT_EQ((std::vector<int>{marks.firstRow, marks.lastRow, marks.firstCol, marks.lastCol}),
            (std::vector<int>{189, 199, 24, 29}));
  std::string block;
  for (int row = 189; row <= 199; ++row) {
    std::string line;
    for (int col = 24; col <= 29; ++col) line += padded(address(row, col), 9);
    block += line + "\r\n";  // as wide as its six columns
  }
  EXPECT_EQ(t.files.contents("C:\\BLOCK.TXT").value_or("<none>"), block);

  // The whole sheet: 200 lines of its 30 columns of 9, past the 200 characters a copy
  // holds by default.
  const std::string whole = t.files.contents("C:\\WHOLE.TXT").value_or("");
  ASSERT_EQ(whole.size(), 200u * 272u);
  std::string last;
  for (int col = 0; col < 30; ++col) last += padded(address(199, col), 9);
  EXPECT_EQ(whole.substr(199 * 272), last + "\r\n");
}

// Widths, restoring them, the taller screen, a printout and a copy of the screen, all at the
// far corner of a sheet past the old limits.
TEST_F(WholeCycleTest, TheOtherCommandsWorkAtTheFarCorner) {
  gotoRow(200);
  repeat(keys::kTab, 6);
  t.input.keyCode(keys::kEnd);                        // AD200
  t.input.keyCode(keys::kCtrlLeft);                   // AD 8 wide
  t.input.keyCode(keys::kAltB).keyCode(keys::kAltB);  // the cell alone
  t.input.keyCode(keys::kAltP).type("M");             // to the printer
  t.input.keyCode(keys::kAltD).type("S").type("SCREEN.TXT").keyCode(keys::kEnter);
  t.input.keyCode(keys::kAltO);  // AD 9 wide again
  t.input.keyCode(keys::kAltD).type("M").type("AFTER.TXT").keyCode(keys::kEnter);
  t.input.keyCode(keys::kAltE);
  t.input.keyCode(keys::kEscape);
  run(sixThousandCells(), true);

  // Each line as wide as the column: 8 while narrowed, 9 again after Alt-O.
  EXPECT_EQ(t.devices.sent("LPT1:"), "AD200   \r\n\f");
  // The screen at the far corner: row 200 alone (the goto put it on top), and AD, the last
  // column, alone at the left edge after the Tabs.
  EXPECT_EQ(t.files.contents("C:\\SCREEN.TXT").value_or("<none>"), "AD200   \r\n");
  EXPECT_EQ(t.files.contents("C:\\AFTER.TXT").value_or("<none>"), "AD200    \r\n");
  EXPECT_EQ(t.program.sheet.width(29), 9);
  EXPECT_EQ(t.program.viewer.view().screenRows, 21)
      << "a display of 25 rows offers no taller screen";
  EXPECT_EQ(status(), "AD200: 'AD200");
}

// Every cell of the largest sheet the format describes, a NUMBER record each: 2,097,152
// records, written straight into the bytes.
std::string limitSheet() {
  std::string bytes = W().bof().range(0, 0, 255, 8191).window1(formats::fixed(2)).bytes();
  const size_t head = bytes.size();
  constexpr size_t kRecord = 4 + 13;
  bytes.resize(head + kRecord * 256 * 8192);
  char* at = bytes.data() + head;
  for (int row = 0; row < 8192; ++row) {
    for (int col = 0; col < 256; ++col, at += kRecord) {
      const double value = row + col / 1000.0;
      const unsigned char header[9] = {0x0E,
                                       0,
                                       13,
                                       0,
                                       formats::fixed(3),
                                       static_cast<unsigned char>(col),
                                       0,
                                       static_cast<unsigned char>(row & 0xFF),
                                       static_cast<unsigned char>(row >> 8)};
      std::memcpy(at, header, sizeof header);
      std::memcpy(at + sizeof header, &value, sizeof value);
    }
  }
  return bytes + W().eof().bytes();
}

TEST_F(WholeCycleTest, TheLastCellOfTheLargestSheetIsReachedAndShown) {
  gotoRow(8192);
  repeat(keys::kTab, 40);
  t.input.keyCode(keys::kEnd);
  t.input.keyCode(keys::kAltL);  // the last row, all 256 columns
  t.input.keyCode(keys::kAltL);
  t.input.keyCode(keys::kAltD).type("M").type("LAST.TXT").keyCode(keys::kEnter);
  t.input.keyCode(keys::kEscape);
  run(limitSheet(), true);
  EXPECT_EQ(status(), "IV8192: fixed  8191.255");
  EXPECT_EQ(t.row(4).substr(0, 4), "8192");
  EXPECT_NE(t.program.infoLine.find("  Min: A1  Max: IV8192"), std::string::npos);
  const ViewState& view = t.program.viewer.view();
  const int screenCol = t.program.viewer.layout().placed(view.cursorCol)->start;
  EXPECT_EQ(t.row(4).substr(static_cast<size_t>(screenCol - 1), 9), " 8191.255");

  // The marked last row: all its 256 columns of 9, far past a default line's 200 characters.
  std::string line;
  for (int col = 0; col < 256; ++col) {
    char text[16];
    std::snprintf(text, sizeof text, "%9.3f", 8191 + col / 1000.0);
    line += text;
  }
  EXPECT_EQ(t.files.contents("C:\\LAST.TXT").value_or("<none>"), line + "\r\n");
}

}  // namespace
}  // namespace gridly
