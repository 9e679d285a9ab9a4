#pragma once
// TempFolder: a fresh folder under /tmp for one test's files, removed with everything in it
// when the object goes; and WorkingDirectory, which moves the process into a folder for a
// scope and back afterwards. Every test that needs real files on the host takes these, the
// unit tests and the end-to-end tests alike.
//
// The folder's name is "gd" and six lower-case hexadecimal digits: it is its own 8.3 form in
// upper case ("C:\TMP\GD1A2B3C" to the program), and no two such folders differ only in
// letter case, so the program's name for each is unambiguous.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "support/host_file.h"

namespace gridly {

class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      char name[32];
      std::snprintf(name, sizeof name, "/tmp/gd%06x", static_cast<unsigned>(random()) & 0xFFFFFFu);
      if (::mkdir(name, 0700) == 0) path_ = name;
    }
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// False when no folder could be made (path() is then empty).
  bool ok() const { return !path_.empty(); }
  /// The host path of the folder, without a "/" at its end.
  const std::string& path() const { return path_; }
  /// The folder's own name ("gd1a2b3c").
  std::string name() const { return std::filesystem::path(path_).filename(); }
  /// The host path of `relative` inside it (which may hold folders: "DATA/A.WK1").
  std::string file(const std::string& relative) const { return path_ + "/" + relative; }
  /// The folder as the program names it: "C:\TMP\GD1A2B3C", the host's real path in DOS form.
  std::string dosPath() const {
    char real[PATH_MAX];
    const std::string host = ::realpath(path_.c_str(), real) != nullptr ? real : path_;
    std::string dos = "C:";
    for (char c : host) {
      if (c == '/') c = '\\';
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      dos += c;
    }
    return dos;
  }

  /// Writes a file, its folders made first; `executable` makes it a script that can be run.
  bool write(const std::string& relative, const std::string& contents,
             bool executable = false) const {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file(relative)).parent_path(),
                                        ignored);
    std::ofstream out(file(relative), std::ios::binary | std::ios::trunc);
    out << contents;
    out.close();
    if (executable) ::chmod(file(relative).c_str(), 0755);
    return static_cast<bool>(out);
  }
  bool makeFolder(const std::string& relative) const {
    std::error_code error;
    std::filesystem::create_directories(file(relative), error);
    return !error;
  }
  /// The bytes of a file; nothing when there is none (or it cannot be read).
  std::optional<std::string> read(const std::string& relative) const {
    return readHostFile(file(relative));
  }
  bool exists(const std::string& relative) const { return std::filesystem::exists(file(relative)); }
  /// Sets a file's modification time to a local date and time.
  bool setModified(const std::string& relative, int year, int month, int day, int hour, int minute,
                   int second = 0) const {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const timespec times[2] = {{when, 0}, {when, 0}};
    return ::utimensat(AT_FDCWD, file(relative).c_str(), times, 0) == 0;
  }

 private:
  std::string path_;
};

/// An empty path (a TempFolder that could not be made) leaves the working directory alone.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& path) : previous_(std::filesystem::current_path()) {
    if (!path.empty()) std::filesystem::current_path(path);
  }
  ~WorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace gridly
