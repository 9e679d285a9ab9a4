#include "viewer/copy_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/key_code.h"
#include "support/row_text.h"
#include "support/shown_text.h"
#include "support/test_program.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

std::string line(const std::string& text) {
  return padded(text, 200) + "\r\n";
}

const std::string kTwoChoices = "COPY <F>ile or <S>creen (F, S, or Esc)? ";
const std::string kInvalid = "Invalid file name; try Alt-D again with new name";

// The dialog over a screen that shows rows 2-3 and columns B-C of the sheet (the view at
// B2, the screen as if it had room for no more).
void copyOrPrint(Program& program, CopyKind kind) {
  ScreenLayout shown = program.viewer.layout();
  shown.bottomRow = 2;
  shown.rightCol = 2;
  shown.columns.resize(2);
  runCopyDialog(program, kind, &shown);
}

// A sheet of 4 x 4 cells, each column 9 wide, each cell showing its address; the screen
// shows rows 2-3 and columns B-C.
class CopyDialogTest : public ::testing::Test {
 protected:
  CopyDialogTest() {
    Worksheet& sheet = t.program.sheet;
    sheet.sizeWorksheet({0, 3, 0, 3});
    for (int c = 0; c <= 3; ++c) {
      sheet.column(c)->width = 9;
      for (int r = 0; r <= 3; ++r)
        putShownText(sheet, r, c, sheet.columnName(c) + std::to_string(r + 1));
    }
    ViewState& view = t.program.viewer.view();
    view.topRow = 1;
    view.leftCol = 1;
    t.program.printer.afterFull = "<full>";
    t.program.printer.afterPart = "<part>";
  }
  void mark(int r1, int r2, int c1, int c2) {
    t.program.viewer.marks().firstRow = r1;
    t.program.viewer.marks().lastRow = r2;
    t.program.viewer.marks().firstCol = c1;
    t.program.viewer.marks().lastCol = c2;
  }
  std::string file(const std::string& name) { return t.files.contents(name).value_or("<none>"); }
  std::string promptRow() { return t.row(t.program.viewer.view().screenRows + 4); }
  int beeps() { return t.display.beeps(); }

  // The whole sheet, the screen part, and the block B2:C4 as written lines.
  const std::string wholeSheet =
      line("A1       B1       C1       D1") + line("A2       B2       C2       D2") +
      line("A3       B3       C3       D3") + line("A4       B4       C4       D4");
  const std::string screenPart = line("B2       C2") + line("B3       C3");
  const std::string block = line("B2       C2") + line("B3       C3") + line("B4       C4");

  TestProgram t;
};

TEST_F(CopyDialogTest, EscAtTheFirstQuestionWritesNothing) {
  t.input.keyCode(keys::kEscape);
  copyOrPrint(t.program, CopyKind::Copy);
  EXPECT_EQ(promptRow(), padded(kTwoChoices));
  EXPECT_EQ(t.attr(25, 1), t.program.colors.frameAttr);
  EXPECT_EQ(t.screen.currentAttr(), t.program.colors.cellAttr);
  EXPECT_EQ(beeps(), 0);
  EXPECT_EQ(t.devices.openings("LPT1:"), 0);
  SearchState search;
  EXPECT_NE(t.files.findFirst(search, "C:\\*.*", 0), 0);  // no file created
}

TEST_F(CopyDialogTest, TheThreeChoiceQuestionOnceABlockIsMarked) {
  mark(1, 3, 1, 2);
  t.screen.setTextLines(50);
  t.program.viewer.view().screenRows = 46;
  t.input.keyCode(keys::kEscape);
  copyOrPrint(t.program, CopyKind::Print);
  EXPECT_EQ(t.row(50), padded("PRINT <F>ile, <M>arked text, or <S>creen (F, M, S, or Esc)? "));
}

TEST_F(CopyDialogTest, KeysTheFirstQuestionRefusesBeep) {
  t.input.type("mx1").keyCode(keys::kF1).keyCode(keys::kDown).type("s");
  copyOrPrint(t.program, CopyKind::Print);
  EXPECT_EQ(beeps(), 5);
  EXPECT_EQ(t.devices.sent("LPT1:"), screenPart + "<part>");
}

