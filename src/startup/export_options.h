#pragma once
// The command-line words of the exports to files: --xlsx (the sheet as an Excel workbook),
// --output FILE and -o FILE (the export goes to FILE instead of standard output), and
// --output-dir DIR (one output for each file found, in DIR), each also written
// --output=FILE and --output-dir=DIR, and --force (an output that exists is replaced). Like
// --text and --csv they take none of the seven places of the DOS words, nor do their
// values; a value is taken as the host gives it, never as a DOS name.

#include <string>
#include <string_view>

#include "startup/settings.h"

namespace gridly {

/// What an export word asks for.
enum class ExportWord { None, Xlsx, Output, OutputDir, Force };

/// The export word that `word` (as read: in upper case) is, and whether its value is inside
/// it, after "=" (`inlineValue` is then where it starts in the word).
ExportWord exportWordOf(std::string_view word, size_t& inlineValue);

/// Whether the word needs a value (the next word, when it has none inside it).
bool takesValue(ExportWord word);

/// Sets what the word asks for in `options`; `value` as the host gave it.
void applyExportWord(ExportWord word, const std::string& value, StartupOptions& options);

/// What is wrong with the export words of a whole command line, as a message (after
/// "gridly: "); empty when nothing is: an output file and an output folder both given, an
/// empty value, --output, --output-dir or --force without an export, or --output or
/// --output-dir with --find.
std::string checkExportWords(const StartupOptions& options);

}  // namespace gridly
