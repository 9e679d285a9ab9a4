#pragma once
// The command line: what to view (a file, a wildcard file specification, a directory or an "@"
// list file) and the start-up switches (/MONO and /COLOR with their opposites, /Pport, /-I,
// /row, /? and HELP). The default switches stored in the program file come first, then the
// user's words, so the user's own switches win.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "startup/settings.h"

namespace gridly {

struct Program;

/// Slots 1 to 7 take the first seven words; slot 0 takes whatever is left after them.
using WordList = std::array<std::string, 8>;

/// The command tail of the host's arguments: joined by one blank, as a DOS command tail
/// holds its words. A blank inside one argument (a host name such as "my sheet.wks", quoted
/// in the shell) is kept as a NUL, which splitting never cuts at, so that the argument stays
/// one word; the command line gives the word its blanks back.
std::string commandTailOf(int argc, const char* const* argv);

/// Reads the command line. `commandTail` is what follows the program name (commandTailOf);
/// its words are taken in upper case (ASCII letters only) and in code page 437, and the file
/// specification and the list file are also kept as the host gave them.
/// Returns the options, with `fileSpec` "*.WK*" when no file specification was given, or nullopt
/// when the program is to end: the usage text was printed for /?, /HELP or HELP, or the
/// "Unexpected parameter " line and the usage text for a second file specification, which
/// also chooses exit code 1. Words are printed with program.screen.
std::optional<StartupOptions> parseCommandLine(Program& program, std::string_view commandTail);

/// parseCommandLine with `switches` in place of the 18 characters stored in the
/// program file, for a copy of the program whose field was rewritten.
std::optional<StartupOptions> parseCommandLineWith(Program& program, std::string_view switches,
                                                   std::string_view commandTail);

/// Splits `text` into `words`: every slot emptied, the text trimmed of blanks (code 32
/// only), then slots 1 up to the last each take the text up to the next `separator`, the
/// rest losing its leading blanks; slot 0 takes what remains. An empty separator is never
/// found, so slot 1 takes the whole text.
void splitWords(std::string_view text, std::string_view separator, std::span<std::string> words);

/// Prints the usage text, one screen line per line. The caller ends the program.
void printUsage(Program& program);

}  // namespace gridly
