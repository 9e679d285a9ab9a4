// Finding a text with "/", Alt-F, "n" and "N", going to a cell or a name with F5, and
// Ctrl-Home and Ctrl-End, as the viewer carries them out on a sheet loaded from a file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_list.h"
#include "platform/key_code.h"
#include "startup/sheet_preparation.h"
#include "support/test_program.h"
#include "viewer/command_sheet.h"
#include "viewer/viewer_fixture.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

constexpr uint8_t kAdd = 0x09;

// A1..L60, every column 9 wide: the screen shows A..H and rows 1-21.
//   A1 'Invoice list      C3 'Total         E10 1234.5 (fixed, 2 places)
//   J40 'Total (off the screen both ways)   B50 'caf<e acute>     L60 '<U umlaut>ber
//   D5 +E10+1 (a formula, 1235.5)
// Range names: Totals (C3..J40), Far (L60..J40, its corners the other way), Q1 (E10).
std::string nameRecord(const std::string& name, int firstCol, int firstRow, int lastCol,
                       int lastRow) {
  std::string body = name;
  body.resize(16, '\0');
  body += WorksheetWriter::word(firstCol) + WorksheetWriter::word(firstRow) +
          WorksheetWriter::word(lastCol) + WorksheetWriter::word(lastRow);
  return body;
}

std::string findSheet() {
  WorksheetWriter w;
  w.bof().range(0, 0, 11, 59);
  for (int col = 0; col < 12; ++col) w.colw1(col, 9);
  const std::string formula = FormulaCode()
                                  .cell(FormulaCode::relative(1), FormulaCode::relative(5))
                                  .integer(1)
                                  .op(kAdd)
                                  .end()
                                  .bytes();
  w.record(record_types::kName, nameRecord("Totals", 2, 2, 9, 39))
      .record(record_types::kName, nameRecord("Far", 11, 59, 9, 39))
      .record(record_types::kName, nameRecord("Q1", 4, 9, 4, 9));
  w.label(0, 0, "'Invoice list")
      .label(2, 2, "'Total")
      .number(4, 9, 1234.5, formats::fixed(2))
      .label(9, 39, "'Total")
      .label(1, 49, "'caf\x82")
      .label(11, 59,
             "'\x9A"
             "ber")
      .formulaWithCode(3, 4, 1235.5, formula, formats::fixed(1));
  return w.eof().bytes();
}

// The sheet loaded as the file cycle loads it, with everything shown or by default, and the
// view at A1.
void load(TestProgram& t, bool showAll = false, const std::string& bytes = findSheet()) {
  t.files.addFile("C:\\FIND.WK1", bytes);
  t.program.options.showAll = showAll;
  ASSERT_TRUE(prepareSheet(t.program, FileEntry{"C:\\FIND.WK1", "05/17/93 09:05"}));
  t.program.viewer.startFile(0, 0);
  redrawWhole(t.program);
}

struct Place {
  int cursorRow;
  int cursorCol;
  int topRow;
  int leftCol;
};

void expectPlace(const TestProgram& t, const Place& p, const std::string& what) {
  const ViewState& view = t.program.viewer.view();
  EXPECT_EQ(view.cursorRow, p.cursorRow) << what;
  EXPECT_EQ(view.cursorCol, p.cursorCol) << what;
  EXPECT_EQ(view.topRow, p.topRow) << what;
  EXPECT_EQ(view.leftCol, p.leftCol) << what;
}

