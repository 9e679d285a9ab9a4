#pragma once
// What the end-to-end tests of the whole program share: a copy of a sample sheet, a shell
// in tmux that starts the real gridly there and shows its prompt after it, the colours the
// terminal shows for PC colour numbers, and a small worksheet whose display texts are known.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"
#include "tmux_session.h"

namespace gridly::e2e {

/// What the first screen of the bundled SALES.WK1 keeps on its prompt row until a key: its
/// RANGE reaches row 60, its last cell lies in row 52.
inline constexpr const char* kSalesNarrowed =
    "Spreadsheet adjusted for outlying cells: now defined as having 52 rows, 8 cols";

/// The built program, and the tool that rewrites its default switches.
const std::string& gridlyProgram();
const std::string& tweakTool();
/// The folder of the bundled sample sheets.
const std::string& samplesFolder();

/// Writes a copy of the bundled sample `sample` into `folder` as `name`.
bool copySample(const TempFolder& folder, const std::string& sample, const std::string& name);

/// An interactive shell in a tmux pane, its current folder `folder`, whose prompt is
/// "PROMPT> ". Each run types one command line that starts a program there and records its
/// process id and, when it ends, its exit status.
class ProgramShell {
 public:
  static constexpr const char* kPromptMark = "PROMPT>";

  ProgramShell(const std::string& folder, int cols = 80, int rows = 25);

  /// The shell is at its prompt.
  bool started() const { return started_; }
  const std::string& error() const { return error_; }

  /// Starts `program` (gridly unless said) with these words, each passed as one argument.
  /// Returns once the program is running (its process id known); false if it never ran.
  bool run(const std::vector<std::string>& words, const std::string& program = {});
  /// The running program's process id (0 before the first run).
  pid_t pid() const { return pid_; }
  /// Waits for the program's end; its exit status, nullopt if it is still running.
  std::optional<int> exitStatus(int timeoutMs = 10000);

  TmuxSession& tmux() { return tmux_; }
  std::vector<std::string> rows() { return tmux_.capture(); }
  /// Row `r` (1-based) as text, trailing blanks removed; empty beyond the pane.
  std::string row(int r);
  /// The whole pane as text, for failure messages.
  std::string screen();
  bool waitFor(const std::string& text, int timeoutMs = 10000) {
    return tmux_.waitFor(text, timeoutMs);
  }
  bool waitForRow(int r, const std::string& text, int timeoutMs = 10000) {
    return tmux_.waitForRow(r, text, timeoutMs);
  }
  void keys(const std::vector<std::string>& names) { tmux_.sendKeys(names); }
  void text(const std::string& typed) { tmux_.sendText(typed); }
  /// Waits for row `r` to read `text`; the failure shows the whole pane.
  ::testing::AssertionResult rowReads(int r, const std::string& text) {
    if (waitForRow(r, text)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << r << " is not [" << text << "]:\n"
                                         << screen();
  }
  /// Waits for row `r` to read `notice`, a line the sheet's first screen keeps until a key,
  /// then types Ctrl-R (a key that does nothing) so that the InfoLine comes back.
  ::testing::AssertionResult pastNotice(int r, const std::string& notice) {
    ::testing::AssertionResult shown = rowReads(r, notice);
    if (shown) keys({"C-r"});
    return shown;
  }
  /// Sends keys and waits for row 2, the StatusLine, to read `status`.
  ::testing::AssertionResult statusAfter(const std::vector<std::string>& names,
                                         const std::string& status) {
    keys(names);
    return rowReads(2, status);
  }
  /// A click of the left (button 0) or right (button 2) mouse button on a screen cell
  /// (1-based), sent as the press and release reports of xterm's SGR mouse mode.
  void click(int row, int col, int button = 0);

 private:
  TempFolder control_;  ///< the shell's start file, the process id and the exit status
  TmuxSession tmux_;
  bool started_ = false;
  std::string error_;
  pid_t pid_ = 0;
};

/// Runs a shell command line, in which "$0" is the program, in a fresh shell in tmux whose
/// folder is `folder`; its exit status, -1 when the shell could not run it, nullopt when it
/// did not end in time.
std::optional<int> runCommandLine(const std::string& folder, const std::string& line);

/// A test in a fresh folder for its files, with the shells and command lines that run the
/// program there.
class ProgramFolderTest : public ::testing::Test {
 protected:
  /// A shell in the folder, in a pane of `cols` x `rows`.
  std::unique_ptr<ProgramShell> shell(int cols = 80, int rows = 25) {
    auto started = std::make_unique<ProgramShell>(folder_.path(), cols, rows);
    EXPECT_TRUE(started->started()) << started->error();
    return started;
  }
  /// Runs a shell command line in which "$0" is the program; its exit status.
  std::optional<int> command(const std::string& line) {
    return runCommandLine(folder_.path(), line);
  }
  /// The bytes of a file of the folder; "<missing>" when there is none.
  std::string file(const std::string& name) const {
    return folder_.read(name).value_or("<missing>");
  }

