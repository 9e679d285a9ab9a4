// Start-up as the user meets it: the whole program (build/src/gridly) started on a
// pseudo-terminal of 80 x 25, TERM=xterm-256color, in the samples folder, on one file. The
// clock runs from just before the fork to the moment the bytes read back from the terminal
// show the sheet's full first screen: the status line of A1 on row 2 and the InfoLine with
// the sheet's last cell on row 25, as a terminal model (the display tests' VtScreen) reads
// them. Then Esc, and the program must end. Each figure is the median of several runs.
//
// The baseline is the same thing for the smallest program there is: echo started on the
// same pseudo-terminal, timed until its word arrives. The target is the threshold at which
// a response stops feeling instant, a tenth of a second. The limit sheet is also started
// with /ALL, which keeps all of it: that first screen may take at most twice as long as
// the same sheet's in the default mode, which cuts it to 2500 cells; and with /FIT /ALL on
// a pseudo-terminal of 200 x 60, whose first screen (the whole window, the InfoLine on its
// row 60) is held to the same target.
//
// The first run of each file also counts what the running program sends while nobody
// types for a second (nothing, if it is idle as it should be), and for one cursor move
// (Down), read until the terminal has been quiet for a while.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "figures.h"
#include "limit_sheet.h"
#include "platform/vt_screen.h"
#include "support/temp_folder.h"

namespace gridly {
namespace {

constexpr double kInstantSeconds = 0.1;
constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kFirstFrameTimeoutMs = 10000;
constexpr int kQuietMs = 300;

double monotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

/// One program on a pseudo-terminal of its own; the benchmark plays the terminal.
class PtyProcess {
 public:
  /// Starts `argv` in `folder` on a new pseudo-terminal of `rows` x `columns`; started()
  /// says whether it worked.
  PtyProcess(const std::vector<std::string>& argv, const std::string& folder, int rows = kRows,
             int columns = kColumns) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const char* slaveName = ptsname(master_);
    if (slaveName == nullptr) return;
    const std::string slavePath = slaveName;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    start_ = monotonicSeconds();
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      const int slave = open(slavePath.c_str(), O_RDWR);
      if (slave < 0) _exit(126);
      ioctl(slave, TIOCSCTTY, 0);
      ioctl(slave, TIOCSWINSZ, &size);
      dup2(slave, 0);
      dup2(slave, 1);
      dup2(slave, 2);
      if (slave > 2) close(slave);
      if (chdir(folder.c_str()) != 0) _exit(126);
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      execvp(args[0], args.data());
      _exit(127);
    }
  }
  ~PtyProcess() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  bool started() const { return pid_ > 0; }
  double start() const { return start_; }
  const std::string& output() const { return output_; }

