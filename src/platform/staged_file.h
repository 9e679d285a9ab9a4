#pragma once
// StagedFile: an output file that is written whole or not at all. Its bytes go to a file of
// its own in the target's folder, which takes the target's name only once everything is
// there (commit), in one step of the file system: nobody ever sees half a file under that
// name, and a conversion that fails or is stopped leaves nothing behind.
//
// Where the file system allows it (Linux's O_TMPFILE, reached again through /proc), the
// staged file has no name at all until it is committed, so that not even a kill no program
// can catch, or a crash, leaves a trace. Elsewhere it has a hidden name beside the target
// (".NAME.XXXXXX.part"), removed when the object goes, and also when SIGINT, SIGTERM,
// SIGHUP or SIGQUIT end the program meanwhile.

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

namespace gridly {

class WritableFile;

/// Which file a path leads to: its device and inode, so that two names of one file are
/// told for the same.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

/// The identity of the entry at `path`: the name itself (a symbolic link is the link), or
/// with `followLinks` the file it leads to. nullopt when there is none.
std::optional<FileIdentity> identityOf(const std::string& path, bool followLinks = false);

/// Whether `path` leads to a folder.
bool isHostFolder(const std::string& path);

class StagedFile {
 public:
  /// How a commit meets a file that is already at the target's name.
  enum class Existing {
    Keep,     ///< it stays, and the staged bytes are not committed
    Replace,  ///< the staged file takes its place, in one step
  };
  enum class Commit {
    Done,          ///< the target holds the staged bytes
    TargetExists,  ///< Keep, and something is at the target's name (the staged file stays)
    Failed,        ///< nothing changed at the target; the message says why
  };

  /// Whether the staged file may go without a name until it is committed.
  enum class Naming {
    NoneWherePossible,  ///< O_TMPFILE where the file system has it, else a hidden name
    Hidden,             ///< always a hidden name (what other file systems get)
  };

  /// Stages a file for `target`, a host path, in the target's folder. Null, with a message
  /// for the user, when the folder cannot take one (missing, not writable, ...).
  static std::unique_ptr<StagedFile> create(const std::string& target, std::string& message,
                                            Naming naming = Naming::NoneWherePossible);
  /// Stages a file in the folder for temporary files ($TMPDIR, else /tmp), which is never
  /// committed: for bytes that are only copied on (to a pipe).
  static std::unique_ptr<StagedFile> scratch(std::string& message);

  /// Discards the staged file unless it was committed.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  /// The open file, for reading and writing; it stays open (and the same file) after a
  /// commit.
  int descriptor() const { return fd_; }
  /// A name that reaches this very file, for a library that opens the files it writes by
  /// name (it may open it anew, emptying it). Valid while the object lives.
  const std::string& name() const { return name_; }
  /// The folder the file is in ("." for the working folder).
  const std::string& folder() const { return folder_; }

  /// Makes sure the bytes written through any name or descriptor are on the disk, then
  /// gives the file the target's name (see Existing). A committed file is no longer
  /// discarded.
  Commit commit(Existing existing, std::string& message);

  /// Writes the file's bytes, from its first one, to `out`. False when the file could not be
  /// read or `out` failed.
  bool copyTo(WritableFile& out) const;

 private:
  StagedFile(int fd, std::string name, std::string folder, std::string target, int slot)
      : fd_(fd),
        name_(std::move(name)),
        folder_(std::move(folder)),
        target_(std::move(target)),
        named_(slot >= 0),
        slot_(slot) {}
  static std::unique_ptr<StagedFile> stageIn(const std::string& folder, const std::string& leaf,
                                             const std::string& target, Naming naming,
                                             std::string& message);
  Commit commitUnnamed(Existing existing, std::string& message);
  Commit commitNamed(Existing existing, std::string& message);

  int fd_;
  std::string name_;    ///< /proc/self/fd/N for a file without a name, else its hidden name
  std::string folder_;  ///< where it lies
  std::string target_;  ///< empty for a scratch file
  bool named_;          ///< the file has a hidden name of its own
  int slot_;            ///< the signal cleanup's slot of that name; -1 once it needs none
  bool committed_ = false;
};

}  // namespace gridly
