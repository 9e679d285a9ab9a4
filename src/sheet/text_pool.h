#pragma once
// TextPool: byte strings kept one after another in large chunks, each reached by a 32-bit
// reference. A sheet can hold hundreds of thousands of label texts and formulas; a string
// object for each would cost more than the texts themselves, and one growing buffer would
// copy everything at every growth and need twice its size meanwhile. Chunks never move, so
// a text handed out stays valid until the pool is cleared.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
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

  /// No text has this reference: every text takes at least its two length bytes.
  static constexpr uint32_t kNoReference = UINT32_MAX;

  /// Keeps a copy of `text` and returns its reference; nullopt for a text longer than
  /// kLongestText or when the pool has reached its 4 GiB of references.
  std::optional<uint32_t> add(std::string_view text) {
    const uint32_t reference = addJoined({}, text);
    if (reference == kNoReference) return std::nullopt;
    return reference;
  }
  /// As add(), for one text made of `front` followed by `text`, but a text that the pool
  /// kept lately is not kept again: the reference it was given comes back; kNoReference
  /// where add() gives nullopt (a plain number, because the loops that load a large sheet
  /// keep it in a register). A sheet repeats many of its labels (the headings
  /// down a column, rules, units: four in ten in real files), and a formula copied down a
  /// column is compiled into the same bytes in every cell.
  /// Inline: loading a large sheet shares millions of texts.
  uint32_t addShared(std::string_view front, std::string_view text) {
    const Ends ends = endsOf(text);
    const uint64_t key = keyOf(front, text, ends);
    if (!recent_) recent_ = std::make_unique<RecentText[]>(kRecentSlots);
    RecentText& recent = recent_[key >> (64 - kRecentBits)];
    if (recent.bytes != nullptr && recent.key == key && recent.frontSize == front.size() &&
        recent.textSize == text.size() && recent.ends.head == ends.head &&
        recent.ends.tail == ends.tail &&
        (front.empty() || std::memcmp(recent.bytes, front.data(), front.size()) == 0) &&
        // The first and last eight bytes are all of a text of up to sixteen.
        (text.size() <= 16 ||
         std::memcmp(recent.bytes + front.size(), text.data(), text.size()) == 0)) {
      return recent.reference;
    }
    const uint32_t reference = addJoined(front, text);
    if (reference != kNoReference) {
      const char* kept = chunks_.back() + used_ - front.size() - text.size();
      recent = {key, ends, kept, reference, front.size(), text.size()};
    }
    return reference;
  }
  /// The text of a reference that add() gave. Any other reference reads no byte outside
  /// the texts kept (at worst part of one of them, or nothing).
  std::string_view at(uint32_t reference) const;
  /// Forgets every text; the memory stays for the texts to come (see BulkArena).
  void clear();
  /// Gives back the memory that no text kept since the last clear needed.
  void trimMemory() { arena_.trim(); }
  /// Bytes held in chunks (what the pool costs).
  size_t bytesHeld() const { return chunks_.size() * kChunkBytes; }

 private:
  /// Keeps `front` followed by `text` as one text: its reference, or kNoReference.
  uint32_t addJoined(std::string_view front, std::string_view text) {
    const size_t size = front.size() + text.size();
    if (size > kLongestText) return kNoReference;
    const size_t needed = kLengthBytes + size;
    if (kChunkBytes - used_ < needed && !newChunk()) return kNoReference;
    char* at = chunks_.back() + used_;
    at[0] = static_cast<char>(size & 0xFF);
    at[1] = static_cast<char>(size >> 8);
    if (!front.empty()) std::memcpy(at + kLengthBytes, front.data(), front.size());
    if (!text.empty()) std::memcpy(at + kLengthBytes + front.size(), text.data(), text.size());
    const size_t reference = (chunks_.size() - 1) * kChunkBytes + used_;
    used_ += needed;
    return static_cast<uint32_t>(reference);
  }

  // A text and its two-byte length always fit one chunk, so a text never spans two.
  static constexpr size_t kChunkBytes = 65536;
  static_assert(kChunkBytes <= BulkArena::kFirstSlabBytes);
  static constexpr size_t kMostChunks = (size_t{1} << 32) / kChunkBytes;
  static constexpr size_t kLengthBytes = 2;

  /// Starts a new chunk; false when the references are used up.
  bool newChunk();
  /// The first and the last eight bytes of a text (fewer, and the rest 0, when it is shorter).
  struct Ends {
    uint64_t head = 0;
    uint64_t tail = 0;
  };
  static Ends endsOf(std::string_view text) {
    Ends ends;
    const size_t count = text.size() < 8 ? text.size() : 8;
    if (count > 0) {
      std::memcpy(&ends.head, text.data(), count);
      std::memcpy(&ends.tail, text.data() + text.size() - count, count);
    }
    return ends;
  }
  /// A hash of `front` + `text` from their lengths and ends, which tell most texts of a
  /// sheet apart; its top bits choose the text's slot among the recent ones.
  static uint64_t keyOf(std::string_view front, std::string_view text, const Ends& ends) {
    const uint64_t first = front.empty() ? 0 : static_cast<uint8_t>(front[0]);
    const uint64_t sizes = (front.size() << 16 | text.size()) << 8 | first;
    return (sizes * 0x9E3779B97F4A7C15ull ^ ends.head) * 0xC2B2AE3D27D4EB4Full ^
           ends.tail * 0x165667B19E3779F9ull;
  }

  // The texts kept lately, by their key: a text that lands on the slot of another one
  // replaces it, so the table never grows. Made with the first shared text.
  static constexpr int kRecentBits = 10;
  static constexpr size_t kRecentSlots = size_t{1} << kRecentBits;
  struct RecentText {
    uint64_t key = 0;
    Ends ends;
    const char* bytes = nullptr;  ///< the kept text, in its chunk; null: none
    uint32_t reference = 0;
    size_t frontSize = 0;
    size_t textSize = 0;
  };
  std::unique_ptr<RecentText[]> recent_;

  BulkArena arena_;
  std::vector<char*> chunks_;  ///< into arena_
  size_t used_ = kChunkBytes;  ///< bytes taken in the last chunk; full when there is none
};

}  // namespace gridly
