#include "platform/terminal_display.h"

#include <gtest/gtest.h>

#include "platform/code_page_437.h"
#include "platform/terminal_output.h"
#include "platform/text_screen.h"
#include "platform/vt_screen.h"

namespace gridly {
namespace {

TerminalCaps capsOf(const std::string& term) {
  std::string message;
  auto caps = loadTerminalCaps(term, message);
  EXPECT_TRUE(caps.has_value()) << message;
  return caps.value_or(ansiTerminalCaps());
}

// A display on a fixed terminal type whose bytes go to a string, and the model of the
// terminal that shows them.
struct DisplayRig {
  explicit DisplayRig(const std::string& term = "xterm-256color", TerminalSize size = {25, 80},
                      bool utf8 = true)
      : DisplayRig(capsOf(term), size, utf8) {}
  DisplayRig(TerminalCaps caps, TerminalSize size, bool utf8)
      : size(size),
        display(
            std::move(caps), out, [this] { return this->size; }, utf8),
        screen(display),
        vt(size.rows, size.columns) {}

  /// Presents the screen and hands the bytes to the terminal model; returns them.
  std::string present(int pointerRow = 0, int pointerCol = 0) {
    screen.present(pointerRow, pointerCol);
    std::string bytes = out.take();
    vt.feed(bytes);
    return bytes;
  }

