// The exports to files: --output for the whole export, --output-dir for a file each, and
// --xlsx, which needs a file even for standard output. The sheets come from the test's own
// drive; the outputs go to a real folder, as they do for a user.
#include "startup/export_outputs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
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

class ExportOutputsTest : public ::testing::Test {
 protected:
  ExportOutputsTest() { t.files.setCurrentDir("C:\\DATA"); }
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
  EXPECT_EQ(entriesOf(out.path()), std::vector<std::string>{"a.csv"});
}

TEST_F(ExportOutputsTest, TextOfSeveralFilesGoesToTheOneFileAsToStandardOutput) {
  add("A.WK1");
  add("B.WK1");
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
  EXPECT_EQ(run("--csv a.wk1 --force -o " + out.file("sub")), 3);
  EXPECT_EQ(t.errors(), "gridly: " + out.file("sub") + " is a folder\n");

  PlainProgram missing;
  missing.files.setCurrentDir("C:\\DATA");
  missing.files.addFile("C:\\DATA\\A.WK1", namedSheet("A.WK1"));
  EXPECT_EQ(runGridly(missing.program, "--csv a.wk1 -o " + out.file("none/a.csv")), 3);
  EXPECT_EQ(missing.errors(), "gridly: there is no folder " + out.file("none") + "\n");
  EXPECT_EQ(entriesOf(out.path()), std::vector<std::string>{"sub"});
}

TEST_F(ExportOutputsTest, AWorkbookIsNeverWrittenToATerminal) {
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
  out.write("piped.xlsx", t.output());
  const ReadWorkbook book = readXlsx(out.file("piped.xlsx"));
  ASSERT_TRUE(book.ok) << book.error;
  EXPECT_EQ(book.sheet, "A");
  ASSERT_NE(book.cell("A1"), nullptr);
  EXPECT_EQ(book.cell("A1")->value, "A.WK1");
  ASSERT_NE(book.cell("B2"), nullptr);
  EXPECT_EQ(book.cell("B2")->value, "12.5");
}

// The reading end of the named pipe at `path`, open before the program writes into it (so
// that the program's open does not wait). What the program wrote is small enough to wait in
// the pipe; a pipe the program replaced by a file gives nothing, and no test waits forever.
class PipeReader {
 public:
  explicit PipeReader(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK)) {}
  ~PipeReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  /// Everything written into the pipe so far.
  std::string bytes() {
    std::string bytes;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd_, buffer, sizeof buffer)) > 0)
      bytes.append(buffer, static_cast<size_t>(got));
    return bytes;
  }

 private:
  int fd_;
};

