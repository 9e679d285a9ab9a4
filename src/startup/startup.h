#pragma once
// Start-up and shutdown: the program from its first line to its exit code.

#include <string>
#include <string_view>

namespace gridly {

struct Program;

/// Runs the whole program on `commandTail` (the words after the program name, joined by
/// one blank) and returns the exit code, through endProgram on every path.
int runGridly(Program& program, std::string_view commandTail);

/// The shutdown every end goes through: the font restored when logo glyphs are loaded, the
/// screen shown as the program leaves it, standard output finished and checked (a run that
/// would end with 0 ends with 4 when its text did not arrive). Returns the exit code chosen
/// by setExitCode.
int endProgram(Program& program);

/// The line standard error gets once the run is over and the terminal is given back, when
/// the default mode left data out of the files it showed or wrote as text (see
/// HiddenData); empty otherwise.
std::string closingNotice(const Program& program);

/// The one line start-up prints first.
extern const char kBannerLine[];

}  // namespace gridly
