#include "platform/frame_diff.h"

#include <algorithm>

namespace gridly {

namespace {

// A text-mode mouse driver shows its pointer by inverting the cell's colours.
constexpr uint8_t kPointerMask = 0x77;

}  // namespace

ScreenCell shownCell(const DisplayFrame& frame, int row, int col) {
  ScreenCell cell = (*frame.cells)[static_cast<size_t>(row - 1) * frame.columns + (col - 1)];
  if (row == frame.pointerRow && col == frame.pointerCol) cell.attr ^= kPointerMask;
  return cell;
}

std::vector<CellRun> changedRuns(const std::vector<ScreenCell>& sent, const DisplayFrame& frame,
                                 int visibleRows, int visibleCols) {
  std::vector<CellRun> runs;
  if (frame.cells == nullptr || frame.columns < 1) return runs;
  const int rows = std::min(visibleRows, static_cast<int>(frame.cells->size() / frame.columns));
  const int cols = std::min(visibleCols, frame.columns);
  const bool known = !sent.empty();
  for (int row = 1; row <= rows; ++row) {
    const size_t rowStart = static_cast<size_t>(row - 1) * frame.columns;
    CellRun* open = nullptr;  // the run the previous cell of this row belongs to
    for (int col = 1; col <= cols; ++col) {
      const size_t index = rowStart + static_cast<size_t>(col - 1);
      const bool changed =
          !known || index >= sent.size() || sent[index] != shownCell(frame, row, col);
      if (!changed) {
        open = nullptr;
      } else if (open != nullptr) {
        ++open->length;
      } else {
        runs.push_back({row, col, 1});
        open = &runs.back();
      }
    }
  }
  return runs;
}

}  // namespace gridly
