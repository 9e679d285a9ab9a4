// What the viewer tells the user, and takes from the user's keyboard, on a real terminal: the
// line of a sheet narrowed to its cells on its first screen, the help line of the width
// keys, the shell's line, the copy dialog's answer to a bad name, letters beyond ASCII typed
// into a copy's name and shown in a file's name, and the files of a list that are not
// worksheets, passed over with /ALL.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gridly_run.h"
#include "platform/ascii_text.h"
#include "realdata/real_files.h"
#include "worksheet_writer.h"

namespace gridly::e2e {
namespace {

const char* const kSalesTitle = "A1: 'Quarterly sales, first quarter 1993 - Acme Office Supplies";
const char* const kStampText = "   created 05/17/93 09:05";

// A2..B2 sheet whose A1 names it, filling its area, so that it needs no narrowing.
std::string titledSheet(const std::string& title) {
  WorksheetWriter w;
  w.bof().range(0, 0, 1, 1).label(0, 0, "'" + title).integer(1, 1, 7).eof();
  return w.bytes();
}

class MessagesE2eTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.ok()); }

  /// Writes a file with the tests' time stamp.
  void write(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(folder_.write(name, bytes));
    ASSERT_TRUE(folder_.setModified(name, 1993, 5, 17, 9, 5));
  }
  void startSales() {
    ASSERT_TRUE(copySample(folder_, "SALES.WK1", "SALES.WK1"));
    ASSERT_TRUE(folder_.setModified("SALES.WK1", 1993, 5, 17, 9, 5));
    startShell();
    ASSERT_TRUE(shell_->run({"SALES.WK1"}));
  }
  void startShell() {
    shell_ = std::make_unique<ProgramShell>(folder_.path());
    ASSERT_TRUE(shell_->started()) << shell_->error();
  }
  std::string salesInfoLine() const {
    return folder_.dosPath() + "\\SALES.WK1" + kStampText + "  Min: A1  Max: H52";
  }
  /// The InfoLine of a titled sheet of the folder `path` (in the program's form).
  static std::string infoLine(const std::string& path) {
    return path + kStampText + "  Min: A1  Max: B2";
  }
  /// SALES.WK1 shown, and a copy of the whole sheet asking for the file's name; the key
  /// that opens the dialog takes the first screen's notice away.
  void askForACopysName() {
    ASSERT_NO_FATAL_FAILURE(startSales());
    ASSERT_TRUE(shell_->rowReads(25, kSalesNarrowed));
    shell_->keys({"M-d"});
    ASSERT_TRUE(shell_->rowReads(25, "COPY <F>ile or <S>creen (F, S, or Esc)?"));
    shell_->keys({"f"});
    ASSERT_TRUE(shell_->rowReads(25, "Enter file name to write to?"));
  }
  /// Esc, and the program's end with exit code 0.
  void quit() {
    shell_->keys({"Escape"});
    EXPECT_EQ(shell_->exitStatus(), 0) << shell_->screen();
  }

  TempFolder folder_;
  std::unique_ptr<ProgramShell> shell_;
};

TEST_F(MessagesE2eTest, TheNarrowingLineStaysOnTheFirstScreenUntilTheFirstKey) {
  ASSERT_NO_FATAL_FAILURE(startSales());
  ASSERT_TRUE(shell_->rowReads(25, kSalesNarrowed));
  ASSERT_TRUE(shell_->rowReads(2, kSalesTitle));
  // A while later it is still there: nothing but a key takes it away.
  ASSERT_TRUE(
      shell_->rowReads(4, "1   Quarterly sales, first quarter 1993 - Acme Office Supplies"));
  EXPECT_EQ(shell_->row(25), kSalesNarrowed);
  // The key does what it always does, and the InfoLine comes back with it.
  shell_->keys({"Down"});
  ASSERT_TRUE(shell_->rowReads(2, "A2:"));
  ASSERT_TRUE(shell_->rowReads(25, salesInfoLine()));
  quit();
}

TEST_F(MessagesE2eTest, ARealFileNarrowedToItsCellsSaysSoOnItsFirstScreen) {
  GRIDLY_NEED_REAL_FILES();
  const std::filesystem::path real = realdata::folder() / "pcmag_TRAKLOG.WK1";
  if (!std::filesystem::exists(real)) GTEST_SKIP() << real << " is missing";
  startShell();
  ASSERT_TRUE(shell_->run({real.string()}));
  ASSERT_TRUE(shell_->rowReads(
      25, "Spreadsheet adjusted for outlying cells: now defined as having 30 rows, 2 cols"));
  shell_->keys({"Right"});
  ASSERT_TRUE(shell_->rowReads(2, "B1:"));
  EXPECT_EQ(shell_->row(25).rfind(asciiUpper(realdata::dosPath(real)) + "   created ", 0), 0u)
      << shell_->screen();
  quit();
}

