#pragma once
// Host paths of any length. The system takes at most PATH_MAX bytes of a path in one call,
// and every service of the host drive works on absolute paths, which a deep working folder
// takes past that. Such a path is reached through its folders instead: each is opened
// relative to the one before it, a run of parts at a time, and the call is made on the last
// part relative to the folder that holds it (the *at calls), so that any depth works. A
// path short enough is handed to the system as it is, at no cost.

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <string>

namespace gridly {

/// An absolute host path as the *at calls reach it: a folder descriptor and a name in it.
class HostPathAt {
 public:
  /// `path` is absolute ("/" and parts joined by "/").
  explicit HostPathAt(const std::string& path);
  /// Closes the folder it opened, if any.
  ~HostPathAt();
  HostPathAt(const HostPathAt&) = delete;
  HostPathAt& operator=(const HostPathAt&) = delete;

  /// False when a folder on the way could not be opened; errno then says why, and every
  /// call below fails as it would on the whole path.
  bool reachable() const { return reachable_; }
  /// The folder the name is relative to (AT_FDCWD for a path short enough, whose name is
  /// the whole path), and that name.
  int folder() const { return folder_; }
  const char* name() const { return name_.c_str(); }

 private:
  int folder_;
  bool owned_ = false;
  bool reachable_ = true;
  std::string name_;
};

/// stat (`follow` true) or lstat of a host path of any length; false with errno set when
/// it fails.
bool statHostPath(const std::string& path, struct stat& info, bool follow = true);

/// open(2) of a host path of any length; -1 with errno set when it fails.
int openHostPath(const std::string& path, int flags, mode_t mode = 0);

/// The open folder of a host path of any length, for readdir; null when it cannot be read.
std::unique_ptr<DIR, int (*)(DIR*)> openHostFolder(const std::string& path);

}  // namespace gridly
