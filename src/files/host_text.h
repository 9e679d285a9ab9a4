#pragma once
// Host text: the bytes of names as the host holds them (the entries of its folders, the
// arguments the program was started with, the lines of a list file), read as UTF-8, and
// their meeting with the program's own text, which is code page 437, one byte a character.
// A host name shown on the screen takes the code page's glyph for each of its characters; a
// name the user types into the program reaches the host in UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace gridly {

/// The code page 437 form of host text: ASCII (codes below 128) as it is, every other
/// character the code 128-255 whose glyph it is. A character the code page has no glyph for
/// and a byte that does not belong to a UTF-8 character each become `missing`.
std::string hostTextInCp437(std::string_view hostText, char missing);

/// The code page 437 form of host text when the code page holds every character of it;
/// nullopt when one is missing or a byte does not belong to a UTF-8 character, so that no
/// stand-in can make the text look like another.
std::optional<std::string> wholeHostTextInCp437(std::string_view hostText);

/// Host text as the screen shows it: `?` for what the code page cannot show.
inline std::string shownHostText(std::string_view hostText) {
  return hostTextInCp437(hostText, '?');
}

/// Program text (code page 437) as the host writes it: codes 128-254 become the UTF-8 form
/// of their glyphs, 255 the no-break space; codes below 128 stay as they are.
std::string cp437TextOnHost(std::string_view programText);

/// What nextHostCharacter gives for a byte that does not belong to a well-formed UTF-8
/// character (such a byte counts as one character of its own).
constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

/// The Unicode character that starts at `at`, or kNotUtf8; `at` moves past what was read
/// (at least one byte).
char32_t nextHostCharacter(std::string_view hostText, size_t& at);

/// Calls `each(ch)` for every character of host text, in order (see nextHostCharacter).
template <typename Each>
void forEachHostCharacter(std::string_view hostText, Each each);

template <typename Each>
void forEachHostCharacter(std::string_view hostText, Each each) {
  for (size_t at = 0; at < hostText.size();) each(nextHostCharacter(hostText, at));
}

}  // namespace gridly