TEST_F(CopyDialogTest, PrintingSendsTheChosenCellsToThePort) {
  const struct {
    const char* name;
    bool marked;
    const char* keys;
    std::string sent;
  } cases[] = {
      {"F", false, "F", wholeSheet + "<full>"}, {"f", false, "f", wholeSheet + "<full>"},
      {"S", false, "S", screenPart + "<part>"}, {"s", true, "s", screenPart + "<part>"},
      {"M", true, "M", block + "<part>"},       {"m", true, "m", block + "<part>"},
  };
  for (const auto& c : cases) {
    t.program.viewer.marks() = MarkRange{};
    if (c.marked) mark(1, 50, 1, 2);  // rows past the sheet are cut
    const size_t before = t.devices.sent("LPT1:").size();
    t.input.type(c.keys);
    copyOrPrint(t.program, CopyKind::Print);
    EXPECT_EQ(t.devices.sent("LPT1:").substr(before), c.sent) << c.name;
    EXPECT_EQ(promptRow(), padded("Copying to LPT1:")) << c.name;
    EXPECT_EQ(t.screen.currentAttr(), t.program.colors.cellAttr) << c.name;
  }
  EXPECT_EQ(beeps(), 0);
}

TEST_F(CopyDialogTest, TheScreenIncludesAColumnCutOffAtTheRightEdge) {
  t.program.sheet.column(2)->width = 75;  // C starts at screen column 14 and runs past 80
  putShownText(t.program.sheet, 1, 2, std::string(70, 'c'));
  t.input.type("S");
  copyOrPrint(t.program, CopyKind::Print);
  EXPECT_EQ(t.devices.sent("LPT1:"),
            line("B2       " + std::string(70, 'c')) + line("B3       C3") + "<part>");
}

TEST_F(CopyDialogTest, PrintingToAFilePortAppendsEveryPrintout) {
  t.program.printer.port = "C:\\PRINTER.TXT";
  t.program.printer.initNarrow = "<narrow>";
  t.input.type("S");
  copyOrPrint(t.program, CopyKind::Print);
  t.input.type("S");
  copyOrPrint(t.program, CopyKind::Print);
  const std::string one = "<narrow>" + screenPart + "<part>";
  EXPECT_EQ(file("C:\\PRINTER.TXT"), one + one);
}

TEST_F(CopyDialogTest, CopyingToANewFileAsksNothingMore) {
  t.input.type("f").type("out.txt\r");
  copyOrPrint(t.program, CopyKind::Copy);
  EXPECT_EQ(file("C:\\OUT.TXT"), wholeSheet);
  EXPECT_EQ(promptRow(), padded("Copying to C:\\OUT.TXT"));
  EXPECT_EQ(t.devices.openings("LPT1:"), 0);
  EXPECT_EQ(beeps(), 0);
}

TEST_F(CopyDialogTest, TheFileNameIsAskedOnThePromptRow) {
  // The pause makes the editor wait, and a wait shows the screen; the last frame shown is
  // the copy's message, and the one before it what the editor waited on.
  t.display.keepHistory(true);
  t.input.type("F").pause(1).type("x.txt\r");
  copyOrPrint(t.program, CopyKind::Copy);
  const std::vector<std::vector<ScreenCell>>& frames = t.display.history();
  ASSERT_GE(frames.size(), 2u);
  std::string last;
  for (int c = 0; c < 80; ++c) last.push_back(static_cast<char>(frames.back()[24 * 80 + c].ch));
  EXPECT_EQ(last, padded("Copying to C:\\X.TXT"));
  const std::vector<ScreenCell>& cells = frames[frames.size() - 2];
  ASSERT_EQ(cells.size(), 80u * 25u);
  std::string shown;
  for (int c = 0; c < 80; ++c) shown.push_back(static_cast<char>(cells[24 * 80 + c].ch));
  EXPECT_EQ(shown, padded("Enter file name to write to? "));
  const uint8_t frame = t.program.colors.frameAttr;
  EXPECT_EQ(cells[24 * 80 + 28].attr, frame);  // column 29, the prompt's blank
  EXPECT_NE(cells[24 * 80 + 29].attr, frame);  // column 30: the edit cursor
  EXPECT_EQ(cells[24 * 80 + 30].attr, frame);  // the rest of the field
  EXPECT_EQ(file("C:\\X.TXT"), wholeSheet);
}

