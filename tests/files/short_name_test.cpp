#include "files/short_name.h"

#include <gtest/gtest.h>

namespace gridly {
namespace {

TEST(ShortNameTest, EightThreeFormOfHostNames) {
  const struct {
    const char* host;
    const char* form;
  } cases[] = {
      {"sales.wk1", "SALES.WK1"},
      {"Budget.WKS", "BUDGET.WKS"},
      {"quarterly report.wk1", "QUARTERL.WK1"},
      {"README", "README"},
      {"x.longext", "X.LON"},
      {"a+b,c;d=e.txt", "A_B_C_D_.TXT"},
      {"[old].wk1", "_OLD_.WK1"},
      {"a|b<c>.wk1", "A_B_C_.WK1"},
      {"back\\slash:x.wk1", "BACK_SLA.WK1"},
      {"what?.wk*", "WHAT_.WK_"},
      {"report.v2.wk1", "REPORTV2.WK1"},
      {"name.", "NAME"},
      {".dotfile", ".DOT"},
      {"   ", ""},
      // A letter outside ASCII is one character of the form, in the code page's glyph.
      {"caf\xC3\xA9.wk1", "CAF\x82.WK1"},
      {"\xC3\x89t\xC3\xA9.wk1", "\x90T\x82.WK1"},  // only a-z change case
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9."
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "\x82\x82\x82\x82\x82\x82\x82\x82.\x82\x82\x82"},  // cut by characters, not bytes
      {"\xE6\x97\xA5\xE6\x9C\xAC.wk1", "__.WK1"},         // no glyph: never a wildcard
      {"a\xFF"
       "b.wk1",
       "A_B.WK1"},  // not UTF-8
      {"report.2024.wk1", "REPORT20.WK1"},
      {"my.sheet.v2.wks", "MYSHEETV.WKS"},
  };
  for (const auto& c : cases) EXPECT_EQ(shortName(c.host), c.form) << c.host;
}

TEST(ShortNameTest, ComponentReachesTheBestEntry) {
  const struct {
    std::vector<std::string> names;
    const char* component;
    const char* preferred;
    const char* reached;  // nullptr: none
  } cases[] = {
      // The same bytes beat the same name in another case.
      {{"sales.wk1", "SALES.WK1", "Sales.wk1"}, "Sales.wk1", "", "Sales.wk1"},
      // Same name ignoring case, tie: byte order.
      {{"sales.wk1", "Sales.wk1"}, "SALES.WK1", "", "Sales.wk1"},
      // A name equal ignoring case beats an 8.3 form, even the working directory's.
      {{"quarterly report.wk1", "QUARTERL.WK1"},
       "quarterl.wk1",
       "quarterly report.wk1",
       "QUARTERL.WK1"},
      // Two long names share an 8.3 form: byte order, unless one leads to the working
      // directory.
      {{"quarterly summary", "quarterly report"}, "QUARTERL", "", "quarterly report"},
      {{"quarterly summary", "quarterly report"},
       "QUARTERL",
       "quarterly summary",
       "quarterly summary"},
      // A visible entry beats a hidden one with the same 8.3 form.
      {{".quarterly.wk1", "quarterly.wk1"}, "QUARTERL.WK1", "", "quarterly.wk1"},
      {{".dotfile"}, ".DOT", "", ".dotfile"},
      {{"a b.txt"}, "AB.TXT", "", "a b.txt"},
      {{"a b.txt"}, "A B.TXT", "", "a b.txt"},
      {{"quarterly report.wk1"}, "QUARTERLY.WK1", "", nullptr},
      // A name typed into the program in code page glyphs reaches the host's UTF-8 name;
      // the very bytes still win, then the glyphs, then either ignoring case.
      {{"caf\xC3\xA9.wk1"}, "caf\x82.wk1", "", "caf\xC3\xA9.wk1"},
      {{"caf\xC3\xA9.wk1"}, "CAF\x82.WK1", "", "caf\xC3\xA9.wk1"},
      {{"Caf\xC3\xA9.wk1", "caf\xC3\xA9.wk1"}, "caf\x82.wk1", "", "caf\xC3\xA9.wk1"},
      {{"caf\x82.wk1", "caf\xC3\xA9.wk1"}, "caf\x82.wk1", "", "caf\x82.wk1"},
      // Ignoring case covers the code page's letters of both cases; the glyphs as typed win.
      {{"caf\xC3\xA9.wk1"}, "CAF\x90.WK1", "", "caf\xC3\xA9.wk1"},
      {{"caf\xC3\xA9.wk1", "CAF\xC3\x89.wk1"}, "caf\x82.WK1", "", "CAF\xC3\x89.wk1"},
      {{"caf\xC3\xA9.wk1", "CAF\xC3\x89.wk1"}, "caf\x82.wk1", "", "caf\xC3\xA9.wk1"},
      {{"caf\xC3\xA9.wk1", "CAF\xC3\x89.wk1"}, "CAF\x90.wk1", "", "CAF\xC3\x89.wk1"},
      {{"caf\xC3\xA9 au lait.wk1"},
       "CAF\x82"
       "AULA.WK1",
       "",
       "caf\xC3\xA9 au lait.wk1"},
      {{"caf\xC3\xA9 au lait.wk1"},
       "CAF\xC3\xA9"
       "AULA.WK1",
       "",
       "caf\xC3\xA9 au lait.wk1"},
      // A component from the host with a letter the code page lacks answers by no 8.3
      // form, whose "_" stands for any such letter and for "_" itself.
      {{"\xC3\xB8.wk1"}, "\xC3\x98.WK1", "", nullptr},      // Ø.WK1 is not ø.wk1
      {{"\xC3\xB8.wk1"}, "\xE4\xB8\xAD.wk1", "", nullptr},  // nor is 中.wk1
      {{"_.wk1"}, "\xC3\xB8.wk1", "", nullptr},
      {{"report_2024.wk1"},
       "report\xC3\xB8"
       "2024.wk1",
       "",
       nullptr},
      {{"caf_.wk1"}, "CAF\x82.WK1", "", nullptr},  // nor a byte that is no UTF-8
      {{"_.wk1", "\xC3\xB8.wk1"}, "\xC3\xB8.wk1", "", "\xC3\xB8.wk1"},
      {{"\xC3\xB8.wk1"}, "_.WK1", "", "\xC3\xB8.wk1"},  // the form as the program shows it
      {{}, "X", "", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<size_t> found = pickEntry(c.names, c.component, c.preferred);
    if (c.reached == nullptr) {
      EXPECT_FALSE(found) << c.component;
    } else {
      ASSERT_TRUE(found) << c.component;
      EXPECT_EQ(c.names[*found], c.reached) << c.component;
    }
  }
}

}  // namespace
}  // namespace gridly
