#include "files/dos_wildcard.h"

#include <gtest/gtest.h>

namespace gridly {
namespace {

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(DosWildcardTest, MatchesByEightThreePositions) {
  const WildcardCase cases[] = {
      {"*.WK*", "SALES.WK1", true},  {"*.WK*", "SALES.WKS", true},
      {"*.WK*", "SALES.WK", true},   {"*.WK*", "SALES", false},
      {"*.WK*", "SALES.TXT", false}, {"*.*", "README", true},
      {"*.*", "A.B", true},          {"*", "README", true},
      {"*", "A.B", false},           {"X.WK1", "x.wk1", true},
      {"?.WK1", "AB.WK1", false},    {"??.WK1", "A.WK1", true},
      {"S*S.WK1", "SXYZ.WK1", true}, {"LONGNAMEFILE.WK1", "LONGNAME.WK1", true},
      {"*.WK3", "C.WK3", true},      {"*.*", "..", false},
  };
  for (const WildcardCase& c : cases) {
    EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

}  // namespace
}  // namespace gridly
