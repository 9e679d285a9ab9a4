/*
 * Makes a uniquely named folder under /tmp, fills it with empty files and folders on request, and
 * deletes it on destruction; an empty path_ marks a failed creation and stops both later steps.
 */
#include "scratch_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace gridly {

ScratchFolder::ScratchFolder() {
  std::string pattern = "/tmp/gridly-package-XXXXXX";
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool ScratchFolder::make(const std::vector<std::string>& names) const {
  if (path_.empty()) return false;
  std::error_code error;
  for (const std::string& name : names) {
    const std::filesystem::path path = file(name);
    if (name.ends_with('/')) {
      std::filesystem::create_directories(path, error);
    } else {
      std::filesystem::create_directories(path.parent_path(), error);
      std::ofstream(path).close();
    }
    // A file that could not be opened leaves error unset, so exists has to catch it.
    if (error || !std::filesystem::exists(path)) return false;
  }
  return true;
}

}  // namespace gridly