  TerminalSize size;
  StringOutput out;
  TerminalDisplay display;
  TextScreen screen;
  VtScreen vt;
};

TEST(TerminalDisplayTest, FirstPresentationClearsAndShowsEveryCell) {
  DisplayRig rig;
  rig.screen.setColors(15, 1);
  rig.screen.clearScreen();
  rig.screen.putText("Hello", 1, 1);
  rig.screen.putTextAttr("bottom right", 25, 69, 0x4E);
  rig.screen.setCursor(3, 7);
  const std::string bytes = rig.present();
  EXPECT_EQ(bytes.substr(0, 13), "\x1b(B\x1b[m\x1b[H\x1b[2J");
  EXPECT_TRUE(rig.vt.problems().empty()) << rig.vt.problems().front();
  EXPECT_EQ(rig.vt.rowText(1).substr(0, 5), "Hello");
  EXPECT_EQ(rig.vt.rowText(25).substr(68), "bottom right");
  EXPECT_EQ(rig.vt.at(1, 80).bg, 4);  // every cell in blue, also the ones never written to
  EXPECT_EQ(rig.vt.at(25, 80).fg, 11);
  EXPECT_EQ(rig.vt.cursorRow(), 3);
  EXPECT_EQ(rig.vt.cursorCol(), 7);
}

TEST(TerminalDisplayTest, AnUnchangedFrameSendsNothing) {
  DisplayRig rig;
  rig.screen.writeText("text", true);
  rig.present();
  EXPECT_EQ(rig.present(), "");
  EXPECT_EQ(rig.present(), "");
}

TEST(TerminalDisplayTest, MovingTheCellCursorSendsTwoCellsAndTheCursorAddress) {
  DisplayRig rig;
  rig.screen.setColors(15, 0);
  rig.screen.clearScreen();
  rig.screen.putText("x", 4, 11);
  rig.screen.putText("y", 4, 20);
  rig.screen.fillAttr(4, 11, 4, 11, 0x1F);
  rig.present();
  // The highlight moves from column 11 to column 20; the text cursor stays at 1,1.
  rig.screen.fillAttr(4, 11, 4, 11, 0x0F);
  rig.screen.fillAttr(4, 20, 4, 20, 0x1F);
  // The last cell painted (25,80) left the pen at white on black.
  EXPECT_EQ(rig.present(), "\x1b[4;11Hx\x1b[4;20H\x1b[44my\x1b[1;1H");
  EXPECT_EQ(rig.vt.at(4, 11).bg, 0);
  EXPECT_EQ(rig.vt.at(4, 20).bg, 4);
  EXPECT_TRUE(rig.vt.problems().empty());
}

TEST(TerminalDisplayTest, NeighbouringChangesShareOneCursorAddress) {
  DisplayRig rig;
  rig.present();
  rig.screen.putText("abc", 2, 5);
  rig.screen.setCursor(2, 8);
  EXPECT_EQ(rig.present(), "\x1b[2;5Habc");
  // A short gap of unchanged blanks is cheaper sent again than skipped.
  rig.screen.putText("Type EXIT to", 3, 1);
  rig.screen.setCursor(4, 1);
  EXPECT_EQ(rig.present(), "\x1b[3;1HType EXIT to\x1b[4;1H");
  // A long one is not.
  rig.screen.putText("a", 5, 1);
  rig.screen.putText("b", 5, 40);
  rig.screen.setCursor(5, 41);
  EXPECT_EQ(rig.present(), "\x1b[5;1Ha\x1b[5;40Hb");
  EXPECT_TRUE(rig.vt.problems().empty());
  EXPECT_EQ(rig.vt.rowText(3).substr(0, 13), "Type EXIT to ");
}

struct ColourCase {
  uint8_t attr;
  int fg, bg;
  bool bold, blink, reverse;
};

TEST(TerminalDisplayTest, PcColoursBecomeTheTerminalsColours) {
  // PC colour numbers run blue, green, cyan, red, magenta, brown; ANSI runs red, green,
  // yellow, blue, magenta, cyan.
  const ColourCase sixteen[] = {
      {0x07, 7, 0, false, false, false},  {0x1F, 15, 4, false, false, false},
      {0x4E, 11, 1, false, false, false}, {0x3E, 11, 6, false, false, false},
      {0x70, 0, 7, false, false, false},  {0x25, 5, 2, false, false, false},
      {0x61, 4, 3, false, false, false},  {0x08, 8, 0, false, false, false},
      {0x8F, 15, 0, false, true, false},  {0xC9, 12, 1, false, true, false},
      {0x5B, 14, 5, false, false, false}, {0x2A, 10, 2, false, false, false},
  };
  const ColourCase eight[] = {
      {0x1F, 7, 4, true, false, false},
      {0x4E, 3, 1, true, false, false},
      {0x07, 7, 0, false, false, false},
      {0x8C, 1, 0, true, true, false},
  };
  const ColourCase none[] = {
      {0x07, -1, -1, false, false, false}, {0x70, -1, -1, false, false, true},
      {0x0F, -1, -1, true, false, false},  {0x1F, -1, -1, true, false, true},
      {0x87, -1, -1, false, true, false},
  };
  struct Terminal {
    const char* term;
    const ColourCase* cases;
    size_t count;
  };
  const Terminal terminals[] = {{"xterm-256color", sixteen, std::size(sixteen)},
                                {"xterm", eight, std::size(eight)},
                                {"vt100", none, std::size(none)}};
  for (const Terminal& t : terminals) {
    DisplayRig rig(t.term);
    for (size_t i = 0; i < t.count; ++i) {
      rig.screen.putTextAttr("#", 1, static_cast<int>(i) + 1, t.cases[i].attr);
    }
    rig.present();
    EXPECT_TRUE(rig.vt.problems().empty()) << t.term << ": " << rig.vt.problems().front();
    for (size_t i = 0; i < t.count; ++i) {
      const ColourCase& c = t.cases[i];
      const VtCell& cell = rig.vt.at(1, static_cast<int>(i) + 1);
      SCOPED_TRACE(std::string(t.term) + " attr " + std::to_string(c.attr));
      EXPECT_EQ(cell.fg, c.fg);
      EXPECT_EQ(cell.bg, c.bg);
      EXPECT_EQ(cell.bold, c.bold);
      EXPECT_EQ(cell.blink, c.blink);
      EXPECT_EQ(cell.reverse, c.reverse);
    }
  }
}

TEST(TerminalDisplayTest, EveryCodeIsOneGlyphInItsOwnCell) {
  for (bool utf8 : {true, false}) {
    DisplayRig rig("xterm-256color", {25, 80}, utf8);
    for (int code = 0; code < 256; ++code) {
      const std::string one(1, static_cast<char>(code));
      rig.screen.putText(one, code / 64 + 1, code % 64 + 1);
    }
    rig.present();
    EXPECT_TRUE(rig.vt.problems().empty()) << utf8 << ": " << rig.vt.problems().front();
    for (int code = 0; code < 256; ++code) {
      const char32_t shown = rig.vt.at(code / 64 + 1, code % 64 + 1).ch;
      if (utf8) {
        EXPECT_EQ(shown, cp437ToUnicode(static_cast<uint8_t>(code))) << code;
      } else {
        EXPECT_TRUE(shown >= 0x20 && shown < 0x7F) << code;
      }
    }
  }
}

TEST(TerminalDisplayTest, GlyphsAppearAsTheirUnicodeCharactersOrAsciiStandIns) {
  struct GlyphCase {
    uint8_t code;
    const char* utf8;
    char ascii;
  };
  const GlyphCase cases[] = {
      {0x00, " ", ' '}, {0x01, "☺", '@'}, {0x03, "♥", '*'}, {0x18, "↑", '^'}, {0x19, "↓", 'v'},
      {0x1A, "→", '>'}, {0x1B, "←", '<'}, {0x7F, "⌂", '^'}, {0x82, "é", 'e'}, {0xB0, "░", '#'},
      {0xB3, "│", '|'}, {0xC4, "─", '-'}, {0xC9, "╔", '+'}, {0xCD, "═", '='}, {0xDB, "█", '#'},
      {0xE1, "ß", 'B'}, {0xFB, "√", 'v'}, {0xFF, " ", ' '}, {'A', "A", 'A'},
  };
  DisplayRig utf8Rig("xterm-256color", {25, 80}, true);
  DisplayRig asciiRig("xterm-256color", {25, 80}, false);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string one(1, static_cast<char>(cases[i].code));
    utf8Rig.screen.putText(one, 1, static_cast<int>(i) + 1);
    asciiRig.screen.putText(one, 1, static_cast<int>(i) + 1);
  }
  utf8Rig.present();
  asciiRig.present();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const int col = static_cast<int>(i) + 1;
    std::string shown;
    appendUtf8(utf8Rig.vt.at(1, col).ch, shown);
    EXPECT_EQ(shown, cases[i].utf8) << int(cases[i].code);
    EXPECT_EQ(asciiRig.vt.at(1, col).ch, static_cast<char32_t>(cases[i].ascii))
        << int(cases[i].code);
  }
}

