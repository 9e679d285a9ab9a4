#pragma once
// Helpers for the worksheet reader's tests: the lines a load printed, and in-memory files
// whose reads can be watched.

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/byte_stream.h"
#include "platform/text_screen.h"
#include "sheet/worksheet.h"

namespace gridly {

inline std::ostream& operator<<(std::ostream& out, const SheetBounds& b) {
  return out << "rows " << b.firstRow << ".." << b.lastRow << ", cols " << b.firstCol << ".."
             << b.lastCol;
}

/// The screen's rows from the top down to the last one that is not blank, each without its
/// trailing blanks.
inline std::vector<std::string> printedLines(const TextScreen& screen) {
  std::vector<std::string> lines;
  for (int r = 1; r <= screen.lines(); ++r) {
    std::string row = screen.rowText(r);
    row.erase(row.find_last_not_of(' ') + 1);
    lines.push_back(row);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

/// How lines written with line ends appear on the screen: a line longer than a row runs on
/// into the next one.
inline std::vector<std::string> onScreen(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    size_t at = 0;
    do {
      std::string row = line.substr(at, TextScreen::kColumns);
      row.erase(row.find_last_not_of(' ') + 1);
      rows.push_back(row);
      at += TextScreen::kColumns;
    } while (at < line.size());
  }
  return rows;
}

/// A file held in memory that notes the size of every read asked of it and can run a
/// probe before each read (to see how far decoding got before the next chunk came).
/// `deliverable` below the size makes reads stop there, as a failing disk would.
class WatchedFile final : public ReadableFile {
 public:
  explicit WatchedFile(std::string bytes) : bytes_(std::move(bytes)), deliverable_(bytes_.size()) {}

  int64_t size() const override { return static_cast<int64_t>(bytes_.size()); }
  size_t read(void* buffer, size_t count) override {
    if (probe) probe();
    requests.push_back(count);
    const size_t n = std::min(count, deliverable_ - std::min(position_, deliverable_));
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }
  bool seek(int64_t position) override {
    if (position < 0) return false;
    position_ = static_cast<size_t>(position);
    return true;
  }
  void stopDeliveringAt(size_t offset) { deliverable_ = std::min(offset, bytes_.size()); }

  std::vector<size_t> requests;
  std::function<void()> probe;

 private:
  std::string bytes_;
  size_t deliverable_;
  size_t position_ = 0;
};

}  // namespace gridly
