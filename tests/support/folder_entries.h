#pragma once
// The names a host folder holds, hidden ones among them, in order: what tests of outputs
// look at to see that nothing but the outputs asked for was left behind.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace gridly {

inline std::vector<std::string> entriesOf(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace gridly
