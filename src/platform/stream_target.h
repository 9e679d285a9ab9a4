#pragma once
// StreamTarget: an output that is no file but a stream, a character device (/dev/null, a
// terminal) or a named pipe, at the path an export was given. Bytes are written into it as
// a shell's redirection writes them, and it is never made anew or replaced: a staged file
// renamed onto its name would put a plain file in the place of the device (as root,
// /dev/null itself), and a pipe's reader would get nothing.

#include <memory>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"

namespace gridly {

/// What a path leads to, for an output: its links followed.
enum class OutputEntry {
  None,    ///< nothing (or a link that leads nowhere)
  File,    ///< a regular file
  Folder,  ///< a folder
  Stream,  ///< a character device or a named pipe: written into, never replaced
  Other,   ///< a block device or a socket: neither written into nor replaced
};

OutputEntry outputEntryAt(const std::string& path);

class StreamTarget final : public WritableFile {
 public:
  /// Opens the stream at `path` for writing (it waits for a pipe's reader, as a redirection
  /// does). Null, with a message for the user, when it cannot be opened.
  static std::unique_ptr<StreamTarget> open(const std::string& path, std::string& message);

  ~StreamTarget() override;
  StreamTarget(const StreamTarget&) = delete;
  StreamTarget& operator=(const StreamTarget&) = delete;

  /// Writes all the bytes; false once a write failed (a full disk, a reader gone).
  bool write(std::string_view bytes) override;
  /// Closes the stream; false when anything written did not reach it.
  bool close() override;
  /// The stream is a terminal, where a workbook's bytes have no place.
  bool isTerminal() const;

 private:
  explicit StreamTarget(int fd) : fd_(fd) {}
  int fd_;
  bool failed_ = false;
};

}  // namespace gridly