  /// Reads what arrives within `ms`; false once the terminal is closed (the program ended).
  bool readFor(int ms) {
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, ms) <= 0) return true;
    char buffer[8192];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    // A closed terminal reads as the end of input (or, on Linux, as an input error).
    if (got == 0) return false;
    if (got < 0) return errno == EINTR || errno == EAGAIN;
    output_.append(buffer, static_cast<size_t>(got));
    return true;
  }

  /// Reads until `shown` is true of the output; the time it became true, or a negative
  /// number after `timeoutMs` or when the program ended first.
  double waitUntil(const std::function<bool(const std::string&)>& shown, int timeoutMs) {
    const double deadline = monotonicSeconds() + timeoutMs / 1000.0;
    while (!shown(output_)) {
      const double left = deadline - monotonicSeconds();
      if (left <= 0 || !readFor(static_cast<int>(left * 1000) + 1)) return -1;
    }
    return monotonicSeconds();
  }

  /// Bytes that arrive until the terminal has been quiet for `quietMs` (at most `mostMs`).
  size_t bytesUntilQuiet(int quietMs, int mostMs) {
    const size_t before = output_.size();
    const double deadline = monotonicSeconds() + mostMs / 1000.0;
    double lastByte = monotonicSeconds();
    while (monotonicSeconds() < deadline && monotonicSeconds() - lastByte < quietMs / 1000.0) {
      const size_t had = output_.size();
      if (!readFor(10)) break;
      if (output_.size() != had) lastByte = monotonicSeconds();
    }
    return output_.size() - before;
  }

  /// Bytes that arrive in the next `ms`, however they come.
  size_t bytesDuring(int ms) {
    const size_t before = output_.size();
    const double deadline = monotonicSeconds() + ms / 1000.0;
    while (monotonicSeconds() < deadline) {
      if (!readFor(std::max(1, static_cast<int>((deadline - monotonicSeconds()) * 1000)))) break;
    }
    return output_.size() - before;
  }

  void type(const std::string& bytes) {
    if (write(master_, bytes.data(), bytes.size()) < 0) return;
  }

  /// Reads on until the program ends (at most `timeoutMs`); its exit status, or -1.
  int waitForExit(int timeoutMs, rusage& usage) {
    const double deadline = monotonicSeconds() + timeoutMs / 1000.0;
    for (;;) {
      int status = 0;
      const pid_t done = wait4(pid_, &status, WNOHANG, &usage);
      if (done == pid_) {
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (monotonicSeconds() > deadline) return -1;
      readFor(10);
    }
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  double start_ = 0;
  std::string output_;
};

struct RunFigures {
  bool ok = false;
  std::string why;
  double firstFrame = 0;  ///< seconds from the start
  size_t frameBytes = 0;
  double quit = 0;  ///< seconds from Esc to the end of the process
  size_t idleBytes = 0;
  size_t firstKeyBytes = 0;  ///< the first Down, which also clears a line the sheet opened with
  size_t moveBytes = 0;      ///< the second Down: a move alone
  long peakKib = 0;
};

/// The terminal window a run has, and the row its InfoLine stands on.
struct Window {
  int rows = kRows;
  int columns = kColumns;
  int infoRow = kRows;
};

// The screen the bytes so far give, read by the terminal model.
bool sheetShown(const std::string& output, const std::string& infoText, const Window& window) {
  VtScreen screen(window.rows, window.columns);
  screen.feed(output);
  return screen.rowText(2).rfind("A1: ", 0) == 0 &&
         screen.rowText(window.infoRow).find(infoText) != std::string::npos;
}

RunFigures runViewer(const std::string& program, const std::string& folder, const std::string& file,
                     const std::vector<std::string>& switches, const std::string& infoText,
                     const Window& window, bool probe) {
  RunFigures figures;
  std::vector<std::string> argv = {program, file};
  argv.insert(argv.end(), switches.begin(), switches.end());
  PtyProcess process(argv, folder, window.rows, window.columns);
  if (!process.started()) {
    figures.why = "the pseudo-terminal could not be opened";
    return figures;
  }
  const double shown = process.waitUntil(
      [&](const std::string& output) { return sheetShown(output, infoText, window); },
      kFirstFrameTimeoutMs);
  if (shown < 0) {
    figures.why = "no first screen with \"" + infoText + "\" came";
    return figures;
  }
  figures.firstFrame = shown - process.start();
  figures.frameBytes = process.output().size();
  if (probe) {
    // Whatever belonged to the first screen has arrived once the terminal is quiet.
    process.bytesUntilQuiet(kQuietMs, 2000);
    figures.frameBytes = process.output().size();
    figures.idleBytes = process.bytesDuring(1000);
    process.type("\x1b[B");  // Down, as xterm sends it
    figures.firstKeyBytes = process.bytesUntilQuiet(kQuietMs, 2000);
    process.type("\x1b[B");
    figures.moveBytes = process.bytesUntilQuiet(kQuietMs, 2000);
  }
  const double escape = monotonicSeconds();
  process.type("\x1b");
  rusage usage{};
  const int status = process.waitForExit(5000, usage);
  if (status != 0) {
    figures.why = status < 0 ? "the program did not end after Esc"
                             : "the program ended with status " + std::to_string(status);
    return figures;
  }
  figures.quit = monotonicSeconds() - escape;
  figures.peakKib = usage.ru_maxrss;
  figures.ok = true;
  return figures;
}

// The floor: the smallest program on the same kind of terminal, until its word arrives.
double echoSeconds() {
  PtyProcess process({"echo", "ready"}, "/");
  if (!process.started()) return -1;
  const double shown = process.waitUntil(
      [](const std::string& output) { return output.find("ready") != std::string::npos; }, 5000);
  rusage usage{};
  process.waitForExit(5000, usage);
  return shown < 0 ? -1 : shown - process.start();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Subject {
  std::string name;
  std::string folder;
  std::string file;
  /// What the first screen's InfoLine holds: the sheet's last cell, or the narrowing line
  /// a narrowed sheet opens with.
  std::string infoText;
  int runs;
  std::vector<std::string> switches = {};
  /// Held to the tenth of a second; a sheet shown whole is held to its own target instead.
  bool instant = true;
  Window window = {};
};

/// Adds the subject's figures to the table; the median time to the first screen, or a
/// negative number when it could not be measured.
double measure(const std::string& program, const Subject& subject, double echo,
               TargetTable& table) {
  std::vector<double> frames;
  std::vector<double> quits;
  RunFigures probed;
  for (int i = 0; i < subject.runs; ++i) {
    const RunFigures run = runViewer(program, subject.folder, subject.file, subject.switches,
                                     subject.infoText, subject.window, i == 0);
    if (!run.ok) {
      table.missing("start-up to first screen, " + subject.name, run.why);
      return -1;
    }
    if (i == 0) probed = run;
    frames.push_back(run.firstFrame);
    quits.push_back(run.quit);
  }
  const double frame = median(frames);
  char runs[48];
  std::snprintf(runs, sizeof runs, " (median of %d)", subject.runs);
  table.add("start-up to first screen, " + subject.name + runs, timeText(frame),
            "instant " + timeText(kInstantSeconds), frame / kInstantSeconds,
            subject.instant ? std::optional<double>(1.0) : std::nullopt);
  table.add("  the same against echo's start-up", timeText(frame), "echo " + timeText(echo),
            frame / echo, std::nullopt);
  const int cells = subject.window.rows * subject.window.columns;
  table.add("  bytes to the first screen", byteText(static_cast<double>(probed.frameBytes)),
            std::to_string(cells) + " cells", static_cast<double>(probed.frameBytes) / cells,
            std::nullopt);
  table.add("  bytes in an idle second", byteText(static_cast<double>(probed.idleBytes)),
            "limit 0 B", static_cast<double>(probed.idleBytes), 0.0);
  // A narrowed sheet opens with the narrowing line on the InfoLine, and the first key
  // brings the InfoLine back: that key sends the line as well as the move.
  table.add("  bytes for the first Down, clearing any opening line",
            byteText(static_cast<double>(probed.firstKeyBytes)), "limit 150 B",
            static_cast<double>(probed.firstKeyBytes) / 150.0, std::nullopt);
  table.add("  bytes for Down", byteText(static_cast<double>(probed.moveBytes)), "limit 150 B",
            static_cast<double>(probed.moveBytes) / 150.0, 1.0);
  table.add("  Esc to the end of the process", timeText(median(quits)),
            "instant " + timeText(kInstantSeconds), median(quits) / kInstantSeconds, 1.0);
  // A child made by fork counts this program's anonymous memory in its peak from the start;
  // the memory benchmark measures loads from a parent kept small.
  table.add("  peak resident size (ru_maxrss, from this program's fork)",
            byteText(probed.peakKib * 1024.0), "-", NAN, std::nullopt);
  return frame;
}

}  // namespace
}  // namespace gridly

