// The exports to files: --output for the whole export, --output-dir for a file each, and
// --xlsx, which needs a file even for standard output. The sheets come from the test's own
// drive; the outputs go to a real folder, as they do for a user.
#include "startup/export_outputs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "startup/named_sheet.h"
#include "startup/startup.h"
#include "support/folder_entries.h"
#include "support/plain_program.h"
#include "support/temp_folder.h"
#include "support/xlsx_reading.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

// Holds one program, whose sheets lie in C:\DATA, and a real temporary folder for the outputs. A
// test that needs a second run gives it a PlainProgram of its own, so that its messages and output
// are not mixed with those of the first.
class ExportOutputsTest : public ::testing::Test {
 protected:
  ExportOutputsTest() { t.files.setCurrentDir("C:\\DATA"); }
  // The sheet is made from its own name, so namedCsv(name) is what a right export of it holds, and
  // a mix-up of two files shows.
  void add(const std::string& name) { t.files.addFile("C:\\DATA\\" + name, namedSheet(name)); }
  int run(const std::string& tail) { return runGridly(t.program, tail); }

  PlainProgram t;
  TempFolder out;
};

TEST_F(ExportOutputsTest, OutputWritesTheExportToTheFileInsteadOfStandardOutput) {
  add("A.WK1");
  EXPECT_EQ(run("--csv a.wk1 --output " + out.file("a.csv")), 0);
  EXPECT_EQ(out.read("a.csv").value_or("<missing>"), namedCsv("A.WK1"));
  EXPECT_EQ(t.output(), "");
  EXPECT_EQ(t.errors(), "");
  // Just the one entry: no working file may be left beside the output.
  EXPECT_EQ(entriesOf(out.path()), std::vector<std::string>{"a.csv"});
}

TEST_F(ExportOutputsTest, TextOfSeveralFilesGoesToTheOneFileAsToStandardOutput) {
  add("A.WK1");
  add("B.WK1");
  // The same export sent to standard output supplies the text expected in the file, so this test
  // need not spell out headings or blank lines.
  PlainProgram piped;
  piped.files.setCurrentDir("C:\\DATA");
  piped.files.addFile("C:\\DATA\\A.WK1", namedSheet("A.WK1"));
  piped.files.addFile("C:\\DATA\\B.WK1", namedSheet("B.WK1"));
  ASSERT_EQ(runGridly(piped.program, "--text *.wk1"), 0);
  EXPECT_EQ(run("--text *.wk1 -o " + out.file("all.txt")), 0);
  EXPECT_EQ(out.read("all.txt").value_or("<missing>"), piped.output());
  EXPECT_EQ(t.output(), "");
}

TEST_F(ExportOutputsTest, AnExistingOutputIsReplacedOnlyWithForce) {
  add("A.WK1");
  out.write("a.csv", "the user's own file");
  // The refusal must leave the existing file as it was and end with status 3, although the sheet
  // itself could be exported.
  EXPECT_EQ(run("--csv a.wk1 -o " + out.file("a.csv")), 3);
  EXPECT_EQ(t.errors(), "gridly: " + out.file("a.csv") + " exists (use --force to replace it)\n");
  EXPECT_EQ(out.read("a.csv").value_or("<missing>"), "the user's own file");

  PlainProgram forced;
  forced.files.setCurrentDir("C:\\DATA");
  forced.files.addFile("C:\\DATA\\A.WK1", namedSheet("A.WK1"));
  EXPECT_EQ(runGridly(forced.program, "--csv a.wk1 --force -o " + out.file("a.csv")), 0);
  EXPECT_EQ(out.read("a.csv").value_or("<missing>"), namedCsv("A.WK1"));
  EXPECT_EQ(entriesOf(out.path()), std::vector<std::string>{"a.csv"});
}

TEST_F(ExportOutputsTest, AnOutputIntoAMissingFolderOrOntoAFolderIsRefused) {
  add("A.WK1");
  ASSERT_EQ(mkdir(out.file("sub").c_str(), 0755), 0);
  // --force lets a file be replaced, but never a folder.
  EXPECT_EQ(run("--csv a.wk1 --force -o " + out.file("sub")), 3);
  EXPECT_EQ(t.errors(), "gridly: " + out.file("sub") + " is a folder\n");

  PlainProgram missing;
  missing.files.setCurrentDir("C:\\DATA");
  missing.files.addFile("C:\\DATA\\A.WK1", namedSheet("A.WK1"));
  // --output does not make the folder its file should go into, unlike --output-dir, which makes
  // the folder it is given. The list of entries below must therefore not show a folder called
  // none.
  EXPECT_EQ(runGridly(missing.program, "--csv a.wk1 -o " + out.file("none/a.csv")), 3);
  EXPECT_EQ(missing.errors(), "gridly: there is no folder " + out.file("none") + "\n");
  EXPECT_EQ(entriesOf(out.path()), std::vector<std::string>{"sub"});
}

TEST_F(ExportOutputsTest, AWorkbookIsNeverWrittenToATerminal) {
  // The second argument makes standard output a terminal; the other tests here leave it out and so
  // write to something that is not one.
  PlainProgram terminal(true, true);
  terminal.files.setCurrentDir("C:\\DATA");
  terminal.files.addFile("C:\\DATA\\A.WK1", namedSheet("A.WK1"));
  EXPECT_EQ(runGridly(terminal.program, "--xlsx a.wk1"), 1);
  EXPECT_EQ(terminal.errors(),
            "gridly: standard output is a terminal (use --output FILE or a redirection)\n");
  EXPECT_EQ(terminal.output(), "");
}

