#pragma once
// CellMatcher: one search's test of the cells of a sheet, as cellMatches describes it
// (cell_search.h), with what it learns of the sheet on the way, so that a search through two
// million cells makes as few texts as it must. A number's text is made only where its format
// can show every character looked for and the number has as many digits in a row as the
// text looked for (digit_runs.h); a label's answer is kept for its bytes, which a sheet
// shares between the cells that repeat a text. One per thread: it is not safe to share, and
// it stays where it was made (its masks are looked at in place).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "format/picture_mask.h"

namespace gridly {

class TextMatch;
class Worksheet;
struct CellRecord;

class CellMatcher {
 public:
  /// `sheet` and `match` must outlive the matcher and not change while it is used.
  CellMatcher(const Worksheet& sheet, const TextMatch& match);
  CellMatcher(const CellMatcher&) = delete;
  CellMatcher& operator=(const CellMatcher&) = delete;

  bool matches(int row, int col);

 private:
  bool labelMatches(const CellRecord& cell, int row, int col);
  bool numberMayShow(int format);
  /// Whether the number's text at its column's width can hold the digits looked for.
  bool digitsMayShow(const CellRecord& cell, int col);

  struct RememberedLabel {
    const char* text = nullptr;
    size_t size = SIZE_MAX;  ///< no text has it: an empty slot answers for none
    int width = 0;
    bool found = false;
  };
  static constexpr size_t kRemembered = 256;
  enum class Verdict : uint8_t { NotYet, Yes, No };

  /// A number format's mask at a width, taken apart; `parsed` looks into `mask`.
  struct Mask {
    int format = -1;  ///< none yet
    bool integer = false;
    int width = 0;
    std::string mask;
    PictureMask parsed;
  };
  static constexpr size_t kMasks = 64;
  const Mask& maskOf(const CellRecord& cell, int width);

  const Worksheet& sheet_;
  const TextMatch& match_;
  int wantedDigits_ = 0;  ///< the longest run of digits looked for
  bool lics_ = false;     ///< the sheet's own text is LICS
  std::array<Verdict, 256> numberMayShow_{};
  std::array<RememberedLabel, kRemembered> remembered_{};
  std::array<Mask, kMasks> masks_{};
};

}  // namespace gridly
