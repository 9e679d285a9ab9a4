/*
 * Sorts output paths by kind and writes to a stream through one owned descriptor. The first failed
 * write is remembered: later writes are refused and close returns false. After close the
 * descriptor is -1, so the destructor skips it.
 */
#include "platform/stream_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/terminal_output.h"

namespace gridly {

OutputEntry outputEntryAt(const std::string& path) {
  struct stat info {};
  // Any stat failure, not just a missing path, counts as None.
  if (::stat(path.c_str(), &info) != 0) return OutputEntry::None;
  if (S_ISREG(info.st_mode)) return OutputEntry::File;
  if (S_ISDIR(info.st_mode)) return OutputEntry::Folder;
  if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) return OutputEntry::Stream;
  return OutputEntry::Other;
}

std::unique_ptr<StreamTarget> StreamTarget::open(const std::string& path, std::string& message) {
  // Nothing is created: only a stream that is there is written into, and it never becomes
  // the program's controlling terminal.
  int fd = -1;
  // A signal can interrupt the wait for a pipe's reader.
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    message = "cannot write " + path + " (" + std::strerror(errno) + ")";
    return nullptr;
  }
  return std::unique_ptr<StreamTarget>(new StreamTarget(fd));
}

StreamTarget::~StreamTarget() {
  if (fd_ >= 0) ::close(fd_);
}

bool StreamTarget::write(std::string_view bytes) {
  if (failed_) return false;
  if (!writeAll(fd_, bytes)) failed_ = true;
  return !failed_;
}

bool StreamTarget::close() {
  if (fd_ < 0) return !failed_;
  // Linux frees the descriptor even on EINTR, so a retry could close a reused number.
  const bool closed = ::close(fd_) == 0 || errno == EINTR;
  fd_ = -1;
  return closed && !failed_;
}

bool StreamTarget::isTerminal() const {
  return fd_ >= 0 && isatty(fd_) == 1;
}

}  // namespace gridly
