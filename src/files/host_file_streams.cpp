#include "files/host_file_streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/host_path_at.h"

namespace gridly {

namespace {

class HostReadableFile final : public ReadableFile {
 public:
  HostReadableFile(int fd, int64_t size) : fd_(fd), size_(size) {}
  ~HostReadableFile() override { ::close(fd_); }
  HostReadableFile(const HostReadableFile&) = delete;
  HostReadableFile& operator=(const HostReadableFile&) = delete;

  int64_t size() const override { return size_; }

  size_t read(void* buffer, size_t count) override {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, count);
      if (got >= 0) return static_cast<size_t>(got);
      if (errno != EINTR) return 0;
    }
  }

  bool seek(int64_t position) override {
    return position >= 0 && ::lseek(fd_, static_cast<off_t>(position), SEEK_SET) == position;
  }

 private:
  int fd_;
  int64_t size_;
};

class HostWritableFile final : public WritableFile {
 public:
  explicit HostWritableFile(int fd) : fd_(fd) {}
  ~HostWritableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  HostWritableFile(const HostWritableFile&) = delete;
  HostWritableFile& operator=(const HostWritableFile&) = delete;

  bool write(std::string_view bytes) override {
    if (failed_ || fd_ < 0) return false;
    while (!bytes.empty()) {
      const ssize_t done = ::write(fd_, bytes.data(), bytes.size());
      if (done < 0 && errno == EINTR) continue;
      if (done <= 0) {
        failed_ = true;
        return false;
      }
      bytes.remove_prefix(static_cast<size_t>(done));
    }
    return true;
  }

  bool close() override {
    if (fd_ < 0) return !failed_;
    // Some file systems (network ones, quotas) only tell of a full disk when the data is
    // pushed out; the copy must not be reported as written when it was not.
    if (::fdatasync(fd_) != 0 && errno != EINVAL && errno != EROFS) failed_ = true;
    if (::close(fd_) != 0 && errno != EINTR) failed_ = true;
    fd_ = -1;
    return !failed_;
  }

 private:
  int fd_;
  bool failed_ = false;
};

// Clears O_NONBLOCK, which was only there so that opening a FIFO or a device cannot hang.
void makeBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

}  // namespace

std::unique_ptr<ReadableFile> openHostFileForReading(const std::string& path) {
  struct stat info {};
  if (!statHostPath(path, info) || !S_ISREG(info.st_mode)) return nullptr;
  const int fd = openHostPath(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // Checked again on the open file: the name may have been replaced in between.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  makeBlocking(fd);
  return std::make_unique<HostReadableFile>(fd, static_cast<int64_t>(info.st_size));
}

std::unique_ptr<WritableFile> openHostFileForWriting(const std::string& path, bool create,
                                                     bool append, std::string& reason) {
  const int appendFlag = append ? O_APPEND : 0;
  int fd = -1;
  if (create) {
    // O_EXCL: a name that appeared in the meantime (a link planted there) is not followed.
    fd =
        openHostPath(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | appendFlag, 0666);
    if (fd < 0) {
      reason = std::strerror(errno);
      return nullptr;
    }
    return std::make_unique<HostWritableFile>(fd);
  }
  struct stat info {};
  if (!statHostPath(path, info, false)) {
    reason = std::strerror(errno);
    return nullptr;
  }
  if (S_ISLNK(info.st_mode)) {
    reason = "it is a link to another file";
    return nullptr;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a plain file";
    return nullptr;
  }
  fd = openHostPath(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | appendFlag);
  if (fd < 0) {
    reason = errno == ELOOP ? "it is a link to another file" : std::strerror(errno);
    return nullptr;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    reason = "it is not a plain file";
    return nullptr;
  }
  // Emptied only now that it is known to be a plain file (O_TRUNC would act on anything).
  if (!append && ::ftruncate(fd, 0) != 0) {
    reason = std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  makeBlocking(fd);
  return std::make_unique<HostWritableFile>(fd);
}

}  // namespace gridly
