#include "startup/output_failure.h"

#include "platform/text_streams.h"
#include "startup/program.h"

namespace gridly {

void reportOutputFailure(Program& program) {
  program.streams->writeError("gridly: standard output could not be written");
  setExitCode(program, kExitOutputFailed);
}

void checkOutputAtEnd(Program& program) {
  if (program.streams == nullptr) return;
  // Finished first even when the code is chosen already: held-back text still goes out.
  const bool arrived = program.streams->finishOutput();
  if (!arrived && program.exitCode == 0) reportOutputFailure(program);
}

}  // namespace gridly
