#include "sheet/text_pool.h"

#include <cstring>

namespace gridly {

namespace {
constexpr size_t kLengthBytes = 2;
}  // namespace

std::optional<uint32_t> TextPool::add(std::string_view text) {
  if (text.size() > kLongestText) return std::nullopt;
  const size_t needed = kLengthBytes + text.size();
  if (kChunkBytes - used_ < needed) {
    if (chunks_.size() >= kMostChunks) return std::nullopt;
    // Left uninitialised: only the bytes written are ever read, and untouched pages of a
    // chunk cost no memory.
    chunks_.emplace_back(new char[kChunkBytes]);
    used_ = 0;
  }
  char* at = chunks_.back().get() + used_;
  at[0] = static_cast<char>(text.size() & 0xFF);
  at[1] = static_cast<char>(text.size() >> 8);
  if (!text.empty()) std::memcpy(at + kLengthBytes, text.data(), text.size());
  const size_t reference = (chunks_.size() - 1) * kChunkBytes + used_;
  used_ += needed;
  return static_cast<uint32_t>(reference);
}

std::string_view TextPool::at(uint32_t reference) const {
  const size_t chunk = reference / kChunkBytes;
  const size_t offset = reference % kChunkBytes;
  if (chunk >= chunks_.size()) return {};
  const size_t usedHere = chunk + 1 == chunks_.size() ? used_ : kChunkBytes;
  if (offset + kLengthBytes > usedHere) return {};
  const char* piece = chunks_[chunk].get() + offset;
  const size_t length =
      static_cast<uint8_t>(piece[0]) | static_cast<size_t>(static_cast<uint8_t>(piece[1])) << 8;
  if (offset + kLengthBytes + length > usedHere) return {};
  return std::string_view(piece + kLengthBytes, length);
}

void TextPool::clear() {
  chunks_.clear();
  chunks_.shrink_to_fit();
  used_ = kChunkBytes;
}

}  // namespace gridly
