#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards.

#include <string>
#include <vector>

namespace gridly {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  /// Empty when no folder could be made.
  const std::string& path() const { return path_; }
  /// The host path of `name` inside it.
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  /// Makes these files (empty) and folders (a name ending in /), folders first as needed.
  bool make(const std::vector<std::string>& names) const;

 private:
  std::string path_;
};

}  // namespace gridly
