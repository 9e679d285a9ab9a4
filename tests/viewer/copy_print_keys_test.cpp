#include <gtest/gtest.h>

#include <string>

#include "platform/key_code.h"
#include "support/test_program.h"
#include "viewer/command_sheet.h"
#include "viewer/viewer_commands.h"

namespace gridly {
namespace {

TEST(CopyPrintKeysTest, CopyAsksWritesAndRedraws) {
  TestProgram t;
  loadCommandSheet(t, 3, 2);
  t.input.type("f").type("rows.txt\r");
  copyCells(t.program);
  std::string expected;
  for (const char* label : {"R1", "R2", "R3"})
    expected += screenRow(label) + std::string(120, ' ') + "\r\n";
  EXPECT_EQ(t.files.contents("C:\\ROWS.TXT"), expected);
  EXPECT_EQ(t.row(25), screenRow(t.program.infoLine));
  EXPECT_EQ(t.screen.currentAttr(), t.program.colors.cellAttr);
}

TEST(CopyPrintKeysTest, PrintAskedAndLeftRedrawsToo) {
  TestProgram t;
  loadCommandSheet(t, 3, 2);
  t.input.keyCode(keys::kEscape);
  printCells(t.program);
  EXPECT_EQ(t.devices.openings("LPT1:"), 0);
  EXPECT_EQ(t.row(25), screenRow(t.program.infoLine));
}

TEST(CopyPrintKeysTest, PrintSendsToThePort) {
  TestProgram t;
  loadCommandSheet(t, 1, 1);
  t.input.type("F");
  printCells(t.program);
  EXPECT_EQ(t.devices.sent("LPT1:"), screenRow("R1") + std::string(120, ' ') + "\r\n\f");
}

}  // namespace
}  // namespace gridly
