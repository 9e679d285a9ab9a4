#include "startup/file_cycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/key_code.h"
#include "support/test_program.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

// A one-cell sheet whose A1 label says which file it is.
std::string namedSheet(const std::string& name) {
  return WorksheetWriter().bof().range(0, 0, 0, 0).label(0, 0, "'" + name).eof().bytes();
}

class FileCycleTest : public ::testing::Test {
 protected:
  void addFiles(std::initializer_list<const char*> names) {
    for (const char* name : names) t.files.addFile(std::string("C:\\") + name, namedSheet(name));
  }
  void run() {
    t.program.options.fileSpec = "*.WK*";
    runFileCycle(t.program);
  }
  int openings(const char* name) { return t.files.readOpenings(std::string("C:\\") + name); }

  TestProgram t;
};

TEST_F(FileCycleTest, NextAndPreviousReloadTheirFiles) {
  addFiles({"A.WK1", "B.WK1", "C.WK1"});
  t.input.keyCode(keys::kCtrlPgDn).keyCode(keys::kCtrlPgUp).keyCode(keys::kEscape);
  run();
  EXPECT_EQ(openings("A.WK1"), 2);
  EXPECT_EQ(openings("B.WK1"), 1);
  EXPECT_EQ(openings("C.WK1"), 0);
  EXPECT_EQ(t.program.currentFile, 1);
  // Esc left the first file's sheet on the screen.
  EXPECT_EQ(t.row(4).substr(0, 10), "1   A.WK1 ");
}

TEST_F(FileCycleTest, TheEndsOfTheListKeepTheFileShown) {
  addFiles({"A.WK1", "B.WK1"});
  t.input
      .keyCode(keys::kCtrlPgUp)  // first file: nothing
      .keyCode(keys::kCtrlPgDn)  // to B
      .keyCode(keys::kCtrlPgDn)  // last file: nothing
      .keyCode(keys::kEscape);
  run();
  EXPECT_EQ(openings("A.WK1"), 1);
  EXPECT_EQ(openings("B.WK1"), 1);
  EXPECT_EQ(t.display.beeps(), 0);
}

TEST_F(FileCycleTest, EveryFileStartsAtA1WithNothingMarked) {
  WorksheetWriter tall;
  tall.bof().range(0, 0, 0, 99);
  for (int row = 0; row < 100; ++row) tall.integer(0, row, static_cast<int16_t>(row));
  t.files.addFile("C:\\A.WK1", tall.eof().bytes());
  t.files.addFile("C:\\B.WK1", tall.bytes());
  t.input.keyCode(keys::kPgDn).keyCode(keys::kCtrlPgDn).keyCode(keys::kEscape);
  run();
  EXPECT_EQ(t.program.viewer.view().topRow, 0);
  EXPECT_EQ(t.program.viewer.view().cursorRow, 0);
  EXPECT_EQ(t.row(2).substr(0, 4), "A1: ");
}

std::string rowsSheet(int firstRow, int lastRow) {
  WorksheetWriter sheet;
  sheet.bof().range(0, 0, 0, lastRow);
  for (int row = firstRow; row <= lastRow; ++row) sheet.integer(0, row, static_cast<int16_t>(row));
  return sheet.eof().bytes();
}

// The row switch puts its row at the top of the screen with the cursor on it, in every
// file, no further than the file's last row.
TEST_F(FileCycleTest, TheRowSwitchOpensEveryFileAtItsRow) {
  struct RowCase {
    int rowSwitch;
    int firstRow, lastRow;  // of the cells
    int shownRow;           // 0-based
  };
  const RowCase cases[] = {
      {1, 0, 99, 0},    {20, 0, 99, 19}, {100, 0, 99, 99}, {500, 0, 99, 99},
      {32767, 0, 9, 9}, {2, 5, 40, 1},   {1, 5, 40, 0},
  };
  for (const RowCase& c : cases) {
    TestProgram test;
    test.files.addFile("C:\\A.WK1", rowsSheet(c.firstRow, c.lastRow));
    test.program.options.fileSpec = "*.WK*";
    test.program.options.topRowSwitch = c.rowSwitch;
    test.input.keyCode(keys::kEscape);
    runFileCycle(test.program);
    const std::string label = "/" + std::to_string(c.rowSwitch) + " rows " +
                              std::to_string(c.firstRow) + "-" + std::to_string(c.lastRow);
    EXPECT_EQ(test.program.viewer.view().topRow, c.shownRow) << label;
    EXPECT_EQ(test.program.viewer.view().cursorRow, c.shownRow) << label;
    const std::string number = std::to_string(c.shownRow + 1);
    EXPECT_EQ(test.row(2).substr(0, number.size() + 3), "A" + number + ": ") << label;
    EXPECT_EQ(test.row(4).substr(0, number.size() + 1), number + " ") << label;
  }
}