struct ExistingCase {
  const char* name;
  std::string answer;  ///< keys typed at the existence question
  std::string contents;
};

TEST_F(CopyDialogTest, AnExistingFileIsAppendedToOrOverwritten) {
  const ExistingCase cases[] = {
      {"A", "A", "old\r\n" + screenPart},
      {"a after ignored keys", "xq\ta", "old\r\n" + screenPart},
      {"O", "O", screenPart},
      {"o", "o", screenPart},
      {"Esc", "\x1B", "old\r\n"},
  };
  for (const ExistingCase& c : cases) {
    t.files.addFile("C:\\DATA\\OLD.TXT", "old\r\n");
    t.files.setCurrentDir("C:\\DATA");
    const int beepsBefore = beeps();
    t.input.type("S").type("old.txt\r").type(c.answer);
    copyOrPrint(t.program, CopyKind::Copy);
    EXPECT_EQ(file("C:\\DATA\\OLD.TXT"), c.contents) << c.name;
    EXPECT_EQ(beeps(), beepsBefore) << c.name;
    EXPECT_EQ(t.screen.currentAttr(), t.program.colors.cellAttr) << c.name;
  }
}

// However the name of an existing file is spelt, the question comes before it is written,
// and the answer acts on that file; no second file is made.
TEST_F(CopyDialogTest, EverySpellingOfAnExistingFileAsksFirst) {
  const char* const spellings[] = {"old.txt",           " old.txt",          "   OLD.TXT",
                                   "old.txt.",          "OLD.TXT ",          "Old.Txt",
                                   ".\\old.txt",        "..\\DATA\\OLD.TXT", "C:OLD.TXT",
                                   "c:\\data\\old.txt", "\\DATA\\OLD.TXT"};
  const ExistingCase answers[] = {
      {"A", "A", "old\r\n" + screenPart},
      {"O", "O", screenPart},
      {"Esc", "\x1B", "old\r\n"},
  };
  for (const char* spelling : spellings) {
    for (const ExistingCase& answer : answers) {
      TestProgram p;
      p.program.sheet = t.program.sheet;
      p.program.viewer.view() = t.program.viewer.view();
      p.files.setCurrentDir("C:\\DATA");
      p.files.addFile("C:\\DATA\\OLD.TXT", "old\r\n");
      p.input.type("S").type(spelling).type("\r").type(answer.answer);
      copyOrPrint(p.program, CopyKind::Copy);
      const std::string label = std::string("[") + spelling + "] " + answer.name;
      EXPECT_TRUE(p.input.exhausted()) << label;  // the answer was read by the question
      EXPECT_EQ(p.files.contents("C:\\DATA\\OLD.TXT"), answer.contents) << label;
      SearchState search;
      ASSERT_EQ(p.files.findFirst(search, "C:\\DATA\\*.*", 0), 0) << label;
      EXPECT_EQ(entryName(search), "OLD.TXT") << label;
      EXPECT_NE(p.files.findNext(search), 0) << label;
    }
  }
}

TEST_F(CopyDialogTest, AFileThatCannotBeReadIsAskedAboutToo) {
  t.files.addFile("C:\\LOCKED.TXT", "old\r\n");
  t.files.makeUnreadable("C:\\LOCKED.TXT");
  t.input.type("S").type("locked.txt\r").keyCode(keys::kEscape);
  copyOrPrint(t.program, CopyKind::Copy);
  EXPECT_EQ(promptRow(), padded("File already exists (A=append, O=overwrite, Esc=stop)? "));
  EXPECT_TRUE(t.input.exhausted());
}

