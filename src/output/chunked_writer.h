#pragma once
// ChunkedWriter: gathers the bytes of a copy, a printout or an export and hands them to the
// file or device a chunk at a time, so that a sheet of many short lines costs a few large
// writes rather than one a line. Once a write has failed nothing more is written, and the
// writer says so.

#include <cstddef>
#include <string>
#include <string_view>

namespace gridly {

class WritableFile;

class ChunkedWriter {
 public:
  /// Bytes gathered before they are handed on: a few hundred lines at a time.
  static constexpr size_t kChunkBytes = 64 * 1024;

  /// `out` must outlive the writer.
  explicit ChunkedWriter(WritableFile& out) : out_(out) {}

  /// The bytes gathered so far, to append to; call flushIfFull() after each piece.
  std::string& pending() { return pending_; }
  void append(std::string_view bytes) {
    pending_ += bytes;
    flushIfFull();
  }
  /// Hands the gathered bytes on once they fill a chunk.
  void flushIfFull() {
    if (pending_.size() >= kChunkBytes) flush();
  }
  /// Hands on what is gathered; false once any write has failed.
  bool flush();
  /// No write has failed.
  bool ok() const { return ok_; }

 private:
  WritableFile& out_;
  std::string pending_;
  bool ok_ = true;
};

}  // namespace gridly