TEST_F(FileCycleTest, TheRowSwitchHoldsForTheNextFileToo) {
  t.files.addFile("C:\\A.WK1", rowsSheet(0, 99));
  t.files.addFile("C:\\B.WK1", rowsSheet(0, 9));
  t.program.options.topRowSwitch = 20;
  t.input.keyCode(keys::kPgDn).keyCode(keys::kCtrlPgDn).keyCode(keys::kEscape);
  run();
  EXPECT_EQ(t.program.currentFile, 2);
  EXPECT_EQ(t.program.viewer.view().topRow, 9);
  EXPECT_EQ(t.row(2).substr(0, 5), "A10: ");
}

TEST_F(FileCycleTest, AFileThatCannotBeReadIsShownEmptyAndTheRestStillShows) {
  addFiles({"A.WK1", "B.WK1", "C.WK1"});
  t.files.makeUnreadable("C:\\B.WK1");  // still listed by the directory search
  t.input.keyCode(keys::kCtrlPgDn)
      .keyCode(keys::kCtrlPgUp)
      .keyCode(keys::kCtrlPgDn)
      .keyCode(keys::kCtrlPgDn)
      .keyCode(keys::kEscape);
  run();
  EXPECT_EQ(openings("A.WK1"), 2);
  EXPECT_EQ(openings("C.WK1"), 1);
  EXPECT_EQ(t.row(4).substr(0, 10), "1   C.WK1 ");
}

TEST_F(FileCycleTest, AFileThatIsNoWorksheetEndsTheCycle) {
  t.files.addFile("C:\\A.WK1", namedSheet("A.WK1"));
  t.files.addFile("C:\\B.WK1", "this is not a worksheet at all");
  t.files.addFile("C:\\C.WK1", namedSheet("C.WK1"));
  t.input.keyCode(keys::kCtrlPgDn).keyCode(keys::kCtrlPgDn).keyCode(keys::kEscape);
  run();
  EXPECT_EQ(openings("C.WK1"), 0);
  EXPECT_EQ(t.row(1).substr(0, 40), "GRIDLY viewer--Loading C:\\B.WK1...      ");
  EXPECT_EQ(t.row(2).substr(0, 60), "Invalid beginning of file.  Is this really a WKS/WK1 file?  ");
  EXPECT_EQ(t.row(3).substr(0, 20), "**** Screwed up...  ");
}

// What the user saw of each sheet: its first cell's text (the file's name) and the prompt
// row, at every presentation of a sheet's screen, each run of equal pictures once.
struct SeenSheet {
  std::string firstCell;
  std::string promptRow;
  bool operator==(const SeenSheet&) const = default;
};

void PrintTo(const SeenSheet& s, std::ostream* out) {
  *out << "[" << s.firstCell << " | " << s.promptRow << "]";
}

