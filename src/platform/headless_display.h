#pragma once
// HeadlessDisplay: a display without a terminal, for tests. It keeps the last frame it was
// given and counts presentations and bells.

#include <string>
#include <vector>

#include "platform/display.h"

namespace gridly {

class HeadlessDisplay final : public Display {
 public:
  explicit HeadlessDisplay(int rows = 25, int columns = 80) : rows_(rows), columns_(columns) {}

  void present(const DisplayFrame& frame) override;
  int rows() const override { return rows_; }
  int columns() const override { return columns_; }
  void beep() override { ++beeps_; }

  void resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
  }
  int beeps() const { return beeps_; }
  int presentations() const { return presentations_; }
  /// Keeps a copy of every frame presented from now on (see history()).
  void keepHistory(bool keep) { keepHistory_ = keep; }
  const std::vector<std::vector<ScreenCell>>& history() const { return history_; }
  /// The last frame presented (copied) and where its pointer was.
  const std::vector<ScreenCell>& lastCells() const { return last_; }
  int lastLines() const { return lastLines_; }
  int lastColumns() const { return lastColumns_; }
  int lastPointerRow() const { return pointerRow_; }
  int lastPointerCol() const { return pointerCol_; }

 private:
  int rows_;
  int columns_;
  int beeps_ = 0;
  int presentations_ = 0;
  std::vector<ScreenCell> last_;
  bool keepHistory_ = false;
  std::vector<std::vector<ScreenCell>> history_;
  int lastLines_ = 0;
  int lastColumns_ = 0;
  int pointerRow_ = 0;
  int pointerCol_ = 0;
};

}  // namespace gridly
