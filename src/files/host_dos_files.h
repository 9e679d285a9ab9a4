#pragma once
// HostDosFiles: the host file system as the one DOS drive C:, the way a DOS emulator mounts
// a folder. C: is the host root and no other drive can be selected; the current directory
// is the process's working directory. DOS names reach host entries part by part ignoring
// case or by their 8.3 forms (host_path_resolver.h, short_name.h); searches list a folder
// in name order and report the 8.3 forms; dates and times are the modification times in
// local time, as DOS keeps them (1980 to 2107, seconds in steps of 2).
//
// Unlike MS-DOS, names are not cut to 79 characters, paths have no 64-character limit (a
// deep working folder must still work) and a file list takes every file found. Names the
// program makes (8.3 forms, DOS paths) are in code page 437; a name given to it may be
// either that or host text. Nothing here prints, prompts or throws; every failure is a
// result value.

#include "files/dos_files.h"

namespace gridly {

class HostDosFiles final : public DosFiles {
 public:
  /// False for a folder, a device, an unreadable file and an empty name.
  bool fileExists(const std::string& name) override;
  /// Any entry but a folder counts: also one that cannot be read, and a link or a device
  /// that the write would then refuse.
  bool writeTargetExists(const std::string& name) override;
  /// A hidden entry named so is found too; devices, FIFOs and sockets are not.
  std::optional<NamedEntry> findByHostName(const std::string& name) override;
  std::optional<std::string> hostPath(const std::string& name) override;
  int fileListLimit() override { return 0; }
  /// Ordinary files are found with `attributes` 0; the directory and hidden bits add
  /// folders and the entries whose names begin with a dot. Devices, FIFOs and sockets are
  /// never found.
  int findFirst(SearchState& state, const std::string& spec, int attributes) override;
  int findNext(SearchState& state) override;
  void fileDate(const std::string& name, int& month, int& day, int& year) override;
  void fileTime(const std::string& name, int& hour, int& minute, int& second) override;
  /// The running executable, "C:" and its DOS form.
  std::string programPath() override;
  /// $XDG_CONFIG_HOME/gridly, or ~/.config/gridly when that is unset, empty or relative
  /// (which the XDG rules ignore), in DOS form; empty without a home folder.
  std::string userSettingsFolder() override;
  /// HOME; none when it is unset or not an absolute path.
  std::string homeFolder() override;
  std::string currentDrive() override { return "C"; }
  std::string currentDir(const std::string& drive) override;
  /// C: is the only drive, so there is nothing to select.
  void changeDrive(const std::string&) override {}
  bool isDirectory(const std::string& path) override;
  /// Reports 6.22, so that every service is there.
  void dosVersion(int& major, int& minor) override {
    major = 6;
    minor = 22;
  }
  std::string hostName(const std::string& name) override;
  std::unique_ptr<ReadableFile> openForReading(const std::string& name) override;
  /// A new file takes the last part of the name as written; an existing one is written in
  /// place. Folders, devices and links are refused with a message.
  std::unique_ptr<WritableFile> openForWriting(const std::string& name, bool append,
                                               std::string& message) override;
};

}  // namespace gridly