std::string frameRow(const std::vector<ScreenCell>& cells, int row) {
  std::string text;
  for (int c = 0; c < 80; ++c) text.push_back(static_cast<char>(cells[(row - 1) * 80 + c].ch));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<SeenSheet> sheetsSeen(const HeadlessDisplay& display) {
  std::vector<SeenSheet> seen;
  for (const std::vector<ScreenCell>& cells : display.history()) {
    const std::string firstRow = frameRow(cells, 4);
    if (!firstRow.starts_with("1   ")) continue;  // a loading screen
    const SeenSheet sheet{firstRow.substr(4), frameRow(cells, 25)};
    if (seen.empty() || !(seen.back() == sheet)) seen.push_back(sheet);
  }
  return seen;
}

std::string infoLineOf(const std::string& name) {
  return "C:\\" + name + "   created 05/17/93 09:05  Min: A1  Max: A1";
}

// With everything shown, a file of the list that is not a worksheet is passed over the way
// the user was going, and the sheet shown instead says so until the first key; by default
// the first such file ends the program (see AFileThatIsNoWorksheetEndsTheCycle).
TEST(FileCyclePassingOverTest, FilesThatAreNoWorksheetsArePassedOverAndNamed) {
  struct Case {
    const char* name;
    std::vector<bool> worksheet;  // of A.WK1, B.WK1, ...
    std::vector<int> keys;        // each after a pause, in which the screen is shown
    std::vector<SeenSheet> seen;
  };
  const std::string passedA = "Not a worksheet, passed over: A.WK1";
  const std::string passedB = "Not a worksheet, passed over: B.WK1";
  const std::string passedC = "Not a worksheet, passed over: C.WK1";
  const Case cases[] = {
      {"OneInTheMiddleBothWays",
       {true, false, true},
       {keys::kCtrlPgDn, keys::kUp, keys::kCtrlPgUp, keys::kEscape},
       {{"A.WK1", infoLineOf("A.WK1")},
        {"C.WK1", passedB},
        {"C.WK1", infoLineOf("C.WK1")},
        {"A.WK1", passedB},
        {"A.WK1", ""}}},
      {"TheFirst", {false, true, true}, {keys::kEscape}, {{"B.WK1", passedA}, {"B.WK1", ""}}},
      {"TheFirstTwo",
       {false, false, true},
       {keys::kEscape},
       {{"C.WK1", "Not worksheets, passed over: A.WK1, B.WK1"}, {"C.WK1", ""}}},
      // Past the last file the move comes back to the file it began at.
      {"TheLast",
       {true, true, false},
       {keys::kCtrlPgDn, keys::kCtrlPgDn, keys::kEscape},
       {{"A.WK1", infoLineOf("A.WK1")},
        {"B.WK1", infoLineOf("B.WK1")},
        {"B.WK1", passedC},
        {"B.WK1", ""}}},
      {"BeforeTheFirstWorksheetGoingBack",
       {false, true, true},
       {keys::kCtrlPgDn, keys::kCtrlPgUp, keys::kEscape},
       {{"B.WK1", passedA},
        {"C.WK1", infoLineOf("C.WK1")},
        {"B.WK1", infoLineOf("B.WK1")},
        {"B.WK1", ""}}},
  };
  for (const Case& c : cases) {
    TestProgram t;
    for (size_t i = 0; i < c.worksheet.size(); ++i) {
      const std::string name = std::string(1, static_cast<char>('A' + i)) + ".WK1";
      t.files.addFile("C:\\" + name, c.worksheet[i] ? namedSheet(name) : "not a worksheet");
    }
    t.program.options.fileSpec = "*.WK*";
    t.program.options.showAll = true;
    for (const int key : c.keys) t.input.pause(1).keyCode(key);
    t.display.keepHistory(true);
    runFileCycle(t.program);
    EXPECT_EQ(sheetsSeen(t.display), c.seen) << c.name;
    EXPECT_TRUE(t.input.exhausted()) << c.name;
    EXPECT_EQ(t.input.fallbacks(), 0) << c.name;
  }
}

// No file of the list is a worksheet: each one's loading lines stay, one below the other,
// and the program ends without showing a sheet.
TEST(FileCyclePassingOverTest, WhenNoFileIsAWorksheetEachSaysWhyAndTheProgramEnds) {
  TestProgram t;
  t.files.addFile("C:\\A.WK1", "not a worksheet");
  t.files.addFile("C:\\B.WK1", std::string("\x00\x00\x02\x00\x01\x04", 6));
  t.program.options.fileSpec = "*.WK*";
  t.program.options.showAll = true;
  runFileCycle(t.program);
  const std::vector<std::string> expected = {
      "GRIDLY viewer--Loading C:\\A.WK1...",
      "Invalid beginning of file.  Is this really a WKS/WK1 file?",
      "**** Screwed up...",
      "GRIDLY viewer--Loading C:\\B.WK1...",
      "Invalid file version.  Has to be WKS/WK1/Symphony file",
      "**** Screwed up...",
      "",
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    std::string row = t.row(static_cast<int>(i) + 1);
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, expected[i]) << "row " << i + 1;
  }
  EXPECT_EQ(t.input.fallbacks(), 0);  // the viewer never ran
  EXPECT_EQ(t.program.exitCode, 0);
}

