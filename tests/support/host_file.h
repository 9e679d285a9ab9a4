#pragma once
// The bytes of a host file, read whole: what the program wrote, a sample, a built program.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace gridly {

/// The bytes of the file at `path`; nothing when it cannot be opened.
inline std::optional<std::string> readHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The bytes of the file at `path`; empty when it cannot be opened.
inline std::string hostFileBytes(const std::filesystem::path& path) {
  return readHostFile(path).value_or(std::string());
}

}  // namespace gridly
