#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include "platform/headless_display.h"
#include "platform/mouse_driver.h"

namespace gridly {
namespace {

struct AttrCase {
  int fg, bg;
  uint8_t attr;
};

TEST(MakeAttrTest, PacksForegroundBlinkAndBackground) {
  const AttrCase cases[] = {{15, 1, 0x1F}, {0, 7, 0x70},  {15, 0, 0x0F},
                            {14, 3, 0x3E}, {31, 0, 0x8F}, {0, 9, 0x90}};
  for (const AttrCase& c : cases) {
    EXPECT_EQ(makeAttr(c.fg, c.bg), c.attr) << c.fg << "," << c.bg;
    int16_t stored = -1;
    makeAttr(c.fg, c.bg, stored);
    EXPECT_EQ(stored, c.attr) << c.fg << "," << c.bg;
  }
}

class TextScreenTest : public ::testing::Test {
 protected:
  HeadlessDisplay display{25, 80};
  TextScreen screen{display};
};

TEST_F(TextScreenTest, PutTextKeepsEachCellsAttribute) {
  screen.fillAttr(1, 1, 1, 2, 0x1F);
  screen.fillAttr(1, 3, 1, 4, 0x70);
  screen.putText("ABCD", 1, 1);
  EXPECT_EQ(screen.rowText(1).substr(0, 4), "ABCD");
  EXPECT_EQ(screen.readScreenAttr(1, 2), 0x1F);
  EXPECT_EQ(screen.readScreenAttr(1, 3), 0x70);
  screen.putText("", 1, 1);
  EXPECT_EQ(screen.rowText(1).substr(0, 4), "ABCD");
}

TEST_F(TextScreenTest, PutTextRunsOnIntoTheNextRowAndStopsAtTheScreenEnd) {
  screen.putTextAttr("XYZ", 2, 79, 0x4E);
  EXPECT_EQ(screen.readScreenChar(2, 80), 'Y');
  EXPECT_EQ(screen.readScreenChar(3, 1), 'Z');
  EXPECT_EQ(screen.readScreenAttr(3, 1), 0x4E);
  screen.putText("12345", 25, 78);  // two characters fall off the screen
  EXPECT_EQ(screen.rowText(25).substr(77), "123");
}

TEST_F(TextScreenTest, FillAttrChangesOneRowAndLeavesItsCharacters) {
  screen.putText("row three", 3, 1);
  screen.fillAttr(3, 1, 3, 80, 0x1F);
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(screen.readScreenAttr(3, col), 0x1F);
  EXPECT_EQ(screen.readScreenAttr(2, 1), 0x07);
  EXPECT_EQ(screen.readScreenAttr(4, 80), 0x07);
  EXPECT_EQ(screen.rowText(3).substr(0, 9), "row three");
}

TEST_F(TextScreenTest, ClearToLineEndAtColumnOneBlanksTheRowInTheCursorCellsAttribute) {
  screen.putText(std::string(80, 'x'), 5, 1);
  screen.fillAttr(5, 1, 5, 1, 0x1F);
  screen.setCursor(5, 1);
  screen.clearToLineEnd();
  EXPECT_EQ(screen.rowText(5), std::string(80, ' '));
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(screen.readScreenAttr(5, col), 0x1F);
  EXPECT_EQ(screen.cursorRow(), 5);
  EXPECT_EQ(screen.cursorCol(), 1);
}

TEST_F(TextScreenTest, WriteFieldPadsOrCutsToEightyCharacters) {
  screen.setColors(15, 1);
  screen.setCursor(25, 1);
  screen.writeField(std::string(90, 'L'));
  EXPECT_EQ(screen.rowText(25), std::string(80, 'L'));
  EXPECT_EQ(screen.rowText(24), std::string(80, ' '));  // no scroll
  screen.setCursor(10, 1);
  screen.writeField("0123456789");
  EXPECT_EQ(screen.rowText(10), "0123456789" + std::string(70, ' '));
  EXPECT_EQ(screen.readScreenAttr(10, 80), 0x1F);
}

TEST_F(TextScreenTest, WriteTextWithALineEndOnTheLastRowScrollsUp) {
  screen.setCursor(24, 1);
  screen.writeText("second last", true);
  screen.writeText("last", true);
  EXPECT_EQ(screen.rowText(23).substr(0, 11), "second last");
  EXPECT_EQ(screen.rowText(24).substr(0, 4), "last");
  EXPECT_EQ(screen.rowText(25), std::string(80, ' '));
  EXPECT_EQ(screen.cursorRow(), 25);
  EXPECT_EQ(screen.cursorCol(), 1);
}

TEST_F(TextScreenTest, WriteTextWrapsAtColumnEighty) {
  screen.setCursor(1, 78);
  screen.writeText("abcde", false);
  EXPECT_EQ(screen.rowText(1).substr(77), "abc");
  EXPECT_EQ(screen.rowText(2).substr(0, 2), "de");
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorCol(), 3);
}

TEST_F(TextScreenTest, ClearScreenUsesTheCurrentColoursAndHomesTheCursor) {
  screen.setColors(15, 0);
  screen.setCursor(7, 7);
  screen.writeText("text", false);
  screen.clearScreen();
  EXPECT_EQ(screen.rowText(7), std::string(80, ' '));
  EXPECT_EQ(screen.readScreenAttr(25, 80), 0x0F);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorCol(), 1);
}

