#include "output/range_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "support/shown_text.h"
#include "support/test_program.h"

namespace gridly {
namespace {

// One output line: the text padded to 200 characters, then CR LF.
std::string line(const std::string& text) {
  std::string padded = text;
  padded.resize(200, ' ');
  return padded + "\r\n";
}

std::string lines(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += line(text);
  return all;
}

SheetBounds block(int r1, int r2, int c1, int c2) {
  return {static_cast<int16_t>(r1), static_cast<int16_t>(r2), static_cast<int16_t>(c1),
          static_cast<int16_t>(c2)};
}

// The block of the program's sheet to `name`, with the program's printer, devices and
// files, and the lines of the mode its options give.
RangeWriteResult writeRange(Program& program, int r1, int r2, int c1, int c2,
                            const std::string& name, WriteMode mode, RangeScope scope,
                            const std::function<void()>& opened = {}) {
  const RangeDestination destination{program.devices, program.files, name, {}, mode};
  return writeRange(program.sheet, program.printer, destination, block(r1, r2, c1, c2), scope,
                    lineLengthFor(program.options.showAll), opened);
}

// A sheet of 4 rows and 4 columns, A1:D4, every column 9 wide.
class RangeWriterTest : public ::testing::Test {
 public:
  RangeWriterTest() {
    t.program.sheet.sizeWorksheet({0, 3, 0, 3});
    for (int c = 0; c <= 3; ++c) t.program.sheet.column(c)->width = 9;
    t.program.printer.initNarrow = std::string(
        "\x1B"
        "N\0",
        3);
    t.program.printer.initWide = "\x1BW";
    t.program.printer.afterFull = "<full>";
    t.program.printer.afterPart = "<part>";
  }
  void text(int row, int col, std::string s) { putShownText(t.program.sheet, row, col, s); }
  void width(int col, int w) { t.program.sheet.column(col)->width = w; }
  bool write(int r1, int r2, int c1, int c2, const std::string& dest,
             WriteMode mode = WriteMode::Overwrite, RangeScope scope = RangeScope::Part) {
    return writeRange(t.program, r1, r2, c1, c2, dest, mode, scope).written();
  }
  std::string file(const std::string& name) { return t.files.contents(name).value_or("<none>"); }

