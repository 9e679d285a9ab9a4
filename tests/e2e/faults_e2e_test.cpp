// Faults that the real program must survive on a real terminal: files that vanish, cannot be
// read, are cut short or are not worksheets at all; a printer port that cannot be opened; a
// disk that fills up during a copy; odd configuration lines, command-line words and terminal
// bytes; the signals that end it, and a terminal that is resized or too small. Each test
// builds its files in a fresh folder and runs gridly there in tmux.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "support/host_file.h"
#include "support/row_text.h"
#include "support/temp_folder.h"
#include "tmux_session.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kInfoRow = 25;
constexpr int kStatusRow = 2;

// Every file of a test carries this time, so the InfoLine's stamp is known: 17 May 1993 09:05.
constexpr const char* kStamp = "05/17/93 09:05";

// The bundled SALES.WK1 declares rows to 60 and holds cells to row 52: its first screen keeps
// this line on the bottom row until a key.
constexpr const char* kSalesNarrowed =
    "Spreadsheet adjusted for outlying cells: now defined as having 52 rows, 8 cols";

std::string upperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The test's folder (a TempFolder: its DOS form is its name in upper case): readable by
// everyone, as one test runs the program as an unprivileged user, and every file in it
// stamped with kStamp.
class Folder : public TempFolder {
 public:
  Folder() {
    if (ok()) chmod(path().c_str(), 0755);
  }

  /// Writes a file with the test's fixed time stamp.
  void write(const std::string& name, const std::string& bytes) const {
    TempFolder::write(name, bytes);
    chmod(file(name).c_str(), 0644);
    setModified(name, 1993, 5, 17, 9, 5);
  }
  void copySample(const std::string& name) const {
    write(name, hostFileBytes(std::string(GRIDLY_SAMPLES_DIR) + "/" + name));
  }
  /// The program's name for a file here, as a directory search gives it.
  std::string dosPath(const std::string& name) const {
    return TempFolder::dosPath() + "\\" + upperCase(name);
  }
};

// A small sheet A1..C3 with a label, an integer and a number.
std::string sheet(const std::string& title) {
  WorksheetWriter w;
  w.bof().range(0, 0, 2, 2).label(0, 0, "'" + title).integer(1, 1, 42);
  w.number(2, 2, 3.5, formats::fixed(2)).eof();
  return w.bytes();
}

// The same sheet, cut off in the middle of its last cell record (and without an end record).
std::string cutShortSheet(const std::string& title) {
  WorksheetWriter w;
  w.bof().range(0, 0, 2, 2).label(0, 0, "'" + title).integer(1, 1, 42);
  w.number(2, 2, 3.5, formats::fixed(2));
  return w.bytes().substr(0, w.bytes().size() - 6);
}

std::string infoLine(const std::string& path, const std::string& corners = "Min: A1  Max: C3") {
  return path + "   created " + kStamp + "  " + corners;
}

// The first `count` characters of a captured row (UTF-8: the glyphs take several bytes).
std::string firstColumns(const std::string& row, int count) {
  size_t at = 0;
  for (int n = 0; n < count && at < row.size(); ++n) {
    ++at;
    while (at < row.size() && (static_cast<unsigned char>(row[at]) & 0xC0) == 0x80) ++at;
  }
  std::string cut = row.substr(0, at);
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut;
}

// The top-left `cols` x `rows` of a picture.
std::vector<std::string> topLeft(const std::vector<std::string>& picture, int cols, int rows) {
  std::vector<std::string> part;
  for (int r = 0; r < rows && r < static_cast<int>(picture.size()); ++r) {
    part.push_back(firstColumns(picture[static_cast<size_t>(r)], cols));
  }
  return part;
}

bool startsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// Waits for `notice` on the bottom row of a sheet's first screen, then types Ctrl-R, a key
// that does nothing, so that the InfoLine comes back.
bool pastNotice(TmuxSession& tmux, const std::string& notice) {
  if (!tmux.waitForRow(kInfoRow, notice)) return false;
  tmux.sendKeys({"C-r"});
  return true;
}

class FaultsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.ok()) << "no folder for the test's files"; }

  /// gridly with `arguments` in the test's folder, at `cols` x `rows`; `before` runs first in
  /// the same shell (a limit, a variable), `runner` goes in front of the program.
  void start(const std::string& arguments, int cols = kColumns, int rows = kRows,
             const std::string& before = "", const std::string& runner = "") {
    tmux_ = launch(arguments, cols, rows, before, runner);
    ASSERT_TRUE(tmux_->started()) << tmux_->error();
  }
  std::unique_ptr<TmuxSession> launch(const std::string& arguments, int cols, int rows,
                                      const std::string& before = "",
                                      const std::string& runner = "") {
    std::string command = "cd " + shellQuoted(folder_.path()) + " && ";
    if (!before.empty()) command += before + " && ";
    command += "exec " + runner + (runner.empty() ? "" : " ") + shellQuoted(GRIDLY_PROGRAM);
    if (!arguments.empty()) command += " " + arguments;
    return std::make_unique<TmuxSession>(
        command, cols, rows, std::vector<std::pair<std::string, std::string>>{{"LANG", "C.UTF-8"}});
  }

  /// A shell in the pane instead, whose prompt shows where the program left the terminal;
  /// runInShell() starts the program from it.
  void startShell() {
    folder_.write("shellrc", "PS1='PROMPT> '\n");
    tmux_ = std::make_unique<TmuxSession>(
        "/bin/sh", kColumns, kRows,
        std::vector<std::pair<std::string, std::string>>{
            {"ENV", folder_.file("shellrc")}, {"LANG", "C.UTF-8"}, {"SHELL", "/bin/sh"}});
    ASSERT_TRUE(tmux_->started()) << tmux_->error();
    ASSERT_TRUE(tmux_->waitFor("PROMPT>")) << screen();
    tmux_->sendText("clear");
    tmux_->sendKeys({"Enter"});
    ASSERT_TRUE(tmux_->waitForRow(1, "PROMPT>")) << screen();
  }
  /// Types a command line that runs the program in the folder, and after it "ended" and its
  /// exit status; the program writes its process id to the file pid first.
  void runInShell(const std::string& arguments) {
    tmux_->sendText("cd " + shellQuoted(folder_.path()) + " && sh -c 'echo $$ > pid; exec " +
                    std::string(GRIDLY_PROGRAM) + " " + arguments + "'; echo \"ended $?\"");
    tmux_->sendKeys({"Enter"});
  }
  pid_t programPid() {
    pid_t pid = 0;
    for (int i = 0; i < 500 && pid <= 0; ++i) {
      std::ifstream(folder_.file("pid")) >> pid;
      if (pid <= 0) usleep(20000);
    }
    return pid;
  }

  std::string row(int r) {
    const std::vector<std::string> rows = tmux_->capture();
    return r >= 1 && static_cast<size_t>(r) <= rows.size() ? rows[static_cast<size_t>(r - 1)]
                                                           : std::string();
  }
  std::string screen() { return joined(tmux_->capture()); }

  /// Polls until the pane shows exactly `picture` (rows beyond it blank).
  static bool waitForPicture(TmuxSession& tmux, const std::vector<std::string>& picture) {
    for (int i = 0; i < 500; ++i) {
      std::vector<std::string> rows = tmux.capture();
      rows.resize(std::max(rows.size(), picture.size()));
      std::vector<std::string> wanted = picture;
      wanted.resize(rows.size());
      if (rows == wanted) return true;
      usleep(20000);
    }
    return false;
  }

  /// Waits until a key the viewer acts on is answered: the cursor moves down to A2.
  void expectTheViewerGoesOn() {
    tmux_->sendKeys({"Down"});
    EXPECT_TRUE(waitForRowStart(kStatusRow, "A2:")) << screen();
  }
  bool waitForRowStart(int r, const std::string& start) {
    for (int i = 0; i < 500; ++i) {
      if (startsWith(row(r), start)) return true;
      usleep(20000);
    }
    return false;
  }
  void expectAnOrderlyQuit() {
    tmux_->sendKeys({"Escape"});
    EXPECT_EQ(tmux_->waitForExit(), 0) << screen();
  }

  Folder folder_;
  std::unique_ptr<TmuxSession> tmux_;
};

// ---------------------------------------------------------------------------------------
// Files

TEST_F(FaultsTest, AFileRemovedAfterTheListWasMadeIsShownEmptyAndTheListGoesOn) {
  folder_.write("A.WK1", sheet("Alpha"));
  folder_.write("B.WK1", sheet("Beta"));
  ASSERT_NO_FATAL_FAILURE(start(""));
  ASSERT_TRUE(tmux_->waitForRow(kInfoRow, infoLine(folder_.dosPath("A.WK1")))) << screen();
  ASSERT_EQ(std::remove(folder_.file("B.WK1").c_str()), 0);

  tmux_->sendKeys({"C-NPage"});
  ASSERT_TRUE(tmux_->waitForRow(kInfoRow, folder_.dosPath("B.WK1") + "   could not be read"))
      << screen();
  EXPECT_EQ(row(kStatusRow), "A1:");
  EXPECT_EQ(row(3), "        A");
  EXPECT_EQ(row(4), "1");
  EXPECT_EQ(row(5), "");

  tmux_->sendKeys({"C-PPage"});
  ASSERT_TRUE(tmux_->waitForRow(kInfoRow, infoLine(folder_.dosPath("A.WK1")))) << screen();
  EXPECT_EQ(row(4), "1   Alpha");
  expectAnOrderlyQuit();
}