TEST_F(TextScreenTest, TextLinesFollowTheDisplaysHeight) {
  EXPECT_FALSE(screen.hasEga());
  EXPECT_FALSE(screen.hasVga());
  display.resize(43, 80);
  EXPECT_TRUE(screen.hasEga());
  EXPECT_FALSE(screen.hasVga());
  display.resize(60, 100);
  EXPECT_TRUE(screen.hasVga());
  screen.setTextLines(50);
  EXPECT_EQ(screen.lines(), 50);
  EXPECT_EQ(screen.readScreenChar(50, 80), ' ');
  EXPECT_EQ(screen.readScreenChar(51, 1), 0);  // outside the screen
  screen.setTextLines(25);
  EXPECT_EQ(screen.lines(), 25);
}

struct ResizeCase {
  const char* name;
  int lines, columns;          // asked for
  int wantLines, wantColumns;  // the screen made
};

TEST_F(TextScreenTest, ResizeTakesAWindowsSizeWithinTheScreensLimits) {
  const ResizeCase cases[] = {
      {"a wide and tall window", 43, 132, 43, 132},
      {"a very wide window", 60, 200, 60, 200},
      {"narrower than the PC screen", 40, 60, 40, 80},
      {"lower than the PC screen", 20, 150, 25, 150},
      {"smaller both ways", 10, 20, 25, 80},
      {"a nonsensical size", 65535, 65535, TextScreen::kMaxLines, TextScreen::kMaxColumns},
      {"no size at all", 0, -3, 25, 80},
  };
  for (const ResizeCase& c : cases) {
    HeadlessDisplay window{25, 80};
    TextScreen fitted{window};
    fitted.resize(c.lines, c.columns);
    EXPECT_EQ(fitted.lines(), c.wantLines) << c.name;
    EXPECT_EQ(fitted.columns(), c.wantColumns) << c.name;
    EXPECT_EQ(fitted.cells().size(), static_cast<size_t>(c.wantLines) * c.wantColumns) << c.name;
    EXPECT_EQ(fitted.rowText(c.wantLines).size(), static_cast<size_t>(c.wantColumns)) << c.name;
    fitted.present();
    EXPECT_EQ(window.lastColumns(), c.wantColumns) << c.name;
    EXPECT_EQ(window.lastLines(), c.wantLines) << c.name;
  }
}

TEST_F(TextScreenTest, ResizeKeepsWhatBothSizesShareAndBlanksTheRest) {
  screen.putTextAttr("top left", 1, 1, 0x1F);
  screen.putTextAttr("right edge", 25, 71, 0x4E);
  screen.setColors(15, 0);
  screen.resize(30, 120);
  EXPECT_EQ(screen.rowText(1).substr(0, 8), "top left");
  EXPECT_EQ(screen.readScreenAttr(1, 1), 0x1F);
  EXPECT_EQ(screen.rowText(25).substr(70, 10), "right edge");
  EXPECT_EQ(screen.readScreenChar(25, 81), ' ');  // new cells: blanks in the current colours
  EXPECT_EQ(screen.readScreenAttr(25, 81), 0x0F);
  EXPECT_EQ(screen.readScreenAttr(30, 120), 0x0F);

  screen.setCursor(30, 120);
  screen.resize(26, 90);  // smaller again: cut, the cursor kept inside
  EXPECT_EQ(screen.rowText(25).substr(70, 10), "right edge");
  EXPECT_EQ(screen.cursorRow(), 26);
  EXPECT_EQ(screen.cursorCol(), 90);
  EXPECT_EQ(screen.readScreenChar(27, 1), 0);  // outside the screen now

  screen.putText("kept", 3, 3);
  screen.resize(26, 90);  // the same size: nothing changes
  EXPECT_EQ(screen.rowText(3).substr(2, 4), "kept");
  screen.setTextLines(25);  // a text mode is the PC's 80 columns again
  EXPECT_EQ(screen.columns(), 80);
  EXPECT_EQ(screen.rowText(3), std::string(80, ' '));
}

