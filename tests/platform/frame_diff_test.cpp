#include "platform/frame_diff.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace gridly {

// Found by argument-dependent lookup, so it must be in the type's own namespace.
static void PrintTo(const CellRun& run, std::ostream* out) {
  *out << "row " << run.row << " cols " << run.col << "+" << run.length;
}

namespace {

constexpr int kLines = 25;

// A whole screen of lines x columns cells: blanks in 07h.
using Frame = std::vector<ScreenCell>;

Frame blankFrame(int lines = kLines, int columns = 80) {
  return Frame(static_cast<size_t>(lines) * columns);
}

void put(Frame& frame, int row, int col, const std::string& text, uint8_t attr = 0x07,
         int columns = 80) {
  for (size_t i = 0; i < text.size(); ++i) {
    frame[static_cast<size_t>(row - 1) * columns + (col - 1) + i] = {static_cast<uint8_t>(text[i]),
                                                                     attr};
  }
}

// A frame like the viewer's: every row full of characters and colours.
Frame busyFrame(int lines = kLines, int columns = 80) {
  Frame frame = blankFrame(lines, columns);
  for (int row = 1; row <= lines; ++row) {
    std::string text;
    for (int col = 1; col <= columns; ++col) {
      text.push_back(static_cast<char>('A' + (row + col) % 26));
    }
    put(frame, row, 1, text, row == 1 || row == lines ? 0x1F : 0x0F, columns);
  }
  return frame;
}

struct DiffCase {
  const char* name;
  std::function<Frame()> sent;  ///< what the terminal shows; empty: nothing known
  std::function<Frame()> next;
  int pointerRow = 0, pointerCol = 0;
  int visibleRows = kLines, visibleCols = 80;
  std::vector<CellRun> runs;
  int columns = 80;  ///< the frame's width
};

void PrintTo(const DiffCase& c, std::ostream* out) {
  *out << c.name;
}

class ChangedRunsTest : public ::testing::TestWithParam<DiffCase> {};

TEST_P(ChangedRunsTest, FindsTheCellsToSend) {
  const DiffCase& c = GetParam();
  const Frame sent = c.sent();
  const Frame next = c.next();
  DisplayFrame frame;
  frame.cells = &next;
  frame.columns = c.columns;
  frame.lines = static_cast<int>(next.size()) / c.columns;
  frame.pointerRow = c.pointerRow;
  frame.pointerCol = c.pointerCol;
  EXPECT_EQ(changedRuns(sent, frame, c.visibleRows, c.visibleCols), c.runs);
}

std::vector<CellRun> everyRow(int rows, int cols) {
  std::vector<CellRun> runs;
  for (int row = 1; row <= rows; ++row) runs.push_back({row, 1, cols});
  return runs;
}

const DiffCase kDiffCases[] = {
    {"TheSameFrameSendsNothing",
     [] { return busyFrame(); },
     [] { return busyFrame(); },
     0,
     0,
     kLines,
     80,
     {}},
    {"NothingKnownSendsEveryCell", [] { return Frame(); }, [] { return busyFrame(); }, 0, 0, kLines,
     80, everyRow(kLines, 80)},
    {"NothingKnownOnA50LineScreen", [] { return Frame(); }, [] { return busyFrame(50); }, 0, 0, 50,
     80, everyRow(50, 80)},
    {"OneCharacter",
     [] { return busyFrame(); },
     [] {
       Frame f = busyFrame();
       put(f, 7, 33, "#", 0x0F);
       return f;
     },
     0,
     0,
     kLines,
     80,
     {{7, 33, 1}}},
    {"OnlyTheColourOfACell",
     [] { return busyFrame(); },
     [] {
       Frame f = busyFrame();
       f[(4 - 1) * 80 + 10].attr = 0x1F;
       return f;
     },
     0,
     0,
     kLines,
     80,
     {{4, 11, 1}}},
    {"NeighboursMakeOneRun",
     [] { return blankFrame(); },
     [] {
       Frame f = blankFrame();
       put(f, 3, 12, "Hello", 0x4E);
       return f;
     },
     0,
     0,
     kLines,
     80,
     {{3, 12, 5}}},
    {"UnchangedCellsBetweenSplitARun",
     [] { return blankFrame(); },
     [] {
       Frame f = blankFrame();
       put(f, 3, 1, "Type EXIT to return");
       return f;
     },
     0,
     0,
     kLines,
     80,
     {{3, 1, 4}, {3, 6, 4}, {3, 11, 2}, {3, 14, 6}}},
    {"AWholeRowIsOneRun",
     [] { return blankFrame(); },
     [] {
       Frame f = blankFrame();
       put(f, 25, 1, std::string(80, '='), 0x1F);
       return f;
     },
     0,
     0,
     kLines,
     80,
     {{25, 1, 80}}},
    {"ARunNeverCrossesTheRowsEnd",
     [] { return blankFrame(); },
     [] {
       Frame f = blankFrame();
       put(f, 9, 79, "ab");
       put(f, 10, 1, "cd");
       return f;
     },
     0,
     0,
     kLines,
     80,
     {{9, 79, 2}, {10, 1, 2}}},
    {"RunsComeInScreenOrder",
     [] { return busyFrame(); },
     [] {
       Frame f = busyFrame();
       put(f, 20, 5, "!!", 0x0F);
       put(f, 2, 70, "??", 0x0F);
       put(f, 2, 3, "*", 0x0F);
       return f;
     },
     0,
     0,
     kLines,
     80,
     {{2, 3, 1}, {2, 70, 2}, {20, 5, 2}}},
    {"TheCellCursorMoves",
     [] {
       Frame f = busyFrame();
       f[(6 - 1) * 80 + 14].attr = 0x1F;
       return f;
     },
     [] {
       Frame f = busyFrame();
       f[(7 - 1) * 80 + 14].attr = 0x1F;
       return f;
     },
     0,
     0,
     kLines,
     80,
     {{6, 15, 1}, {7, 15, 1}}},
    {"ThePointerIsACellOfItsOwn",
     [] { return busyFrame(); },
     [] { return busyFrame(); },
     12,
     40,
     kLines,
     80,
     {{12, 40, 1}}},
    {"ThePointerAlreadyShownSendsNothing",
     [] {
       Frame f = busyFrame();
       f[(12 - 1) * 80 + 39].attr ^= 0x77;
       return f;
     },
     [] { return busyFrame(); },
     12,
     40,
     kLines,
     80,
     {}},
    {"ThePointerMovedAway",
     [] {
       Frame f = busyFrame();
       f[(12 - 1) * 80 + 39].attr ^= 0x77;
       return f;
     },
     [] { return busyFrame(); },
     12,
     41,
     kLines,
     80,
     {{12, 40, 2}}},
    {"ASmallTerminalGetsItsTopLeftPart", [] { return Frame(); }, [] { return busyFrame(); }, 0, 0,
     20, 60, everyRow(20, 60)},
    {"ChangesOutsideASmallTerminalAreNotSent",
     [] { return busyFrame(); },
     [] {
       Frame f = busyFrame();
       put(f, 5, 61, "outside", 0x0F);
       put(f, 22, 1, "below", 0x0F);
       put(f, 5, 58, "edge", 0x0F);
       return f;
     },
     0,
     0,
     20,
     60,
     {{5, 58, 3}}},
    {"NothingKnownOnAWideScreen", [] { return Frame(); }, [] { return busyFrame(43, 132); }, 0, 0,
     43, 132, everyRow(43, 132), 132},
    {"AWideScreensRowsAreItsOwnWidth",
     [] { return busyFrame(43, 132); },
     [] {
       Frame f = busyFrame(43, 132);
       put(f, 5, 100, "ab", 0x4E, 132);
       put(f, 9, 132, "cd", 0x4E, 132);  // the last cell of row 9 and the first of row 10
       put(f, 43, 131, "ef", 0x4E, 132);
       return f;
     },
     0,
     0,
     43,
     132,
     {{5, 100, 2}, {9, 132, 1}, {10, 1, 1}, {43, 131, 2}},
     132},
    {"ThePointerPastColumn223",
     [] { return busyFrame(60, 300); },
     [] { return busyFrame(60, 300); },
     60,
     250,
     60,
     300,
     {{60, 250, 1}},
     300},
    {"AWideScreenOnANarrowerTerminal",
     [] { return busyFrame(60, 200); },
     [] {
       Frame f = busyFrame(60, 200);
       put(f, 2, 119, "inside", 0x4E, 200);
       put(f, 50, 10, "below", 0x4E, 200);
       return f;
     },
     0,
     0,
     40,
     120,
     {{2, 119, 2}},
     200},
};

INSTANTIATE_TEST_SUITE_P(Frames, ChangedRunsTest, ::testing::ValuesIn(kDiffCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShownCellTest, ThePointerInvertsTheColoursOfItsCellOnly) {
  Frame cells = blankFrame();
  put(cells, 3, 4, "xy", 0x1E);
  DisplayFrame frame;
  frame.cells = &cells;
  frame.pointerRow = 3;
  frame.pointerCol = 4;
  EXPECT_EQ(shownCell(frame, 3, 4), (ScreenCell{'x', 0x69}));
  EXPECT_EQ(shownCell(frame, 3, 5), (ScreenCell{'y', 0x1E}));
  frame.pointerRow = 0;
  EXPECT_EQ(shownCell(frame, 3, 4), (ScreenCell{'x', 0x1E}));
}

}  // namespace
}  // namespace gridly