int main() {
  using namespace gridly;
  TargetTable table("Start-up: the whole program on a pseudo-terminal, 80 x 25 unless said");
  std::vector<double> echoes;
  for (int i = 0; i < 9; ++i) {
    const double echo = echoSeconds();
    if (echo > 0) echoes.push_back(echo);
  }
  if (echoes.empty()) {
    table.missing("echo on a pseudo-terminal", "it could not be started");
    table.print();
    return 1;
  }
  const double echo = median(echoes);

  TempFolder folder;
  LimitSheetSize size;
  const bool limitWritten =
      !folder.path().empty() && writeLimitSheetApart(folder.file("LIMIT.WK1"), size);

  measure(GRIDLY_PROGRAM,
          {"SALES.WK1", GRIDLY_SAMPLES_DIR, "SALES.WK1", "having 52 rows, 8 cols", 9}, echo, table);
  if (limitWritten) {
    const std::string sheet = "limit sheet (" + byteText(static_cast<double>(size.bytes)) + ")";
    const double classic =
        measure(GRIDLY_PROGRAM, {sheet, folder.path(), "LIMIT.WK1", "Max: T125", 5}, echo, table);
    // Everything shown: the whole sheet is kept, and the first screen may take at most
    // twice what it takes by default.
    const double whole = measure(
        GRIDLY_PROGRAM,
        {sheet + " with /ALL", folder.path(), "LIMIT.WK1", "Max: IV8192", 5, {"/ALL"}, false}, echo,
        table);
    if (classic > 0 && whole > 0) {
      table.add("  /ALL against the same sheet by default", timeText(whole),
                "by default " + timeText(classic), whole / classic, 2.0);
    }
    // The same on a screen as large as a window of 200 x 60.
    const double fitted = measure(GRIDLY_PROGRAM,
                                  {sheet + " with /FIT /ALL, 200 x 60",
                                   folder.path(),
                                   "LIMIT.WK1",
                                   "Max: IV8192",
                                   5,
                                   {"/FIT", "/ALL"},
                                   false,
                                   {60, 200, 60}},
                                  echo, table);
    if (classic > 0 && fitted > 0) {
      table.add("  /FIT /ALL against the same sheet by default", timeText(fitted),
                "by default " + timeText(classic), fitted / classic, 2.0);
    }
  } else {
    table.missing("start-up on the limit sheet", "the sheet could not be written");
  }
  return table.print() ? 0 : 1;
}
