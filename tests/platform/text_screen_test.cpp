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
