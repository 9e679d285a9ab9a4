#pragma once
// TextPool: byte strings kept one after another in large chunks, each reached by a 32-bit
// reference. A sheet can hold hundreds of thousands of label texts and formulas; a string
// object for each would cost more than the texts themselves, and one growing buffer would
// copy everything at every growth and need twice its size meanwhile. Chunks never move, so
// a text handed out stays valid until the pool is cleared.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace gridly {

class TextPool {
 public:
  /// The longest text a pool keeps: every text a worksheet record can carry is shorter.
  static constexpr size_t kLongestText = 65533;

  /// Keeps a copy of `text` and returns its reference; nullopt for a text longer than
  /// kLongestText or when the pool has reached its 4 GiB of references.
  std::optional<uint32_t> add(std::string_view text);
  /// The text of a reference that add() gave. Any other reference reads no byte outside
  /// the texts kept (at worst part of one of them, or nothing).
  std::string_view at(uint32_t reference) const;
  /// Forgets every text and gives the memory back.
  void clear();
  /// Bytes held in chunks (what the pool costs).
  size_t bytesHeld() const { return chunks_.size() * kChunkBytes; }

 private:
  // A text and its two-byte length always fit one chunk, so a text never spans two.
  static constexpr size_t kChunkBytes = 65536;
  static constexpr size_t kMostChunks = (size_t{1} << 32) / kChunkBytes;

  std::vector<std::unique_ptr<char[]>> chunks_;
  size_t used_ = kChunkBytes;  ///< bytes taken in the last chunk; full when there is none
};

}  // namespace gridly
