#pragma once
// Short names: how the program sees the entries of a host folder. Every host name has an
// 8.3 form, which directory searches report and match wildcards against, and a DOS name
// component reaches the one entry of a folder that answers to it best.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gridly {

/// The 8.3 form of a host name, in code page 437: upper case (a-z only), blanks removed,
/// every character a DOS name cannot hold (codes below 32, 127 and + , ; = [ ] < > | " \ :
/// * ?) turned into "_", a character outside ASCII into its code page glyph ("_" when there
/// is none), the part before the last dot freed of its own dots and cut to 8 characters,
/// the part after it cut to 3. "quarterly report.wk1" gives QUARTERL.WK1, "a.b.wk1"
/// AB.WK1, "README" README, "café.wk1" CAF + 82h + .WK1. Empty when nothing is left (a
/// name of blanks): such an entry cannot be named.
std::string shortName(std::string_view hostName);

/// True for names the program treats as hidden entries (those beginning with a dot).
inline bool isHiddenName(std::string_view hostName) {
  return !hostName.empty() && hostName[0] == '.';
}

/// How well a host entry answers to a DOS name component: 0 the very same bytes, 1 the
/// name in code page glyphs (as the program shows it and the user types it), 2 either of
/// them ignoring case (of every letter the code page holds in both cases, see
/// host_letter_case.h), 3 its 8.3 form equals the component (in upper case, a component from
/// the host in its code page form when the code page holds every character of it), 4 the
/// same for a hidden entry; nullopt when it does not answer at all.
std::optional<int> matchRank(std::string_view hostName, std::string_view component);

/// The entry of a folder (its names in any order) that `component` reaches: the best rank,
/// and on a tie `preferred` (the next folder on the way to the working directory, so that
/// the working directory's own short name always leads back to it), then the first in byte
/// order. nullopt when no entry answers.
std::optional<size_t> pickEntry(const std::vector<std::string>& names, std::string_view component,
                                std::string_view preferred = {});

}  // namespace gridly
