#pragma once
// Running a program as a user would from a shell, for the tests of the built and the
// installed programs: its standard output and standard error kept apart, standard input
// empty.

#include <string>
#include <vector>

namespace gridly {

struct CommandResult {
  int status = -1;  ///< the exit status; -1 when the program could not be run or was killed
  std::string output;
  std::string errors;
};

/// Runs `argv` (argv[0] found on PATH) in the folder `folder` (the current one when empty),
/// with the variables of `env` ("NAME=value") set on top of this process's environment.
CommandResult runCommand(const std::vector<std::string>& argv, const std::string& folder = {},
                         const std::vector<std::string>& env = {});

}  // namespace gridly