TEST_F(CopyDialogTest, TheExistenceQuestionReadsExactly) {
  t.files.addFile("C:\\OLD.TXT", "old");
  t.input.type("S").type("OLD.TXT\r").keyCode(keys::kEscape);
  copyOrPrint(t.program, CopyKind::Copy);
  EXPECT_EQ(promptRow(), padded("File already exists (A=append, O=overwrite, Esc=stop)? "));
}

TEST_F(CopyDialogTest, ANameWithoutExtensionAppendsToThatFile) {
  t.files.addFile("C:\\NOTES", "old\r\n");
  t.input.type("S").type("notes\r").type("A");
  copyOrPrint(t.program, CopyKind::Copy);
  EXPECT_EQ(file("C:\\NOTES"), "old\r\n" + screenPart);
  EXPECT_EQ(t.files.contents("C:\\NOTES."), std::nullopt);
}

TEST_F(CopyDialogTest, InvalidNamesAreRefusedWithAPause) {
  const struct {
    const char* name;
    std::function<void(ScriptedInput&)> typed;
  } cases[] = {
      {"forbidden character", [](ScriptedInput& in) { in.type("A;B.TXT\r"); }},
      {"empty name", [](ScriptedInput& in) { in.type("\r"); }},
      {"Esc in the name", [](ScriptedInput& in) { in.type("X.TXT").keyCode(keys::kEscape); }},
      {"no such folder", [](ScriptedInput& in) { in.type("NODIR\\X.TXT\r"); }},
      {"no such drive", [](ScriptedInput& in) { in.type("Q:X.TXT\r"); }},
      {"a wildcard", [](ScriptedInput& in) { in.type("*.TXT\r"); }},
      {"a folder", [](ScriptedInput& in) { in.type("SUB\r"); }},
  };
  for (const auto& c : cases) {
    TestProgram p;
    p.files.addDirectory("C:\\SUB");
    p.program.sheet.sizeWorksheet({0, 1, 0, 1});
    p.input.type("F");
    c.typed(p.input);
    p.input.pause(10);
    const double before = p.clock.secondsSinceMidnight();
    copyOrPrint(p.program, CopyKind::Copy);
    EXPECT_EQ(p.row(25), padded(kInvalid)) << c.name;
    EXPECT_EQ(p.display.beeps(), 1) << c.name;
    EXPECT_DOUBLE_EQ(p.clock.secondsSinceMidnight() - before, 5.0) << c.name;
    EXPECT_EQ(p.screen.currentAttr(), p.program.colors.cellAttr) << c.name;
    SearchState search;
    EXPECT_NE(p.files.findFirst(search, "C:\\*.*", 0), 0) << c.name;
  }
}

TEST_F(CopyDialogTest, AKeyEndsTheInvalidNamePause) {
  t.input.type("F\r").pause(1).key("k").key("next");
  const double before = t.clock.secondsSinceMidnight();
  copyOrPrint(t.program, CopyKind::Copy);
  EXPECT_DOUBLE_EQ(t.clock.secondsSinceMidnight() - before, 1.0);
  EXPECT_EQ(t.keyboard.readKey(), "next");
}

TEST_F(CopyDialogTest, ACopyToTheFileNamedAsThePortGetsThePrinterStrings) {
  t.program.printer.port = "C:\\P.TXT";
  t.program.printer.initNarrow = "<narrow>";
  t.input.type("S").type("p.txt\r");
  copyOrPrint(t.program, CopyKind::Copy);
  EXPECT_EQ(file("C:\\P.TXT"), "<narrow>" + screenPart + "<part>");
}

