/*
 * Works out the order in which files are tried after a move, and words the line that names those
 * passed over.
 */
#include "startup/passed_over_files.h"

#include <algorithm>

namespace gridly {

namespace {

// The name of a path in the list, without its drive and folders.
std::string nameOf(const std::string& path) {
  const size_t folderEnd = path.find_last_of("\\:");
  return folderEnd == std::string::npos ? path : path.substr(folderEnd + 1);
}

}  // namespace

std::vector<int> filesToTry(int target, int direction, int fileCount) {
  std::vector<int> order;
  if (target < 1 || target > fileCount) return order;
  // A direction of 0 counts as forward. Target 3 of 5 gives 3, 4, 5, 2, 1 going forward and 3, 2,
  // 1, 4, 5 going back.
  const int step = direction < 0 ? -1 : 1;
  for (int file = target; file >= 1 && file <= fileCount; file += step) order.push_back(file);
  for (int file = target - step; file >= 1 && file <= fileCount; file -= step) {
    order.push_back(file);
  }
  return order;
}

std::string passedOverNotice(const std::vector<std::string>& paths, int width) {
  if (paths.empty()) return {};
  const bool one = paths.size() == 1;
  const std::string lead = one ? "Not a worksheet, passed over: " : "Not worksheets, passed over: ";
  std::string names;
  for (const std::string& path : paths) names += (names.empty() ? "" : ", ") + nameOf(path);
  if (static_cast<int>(lead.size() + names.size()) <= width) return lead + names;
  const std::string counted = lead + std::to_string(paths.size()) + " files";
  // "A.WK1, B.WK1" needs 29 + 12 = 41 characters; at width 40 the count is used, 29 + 7 = 36. A
  // single file has its name cut instead.
  if (!one && static_cast<int>(counted.size()) <= width) return counted;
  // A negative width must become 0 before the cast, which would otherwise make it huge and keep
  // the whole line.
  return (lead + names).substr(0, static_cast<size_t>(std::max(width, 0)));
}

}  // namespace gridly