TEST_F(FaultsTest, AFileThatCannotBeReadIsShownEmptyAndTheListGoesOn) {
  folder_.write("A.WK1", sheet("Alpha"));
  folder_.write("B.WK1", sheet("Beta"));
  folder_.write("C.WK1", sheet("Gamma"));
  ASSERT_EQ(chmod(folder_.file("B.WK1").c_str(), 0), 0);
  // Permissions do not stop root from reading: then the program runs as nobody.
  std::string runner;
  if (geteuid() == 0) {
    runner = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    int status = -1;
    runProgram({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "test", "-x",
                GRIDLY_PROGRAM},
               &status);
    if (status != 0) GTEST_SKIP() << "cannot run the program as an unprivileged user here";
  }
  ASSERT_NO_FATAL_FAILURE(start("", kColumns, kRows, "", runner));
  ASSERT_TRUE(tmux_->waitForRow(kInfoRow, infoLine(folder_.dosPath("A.WK1")))) << screen();

  tmux_->sendKeys({"C-NPage"});
  ASSERT_TRUE(tmux_->waitForRow(kInfoRow, folder_.dosPath("B.WK1") + "   could not be read"))
      << screen();
  EXPECT_EQ(row(kStatusRow), "A1:");
  EXPECT_EQ(row(4), "1");

  tmux_->sendKeys({"C-NPage"});
  ASSERT_TRUE(tmux_->waitForRow(kInfoRow, infoLine(folder_.dosPath("C.WK1")))) << screen();
  EXPECT_EQ(row(4), "1   Gamma");
  expectAnOrderlyQuit();
}

