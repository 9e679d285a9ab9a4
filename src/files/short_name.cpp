#include "files/short_name.h"

#include "files/host_letter_case.h"
#include "files/host_text.h"
#include "platform/ascii_text.h"
#include "platform/code_page_437.h"

namespace gridly {

namespace {

constexpr size_t kNameRoom = 8;
constexpr size_t kExtensionRoom = 3;

// Characters a DOS name cannot hold; the common ones of Windows' short names (+,;=[]) and
// the ones that would break a DOS path or act as wildcards if they stood in a found name.
bool forbidden(char ch) {
  const unsigned char code = static_cast<unsigned char>(ch);
  if (code < 32 || code == 127) return true;
  return std::string_view("+,;=[]<>|\"\\:*?").find(ch) != std::string_view::npos;
}

// One character a DOS name holds for each character of the host's: a character outside
// ASCII as its code page glyph, or "_" when the code page has none, so that a UTF-8 letter
// is one character of the form (and is never cut in two at its eighth).
bool isAscii(std::string_view text) {
  for (const char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  }
  return true;
}

std::string cleaned(std::string_view part) {
  std::string text;
  forEachHostCharacter(part, [&](char32_t ch) {
    if (ch == ' ' || ch == '.') return;
    if (ch < 0x80) {
      const char ascii = static_cast<char>(ch);
      text.push_back(forbidden(ascii) ? '_' : asciiUpper(ascii));
      return;
    }
    const int code = ch == kNotUtf8 ? -1 : unicodeToCp437(ch);
    text.push_back(code < 0 ? '_' : static_cast<char>(code));
  });
  return text;
}

}  // namespace

std::string shortName(std::string_view hostName) {
  const size_t lastDot = hostName.rfind('.');
  const std::string_view base = hostName.substr(0, lastDot);
  const std::string_view extension =
      lastDot == std::string_view::npos ? std::string_view{} : hostName.substr(lastDot + 1);
  std::string name = cleaned(base).substr(0, kNameRoom);
  const std::string ext = cleaned(extension).substr(0, kExtensionRoom);
  if (!ext.empty()) name += "." + ext;
  return name;
}

std::optional<int> matchRank(std::string_view hostName, std::string_view component) {
  if (hostName == component) return 0;
  // The glyphs differ from the bytes only outside ASCII; most names are spared the work.
  const bool hostAscii = isAscii(hostName);
  const std::string glyphs = hostAscii ? std::string() : shownHostText(hostName);
  if (!hostAscii && glyphs == component) return 1;
  if (sameHostTextIgnoringCase(hostName, component) ||
      (!hostAscii && sameCp437TextIgnoringCase(glyphs, component))) {
    return 2;
  }
  const std::string form = shortName(hostName);
  if (form.empty()) return std::nullopt;
  if (form == asciiUpper(component)) return isHiddenName(hostName) ? 4 : 3;
  // A component from the host answers by its code page form only when the code page holds
  // all of it: the "_" that an 8.3 form holds for a missing letter stands for any letter,
  // so "Ø.WK1" would reach "ø.wk1" and "_.wk1" alike.
  if (!isAscii(component)) {
    const std::optional<std::string> inCodePage = wholeHostTextInCp437(component);
    if (inCodePage && form == asciiUpper(*inCodePage)) return isHiddenName(hostName) ? 4 : 3;
  }
  return std::nullopt;
}

std::optional<size_t> pickEntry(const std::vector<std::string>& names, std::string_view component,
                                std::string_view preferred) {
  std::optional<size_t> best;
  int bestRank = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::optional<int> rank = matchRank(names[i], component);
    if (!rank) continue;
    bool better = !best || *rank < bestRank;
    if (best && *rank == bestRank && names[*best] != preferred) {
      better = names[i] == preferred || names[i] < names[*best];
    }
    if (better) {
      best = i;
      bestRank = *rank;
    }
  }
  return best;
}

}  // namespace gridly
