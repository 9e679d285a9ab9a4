#pragma once
// Whole processes timed as a script meets them: each started from this program, its
// standard output a pipe drained here, its input /dev/null and its messages dropped; the
// time from start to end and the peak resident size (ru_maxrss) of each, and the median of
// several runs taken in turns, so that a change of the machine's pace touches all alike.

#include <string>
#include <vector>

namespace gridly {

struct ProcessRun {
  bool ok = false;  ///< it ended with exit code 0 and wrote something
  double seconds = 0;
  long peakKib = 0;
  long long bytes = 0;  ///< what it wrote to its standard output
};

/// Runs `argv` in `folder` once.
ProcessRun runProcess(const std::vector<std::string>& argv, const std::string& folder);

/// The figures of one command over several runs.
struct ProcessFigures {
  bool ok = true;
  std::string why;     ///< when not ok
  double seconds = 0;  ///< the median
  long peakKib = 0;    ///< the largest
  long long bytes = 0;
};

/// Each of `commands` `runs` times, in turns.
std::vector<ProcessFigures> measureProcesses(const std::vector<std::vector<std::string>>& commands,
                                             const std::string& folder, int runs);

}  // namespace gridly