TEST_F(ExportOutputsTest, AWorkbookGoesWholeToAPipe) {
  GRIDLY_NEED_XLSX_READER();
  add("A.WK1");
  EXPECT_EQ(run("--xlsx a.wk1"), 0);
  EXPECT_EQ(t.errors(), "");
  ASSERT_GT(t.output().size(), 4u);
  EXPECT_EQ(t.output().substr(0, 2), "PK");  // a zip file
  // The reader takes a file, so what went to the pipe is saved in one first. Reading cells back
  // then checks the workbook's contents and not just its first two bytes.
  out.write("piped.xlsx", t.output());
  const ReadWorkbook book = readXlsx(out.file("piped.xlsx"));
  ASSERT_TRUE(book.ok) << book.error;
  EXPECT_EQ(book.sheet, "A");
  // The pointer is used on the next line, so a missing cell has to end the test here.
  ASSERT_NE(book.cell("A1"), nullptr);
  EXPECT_EQ(book.cell("A1")->value, "A.WK1");
  ASSERT_NE(book.cell("B2"), nullptr);
  EXPECT_EQ(book.cell("B2")->value, "12.5");
}

TEST_F(ExportOutputsTest, AWorkbookTakesOneFileUnlessEachGetsItsOwn) {
  add("A.WK1");
  add("B.WK1");
  EXPECT_EQ(run("--xlsx *.wk1"), 1);
  // The pattern is shown in capitals although it was typed in small letters.
  EXPECT_EQ(t.errors(), "gridly: --xlsx writes one file, but *.WK1 gives 2 files\n");
  EXPECT_EQ(t.output(), "");
}

TEST_F(ExportOutputsTest, OutputDirWritesEachFileAndSaysSoAndGoesOnPastAFailure) {
  add("A.WK1");
  // The bad file stands between two good ones, so C.csv proves that the run went on past it. One
  // failure is still enough to make the status 3.
  t.files.addFile("C:\\DATA\\B.WK1", "This is a text file, not a sheet.\n");
  add("C.WK1");
  EXPECT_EQ(run("--csv *.wk1 --output-dir " + out.file("csv")), 3);
  EXPECT_EQ(
      t.errors(),
      "gridly: C:\\DATA\\A.WK1: written to " + out.file("csv/A.csv") + "\n" +
          "gridly: C:\\DATA\\B.WK1: not written: Invalid beginning of file.  Is this really a "
          "WKS/WK1 file?\n" +
          "gridly: C:\\DATA\\C.WK1: written to " + out.file("csv/C.csv") + "\n");
  EXPECT_EQ(t.output(), "");
  // The folder asked for is made; the file that failed leaves nothing.
  EXPECT_EQ(entriesOf(out.file("csv")), (std::vector<std::string>{"A.csv", "C.csv"}));
  EXPECT_EQ(out.read("csv/C.csv").value_or("<missing>"), namedCsv("C.WK1"));
}

TEST_F(ExportOutputsTest, OutputDirKeepsWhatIsThereAndReplacesItWithForce) {
  add("A.WK1");
  add("B.WK1");
  out.write("A.txt", "kept");
  // An output that already exists counts as a failure of that one file: B is written all the same,
  // and the status is 3.
  EXPECT_EQ(run("--text *.wk1 --output-dir " + out.path()), 3);
  EXPECT_EQ(t.errors(), "gridly: C:\\DATA\\A.WK1: not written: " + out.file("A.txt") +
                            " exists (use --force to replace it)\n" +
                            "gridly: C:\\DATA\\B.WK1: written to " + out.file("B.txt") + "\n");
  EXPECT_EQ(out.read("A.txt").value_or("<missing>"), "kept");

  PlainProgram forced;
  forced.files.setCurrentDir("C:\\DATA");
  forced.files.addFile("C:\\DATA\\A.WK1", namedSheet("A.WK1"));
  EXPECT_EQ(runGridly(forced.program, "--text a.wk1 --output-dir " + out.path() + " --force"), 0);
  // The text begins with cell A1, which holds the sheet's name, so five characters are enough to
  // tell it from the old contents.
  EXPECT_EQ(out.read("A.txt").value_or("<missing>").substr(0, 5), "A.WK1");
}

TEST_F(ExportOutputsTest, FilesThatWouldShareAnOutputEachGetTheirOwn) {
  add("SALES.WK1");
  add("SALES.WKS");
  // Both names would shorten to SALES.csv. Neither gets that name: each keeps its full name with
  // .csv added, so that one export cannot overwrite the other.
  EXPECT_EQ(run("--csv sales.* --output-dir " + out.path()), 0);
  EXPECT_EQ(entriesOf(out.path()), (std::vector<std::string>{"SALES.WK1.csv", "SALES.WKS.csv"}));
  EXPECT_EQ(out.read("SALES.WKS.csv").value_or("<missing>"), namedCsv("SALES.WKS"));
}

TEST_F(ExportOutputsTest, OutputDirOntoAFileIsRefused) {
  add("A.WK1");
  out.write("plain", "a file");
  // The path exists but is no folder, so nothing can be made there, and the file must keep its
  // contents.
  EXPECT_EQ(run("--csv a.wk1 --output-dir " + out.file("plain")), 3);
  EXPECT_EQ(t.errors(),
            "gridly: cannot write into " + out.file("plain") + " (it is not a folder)\n");
  EXPECT_EQ(out.read("plain").value_or("<missing>"), "a file");
}

}  // namespace
}  // namespace gridly