TEST_F(CopyDialogTest, AFailedWriteStaysShownUntilAKeyOrFiveSeconds) {
  // The viewer redraws the whole screen as soon as the dialog returns; without the pause the
  // reason would be gone before the user could read it.
  const struct {
    const char* name;
    CopyKind kind;
    const char* typed;
    bool printerMissing;
    bool keyAfterASecond;
    std::string shown;
    double waited;
  } cases[] = {
      {"printer not available", CopyKind::Print, "F", true, false,
       "Printer not available on LPT1:", 5.0},
      {"disk full, a key", CopyKind::Copy, "Ffull.txt\rO", false, true,
       "Error writing to C:\\FULL.TXT; the output is incomplete", 1.0},
      {"disk full, no key", CopyKind::Copy, "Sfull.txt\rO", false, false,
       "Error writing to C:\\FULL.TXT; the output is incomplete", 5.0},
      {"written: no pause", CopyKind::Print, "S", false, true, "Copying to LPT1:", 0.0},
  };
  for (const auto& c : cases) {
    TestProgram p;
    p.program.sheet.sizeWorksheet({0, 3, 0, 3});
    if (c.printerMissing) p.devices.makeUnavailable("LPT1:");
    p.files.failWritesAfter("C:\\FULL.TXT", 100);  // the file is there: O overwrites it
    p.input.type(c.typed);
    if (c.keyAfterASecond) {
      p.input.pause(1).key("k").key("next");
    } else {
      p.input.pause(10).key("next");
    }
    const double before = p.clock.secondsSinceMidnight();
    copyOrPrint(p.program, c.kind);
    EXPECT_EQ(p.row(25), padded(c.shown)) << c.name;
    EXPECT_DOUBLE_EQ(p.clock.secondsSinceMidnight() - before, c.waited) << c.name;
    EXPECT_EQ(p.display.beeps(), c.waited > 0 ? 1 : 0) << c.name;
    EXPECT_EQ(p.screen.currentAttr(), p.program.colors.cellAttr) << c.name;
    if (c.keyAfterASecond && c.waited > 0) {
      EXPECT_EQ(p.keyboard.readKey(), "next") << c.name;  // the pause took one key only
    }
  }
}

TEST_F(CopyDialogTest, TheMessageNamesTheDestinationOnThePromptRow) {
  t.screen.setTextLines(43);
  t.program.viewer.view().screenRows = 39;
  t.program.printer.port = "c:\\out.txt";
  t.input.type("S");
  copyOrPrint(t.program, CopyKind::Print);
  EXPECT_EQ(t.row(43), std::string("Copying to c:\\out.txt").append(59, ' '));
  EXPECT_EQ(t.attr(43, 1), t.program.colors.frameAttr);
  EXPECT_EQ(t.files.contents("C:\\OUT.TXT"), screenPart + "<part>");
  EXPECT_EQ(beeps(), 0);
}

TEST_F(CopyDialogTest, EveryFailureIsShownOnThePromptRowWithTheBell) {
  const struct {
    const char* name;
    std::function<void(TestProgram&)> setup;
    std::string port;
    std::string message;
  } cases[] = {
      {"printer not available", [](TestProgram& p) { p.devices.makeUnavailable("LPT1:"); },
       "LPT1:", "Printer not available on LPT1:"},
      {"no such folder", [](TestProgram&) {}, "C:\\NODIR\\X.TXT",
       "Cannot write to C:\\NODIR\\X.TXT"},
      {"a folder, not a file", [](TestProgram& p) { p.files.addDirectory("C:\\SUB"); }, "C:\\SUB",
       "Cannot write to C:\\SUB"},
      {"no name at all", [](TestProgram&) {}, "", "No file or device name to write to"},
      {"disk full", [](TestProgram& p) { p.files.failWritesAfter("C:\\FULL.TXT", 300); },
       "C:\\FULL.TXT", "Error writing to C:\\FULL.TXT; the output is incomplete"},
  };
  for (const auto& c : cases) {
    TestProgram p;
    p.program.sheet.sizeWorksheet({0, 3, 0, 3});
    p.program.printer.port = c.port;
    c.setup(p);
    p.input.type("F");
    copyOrPrint(p.program, CopyKind::Print);
    EXPECT_EQ(p.row(25), padded(c.message)) << c.name;
    EXPECT_EQ(p.attr(25, 1), p.program.colors.frameAttr) << c.name;
    EXPECT_EQ(p.display.beeps(), 1) << c.name;
    EXPECT_EQ(p.screen.currentAttr(), p.program.colors.cellAttr) << c.name;
  }
}

