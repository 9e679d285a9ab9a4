#include "files/search_rules.h"

#include <gtest/gtest.h>

#include "files/dos_files.h"

namespace gridly {
namespace {

const char kStamp[] = "05/17/93 09:05";

TEST(SearchRulesTest, TheSpecificationGivesThePrefixAndWhetherOneFileIsNamed) {
  const struct {
    std::string spec, given;
    std::string prefix;
    bool plainName;
    std::string givenName;
  } cases[] = {
      {"C:\\WORK\\*.WK*", "*.WK*", "C:\\WORK\\", false, "*.WK*"},
      {"C:\\X.WK1", "X.WK1", "C:\\", true, "X.WK1"},
      {"C:\\WORK\\SUB\\*.*", "SUB", "C:\\WORK\\SUB\\", false, "SUB"},
      {"C:\\OTHER\\Y.WK1", "..\\OTHER\\Y.WK1", "C:\\OTHER\\", true, "Y.WK1"},
      {"C:\\WORK\\X.WK1", "c:x.wk1", "C:\\WORK\\", true, "X.WK1"},
      {"C:\\A\\B\\C.WK1", "A/B/C.WK1", "C:\\A\\B\\", true, "C.WK1"},
      // An invalid one: completion left nothing, and the drive stays blank (nothing is found).
      {"", "A|B", " :\\", true, "A|B"},
  };
  for (const auto& c : cases) {
    const SearchRules rules = searchRules(c.spec, c.given, true);
    EXPECT_EQ(rules.prefix, c.prefix) << c.given;
    EXPECT_EQ(rules.plainName, c.plainName) << c.given;
    EXPECT_EQ(rules.givenName, c.givenName) << c.given;
    EXPECT_TRUE(rules.fileSpecGiven);
  }
  EXPECT_EQ(searchSpec("C:\\WORK\\*.*\\*.*"), "C:\\WORK\\*.*");
  EXPECT_EQ(searchSpec("C:\\*.*"), "C:\\*.*");
  EXPECT_EQ(searchSpec(""), "");
  EXPECT_EQ(folderSearchSpec("C:\\"), "C:\\*.*");
  EXPECT_EQ(folderSearchSpec("C:\\WORK\\SUB FOLDER"), "C:\\WORK\\SUB FOLDER\\*.*");
}

TEST(SearchRulesTest, EachFoundEntryIsKeptOrLeftAndNamed) {
  struct Case {
    const char* label;
    bool given;
    std::string givenName;  // empty: a wildcard search
    std::string found;
    std::string hostName;
    bool sharesName;
    bool reachedByName;
    std::optional<FileEntry> entry;  // without its stamp
  };
  const Case cases[] = {
      {"default, a .WKS", false, "", "A.WKS", "", false, true, FileEntry{"C:\\W\\A.WKS", ""}},
      {"default, a .WK1", false, "", "B.WK1", "b.wk1", false, true, FileEntry{"C:\\W\\B.WK1", ""}},
      {"default, a .WK3", false, "", "C.WK3", "", false, true, std::nullopt},
      {"default, no extension", false, "", "README", "", false, true, std::nullopt},
      {"default, .WK", false, "", "D.WK", "", false, true, std::nullopt},
      {"given, any extension", true, "", "C.WK3", "", false, true, FileEntry{"C:\\W\\C.WK3", ""}},
      {"shared form, shown and opened by its host name", true, "", "BUDGET.WK1", "Budget.WK1", true,
       true, FileEntry{"C:\\W\\BUDGET.WK1", "", "C:\\W\\Budget.WK1"}},
      {"own form, opened by it", true, "", "SALES.WK1", "sales.wk1", false, true,
       FileEntry{"C:\\W\\SALES.WK1", ""}},
      {"the long name given", true, "PCMAG_ALLPR2.WK1", "PCMAG_AL.WK1", "pcmag_allpr2.wk1", true,
       false, FileEntry{"C:\\W\\PCMAG_ALLPR2.WK1", "", "C:\\W\\pcmag_allpr2.wk1"}},
      {"another long name of that form", true, "PCMAG_ALLPR2.WK1", "PCMAG_AL.WK1",
       "pcmag_allpr.wk1", true, true, std::nullopt},
      {"the form given, and the file it reaches", true, "PCMAG_AL.WK1", "PCMAG_AL.WK1",
       "pcmag_allpr.wk1", true, true,
       FileEntry{"C:\\W\\PCMAG_ALLPR.WK1", "", "C:\\W\\pcmag_allpr.wk1"}},
      {"the form given, a file it does not reach", true, "PCMAG_AL.WK1", "PCMAG_AL.WK1",
       "pcmag_allpr2.wk1", true, false, std::nullopt},
      {"the form of a name no other shares", true, "QUARTERL.WK1", "QUARTERL.WK1",
       "quarterly report.wk1", false, true, FileEntry{"C:\\W\\QUARTERL.WK1", ""}},
      // Shown in upper case, the accented letter too (e acute 82h as E acute 90h), opened as
      // found.
      {"a letter outside ASCII", true, "CAF\x82.WK1", "CAF\x82.WK1", "caf\xC3\xA9.wk1", false, true,
       FileEntry{"C:\\W\\CAF\x90.WK1", "", "C:\\W\\caf\xC3\xA9.wk1"}},
      {"its 8.3 form found by a wildcard", true, "", "CAF\x82.WK1", "caf\xC3\xA9.wk1", false, true,
       FileEntry{"C:\\W\\CAF\x90.WK1", "", "C:\\W\\CAF\x82.WK1"}},
      {"a drive without host names", true, "X.WK1", "X.WK1", "", false, true,
       FileEntry{"C:\\W\\X.WK1", ""}},
  };
  for (const Case& c : cases) {
    SearchRules rules;
    rules.prefix = "C:\\W\\";
    rules.fileSpecGiven = c.given;
    rules.plainName = !c.givenName.empty();
    rules.givenName = c.givenName;
    DirectoryEntry found;
    found.name = c.found;
    found.hostName = c.hostName;
    found.sharesName = c.sharesName;
    found.reachedByName = c.reachedByName;
    std::optional<FileEntry> expected = c.entry;
    if (expected) expected->stamp = kStamp;
    EXPECT_EQ(searchEntry(rules, c.found, found, kStamp), expected) << c.label;
  }
}

TEST(SearchRulesTest, NothingFoundSaysWhyAndHowToGetHelp) {
  EXPECT_EQ(nothingFoundLines(false, "C:\\WORK\\*.WK*"),
            (std::vector<std::string>{
                "Since no file specification made, looked for *.WK* without success",
                "Say \"GRIDLY /?\" to get help."}));
  EXPECT_EQ(nothingFoundLines(true, "C:\\WORK\\X.WK1"),
            (std::vector<std::string>{"No files found matching C:\\WORK\\X.WK1 file specification.",
                                      "Say \"GRIDLY /?\" to get help."}));
}

}  // namespace
}  // namespace gridly
