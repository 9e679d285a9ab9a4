#include <gtest/gtest.h>

#include <string>

#include "platform/key_code.h"
#include "support/test_program.h"
#include "viewer/command_sheet.h"
#include "viewer/viewer.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

TEST(CopyPrintKeysTest, CopyAsksWritesAndRedraws) {
  TestProgram t;
  loadCommandSheet(t, 3, 2);
  t.input.type("f").type("rows.txt\r");
  press(t.program, keys::kAltD);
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
  press(t.program, keys::kAltP);
  EXPECT_EQ(t.devices.openings("LPT1:"), 0);
  EXPECT_EQ(t.row(25), screenRow(t.program.infoLine));
}

TEST(CopyPrintKeysTest, PrintSendsToThePort) {
  TestProgram t;
  loadCommandSheet(t, 1, 1);
  t.input.type("F");
  press(t.program, keys::kAltP);
  EXPECT_EQ(t.devices.sent("LPT1:"), screenRow("R1") + std::string(120, ' ') + "\r\n\f");
}

// Keys and clicks that come while the spooler takes the printout are dropped: the Esc meant
// to stop it does not end the viewer, the click moves no cursor, and what comes after the
// printout is read as ever.
TEST(CopyPrintKeysTest, InputDuringAPrintoutIsDroppedAndTheViewerGoesOn) {
  TestProgram t(2);
  t.program.mouseButtons = t.mouse.detectMouse();
  t.program.mouseActive = true;
  loadCommandSheet(t, 3, 2);
  t.devices.whileClosing([&t] {
    t.input.keyCode(keys::kEscape).click(6, 12).keyCode(keys::kDown);
    t.input.pause(1.0).keyCode(keys::kDown).keyCode(keys::kEscape);
  });
  t.input.keyCode(keys::kAltP).type("S");
  EXPECT_EQ(runViewer(t.program), kViewerQuit);
  EXPECT_EQ(t.devices.sent("LPT1:"), screenRow("R1") + std::string(120, ' ') + "\r\n" +
                                         screenRow("R2") + std::string(120, ' ') + "\r\n" +
                                         screenRow("R3") + std::string(120, ' ') + "\r\n\f");
  EXPECT_TRUE(t.input.exhausted());
  EXPECT_EQ(t.input.fallbacks(), 0);
  EXPECT_EQ(t.program.viewer.view().cursorRow, 1);  // one Down from A1, the one after the printout
  EXPECT_EQ(t.program.viewer.view().cursorCol, 0);
}

}  // namespace
}  // namespace gridly
