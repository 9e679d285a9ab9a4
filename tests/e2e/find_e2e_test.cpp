// gridly --find from the shell: the lines it prints for a folder of sheets, its exit codes,
// and its behaviour in pipes, each run by a shell in tmux as a user would run it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gridly_run.h"
#include "worksheet_writer.h"

namespace gridly::e2e {
namespace {

const std::string kRefusal = "gridly: standard output could not be written\n";

// A sheet whose B2 says "Invoice <number>" (right-aligned in 12 columns) and whose C3
// holds <amount> in the fixed format with 2 places.
std::string invoice(int number, double amount) {
  return WorksheetWriter()
      .bof()
      .range(0, 0, 2, 2)
      .colw1(1, 12)
      .label(0, 0, "'Acme Office Supplies")
      .label(1, 1, "\"Invoice " + std::to_string(number))
      .number(2, 2, amount, formats::fixed(2))
      .eof()
      .bytes();
}

class FindE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    ASSERT_TRUE(folder_.makeFolder("shelf"));
    ASSERT_TRUE(folder_.write("shelf/jan.wk1", invoice(1234, 99.5)));
    ASSERT_TRUE(folder_.write("shelf/feb.wk1", invoice(1300, 1234)));
    ASSERT_TRUE(folder_.write("shelf/mar.wks", invoice(1400, 12.5)));
  }

  /// Runs a shell command line in which "$0" is the program; its exit status.
  std::optional<int> command(const std::string& line) {
    ProgramShell pane(folder_.path());
    if (!pane.started() || !pane.run({"-c", line, gridlyProgram()}, "/bin/sh")) return -1;
    return pane.exitStatus();
  }
  std::string file(const std::string& name) { return folder_.read(name).value_or("<missing>"); }

  TempFolder folder_;
};

TEST_F(FindE2eTest, NamesEachMatchingCellOfAFolderFileByFileAndExitsWithZero) {
  EXPECT_EQ(command("\"$0\" --find 1234 shelf > out.txt 2> err.txt"), 0);
  // The folder's files in the order of their names, each as the shell names it.
  EXPECT_EQ(file("out.txt"),
            "shelf/feb.wk1:C3:1234.00\n"
            "shelf/jan.wk1:B2:Invoice 1234\n");
  EXPECT_EQ(file("err.txt"), "");

  EXPECT_EQ(command("\"$0\" --find 'office supplies' 'shelf/*.WK?' | cut -d: -f1,2 > cut.txt"), 0);
  EXPECT_EQ(file("cut.txt"), "shelf/feb.wk1:A1\nshelf/jan.wk1:A1\nshelf/mar.wks:A1\n");

  // A file inside the current folder is named from there, however it was named; one
  // outside it from the root.
  EXPECT_EQ(command("\"$0\" --find=invoice \"$PWD/shelf/mar.wks\" > abs.txt"), 0);
  EXPECT_EQ(file("abs.txt"), "shelf/mar.wks:B2:Invoice 1400\n");
  ASSERT_TRUE(folder_.makeFolder("other"));
  ASSERT_TRUE(folder_.write("other/apr.wk1", invoice(1500, 1)));
  EXPECT_EQ(command("cd shelf && \"$0\" --find=invoice ../other/apr.wk1 > ../up.txt"), 0);
  EXPECT_EQ(file("up.txt"), folder_.path() + "/other/apr.wk1:B2:Invoice 1500\n");
}

TEST_F(FindE2eTest, TheExitCodeSaysWhatTheSearchFound) {
  ASSERT_TRUE(folder_.write("shelf/notes.wk1", "only some text, not a sheet\n"));
  struct Case {
    const char* words;
    int exitCode;
    std::string output;
    std::string errors;
  };
  const std::string shelfDos = folder_.dosPath() + "\\SHELF";
  const Case cases[] = {
      {"--find 'invoice 9' shelf/jan.wk1", 1, "", ""},
      {"--find invoice NOTHING.WK1", 2, "",
       "No files found matching " + folder_.dosPath() +
           "\\NOTHING.WK1 file specification.\nSay \"GRIDLY /?\" to get help.\n"},
      // The others are searched; the file that is no sheet is named.
      {"--find 'invoice 13' shelf", 3, "shelf/feb.wk1:B2:Invoice 1300\n",
       "gridly: " + shelfDos +
           "\\NOTES.WK1: Invalid beginning of file.  Is this really a WKS/WK1 file?\n"},
      {"--find", 1, "",
       "gridly: --find needs a text to look for\nTry 'gridly --help' for more information.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(command(std::string("\"$0\" ") + c.words + " > out.txt 2> err.txt"), c.exitCode);
    EXPECT_EQ(file("out.txt"), c.output);
    EXPECT_EQ(file("err.txt"), c.errors);
  }
}

TEST_F(FindE2eTest, InPipesItEndsAsCatEnds) {
  if (access("/dev/full", W_OK) == 0) {
    EXPECT_EQ(command("\"$0\" --find invoice shelf > /dev/full 2> err.txt"), 4);
    EXPECT_EQ(file("err.txt"), kRefusal);
  }
  const std::string gone =
      "{ while [ ! -e gone ]; do sleep 0.05; done; \"$0\" --find invoice shelf 2> err.txt; "
      "echo $? > status.txt; } | { exec 0<&-; touch gone; }";
  EXPECT_TRUE(command("rm -f gone; " + gone).has_value());
  EXPECT_EQ(file("status.txt"), "141\n");  // SIGPIPE, as cat
  EXPECT_EQ(file("err.txt"), "");
  EXPECT_TRUE(command("rm -f gone; trap '' PIPE; " + gone).has_value());
  EXPECT_EQ(file("status.txt"), "4\n");
  EXPECT_EQ(file("err.txt"), kRefusal);
}

}  // namespace
}  // namespace gridly::e2e
