#include "support/command_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace gridly {

namespace {

// An unnamed file the child writes into; read back once the child has ended, so that a
// program writing much to both streams cannot block on a full pipe.
int scratchFile() {
  char name[] = "/tmp/gridly-run-XXXXXX";
  const int fd = mkstemp(name);
  if (fd >= 0) unlink(name);
  return fd;
}

std::string readAll(int fd) {
  std::string text;
  if (fd < 0 || lseek(fd, 0, SEEK_SET) != 0) return text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

}  // namespace

CommandResult runCommand(const std::vector<std::string>& argv, const std::string& folder,
                         const std::vector<std::string>& env) {
  CommandResult result;
  if (argv.empty()) return result;
  const int out = scratchFile();
  const int err = scratchFile();
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int empty = open("/dev/null", O_RDONLY);
    if (empty < 0 || out < 0 || err < 0) _exit(126);
    dup2(empty, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
    for (const std::string& setting : env) putenv(const_cast<char*>(setting.c_str()));
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  }
  result.output = readAll(out);
  result.errors = readAll(err);
  if (out >= 0) close(out);
  if (err >= 0) close(err);
  return result;
}

}  // namespace gridly