// A printer whose every write notes what the terminal showed on the prompt row then: a
// printout may wait long for the spooler, and the user must see what is going on.
class ObservedPrinter final : public Devices {
 public:
  explicit ObservedPrinter(const HeadlessDisplay& display) : display_(display) {}
  std::unique_ptr<WritableFile> open(const std::string&, std::string&) override {
    return std::make_unique<Job>(*this);
  }
  std::vector<std::string> shownAtWrites;

 private:
  class Job final : public WritableFile {
   public:
    explicit Job(ObservedPrinter& printer) : printer_(printer) {}
    bool write(std::string_view) override {
      const std::vector<ScreenCell>& cells = printer_.display_.lastCells();
      std::string row;
      if (cells.size() >= 25 * 80) {
        for (int c = 0; c < 80; ++c) row.push_back(static_cast<char>(cells[24 * 80 + c].ch));
      }
      printer_.shownAtWrites.push_back(row);
      return true;
    }
    bool close() override { return true; }

   private:
    ObservedPrinter& printer_;
  };
  const HeadlessDisplay& display_;
};

TEST_F(CopyDialogTest, TheDestinationIsOnTheTerminalBeforeTheFirstByteIsWritten) {
  ObservedPrinter printer(t.display);
  Program p(Services{t.screen, t.mouse, t.keyboard, t.clock, t.files, printer, t.shell});
  p.sheet = t.program.sheet;
  p.viewer.view() = t.program.viewer.view();
  // The key is there at once: the dialog never waits for one, which would show the screen.
  t.input.type("F");
  copyOrPrint(p, CopyKind::Print);
  ASSERT_FALSE(printer.shownAtWrites.empty());
  for (const std::string& shown : printer.shownAtWrites) {
    EXPECT_EQ(shown, padded("Copying to LPT1:"));
  }
}

// What each answer means, on its own: the table of the dialog's keys.
struct CellsCase {
  KeyCode key;
  bool marked;
  CellsAnswer answer;
};

TEST(CopyDialogCoreTest, TheFirstQuestionTakesFMSInEitherCaseAndEsc) {
  const CellsCase cases[] = {
      {'F', false, CellsAnswer::WholeSheet},     {'f', true, CellsAnswer::WholeSheet},
      {'S', false, CellsAnswer::Screen},         {'s', true, CellsAnswer::Screen},
      {'M', true, CellsAnswer::Marked},          {'m', true, CellsAnswer::Marked},
      {'M', false, CellsAnswer::Refused},        {'m', false, CellsAnswer::Refused},
      {keys::kEscape, false, CellsAnswer::Stop}, {'x', true, CellsAnswer::Refused},
      {'1', false, CellsAnswer::Refused},        {keys::kEnter, false, CellsAnswer::Refused},
      {keys::kF1, false, CellsAnswer::Refused},  // an extended key, scan code 59
      {-31, false, CellsAnswer::Refused},        // Alt-S: not the letter S
      {0x82, true, CellsAnswer::Refused},        // e acute, upper case E acute: no answer
  };
  for (const CellsCase& c : cases) {
    EXPECT_EQ(answerWhichCells(c.key, c.marked), c.answer) << c.key << (c.marked ? " marked" : "");
  }
}

TEST(CopyDialogCoreTest, TheAppendQuestionTakesAOInEitherCaseAndEsc) {
  const std::pair<KeyCode, AppendAnswer> cases[] = {
      {'A', AppendAnswer::Append},         {'a', AppendAnswer::Append},
      {'O', AppendAnswer::Overwrite},      {'o', AppendAnswer::Overwrite},
      {keys::kEscape, AppendAnswer::Stop}, {'Y', AppendAnswer::Ignored},
      {'\t', AppendAnswer::Ignored},       {-30, AppendAnswer::Ignored},  // Alt-A
      {0x84, AppendAnswer::Ignored},                                      // a umlaut
  };
  for (const auto& [key, answer] : cases) EXPECT_EQ(answerAppend(key), answer) << key;
}

