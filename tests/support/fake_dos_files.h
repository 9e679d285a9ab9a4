#pragma once
// FakeDosFiles: an in-memory MS-DOS file system for tests: drives (one of which may fail
// like an empty floppy drive), a current drive and a current directory per drive,
// directories, and files with contents, dates and attributes. Paths are DOS paths; names
// compare without regard to case, and every part of a name is cut to 8.3 as MS-DOS cuts it
// (LONGNAMEFILE.WK1 is LONGNAME.WK1). The services read a name as DOS reads it: blanks in
// front of it and blanks and dots at the end of a part do not count ("N." is N). Searches
// list in name order, or, when asked, in the order the entries were made, as a real DOS
// directory keeps them. A DOS drive knows no host names: only those a test gives it are
// found by findByHostName. File lists take 100 files, as MS-DOS left room for.

#include <map>
#include <optional>
#include <set>
#include <string>

#include "files/dos_files.h"

namespace gridly {

/// A file's date and time as the directory holds them (seconds in steps of 2).
struct DosStamp {
  int year = 1993, month = 5, day = 17, hour = 9, minute = 5, second = 30;
};

class FakeDosFiles final : public DosFiles {
 public:
  /// Drive C with its root as the current directory; DOS 6.22.
  FakeDosFiles();

  void addDrive(char letter);
  /// A drive that is there but fails every access quietly (no disk in it).
  void addFailingDrive(char letter);
  void setCurrentDrive(char letter);
  /// Creates the directory (and its parents) and makes it current on its drive.
  void setCurrentDir(const std::string& path);
  /// Creates the directory and its parents; `path` is absolute ("C:\WORK\SUB").
  void addDirectory(const std::string& path);
  /// Creates or replaces a file (its directory is created too); absolute or relative.
  void addFile(const std::string& path, std::string contents = {}, DosStamp stamp = {},
               int attributes = 0);
  void removeFile(const std::string& path);
  /// The contents of a file; nullopt when there is none.
  std::optional<std::string> contents(const std::string& path) const;
  /// The file stays listed by searches but cannot be opened, as after a change of its
  /// permissions or its removal once the file list was built.
  void makeUnreadable(const std::string& path);
  /// How often the file was opened for reading.
  int readOpenings(const std::string& path) const;
  /// Writes to this file fail after `allowedBytes` bytes, as on a full disk.
  void failWritesAfter(const std::string& path, size_t allowedBytes);
  void setProgramPath(std::string path) { programPath_ = std::move(path); }
  /// The folder userSettingsFolder() gives ("" by default, as on MS-DOS).
  void setUserSettingsFolder(std::string folder) { userSettingsFolder_ = std::move(folder); }
  /// Searches list entries in the order they were added (a file that is replaced keeps
  /// its place) instead of name order.
  void setCreationOrder(bool on) { creationOrder_ = on; }
  void setVersion(int major, int minor) {
    major_ = major;
    minor_ = minor;
  }
  /// The full upper-case path a name stands for, or nullopt when it is malformed or its
  /// drive does not exist. Each part is taken as written (cut to 8.3), as the helpers of
  /// the tests look at files; the services read names as DOS does.
  std::optional<std::string> resolve(const std::string& name) const;
  /// findByHostName finds the file or folder at `dosPath` by `hostName` (the very name, or
  /// the same ignoring case), as a host drive finds a long name.
  void addHostName(const std::string& hostName, const std::string& dosPath);
  /// What fileListLimit answers (0: no limit).
  void setFileListLimit(int limit) { fileListLimit_ = limit; }

  bool fileExists(const std::string& name) override;
  /// Also a file that cannot be read; not a folder.
  bool writeTargetExists(const std::string& name) override;
  std::optional<NamedEntry> findByHostName(const std::string& name) override;
  int fileListLimit() override { return fileListLimit_; }
  int findFirst(SearchState& state, const std::string& spec, int attributes) override;
  int findNext(SearchState& state) override;
  void fileDate(const std::string& name, int& month, int& day, int& year) override;
  void fileTime(const std::string& name, int& hour, int& minute, int& second) override;
  std::string programPath() override { return major_ >= 3 ? programPath_ : std::string(); }
  std::string userSettingsFolder() override { return userSettingsFolder_; }
  std::string currentDrive() override { return std::string(1, currentDrive_); }
  std::string currentDir(const std::string& drive) override;
  void changeDrive(const std::string& drive) override;
  bool isDirectory(const std::string& path) override;
  void dosVersion(int& major, int& minor) override {
    major = major_;
    minor = minor_;
  }
  std::unique_ptr<ReadableFile> openForReading(const std::string& name) override;
  std::unique_ptr<WritableFile> openForWriting(const std::string& name, bool append,
                                               std::string& message) override;

 private:
  struct File {
    std::string contents;
    DosStamp stamp;
    int attributes = 0;
    std::optional<size_t> writeLimit;
    bool unreadable = false;
  };
  class Writer;

  bool usable(const std::string& fullPath) const;
  void noteCreated(const std::string& fullPath);
  /// resolve, with the DOS spellings of a name given to the services when `asDos`.
  std::optional<std::string> resolveAs(const std::string& name, bool asDos) const;
  /// The path a name given to the services reaches.
  std::optional<std::string> reach(const std::string& name) const { return resolveAs(name, true); }
  /// The readable file at a full path, if any.
  const File* fileAt(const std::optional<std::string>& fullPath) const;

  std::set<char> drives_{'C'};
  std::set<char> failing_;
  char currentDrive_ = 'C';
  std::map<char, std::string> currentDirs_{{'C', "\\"}};
  std::set<std::string> directories_;
  std::map<std::string, File> files_;
  std::map<std::string, int> readOpenings_;
  std::map<std::string, uint64_t> created_;  // when each file and directory was made
  uint64_t made_ = 0;
  bool creationOrder_ = false;
  std::map<std::string, std::string> hostNames_;  // host name -> full DOS path
  int fileListLimit_ = 100;
  std::string programPath_ = "C:\\GRIDLY\\GRIDLY.EXE";
  std::string userSettingsFolder_;
  int major_ = 6;
  int minor_ = 22;
};

}  // namespace gridly
