// Real files opened with everything shown, as their authors left them: the window and the
// cursor of each file's WINDOW1 record (read here from the bytes, beside the program), the
// title rows and columns two files froze, the columns the water-schedule files hide. What
// each file holds was looked up in its bytes by hand: opf_PF.WK1 keeps row 1 and columns
// A-B as titles over a window from J97 with the cursor at O98; opf_KSBASE.WK1 column A over
// a window from I78, the cursor at N85, one row past its last cell (row 84), so that the
// cursor opens on N84; paddy_CORE.WK1 hides D-G and I (HIDCOL 78h 01h).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "realdata/real_files.h"
#include "realdata/real_program.h"
#include "startup/startup.h"
#include "support/temp_folder.h"

namespace gridly {
namespace {

// `name` shown with /ALL; `keys` pressed after `first`, which sees the opening screen,
// and `then` after them. False when the file is no worksheet (nothing was shown).
bool showReal(const std::string& name, const std::function<void(RealProgram&)>& first,
              const std::vector<KeyCode>& keys = {},
              const std::function<void(RealProgram&)>& then = {}) {
  RealProgram p;
  p.input.checkpoint([&] { first(p); });
  for (KeyCode key : keys) p.input.key(key);
  if (then) p.input.checkpoint([&] { then(p); });
  p.input.key(keys::kEscape);
  EXPECT_EQ(runOnRealFile(p, name, "/ALL"), 0);
  return p.input.stepsLeft() == 0;
}

std::string statusOf(const RealProgram& p) {
  std::string row = p.row(2);
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

TEST(RealAuthorWindowTest, TitleRowAndColumnsStayOverTheWindowFromJ97) {
  GRIDLY_NEED_REAL_FILES();
  EXPECT_TRUE(showReal(
      "opf_PF.WK1",
      [](RealProgram& p) {
        const ViewState& view = p.program.viewer.view();
        EXPECT_EQ(view.cursorRow, 97);
        EXPECT_EQ(view.cursorCol, 14);
        const ScreenLayout shown = p.program.viewer.layout();
        EXPECT_EQ(shown.titleRows, 1);
        EXPECT_EQ(shown.rows.front(), 0);
        EXPECT_EQ(shown.topRow, 96);
        ASSERT_EQ(shown.titleColumns, 2);
        EXPECT_EQ(shown.columns[0].col, 0);
        EXPECT_EQ(shown.columns[1].col, 1);
        EXPECT_EQ(shown.leftCol, 9);
        EXPECT_EQ(p.row(4).substr(0, 4), "1   ");
        EXPECT_EQ(p.row(5).substr(0, 4), "97  ");
        EXPECT_EQ(statusOf(p).substr(0, 5), "O98: ");
      },
      {keys::kPgUp, keys::kHome},
      [](RealProgram& p) {
        // A page up: the 20 rows under row 1; Home: the top left cell, A1.
        EXPECT_EQ(p.row(5).substr(0, 4), "77  ");
        EXPECT_EQ(p.row(4).substr(0, 4), "1   ");
        EXPECT_EQ(statusOf(p).substr(0, 4), "A1: ");
      }));
}

TEST(RealAuthorWindowTest, ATitleColumnStaysBesideTheWindowFromI78) {
  GRIDLY_NEED_REAL_FILES();
  EXPECT_TRUE(showReal("opf_KSBASE.WK1", [](RealProgram& p) {
    const ViewState& view = p.program.viewer.view();
    EXPECT_EQ(view.cursorRow, 83);
    EXPECT_EQ(view.cursorCol, 13);
    const ScreenLayout shown = p.program.viewer.layout();
    ASSERT_EQ(shown.titleColumns, 1);
    EXPECT_EQ(shown.columns[0].col, 0);
    EXPECT_EQ(shown.leftCol, 8);
    EXPECT_EQ(shown.titleRows, 0);
    EXPECT_EQ(shown.topRow, 77);
    EXPECT_EQ(statusOf(p).substr(0, 5), "N84: ");
  }));
}

TEST(RealAuthorWindowTest, TheHiddenColumnsDToGAndIAreShownByAltH) {
  GRIDLY_NEED_REAL_FILES();
  const realdata::RealFile file = realdata::readRealFile("paddy_CORE.WK1");
  EXPECT_TRUE(showReal(
      "paddy_CORE.WK1",
      [](RealProgram& p) {
        for (int col : {3, 4, 5, 6, 8}) EXPECT_EQ(p.program.sheet.width(col), 0) << col;
        EXPECT_EQ(p.program.sheet.width(7), 12);
        EXPECT_EQ(p.row(2).substr(59), "5 cols hidden (Alt-H)");
        // A 13 wide, B 7, C 8, then H 12 and J 9: D-G and I take no room.
        EXPECT_EQ(p.row(3).substr(0, 53), std::string("    ") + "      A      " + "    B  " +
                                              "    C   " + "      H     " + "    J    ");
      },
      {keys::kRight, keys::kRight, keys::kRight, keys::kAltH},
      [&file](RealProgram& p) {
        EXPECT_EQ(p.program.viewer.view().cursorCol, 7);  // H, past the hidden D-G
        // The widths of the file's COLW1 records, I the default of its WINDOW1.
        for (int col : {3, 4, 5, 6}) EXPECT_EQ(p.program.sheet.width(col), file.width(col)) << col;
        EXPECT_EQ(p.program.sheet.width(8), 9);
        EXPECT_EQ(p.row(2).find("hidden (Alt-H)"), std::string::npos);
      }));
}

// Every real file that is a worksheet opens with its author's cursor, when that is a cell
// of the sheet in a column that shows, and wherever it opens the cursor is on the screen.
class RealOpeningTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RealOpeningTest, OpensAtTheAuthorsCursorOnTheScreen) {
  GRIDLY_NEED_REAL_FILES();
  const realdata::RealFile file = realdata::readRealFile(GetParam());
  const realdata::RealFile::Record* window = nullptr;
  for (const auto& record : file.records) {
    if (record.type == 7 && record.body.size() >= 24) window = &record;
  }
  bool opened = false;
  const bool shown = showReal(GetParam(), [&](RealProgram& p) {
    opened = true;
    const ViewState& view = p.program.viewer.view();
    const SheetBounds& bounds = p.program.sheet.bounds;
    const ScreenLayout shown = p.program.viewer.layout();
    EXPECT_NE(shown.screenRowOf(view.cursorRow), 0);
    ASSERT_NE(shown.placed(view.cursorCol), nullptr);
    if (window == nullptr || bounds.firstRow > bounds.lastRow) return;
    const int col = realdata::wordOf(window->body, 0);
    const int row = realdata::wordOf(window->body, 2);
    if (!bounds.contains(row, col) || p.program.sheet.width(col) == 0) return;
    EXPECT_EQ(view.cursorRow, row);
    EXPECT_EQ(view.cursorCol, col);
    EXPECT_EQ(statusOf(p).substr(0, 1 + statusOf(p).find(':')),
              realdata::columnLetters(col) + std::to_string(row + 1) + ":");
  });
  EXPECT_EQ(shown, opened) << "the screen was seen, and all of the script";
}

INSTANTIATE_TEST_SUITE_P(RealFiles, RealOpeningTest,
                         ::testing::ValuesIn(realdata::folderPresent()
                                                 ? realdata::worksheetNames()
                                                 : std::vector<std::string>{"none"}),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return realdata::testNameOf(info.param);
                         });

}  // namespace
}  // namespace gridly
