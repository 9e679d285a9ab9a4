#pragma once
// Byte streams of files and devices, opened through DosFiles or Devices.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gridly {

class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  /// Length of the file in bytes.
  virtual int64_t size() const = 0;
  /// Reads up to `count` bytes at the current position; returns how many were read (0 at
  /// the end or after an error).
  virtual size_t read(void* buffer, size_t count) = 0;
  /// Moves to a byte position; false when the file cannot go there.
  virtual bool seek(int64_t position) = 0;
};

class WritableFile {
 public:
  virtual ~WritableFile() = default;
  /// Writes all the bytes; false when they could not all be written.
  virtual bool write(std::string_view bytes) = 0;
  /// Finishes the output; false when anything written so far did not reach its place.
  virtual bool close() = 0;
};

}  // namespace gridly