  TempFolder folder_;
};

/// The pane shows the frame (the column letters, the InfoLine, the row numbers) and the
/// cells in these PC colour numbers (foreground, background).
::testing::AssertionResult showsColours(ProgramShell& shell, int frameFg, int frameBg, int cellFg,
                                        int cellBg);

/// After the program's end: rows `lastRow` + 1 onwards are blank up to the shell's prompt,
/// which stands alone on its row.
::testing::AssertionResult promptFollows(ProgramShell& shell, int lastRow);
/// The terminal is as a shell expects it: echo and line mode on (as `stty -a` in the pane
/// reports them), the cursor shown, no mouse reporting, the normal screen. Types a command.
void expectTerminalRestored(ProgramShell& shell);

/// The terminal colour number (as the pane reports it) of a PC colour number 0-15.
int terminalColour(int pcColour);

/// A worksheet whose display texts are known: `rows` rows of the columns A.. of `widths`.
/// Column D holds numbers in the fixed format with 2 places, column E right-aligned labels,
/// every other column left-aligned labels of the cell's address ("B7").
struct KnownSheet {
  std::vector<int> widths;
  int rows = 0;

  /// The file's bytes (release 2).
  std::string bytes() const;
  /// What the screen and a copy show for the cell: its text in its column's width.
  std::string cellText(int row, int col) const;
  /// The line a copy of columns `colFrom`..`colTo` of `row` makes: 200 characters + CR LF.
  std::string copyLine(int row, int colFrom, int colTo) const;
  /// The lines of a block, rows and columns inclusive, 0-based.
  std::string copyLines(int rowFrom, int rowTo, int colFrom, int colTo) const;
  /// The sum of the widths of the columns `colFrom`..`colTo`.
  int widthOf(int colFrom, int colTo) const;
};

/// The sheet most tests of the whole program open, REPORT.WK1: eight columns of 10, 30 rows.
inline const KnownSheet kReportSheet{{10, 10, 10, 10, 10, 10, 10, 10}, 30};

/// A ProgramFolderTest whose folder holds REPORT.WK1 (kReportSheet, dated 17 May 1993
/// 09:05), with the InfoLine the viewer shows for it.
class ReportFolderTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    ASSERT_TRUE(folder_.write("REPORT.WK1", kReportSheet.bytes()));
    ASSERT_TRUE(folder_.setModified("REPORT.WK1", 1993, 5, 17, 9, 5));
    infoLine_ = folder_.dosPath() + "\\REPORT.WK1   created 05/17/93 09:05  Min: A1  Max: H30";
  }

  std::string infoLine_;
};

/// The column name of a 0-based column below 26.
std::string columnName(int col);

/// A copy of the program in `folder` whose stored switches gridly_tweak set to `switches`
/// (one word); its path, or empty when it could not be made.
std::string tweakedProgram(const TempFolder& folder, const std::string& switches);

/// The letters and digits of a case's name, as a test's name may hold them.
std::string testNameOf(const std::string& name);

}  // namespace gridly::e2e
