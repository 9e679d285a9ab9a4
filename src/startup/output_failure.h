#pragma once
// Standard output that would not take the program's text (a full disk, a reader that went
// away while SIGPIPE is ignored): what the user asked for never arrived, so the run must not
// end as if it had, whether it was writing sheets or only the usage text or the version.

namespace gridly {

struct Program;

/// The exit code of a run whose standard output could not be written.
constexpr int kExitOutputFailed = 4;

/// Says on standard error that standard output could not be written, and chooses
/// kExitOutputFailed. Needs program.streams.
void reportOutputFailure(Program& program);

/// The last look at standard output, at the end of every run: finishes it, and when any of
/// the text written to it did not arrive, reports the failure, unless the run has already
/// failed for a reason of its own, whose exit code stays. Nothing without program.streams.
void checkOutputAtEnd(Program& program);

}  // namespace gridly
