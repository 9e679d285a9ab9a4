#pragma once
// ScratchFolder: a fresh folder under /tmp that a test runs the program in (it becomes the
// working directory for the folder's lifetime), removed with everything in it afterwards.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "realdata/real_files.h"

namespace gridly {

namespace realdata {

class ScratchFolder {
 public:
  ScratchFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = "/tmp/gXXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  /// Empty when no folder could be made.
  const std::string& path() const { return path_; }
  void write(const std::string& name, const std::string& contents) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << contents;
  }
  /// The contents of a file; empty when there is none.
  std::string read(const std::string& name) const { return readBytes(path_ + "/" + name); }

 private:
  std::filesystem::path previous_;
  std::string path_;
};

}  // namespace realdata

}  // namespace gridly
