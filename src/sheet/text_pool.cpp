#include "sheet/text_pool.h"

#include <cstring>

namespace gridly {

TextPool::TextPool(const TextPool& other) : arena_(kChunkBytes) {
  for (size_t i = 0; i < other.chunks_.size(); ++i) {
    if (!newChunk()) break;
    const size_t used = i + 1 == other.chunks_.size() ? other.used_ : kChunkBytes;
    std::memcpy(chunks_.back(), other.chunks_[i], used);
  }
  used_ = chunks_.size() == other.chunks_.size() ? other.used_ : kChunkBytes;
}

TextPool& TextPool::operator=(const TextPool& other) {
  if (this != &other) *this = TextPool(other);
  return *this;
}

bool TextPool::newChunk() {
  if (chunks_.size() >= kMostChunks) return false;
  // Untouched pages of a chunk cost no memory: a pool of a few texts takes a page or two.
  char* chunk = static_cast<char*>(arena_.allocate());
  if (chunk == nullptr) return false;
  chunks_.push_back(chunk);
  used_ = 0;
  return true;
}

std::string_view TextPool::at(uint32_t reference) const {
  const size_t chunk = reference / kChunkBytes;
  const size_t offset = reference % kChunkBytes;
  if (chunk >= chunks_.size()) return {};
  const size_t usedHere = chunk + 1 == chunks_.size() ? used_ : kChunkBytes;
  if (offset + kLengthBytes > usedHere) return {};
  const char* piece = chunks_[chunk] + offset;
  const size_t length =
      static_cast<uint8_t>(piece[0]) | static_cast<size_t>(static_cast<uint8_t>(piece[1])) << 8;
  if (offset + kLengthBytes + length > usedHere) return {};
  return std::string_view(piece + kLengthBytes, length);
}

void TextPool::clear() {
  recent_.reset();
  chunks_.clear();
  chunks_.shrink_to_fit();
  arena_.reset();
  used_ = kChunkBytes;
}

}  // namespace gridly
