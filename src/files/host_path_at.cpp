/*
 * Each stat or open builds a HostPathAt for that one call: the constructor settles on a folder
 * descriptor and a name, the system call takes both, and the destructor closes the folder. What
 * was opened stays open, since a descriptor does not depend on the folder it was reached from.
 * openHostFolder goes through openHostPath.
 */
#include "files/host_path_at.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>

namespace gridly {

namespace {

// The longest run of parts opened in one call: well inside PATH_MAX, counted with its NUL.
constexpr size_t kRunBytes = PATH_MAX / 2;

int openFolderAt(int folder, const std::string& relative) {
  // O_PATH needs no read permission on the folder, so one that may only be passed through still
  // works.
  return ::openat(folder, relative.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

HostPathAt::HostPathAt(const std::string& path) : folder_(AT_FDCWD), name_(path) {
  if (path.size() < PATH_MAX) return;
  // The folders before the last part, a run of parts at a time from the root.
  const size_t lastSlash = path.rfind('/');
  name_ = path.substr(lastSlash + 1);
  int folder = openFolderAt(AT_FDCWD, "/");
  std::string run;
  size_t start = 1;
  while (folder >= 0 && start <= lastSlash) {
    size_t end = path.find('/', start);
    if (end == std::string::npos || end > lastSlash) end = lastSlash;
    const std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    // With kRunBytes at 2048, a run of 2000 bytes and a part of 47 make 2048 with the slash, so
    // the run is opened first.
    if (!run.empty() && run.size() + 1 + part.size() >= kRunBytes) {
      const int next = openFolderAt(folder, run);
      // close may change errno, which must still tell why the open failed.
      const int error = errno;
      ::close(folder);
      errno = error;
      folder = next;
      run.clear();
    }
    if (!run.empty()) run += '/';
    run += part;
  }
  if (folder >= 0 && !run.empty()) {
    const int next = openFolderAt(folder, run);
    const int error = errno;
    ::close(folder);
    errno = error;
    folder = next;
  }
  if (folder < 0) {
    reachable_ = false;
    return;
  }
  folder_ = folder;
  owned_ = true;
}

HostPathAt::~HostPathAt() {
  if (owned_) ::close(folder_);
}

bool statHostPath(const std::string& path, struct stat& info, bool follow) {
  const HostPathAt at(path);
  if (!at.reachable()) return false;
  return ::fstatat(at.folder(), at.name(), &info, follow ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
}

int openHostPath(const std::string& path, int flags, mode_t mode) {
  const HostPathAt at(path);
  if (!at.reachable()) return -1;
  return ::openat(at.folder(), at.name(), flags, mode);
}

std::unique_ptr<DIR, int (*)(DIR*)> openHostFolder(const std::string& path) {
  const int fd = openHostPath(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
  // fdopendir takes the descriptor over only on success; closedir then closes it.
  if (dir == nullptr && fd >= 0) ::close(fd);
  return {dir, ::closedir};
}

}  // namespace gridly
