#pragma once
// TextMatch: whether a text holds what the user is looking for, letter case ignored. The
// texts are the program's own (code page 437, one byte a character), so "letter case" is
// the code page's: a-z and the letters above 127 that it holds in both cases (e acute and
// E acute, u umlaut and U umlaut, ...) each match their other case; every other byte
// matches only itself.

#include <string>
#include <string_view>

namespace gridly {

class TextMatch {
 public:
  /// Looks for `wanted` as the user typed it, blanks included.
  explicit TextMatch(std::string_view wanted);

  /// Nothing is looked for: the text typed was empty.
  bool empty() const { return folded_.empty(); }
  /// What is looked for, as the user typed it.
  const std::string& wanted() const { return wanted_; }
  /// Whether the text looked for holds a blank (code 32).
  bool holdsBlank() const { return folded_.find(' ') != std::string::npos; }

  /// Whether every character looked for is one of `characters`, letter case ignored.
  bool holdsOnly(std::string_view characters) const;

  /// Whether `text` contains what is looked for, letter case ignored; always for an empty
  /// one. Linear in the length of `text` for the short texts a user types.
  bool foundIn(std::string_view text) const;

 private:
  std::string wanted_;
  std::string folded_;  ///< `wanted_`, each letter in upper case
};

/// Whether two texts are the same, letter case ignored as TextMatch ignores it.
bool sameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace gridly
