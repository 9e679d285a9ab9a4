#pragma once
// StringStream: a WritableFile that keeps the bytes written to it, for the streams of a run
// without a terminal; it can be made to fail after a number of bytes, as a full disk does.

#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"

namespace gridly {

class StringStream final : public WritableFile {
 public:
  bool write(std::string_view bytes) override {
    ++writes_;
    if (failed_) return false;
    if (limit_ && bytes_.size() + bytes.size() > *limit_) {
      bytes_.append(bytes.substr(0, *limit_ - bytes_.size()));
      failed_ = true;
      return false;
    }
    bytes_.append(bytes);
    return true;
  }
  bool close() override { return !failed_; }

  /// Writes fail once `allowed` bytes have been taken.
  void failAfter(size_t allowed) { limit_ = allowed; }
  const std::string& bytes() const { return bytes_; }
  int writes() const { return writes_; }

 private:
  std::string bytes_;
  std::optional<size_t> limit_;
  bool failed_ = false;
  int writes_ = 0;
};

}  // namespace gridly