// Row 25 as it reads: the message of the last command, or the InfoLine.
std::string promptRowText(const TestProgram& t) {
  std::string row = t.row(25);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

struct FindCase {
  const char* name;
  std::vector<KeyCode> keys;  ///< pressed in turn; a find key's answer comes from `typed`
  std::string typed;          ///< what is typed into the prompts, in order
  Place place;                ///< afterwards; the view starts at A1
  std::string message;        ///< row 25 afterwards; empty: the InfoLine
};

const char kInfoLine[] = "";

const FindCase kFindCases[] = {
    {"ALabelOnTheScreenMovesOnlyTheCursor", {'/'}, "total\r", {2, 2, 0, 0}, kInfoLine},
    {"AltFAsksToo", {keys::kAltF}, "TOTAL\r", {2, 2, 0, 0}, kInfoLine},
    {"ANumberByTheTextItShows", {'/'}, "1234.50\r", {9, 4, 0, 0}, kInfoLine},
    // off the screen the row becomes the top row and the column the first one, as goto does
    {"ACellOffTheScreenBecomesTheTopLeftOne", {'/', 'n'}, "total\r", {39, 9, 39, 9}, kInfoLine},
    {"TheCodePagesLettersInTheOtherCase", {'/'}, "CAF\x90\r", {49, 1, 49, 0}, kInfoLine},
    {"TypedInEitherCase",
     {'/'},
     "\x81"
     "BER\r",
     {59, 11, 59, 11},
     kInfoLine},
    // the cell after the cursor first: A1 itself is found only once round the sheet
    {"TheStartComesLastAndSaysItWrapped",
     {'/'},
     "invoice\r",
     {0, 0, 0, 0},
     "Search wrapped to the top: invoice"},
    {"NextGoesOnAndWrapsAtTheEnd",
     {'/', 'n', 'n'},
     "total\r",
     {2, 2, 2, 2},
     "Search wrapped to the top: total"},
    {"PreviousFromTheFirstWrapsToTheLast",
     {'/', 'N'},
     "total\r",
     {39, 9, 39, 9},
     "Search wrapped to the bottom: total"},
    // back from J40 C3 is off the screen again: it becomes the top left cell
    {"PreviousThenNextComesBack", {'/', 'n', 'N'}, "total\r", {2, 2, 2, 2}, kInfoLine},
    {"NotFoundLeavesTheCursor", {'/'}, "zzz\r", {0, 0, 0, 0}, "Not found: zzz"},
    {"EscGivesUp", {'/'}, "total\x1B", {0, 0, 0, 0}, kInfoLine},
    {"AnEmptyAnswerFindsNothing", {'/'}, "\r", {0, 0, 0, 0}, kInfoLine},
    // the last text is offered again: Enter alone finds it once more
    {"TheLastTextIsOfferedAgain", {'/', '/'}, "total\r\r", {39, 9, 39, 9}, kInfoLine},
    {"EscKeepsTheLastText", {'/', '/', 'n'}, "total\rcaf\x1B", {39, 9, 39, 9}, kInfoLine},
    {"NextBeforeAnyText", {'n'}, "", {0, 0, 0, 0}, "No text to find again: press / to give one"},
    // by default a formula cell is not read: its text and its result are nowhere
    {"NoFormulaByDefault", {'/'}, "e10+\r", {0, 0, 0, 0}, "Not found: e10+"},
};

class FindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTest, TheCursorGoesWhereTheTextIs) {
  const FindCase& c = GetParam();
  TestProgram t;
  load(t);
  // A1..B2, as Alt-B twice leaves it
  t.program.viewer.marks() = MarkRange{0, 1, 0, 1, 0, 0, 0};
  t.input.type(c.typed);
  for (KeyCode key : c.keys) press(t.program, key);
  expectPlace(t, c.place, c.name);
  EXPECT_EQ(promptRowText(t), c.message.empty() ? t.program.infoLine : c.message);
  const MarkRange& marks = t.program.viewer.marks();
  EXPECT_TRUE(marks.firstCol == 0 && marks.lastCol == 1 && marks.firstRow == 0 &&
              marks.lastRow == 1 && marks.blockMarkOpen == 0)
      << "marks unchanged";
  EXPECT_EQ(t.display.beeps(), 0);
  EXPECT_TRUE(t.input.exhausted());
}

INSTANTIATE_TEST_SUITE_P(Finds, FindTest, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindWithEverythingShownTest, AFormulaIsFoundByItsTextAndByItsResult) {
  for (const char* typed : {"e10+\r", "1235.5\r"}) {
    TestProgram t;
    load(t, true);
    t.input.type(typed);
    press(t.program, '/');
    expectPlace(t, {4, 3, 0, 0}, typed);
    EXPECT_EQ(promptRowText(t), t.program.infoLine) << typed;
  }
}

TEST(FindTest, TheQuestionOffersTheLastTextOnThePromptRow) {
  TestProgram t;
  load(t);
  t.input.type("total\r");
  press(t.program, '/');
  // The second "/" finds the script empty: the editor waits for a key with the screen
  // shown (then the script's end gives it Esc). That screen is the one left here.
  t.program.viewer.carryOut('/');
  EXPECT_EQ(t.input.fallbacks(), 1);
  EXPECT_EQ(t.row(25), screenRow("Find: total"));
  EXPECT_EQ(t.attr(25, 1), kFrame);
  EXPECT_EQ(t.attr(25, 80), kFrame);    // the field runs to the row's end
  EXPECT_EQ(t.screen.cursorCol(), 12);  // the edit cursor just after the text
  EXPECT_NE(t.attr(25, 12), kFrame);
  expectPlace(t, {2, 2, 0, 0}, "Esc found nothing more");
}

TEST(FindTest, ColumnsNarrowedToNothingAreNotSearched) {
  TestProgram t;
  load(t);
  t.program.sheet.column(2)->setWidth(0);  // C, which holds C3's "Total"
  redrawWhole(t.program);
  t.input.type("total\r");
  press(t.program, '/');
  expectPlace(t, {39, 9, 39, 9}, "C passed over");
}

struct GoToCase {
  const char* name;
  std::string typed;
  Place place;  ///< afterwards; the view starts at A1
  std::string message;
};

