#pragma once
// Letter case in host names. Two names that differ only in the case of their letters are
// the same name to a lookup that ignores case, for every letter the code page holds in both
// cases (a-z, e acute and E acute, u umlaut and U umlaut, ...), whether the name comes from
// the host in UTF-8 or from the program in code page glyphs. The code page's pairs decide,
// never the process locale, so a name is found alike wherever the program runs; a letter
// the code page lacks, or holds in one case only, is itself and nothing else.

#include <string>
#include <string_view>

namespace gridly {

/// True when two host texts (UTF-8) hold the same characters, letters of both cases in the
/// code page taken as one. A byte that is no UTF-8 matches only the same byte.
bool sameHostTextIgnoringCase(std::string_view a, std::string_view b);

/// True when two code page 437 texts hold the same characters, letters of both cases taken
/// as one.
bool sameCp437TextIgnoringCase(std::string_view a, std::string_view b);

/// Code page 437 text with every letter of both cases in upper case: two texts are the same
/// ignoring case exactly when these forms of them are equal.
std::string cp437TextInUpperCase(std::string_view text);

}  // namespace gridly