// A copy asks before it writes into a file that is there, however its name is typed and
// whatever its permissions: blanks in front of the name, a dot at its end, a file that may
// be written but not read (as an unprivileged user, since root reads everything).
TEST_F(FaultsTest, ACopyNeverReplacesAFileWithoutTheQuestion) {
  folder_.write("A.WK1", sheet("Alpha"));
  folder_.write("keep.txt", "PRECIOUS\r\n");
  folder_.write("N", "PRECIOUS\r\n");
  folder_.write("locked.txt", "PRECIOUS\r\n");
  std::string runner;
  if (geteuid() == 0) {
    runner = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    int status = -1;
    runProgram({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "test", "-x",
                GRIDLY_PROGRAM},
               &status);
    if (status != 0) GTEST_SKIP() << "cannot run the program as an unprivileged user here";
    ASSERT_EQ(chown(folder_.file("locked.txt").c_str(), 65534, 65534), 0);
  }
  ASSERT_EQ(chmod(folder_.file("locked.txt").c_str(), 0200), 0);
  ASSERT_NO_FATAL_FAILURE(start("A.WK1", kColumns, kRows, "", runner));
  ASSERT_TRUE(tmux_->waitForRow(kInfoRow, infoLine(folder_.dosPath("A.WK1")))) << screen();

  const std::string question = "File already exists (A=append, O=overwrite, Esc=stop)?";
  for (const char* typed : {" keep.txt", "   keep.txt", "n.", "locked.txt"}) {
    SCOPED_TRACE(typed);
    tmux_->sendKeys({"M-d"});
    ASSERT_TRUE(tmux_->waitForRow(kInfoRow, "COPY <F>ile or <S>creen (F, S, or Esc)?")) << screen();
    tmux_->sendText("F");
    ASSERT_TRUE(tmux_->waitForRow(kInfoRow, "Enter file name to write to?")) << screen();
    tmux_->sendText(typed);
    tmux_->sendKeys({"Enter"});
    ASSERT_TRUE(tmux_->waitForRow(kInfoRow, question)) << screen();
    if (std::string(typed) == "locked.txt") {
      tmux_->sendText("A");
    } else {
      tmux_->sendKeys({"Escape"});
    }
    ASSERT_TRUE(tmux_->waitForRow(kInfoRow, infoLine(folder_.dosPath("A.WK1")))) << screen();
  }
  expectAnOrderlyQuit();
  EXPECT_EQ(hostFileBytes(folder_.file("keep.txt")), "PRECIOUS\r\n");
  EXPECT_EQ(hostFileBytes(folder_.file("N")), "PRECIOUS\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder_.file("n.")));
  ASSERT_EQ(chmod(folder_.file("locked.txt").c_str(), 0644), 0);
  const std::string locked = hostFileBytes(folder_.file("locked.txt"));
  EXPECT_EQ(locked.substr(0, 10), "PRECIOUS\r\n");
  EXPECT_EQ(locked.size(), 10u + 3 * 202u);  // the three rows of the sheet appended
}

// A broken file second in a list of three.
struct MiddleFileCase {
  const char* name;
  std::string bytes;
  /// The file is shown with this InfoLine and the list goes on...
  std::string shownInfoLine;
  std::string shownRow4;
  /// ... or the program ends with these lines under the loading line.
  std::vector<std::string> endLines;
  /// What the file's first screen keeps over the InfoLine until a key; empty: nothing.
  std::string notice{};
};

void PrintTo(const MiddleFileCase& c, std::ostream* out) {
  *out << c.name;
}

class MiddleFileTest : public FaultsTest, public ::testing::WithParamInterface<MiddleFileCase> {};

TEST_P(MiddleFileTest, TheRestOfTheListStillShowsOrTheProgramEndsInOrder) {
  const MiddleFileCase& c = GetParam();
  folder_.write("A.WK1", sheet("Alpha"));
  folder_.write("B.WK1", c.bytes);
  folder_.write("C.WK1", sheet("Gamma"));
  folder_.write("LIST", "A.WK1\r\nB.WK1\r\nC.WK1\r\n");
  ASSERT_NO_FATAL_FAILURE(startShell());
  runInShell("@LIST");
  ASSERT_TRUE(tmux_->waitForRow(kInfoRow, infoLine("A.WK1"))) << screen();
  tmux_->sendKeys({"C-NPage"});

  if (c.endLines.empty()) {
    if (!c.notice.empty()) {
      ASSERT_TRUE(pastNotice(*tmux_, c.notice)) << screen();
    }
    ASSERT_TRUE(tmux_->waitForRow(kInfoRow, c.shownInfoLine)) << screen();
    EXPECT_EQ(row(4), c.shownRow4);
    tmux_->sendKeys({"C-NPage"});
    ASSERT_TRUE(tmux_->waitForRow(kInfoRow, infoLine("C.WK1"))) << screen();
    EXPECT_EQ(row(4), "1   Gamma");
    tmux_->sendKeys({"Escape"});
    EXPECT_TRUE(tmux_->waitFor("ended 0")) << screen();
    return;
  }
  // The lines stay on the screen, and the shell's prompt follows them.
  ASSERT_TRUE(tmux_->waitForRow(static_cast<int>(c.endLines.size()) + 4, "PROMPT>")) << screen();
  std::vector<std::string> expected = {"GRIDLY viewer--Loading B.WK1..."};
  expected.insert(expected.end(), c.endLines.begin(), c.endLines.end());
  expected.push_back("");
  expected.push_back("ended 0");
  expected.push_back("PROMPT>");
  EXPECT_EQ(joined(tmux_->capture()),
            joined(expected) + std::string(kRows - expected.size(), '\n'));
}

std::string wrongVersion() {
  WorksheetWriter w;
  w.bof(0x0405).range(0, 0, 2, 2).label(0, 0, "'Beta").eof();
  return w.bytes();
}

const MiddleFileCase kMiddleFiles[] = {
    {"CutShortInACell",
     cutShortSheet("Beta"),
     infoLine("B.WK1", "Min: A1  Max: B2"),
     "1   Beta",
     {},
     "Spreadsheet adjusted for outlying cells: now defined as having 2 rows, 2 cols"},
    {"CutShortInTheRange",
     sheet("Beta").substr(0, 10),
     infoLine("B.WK1", "Min: A1  Max: A1"),
     "1",
     {}},
    // Not even the first record is whole: no worksheet, as the text file below is none.
    {"Empty",
     "",
     "",
     "",
     {"Invalid beginning of file.  Is this really a WKS/WK1 file?", "**** Screwed up..."}},
    {"CutToFiveBytes",
     sheet("Beta").substr(0, 5),
     "",
     "",
     {"Invalid beginning of file.  Is this really a WKS/WK1 file?", "**** Screwed up..."}},
    {"Garbage",
     "This is a letter, not a worksheet.\r\n",
     "",
     "",
     {"Invalid beginning of file.  Is this really a WKS/WK1 file?", "**** Screwed up..."}},
    {"WrongVersion",
     wrongVersion(),
     "",
     "",
     {"Invalid file version.  Has to be WKS/WK1/Symphony file", "**** Screwed up..."}},
};

INSTANTIATE_TEST_SUITE_P(Faults, MiddleFileTest, ::testing::ValuesIn(kMiddleFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Printer and disk

struct PortCase {
  const char* name;
  std::string zephIni;
  std::string spooler;  ///< the body of an `lp` script on PATH; empty: no spooler at all
  std::vector<std::string> keys;
  std::string message;
  bool pauses;  ///< the copy dialog holds its message until a key
};

void PrintTo(const PortCase& c, std::ostream* out) {
  *out << c.name;
}

class PortTest : public FaultsTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PortTest, TheFailureIsShownOnTheBottomRowAndTheViewerGoesOn) {
  const PortCase& c = GetParam();
  folder_.write("A.WK1", sheet("Alpha"));
  folder_.write("ZEPH.INI", c.zephIni);
  std::filesystem::create_directory(folder_.file("OUTDIR"));
  std::filesystem::create_directory(folder_.file("bin"));
  if (!c.spooler.empty()) {
    folder_.write("bin/lp", "#!/bin/sh\n" + c.spooler + "\n");
    chmod(folder_.file("bin/lp").c_str(), 0755);
  }
  if (std::filesystem::exists("/ZEPH.INI")) GTEST_SKIP() << "C:\\ZEPH.INI would be read first";
  // Only the test's own folder is on PATH: no spooler but the one it put there.
  ASSERT_NO_FATAL_FAILURE(
      start("A.WK1", kColumns, kRows, "PATH=" + shellQuoted(folder_.file("bin"))));
  ASSERT_TRUE(tmux_->waitForRow(kInfoRow, infoLine(folder_.dosPath("A.WK1")))) << screen();

  tmux_->sendKeys(c.keys);
  ASSERT_TRUE(tmux_->waitForRow(kInfoRow, c.message)) << screen();
  EXPECT_EQ(row(4), "1   Alpha");
  if (c.pauses) {
    tmux_->sendKeys({"Space"});  // taken by the pause, which ends; the screen is redrawn
    ASSERT_TRUE(tmux_->waitForRow(kInfoRow, infoLine(folder_.dosPath("A.WK1")))) << screen();
  }
  expectTheViewerGoesOn();
  expectAnOrderlyQuit();
  EXPECT_FALSE(std::filesystem::exists(folder_.file("LPT2:")));
  EXPECT_TRUE(std::filesystem::is_empty(folder_.file("OUTDIR")));
}

const PortCase kPorts[] = {
    {"NoSpoolerPrint", "PORT=LPT2:\r\n", "", {"M-p", "f"}, "Printer not available on LPT2:", true},
    {"NoSpoolerEject", "PORT=LPT2:\r\n", "", {"C-f"}, "Printer not available on LPT2:", false},
    {"FailingSpoolerPrint",
     "PORT=LPT2:\r\n",
     "exit 1",
     {"M-p", "s"},
     "Error writing to LPT2:; the output is incomplete",
     true},
    {"FailingSpoolerEject", "PORT=LPT2:\r\n", "exit 1", {"C-f"}, "Error writing to LPT2:", false},
    {"FolderPrint",
     "PORT=OUTDIR\r\n",
     "",
     {"M-p", "f"},
     "Cannot write to OUTDIR (it is a folder)",
     true},
    {"FolderEject",
     "PORT=OUTDIR\r\n",
     "",
     {"C-f"},
     "Cannot write to OUTDIR (it is a folder)",
     false},
};

INSTANTIATE_TEST_SUITE_P(Faults, PortTest, ::testing::ValuesIn(kPorts),
                         [](const auto& info) { return std::string(info.param.name); });

// A small file system mounted in the test's folder for as long as the test runs.
class SmallDisk {
 public:
  explicit SmallDisk(std::string path) : path_(std::move(path)) {
    std::filesystem::create_directory(path_);
    int status = -1;
    runProgram({"mount", "-t", "tmpfs", "-o", "size=8k", "tmpfs", path_}, &status);
    mounted_ = status == 0;
  }
  ~SmallDisk() {
    if (mounted_) runProgram({"umount", "-l", path_});
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

struct DiskCase {
  const char* name;
  bool smallDisk;  ///< a real full disk (mount); otherwise the file-size limit stands in
};

void PrintTo(const DiskCase& c, std::ostream* out) {
  *out << c.name;
}

class DiskTest : public FaultsTest, public ::testing::WithParamInterface<DiskCase> {};

TEST_P(DiskTest, ACopyThatFillsTheDiskIsReportedAndTheViewerGoesOn) {
  // Either way there is room for far less than the 52 lines of 202 bytes of the whole sheet:
  // 8 KB of disk, or 4 blocks of file.
  folder_.copySample("SALES.WK1");
  std::unique_ptr<SmallDisk> disk;
  std::string name = "OUT.TXT";
  std::string before;
  if (GetParam().smallDisk) {
    disk = std::make_unique<SmallDisk>(folder_.file("full"));
    if (!disk->mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    name = "FULL\\OUT.TXT";
  } else {
    before = "ulimit -f 4";
  }
  ASSERT_NO_FATAL_FAILURE(start("SALES.WK1", kColumns, kRows, before));
  const std::string info = infoLine(folder_.dosPath("SALES.WK1"), "Min: A1  Max: H52");
  ASSERT_TRUE(pastNotice(*tmux_, kSalesNarrowed)) << screen();
  ASSERT_TRUE(tmux_->waitForRow(kInfoRow, info)) << screen();

  tmux_->sendKeys({"M-d", "f"});
  ASSERT_TRUE(tmux_->waitFor("Enter file name to write to?")) << screen();
  tmux_->sendText(name);
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(tmux_->waitForRow(
      kInfoRow, "Error writing to " + folder_.dosPath(name) + "; the output is incomplete"))
      << screen();
  const std::string hostName = disk ? folder_.file("full/OUT.TXT") : folder_.file("OUT.TXT");
  const auto written = std::filesystem::file_size(hostName);
  EXPECT_GT(written, 0u);
  EXPECT_LT(written, 52u * 202u);

  tmux_->sendKeys({"Space"});
  ASSERT_TRUE(tmux_->waitForRow(kInfoRow, info)) << screen();
  expectTheViewerGoesOn();
  expectAnOrderlyQuit();
}

INSTANTIATE_TEST_SUITE_P(Faults, DiskTest,
                         ::testing::Values(DiskCase{"FileSizeLimit", false},
                                           DiskCase{"FullDisk", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Configuration, command line and terminal bytes

TEST_F(FaultsTest, ControlBytesInTheConfigurationAreShownAsGlyphsNotObeyed) {
  if (std::filesystem::exists("/ZEPH.INI")) GTEST_SKIP() << "C:\\ZEPH.INI would be read first";
  folder_.write("A.WK1", sheet("Alpha"));
  // A line that would clear the terminal if it reached it as it stands, colour values far
  // out of range, a printer code above 255, and an empty port.
  folder_.write("ZEPH.INI",
                "\x1b[2J\x1b[31mRED\r\nCOLOR=999999999999999999999\r\nINITT=/999\r\nPORT=\r\n");
  ASSERT_NO_FATAL_FAILURE(start("A.WK1"));
  ASSERT_TRUE(tmux_->waitForRow(3, "Invalid record type in ZEPH.INI: ←[2J←[31mRED")) << screen();
  EXPECT_EQ(row(2), "Using ZEPH.INI...");
  EXPECT_TRUE(startsWith(row(1), "GRIDLY ")) << screen();  // the banner was not cleared away

  tmux_->sendKeys({"Space"});  // ends the pause after the bad line
  ASSERT_TRUE(tmux_->waitForRow(kInfoRow, infoLine(folder_.dosPath("A.WK1")))) << screen();
  EXPECT_EQ(row(4), "1   Alpha");
  tmux_->sendKeys({"C-f"});
  ASSERT_TRUE(tmux_->waitForRow(kInfoRow, "No file or device name to write to")) << screen();
  expectTheViewerGoesOn();
  expectAnOrderlyQuit();
}

TEST_F(FaultsTest, ControlBytesOnTheCommandLineAreNotSentToTheTerminal) {
  ASSERT_NO_FATAL_FAILURE(startShell());
  runInShell("\"$(printf \"X\\033[2J\\033[?1049h\")\"");
  ASSERT_TRUE(tmux_->waitForRow(6, "PROMPT>")) << screen();
  const std::vector<std::string> rows = tmux_->capture();
  EXPECT_TRUE(startsWith(rows[0], "GRIDLY ")) << screen();
  EXPECT_TRUE(startsWith(rows[1], "No files found matching ")) << screen();
  EXPECT_EQ(rows[2], "Say \"GRIDLY /?\" to get help.");
  EXPECT_EQ(rows[3], "");
  EXPECT_EQ(rows[4], "ended 2");
  EXPECT_EQ(tmux_->format("#{alternate_on}"), "0");
}

// A label may hold any byte. Written to a terminal as text, its escape sequences would set
// the window's title and the colours of what follows; without UTF-8 they go out as the ASCII
// stand-ins of their glyphs, with UTF-8 as the glyphs themselves.
TEST_F(FaultsTest, ControlBytesOfALabelAreNotSentToTheTerminalByTheTextExport) {
  WorksheetWriter w;
  w.bof()
      .range(0, 0, 0, 0)
      .label(0, 0,
             "'A\x1b]0;PWNED\x07"
             "B\x1b[31mRED\x9b"
             "2J")
      .eof();
  folder_.write("ESC.WK1", w.bytes());
  for (const bool utf8 : {false, true}) {
    ASSERT_NO_FATAL_FAILURE(startShell());
    if (!utf8) {
      tmux_->sendText("export LC_ALL=C; clear");
      tmux_->sendKeys({"Enter"});
      ASSERT_TRUE(tmux_->waitForRow(1, "PROMPT>")) << screen();
    }
    runInShell("--text ESC.WK1");
    ASSERT_TRUE(tmux_->waitFor("ended 0")) << screen();
    const std::vector<std::string> rows = tmux_->capture();
    const auto line = std::find_if(rows.begin(), rows.end(), [](const std::string& text) {
      return text.find("PWNED") != std::string::npos;
    });
    ASSERT_NE(line, rows.end()) << "the label's title sequence reached the terminal\n" << screen();
    EXPECT_EQ(*line,
              utf8 ? "A\u2190]0;PWNED\u2022B\u2190[31mRED\u00a22J" : "A<]0;PWNED*B<[31mREDc2J");
    for (const PaneCell& cell : tmux_->captureCells()[line - rows.begin()]) {
      EXPECT_EQ(cell.fg, -1) << "the label's colour sequence reached the terminal";
    }
  }
}

TEST_F(FaultsTest, MalformedTerminalInputIsDroppedAndKeysStillWork) {
  folder_.copySample("SALES.WK1");
  ASSERT_NO_FATAL_FAILURE(start("SALES.WK1"));
  ASSERT_TRUE(pastNotice(*tmux_, kSalesNarrowed)) << screen();
  ASSERT_TRUE(
      tmux_->waitForRow(kInfoRow, infoLine(folder_.dosPath("SALES.WK1"), "Min: A1  Max: H52")))
      << screen();
  const std::vector<std::string> before = tmux_->capture();

  const std::string garbage[] = {
      "\x1b[<35;99999;99999M",                   // the pointer moved far off the screen
      "\x1b[<35;0;0M",                           // ... and to a cell that does not exist
      "\x1b[" + std::string(300, '9') + "~",     // a sequence longer than any key's
      "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14R",  // a report nobody asked for
      "\x1b[M#\xff\xff",                         // an old-style release far away
      "\xc3\x28\xf8\x88\x80\x80\x80\xfe\xff",    // broken UTF-8
  };
  for (const std::string& bytes : garbage) tmux_->sendBytes(bytes);
  tmux_->sendKeys({"Down"});
  ASSERT_TRUE(waitForRowStart(kStatusRow, "A2:")) << screen();
  std::vector<std::string> after = tmux_->capture();
  ASSERT_EQ(after.size(), before.size());
  after[kStatusRow - 1] = before[kStatusRow - 1];
  EXPECT_EQ(joined(after), joined(before));
  expectAnOrderlyQuit();
}

// ---------------------------------------------------------------------------------------
// Signals and the terminal's size

struct SignalCase {
  const char* name;
  int signal;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
  *out << c.name;
}

class SignalTest : public FaultsTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalTest, TheTerminalIsGivenBack) {
  const int sig = GetParam().signal;
  folder_.write("A.WK1", sheet("Alpha"));
  ASSERT_NO_FATAL_FAILURE(startShell());
  runInShell("A.WK1");
  ASSERT_TRUE(tmux_->waitForRow(kInfoRow, infoLine(folder_.dosPath("A.WK1")))) << screen();
  EXPECT_EQ(tmux_->format("#{mouse_any_flag}"), "1");
  const pid_t pid = programPid();
  ASSERT_GT(pid, 0);

  const std::vector<std::string> picture = tmux_->capture();
  ASSERT_EQ(picture.size(), static_cast<size_t>(kRows));

  ASSERT_EQ(kill(pid, sig), 0);
  // The last picture stays; the shell's lines follow it on the bottom rows.
  ASSERT_TRUE(tmux_->waitForRow(kRows, "PROMPT>")) << screen();
  EXPECT_EQ(row(kRows - 1), "ended " + std::to_string(128 + sig));
  // Above them, the picture moved up as far as the shell wrote lines (it may name the
  // signal first), down to its InfoLine.
  const std::vector<std::string> after = tmux_->capture();
  ASSERT_EQ(after.size(), picture.size());
  const auto info = std::find(after.begin(), after.end(), picture.back());
  ASSERT_NE(info, after.end()) << screen();
  const auto shift = static_cast<size_t>(after.end() - info) - 1;
  ASSERT_GE(shift, 2u);
  ASSERT_LE(shift, 3u) << screen();
  EXPECT_EQ(std::vector<std::string>(after.begin(), info + 1),
            std::vector<std::string>(picture.begin() + static_cast<long>(shift), picture.end()));

  tmux_->sendText(
      "stty -a | tr ' ;' '\\n\\n' | grep -x -e echo -e icanon -e isig | tr '\\n' ' '; echo "
      "=modes");
  tmux_->sendKeys({"Enter"});
  EXPECT_TRUE(tmux_->waitFor("isig icanon echo =modes")) << screen();
  EXPECT_EQ(tmux_->format("#{mouse_any_flag}#{mouse_sgr_flag}#{alternate_on}"), "000");
  EXPECT_EQ(tmux_->format("#{cursor_flag}"), "1");
}

INSTANTIATE_TEST_SUITE_P(Faults, SignalTest,
                         ::testing::Values(SignalCase{"Sigterm", SIGTERM},
                                           SignalCase{"Sighup", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaultsTest, AResizedTerminalIsRedrawnWhole) {
  folder_.copySample("SALES.WK1");
  ASSERT_NO_FATAL_FAILURE(start("SALES.WK1"));
  ASSERT_TRUE(pastNotice(*tmux_, kSalesNarrowed)) << screen();
  ASSERT_TRUE(
      tmux_->waitForRow(kInfoRow, infoLine(folder_.dosPath("SALES.WK1"), "Min: A1  Max: H52")))
      << screen();
  const std::vector<std::string> full = tmux_->capture();
  ASSERT_EQ(full.size(), static_cast<size_t>(kRows));

  tmux_->resize(60, 20);
  EXPECT_TRUE(waitForPicture(*tmux_, topLeft(full, 60, 20))) << screen();
  tmux_->resize(kColumns, kRows);
  EXPECT_TRUE(waitForPicture(*tmux_, full)) << screen();
  // Larger than the screen: the picture in the top-left corner, nothing beside or below.
  tmux_->resize(100, 30);
  EXPECT_TRUE(waitForPicture(*tmux_, full)) << screen();
  tmux_->resize(kColumns, kRows);
  EXPECT_TRUE(waitForPicture(*tmux_, full)) << screen();
  expectTheViewerGoesOn();
  expectAnOrderlyQuit();
}

TEST_F(FaultsTest, ASmallTerminalShowsTheTopLeftPartAndKeysWork) {
  folder_.copySample("SALES.WK1");
  // The same program at full size shows what the small terminal must show a part of.
  std::unique_ptr<TmuxSession> whole = launch("SALES.WK1", kColumns, kRows);
  ASSERT_NO_FATAL_FAILURE(start("SALES.WK1", 60, 20));
  ASSERT_TRUE(whole->started()) << whole->error();
  // The small one's bottom row is out of sight: it takes the same key once the big one shows
  // its first screen.
  ASSERT_TRUE(pastNotice(*whole, kSalesNarrowed)) << joined(whole->capture());
  tmux_->sendKeys({"C-r"});
  ASSERT_TRUE(
      whole->waitForRow(kInfoRow, infoLine(folder_.dosPath("SALES.WK1"), "Min: A1  Max: H52")));
  EXPECT_TRUE(waitForPicture(*tmux_, topLeft(whole->capture(), 60, 20))) << screen();

  for (TmuxSession* t : {whole.get(), tmux_.get()}) t->sendKeys({"NPage", "Right"});
  ASSERT_TRUE(whole->waitFor("B22:")) << joined(whole->capture());
  EXPECT_TRUE(waitForPicture(*tmux_, topLeft(whole->capture(), 60, 20))) << screen();

  for (TmuxSession* t : {whole.get(), tmux_.get()}) t->sendKeys({"Escape"});
  EXPECT_EQ(whole->waitForExit(), 0);
  EXPECT_EQ(tmux_->waitForExit(), 0) << screen();
}

}  // namespace
}  // namespace gridly
