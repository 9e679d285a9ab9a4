#include "files/host_root_folder.h"

#include <string>

#include "files/dos_files.h"
#include "files/dos_wildcard.h"

namespace gridly {

bool namesHostRootFolder(DosFiles& files, std::string_view word) {
  if (!word.starts_with('/')) return false;
  const std::string_view rest = word.substr(1);
  const std::string_view first = rest.substr(0, rest.find_first_of("/\\"));
  if (first.empty() || first == "." || first == ".." || hasWildcard(first)) return false;
  std::string folder = "\\";
  folder += first;
  return files.isDirectory(folder);
}

}  // namespace gridly
