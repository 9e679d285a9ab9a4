// The bash completion of gridly, as the source tree holds it: what it offers for each kind
// of word of the command line, and what the user reads after pressing Tab.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bash_completion.h"
#include "support/temp_folder.h"
#include "tmux_session.h"

namespace gridly {
namespace {

// The bash completion script is run over one folder of files in two ways. The first test calls the
// function the script registers, through offeredWords, and compares every word it offers; the
// second presses Tab in a real bash, through lineAfterTab, and compares the line left on the
// screen. Quoting, trailing blanks and slashes that bash itself adds show only in the second.
const std::string kScript = GRIDLY_COMPLETION_SCRIPT;

// Worksheets in every letter case, Symphony's own extensions, files of other kinds, folders,
// and names with a blank and a leading -.
const std::vector<std::string> kFolderFiles = {
    "SALES.WK1", "budget.wks", "Mixed.Wk1",  "my sheet.wk1", "sym.WR1",    "old.WRK",
    "notes.txt", "LIST.TXT",   "-draft.wk1", "DATA/",        "DATA/A.WK1", "old disks/"};

// Makes the files (empty) and the folders (a name ending in /) of `names`.
bool makeAll(const TempFolder& folder, const std::vector<std::string>& names) {
  // Names are made in list order, so a folder such as DATA/ stands before DATA/A.WK1, the file
  // inside it.
  for (const std::string& name : names) {
    const bool made = name.ends_with('/') ? folder.makeFolder(name) : folder.write(name, "");
    if (!made || !folder.exists(name)) return false;
  }
  return folder.ok();
}

class CompletionTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no case is compared against a
  // half-made folder. Each test gets a folder of its own.
  void SetUp() override { ASSERT_TRUE(makeAll(folder, kFolderFiles)) << folder.path(); }
  TempFolder folder;
};

struct WordsCase {
  const char* what;
  std::string line;
  /// COMP_WORDS as bash splits the line (at blanks, and at an @ or a colon); when empty,
  /// the line split at its blanks, an empty word last when it ends in one.
  std::vector<std::string> words;
  // In byte order, as offeredWords sorts: - before capitals, capitals before small letters, and
  // "old disks" before "old.WRK" because a blank comes before a dot.
  std::vector<std::string> offered;  ///< sorted
};

std::vector<std::string> splitAtBlanks(const std::string& line) {
  std::vector<std::string> words(1);
  for (char ch : line) {
    if (ch == ' ') {
      words.emplace_back();
    } else {
      words.back() += ch;
    }
  }
  return words;
}

TEST_F(CompletionTest, OffersTheWordsEachPlaceOfTheCommandLineTakes) {
  // The absolute path case is split at blanks too, so it needs a folder path without any.
  const std::string absolute = folder.path();
  const std::vector<WordsCase> cases = {
      {"a switch begun", "gridly /MO", {}, {"/MONO"}},
      {"a switch begun in lower case, offered as gridly reads it", "gridly /mo", {}, {"/MONO"}},
      {"the switches that turn a setting off", "gridly /-", {}, {"/-COLOR", "/-I", "/-MONO"}},
      {"the port switch, which the port follows", "gridly /P", {}, {"/P"}},
      {"a switch written with - for its /", "gridly -a", {}, {"-ALL"}},
      {"every option and switch written with --",
       "gridly --",
       {},
       {"--COLOR", "--I", "--MONO", "--csv", "--find", "--force", "--help", "--output",
        "--output-dir", "--text", "--version", "--xlsx"}},
      {"an option in the letters typed rather than one in other letters",
       "gridly --c",
       {},
       {"--csv"}},
      {"an option that begins another", "gridly --out", {}, {"--output", "--output-dir"}},
      {"the file argument: worksheets in any letter case, and folders",
       "gridly ",
       {},
       {"-draft.wk1", "DATA", "Mixed.Wk1", "SALES.WK1", "budget.wks", "my sheet.wk1", "old disks",
        "old.WRK", "sym.WR1"}},
      {"a file name begun", "gridly old", {}, {"old disks", "old.WRK"}},
      {"a file in a folder", "gridly DATA/", {}, {"DATA/A.WK1"}},
      {"a name whose blank is escaped", "gridly my\\ s", {"gridly", "my\\ s"}, {"my sheet.wk1"}},
      {"a name in an opened quote", "gridly 'my", {"gridly", "'my"}, {"my sheet.wk1"}},
      {"an absolute path, which begins with / as a switch does",
       "gridly " + absolute + "/D",
       {},
       {absolute + "/DATA"}},
      {"the file argument after a switch", "gridly /MONO S", {}, {"SALES.WK1"}},
      {"the file of --csv", "gridly --csv b", {}, {"budget.wks"}},
      {"a list file: any file or folder after the @",
       "gridly @",
       {},
       {"@-draft.wk1", "@DATA/", "@LIST.TXT", "@Mixed.Wk1", "@SALES.WK1", "@budget.wks",
        "@my\\ sheet.wk1", "@notes.txt", "@old.WRK", "@old\\ disks/", "@sym.WR1"}},
      {"a list file begun, which bash splits at its @",
       "gridly @L",
       {"gridly", "@", "L"},
       {"@LIST.TXT"}},
      {"the output file of -o: any file", "gridly -o n", {}, {"notes.txt"}},
      {"the folder of --output-dir", "gridly --output-dir ", {}, {"DATA", "old disks"}},
      {"the text of --find", "gridly --find ", {}, {}},
      {"after --, a word beginning with - is a file", "gridly -- -", {}, {"-draft.wk1"}},
      {"the port after /P, which bash splits at its colon",
       "gridly /PLPT1:",
       {"gridly", "/PLPT1", ":"},
       {}},
      {"the port's rest", "gridly /PLPT1:S", {"gridly", "/PLPT1", ":", "S"}, {}},
  };
  for (const WordsCase& c : cases) {
    const std::vector<std::string> words = c.words.empty() ? splitAtBlanks(c.line) : c.words;
    const OfferedWords offered =
        offeredWords("source " + shellQuoted(kScript), folder.path(), c.line, words);
    // Stops at the first case that fails to run, since its other fields would say little. The
    // shell exits with 3 when the setup fails, 4 when nothing is registered for gridly and 5 when
    // the function fails.
    ASSERT_EQ(offered.status, 0) << c.what << ": " << offered.errors;
    // Options given to complete, such as -o nospace, would be printed here as well, so adding one
    // to the script changes this text.
    EXPECT_EQ(offered.registration, "complete -F _gridly gridly") << c.what;
    // The whole list must match: a missing, extra or repeated word fails, and an empty list means
    // that nothing may be offered.
    EXPECT_EQ(offered.words, c.offered) << c.what << " [" << c.line << "]";
    EXPECT_EQ(offered.errors, "") << c.what;
  }
}

struct TabCase {
  const char* what;
  const char* typed;
  const char* line;  ///< what stands on the line after Tab, before the end mark
};

TEST_F(CompletionTest, TabCompletesTheLineAsTheUserReadsIt) {
  // Only this test needs tmux; the one above runs without it.
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  const TabCase cases[] = {
      {"a switch in lower case, with the blank after it", "gridly /mo", "gridly /MONO "},
      {"the port switch, without a blank", "gridly /P", "gridly /P"},
      {"a name with a blank, quoted", "gridly my", "gridly my\\ sheet.wk1 "},
      {"a folder, with its slash and no blank", "gridly DA", "gridly DATA/"},
      {"a list file", "gridly @LI", "gridly @LIST.TXT "},
      {"a folder of list files, with its slash", "gridly @D", "gridly @DATA/"},
      {"an option", "gridly --output-d", "gridly --output-dir "},
      {"nothing for the port", "gridly /PLPT1:", "gridly /PLPT1:"},
  };
  for (const TabCase& c : cases) {
    // Declared inside the loop, so a message from one case is not shown with the next.
    std::string error;
    const std::string line =
        lineAfterTab("source " + shellQuoted(kScript), folder.path(), c.typed, error);
    // The mark makes the end of the line visible: "gridly /MONO " must come back as "gridly /MONO
    // #END", and a folder as "gridly DATA/#END". When the line never appears, the result is empty
    // and the comparison fails with the reason in error.
    EXPECT_EQ(line, std::string(c.line) + kLineEnd) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace gridly