TEST_F(MessagesE2eTest, TheHelpScreenPairsCtrlLeftWithShrinking) {
  ASSERT_NO_FATAL_FAILURE(startSales());
  ASSERT_TRUE(shell_->pastNotice(25, kSalesNarrowed));
  ASSERT_TRUE(shell_->rowReads(25, salesInfoLine()));
  shell_->keys({"F1"});
  ASSERT_TRUE(shell_->rowReads(
      13, "  Ctrl-Left/Ctrl-Right shrink/grow col     / or Alt-F find text, n/N next/prev"));
  shell_->keys({"Escape"});
  ASSERT_TRUE(shell_->rowReads(25, salesInfoLine()));
  // And so the keys do: Ctrl-Left narrows column A (12 wide: the letters after it move one
  // to the left), Ctrl-Right widens it again.
  const char* const letters =
      "          A         B        C        D      E         F        G      H";
  ASSERT_TRUE(shell_->rowReads(3, letters));
  shell_->keys({"C-Left"});
  ASSERT_TRUE(shell_->rowReads(
      3, "          A        B        C        D      E         F        G      H"));
  shell_->keys({"C-Right"});
  ASSERT_TRUE(shell_->rowReads(3, letters));
  quit();
}

TEST_F(MessagesE2eTest, TheShellsLineSaysExitOnARowOfItsOwn) {
  ASSERT_NO_FATAL_FAILURE(startSales());
  ASSERT_TRUE(shell_->pastNotice(25, kSalesNarrowed));
  ASSERT_TRUE(shell_->rowReads(25, salesInfoLine()));
  shell_->keys({"M-g"});
  // The line break on the last row scrolled the line up; the shell's prompt is below it.
  ASSERT_TRUE(shell_->rowReads(25, ProgramShell::kPromptMark));
  EXPECT_EQ(shell_->row(24), "Type exit to return to GRIDLY");
  shell_->text("exit");
  shell_->keys({"Enter"});
  ASSERT_TRUE(shell_->rowReads(25, salesInfoLine()));
  ASSERT_TRUE(shell_->rowReads(2, kSalesTitle));
  quit();
}

TEST_F(MessagesE2eTest, ABadCopyNameNamesTheCopyKey) {
  ASSERT_NO_FATAL_FAILURE(askForACopysName());
  shell_->keys({"Enter"});
  ASSERT_TRUE(shell_->rowReads(25, "Invalid file name; try Alt-D again with new name"));
  shell_->keys({"Space"});  // ends the pause
  ASSERT_TRUE(shell_->rowReads(25, salesInfoLine()));
  quit();
}

TEST_F(MessagesE2eTest, LettersTypedIntoACopysNameAreItsHostName) {
  ASSERT_NO_FATAL_FAILURE(askForACopysName());
  shell_->text("caf\xC3\xA9 \xC3\xB1o\xC3\xB1o.txt");
  ASSERT_TRUE(
      shell_->rowReads(25, "Enter file name to write to? caf\xC3\xA9 \xC3\xB1o\xC3\xB1o.txt"));
  shell_->keys({"Enter"});
  ASSERT_TRUE(shell_->rowReads(25, salesInfoLine()));
  quit();
  const std::optional<std::string> copy = folder_.read("caf\xC3\xA9 \xC3\xB1o\xC3\xB1o.txt");
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->size(), 52u * 202u);
  EXPECT_EQ(copy->rfind("Quarterly sales, first quarter 1993", 0), 0u);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"SALES.WK1", "caf\xC3\xA9 \xC3\xB1o\xC3\xB1o.txt"}));
}

// A name the program shows in upper case has the code page's accented letters in upper
// case too, whether the file was named or found.
TEST_F(MessagesE2eTest, TheInfoLineShowsAFilesNameInUpperCaseAccentsIncluded) {
  ASSERT_NO_FATAL_FAILURE(write("caf\xC3\xA9.wk1", titledSheet("cafe")));
  ASSERT_NO_FATAL_FAILURE(startShell());
  const std::string shown = infoLine(folder_.dosPath() + "\\CAF\xC3\x89.WK1");
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"caf\xC3\xA9.wk1"}, std::vector<std::string>{}}) {
    SCOPED_TRACE(words.empty() ? "found" : "named");
    ASSERT_TRUE(shell_->run(words));
    ASSERT_TRUE(shell_->rowReads(25, shown));
    ASSERT_TRUE(shell_->rowReads(2, "A1: 'cafe"));
    quit();
  }
}

