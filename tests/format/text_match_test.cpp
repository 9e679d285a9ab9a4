#include "format/text_match.h"

#include <gtest/gtest.h>

#include <string>

namespace gridly {
namespace {

struct Case {
  std::string wanted;
  std::string text;
  bool found;
};

TEST(TextMatchTest, FindsTheTextTypedIgnoringTheCaseOfTheCodePagesLetters) {
  const Case cases[] = {
      {"total", "Grand Total", true},
      {"TOTAL", "grand total", true},
      {"Total ", "Total", false},  // the blank typed counts
      {"d t", "Grand Total", true},
      {"1234", "Invoice 1234", true},
      {"12345", "Invoice 1234", false},
      {"ice 12", "Invoice 1234", true},
      {"x", "", false},
      {"", "", true},
      {"", "anything", true},
      {"aab", "aaab", true},  // a false start is not the end of the search
      {"abc", "ab", false},
      {"ab", "xab", true},  // at the very end
      // e acute (82h) and E acute (90h), u umlaut (81h) and U umlaut (9Ah), sigma (E5h/E4h)
      {"caf\x82", "CAF\x90", true},
      {"CAF\x90", "caf\x82", true},
      {"\x81"
       "ber",
       "\x9A"
       "BER",
       true},
      {"\xE5", "\xE4", true},
      // a grave (85h) has no upper case in the code page: it is only itself
      {"\x85", "A", false},
      {"\x85", "\x85", true},
      // no letter: only the same byte, so "[" is not "{" and 1 is not "!"
      {"[", "{", false},
      {"1", "!", false},
      // the bytes of the code page's graphics are not letters of another case
      {"\xC4", "\xC4\xC4", true},
      {"\xC4", "\xE4", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextMatch(c.wanted).foundIn(c.text), c.found)
        << "[" << c.wanted << "] in [" << c.text << "]";
  }
}

TEST(TextMatchTest, KeepsTheTextAsTyped) {
  const TextMatch match("Caf\x82 1");
  EXPECT_EQ(match.wanted(), "Caf\x82 1");
  EXPECT_TRUE(match.holdsBlank());
  EXPECT_FALSE(match.empty());
  EXPECT_FALSE(TextMatch("Total").holdsBlank());
  EXPECT_TRUE(TextMatch("").empty());
}

TEST(TextMatchTest, SameTextsIgnoringCase) {
  EXPECT_TRUE(sameIgnoringCase("Depth", "DEPTH"));
  EXPECT_TRUE(sameIgnoringCase("caf\x82", "CAF\x90"));
  EXPECT_TRUE(sameIgnoringCase("", ""));
  EXPECT_FALSE(sameIgnoringCase("Depth", "Depths"));
  EXPECT_FALSE(sameIgnoringCase("\\A", "\\B"));
  EXPECT_FALSE(sameIgnoringCase("[", "{"));
}

}  // namespace
}  // namespace gridly
