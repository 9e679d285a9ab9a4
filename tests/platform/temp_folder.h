#pragma once
// HostTestFolder: a fresh folder for a test's files, removed with everything in it
// afterwards. Its name is its own: the other folders' tests have helpers of their own
// (TempFolder, ScratchFolder), and two classes of one name in the one test program would
// let the linker take either one's inline functions for both.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gridly {

class HostTestFolder {
 public:
  HostTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gridly-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~HostTestFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  /// Writes a file; `executable` makes it a script that can be run.
  void write(const std::string& name, const std::string& contents, bool executable = false) const {
    std::ofstream(file(name), std::ios::binary) << contents;
    if (executable) chmod(file(name).c_str(), 0755);
  }
  /// The contents of a file, empty when there is none.
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

 private:
  std::string path_;
};

}  // namespace gridly
