#pragma once
// The command line: what to view (a file, a wildcard file specification, a directory or an "@"
// list file) and the start-up switches (/MONO and /COLOR with their opposites, /Pport, /-I,
// /row, /? and HELP, /ALL to show everything the file holds, /FIT for a screen of the
// terminal window's size). The default switches
// stored in the program file come first, then the user's words, so the user's own switches
// win.
//
// Beside the DOS switches the program takes the words a Linux user tries first: --help and
// -h (the usage of every word, gnu_usage.h), --version, --text and --csv (write the files
// to standard output instead of viewing them), --xlsx, --output, -o, --output-dir and
// --force (see export_options.h), --find TEXT or --find=TEXT (list the cells of the files
// that hold the text), and "--", after which every word is the file specification,
// whatever it begins with. Any other word that begins with "--" and is not
// one of the DOS switches written with a "-" (--MONO, --COLOR, --I) is an unknown option.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "startup/settings.h"

namespace gridly {

class DosFiles;
struct Program;

/// Slots 1 to 7 take the first seven words; slot 0 takes whatever is left after them.
using WordList = std::array<std::string, 8>;

/// The command tail of the host's arguments: joined by one blank, as a DOS command tail
/// holds its words. A blank inside one argument (a host name such as "my sheet.wks", quoted
/// in the shell) is kept as a NUL, which splitting never cuts at, so that the argument stays
/// one word; the command line gives the word its blanks back. An empty argument leaves no
/// word, except as the value of --find, -o, --output or --output-dir: there it stays a
/// word, as a blank would, so that the next argument does not take its place.
std::string commandTailOf(int argc, const char* const* argv);

/// The one line --version prints.
extern const char kVersionLine[];

/// What the command line asks the program to do.
enum class CommandLineRequest {
  Run,                  ///< view (or write out) the files with the options read
  Usage,                ///< the DOS usage text: /?, /HELP, HELP
  GnuUsage,             ///< the usage text of every word (gnu_usage.h): --help, -h
  Version,              ///< the version line: --version
  UnexpectedParameter,  ///< a second file specification
  UnknownOption,        ///< a word beginning with "--" that names no option
  InvalidOption,        ///< export words that do not go together, or one without its value
};

/// The command line as read, before anything is printed.
struct CommandLineReading {
  /// The options as far as the words were read (all of them for Run; the words before the
  /// one that ended the reading otherwise). `fileSpec` is "*.WK*" when none was given.
  StartupOptions options;
  CommandLineRequest request = CommandLineRequest::Run;
  /// The word that ended the reading: for UnexpectedParameter as it was read (upper case),
  /// for UnknownOption as it was typed; for InvalidOption what is wrong, as a message.
  std::string word;
};

/// One word of the command line, ready to be read.
struct CommandWord {
  /// As the switch tests read it: a stored switch as it is, a typed word in upper case
  /// (ASCII letters only) and in code page 437, its blanks taken out.
  std::string read;
  /// As the host gave it, its blanks given back.
  std::string host;
  /// One of the DefaultSwitchField's words, not typed.
  bool stored = false;
  /// A host path: its first part after "/" names a folder of the host root.
  bool namesHostFolder = false;
};

/// The words of the DefaultSwitchField's `switches` followed by those of `commandTail`,
/// all of them (the reading drops what does not fit its seven slots); `files` answers
/// whether a word is a host path.
std::vector<CommandWord> commandWords(DosFiles& files, std::string_view switches,
                                      std::string_view commandTail);

/// Reads the words in order and says what they ask for; touches nothing and prints nothing.
/// The file specification and the list file are kept as read and as the host gave them.
CommandLineReading readCommandWords(const std::vector<CommandWord>& words);

/// The two above: reads the command line without printing anything.
CommandLineReading readCommandLine(DosFiles& files, std::string_view switches,
                                   std::string_view commandTail);

/// The requests a GNU program answers without its screen: plain lines on standard output
/// (--help, --version) or standard error (an unknown option, export words that cannot be
/// taken), without clearing the terminal or printing the banner.
bool answeredWithoutScreen(CommandLineRequest request);

/// The words of the Linux conventions the reading takes (as typed, in lower case: "--text").
std::vector<std::string> gnuWordsTaken();

/// Carries out a reading: returns its options for Run; otherwise prints what the request
/// asks for with program.screen (the DOS usage text; the usage text of every word; the
/// version line; the "Unexpected parameter " line and the DOS usage text, exit code 1; the
/// unknown or invalid option and the hint to --help, exit code 1) and returns nullopt, and
/// the program is to end.
std::optional<StartupOptions> actOnCommandLine(Program& program, const CommandLineReading& reading);

/// Reads the command line and acts on it (readCommandLine, then actOnCommandLine), with the
/// default switches stored in the program file. `commandTail` is what follows the program
/// name (commandTailOf); its words are taken in upper case (ASCII letters only) and in code
/// page 437, and the file specification and the list file are also kept as the host gave
/// them. Returns the options, with `fileSpec`
/// "*.WK*" when no file specification was given, or nullopt when the program is to end: the
/// usage text was printed for /?, /HELP or HELP, or the "Unexpected parameter " line and the
/// usage text for a second file specification, which also chooses exit code 1.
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

/// Prints the DOS usage text, one screen line per line. The caller ends the program.
void printUsage(Program& program);

}  // namespace gridly
