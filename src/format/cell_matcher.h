#pragma once
// CellMatcher: one search's test of the cells of a sheet, as cellMatches describes it
// (cell_search.h), with what it learns of the sheet on the way, so that a search through two
// million cells makes as few texts as it must. A number's text is made only where its format
// can show every character looked for; a label's answer is kept for its bytes, which a sheet
// shares between the cells that repeat a text. One per thread: it is not safe to share.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gridly {

class TextMatch;
class Worksheet;
struct CellRecord;

class CellMatcher {
 public:
  /// `sheet` and `match` must outlive the matcher and not change while it is used.
  CellMatcher(const Worksheet& sheet, const TextMatch& match) : sheet_(sheet), match_(match) {}

  bool matches(int row, int col);

 private:
  bool labelMatches(const CellRecord& cell, int row, int col);
  bool numberMayShow(int format);

  struct Remembered {
    const char* text = nullptr;
    size_t size = SIZE_MAX;  ///< no text has it: an empty slot answers for none
    int width = 0;
    bool found = false;
  };
  static constexpr size_t kRemembered = 256;
  enum class Known : uint8_t { NotYet, Yes, No };

  const Worksheet& sheet_;
  const TextMatch& match_;
  std::array<Known, 256> numberMayShow_{};
  std::array<Remembered, kRemembered> remembered_{};
};

}  // namespace gridly