TEST(CopyDialogCoreTest, TheQuestionNamesTheKindAndTheChoices) {
  EXPECT_EQ(whichCellsQuestion(CopyKind::Copy, false), kTwoChoices);
  EXPECT_EQ(whichCellsQuestion(CopyKind::Print, true),
            "PRINT <F>ile, <M>arked text, or <S>creen (F, M, S, or Esc)? ");
}

TEST(CopyDialogCoreTest, EachChoiceWritesItsBlockWithItsClosingString) {
  const SheetBounds bounds{0, 9, 0, 5};
  MarkRange marks;
  marks.firstCol = 1;
  marks.lastCol = 2;
  marks.firstRow = 3;
  marks.lastRow = 4;
  ScreenLayout shown;
  shown.topRow = 2;
  shown.bottomRow = 8;
  shown.leftCol = 1;
  shown.rightCol = 4;
  const ChosenCells whole = chosenCells(CellsAnswer::WholeSheet, bounds, marks, shown);
  EXPECT_EQ(whole.block, bounds);
  EXPECT_EQ(whole.scope, RangeScope::WholeSheet);
  const ChosenCells marked = chosenCells(CellsAnswer::Marked, bounds, marks, shown);
  EXPECT_EQ(marked.block, (SheetBounds{3, 4, 1, 2}));
  EXPECT_EQ(marked.scope, RangeScope::Part);
  const ChosenCells screen = chosenCells(CellsAnswer::Screen, bounds, marks, shown);
  EXPECT_EQ(screen.block, (SheetBounds{2, 8, 1, 4}));
  EXPECT_EQ(screen.scope, RangeScope::Part);
  for (const ChosenCells& chosen : {whole, marked, screen}) {
    EXPECT_EQ(chosen.length, LineLength::Classic);
  }
}

// A screen that fits its window is copied in lines as wide as the window, even narrower
// ones than 200 and whatever the lines of the run are; the whole sheet and a marked block
// keep the run's lines.
TEST(CopyDialogCoreTest, AScreenThatFitsItsWindowIsCopiedAsWideAsTheWindow) {
  const SheetBounds bounds{0, 99, 0, 40};
  MarkRange marks;
  marks.firstCol = marks.lastCol = marks.firstRow = marks.lastRow = 1;
  for (const LineLength length : {LineLength::Classic, LineLength::WholeRow}) {
    for (const int columns : {80, 132, 300}) {
      ScreenLayout shown;
      shown.size = {columns, 43};
      shown.rightCol = 5;
      shown.bottomRow = 38;
      const auto lengthOf = [&](CellsAnswer choice, bool fits) {
        return chosenCells(choice, bounds, marks, shown, length, fits).length;
      };
      const LineLength windowWide{false, columns};
      EXPECT_EQ(lengthOf(CellsAnswer::Screen, true), windowWide) << columns;
      EXPECT_EQ(lengthOf(CellsAnswer::Screen, false), length) << columns;
      EXPECT_EQ(lengthOf(CellsAnswer::WholeSheet, true), length) << columns;
      EXPECT_EQ(lengthOf(CellsAnswer::Marked, true), length) << columns;
    }
  }
}

TEST(CopyDialogCoreTest, ACompletedNameIsTheFileUnlessItCannotBeWritten) {
  const struct {
    std::string completed;
    int code;
    std::optional<std::string> file;
  } cases[] = {
      {"C:\\OUT.TXT", 0, "C:\\OUT.TXT"},
      {"C:\\WORK\\NOTES.", 0, "C:\\WORK\\NOTES"},  // no extension: the same file
      {"C:\\A.B\\NOTES.", 0, "C:\\A.B\\NOTES"},
      {"C:\\A.B\\NOTES", 0, "C:\\A.B\\NOTES"},  // a dot in a folder's name stays
      {"C:\\SUB\\*.*", 0, std::nullopt},        // a folder completes to a wildcard
      {"C:\\X?.TXT", 0, std::nullopt},
      {"C:\\X.TXT", -1, std::nullopt},
      {"Q:", 1, std::nullopt},
      {"C:\\NODIR\\X.TXT", 2, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(copyFileOf(c.completed, c.code), c.file) << c.completed;
}

}  // namespace
}  // namespace gridly
