#include "files/dos_wildcard.h"

#include <array>

#include "platform/ascii_text.h"

namespace gridly {

namespace {

// The 11 positions of an 8.3 name, blank-padded, with "*" expanded to "?".
std::array<char, 11> expand(std::string_view text) {
  std::array<char, 11> positions;
  positions.fill(' ');
  const size_t dot = text.find('.');
  const std::string_view name = text.substr(0, dot);
  const std::string_view ext =
      dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  auto fill = [&](std::string_view part, size_t first, size_t room) {
    for (size_t i = 0; i < part.size() && i < room; ++i) {
      if (part[i] == '*') {
        for (size_t j = i; j < room; ++j) positions[first + j] = '?';
        return;
      }
      positions[first + i] = asciiUpper(part[i]);
    }
  };
  fill(name, 0, 8);
  fill(ext, 8, 3);
  return positions;
}

}  // namespace

bool matchesWildcard(std::string_view pattern, std::string_view name) {
  if (name == "." || name == "..") return false;
  const auto want = expand(pattern);
  const auto have = expand(name);
  for (size_t i = 0; i < want.size(); ++i) {
    if (want[i] != '?' && want[i] != have[i]) return false;
  }
  return true;
}

bool hasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace gridly
