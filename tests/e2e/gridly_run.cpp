#include "gridly_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "support/host_file.h"

#include "worksheet_writer.h"

namespace gridly::e2e {
namespace {

constexpr int kPollMs = 20;
constexpr int kLineWidth = 200;

// The shell's start file: its prompt, and no setting from outside that would take the
// mouse away from the program.
std::string shellCommand(const TempFolder& control, const std::string& folder) {
  const std::string rc =
      "PS1='" + std::string(ProgramShell::kPromptMark) + " '\nunset GRIDLY_NOMOUSE\n";
  control.write("shellrc", rc);
  return "cd " + shellQuoted(folder) + " && exec /bin/sh";
}

std::vector<std::pair<std::string, std::string>> shellEnvironment(const TempFolder& control) {
  return {{"ENV", control.file("shellrc")},
          {"LANG", "C.UTF-8"},
          {"LC_ALL", "C.UTF-8"},
          {"SHELL", "/bin/sh"}};
}

}  // namespace

const std::string& gridlyProgram() {
  static const std::string path = GRIDLY_PROGRAM;
  return path;
}

const std::string& tweakTool() {
  static const std::string path = GRIDLY_TWEAK;
  return path;
}

const std::string& samplesFolder() {
  static const std::string path = GRIDLY_SAMPLES_DIR;
  return path;
}

bool copySample(const TempFolder& folder, const std::string& sample, const std::string& name) {
  const std::optional<std::string> bytes = readHostFile(samplesFolder() + "/" + sample);
  return bytes && folder.write(name, *bytes);
}

ProgramShell::ProgramShell(const std::string& folder, int cols, int rows)
    : tmux_(shellCommand(control_, folder), cols, rows, shellEnvironment(control_)) {
  if (!control_.ok()) {
    error_ = "no folder for the shell's files";
  } else if (!tmux_.started()) {
    error_ = tmux_.error();
  } else if (!tmux_.waitFor(kPromptMark)) {
    error_ = "the shell showed no prompt:\n" + screen();
  } else {
    started_ = true;
  }
}

bool ProgramShell::run(const std::vector<std::string>& words, const std::string& program) {
  const std::string pidFile = control_.file("pid");
  const std::string statusFile = control_.file("status");
  std::remove(pidFile.c_str());
  std::remove(statusFile.c_str());
  pid_ = 0;
  // The inner shell writes its own process id and becomes the program, so the id is the
  // program's; the outer shell then writes the exit status, which shows nothing on screen.
  std::string line = "sh -c 'echo $$ > \"" + pidFile + "\"; exec \"$0\" \"$@\"' " +
                     shellQuoted(program.empty() ? gridlyProgram() : program);
  for (const std::string& word : words) line += " " + shellQuoted(word);
  line += "; echo $? > \"" + statusFile + "\"";
  tmux_.sendText(line);
  tmux_.sendKeys({"Enter"});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do {
    std::ifstream in(pidFile);
    pid_t pid = 0;
    if (in >> pid && pid > 0) {
      pid_ = pid;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

std::optional<int> ProgramShell::exitStatus(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    std::ifstream in(control_.file("status"));
    int status = -1;
    if (in >> status) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

std::string ProgramShell::row(int r) {
  const std::vector<std::string> all = rows();
  return r >= 1 && static_cast<size_t>(r) <= all.size() ? all[r - 1] : std::string();
}

std::string ProgramShell::screen() {
  std::string text;
  int number = 0;
  for (const std::string& r : rows()) {
    char label[16];
    std::snprintf(label, sizeof label, "%2d|", ++number);
    text += label + r + "\n";
  }
  return text;
}

void ProgramShell::click(int row, int col, int button) {
  const std::string report =
      "\x1b[<" + std::to_string(button) + ";" + std::to_string(col) + ";" + std::to_string(row);
  tmux_.sendBytes(report + "M" + report + "m");
}

std::optional<int> runCommandLine(const std::string& folder, const std::string& line) {
  ProgramShell pane(folder);
  if (!pane.started() || !pane.run({"-c", line, gridlyProgram()}, "/bin/sh")) return -1;
  return pane.exitStatus();
}

::testing::AssertionResult promptFollows(ProgramShell& shell, int lastRow) {
  if (!shell.waitFor(ProgramShell::kPromptMark)) {
    return ::testing::AssertionFailure() << "no prompt came:\n" << shell.screen();
  }
  const std::vector<std::string> rows = shell.rows();
  for (size_t r = static_cast<size_t>(lastRow); r < rows.size(); ++r) {
    if (rows[r].empty()) continue;
    if (rows[r] == ProgramShell::kPromptMark) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << r + 1 << " is neither blank nor the prompt:\n"
                                         << shell.screen();
  }
  return ::testing::AssertionFailure() << "no prompt after row " << lastRow << ":\n"
                                       << shell.screen();
}

void expectTerminalRestored(ProgramShell& shell) {
  TmuxSession& tmux = shell.tmux();
  EXPECT_EQ(tmux.format("#{cursor_flag}#{mouse_any_flag}#{mouse_sgr_flag}#{alternate_on}"), "1000");
  tmux.sendText(
      "stty -a | tr ' ;' '\\n\\n' | grep -x -e echo -e icanon | tr '\\n' ' '; echo =modes");
  tmux.sendKeys({"Enter"});
  EXPECT_TRUE(shell.waitFor("icanon echo =modes")) << shell.screen();
}

int terminalColour(int pcColour) {
  // The PC's order of the basic colours (blue first) against the terminal's (red first).
  static const int kBasic[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kBasic[pcColour & 7] + (pcColour & 8);
}

::testing::AssertionResult showsColours(ProgramShell& shell, int frameFg, int frameBg, int cellFg,
                                        int cellBg) {
  struct Place {
    const char* what;
    int row, col;  // 1-based
    int fg, bg;
  };
  const Place places[] = {{"the column letters", 3, 1, frameFg, frameBg},
                          {"the InfoLine", 25, 40, frameFg, frameBg},
                          {"a row number", 4, 2, frameFg, frameBg},
                          {"the status line", 2, 51, cellFg, cellBg}};
  const std::vector<std::vector<PaneCell>> cells = shell.tmux().captureCells();
  std::string wrong;
  for (const Place& place : places) {
    const auto row = static_cast<size_t>(place.row - 1);
    const auto col = static_cast<size_t>(place.col - 1);
    if (row >= cells.size() || col >= cells[row].size()) {
      wrong += std::string(" ") + place.what + ": beyond the pane;";
      continue;
    }
    const PaneCell& cell = cells[row][col];
    if (cell.fg != terminalColour(place.fg) || cell.bg != terminalColour(place.bg)) {
      wrong += std::string(" ") + place.what + ": " + std::to_string(cell.fg) + " on " +
               std::to_string(cell.bg) + ", not " + std::to_string(terminalColour(place.fg)) +
               " on " + std::to_string(terminalColour(place.bg)) + ";";
    }
  }
  if (wrong.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "wrong colours:" << wrong << "\n" << shell.screen();
}

std::string columnName(int col) {
  return std::string(1, static_cast<char>('A' + col));
}

std::string tweakedProgram(const TempFolder& folder, const std::string& switches) {
  const std::string program = folder.file("gridly");
  std::error_code error;
  std::filesystem::copy_file(gridlyProgram(), program, error);
  if (error || chmod(program.c_str(), 0755) != 0) return {};
  int status = -1;
  runProgram({tweakTool(), program, switches}, &status);
  return status == 0 ? program : std::string();
}

std::string testNameOf(const std::string& name) {
  std::string letters;
  for (const char ch : name) {
    if (std::isalnum(static_cast<unsigned char>(ch))) letters += ch;
  }
  return letters;
}

std::string KnownSheet::bytes() const {
  WorksheetWriter w;
  const int cols = static_cast<int>(widths.size());
  w.bof(WorksheetWriter::kVersion2).range(0, 0, cols - 1, rows - 1);
  w.window1(formats::kGeneral);
  for (int c = 0; c < cols; ++c) w.colw1(c, widths[c]);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (c == 3) {
        w.number(c, r, (r + 1) * 10.25, formats::fixed(2));
      } else if (c == 4) {
        w.label(c, r, "\"e" + std::to_string(r + 1));
      } else {
        w.label(c, r, "'" + columnName(c) + std::to_string(r + 1));
      }
    }
  }
  w.eof();
  return w.bytes();
}

std::string KnownSheet::cellText(int row, int col) const {
  const int width = widths[col];
  char text[64];
  if (col == 3) {
    std::snprintf(text, sizeof text, "%*.2f", width, (row + 1) * 10.25);
  } else if (col == 4) {
    std::snprintf(text, sizeof text, "%*s", width, ("e" + std::to_string(row + 1)).c_str());
  } else {
    std::snprintf(text, sizeof text, "%-*s", width,
                  (columnName(col) + std::to_string(row + 1)).c_str());
  }
  return text;
}

std::string KnownSheet::copyLine(int row, int colFrom, int colTo) const {
  std::string line;
  for (int c = colFrom; c <= colTo; ++c) line += cellText(row, c);
  line.resize(kLineWidth, ' ');
  return line + "\r\n";
}

std::string KnownSheet::copyLines(int rowFrom, int rowTo, int colFrom, int colTo) const {
  std::string lines;
  for (int r = rowFrom; r <= rowTo; ++r) lines += copyLine(r, colFrom, colTo);
  return lines;
}

int KnownSheet::widthOf(int colFrom, int colTo) const {
  int sum = 0;
  for (int c = colFrom; c <= colTo; ++c) sum += widths[c];
  return sum;
}

}  // namespace gridly::e2e
