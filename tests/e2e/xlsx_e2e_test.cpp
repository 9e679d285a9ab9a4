// The exports to files as a user runs them in a shell: a workbook by --output and for a
// terminal, a folder of files by --output-dir with a broken file among good ones, an
// existing output without and with --force, and a conversion stopped mid-way, which must
// leave no file behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "gridly_run.h"
#include "support/folder_entries.h"
#include "support/xlsx_reading.h"
#include "worksheet_writer.h"

namespace gridly::e2e {
namespace {

std::string namedSheet(const std::string& name, double value) {
  return WorksheetWriter()
      .bof()
      .range(0, 0, 1, 1)
      .window1(formats::kGeneral)
      .label(0, 0, "'" + name)
      .number(1, 1, value, formats::fixed(2))
      .eof()
      .bytes();
}

// The largest sheet there is, every place a number whose 17 digits the workbook must keep,
// so that the conversion takes seconds.
bool writeLargeSheet(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  WorksheetWriter head;
  head.bof().range(0, 0, 255, 8191).window1(formats::kGeneral);
  out << head.bytes();
  for (int row = 0; row < 8192; ++row) {
    WorksheetWriter line;
    for (int col = 0; col < 256; ++col) line.number(col, row, (row * 256 + col) * 1.05);
    out << line.bytes();
  }
  out << WorksheetWriter().eof().bytes();
  return static_cast<bool>(out);
}

class XlsxE2eTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.ok()); }

  std::unique_ptr<ProgramShell> shell() {
    auto started = std::make_unique<ProgramShell>(folder_.path(), 80, 25);
    EXPECT_TRUE(started->started()) << started->error();
    return started;
  }
  /// Runs a shell command line in which "$0" is the program; its exit status.
  std::optional<int> command(const std::string& line) {
    std::unique_ptr<ProgramShell> pane = shell();
    if (!pane->started() || !pane->run({"-c", line, gridlyProgram()}, "/bin/sh")) return -1;
    return pane->exitStatus(60000);
  }
  std::string file(const std::string& name) { return folder_.read(name).value_or("<missing>"); }

  TempFolder folder_;
};

TEST_F(XlsxE2eTest, AWorkbookGoesToTheFileNamedAndNeverToTheTerminal) {
  ASSERT_TRUE(folder_.write("SALES.WK1", namedSheet("sales", 12.5)));
  EXPECT_EQ(command("\"$0\" --xlsx SALES.WK1 --output sales.xlsx 2> err.txt"), 0);
  EXPECT_EQ(file("err.txt"), "");
  EXPECT_EQ(file("sales.xlsx").substr(0, 2), "PK");
  if (xlsxReaderPresent()) {
    const ReadWorkbook book = readXlsx(folder_.file("sales.xlsx"));
    ASSERT_TRUE(book.ok) << book.error;
    EXPECT_EQ(book.sheet, "SALES");
    ASSERT_NE(book.cell("B2"), nullptr);
    EXPECT_EQ(book.cell("B2")->value, "12.5");
    EXPECT_EQ(book.cell("B2")->format, "0.00");
  }

  // On the pane's terminal the workbook would be bytes on the screen.
  std::unique_ptr<ProgramShell> pane = shell();
  ASSERT_TRUE(pane->started());
  ASSERT_TRUE(pane->run({"--xlsx", "SALES.WK1"}));
  EXPECT_EQ(pane->exitStatus(), 1);
  EXPECT_TRUE(
      pane->waitFor("gridly: standard output is a terminal (use --output FILE or a redirection)"))
      << pane->screen();
  // And through a pipe it comes whole.
  EXPECT_EQ(command("\"$0\" --xlsx SALES.WK1 | cat > piped.xlsx"), 0);
  EXPECT_EQ(file("piped.xlsx").substr(0, 2), "PK");
}

