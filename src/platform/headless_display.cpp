#include "platform/headless_display.h"

namespace gridly {

void HeadlessDisplay::present(const DisplayFrame& frame) {
  ++presentations_;
  if (frame.cells != nullptr) last_ = *frame.cells;
  if (keepHistory_) history_.push_back(last_);
  lastLines_ = frame.lines;
  lastColumns_ = frame.columns;
  pointerRow_ = frame.pointerRow;
  pointerCol_ = frame.pointerCol;
}

}  // namespace gridly
