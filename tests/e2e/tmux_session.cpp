#include "tmux_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/row_text.h"

namespace gridly {
namespace {

constexpr int kPollMs = 20;

std::string hexOf(unsigned char c) {
  char text[4];
  std::snprintf(text, sizeof text, "%02x", c);
  return text;
}

// Parses SGR parameters into a cell's colours, as tmux writes them with capture-pane -e.
void applySgr(const std::vector<int>& params, PaneCell& pen) {
  if (params.empty()) {
    pen = PaneCell{};
    return;
  }
  for (size_t i = 0; i < params.size(); ++i) {
    const int p = params[i];
    if (p == 0) {
      pen = PaneCell{};
    } else if (p == 1) {
      pen.bold = true;
    } else if (p == 5) {
      pen.blink = true;
    } else if (p == 7) {
      pen.reverse = true;
    } else if (p == 22) {
      pen.bold = false;
    } else if (p == 25) {
      pen.blink = false;
    } else if (p == 27) {
      pen.reverse = false;
    } else if (p >= 30 && p <= 37) {
      pen.fg = p - 30;
    } else if (p == 39) {
      pen.fg = -1;
    } else if (p >= 40 && p <= 47) {
      pen.bg = p - 40;
    } else if (p == 49) {
      pen.bg = -1;
    } else if (p >= 90 && p <= 97) {
      pen.fg = p - 90 + 8;
    } else if (p >= 100 && p <= 107) {
      pen.bg = p - 100 + 8;
    } else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5) {
      (p == 38 ? pen.fg : pen.bg) = params[i + 2];
      i += 2;
    }
  }
}

}  // namespace

std::string runProgram(const std::vector<std::string>& argv, int* status) {
  if (status != nullptr) *status = -1;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    const int quiet = open("/dev/null", O_RDWR);
    if (quiet >= 0) {
      dup2(quiet, STDIN_FILENO);
      dup2(quiet, STDERR_FILENO);
    }
    execvp(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(out[0]);
  int result = 0;
  if (child > 0 && waitpid(child, &result, 0) == child && status != nullptr) {
    *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  }
  return text;
}

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char ch : text) {
    if (ch == '\'') {
      quoted += "'\\''";
    } else {
      quoted += ch;
    }
  }
  return quoted + "'";
}

bool tmuxAvailable() {
  int status = -1;
  runProgram({"tmux", "-V"}, &status);
  return status == 0;
}

TmuxSession::TmuxSession(const std::string& command, int cols, int rows,
                         const std::vector<std::pair<std::string, std::string>>& env) {
  if (!folder_.ok()) {
    error_ = "no folder for the tmux socket";
    return;
  }
  const std::string base = folder_.file("tmux");
  socket_ = base + ".sock";
  config_ = base + ".conf";
  // The pane's SHELL is tmux's default-shell, whatever the environment says.
  std::ofstream(config_) << "set -g default-terminal tmux-256color\n"
                            "set -g default-shell /bin/sh\n"
                            "set -g status off\n"
                            "set -g remain-on-exit on\n"
                            "set -g escape-time 0\n"
                            "set -g history-limit 0\n";
  std::vector<std::string> args = {
      "new-session", "-d", "-s", "e2e", "-x", std::to_string(cols), "-y", std::to_string(rows)};
  for (const auto& [name, value] : env) {
    args.push_back("-e");
    args.push_back(name + "=" + value);
  }
  // tmux does not always learn a pane's exit status, so the command's shell writes it.
  statusFile_ = base + ".status";
  std::remove(statusFile_.c_str());
  args.push_back("(" + command + "\n); echo $? > '" + statusFile_ + "'");
  int status = -1;
  tmux(args, &status);
  started_ = status == 0;
  if (!started_) {
    error_ = "tmux could not start the session";
    return;
  }
  serverPid_ = std::atoi(format("#{pid}").c_str());
}

TmuxSession::~TmuxSession() {
  if (!folder_.ok()) return;
  tmux({"kill-server"});
  // A server that did not go is ended by force, so that no test leaves one behind.
  if (serverPid_ > 0 && kill(serverPid_, 0) == 0) kill(serverPid_, SIGKILL);
}

std::string TmuxSession::tmux(const std::vector<std::string>& args, int* status) {
  std::vector<std::string> argv = {"tmux", "-u", "-S", socket_, "-f", config_};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, status);
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", "e2e"};
  args.insert(args.end(), keys.begin(), keys.end());
  tmux(args);
}

void TmuxSession::sendText(const std::string& text) {
  tmux({"send-keys", "-t", "e2e", "-l", text});
}

void TmuxSession::sendBytes(const std::string& bytes) {
  std::vector<std::string> args = {"send-keys", "-t", "e2e", "-H"};
  for (unsigned char c : bytes) args.push_back(hexOf(c));
  tmux(args);
}

std::vector<std::string> TmuxSession::capture() {
  const std::string text = tmux({"capture-pane", "-p", "-t", "e2e"});
  std::vector<std::string> rows;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    rows.push_back(trimmed(text.substr(start, end - start)));
    start = end + 1;
  }
  return rows;
}

std::vector<std::vector<PaneCell>> TmuxSession::captureCells() {
  const std::string text = tmux({"capture-pane", "-p", "-e", "-N", "-t", "e2e"});
  std::vector<std::vector<PaneCell>> rows(1);
  PaneCell pen;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      rows.emplace_back();
      ++i;
    } else if (c == 0x1B && i + 1 < text.size() && text[i + 1] == '[') {
      std::vector<int> params;
      int number = -1;
      size_t j = i + 2;
      for (; j < text.size(); ++j) {
        const char d = text[j];
        if (d >= '0' && d <= '9') {
          number = (number < 0 ? 0 : number) * 10 + (d - '0');
        } else if (d == ';') {
          params.push_back(number < 0 ? 0 : number);
          number = -1;
        } else {
          break;
        }
      }
      if (number >= 0) params.push_back(number);
      if (j < text.size() && text[j] == 'm') applySgr(params, pen);
      i = j + 1;
    } else {
      size_t length = 1;
      if (c >= 0xF0) {
        length = 4;
      } else if (c >= 0xE0) {
        length = 3;
      } else if (c >= 0xC0) {
        length = 2;
      }
      PaneCell cell = pen;
      cell.ch = text.substr(i, length);
      rows.back().push_back(cell);
      i += length;
    }
  }
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

bool TmuxSession::waitFor(const std::string& text, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    for (const std::string& row : capture()) {
      if (row.find(text) != std::string::npos) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

bool TmuxSession::waitForRow(int row, const std::string& text, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  const std::string wanted = trimmed(text);
  do {
    const std::vector<std::string> rows = capture();
    if (row >= 1 && static_cast<size_t>(row) <= rows.size() && rows[row - 1] == wanted) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

std::optional<int> TmuxSession::waitForExit(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    std::ifstream in(statusFile_);
    int status = -1;
    if (in >> status && format("#{pane_dead}") == "1") return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

std::string TmuxSession::format(const std::string& fmt) {
  std::string text = tmux({"display-message", "-p", "-t", "e2e", fmt});
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

void TmuxSession::resize(int cols, int rows) {
  tmux({"resize-window", "-t", "e2e", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

}  // namespace gridly
