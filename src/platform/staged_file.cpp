#include "platform/staged_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/byte_stream.h"

namespace gridly {

namespace {

// The hidden names of staged files that have one, for the signal handler: a process that is
// stopped while writing one removes it on its way out. Signal handlers get no arguments, so
// the names are kept here, at the edge to the operating system; the main thread fills a slot
// before it marks it in use and clears the mark before it reuses the name.
constexpr int kSlots = 4;
constexpr int kNameRoom = 4096;
char slotNames[kSlots][kNameRoom];
volatile sig_atomic_t slotInUse[kSlots];

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previousActions[sizeof kCleanupSignals / sizeof kCleanupSignals[0]];
bool handlersInstalled = false;

// Async-signal-safe: removes the staged names, then lets the signal do what it did before
// (for an ending signal, end the program) once this handler returns.
void removeStagedNames(int signal) {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (slotInUse[slot]) unlink(slotNames[slot]);
  }
  for (size_t i = 0; i < sizeof kCleanupSignals / sizeof kCleanupSignals[0]; ++i) {
    if (kCleanupSignals[i] == signal) sigaction(signal, &previousActions[i], nullptr);
  }
  raise(signal);
}

void installHandlers() {
  if (handlersInstalled) return;
  handlersInstalled = true;
  struct sigaction action {};
  action.sa_handler = removeStagedNames;
  sigemptyset(&action.sa_mask);
  for (int signal : kCleanupSignals) sigaddset(&action.sa_mask, signal);
  for (size_t i = 0; i < sizeof kCleanupSignals / sizeof kCleanupSignals[0]; ++i) {
    sigaction(kCleanupSignals[i], nullptr, &previousActions[i]);
    // A signal the program ignores (a shell's background job ignores SIGINT) stays ignored.
    if (previousActions[i].sa_handler == SIG_IGN) continue;
    sigaction(kCleanupSignals[i], &action, nullptr);
  }
}

// A slot holding `name`, or -1 when the name is too long or every slot is taken.
int claimSlot(const std::string& name) {
  if (name.size() >= kNameRoom) return -1;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (slotInUse[slot]) continue;
    std::memcpy(slotNames[slot], name.c_str(), name.size() + 1);
    slotInUse[slot] = 1;
    installHandlers();
    return slot;
  }
  return -1;
}

void releaseSlot(int slot) {
  if (slot >= 0) slotInUse[slot] = 0;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string leafOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joined(const std::string& folder, const std::string& leaf) {
  return folder == "/" ? "/" + leaf : folder + "/" + leaf;
}

std::string reasonOf(int error) {
  return std::strerror(error);
}

// Six letters and digits nobody can guess, for a name that must not be there yet.
std::string randomPart() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6] = {};
  if (getentropy(bytes, sizeof bytes) != 0) {
    // Without the kernel's randomness a clash is only likelier, and then retried.
    const unsigned long mixed = static_cast<unsigned long>(getpid()) * 2654435761UL ^
                                static_cast<unsigned long>(std::rand());
    std::memcpy(bytes, &mixed, sizeof bytes < sizeof mixed ? sizeof bytes : sizeof mixed);
  }
  std::string part;
  for (unsigned char byte : bytes) part.push_back(kLetters[byte % (sizeof kLetters - 1)]);
  return part;
}

// A hidden name in `folder` for `leaf` that nobody can guess: ".LEAF.xxxxxx.part".
std::string hiddenNameFor(const std::string& folder, const std::string& leaf) {
  std::string hidden = ".";
  hidden.append(leaf).append(".").append(randomPart()).append(".part");
  return joined(folder, hidden);
}