bool isPipe(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// A fresh program whose drive holds C:\\DATA\\A.WK1, for a test of several runs.
std::unique_ptr<PlainProgram> programWithA() {
  auto program = std::make_unique<PlainProgram>();
  program->files.setCurrentDir("C:\\DATA");
  program->files.addFile("C:\\DATA\\A.WK1", namedSheet("A.WK1"));
  return program;
}

// A device or a named pipe named as the output is written into, as a redirection writes
// into it, with or without --force: it is never replaced by a file (renaming a staged file
// onto /dev/null would put a plain file in its place).
TEST_F(ExportOutputsTest, ADeviceOrANamedPipeIsWrittenIntoNeverReplaced) {
  const std::string pipe = out.file("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  {
    PipeReader reader(pipe);
    ASSERT_TRUE(reader.ok());
    const auto csv = programWithA();
    EXPECT_EQ(runGridly(csv->program, "--csv a.wk1 --force -o " + pipe), 0);
    EXPECT_EQ(csv->errors(), "");
    EXPECT_EQ(reader.bytes(), namedCsv("A.WK1"));
  }
  EXPECT_TRUE(isPipe(pipe));
  {
    PipeReader reader(pipe);
    ASSERT_TRUE(reader.ok());
    const auto xlsx = programWithA();
    EXPECT_EQ(runGridly(xlsx->program, "--xlsx a.wk1 -o " + pipe), 0);
    EXPECT_EQ(reader.bytes().substr(0, 2), "PK");  // a whole zip file
  }
  EXPECT_TRUE(isPipe(pipe));
  const auto text = programWithA();
  EXPECT_EQ(runGridly(text->program, "--text a.wk1 -o /dev/null"), 0);
  EXPECT_EQ(text->errors(), "");
  EXPECT_EQ(text->output(), "");
  EXPECT_EQ(entriesOf(out.path()), std::vector<std::string>{"pipe"});
}

TEST_F(ExportOutputsTest, AStreamThatFailsOrAnEntryThatIsNoneIsSaidSo) {
  const auto full = programWithA();
  EXPECT_EQ(runGridly(full->program, "--text a.wk1 -o /dev/full"), 3);
  EXPECT_EQ(full->errors(), "gridly: /dev/full could not be written (" +
                                std::string(std::strerror(ENOSPC)) + ")\n");

  // A socket can be neither written into nor replaced.
  const std::string socketPath = out.file("socket");
  const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socketFd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const auto refused = programWithA();
  EXPECT_EQ(runGridly(refused->program, "--csv a.wk1 --force -o " + socketPath), 3);
  EXPECT_EQ(refused->errors(),
            "gridly: " + socketPath + " is neither a file nor a stream to write into\n");
  struct stat info {};
  EXPECT_TRUE(::lstat(socketPath.c_str(), &info) == 0 && S_ISSOCK(info.st_mode));
  ::close(socketFd);
}

TEST_F(ExportOutputsTest, AWorkbookTakesOneFileUnlessEachGetsItsOwn) {
  add("A.WK1");
  add("B.WK1");
  EXPECT_EQ(run("--xlsx *.wk1"), 1);
  EXPECT_EQ(t.errors(), "gridly: --xlsx writes one file, but *.WK1 gives 2 files\n");
  EXPECT_EQ(t.output(), "");
}

TEST_F(ExportOutputsTest, OutputDirWritesEachFileAndSaysSoAndGoesOnPastAFailure) {
  add("A.WK1");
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
  EXPECT_EQ(run("--text *.wk1 --output-dir " + out.path()), 3);
  EXPECT_EQ(t.errors(), "gridly: C:\\DATA\\A.WK1: not written: " + out.file("A.txt") +
                            " exists (use --force to replace it)\n" +
                            "gridly: C:\\DATA\\B.WK1: written to " + out.file("B.txt") + "\n");
  EXPECT_EQ(out.read("A.txt").value_or("<missing>"), "kept");

  PlainProgram forced;
  forced.files.setCurrentDir("C:\\DATA");
  forced.files.addFile("C:\\DATA\\A.WK1", namedSheet("A.WK1"));
  EXPECT_EQ(runGridly(forced.program, "--text a.wk1 --output-dir " + out.path() + " --force"), 0);
  EXPECT_EQ(out.read("A.txt").value_or("<missing>").substr(0, 5), "A.WK1");
}

TEST_F(ExportOutputsTest, FilesThatWouldShareAnOutputEachGetTheirOwn) {
  add("SALES.WK1");
  add("SALES.WKS");
  EXPECT_EQ(run("--csv sales.* --output-dir " + out.path()), 0);
  EXPECT_EQ(entriesOf(out.path()), (std::vector<std::string>{"SALES.WK1.csv", "SALES.WKS.csv"}));
  EXPECT_EQ(out.read("SALES.WKS.csv").value_or("<missing>"), namedCsv("SALES.WKS"));
}

TEST_F(ExportOutputsTest, OutputDirOntoAFileIsRefused) {
  add("A.WK1");
  out.write("plain", "a file");
  EXPECT_EQ(run("--csv a.wk1 --output-dir " + out.file("plain")), 3);
  EXPECT_EQ(t.errors(),
            "gridly: cannot write into " + out.file("plain") + " (it is not a folder)\n");
  EXPECT_EQ(out.read("plain").value_or("<missing>"), "a file");
}

}  // namespace
}  // namespace gridly
