#include "platform/host_devices.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/ascii_text.h"

namespace gridly {
namespace {

class NulDevice final : public WritableFile {
 public:
  bool write(std::string_view) override { return true; }
  bool close() override { return true; }
};

// Writes to a pipe without letting a reader that went away kill the program: SIGPIPE is
// held back for the call, and one it caused is taken off again.
bool writeWithoutSigpipe(int fd, std::string_view bytes) {
  sigset_t pipeSignal, previous, pending;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  bool ok = true;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      ok = false;
      break;
    }
  }
  if (!ok && !alreadyPending) {
    const timespec now{0, 0};
    sigtimedwait(&pipeSignal, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return ok;
}

// One print job: the spooler's standard input.
class SpoolerJob final : public WritableFile {
 public:
  SpoolerJob(pid_t child, int input) : child_(child), input_(input) {}
  ~SpoolerJob() override { close(); }

  bool write(std::string_view bytes) override {
    if (input_ < 0 || failed_) return false;
    if (!writeWithoutSigpipe(input_, bytes)) failed_ = true;
    return !failed_;
  }

  bool close() override {
    if (child_ < 0) return result_;
    if (input_ >= 0) ::close(input_);
    input_ = -1;
    int status = 0;
    pid_t done;
    do {
      done = waitpid(child_, &status, 0);
    } while (done < 0 && errno == EINTR);
    child_ = -1;
    result_ = !failed_ && done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result_;
  }

 private:
  pid_t child_;
  int input_;
  bool failed_ = false;
  bool result_ = false;
};

// Starts the spooler with its standard input on a pipe. Null when it could not be run.
std::unique_ptr<WritableFile> startSpooler(const std::vector<std::string>& command) {
  if (command.empty()) return nullptr;
  int input[2];
  int execError[2];  // stays empty when exec succeeds (close-on-exec)
  if (pipe2(input, O_CLOEXEC) != 0) return nullptr;
  if (pipe2(execError, O_CLOEXEC) != 0) {
    ::close(input[0]);
    ::close(input[1]);
    return nullptr;
  }
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    // Its messages ("request id is ...") would land on our screen.
    const int quiet = ::open("/dev/null", O_WRONLY);
    dup2(input[0], STDIN_FILENO);
    if (quiet >= 0) {
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
    }
    signal(SIGPIPE, SIG_DFL);
    execvp(argv[0], argv.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t n = ::write(execError[1], &error, sizeof error);
    _exit(127);
  }
  ::close(input[0]);
  ::close(execError[1]);
  if (child < 0) {
    ::close(input[1]);
    ::close(execError[0]);
    return nullptr;
  }
  int error = 0;
  ssize_t got;
  do {
    got = ::read(execError[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(execError[0]);
  if (got > 0) {
    ::close(input[1]);
    waitpid(child, nullptr, 0);
    return nullptr;
  }
  return std::make_unique<SpoolerJob>(child, input[1]);
}

}  // namespace

std::unique_ptr<WritableFile> HostDevices::open(const std::string& name, std::string& message) {
  const std::string device = asciiUpper(name);
  if (device == "NUL:") return std::make_unique<NulDevice>();
  if (device == "LPT1:" || device == "LPT2:" || device == "LPT3:" || device == "PRN:") {
    std::unique_ptr<WritableFile> job = startSpooler(spooler_);
    if (!job) message = "Printer not available on " + device;
    return job;
  }
  message = "Device not available: " + device;
  return nullptr;
}

}  // namespace gridly
