#pragma once
// TempFolder: a fresh folder under /tmp for tests of the host file services, removed with
// everything in it at the end; and WorkingDirectory, which moves the process into a folder
// for one test and back afterwards.

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace gridly {

class TempFolder {
 public:
  // A short random name: its 8.3 form is the name itself in upper case, and no other
  // temporary folder shares it.
  TempFolder() {
    std::string pattern = "/tmp/gXXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string name() const { return std::filesystem::path(path_).filename(); }
  std::string at(const std::string& relative) const { return path_ + "/" + relative; }

  /// Writes a file (its folders are made first).
  void write(const std::string& relative, const std::string& contents) const {
    std::filesystem::create_directories(std::filesystem::path(at(relative)).parent_path());
    std::ofstream(at(relative), std::ios::binary) << contents;
  }
  void makeFolder(const std::string& relative) const {
    std::filesystem::create_directories(at(relative));
  }
  /// Sets a file's modification time to a local date and time.
  void setModified(const std::string& relative, int year, int month, int day, int hour, int minute,
                   int second) const {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ::utimes(at(relative).c_str(), times);
  }
  /// The contents of a file; empty when there is none.
  std::string read(const std::string& relative) const {
    std::ifstream in(at(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& path) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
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