TEST(TerminalDisplayTest, ASmallTerminalShowsTheTopLeftPartWithoutScrolling) {
  for (TerminalSize size : {TerminalSize{20, 80}, TerminalSize{25, 60}, TerminalSize{10, 40}}) {
    DisplayRig rig("xterm-256color", size, true);
    for (int row = 1; row <= 25; ++row) {
      rig.screen.putText("row " + std::to_string(row) + std::string(80, '.'), row, 1);
    }
    rig.screen.setCursor(24, 70);
    rig.present();
    SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.columns));
    EXPECT_TRUE(rig.vt.problems().empty()) << rig.vt.problems().front();
    for (int row = 1; row <= size.rows; ++row) {
      const std::string expected =
          ("row " + std::to_string(row) + std::string(80, '.')).substr(0, size.columns);
      EXPECT_EQ(rig.vt.rowText(row), expected);
    }
    EXPECT_EQ(rig.vt.cursorRow(), std::min(24, size.rows));
    EXPECT_EQ(rig.vt.cursorCol(), std::min(70, size.columns));
  }
}

TEST(TerminalDisplayTest, AResizeOrAnInvalidationRepaintsEverything) {
  DisplayRig rig("xterm-256color", {20, 80}, true);
  rig.screen.putText("last row", 25, 1);
  rig.present();
  EXPECT_EQ(rig.vt.clears(), 1);
  // Taller now: the rows that were cut off appear, and the whole screen is sent again.
  rig.size = {30, 100};
  rig.vt = VtScreen(30, 100);
  rig.present();
  EXPECT_EQ(rig.vt.clears(), 1);
  EXPECT_EQ(rig.vt.rowText(25).substr(0, 8), "last row");
  EXPECT_EQ(rig.display.rows(), 30);
  EXPECT_EQ(rig.display.columns(), 100);
  // A shell drew over the screen: everything comes back.
  rig.vt = VtScreen(30, 100);
  rig.vt.feed("junk from the shell");
  rig.display.invalidate();
  rig.present();
  EXPECT_EQ(rig.vt.clears(), 1);
  EXPECT_EQ(rig.vt.rowText(1), std::string(100, ' '));
  EXPECT_EQ(rig.vt.rowText(25).substr(0, 9), "last row ");
  // Switching to 43 lines is a new picture too.
  rig.screen.setTextLines(43);
  rig.screen.putText("row 43", 43, 1);
  rig.size = {43, 80};
  rig.vt = VtScreen(43, 80);
  rig.present();
  EXPECT_EQ(rig.vt.rowText(43).substr(0, 6), "row 43");
  EXPECT_TRUE(rig.vt.problems().empty()) << rig.vt.problems().front();
}

