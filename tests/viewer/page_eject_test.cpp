#include <gtest/gtest.h>

#include <string>

#include "support/row_text.h"
#include "support/test_program.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

TEST(PageEjectTest, SendsFormFeedAndLineEndToThePrinter) {
  TestProgram t;
  const std::string before = t.row(25);
  press(t.program, keys::kCtrlF);
  press(t.program, keys::kCtrlF);
  EXPECT_EQ(t.devices.sent("LPT1:"), "\x0C\x0D\x0A\x0C\x0D\x0A");
  EXPECT_EQ(t.devices.openings("LPT1:"), 2);
  EXPECT_EQ(t.row(25), before);
  EXPECT_EQ(t.display.beeps(), 0);
}

TEST(PageEjectTest, AFilePortKeepsTheEarlierPrintoutsAndGetsTheEjectAfterThem) {
  TestProgram t;
  t.program.printer.port = "C:\\PRINTER.TXT";
  t.files.addFile("C:\\PRINTER.TXT", "an earlier printout");
  press(t.program, keys::kCtrlF);
  EXPECT_EQ(t.files.contents("C:\\PRINTER.TXT"), "an earlier printout\f\r\n");
  press(t.program, keys::kCtrlF);
  EXPECT_EQ(t.files.contents("C:\\PRINTER.TXT"), "an earlier printout\f\r\n\f\r\n");
}

TEST(PageEjectTest, AFilePortThatDoesNotExistYetIsCreated) {
  TestProgram t;
  t.program.printer.port = "C:\\PRINTER.TXT";
  press(t.program, keys::kCtrlF);
  EXPECT_EQ(t.files.contents("C:\\PRINTER.TXT"), "\f\r\n");
  EXPECT_EQ(t.display.beeps(), 0);
}

struct EjectFailure {
  const char* name;
  std::string port;
  void (*setup)(TestProgram&);
  std::string message;
};

TEST(PageEjectTest, APortThatFailsIsReportedAndTheViewerGoesOn) {
  const EjectFailure cases[] = {
      {"printer off line", "LPT2:", [](TestProgram& t) { t.devices.makeUnavailable("LPT2:"); },
       "Printer not available on LPT2:"},
      {"no such folder", "C:\\NONE\\P.TXT", [](TestProgram&) {}, "Cannot write to C:\\NONE\\P.TXT"},
      {"disk full", "C:\\P.TXT", [](TestProgram& t) { t.files.failWritesAfter("C:\\P.TXT", 1); },
       "Error writing to C:\\P.TXT"},
  };
  for (const EjectFailure& c : cases) {
    TestProgram t;
    t.screen.setTextLines(43);
    t.program.viewer.view().screenRows = 39;
    t.program.printer.port = c.port;
    c.setup(t);
    press(t.program, keys::kCtrlF);
    EXPECT_EQ(t.row(43), padded(c.message)) << c.name;
    EXPECT_EQ(t.attr(43, 1), t.program.colors.frameAttr) << c.name;
    EXPECT_EQ(t.display.beeps(), 1) << c.name;
  }
}

}  // namespace
}  // namespace gridly