TEST_F(TextScreenTest, AWideScreensOperationsReachItsRightEdge) {
  screen.resize(43, 132);
  screen.setColors(15, 1);
  screen.setCursor(43, 1);
  screen.writeField("prompt");
  EXPECT_EQ(screen.rowText(43), "prompt" + std::string(126, ' '));
  EXPECT_EQ(screen.readScreenAttr(43, 132), 0x1F);
  EXPECT_EQ(screen.rowText(42), std::string(132, ' '));  // no scroll

  screen.putText(std::string(132, 'x'), 5, 1);
  screen.fillAttr(5, 100, 5, 100, 0x4E);
  screen.setCursor(5, 100);
  screen.clearToLineEnd();
  EXPECT_EQ(screen.rowText(5), std::string(99, 'x') + std::string(33, ' '));
  EXPECT_EQ(screen.readScreenAttr(5, 132), 0x4E);

  screen.putText("XYZ", 2, 131);  // runs on at column 132, not 80
  EXPECT_EQ(screen.readScreenChar(2, 132), 'Y');
  EXPECT_EQ(screen.readScreenChar(3, 1), 'Z');
  screen.fillAttr(1, 120, 1, 500, 0x70);  // cut at the right edge
  EXPECT_EQ(screen.readScreenAttr(1, 132), 0x70);
  EXPECT_EQ(screen.readScreenAttr(2, 1), 0x07);

  screen.setCursor(10, 130);
  screen.writeText("abcde", false);
  EXPECT_EQ(screen.rowText(10).substr(129), "abc");
  EXPECT_EQ(screen.rowText(11).substr(0, 2), "de");
  screen.setCursor(1, 500);
  EXPECT_EQ(screen.cursorCol(), 132);
}

TEST_F(TextScreenTest, PresentHandsTheBufferAndPointerToTheDisplay) {
  screen.putText("hello", 1, 1);
  screen.present(3, 4);
  ASSERT_EQ(display.presentations(), 1);
  EXPECT_EQ(display.lastCells()[0].ch, 'h');
  EXPECT_EQ(display.lastPointerRow(), 3);
  EXPECT_EQ(display.lastPointerCol(), 4);
}

TEST_F(TextScreenTest, FlushShowsTheBufferWithThePointerWhereTheMouseShowsIt) {
  MouseDriver mouse(2);
  mouse.detectMouse();
  mouse.moveMouse(7, 12);
  screen.putText("loading", 1, 1);
  screen.flush();  // no mouse named yet: no pointer
  ASSERT_EQ(display.presentations(), 1);
  EXPECT_EQ(display.lastCells()[0].ch, 'l');
  EXPECT_EQ(display.lastPointerRow(), 0);

  screen.drawPointerOf(&mouse);
  screen.flush();  // the pointer is still hidden
  EXPECT_EQ(display.lastPointerRow(), 0);
  mouse.showMouse();
  screen.flush();
  EXPECT_EQ(display.presentations(), 3);
  EXPECT_EQ(display.lastPointerRow(), 7);
  EXPECT_EQ(display.lastPointerCol(), 12);
  screen.drawPointerOf(nullptr);
  screen.flush();
  EXPECT_EQ(display.lastPointerRow(), 0);
}

TEST_F(TextScreenTest, FontTableKeepsLoadedGlyphsUntilRestored) {
  GlyphBitmap bitmap{};
  bitmap[0] = 0x81;
  screen.loadGlyph(221, bitmap);
  ASSERT_EQ(screen.loadedGlyphs().count(221), 1u);
  EXPECT_EQ(screen.loadedGlyphs().at(221)[0], 0x81);
  screen.restoreFont();
  EXPECT_TRUE(screen.loadedGlyphs().empty());
}

}  // namespace
}  // namespace gridly