TEST_F(XlsxE2eTest, AFolderOfOutputsHasEveryGoodFileAndALineForEach) {
  ASSERT_TRUE(folder_.makeFolder("SHELF"));
  ASSERT_TRUE(folder_.write("SHELF/A.WK1", namedSheet("a", 1)));
  ASSERT_TRUE(folder_.write("SHELF/B.WK1", "not a sheet at all\n"));
  ASSERT_TRUE(folder_.write("SHELF/C.WK1", namedSheet("c", 3)));
  EXPECT_EQ(command("\"$0\" --xlsx --output-dir out 'SHELF/*.WK1' 2> err.txt"), 3);
  const std::string shelf = folder_.dosPath() + "\\SHELF\\";
  EXPECT_EQ(file("err.txt"),
            "gridly: " + shelf + "A.WK1: written to out/A.xlsx\n" + "gridly: " + shelf +
                "B.WK1: not written: Invalid beginning of file.  Is this really a WKS/WK1 file?\n" +
                "gridly: " + shelf + "C.WK1: written to out/C.xlsx\n");
  EXPECT_EQ(entriesOf(folder_.file("out")), (std::vector<std::string>{"A.xlsx", "C.xlsx"}));

  // Run again: what is there stays, and says so; --force writes it anew.
  const std::string first = file("out/A.xlsx");
  ASSERT_TRUE(folder_.write("SHELF/A.WK1", namedSheet("a", 2)));
  EXPECT_EQ(command("\"$0\" --xlsx --output-dir out SHELF/A.WK1 2> again.txt"), 3);
  EXPECT_EQ(
      file("again.txt"),
      "gridly: " + shelf + "A.WK1: not written: out/A.xlsx exists (use --force to replace it)\n");
  EXPECT_EQ(file("out/A.xlsx"), first);
  EXPECT_EQ(command("\"$0\" --xlsx --output-dir out --force SHELF/A.WK1 2> forced.txt"), 0);
  EXPECT_EQ(file("forced.txt"), "gridly: " + shelf + "A.WK1: written to out/A.xlsx\n");
  EXPECT_NE(file("out/A.xlsx"), first);
  EXPECT_EQ(entriesOf(folder_.file("out")), (std::vector<std::string>{"A.xlsx", "C.xlsx"}));
}

TEST_F(XlsxE2eTest, AnExportNeverReplacesItsOwnSource) {
  ASSERT_TRUE(folder_.write("SHEET.TXT", namedSheet("sheet", 1)));
  const std::string source = file("SHEET.TXT");
  EXPECT_EQ(command("\"$0\" --text SHEET.TXT --force -o SHEET.TXT 2> err.txt"), 3);
  EXPECT_EQ(file("err.txt"),
            "gridly: SHEET.TXT is a file this export reads or has written, and stays as it is\n");
  EXPECT_EQ(file("SHEET.TXT"), source);
  // Nor the list file that names the sheets.
  ASSERT_TRUE(folder_.write("LIST.TXT", "SHEET.TXT\n"));
  EXPECT_EQ(command("\"$0\" --text @LIST.TXT --force -o LIST.TXT 2> list.txt"), 3);
  EXPECT_EQ(file("list.txt"),
            "gridly: LIST.TXT is a file this export reads or has written, and stays as it is\n");
  EXPECT_EQ(file("LIST.TXT"), "SHEET.TXT\n");
}

TEST_F(XlsxE2eTest, AConversionStoppedMidWayLeavesNoFileBehind) {
  ASSERT_TRUE(writeLargeSheet(folder_.file("BIG.WK1")));
  // SIGINT is left out: the pane's shell starts its commands with it ignored.
  for (int signal : {SIGTERM, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    std::unique_ptr<ProgramShell> pane = shell();
    ASSERT_TRUE(pane->started());
    ASSERT_TRUE(pane->run({"--xlsx", "BIG.WK1", "--output", "big.xlsx"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    // Still converting: the sheet takes seconds.
    ASSERT_FALSE(pane->exitStatus(0).has_value()) << "the conversion ended before it was stopped";
    ASSERT_EQ(kill(pane->pid(), signal), 0);
    EXPECT_EQ(pane->exitStatus(), 128 + signal);
    EXPECT_EQ(entriesOf(folder_.path()), std::vector<std::string>{"BIG.WK1"});
  }
  // Left alone it finishes, and the workbook is there.
  EXPECT_EQ(command("\"$0\" --xlsx BIG.WK1 --output big.xlsx"), 0);
  EXPECT_EQ(entriesOf(folder_.path()), (std::vector<std::string>{"BIG.WK1", "big.xlsx"}));
}

}  // namespace
}  // namespace gridly::e2e