TEST(TerminalDisplayTest, AScreenAsLargeAsItsWindowShowsEveryCellToTheEdges) {
  DisplayRig rig("xterm-256color", {60, 200}, true);
  rig.screen.resize(60, 200);
  rig.screen.setColors(15, 0);
  rig.screen.clearScreen();
  rig.screen.putTextAttr(std::string(200, '='), 1, 1, 0x1F);
  rig.screen.putTextAttr("far", 30, 190, 0x1F);
  rig.screen.putTextAttr("corner", 60, 195, 0x1F);
  rig.screen.setCursor(30, 190);
  rig.present();
  EXPECT_TRUE(rig.vt.problems().empty()) << rig.vt.problems().front();
  EXPECT_EQ(rig.vt.rowText(1), std::string(200, '='));
  EXPECT_EQ(rig.vt.rowText(30).substr(189, 3), "far");
  EXPECT_EQ(rig.vt.rowText(60).substr(194), "corner");
  EXPECT_EQ(rig.vt.at(60, 200).bg, 4);
  EXPECT_EQ(rig.vt.cursorCol(), 190);

  // A cell far to the right costs what it costs at the left: its cells and the addresses
  // (none for the first, where the terminal's cursor already stands).
  rig.screen.fillAttr(30, 190, 30, 192, 0x0F);
  rig.screen.fillAttr(31, 190, 31, 192, 0x1F);
  rig.screen.setCursor(31, 190);
  EXPECT_EQ(rig.present(), "\x1b[40mfar\x1b[31;190H\x1b[44m   \x1b[31;190H");
  EXPECT_EQ(rig.vt.at(31, 191).bg, 4);
  EXPECT_EQ(rig.vt.at(30, 191).bg, 0);
}

TEST(TerminalDisplayTest, AScreenThatChangesItsWidthIsSentWholeAtItsNewWidth) {
  DisplayRig rig("xterm-256color", {43, 132}, true);
  rig.screen.putText("classic", 25, 1);
  rig.present();
  EXPECT_EQ(rig.vt.clears(), 1);
  rig.screen.resize(43, 132);
  rig.screen.putText("wide", 43, 129);
  rig.present();
  EXPECT_EQ(rig.vt.clears(), 2);
  EXPECT_EQ(rig.vt.rowText(25).substr(0, 7), "classic");
  EXPECT_EQ(rig.vt.rowText(43).substr(128), "wide");
  // Narrower again, on the same terminal: the cells past the screen's edge are blank.
  rig.screen.resize(43, 100);
  rig.present();
  EXPECT_EQ(rig.vt.clears(), 3);
  EXPECT_EQ(rig.vt.rowText(43), std::string(132, ' '));
  EXPECT_EQ(rig.present(), "");
  EXPECT_TRUE(rig.vt.problems().empty()) << rig.vt.problems().front();
}

TEST(TerminalDisplayTest, ThePointerCellIsShownInverted) {
  DisplayRig rig;
  rig.screen.setColors(15, 1);
  rig.screen.clearScreen();
  rig.present(3, 5);
  // The driver flips the colour bits: bright white on blue (1Fh) becomes dark grey on
  // brown (68h).
  EXPECT_EQ(rig.vt.at(3, 5).fg, 8);
  EXPECT_EQ(rig.vt.at(3, 5).bg, 3);
  EXPECT_EQ(rig.vt.at(3, 6).bg, 4);
  // Moving it repaints the two cells only.
  const std::string bytes = rig.present(3, 6);
  EXPECT_EQ(rig.vt.at(3, 5).bg, 4);
  EXPECT_EQ(rig.vt.at(3, 6).bg, 3);
  EXPECT_EQ(bytes, "\x1b[3;5H \x1b[90m\x1b[43m \x1b[1;1H");
}

TEST(TerminalDisplayTest, TheLastCellIsLeftAloneWhereWritingItWouldScroll) {
  TerminalCaps caps = capsOf("ansi");
  ASSERT_TRUE(caps.autoMargins);
  ASSERT_FALSE(caps.eatNewlineGlitch);
  DisplayRig rig(caps, {25, 80}, true);
  rig.screen.putText("abcd", 25, 77);
  rig.present();
  EXPECT_EQ(rig.vt.rowText(25).substr(76), "abc ");
  EXPECT_TRUE(rig.vt.problems().empty()) << rig.vt.problems().front();
}

TEST(TerminalDisplayTest, FinishLeavesThePictureAndPutsTheShellOnTheNextRow) {
  DisplayRig rig;
  rig.screen.setColors(15, 1);
  rig.screen.clearScreen();
  rig.screen.writeText("Last words", true);
  rig.present();
  rig.display.finish();
  const std::string bytes = rig.out.take();
  EXPECT_EQ(bytes, "\x1b(B\x1b[m\x1b[?12l\x1b[?25h\r\n");
  rig.vt.feed(bytes);
  EXPECT_EQ(rig.vt.rowText(1).substr(0, 10), "Last words");
  EXPECT_EQ(rig.vt.cursorRow(), 3);
  EXPECT_EQ(rig.vt.cursorCol(), 1);
}

TEST(TerminalDisplayTest, TheBellIsSentAtOnce) {
  DisplayRig rig;
  rig.screen.beep();
  rig.vt.feed(rig.out.take());
  EXPECT_EQ(rig.vt.bells(), 1);
}

}  // namespace
}  // namespace gridly
