// Which files the program shows, chosen on a real command line in a folder of host files
// with mixed-case and long names: no argument, a wildcard, a folder, a list file, relative
// and absolute paths, and the exit codes and messages when nothing is shown.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gridly_run.h"
#include "startup/startup.h"
#include "worksheet_writer.h"

namespace gridly::e2e {
namespace {

// Every sheet here has cells A1 (its title) and B2, and the same date.
constexpr const char* kStampText = "   created 05/17/93 09:05  Min: A1  Max: B2";

std::string titledSheet(const std::string& title, uint16_t version) {
  WorksheetWriter w;
  w.bof(version).range(0, 0, 1, 1).label(0, 0, "'" + title).integer(1, 1, 7).eof();
  return w.bytes();
}

/// A file the program should show: the path its InfoLine names and the title in A1.
struct Shown {
  std::string path;
  std::string title;
};

class FilesE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    ASSERT_TRUE(folder_.makeFolder("DATA"));
    const struct {
      const char* name;
      const char* title;
      uint16_t version;
    } sheets[] = {
        {"sales.wk1", "sales", WorksheetWriter::kVersion2},
        {"Budget.WKS", "budget", WorksheetWriter::kVersion1},
        {"quarterly report.wk1", "quarterly report", WorksheetWriter::kVersion2},
        {"DATA/first.wk1", "data first", WorksheetWriter::kVersion2},
        {"DATA/Second.WK1", "data second", WorksheetWriter::kVersion1},
    };
    for (const auto& sheet : sheets) {
      ASSERT_TRUE(folder_.write(sheet.name, titledSheet(sheet.title, sheet.version)));
      ASSERT_TRUE(folder_.setModified(sheet.name, 1993, 5, 17, 9, 5));
    }
    ASSERT_TRUE(folder_.write("notes.txt", "not a sheet\n"));
    ASSERT_TRUE(
        folder_.write("LIST.TXT", "sales.wk1\n\nmissing.wk1\nDATA/first.wk1\n  Budget.WKS\n"));
    ASSERT_TRUE(folder_.write("GHOSTS.LST", "missing.wk1\n\nnone.wks\n"));
    dos_ = folder_.dosPath();
    shell_ = std::make_unique<ProgramShell>(folder_.path());
    ASSERT_TRUE(shell_->started()) << shell_->error();
  }

  /// Waits for the file's sheet: its InfoLine on row 25 and its title in the StatusLine.
  ::testing::AssertionResult showing(const Shown& file) {
    const std::string infoLine = file.path + kStampText;
    if (!shell_->waitForRow(25, infoLine) || !shell_->waitForRow(2, "A1: '" + file.title)) {
      return ::testing::AssertionFailure() << "not showing [" << infoLine << "]:\n"
                                           << shell_->screen();
    }
    return ::testing::AssertionSuccess();
  }

  /// Runs the program with `words` and steps with Ctrl-PgDn through the files it shows.
  void expectFiles(const std::vector<std::string>& words, const std::vector<Shown>& files) {
    ASSERT_TRUE(shell_->run(words));
    for (size_t i = 0; i < files.size(); ++i) {
      EXPECT_TRUE(showing(files[i])) << "file " << i + 1;
      shell_->keys({"C-NPage"});
    }
    // Ctrl-PgDn on the last file stays there; Down shows that the keys were handled.
    shell_->keys({"Down"});
    EXPECT_TRUE(shell_->waitForRow(2, "A2:")) << shell_->screen();
    EXPECT_TRUE(shell_->waitForRow(25, files.back().path + kStampText)) << shell_->screen();
    shell_->keys({"Escape"});
    EXPECT_EQ(shell_->exitStatus(), 0);
    EXPECT_TRUE(shell_->waitForRow(25, ProgramShell::kPromptMark)) << shell_->screen();
  }

  TempFolder folder_;
  std::string dos_;
  std::unique_ptr<ProgramShell> shell_;
};

