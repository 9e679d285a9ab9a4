#include "viewer/line_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/key_code.h"
#include "support/test_program.h"
#include "viewer/key_wait.h"
#include "viewer/viewer_io.h"

namespace gridly {

// Found by argument-dependent lookup, so they must be in the types' own namespace.
static void PrintTo(const EditField& f, std::ostream* out) {
  *out << "[" << f.text << "] at " << f.pos << (f.insertMode ? ", inserting" : "");
}

static void PrintTo(const EditStep& s, std::ostream* out) {
  const char* ends[] = {"editing", "Enter", "Esc"};
  *out << ends[static_cast<int>(s.end)] << (s.rewrite ? ", rewrite" : "")
       << (s.cursorMoved ? ", cursor moved" : "");
}

namespace {

constexpr int kRow = 25;
constexpr int kCol = 18;
constexpr int kFg = 15;
constexpr int kBg = 1;
const uint8_t kFieldAttr = makeAttr(kFg, kBg);
const uint8_t kCursorAttr = makeAttr(kBg, kFg - 8);

using Script = std::function<void(ScriptedInput&)>;

// The editor on a field of its own, as a prompt opens one: the screen shows the field
// before every wait, and afterwards as the edit left it.
std::string edit(TestProgram& t, int col, int row, int maxLen, int fg, int bg) {
  OpenField field = openField(col, row, "", maxLen, {fg, bg});
  ViewerIo io(t.screen, t.keyboard, t.mouse, t.clock, t.program.mouseButtons,
              [&] { renderField(field, t.screen); });
  const std::string result = editLine(io, field);
  renderField(field, t.screen);
  return result;
}

// The key wait over whatever the screen shows.
std::string waitFor(TestProgram& t, int tenths, Clock* clock = nullptr) {
  ViewerIo io(t.screen, t.keyboard, t.mouse, clock != nullptr ? *clock : t.clock,
              t.program.mouseButtons, [] {});
  return waitForKey(io, tenths);
}

struct EditCase {
  const char* name;
  int maxLen;
  Script script;
  std::string result;
  std::string field;  ///< the field's cells on the screen afterwards
};

class LineEditorTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(LineEditorTest, ReturnsTheFieldAndShowsIt) {
  const EditCase& c = GetParam();
  TestProgram t;
  c.script(t.input);
  EXPECT_EQ(edit(t, kCol, kRow, c.maxLen, kFg, kBg), c.result);
  EXPECT_EQ(t.row(kRow).substr(kCol - 1, c.maxLen), c.field);
  for (int col = kCol; col < kCol + c.maxLen; ++col) {
    EXPECT_EQ(t.attr(kRow, col), kFieldAttr) << "column " << col;
  }
  EXPECT_EQ(t.display.beeps(), 0);
}

const EditCase kEditCases[] = {
    {"TwoDigits", 5, [](ScriptedInput& in) { in.type("12\r"); }, "12", "12   "},
    {"LeadingBlankStays", 5, [](ScriptedInput& in) { in.type(" 7\r"); }, " 7", " 7   "},
    {"EscGivesTheInitialText", 5, [](ScriptedInput& in) { in.type("12").keyCode(27); }, "",
     "12   "},
    {"OverwriteAtTheLastPosition", 5, [](ScriptedInput& in) { in.type("123459\r"); }, "12349",
     "12349"},
    {"InsertAtTheFirstPosition", 5,
     [](ScriptedInput& in) {
       in.type("123").keyCode(keys::kLeft).keyCode(keys::kLeft).keyCode(keys::kLeft);
       in.keyCode(keys::kIns).type("9\r");
     },
     "9123", "9123 "},
    {"InsertInAFullFieldLosesTheLast", 3,
     [](ScriptedInput& in) {
       in.type("123").keyCode(keys::kLeft).keyCode(keys::kLeft).keyCode(keys::kIns).type("9\r");
     },
     "912", "912"},
    {"SecondInsReturnsToOverwrite", 5,
     [](ScriptedInput& in) {
       in.type("123").keyCode(keys::kLeft).keyCode(keys::kLeft).keyCode(keys::kLeft);
       in.keyCode(keys::kIns).keyCode(keys::kIns).type("9\r");
     },
     "923", "923  "},
    {"BackspaceAtThree", 5,
     [](ScriptedInput& in) {
       in.type("12345").keyCode(keys::kLeft).keyCode(keys::kLeft).key("\b").type("\r");
     },
     "1345", "1345 "},
    {"BackspaceAtOneDoesNothing", 5, [](ScriptedInput& in) { in.type("\b\b7\r"); }, "7", "7    "},
    {"DelAtTheEndBlanksIt", 5,
     [](ScriptedInput& in) { in.type("12345").keyCode(keys::kDel).type("\r"); }, "1234", "1234 "},
    {"DelInTheMiddle", 5,
     [](ScriptedInput& in) {
       in.type("123").keyCode(keys::kLeft).keyCode(keys::kLeft).keyCode(keys::kDel).type("\r");
     },
     "13", "13   "},
    {"RightStopsAtTheLastCell", 5,
     [](ScriptedInput& in) {
       for (int i = 0; i < 8; ++i) in.keyCode(keys::kRight);
       in.type("x\r");
     },
     "    x", "    x"},
    {"LeftStopsAtTheFirstCell", 5,
     [](ScriptedInput& in) { in.keyCode(keys::kLeft).keyCode(keys::kLeft).type("ab\r"); }, "ab",
     "ab   "},
    {"UnknownKeysAreIgnored", 5,
     [](ScriptedInput& in) {
       in.keyCode(keys::kF1).key("\t").keyCode(keys::kUp).key("\x7F").type("4\r");
     },
     "4", "4    "},
    {"EnterOnAnEmptyField", 5, [](ScriptedInput& in) { in.type("\r"); }, "", "     "},
    // café.txt as the keyboard delivers it: é is 82h of the code page.
    {"LettersOfTheCodePageAreTyped", 10, [](ScriptedInput& in) { in.type("caf\x82.txt\r"); },
     "caf\x82.txt", "caf\x82.txt  "},
};

INSTANTIATE_TEST_SUITE_P(Keys, LineEditorTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineEditorCursorTest, TheCursorCellShowsTheColoursSwapped) {
  TestProgram t;
  OpenField field = openField(kCol, kRow, "abcde", 5, {kFg, kBg});
  field.edit.pos = 1;
  renderField(field, t.screen);
  EXPECT_EQ(t.attr(kRow, kCol), kCursorAttr);
  field.edit.pos = 3;
  renderField(field, t.screen);
  EXPECT_EQ(t.attr(kRow, kCol), kFieldAttr);
  EXPECT_EQ(t.attr(kRow, kCol + 2), kCursorAttr);
  EXPECT_EQ(t.row(kRow).substr(kCol - 1, 5), "abcde");
  EXPECT_EQ(t.screen.cursorCol(), kCol + 2);
  // The cursor's look is never taken for the cell's own.
  field.edit.pos = 4;
  renderField(field, t.screen);
  EXPECT_EQ(t.attr(kRow, kCol + 2), kFieldAttr);
}

TEST(LineEditorCursorTest, AFieldNoLongerEditedShowsNoCursor) {
  TestProgram t;
  OpenField field = openField(kCol, kRow, "", 5, {kFg, kBg});
  field.edit.text = "12   ";
  field.edit.pos = 3;
  renderField(field, t.screen);
  ASSERT_EQ(t.attr(kRow, kCol + 2), kCursorAttr);
  field.editing = false;
  renderField(field, t.screen);
  for (int col = kCol; col < kCol + 5; ++col) EXPECT_EQ(t.attr(kRow, col), kFieldAttr) << col;
  EXPECT_EQ(t.row(kRow).substr(kCol - 1, 5), "12   ");
  EXPECT_EQ(t.screen.cursorRow(), kRow);  // the terminal's cursor stays where the edit ended
  EXPECT_EQ(t.screen.cursorCol(), kCol + 2);
}

struct InvertCase {
  int fg, bg;
  uint8_t attr;
};

TEST(LineEditorCursorTest, InvertedColours) {
  const InvertCase cases[] = {
      {15, 1, 0x71},  // bright white on blue: blue on light grey
      {0, 7, 0x07},  {7, 0, 0x70},
      {14, 3, 0x63}, {31, 0, 0x70},  // blinking bright white: the cursor itself does not blink
      {20, 2, 0x42},                 // blinking red on green
  };
  for (const InvertCase& c : cases) {
    TestProgram t;
    renderField(openField(3, 3, "", 1, {c.fg, c.bg}), t.screen);
    EXPECT_EQ(t.attr(3, 3), c.attr) << c.fg << "/" << c.bg;
  }
}

// The screen as the user saw it while the editor waited for the last time: the scripted
// pause makes it wait, and every wait presents the screen.
struct VisibleCase {
  const char* name;
  Script script;
  char ch;  ///< at the field's last cell
};

TEST(LineEditorCursorTest, TheCursorStaysVisibleWhereTheFieldWasRewritten) {
  const VisibleCase cases[] = {
      {"typing at the last position", [](ScriptedInput& in) { in.type("12345"); }, '5'},
      {"Del at the last position", [](ScriptedInput& in) { in.type("12345").keyCode(keys::kDel); },
       ' '},
  };
  for (const VisibleCase& c : cases) {
    TestProgram t;
    c.script(t.input);
    t.input.pause(1).type("\r");
    edit(t, kCol, kRow, 5, kFg, kBg);
    const std::vector<ScreenCell>& cells = t.display.lastCells();
    ASSERT_EQ(cells.size(), 25u * 80u);
    const auto cell = [&](int col) { return cells[(kRow - 1) * 80 + (col - 1)]; };
    EXPECT_EQ(cell(kCol + 4).ch, c.ch) << c.name;
    EXPECT_EQ(cell(kCol + 4).attr, kCursorAttr) << c.name;
    EXPECT_EQ(cell(kCol + 3).attr, kFieldAttr) << c.name;
  }
}

class LineEditorMouseTest : public ::testing::Test {
 protected:
  LineEditorMouseTest() : t(2, 50) {
    t.program.mouseButtons = t.mouse.detectMouse();
    t.mouse.moveMouse(7, 40);
    t.mouse.showMouse();
  }
  TestProgram t;
};

TEST_F(LineEditorMouseTest, ALeftClickEndsTheEditAsEnterDoes) {
  t.input.type("ab").click(kRow, kCol + 1);
  EXPECT_EQ(edit(t, kCol, kRow, 5, kFg, kBg), "ab");
}

TEST_F(LineEditorMouseTest, ARightClickEndsTheEditAsEnterDoes) {
  t.input.type("ab").click(kRow, kCol + 4, true);
  EXPECT_EQ(edit(t, kCol, kRow, 5, kFg, kBg), "ab");
}

TEST_F(LineEditorMouseTest, AClickBeforeTheEditDoesNotEndIt) {
  t.input.click(3, 3);
  t.keyboard.readKey();  // the press reaches the driver before the editor starts
  t.input.type("ok\r");
  EXPECT_EQ(edit(t, kCol, kRow, 5, kFg, kBg), "ok");
}

TEST_F(LineEditorMouseTest, ThePointerMovesTheEditCursorWithinTheField) {
  t.input.move(kRow, kCol + 2).type("x");
  t.input.move(kRow - 3, kCol + 30).type("y");  // past the field: held on its last cell
  t.input.move(kRow, 1).type("z\r");            // before it: its first cell
  EXPECT_EQ(edit(t, kCol, kRow, 5, kFg, kBg), "z x y");
  EXPECT_EQ(t.row(kRow).substr(kCol - 1, 6), "z x y ");
}

TEST_F(LineEditorMouseTest, KeyMovesTakeThePointerAlong) {
  // The pause makes the editor look at the pointer: it must stand on the edit cursor, or
  // the cursor would jump to it.
  t.input.type("abc").keyCode(keys::kLeft).pause(1).type("Z\r");
  EXPECT_EQ(edit(t, kCol, kRow, 5, kFg, kBg), "abZ");
}

TEST_F(LineEditorMouseTest, ThePointerComesBackFreeOnTheWholeScreen) {
  t.screen.setTextLines(50);
  t.mouse.setScreenLines(50);
  t.mouse.moveMouse(44, 60);
  t.input.type("1\r");
  edit(t, kCol, 48, 5, kFg, kBg);
  int row = 0, col = 0;
  t.mouse.readMousePosition(row, col);
  EXPECT_EQ(row, 44);
  EXPECT_EQ(col, 60);
  EXPECT_TRUE(t.mouse.pointerVisible());
  // Every line of the 50-line screen is reachable again, not only the top 25.
  t.mouse.moveMouse(50, 80);
  t.mouse.readMousePosition(row, col);
  EXPECT_EQ(row, 50);
  EXPECT_EQ(col, 80);
}

TEST_F(LineEditorMouseTest, ThePointerIsHiddenWhileEditing) {
  t.input.pause(1).type("\r");
  edit(t, kCol, kRow, 5, kFg, kBg);
  EXPECT_EQ(t.display.lastPointerRow(), 0);  // presented while waiting: no pointer drawn
  EXPECT_TRUE(t.mouse.pointerVisible());
}

struct KeyCase {
  const char* name;
  EditField before;
  KeyCode key;
  EditField after;
  EditStep step;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

class ApplyEditKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ApplyEditKeyTest, ChangesTheFieldAndSaysWhatToShow) {
  const KeyCase& c = GetParam();
  EditField field = c.before;
  EXPECT_EQ(applyEditKey(field, c.key), c.step);
  EXPECT_EQ(field, c.after);
}

using End = EditStep::End;
constexpr EditStep kNothing{};
constexpr EditStep kMoved{End::None, false, true};
constexpr EditStep kRewritten{End::None, true, false};
constexpr EditStep kRewrittenAndMoved{End::None, true, true};

const KeyCase kKeyCases[] = {
    {"TypeAtTheStart", {"     ", 1}, '1', {"1    ", 2}, kRewrittenAndMoved},
    {"TypeInTheMiddle", {"12   ", 3}, '3', {"123  ", 4}, kRewrittenAndMoved},
    {"TypeABlank", {"     ", 1}, ' ', {"     ", 2}, kRewrittenAndMoved},
    {"TypeTheTilde", {"     ", 1}, '~', {"~    ", 2}, kRewrittenAndMoved},
    {"TypeAtTheLastPositionStaysThere", {"1234 ", 5}, '9', {"12349", 5}, kRewritten},
    {"OverwriteInTheMiddle", {"12345", 2}, 'x', {"1x345", 3}, kRewrittenAndMoved},
    {"InsertPushesTheRestRight", {"123  ", 1, true}, '9', {"9123 ", 2, true}, kRewrittenAndMoved},
    {"InsertInAFullFieldLosesTheLast", {"123", 2, true}, '9', {"192", 3, true}, kRewrittenAndMoved},
    {"InsertAtTheLastPosition", {"123", 3, true}, '9', {"129", 3, true}, kRewritten},
    {"BackspaceDeletesBeforeTheCursor",
     {"12345", 3},
     keys::kBackspace,
     {"1345 ", 2},
     kRewrittenAndMoved},
    {"BackspaceAtTheStartDoesNothing", {"12   ", 1}, keys::kBackspace, {"12   ", 1}, kNothing},
    {"DelDeletesUnderTheCursor", {"123  ", 2}, keys::kDel, {"13   ", 2}, kRewritten},
    {"DelAtTheLastPositionBlanksIt", {"12345", 5}, keys::kDel, {"1234 ", 5}, kRewritten},
    {"LeftMoves", {"123  ", 3}, keys::kLeft, {"123  ", 2}, kMoved},
    {"LeftStopsAtTheFirstCell", {"123  ", 1}, keys::kLeft, {"123  ", 1}, kNothing},
    {"RightMoves", {"123  ", 3}, keys::kRight, {"123  ", 4}, kMoved},
    {"RightStopsAtTheLastCell", {"123  ", 5}, keys::kRight, {"123  ", 5}, kNothing},
    {"InsTurnsInsertOn", {"123  ", 2}, keys::kIns, {"123  ", 2, true}, kNothing},
    {"InsTurnsInsertOff", {"123  ", 2, true}, keys::kIns, {"123  ", 2, false}, kNothing},
    {"EnterEnds", {"12   ", 3}, keys::kEnter, {"12   ", 3}, {End::Enter, false, false}},
    {"EscEnds", {"12   ", 3}, keys::kEscape, {"12   ", 3}, {End::Escape, false, false}},
    {"NoKey", {"12   ", 3}, keys::kNone, {"12   ", 3}, kNothing},
    {"AControlCharacter", {"12   ", 3}, '\t', {"12   ", 3}, kNothing},
    {"TheDeleteCharacter", {"12   ", 3}, 127, {"12   ", 3}, kNothing},
    {"ALetterBeyondAscii", {"12   ", 3}, 0x82, {"12\x82  ", 4}, kRewrittenAndMoved},
    {"InsertALetterBeyondAscii",
     {"xy   ", 1, true},
     0xA4,
     {"\xA4xy  ", 2, true},
     kRewrittenAndMoved},
    {"TheLastCodeOfTheCodePage", {"12   ", 3}, 0xFF, {"12\xFF  ", 4}, kRewrittenAndMoved},
    {"TheCodeBeyondTheCodePage", {"12   ", 3}, 0x100, {"12   ", 3}, kNothing},
    {"AFunctionKey", {"12   ", 3}, keys::kF1, {"12   ", 3}, kNothing},
    {"UpAndDownAreNotTheEditors", {"12   ", 3}, keys::kUp, {"12   ", 3}, kNothing},
    {"AOneCellField", {" ", 1}, 'z', {"z", 1}, kRewritten},
};

INSTANTIATE_TEST_SUITE_P(Keys, ApplyEditKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
  std::string text;
  int pos;
  std::string deleted;
  std::string inserted;
};

TEST(LineEditorTextTest, DeleteAndInsertKeepTheLength) {
  const TextCase cases[] = {
      {"12345", 3, "1245 ", "12 34"},
      {"12345", 1, "2345 ", " 1234"},
      {"12345", 5, "1234 ", "1234 "},
      {"12345", 0, "12345", "12345"},
      {"12345", 6, "12345", "12345"},
      {"12345", -1, "12345", "12345"},
      {"", 1, "", ""},
  };
  for (const TextCase& c : cases) {
    std::string deleted = c.text;
    deleteCharAt(deleted, c.pos);
    EXPECT_EQ(deleted, c.deleted) << c.text << " at " << c.pos;
    std::string inserted = c.text;
    insertBlankAt(inserted, c.pos);
    EXPECT_EQ(inserted, c.inserted) << c.text << " at " << c.pos;
  }
}

struct OpenCase {
  std::string text;
  int maxLen;
  std::string field;
  int pos;
};

TEST(OpenFieldTest, TheCursorStandsAfterTheTextAndNeverPastTheField) {
  const OpenCase cases[] = {
      {"", 5, "     ", 1},      {"12", 5, "12   ", 3},     {"1234", 5, "1234 ", 5},
      {"12345", 5, "12345", 5}, {"123456", 5, "12345", 5}, {"", 1, " ", 1},
  };
  for (const OpenCase& c : cases) {
    const OpenField field = openField(kCol, kRow, c.text, c.maxLen, {kFg, kBg});
    EXPECT_EQ(field.edit.text, c.field) << c.text;
    EXPECT_EQ(field.edit.pos, c.pos) << c.text;
    EXPECT_FALSE(field.edit.insertMode) << c.text;
    EXPECT_EQ(field.initial, c.text) << c.text;
  }
}

TEST(OpenFieldTest, AFieldOfNoCellsGivesItsTextBackAtOnce) {
  TestProgram t;
  t.input.type("typed\r");
  OpenField field = openField(kCol, kRow, "kept", 0, {kFg, kBg});
  ViewerIo io(t.screen, t.keyboard, t.mouse, t.clock, t.program.mouseButtons, [] {});
  EXPECT_EQ(editLine(io, field), "kept");
  EXPECT_EQ(t.keyboard.readKey(), "t");  // no key was read
}

struct PointerCase {
  int pos;         ///< before
  int pointerCol;  ///< the pointer's screen column
  int after;
  bool moved;
};

TEST(OpenFieldTest, ThePointerTakesTheCursorToTheNearestFieldCell) {
  const PointerCase cases[] = {
      {1, kCol + 2, 3, true},  {3, kCol + 2, 3, false}, {1, kCol + 4, 5, true},
      {2, kCol + 30, 5, true}, {5, 1, 1, true},         {1, kCol - 1, 1, false},
  };
  for (const PointerCase& c : cases) {
    OpenField field = openField(kCol, kRow, "", 5, {kFg, kBg});
    field.edit.pos = c.pos;
    EXPECT_EQ(followPointer(field, c.pointerCol), c.moved) << c.pos << " to " << c.pointerCol;
    EXPECT_EQ(field.edit.pos, c.after) << c.pos << " to " << c.pointerCol;
  }
}

struct FitCase {
  int col;             ///< the field's first screen column
  std::string text;    ///< the field before, as long as it is
  int pos;             ///< the edit cursor before
  int oldColumns;      ///< the screen's width before
  int newColumns;      ///< and after
  std::string fitted;  ///< the field after
  int fittedPos;
};

TEST(OpenFieldTest, AFieldKeepsToTheWidthOfAResizedScreen) {
  const FitCase cases[] = {
      // A field to the right edge follows the edge, narrower or wider.
      {7, "toner" + std::string(121, ' '), 6, 132, 100, "toner" + std::string(89, ' '), 6},
      {7, "toner" + std::string(69, ' '), 6, 80, 132, "toner" + std::string(121, ' '), 6},
      // What no longer fits goes, and the cursor stays on the last cell.
      {7, std::string(126, 'x'), 126, 132, 80, std::string(74, 'x'), 74},
      // A field that ends before the edge stays as it is while it fits.
      {30, std::string(40, ' '), 1, 132, 80, std::string(40, ' '), 1},
      {30, std::string(40, ' '), 1, 80, 200, std::string(40, ' '), 1},
      // A field of no cells takes none.
      {30, "", 1, 132, 80, "", 1},
  };
  for (const FitCase& c : cases) {
    OpenField field = openField(c.col, kRow, "", static_cast<int>(c.text.size()), {kFg, kBg});
    field.edit.text = c.text;
    field.edit.pos = c.pos;
    fitFieldToWidth(field, c.oldColumns, c.newColumns);
    EXPECT_EQ(field.edit.text, c.fitted) << c.oldColumns << " to " << c.newColumns;
    EXPECT_EQ(field.edit.pos, c.fittedPos) << c.oldColumns << " to " << c.newColumns;
  }
}

TEST(OpenFieldTest, TheTextEnteredLosesItsTrailingBlanksOnly) {
  EXPECT_EQ(enteredText({"12   ", 3}), "12");
  EXPECT_EQ(enteredText({" 7   ", 3}), " 7");
  EXPECT_EQ(enteredText({"     ", 1}), "");
  EXPECT_EQ(enteredText({"a b c", 5}), "a b c");
}

class WaitForKeyTest : public ::testing::Test {
 protected:
  WaitForKeyTest() : t(2) { t.program.mouseButtons = t.mouse.detectMouse(); }
  double elapsed() { return t.clock.secondsSinceMidnight() - start; }
  TestProgram t;
  double start = t.clock.secondsSinceMidnight();
};

TEST_F(WaitForKeyTest, TimesOutAfterItsLimit) {
  t.input.pause(10);
  EXPECT_EQ(waitFor(t, 50), "");
  EXPECT_DOUBLE_EQ(elapsed(), 5.0);
}

TEST_F(WaitForKeyTest, ZeroWaitsAHundredMinutes) {
  t.input.pause(5999).key("a");
  EXPECT_EQ(waitFor(t, 0), "a");
  EXPECT_DOUBLE_EQ(elapsed(), 5999.0);

  t.input.pause(7000);
  const double before = t.clock.secondsSinceMidnight();
  EXPECT_EQ(waitFor(t, 0), "");
  EXPECT_DOUBLE_EQ(t.clock.secondsSinceMidnight() - before, 6000.0);
}

TEST_F(WaitForKeyTest, KeysAndClicks) {
  struct Case {
    const char* name;
    Script script;
    std::string key;
  };
  const Case cases[] = {
      {"plain key", [](ScriptedInput& in) { in.pause(1).key("q"); }, "q"},
      {"extended key", [](ScriptedInput& in) { in.pause(1).keyCode(keys::kPgDn); },
       std::string("\0Q", 2)},
      {"left click", [](ScriptedInput& in) { in.pause(1).click(5, 5); }, "X"},
      {"right click", [](ScriptedInput& in) { in.pause(1).click(5, 5, true); }, "X"},
      {"keys waiting are discarded", [](ScriptedInput& in) { in.type("ab").pause(1).key("c"); },
       "c"},
  };
  for (const Case& c : cases) {
    TestProgram p(2);
    p.program.mouseButtons = p.mouse.detectMouse();
    c.script(p.input);
    EXPECT_EQ(waitFor(p, 50), c.key) << c.name;
  }
}

TEST_F(WaitForKeyTest, WithoutAMouseClicksAreNotLookedAt) {
  TestProgram p(0);
  p.input.pause(1).click(5, 5).pause(1).key("k");
  EXPECT_EQ(waitFor(p, 50), "k");
}

TEST_F(WaitForKeyTest, APressMadeBeforeTheWaitEndsItAtOnce) {
  t.mouse.report({MouseReport::Action::Press, MouseReport::Button::Left, 3, 3});
  t.input.pause(10);
  EXPECT_EQ(waitFor(t, 50), "X");
  EXPECT_DOUBLE_EQ(elapsed(), 0.0);
}

// The time of day starts again at 0 after midnight.
class MidnightClock final : public Clock {
 public:
  explicit MidnightClock(FakeClock& base) : base_(base) {}
  double secondsSinceMidnight() override {
    return std::fmod(base_.secondsSinceMidnight(), 86400.0);
  }
  CalendarDate today() override { return base_.today(); }

 private:
  FakeClock& base_;
};

TEST_F(WaitForKeyTest, AWaitOverMidnightStillEnds) {
  MidnightClock midnight(t.clock);
  t.clock.set(86398.0);
  t.input.pause(3).pause(10);
  EXPECT_EQ(waitFor(t, 50, &midnight), "");
  EXPECT_DOUBLE_EQ(t.clock.secondsSinceMidnight() - 86398.0, 5.0);
}

}  // namespace
}  // namespace gridly
