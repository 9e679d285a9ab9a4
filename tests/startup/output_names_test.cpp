#include "startup/output_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gridly {
namespace {

TEST(OutputNamesTest, EachFileGivesANameNoOtherSharesEvenIgnoringLetterCase) {
  const struct {
    std::vector<std::string> sources;
    std::vector<std::string> names;
  } cases[] = {
      {{"sales.wk1", "report.2024.wk1", "README", ".hidden"},
       {"sales.xlsx", "report.2024.xlsx", "README.xlsx", ".hidden.xlsx"}},
      // The same stem: each keeps its whole name.
      {{"sales.wk1", "SALES.WKS", "other.wk1"}, {"sales.wk1.xlsx", "SALES.WKS.xlsx", "other.xlsx"}},
      // Differing in letter case only, even in letters beyond ASCII: numbered in list order.
      {{"Budget.WK1", "BUDGET.wk1", "budget.Wk1"},
       {"Budget.WK1.xlsx", "BUDGET.wk1-2.xlsx", "budget.Wk1-3.xlsx"}},
      {{"caf\xC3\xA9.wk1", "CAF\xC3\x89.wks"}, {"caf\xC3\xA9.wk1.xlsx", "CAF\xC3\x89.wks.xlsx"}},
      {{"caf\xC3\xA9.wk1", "CAF\xC3\x89.WK1"}, {"caf\xC3\xA9.wk1.xlsx", "CAF\xC3\x89.WK1-2.xlsx"}},
      // Letters the code page lacks in one case are themselves only.
      {{"\xC3\xB8.wk1", "\xC3\x98.wk1"}, {"\xC3\xB8.xlsx", "\xC3\x98.xlsx"}},
      // A whole name that meets another file's short one, and a number another file has.
      {{"x.wk1", "x.wks", "x.wk1.q"}, {"x.wk1.xlsx", "x.wks.xlsx", "x.wk1-2.xlsx"}},
      {{"a.wk1", "A.WK1", "a.wk1-2.q"}, {"a.wk1.xlsx", "A.WK1-3.xlsx", "a.wk1-2.xlsx"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outputNames(c.sources, "xlsx"), c.names) << c.sources.front();
  }
  EXPECT_EQ(outputNames({"a.wk1", "b.wk1"}, "csv"), (std::vector<std::string>{"a.csv", "b.csv"}));
}

TEST(OutputNamesTest, CaseFoldingTakesTheCodePagesPairsAndKeepsEverythingElse) {
  EXPECT_EQ(caseFoldedName("Sales.Wk1"), caseFoldedName("SALES.WK1"));
  EXPECT_EQ(caseFoldedName("\xC3\xA9t\xC3\xA9"), caseFoldedName("\xC3\x89T\xC3\x89"));
  EXPECT_NE(caseFoldedName("\xC3\xB8"), caseFoldedName("\xC3\x98"));
  EXPECT_NE(caseFoldedName("a\xFF"), caseFoldedName("a\xFE"));
  EXPECT_NE(caseFoldedName("\xE2\x82\xAC"), caseFoldedName("\x80"));  // not a code page byte
}

}  // namespace
}  // namespace gridly