const GoToCase kGoToCases[] = {
    {"AnAddressOnTheScreen", "C3\r", {2, 2, 0, 0}, ""},
    {"LowerCase", "c3\r", {2, 2, 0, 0}, ""},
    {"AbsoluteForms", "$c$3\r", {2, 2, 0, 0}, ""},
    {"HalfAbsolute", "C$3\r", {2, 2, 0, 0}, ""},
    {"BlanksAround", "  J40 \r", {39, 9, 39, 9}, ""},
    {"OffTheScreen", "J40\r", {39, 9, 39, 9}, ""},
    {"TheLastCell", "l60\r", {59, 11, 59, 11}, ""},
    // a range name of the file: its top-left cell
    {"ANameOnTheScreen", "totals\r", {2, 2, 0, 0}, ""},
    {"ANameOffTheScreen", "FAR\r", {39, 9, 39, 9}, ""},
    {"ANameThatReadsLikeACell", "q1\r", {9, 4, 0, 0}, ""},
    {"TheCellNotTheName", "$Q$1\r", {0, 11, 0, 11}, ""},  // beyond L: L1
    // outside the sheet: its nearest cell
    {"BeyondTheLastRow", "B9999\r", {59, 1, 59, 0}, ""},
    {"BeyondTheLastColumn", "IV2\r", {1, 11, 0, 11}, ""},
    {"BeyondBoth", "ZZ8192\r", {59, 11, 59, 11}, ""},
    // nothing to go to
    {"NotAnAddress", "total\r", {0, 0, 0, 0}, "Not a cell or a range name: total"},
    {"RowZero", "A0\r", {0, 0, 0, 0}, "Not a cell or a range name: A0"},
    {"Blanks", "   \r", {0, 0, 0, 0}, ""},
    {"Empty", "\r", {0, 0, 0, 0}, ""},
    {"Esc", "C3\x1B", {0, 0, 0, 0}, ""},
};

class GoToCellTest : public ::testing::TestWithParam<GoToCase> {};

TEST_P(GoToCellTest, F5TakesTheCursorToTheCellNamed) {
  const GoToCase& c = GetParam();
  TestProgram t;
  load(t);
  t.input.type(c.typed);
  press(t.program, keys::kF5);
  expectPlace(t, c.place, c.name);
  EXPECT_EQ(promptRowText(t), c.message.empty() ? t.program.infoLine : c.message);
  EXPECT_EQ(t.display.beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, GoToCellTest, ::testing::ValuesIn(kGoToCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GoToCellTest, ACellInAColumnNarrowedToNothingIsTheNextOneShown) {
  TestProgram t;
  load(t);
  t.program.sheet.column(2)->setWidth(0);
  redrawWhole(t.program);
  t.input.type("C3\r");
  press(t.program, keys::kF5);
  expectPlace(t, {2, 3, 0, 0}, "D3 for C3");
}

TEST(CornerKeysTest, CtrlHomeAndCtrlEndGoToTheSheetsCorners) {
  TestProgram t;
  load(t);
  EXPECT_EQ(press(t.program, keys::kCtrlEnd), Redraw::Screen);
  expectPlace(t, {59, 11, 59, 11}, "Ctrl-End");
  EXPECT_EQ(press(t.program, keys::kCtrlHome), Redraw::Screen);
  expectPlace(t, {0, 0, 0, 0}, "Ctrl-Home");
  // On the first screen Ctrl-Home only moves the cursor.
  press(t.program, keys::kDown);
  press(t.program, keys::kRight);
  EXPECT_EQ(press(t.program, keys::kCtrlHome), Redraw::Cursor);
  expectPlace(t, {0, 0, 0, 0}, "Ctrl-Home on the screen");
  EXPECT_EQ(t.display.beeps(), 0);
}

TEST(CornerKeysTest, TheCornersAreTheSheetsBounds) {
  // A sheet whose cells lie in B3..D7: the narrowed bounds are its corners.
  WorksheetWriter w;
  w.bof().range(0, 0, 9, 9).label(1, 2, "'first").label(3, 6, "'last");
  TestProgram t;
  load(t, false, w.eof().bytes());
  press(t.program, keys::kCtrlEnd);
  expectPlace(t, {6, 3, 0, 0}, "Ctrl-End");
  press(t.program, keys::kCtrlHome);
  expectPlace(t, {2, 1, 0, 0}, "Ctrl-Home");
}

TEST(QuitKeyTest, QLeavesAsEscDoes) {
  TestProgram t;
  load(t);
  const std::vector<std::string> before = t.rows();
  t.input.key("q");
  EXPECT_EQ(runViewer(t.program), kViewerQuit);
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(t.row(r), before[r - 1]) << r;
  EXPECT_EQ(t.row(25), std::string(80, ' '));
  EXPECT_EQ(t.screen.cursorRow(), 24);
  EXPECT_EQ(t.display.beeps(), 0);
}

}  // namespace
}  // namespace gridly
