#include "process_runs.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

namespace gridly {

namespace {

double monotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

ProcessRun runProcess(const std::vector<std::string>& argv, const std::string& folder) {
  ProcessRun run;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return run;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const double start = monotonicSeconds();
  const pid_t child = fork();
  if (child == 0) {
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDERR_FILENO);
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    if (chdir(folder.c_str()) != 0) _exit(126);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  static char buffer[1 << 16];
  ssize_t got;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) run.bytes += got;
  close(pipeEnds[0]);
  if (child < 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return run;
  run.seconds = monotonicSeconds() - start;
  run.peakKib = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.bytes > 0;
  return run;
}

std::vector<ProcessFigures> measureProcesses(const std::vector<std::vector<std::string>>& commands,
                                             const std::string& folder, int runs) {
  std::vector<ProcessFigures> figures(commands.size());
  std::vector<std::vector<double>> times(commands.size());
  for (int round = 0; round < runs; ++round) {
    for (size_t i = 0; i < commands.size(); ++i) {
      if (!figures[i].ok) continue;
      const ProcessRun run = runProcess(commands[i], folder);
      if (!run.ok) {
        figures[i].ok = false;
        figures[i].why = commands[i][0] + " failed or wrote nothing";
        continue;
      }
      times[i].push_back(run.seconds);
      figures[i].peakKib = std::max(figures[i].peakKib, run.peakKib);
      figures[i].bytes = run.bytes;
    }
  }
  for (size_t i = 0; i < commands.size(); ++i) {
    if (figures[i].ok) figures[i].seconds = median(times[i]);
  }
  return figures;
}

}  // namespace gridly
