#pragma once
// MemoryFile: a ReadableFile over bytes held in memory, for whoever has a file's contents
// already (the test doubles, the tools that inspect a program file).

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/byte_stream.h"

namespace gridly {

class MemoryFile final : public ReadableFile {
 public:
  explicit MemoryFile(std::string bytes) : bytes_(std::move(bytes)) {}

  int64_t size() const override { return static_cast<int64_t>(bytes_.size()); }
  size_t read(void* buffer, size_t count) override {
    const size_t n = std::min(count, bytes_.size() - std::min(position_, bytes_.size()));
    if (n > 0) std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }
  bool seek(int64_t position) override {
    if (position < 0) return false;
    position_ = static_cast<size_t>(position);
    return true;
  }

 private:
  std::string bytes_;
  size_t position_ = 0;
};

}  // namespace gridly
