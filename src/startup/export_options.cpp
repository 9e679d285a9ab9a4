/*
 * Recognises the export words of a command line, stores what they ask for in the start-up options,
 * and checks the result as a whole. A word goes through exportWordOf, then its value, if it takes
 * one, goes with it to applyExportWord. checkExportWords belongs after the last word, because an
 * output may be named before its format.
 */
#include "startup/export_options.h"

namespace gridly {

namespace {

struct Spelling {
  std::string_view word;
  ExportWord meaning;
};

// Upper case only, since words are compared as read; a typed "-o" therefore matches "-O".
constexpr Spelling kSpellings[] = {
    {"--XLSX", ExportWord::Xlsx},   {"--OUTPUT", ExportWord::Output},
    {"-O", ExportWord::Output},     {"--OUTPUT-DIR", ExportWord::OutputDir},
    {"--FORCE", ExportWord::Force},
};

}  // namespace

// Without "=", the whole word is the name and `inlineValue` stays npos. "--OUTPUT=A.CSV" has its
// "=" at 8, so the name is "--OUTPUT" and `inlineValue` is 9.
ExportWord exportWordOf(std::string_view word, size_t& inlineValue) {
  inlineValue = std::string_view::npos;
  const size_t equals = word.find('=');
  const std::string_view name = word.substr(0, equals);
  for (const Spelling& spelling : kSpellings) {
    if (name != spelling.word) continue;
    if (equals != std::string_view::npos) {
      // Only the options with a value take one after "=", and only in their long form.
      if (!takesValue(spelling.meaning) || name == "-O") return ExportWord::None;
      inlineValue = equals + 1;
    }
    return spelling.meaning;
  }
  return ExportWord::None;
}

bool takesValue(ExportWord word) {
  return word == ExportWord::Output || word == ExportWord::OutputDir;
}

// `value` is ignored for Xlsx and Force; a repeated output word replaces the earlier value.
void applyExportWord(ExportWord word, const std::string& value, StartupOptions& options) {
  switch (word) {
    case ExportWord::None:
      break;
    case ExportWord::Xlsx:
      options.exportFormat = ExportFormat::Xlsx;
      break;
    case ExportWord::Output:
      options.outputFile = value;
      break;
    case ExportWord::OutputDir:
      options.outputDir = value;
      break;
    case ExportWord::Force:
      options.force = true;
      break;
  }
}

// Only the first conflict found is reported, so the order of the tests decides the message.
std::string checkExportWords(const StartupOptions& options) {
  const bool toFile = !options.outputFile.empty();
  const bool toFolder = !options.outputDir.empty();
  if (toFile && toFolder) return "--output and --output-dir cannot both be given";
  // Its lines are for a pipe or a redirection, as grep's are.
  if (options.exportFormat == ExportFormat::Find && (toFile || toFolder)) {
    return std::string(toFile ? "--output" : "--output-dir") +
           " does not go with --find, which prints to standard output";
  }
  if (options.exportFormat == ExportFormat::None) {
    if (toFile) return "--output needs --text, --csv or --xlsx";
    if (toFolder) return "--output-dir needs --text, --csv or --xlsx";
    if (options.force) return "--force needs --text, --csv or --xlsx";
  }
  return {};
}

}  // namespace gridly