// The line that says the sheet was narrowed to its cells stays on its first screen, over
// the InfoLine, until the first key or click, which is carried out as ever. It comes again
// each time the file is shown.
TEST(FileCycleNoticeTest, TheNarrowingLineStaysOnTheFirstScreenUntilAKey) {
  TestProgram t(2);  // a mouse: a click is the user acting too
  t.program.mouseButtons = t.mouse.detectMouse();
  WorksheetWriter w;
  w.bof().range(0, 0, 7, 59).label(0, 0, "'A.WK1").integer(7, 51, 7).eof();
  t.files.addFile("C:\\A.WK1", w.bytes());
  t.files.addFile("C:\\B.WK1", namedSheet("B.WK1"));
  t.program.options.fileSpec = "*.WK*";
  t.input.pause(1)
      .keyCode(keys::kDown)
      .pause(1)
      .keyCode(keys::kCtrlPgDn)
      .pause(1)
      .keyCode(keys::kCtrlPgUp);
  t.input.pause(1).click(10, 10).pause(1).keyCode(keys::kEscape);
  t.display.keepHistory(true);
  runFileCycle(t.program);
  const std::string narrowed =
      "Spreadsheet adjusted for outlying cells: now defined as having 52 rows, 8 cols";
  const std::string info = "C:\\A.WK1   created 05/17/93 09:05  Min: A1  Max: H52";
  EXPECT_EQ(sheetsSeen(t.display), (std::vector<SeenSheet>{{"A.WK1", narrowed},
                                                           {"A.WK1", info},
                                                           {"B.WK1", infoLineOf("B.WK1")},
                                                           {"A.WK1", narrowed},
                                                           {"A.WK1", info},
                                                           {"A.WK1", ""}}));
  // Down moved the cursor while the notice went.
  bool movedWithTheNotice = false;
  for (const std::vector<ScreenCell>& cells : t.display.history()) {
    if (frameRow(cells, 2).starts_with("A2:") && frameRow(cells, 25) == info) {
      movedWithTheNotice = true;
    }
  }
  EXPECT_TRUE(movedWithTheNotice);
  EXPECT_TRUE(t.input.exhausted());
}

TEST_F(FileCycleTest, AnEmptyListShowsNothing) {
  run();
  EXPECT_EQ(t.row(1), "Since no file specification made, looked for *.WK* without success" +
                          std::string(14, ' '));
  EXPECT_EQ(t.row(2).substr(0, 32), "Say \"GRIDLY /?\" to get help.    ");
  EXPECT_EQ(t.input.fallbacks(), 0);  // the viewer never ran
}

// A display that notes, at each presentation, its top row and how often each file had been
// opened by then.
class LoadWatchingDisplay final : public Display {
 public:
  explicit LoadWatchingDisplay(FakeDosFiles& files) : files_(files) {}
  void present(const DisplayFrame& frame) override {
    std::string top;
    for (int c = 0; c < 80; ++c) top.push_back(static_cast<char>((*frame.cells)[c].ch));
    top.erase(top.find_last_not_of(' ') + 1);
    seen.push_back({top, files_.readOpenings("C:\\A.WK1"), files_.readOpenings("C:\\B.WK1")});
  }
  int rows() const override { return 25; }
  int columns() const override { return 80; }
  void beep() override {}

  struct Seen {
    std::string topRow;
    int openingsOfA, openingsOfB;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;

 private:
  FakeDosFiles& files_;
};

void PrintTo(const LoadWatchingDisplay::Seen& s, std::ostream* out) {
  *out << "[" << s.topRow << "] A opened " << s.openingsOfA << ", B opened " << s.openingsOfB;
}

TEST(FileCycleLoadingTest, TheLoadingLineIsOnTheTerminalBeforeTheFileIsRead) {
  FakeDosFiles files;
  files.addFile("C:\\A.WK1", namedSheet("A.WK1"));
  files.addFile("C:\\B.WK1", namedSheet("B.WK1"));
  LoadWatchingDisplay display(files);
  TextScreen screen(display);
  MouseDriver mouse;
  FakeClock clock;
  ScriptedInput input(&clock);
  Keyboard keyboard(input, mouse, screen);
  FakeDevices devices;
  FakeShell shell;
  Program program(Services{screen, mouse, keyboard, clock, files, devices, shell});
  program.options.fileSpec = "*.WK*";
  // A pause before each key: the viewer waits, and shows the sheet, before it takes one.
  input.pause(1).keyCode(keys::kCtrlPgDn).pause(1).keyCode(keys::kEscape);
  runFileCycle(program);

  using Seen = LoadWatchingDisplay::Seen;
  ASSERT_GE(display.seen.size(), 3u);
  EXPECT_EQ(display.seen[0], (Seen{"GRIDLY viewer--Loading C:\\A.WK1...", 0, 0}));
  const auto second = std::find_if(display.seen.begin(), display.seen.end(), [](const Seen& s) {
    return s.topRow == "GRIDLY viewer--Loading C:\\B.WK1...";
  });
  ASSERT_NE(second, display.seen.end()) << "the second file's loading line was never shown";
  EXPECT_EQ(*second, (Seen{"GRIDLY viewer--Loading C:\\B.WK1...", 1, 0}));
  // Between the two, the first sheet was shown once it was loaded.
  EXPECT_GT(second - display.seen.begin(), 1);
}

}  // namespace
}  // namespace gridly
