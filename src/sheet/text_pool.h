#pragma once
// TextPool: byte strings kept one after another in large chunks, each reached by a 32-bit
// reference. A sheet can hold hundreds of thousands of label texts and formulas; a string
// object for each would cost more than the texts themselves, and one growing buffer would
// copy everything at every growth and need twice its size meanwhile. Chunks never move, so
// a text handed out stays valid until the pool is cleared.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/bulk_memory.h"

namespace gridly {

class TextPool {
 public:
  TextPool() : arena_(kChunkBytes) {}
  /// A copy holds the same texts under the same references.
  TextPool(const TextPool& other);
  TextPool& operator=(const TextPool& other);
  TextPool(TextPool&&) noexcept = default;
  TextPool& operator=(TextPool&&) noexcept = default;

  /// The longest text a pool keeps: every text a worksheet record can carry is shorter.
  static constexpr size_t kLongestText = 65533;

  /// Keeps a copy of `text` and returns its reference; nullopt for a text longer than
  /// kLongestText or when the pool has reached its 4 GiB of references.
  std::optional<uint32_t> add(std::string_view text) { return add({}, text); }
  /// As add(), for one text made of `front` followed by `text`.
  std::optional<uint32_t> add(std::string_view front, std::string_view text) {
    const size_t size = front.size() + text.size();
    if (size > kLongestText) return std::nullopt;
    const size_t needed = kLengthBytes + size;
    if (kChunkBytes - used_ < needed && !newChunk()) return std::nullopt;
    char* at = chunks_.back() + used_;
    at[0] = static_cast<char>(size & 0xFF);
    at[1] = static_cast<char>(size >> 8);
    if (!front.empty()) std::memcpy(at + kLengthBytes, front.data(), front.size());
    if (!text.empty()) std::memcpy(at + kLengthBytes + front.size(), text.data(), text.size());
    const size_t reference = (chunks_.size() - 1) * kChunkBytes + used_;
    used_ += needed;
    return static_cast<uint32_t>(reference);
  }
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
  static_assert(kChunkBytes <= BulkArena::kFirstSlabBytes);
  static constexpr size_t kMostChunks = (size_t{1} << 32) / kChunkBytes;
  static constexpr size_t kLengthBytes = 2;

  /// Starts a new chunk; false when the references are used up.
  bool newChunk();

  BulkArena arena_;
  std::vector<char*> chunks_;  ///< into arena_
  size_t used_ = kChunkBytes;  ///< bytes taken in the last chunk; full when there is none
};

}  // namespace gridly