TEST_F(FilesE2eTest, WithoutAnArgumentEverySheetOfTheFolderIsShownInTurn) {
  const std::vector<Shown> files = {
      {dos_ + "\\BUDGET.WKS", "budget"},
      {dos_ + "\\QUARTERL.WK1", "quarterly report"},
      {dos_ + "\\SALES.WK1", "sales"},
  };
  ASSERT_TRUE(shell_->run({}));
  for (const Shown& file : files) {
    EXPECT_TRUE(showing(file));
    shell_->keys({"C-NPage"});
  }
  // Back through the list with Ctrl-PgUp, to the first file and no further.
  EXPECT_TRUE(showing(files[2]));
  shell_->keys({"C-PPage"});
  EXPECT_TRUE(showing(files[1]));
  shell_->keys({"C-PPage"});
  EXPECT_TRUE(showing(files[0]));
  shell_->keys({"C-PPage", "Down"});
  EXPECT_TRUE(shell_->waitForRow(2, "A2:")) << shell_->screen();
  EXPECT_EQ(shell_->row(25), files[0].path + kStampText);
  shell_->keys({"Escape"});
  EXPECT_EQ(shell_->exitStatus(), 0);
}

TEST_F(FilesE2eTest, TheArgumentChoosesTheFiles) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::vector<Shown> files;
  };
  const Case cases[] = {
      {"a wildcard",
       {"*.wk1"},
       {{dos_ + "\\QUARTERL.WK1", "quarterly report"}, {dos_ + "\\SALES.WK1", "sales"}}},
      {"a folder",
       {"DATA"},
       {{dos_ + "\\DATA\\FIRST.WK1", "data first"}, {dos_ + "\\DATA\\SECOND.WK1", "data second"}}},
      // The names of a list file are used as they are written, without leading blanks.
      {"a list file",
       {"@LIST.TXT"},
       {{"sales.wk1", "sales"}, {"DATA/first.wk1", "data first"}, {"Budget.WKS", "budget"}}},
      {"a relative path", {"DATA/first.wk1"}, {{dos_ + "\\DATA\\FIRST.WK1", "data first"}}},
      {"a short name of a long one",
       {"quarterl.wk1"},
       {{dos_ + "\\QUARTERL.WK1", "quarterly report"}}},
      {"an absolute host path",
       {folder_.file("DATA/Second.WK1")},
       {{dos_ + "\\DATA\\SECOND.WK1", "data second"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectFiles(c.words, c.files);
  }
}

// Files named by their host names, whatever those hold: each opens as itself, and the
// InfoLine names it in upper case and in the code page's glyphs (which the pane shows in
// UTF-8 again).
TEST_F(FilesE2eTest, HostNamesOpenTheirOwnFiles) {
  const struct {
    const char* name;
    const char* title;
  } sheets[] = {
      {"report.2024.wk1", "report 2024"}, {"my sheet.wks", "my sheet"}, {"caf\xC3\xA9.wk1", "cafe"},
      {"Twin.WK1", "twin mixed"},         {"TWIN.wk1", "twin upper"},
  };
  for (const auto& sheet : sheets) {
    ASSERT_TRUE(folder_.write(sheet.name, titledSheet(sheet.title, WorksheetWriter::kVersion2)));
    ASSERT_TRUE(folder_.setModified(sheet.name, 1993, 5, 17, 9, 5));
  }
  std::filesystem::create_symlink("report.2024.wk1", folder_.file("link.wk1"));
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::vector<Shown> files;
  };
  const Case cases[] = {
      {"several dots", {"report.2024.wk1"}, {{dos_ + "\\REPORT.2024.WK1", "report 2024"}}},
      {"a blank", {"my sheet.wks"}, {{dos_ + "\\MY SHEET.WKS", "my sheet"}}},
      // Shown in upper case, the accented letter too.
      {"a letter outside ASCII", {"caf\xC3\xA9.wk1"}, {{dos_ + "\\CAF\xC3\x89.WK1", "cafe"}}},
      {"a link", {"link.wk1"}, {{dos_ + "\\LINK.WK1", "report 2024"}}},
      {"each of two names that differ in case only",
       {"Twin.WK1"},
       {{dos_ + "\\TWIN.WK1", "twin mixed"}}},
      {"the other one", {"TWIN.wk1"}, {{dos_ + "\\TWIN.WK1", "twin upper"}}},
      {"both found by a wildcard",
       {"twin*.wk1"},
       {{dos_ + "\\TWIN.WK1", "twin upper"}, {dos_ + "\\TWIN.WK1", "twin mixed"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectFiles(c.words, c.files);
  }
}

// A letter outside ASCII given in the other case still names the file: the CSV of a sample
// copied under one name is written for the name with that letter in the other case.
TEST_F(FilesE2eTest, ANameInTheOtherCaseOfALetterOutsideAsciiWritesThatSheet) {
  const struct {
    const char* file;
    const char* word;
  } cases[] = {
      {"café.wk1", "CAFÉ.WK1"},
      {"ÜBER.WK1", "über.wk1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    ASSERT_TRUE(copySample(folder_, "SALES.WK1", c.file));
    for (const auto& [word, output] : {std::pair{c.file, "exact.csv"}, {c.word, "other.csv"}}) {
      ASSERT_TRUE(shell_->run(
          {"-c", "exec \"$0\" --csv \"$1\" > " + std::string(output), gridlyProgram(), word},
          "/bin/sh"));
      EXPECT_EQ(shell_->exitStatus(), 0);
    }
    const std::string csv = folder_.read("other.csv").value_or("<missing>");
    EXPECT_NE(csv.find("\n1993-01-04,North,Paper A4,16,4.95,79.2,"), std::string::npos)
        << csv.substr(0, 400);
    EXPECT_EQ(csv, folder_.read("exact.csv").value_or("<missing exact>"));
    ASSERT_EQ(std::remove(folder_.file(c.file).c_str()), 0);
  }
}

struct NothingShown {
  const char* name;
  std::vector<std::string> words;
  int exitCode;
  std::vector<std::string> lines;  ///< rows 2 onwards, after the banner line
};

void expectNothingShown(ProgramShell& shell, const NothingShown& c) {
  SCOPED_TRACE(c.name);
  ASSERT_TRUE(shell.run(c.words));
  EXPECT_EQ(shell.exitStatus(), c.exitCode);
  const int lastRow = static_cast<int>(c.lines.size()) + 1;
  ASSERT_TRUE(promptFollows(shell, lastRow));
  EXPECT_EQ(shell.row(1), kBannerLine);
  for (size_t i = 0; i < c.lines.size(); ++i) {
    EXPECT_EQ(shell.row(static_cast<int>(i) + 2), c.lines[i]) << shell.screen();
  }
}

TEST_F(FilesE2eTest, WhenNothingIsShownTheMessageStaysOnTheScreenWithItsExitCode) {
  const std::string hint = "Say \"GRIDLY /?\" to get help.";
  const NothingShown cases[] = {
      {"no match",
       {"none.wk1"},
       2,
       {"No files found matching " + dos_ + "\\NONE.WK1 file specification.", hint}},
      {"no match for a wildcard",
       {"*.xyz"},
       2,
       {"No files found matching " + dos_ + "\\*.XYZ file specification.", hint}},
      {"no list file", {"@NOLIST.TXT"}, 0, {"Could not find NOLIST.TXT", hint}},
      {"a list of missing files",
       {"@ghosts.lst"},
       0,
       {"Could not find any files specified in GHOSTS.LST", hint}},
  };
  for (const NothingShown& c : cases) expectNothingShown(*shell_, c);
}

TEST_F(FilesE2eTest, ASecondFileNameIsAnUnexpectedParameterAndEndsWithCodeOne) {
  ASSERT_TRUE(shell_->run({"sales.wk1", "Budget.WKS"}));
  EXPECT_EQ(shell_->exitStatus(), 1);
  // The usage text follows the message: 18 lines, the last one this.
  ASSERT_TRUE(promptFollows(*shell_, 20));
  EXPECT_EQ(shell_->row(1), kBannerLine);
  EXPECT_EQ(shell_->row(2), "Unexpected parameter \"BUDGET.WKS\"");
  EXPECT_EQ(shell_->row(3).rfind("GRIDLY", 0), 0u) << shell_->screen();
  EXPECT_EQ(shell_->row(20), "Once you're in the program, press F1 to see a list of key options.");
}

TEST(FilesE2eEmptyFolderTest, NoSheetInTheFolderAndNoArgumentEndsWithCodeZero) {
  TempFolder folder;
  ASSERT_TRUE(folder.ok());
  ASSERT_TRUE(folder.write("notes.txt", "not a sheet\n"));
  ProgramShell shell(folder.path());
  ASSERT_TRUE(shell.started()) << shell.error();
  expectNothingShown(shell, {"no sheet",
                             {},
                             0,
                             {"Since no file specification made, looked for *.WK* without success",
                              "Say \"GRIDLY /?\" to get help."}});
}

}  // namespace
}  // namespace gridly::e2e