  TestProgram t;
};

struct LayoutCase {
  const char* name;
  std::function<void(RangeWriterTest&)> setup;
  int r1, r2, c1, c2;
  std::vector<std::string> expected;
};

class RangeWriterLayoutTest : public RangeWriterTest,
                              public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RangeWriterLayoutTest, WritesTheCellsAsOnScreen) {
  const LayoutCase& c = GetParam();
  c.setup(*this);
  ASSERT_TRUE(write(c.r1, c.r2, c.c1, c.c2, "OUT.TXT"));
  EXPECT_EQ(file("OUT.TXT"), lines(c.expected));
}

const LayoutCase kLayoutCases[] = {
    {"ThreeColumnsEachInItsWidth",
     [](RangeWriterTest& w) {
       w.text(0, 0, "Alpha");
       w.text(0, 1, "   12.50");
       w.text(0, 2, "x");
     },
     0,
     0,
     0,
     2,
     {"Alpha       12.50 x"}},
    {"ALabelRunsOnUntilTheNextCell",
     [](RangeWriterTest& w) {
       w.text(0, 0, "A label that runs over two columns");
       w.text(1, 0, "A label that runs over two columns");
       w.text(1, 2, "cut");
     },
     0,
     1,
     0,
     3,
     {"A label that runs over two columns", "A label that runs cut"}},
    {"AHiddenColumnIsOverwrittenByTheNextText",
     [](RangeWriterTest& w) {
       w.width(1, 0);
       w.text(0, 1, "hidden");
       w.text(0, 2, "shown");
       w.text(1, 1, "hidden");
     },
     0,
     1,
     0,
     2,
     {"         shown", "         hidden"}},
    {"TheBlockStartsAtItsFirstColumn",
     [](RangeWriterTest& w) {
       w.text(2, 0, "left");
       w.text(2, 2, "right");
     },
     2,
     2,
     1,
     3,
     {"         right"}},
    {"ABlockPastTheSheetIsCutAtItsEdge",
     [](RangeWriterTest& w) {
       w.text(3, 3, "corner");
       w.text(3, 0, "first");
     },
     2,
     900,
     0,
     200,
     {"", "first                      corner"}},
    {"NothingBeyondTwoHundredCharacters",
     [](RangeWriterTest& w) {
       w.width(0, 195);
       w.text(0, 1, "abcdefghij");
       w.text(0, 2, "gone");
     },
     0,
     0,
     0,
     2,
     {std::string(195, ' ') + "abcde"}},
};

INSTANTIATE_TEST_SUITE_P(Layout, RangeWriterLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RangeWriterTest, EveryLineIsTwoHundredAndTwoBytes) {
  text(0, 0, "x");
  ASSERT_TRUE(write(0, 3, 0, 3, "OUT.TXT"));
  const std::string out = file("OUT.TXT");
  ASSERT_EQ(out.size(), 4u * 202u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(out.substr(i * 202 + 200, 2), "\r\n");
}

// A screen copied as wide as its window: lines of that width, a text cut at its end or
// running on to it, the printer's set-up string still chosen by the columns' widths.
TEST_F(RangeWriterTest, LinesAsWideAsAWindowWhenAskedFor) {
  width(3, 300);
  text(0, 0, "left");
  text(0, 3, std::string(290, 'w'));
  text(1, 2, "end");
  struct WidthCase {
    int lineWidth;
    std::string first, second;
  };
  const WidthCase cases[] = {
      {132, "left" + std::string(23, ' ') + std::string(105, 'w'),
       std::string(18, ' ') + "end" + std::string(111, ' ')},
      {250, "left" + std::string(23, ' ') + std::string(223, 'w'),
       std::string(18, ' ') + "end" + std::string(229, ' ')},
      {80, "left" + std::string(23, ' ') + std::string(53, 'w'),
       std::string(18, ' ') + "end" + std::string(59, ' ')},
  };
  for (const WidthCase& c : cases) {
    const RangeDestination destination{
        t.program.devices, t.program.files, "LPT1:", {}, WriteMode::Append};
    const size_t before = t.devices.sent("LPT1:").size();
    ASSERT_TRUE(writeRange(t.program.sheet, t.program.printer, destination, block(0, 1, 0, 3),
                           RangeScope::Part, LineLength::cutAt(c.lineWidth))
                    .written());
    EXPECT_EQ(t.devices.sent("LPT1:").substr(before),
              "\x1BW" + c.first + "\r\n" + c.second + "\r\n<part>")
        << c.lineWidth;
  }
}

TEST_F(RangeWriterTest, AppendKeepsTheFileAndOverwriteReplacesIt) {
  text(0, 0, "new");
  t.files.addFile("C:\\OUT.TXT", "old line\r\n");
  ASSERT_TRUE(write(0, 0, 0, 0, "C:\\OUT.TXT", WriteMode::Append));
  EXPECT_EQ(file("C:\\OUT.TXT"), "old line\r\n" + line("new"));
  ASSERT_TRUE(write(0, 0, 0, 0, "C:\\OUT.TXT", WriteMode::Overwrite));
  EXPECT_EQ(file("C:\\OUT.TXT"), line("new"));
}

TEST_F(RangeWriterTest, AnEmptyBlockStillCreatesOrEmptiesTheFile) {
  t.files.addFile("C:\\KEEP.TXT", "kept");
  t.files.addFile("C:\\EMPTY.TXT", "gone");
  EXPECT_TRUE(write(3, 2, 0, 3, "C:\\KEEP.TXT", WriteMode::Append));
  EXPECT_TRUE(write(3, 2, 0, 3, "C:\\EMPTY.TXT", WriteMode::Overwrite));
  EXPECT_TRUE(write(3, 2, 0, 3, "C:\\NEW.TXT", WriteMode::Append));
  EXPECT_EQ(file("C:\\KEEP.TXT"), "kept");
  EXPECT_EQ(file("C:\\EMPTY.TXT"), "");
  EXPECT_EQ(file("C:\\NEW.TXT"), "");
}

struct PrinterCase {
  const char* name;
  std::vector<int> widths;  ///< of columns A, B, ...
  int rows;
  RangeScope scope;
  std::string setup;
  std::string closing;
};

TEST_F(RangeWriterTest, PrinterStringsFollowWidthAndScope) {
  const std::string narrow(
      "\x1B"
      "N\0",
      3);
  const PrinterCase cases[] = {
      {"79 is narrow", {40, 39}, 2, RangeScope::Part, narrow, "<part>"},
      {"80 is wide", {40, 40}, 2, RangeScope::Part, "\x1BW", "<part>"},
      {"wide with a hidden column", {80, 0}, 1, RangeScope::WholeSheet, "\x1BW", "<full>"},
      {"whole sheet", {9, 9}, 3, RangeScope::WholeSheet, narrow, "<full>"},
  };
  for (const PrinterCase& c : cases) {
    TestProgram p;
    p.program.sheet.sizeWorksheet({0, 3, 0, 3});
    for (size_t i = 0; i < c.widths.size(); ++i) {
      p.program.sheet.column(static_cast<int>(i))->width = c.widths[i];
    }
    putShownText(p.program.sheet, 0, 0, "top");
    p.program.printer = t.program.printer;
    const int lastCol = static_cast<int>(c.widths.size()) - 1;
    ASSERT_TRUE(
        writeRange(p.program, 0, c.rows - 1, 0, lastCol, "LPT1:", WriteMode::Append, c.scope)
            .written());
    std::string expected = c.setup + line("top");
    for (int r = 1; r < c.rows; ++r) expected += line("");
    expected += c.closing;
    EXPECT_EQ(p.devices.sent("LPT1:"), expected) << c.name;
    EXPECT_EQ(p.devices.openings("LPT1:"), 1) << c.name;
  }
}

TEST_F(RangeWriterTest, ABlockPastTheLastColumnCountsOnlyTheSheetsWidths) {
  // The grids reach further than the cells present: columns E-J are 9 wide as well, but
  // they are not part of the sheet the user sees.
  t.program.sheet.sizeWorksheet({0, 3, 0, 9});
  t.program.sheet.bounds = {0, 1, 0, 3};
  for (int c = 0; c <= 9; ++c) width(c, 9);
  ASSERT_TRUE(write(0, 50, 0, 50, "LPT1:", WriteMode::Append));
  EXPECT_EQ(t.devices.sent("LPT1:"), std::string("\x1B"
                                                 "N\0",
                                                 3) +
                                         line("") + line("") + "<part>");
}

TEST_F(RangeWriterTest, AnEmptyBlockToThePrinterStillSendsTheClosingString) {
  ASSERT_TRUE(write(2, 1, 0, 3, "LPT1:", WriteMode::Append));
  EXPECT_EQ(t.devices.sent("LPT1:"), "<part>");
}

TEST_F(RangeWriterTest, PrinterStringsOnlyForTheExactPortName) {
  text(0, 0, "x");
  ASSERT_TRUE(write(0, 0, 0, 0, "lpt1:", WriteMode::Append));
  EXPECT_EQ(t.devices.sent("lpt1:"), line("x"));
  ASSERT_TRUE(write(0, 0, 0, 0, "PRN:", WriteMode::Append));
  EXPECT_EQ(t.devices.sent("PRN:"), line("x"));
  EXPECT_EQ(t.files.contents("PRN:"), std::nullopt);
  EXPECT_EQ(t.devices.sent("LPT1:"), "");
}

TEST_F(RangeWriterTest, AFilePortGetsThePrinterStringsAppended) {
  text(0, 0, "x");
  t.program.printer.port = "C:\\PRINT.OUT";
  t.files.addFile("C:\\PRINT.OUT", "before");
  ASSERT_TRUE(write(0, 0, 0, 0, "C:\\PRINT.OUT", WriteMode::Append, RangeScope::WholeSheet));
  EXPECT_EQ(file("C:\\PRINT.OUT"), "before" +
                                       std::string("\x1B"
                                                   "N\0",
                                                   3) +
                                       line("x") + "<full>");
}

// Devices whose output says, at each write, whether the writer had already called back.
class WatchedDevices final : public Devices {
 public:
  explicit WatchedDevices(const bool& calledBack) : calledBack_(calledBack) {}
  std::unique_ptr<WritableFile> open(const std::string&, std::string&) override {
    ++openings;
    return std::make_unique<Output>(*this);
  }
  int openings = 0;
  std::vector<bool> calledBackAtWrite;

 private:
  class Output final : public WritableFile {
   public:
    explicit Output(WatchedDevices& devices) : devices_(devices) {}
    bool write(std::string_view) override {
      devices_.calledBackAtWrite.push_back(devices_.calledBack_);
      return true;
    }
    bool close() override { return true; }

   private:
    WatchedDevices& devices_;
  };
  const bool& calledBack_;
};

TEST_F(RangeWriterTest, TheCallerHearsOfTheOpenBeforeTheFirstByteAndNothingIsDrawn) {
  bool calledBack = false;
  int calls = 0;
  WatchedDevices devices(calledBack);
  Program p(Services{t.screen, t.mouse, t.keyboard, t.clock, t.files, devices, t.shell});
  p.sheet.sizeWorksheet({0, 3, 0, 3});
  p.printer = t.program.printer;
  const std::vector<std::string> before = t.rows();
  const RangeWriteResult result =
      writeRange(p, 0, 3, 0, 3, "LPT1:", WriteMode::Append, RangeScope::Part, [&] {
        EXPECT_EQ(devices.openings, 1) << "called back before the destination was open";
        calledBack = true;
        ++calls;
      });
  EXPECT_TRUE(result.written());
  EXPECT_EQ(result.status, RangeWriteStatus::Written);
  EXPECT_EQ(result.message, "");
  EXPECT_EQ(calls, 1);
  ASSERT_FALSE(devices.calledBackAtWrite.empty());
  for (bool called : devices.calledBackAtWrite) EXPECT_TRUE(called);
  // Telling the user is the caller's business: the screen is as it was.
  EXPECT_EQ(t.rows(), before);
  EXPECT_EQ(t.display.beeps(), 0);
}

struct FailureCase {
  const char* name;
  std::function<void(TestProgram&)> setup;
  std::string destination;
  RangeWriteStatus status;
  std::string message;
};

TEST_F(RangeWriterTest, FailuresComeBackWithTheirReason) {
  const FailureCase cases[] = {
      {"printer not available", [](TestProgram& p) { p.devices.makeUnavailable("LPT1:"); },
       "LPT1:", RangeWriteStatus::NotOpened, "Printer not available on LPT1:"},
      {"no such folder", [](TestProgram&) {}, "C:\\NODIR\\X.TXT", RangeWriteStatus::NotOpened,
       "Cannot write to C:\\NODIR\\X.TXT"},
      {"a folder, not a file", [](TestProgram& p) { p.files.addDirectory("C:\\SUB"); }, "C:\\SUB",
       RangeWriteStatus::NotOpened, "Cannot write to C:\\SUB"},
      {"no name at all", [](TestProgram&) {}, "", RangeWriteStatus::NotOpened,
       "No file or device name to write to"},
      {"disk full", [](TestProgram& p) { p.files.failWritesAfter("C:\\FULL.TXT", 300); },
       "C:\\FULL.TXT", RangeWriteStatus::Incomplete,
       "Error writing to C:\\FULL.TXT; the output is incomplete"},
  };
  for (const FailureCase& c : cases) {
    TestProgram p;
    p.program.sheet.sizeWorksheet({0, 3, 0, 3});
    c.setup(p);
    const std::vector<std::string> before = p.rows();
    int calls = 0;
    const RangeWriteResult result =
        writeRange(p.program, 0, 3, 0, 3, c.destination, WriteMode::Overwrite, RangeScope::Part,
                   [&] { ++calls; });
    EXPECT_FALSE(result.written()) << c.name;
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(result.message, c.message) << c.name;
    // Only a destination that was opened is announced.
    EXPECT_EQ(calls, c.status == RangeWriteStatus::NotOpened ? 0 : 1) << c.name;
    EXPECT_EQ(p.rows(), before) << c.name;
    EXPECT_EQ(p.display.beeps(), 0) << c.name;
  }
}

TEST_F(RangeWriterTest, AFailedOpenCreatesNoFile) {
  EXPECT_FALSE(write(0, 3, 0, 3, "C:\\NODIR\\X.TXT"));
  EXPECT_EQ(t.files.contents("C:\\NODIR\\X.TXT"), std::nullopt);
  SearchState search;
  EXPECT_NE(t.files.findFirst(search, "C:\\*.*", 0), 0);
}

}  // namespace
}  // namespace gridly
