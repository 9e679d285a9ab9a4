/*
 * Derives one output name from each source name in three passes: short names, whole names where
 * short ones clash, then numbers where a clash is left. Names are compared by their folded form
 * throughout, while the spelling returned keeps the letter case of the source.
 */
#include "startup/output_names.h"

#include <map>
#include <set>

#include "files/host_text.h"
#include "platform/code_page_437.h"

namespace gridly {

namespace {

std::string withoutExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  // A name that begins with its only dot (".profile") is all name.
  if (dot == std::string::npos || dot == 0) return name;
  return name.substr(0, dot);
}

}  // namespace

std::string caseFoldedName(std::string_view hostName) {
  std::string folded;
  for (size_t at = 0; at < hostName.size();) {
    const size_t start = at;
    const char32_t ch = nextHostCharacter(hostName, at);
    const int code = ch == kNotUtf8 ? -1 : unicodeToCp437(ch);
    if (code >= 0) {
      folded.push_back(static_cast<char>(upperCaseCp437(static_cast<uint8_t>(code))));
    } else {
      // Marked, so that it cannot be taken for code page characters.
      folded.push_back('\0');
      folded.append(hostName.substr(start, at - start));
    }
  }
  return folded;
}

std::vector<std::string> outputNames(const std::vector<std::string>& sources,
                                     std::string_view extension) {
  std::string dotted = ".";
  dotted += extension;
  std::vector<std::string> names;
  std::map<std::string, int> uses;
  for (const std::string& source : sources) {
    names.push_back(withoutExtension(source) + dotted);
    ++uses[caseFoldedName(names.back())];
  }
  for (size_t i = 0; i < names.size(); ++i) {
    // The counts are those of the short names, and names[i] is still short when it is looked up,
    // so all members of a clash change, the first included.
    if (uses[caseFoldedName(names[i])] > 1) names[i] = sources[i] + dotted;
  }
  // Every name taken so far, so that a numbered one cannot meet another file's.
  std::set<std::string> taken;
  // Filled before any number is given, so that later names in the list count too.
  for (const std::string& name : names) taken.insert(caseFoldedName(name));
  std::set<std::string> given;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string key = caseFoldedName(names[i]);
    // The first holder keeps its name. "a.wk1", "a.wks" and "a.wk1.wk1" reach this pass as
    // "a.wk1.xlsx", "a.wks.xlsx" and "a.wk1.xlsx"; the third becomes "a.wk1-2.xlsx".
    if (given.insert(key).second) continue;
    // Every name ends in dotted after both passes above, so the subtraction cannot go below zero.
    const std::string stem = names[i].substr(0, names[i].size() - dotted.size());
    for (int number = 2;; ++number) {
      std::string numbered = stem + "-" + std::to_string(number) + dotted;
      const std::string numberedKey = caseFoldedName(numbered);
      if (taken.count(numberedKey) > 0) continue;
      taken.insert(numberedKey);
      given.insert(numberedKey);
      names[i] = std::move(numbered);
      break;
    }
  }
  return names;
}

}  // namespace gridly