// A new hidden name in `folder` for `leaf`, created and opened; -1 with errno when none
// could be made.
int createHidden(const std::string& folder, const std::string& leaf, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = hiddenNameFor(folder, leaf);
    // 0666 so that the umask gives the file the permissions a new file gets anyway.
    const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

std::string procName(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

std::optional<FileIdentity> identityOf(const std::string& path, bool followLinks) {
  struct stat info {};
  const int found = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
  if (found != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

bool isHostFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::unique_ptr<StagedFile> StagedFile::create(const std::string& target, std::string& message,
                                               Naming naming) {
  const std::string folder = folderOf(target);
  if (!isHostFolder(folder)) {
    message = "there is no folder " + folder;
    return nullptr;
  }
  return stageIn(folder, leafOf(target), target, naming, message);
}

std::unique_ptr<StagedFile> StagedFile::scratch(std::string& message) {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = tmp != nullptr && tmp[0] == '/' && isHostFolder(tmp) ? tmp : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return stageIn(folder, "gridly", {}, Naming::NoneWherePossible, message);
}

std::unique_ptr<StagedFile> StagedFile::stageIn(const std::string& folder, const std::string& leaf,
                                                const std::string& target, Naming naming,
                                                std::string& message) {
  const int unnamed =
      naming == Naming::Hidden ? -1 : open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (unnamed >= 0) {
    // Libraries reach the file through /proc; without it the file gets a name after all.
    const std::string name = procName(unnamed);
    if (access(name.c_str(), W_OK) == 0) {
      return std::unique_ptr<StagedFile>(new StagedFile(unnamed, name, folder, target, -1));
    }
    close(unnamed);
  }
  std::string name;
  const int fd = createHidden(folder, leaf, name);
  if (fd < 0) {
    message = "cannot write in " + folder + " (" + reasonOf(errno) + ")";
    return nullptr;
  }
  const int slot = claimSlot(name);
  if (slot < 0) {
    // Without a slot a signal could leave the file behind; no output may risk that.
    close(fd);
    unlink(name.c_str());
    message = "cannot write in " + folder + " (the name is too long)";
    return nullptr;
  }
  return std::unique_ptr<StagedFile>(new StagedFile(fd, name, folder, target, slot));
}

StagedFile::~StagedFile() {
  if (named_ && !committed_) unlink(name_.c_str());
  releaseSlot(slot_);
  if (fd_ >= 0) close(fd_);
}

StagedFile::Commit StagedFile::commit(Existing existing, std::string& message) {
  if (committed_) return Commit::Done;
  if (target_.empty()) {
    message = "a scratch file has no target";
    return Commit::Failed;
  }
  if (isHostFolder(target_)) {
    message = target_ + " is a folder";
    return Commit::Failed;
  }
  // The bytes reach the disk before the name does, so that a crash right after the commit
  // cannot leave an empty or partial file under the target's name.
  if (fsync(fd_) != 0) {
    message = "cannot write " + target_ + " (" + reasonOf(errno) + ")";
    return Commit::Failed;
  }
  const Commit result = named_ ? commitNamed(existing, message) : commitUnnamed(existing, message);
  if (result == Commit::Done) {
    committed_ = true;
    // The hidden name is the target's now: nothing is left for a signal to remove.
    releaseSlot(slot_);
    slot_ = -1;
  }
  return result;
}

StagedFile::Commit StagedFile::commitUnnamed(Existing existing, std::string& message) {
  if (existing == Existing::Keep) {
    // A new link never replaces anything: a file that appeared meanwhile stays.
    if (linkat(AT_FDCWD, name_.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return Commit::Done;
    }
    if (errno == EEXIST) return Commit::TargetExists;
    message = "cannot write " + target_ + " (" + reasonOf(errno) + ")";
    return Commit::Failed;
  }
  // Replacing takes a name beside the target first, which then takes the target's place in
  // one rename; the name is watched like any staged name while it exists.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string hidden = hiddenNameFor(folder_, leafOf(target_));
    const int slot = claimSlot(hidden);
    if (slot < 0) break;
    if (linkat(AT_FDCWD, name_.c_str(), AT_FDCWD, hidden.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      const int error = errno;
      releaseSlot(slot);
      if (error == EEXIST) continue;
      message = "cannot write " + target_ + " (" + reasonOf(error) + ")";
      return Commit::Failed;
    }
    const bool renamed = rename(hidden.c_str(), target_.c_str()) == 0;
    const int error = errno;
    if (!renamed) unlink(hidden.c_str());
    releaseSlot(slot);
    if (renamed) return Commit::Done;
    message = "cannot write " + target_ + " (" + reasonOf(error) + ")";
    return Commit::Failed;
  }
  message = "cannot write " + target_ + " (no name for the new file)";
  return Commit::Failed;
}

StagedFile::Commit StagedFile::commitNamed(Existing existing, std::string& message) {
  if (existing == Existing::Replace) {
    if (rename(name_.c_str(), target_.c_str()) == 0) return Commit::Done;
    message = "cannot write " + target_ + " (" + reasonOf(errno) + ")";
    return Commit::Failed;
  }
  if (renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0) {
    return Commit::Done;
  }
  if (errno == EEXIST) return Commit::TargetExists;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
    message = "cannot write " + target_ + " (" + reasonOf(errno) + ")";
    return Commit::Failed;
  }
  // A file system that cannot rename without replacing: a second link is as safe, where
  // there are links.
  if (link(name_.c_str(), target_.c_str()) == 0) {
    unlink(name_.c_str());
    return Commit::Done;
  }
  if (errno == EEXIST) return Commit::TargetExists;
  // Neither (FAT file systems): the check and the rename are two steps, which only a file
  // made at the very same moment by someone else could come between.
  if (identityOf(target_)) return Commit::TargetExists;
  if (rename(name_.c_str(), target_.c_str()) == 0) return Commit::Done;
  message = "cannot write " + target_ + " (" + reasonOf(errno) + ")";
  return Commit::Failed;
}

bool StagedFile::copyTo(WritableFile& out) const {
  static constexpr size_t kChunk = 1 << 16;
  std::string buffer(kChunk, '\0');
  off_t at = 0;
  while (true) {
    const ssize_t got = pread(fd_, buffer.data(), kChunk, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!out.write(std::string_view(buffer.data(), static_cast<size_t>(got)))) return false;
    at += got;
  }
}

}  // namespace gridly
