#include "files/host_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gridly {
namespace {

TEST(HostTextTest, HostNamesInCodePageGlyphs) {
  const struct {
    std::string host;
    std::string shown;    // '?' for what the code page lacks
    std::string dosForm;  // '_' for it
  } cases[] = {
      {"sales.wk1", "sales.wk1", "sales.wk1"},
      {"caf\xC3\xA9.wk1", "caf\x82.wk1", "caf\x82.wk1"},             // e acute
      {"CAF\xC3\x89.WK1", "CAF\x90.WK1", "CAF\x90.WK1"},             // E acute
      {"\xC3\xBC\xC3\xB1\xC3\x85", "\x81\xA4\x8F", "\x81\xA4\x8F"},  // u umlaut, n tilde, A ring
      {"\xCE\xB1\xC3\x9F", "\xE0\xE1", "\xE0\xE1"},                  // alpha, sharp s
      {"\xE6\x97\xA5\xE6\x9C\xAC.wk1", "??.wk1", "__.wk1"},          // no glyph in the code page
      {"\xF0\x9F\x98\x80", "?", "_"},                                // four bytes, no glyph
      {"\xE2\x94\x80", "\xC4", "\xC4"},                              // a box line has one
      {"a\xFF"
       "b",
       "a?b", "a_b"},                        // not UTF-8
      {"\xC3", "?", "_"},                    // cut short
      {"\xC3(", "?(", "_("},                 // a lead without its tail
      {"\xC0\xAF", "??", "__"},              // an overlong slash
      {"\xED\xA0\x80", "???", "___"},        // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", "????", "____"},  // past Unicode
      {"\xC2\x85", "?", "_"},                // a C1 control
      {std::string("a\tb\x01", 4), std::string("a\tb\x01", 4), std::string("a\tb\x01", 4)},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shownHostText(c.host), c.shown) << c.host;
    EXPECT_EQ(hostTextInCp437(c.host, '_'), c.dosForm) << c.host;
  }
}

TEST(HostTextTest, ProgramTextReachesTheHostInUtf8) {
  const struct {
    std::string program;
    std::string host;
  } cases[] = {
      {"Block Copy.txt", "Block Copy.txt"},
      {"caf\x82.txt", "caf\xC3\xA9.txt"},
      {"\x90\xE1\xC4", "\xC3\x89\xC3\x9F\xE2\x94\x80"},
      {"\xFF", "\xC2\xA0"},  // the code page's blank at 255 is the no-break space
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437TextOnHost(c.program), c.host) << c.program;
  }
  // Every code above 127 comes back as itself, so that a name typed into the program and
  // written to the host is shown again as typed.
  for (int code = 128; code < 256; ++code) {
    const std::string one(1, static_cast<char>(code));
    EXPECT_EQ(shownHostText(cp437TextOnHost(one)), one) << code;
  }
}

TEST(HostTextTest, EachByteThatIsNoCharacterCountsAsOne) {
  std::vector<char32_t> seen;
  forEachHostCharacter("a\xC3\xA9\xFF\xE2\x82", [&](char32_t ch) { seen.push_back(ch); });
  EXPECT_EQ(seen, (std::vector<char32_t>{U'a', U'\u00E9', kNotUtf8, kNotUtf8, kNotUtf8}));
}

}  // namespace
}  // namespace gridly