// A folder of two sheets around a text file.
class PassingOverE2eTest : public MessagesE2eTest {
 protected:
  void SetUp() override {
    MessagesE2eTest::SetUp();
    ASSERT_TRUE(folder_.makeFolder("data"));
    ASSERT_NO_FATAL_FAILURE(write("data/a.wk1", titledSheet("alpha")));
    ASSERT_NO_FATAL_FAILURE(write("data/list.txt", "a.wk1\nz.wk1\n"));
    ASSERT_NO_FATAL_FAILURE(write("data/z.wk1", titledSheet("zulu")));
    data_ = folder_.dosPath() + "\\DATA";
    ASSERT_NO_FATAL_FAILURE(startShell());
  }
  ::testing::AssertionResult showing(const std::string& title, const std::string& promptRow) {
    ::testing::AssertionResult shown = shell_->rowReads(2, "A1: '" + title);
    return shown ? shell_->rowReads(25, promptRow) : shown;
  }

  std::string data_;
};

TEST_F(PassingOverE2eTest, WithAllAFileThatIsNoWorksheetIsPassedOverBothWays) {
  ASSERT_TRUE(shell_->run({"data", "/ALL"}));
  ASSERT_TRUE(showing("alpha", infoLine(data_ + "\\A.WK1")));
  shell_->keys({"C-NPage"});
  ASSERT_TRUE(showing("zulu", "Not a worksheet, passed over: LIST.TXT"));
  shell_->keys({"Down"});
  ASSERT_TRUE(shell_->rowReads(25, infoLine(data_ + "\\Z.WK1")));
  shell_->keys({"C-NPage"});  // the last file: nothing happens
  shell_->keys({"C-PPage"});
  ASSERT_TRUE(showing("alpha", "Not a worksheet, passed over: LIST.TXT"));
  shell_->keys({"C-PPage"});  // the first file: nothing happens
  shell_->keys({"Up"});
  ASSERT_TRUE(shell_->rowReads(25, infoLine(data_ + "\\A.WK1")));
  quit();
}

TEST_F(PassingOverE2eTest, ByDefaultAFileThatIsNoWorksheetEndsTheProgram) {
  ASSERT_TRUE(shell_->run({"data"}));
  ASSERT_TRUE(showing("alpha", infoLine(data_ + "\\A.WK1")));
  shell_->keys({"C-NPage"});
  EXPECT_EQ(shell_->exitStatus(), 0) << shell_->screen();
  ASSERT_TRUE(shell_->rowReads(5, ProgramShell::kPromptMark));
  EXPECT_EQ(shell_->row(4), "");
  EXPECT_EQ(shell_->row(1), "GRIDLY viewer--Loading " + data_ + "\\LIST.TXT...");
  EXPECT_EQ(shell_->row(2), "Invalid beginning of file.  Is this really a WKS/WK1 file?");
  EXPECT_EQ(shell_->row(3), "**** Screwed up...");
}

TEST_F(PassingOverE2eTest, WithAllTheFirstFilePassedOverIsNamedOnTheSheetShown) {
  ASSERT_NO_FATAL_FAILURE(write("data/0notes.txt", "notes\n"));
  ASSERT_TRUE(shell_->run({"data", "/ALL"}));
  ASSERT_TRUE(showing("alpha", "Not a worksheet, passed over: 0NOTES.TXT"));
  quit();
}

TEST_F(PassingOverE2eTest, WithAllAndNoWorksheetEachFileSaysWhyAndTheProgramEnds) {
  ASSERT_TRUE(folder_.makeFolder("text"));
  ASSERT_NO_FATAL_FAILURE(write("text/a.txt", "one\n"));
  ASSERT_NO_FATAL_FAILURE(write("text/b.txt", "two\n"));
  ASSERT_TRUE(shell_->run({"text", "/ALL"}));
  EXPECT_EQ(shell_->exitStatus(), 0) << shell_->screen();
  ASSERT_TRUE(shell_->rowReads(8, ProgramShell::kPromptMark));
  const std::string text = folder_.dosPath() + "\\TEXT";
  const std::vector<std::string> expected = {
      "GRIDLY viewer--Loading " + text + "\\A.TXT...",
      "Invalid beginning of file.  Is this really a WKS/WK1 file?",
      "**** Screwed up...",
      "GRIDLY viewer--Loading " + text + "\\B.TXT...",
      "Invalid beginning of file.  Is this really a WKS/WK1 file?",
      "**** Screwed up...",
      "",
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(shell_->row(static_cast<int>(i) + 1), expected[i]) << shell_->screen();
  }
}

}  // namespace
}  // namespace gridly::e2e
