#include "startup/command_line.h"

#include <algorithm>
#include <cctype>
#include <tuple>
#include <vector>

#include "files/file_list.h"
#include "files/host_root_folder.h"
#include "files/host_text.h"
#include "platform/ascii_text.h"
#include "platform/text_screen.h"
#include "startup/decimal_number.h"
#include "startup/default_switches.h"
#include "startup/export_options.h"
#include "startup/gnu_usage.h"
#include "startup/program.h"

namespace gridly {

const char kVersionLine[] = "gridly 1.0";

namespace {

constexpr int kHighestRow = 32767;
// Slots 1 to 7 of a WordList.
constexpr size_t kDosWordSlots = std::tuple_size_v<WordList> - 1;
// After an unknown option, as GNU programs say it: the usage text that lists the options.
constexpr char kGnuHelpHint[] = "Try 'gridly --help' for more information.";

// The words of the Linux conventions, as read (upper case).
enum class GnuWord { None, EndOfOptions, Help, Version, Text, Csv, Find, Unknown };

struct GnuSpelling {
  std::string_view word;
  GnuWord meaning;
};
constexpr GnuSpelling kGnuWords[] = {
    {"--", GnuWord::EndOfOptions},   {"--HELP", GnuWord::Help}, {"-H", GnuWord::Help},
    {"--VERSION", GnuWord::Version}, {"--TEXT", GnuWord::Text}, {"--CSV", GnuWord::Csv},
    {"--FIND", GnuWord::Find},
};

GnuWord gnuWord(const std::string& word) {
  for (const GnuSpelling& spelling : kGnuWords) {
    if (word == spelling.word) return spelling.meaning;
  }
  // The text to find follows "=" in the one word, or is the next word.
  if (word.rfind("--FIND=", 0) == 0) return GnuWord::Find;
  if (word.rfind("--", 0) != 0) return GnuWord::None;
  // A DOS switch written with a "-" for its "/" keeps its meaning: --MONO is /-MONO.
  if (word == "--MONO" || word == "--COLOR" || word == "--I") return GnuWord::None;
  return GnuWord::Unknown;
}

bool onlyAsterisks(const std::string& word) {
  return word.find_first_not_of('*') == std::string::npos;
}

bool startsWith(const std::string& word, std::string_view prefix) {
  return word.compare(0, prefix.size(), prefix) == 0;
}

// A word of the command tail as the program reads it: in code page 437 (a character it
// lacks, or a byte that is not UTF-8, as "_", which is what 8.3 forms hold for them) and in
// upper case; the blanks of a host argument (kept as NULs, see commandTailOf) removed, as
// the 8.3 forms have none.
std::string programWord(const std::string& hostWord) {
  std::string word = hostWord;
  std::erase(word, '\0');
  return asciiUpper(hostTextInCp437(word, '_'));
}

// The word as the host gave it, its blanks given back.
// Whether a host argument is a word whose value is the next argument.
bool takesNextWord(std::string_view argument) {
  const std::string word = asciiUpper(argument);
  if (word == "--FIND") return true;
  size_t inlineValue = std::string::npos;
  return takesValue(exportWordOf(word, inlineValue)) && inlineValue == std::string::npos;
}

std::string hostWordOf(std::string word) {
  std::replace(word.begin(), word.end(), '\0', ' ');
  return word;
}

// Words (runs of characters other than the blank) in a text.
size_t wordsIn(std::string_view text) {
  size_t count = 0;
  bool inWord = false;
  for (char ch : text) {
    if (ch != ' ' && !inWord) ++count;
    inWord = ch != ' ';
  }
  return count;
}

size_t countWords(std::string_view text) {
  WordList words;
  splitWords(text, " ", words);
  return static_cast<size_t>(std::count_if(words.begin() + 1, words.end(),
                                           [](const std::string& w) { return !w.empty(); }));
}

// An unknown option as the user typed it, in the glyphs the screen has for it, from its
// "--": blanks around a quoted argument are no part of the word. `word` (as read) stands in
// when blanks inside the argument were what joined its dashes.
std::string optionAsTyped(const std::string& hostWord, const std::string& word) {
  const size_t dashes = hostWord.find("--");
  return dashes == std::string::npos ? word : shownHostText(hostWord.substr(dashes));
}

bool isRowSwitch(const std::string& word, int& row) {
  if (word.empty() || word[0] != '/') return false;
  const std::optional<double> number = readLeadingNumber(std::string_view(word).substr(1));
  if (!number || !(*number > 0)) return false;
  row = roundWithin(*number, 1, kHighestRow);
  return true;
}

// The user's file specification, unless one was taken already.
bool takeFileSpec(StartupOptions& options, const std::string& word, const std::string& hostWord) {
  if (options.fileSpecGiven) return false;
  options.fileSpec = word;
  options.hostFileSpec = hostWord;
  options.fileSpecGiven = true;
  return true;
}

// One word of the DOS command line, tried against the switches in their order. The request
// that ends the reading, or nothing to go on with the next word; `word` is then the word as
// the tests read it.
std::optional<CommandLineRequest> readDosWord(StartupOptions& options, const CommandWord& typed,
                                              std::string& word) {
  word = typed.read;
  std::string hostWord = typed.host;
  if (typed.namesHostFolder) {
    return takeFileSpec(options, word, hostWord)
               ? std::nullopt
               : std::optional(CommandLineRequest::UnexpectedParameter);
  }
  if (startsWith(word, "-")) {
    word[0] = '/';
    if (startsWith(hostWord, "-")) hostWord[0] = '/';
  }
  if (word.empty() || onlyAsterisks(word)) return std::nullopt;
  if (word == "/?" || word == "/HELP" || word == "HELP") return CommandLineRequest::Usage;
  if (word == "/MONO" || word == "/-COLOR") {
    options.monochrome = true;
  } else if (word == "/-MONO" || word == "/COLOR") {
    options.monochrome = false;
  } else if (startsWith(word, "/P")) {
    options.port = word.substr(2);
  } else if (isRowSwitch(word, options.topRowSwitch)) {
    options.topRowGiven = true;
  } else if (word == ".") {
    // changes nothing
  } else if (word == "/-I") {
    options.skipConfigFile = true;
  } else if (word == "/ALL") {
    options.showAll = true;
    options.showAllTyped |= !typed.stored;
  } else if (word == "/FIT") {
    options.fitWindow = true;
    options.fitWindowTyped |= !typed.stored;
  } else if (startsWith(word, "@")) {
    options.listFile = word.substr(1);
    options.hostListFile = startsWith(hostWord, "@") ? hostWord.substr(1) : word.substr(1);
  } else if (!takeFileSpec(options, word, hostWord)) {
    return CommandLineRequest::UnexpectedParameter;
  }
  return std::nullopt;
}

}  // namespace

void splitWords(std::string_view text, std::string_view separator, std::span<std::string> words) {
  for (std::string& word : words) word.clear();
  if (words.empty()) return;
  std::string_view rest = trimBlanks(text);
  for (size_t slot = 1; slot < words.size(); ++slot) {
    const size_t at = separator.empty() ? std::string_view::npos : rest.find(separator);
    if (at == std::string_view::npos) {
      words[slot] = std::string(rest);
      rest = {};
    } else {
      words[slot] = std::string(rest.substr(0, at));
      rest = rest.substr(at + separator.size());
      rest = withoutLeadingBlanks(rest);
    }
  }
  words[0] = std::string(rest);
}

void printUsage(Program& program) {
  static constexpr std::string_view kLines[] = {
      "GRIDLY 1.0, Copyright (C) 2026 The GRIDLY developers  Command syntax:",
      "  GRIDLY [ filespec | @filename ] [ /row ] [ /Pport ] [ /-I ] ",
      "    [ /MONO | /-MONO | /COLOR | /-COLOR ] [ /? ]",
      "where:",
      "  filespec is the name of the file you want to view.  Can include drive",
      "         and path information if desired.  Defaults to every *.WK* file",
      "         in the default subdirectory",
      "  /row   says to put the given row number at the top of the screen.",
      "         Defaults to /1",
      "  /Pport is the printer location.  Normally Defaults to /PLPT1: ",
      "         Default can be overwritten by TWEAKER.EXE or ZEPH.INI file",
      "  /-I    skip reading ZEPH.INI file if one found (see ZEPHINIT.DOC)",
      "  /MONO or /-COLOR  forces monochrome mode",
      "  /-MONO or /COLOR  switches to color mode and is typically the default,",
      "         TWEAKER-able",
      "  /? or /HELP or HELP gives you this syntactical help",
      "",
      "Once you're in the program, press F1 to see a list of key options.",
  };
  for (std::string_view line : kLines) program.screen.writeText(line, true);
}

std::optional<StartupOptions> parseCommandLine(Program& program, std::string_view commandTail) {
  return parseCommandLineWith(program, defaultSwitches(), commandTail);
}

std::optional<StartupOptions> parseCommandLineWith(Program& program, std::string_view switches,
                                                   std::string_view commandTail) {
  return actOnCommandLine(program, readCommandLine(program.files, switches, commandTail));
}

std::string commandTailOf(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    std::string argument = argv[i];
    // An empty value must not let the next word take its place: an empty text to find
    // stays a word, as a blank would, and an empty output name is refused as none (the
    // file named next would be written over).
    if (argument.empty() && i > 1 && takesNextWord(argv[i - 1])) argument.assign(1, ' ');
    std::replace(argument.begin(), argument.end(), ' ', '\0');
    tail += argument;
  }
  return tail;
}

std::vector<CommandWord> commandWords(DosFiles& files, std::string_view switches,
                                      std::string_view commandTail) {
  // The seven word slots are filled by the reading, which knows which words take one: as
  // many words as the text holds are split here.
  const std::string text = std::string(switches) + " " + std::string(commandTail);
  std::vector<std::string> split(std::max(wordsIn(text) + 1, std::tuple_size_v<WordList>));
  splitWords(text, " ", split);
  const size_t storedWords = countWords(switches);
  std::vector<CommandWord> words;
  for (size_t slot = 1; slot < split.size(); ++slot) {
    CommandWord word;
    word.stored = slot <= storedWords;
    word.host = hostWordOf(split[slot]);
    // The stored switches are read as they are; the typed words in upper case.
    word.read = word.stored ? split[slot] : programWord(split[slot]);
    word.namesHostFolder = namesHostRootFolder(files, word.read);
    words.push_back(std::move(word));
  }
  return words;
}

CommandLineReading readCommandLine(DosFiles& files, std::string_view switches,
                                   std::string_view commandTail) {
  return readCommandWords(commandWords(files, switches, commandTail));
}

CommandLineReading readCommandWords(const std::vector<CommandWord>& words) {
  CommandLineReading reading;
  StartupOptions& options = reading.options;
  auto end = [&](CommandLineRequest request, std::string word) {
    reading.request = request;
    reading.word = std::move(word);
    return reading;
  };
  size_t slotsFilled = 0;
  bool wordsOnly = false;  // after "--"
  for (size_t at = 0; at < words.size(); ++at) {
    const CommandWord& typed = words[at];
    const std::string& word = typed.read;
    size_t valueAt = std::string::npos;
    const ExportWord exportWord = wordsOnly ? ExportWord::None : exportWordOf(word, valueAt);
    if (exportWord != ExportWord::None) {
      // Like --text and --csv these take no place among the seven, nor does their value,
      // which is taken as the host gave it.
      std::string value;
      if (takesValue(exportWord)) {
        if (valueAt != std::string::npos) {
          value = typed.host.substr(std::min(typed.host.find('=') + 1, typed.host.size()));
        } else if (at + 1 < words.size() && !words[at + 1].host.empty()) {
          value = words[++at].host;
        }
        if (value.find_first_not_of(' ') == std::string::npos) {
          return end(CommandLineRequest::InvalidOption,
                     shownHostText(typed.host.substr(0, typed.host.find('='))) +
                         (exportWord == ExportWord::Output ? " needs a file name"
                                                           : " needs a folder name"));
        }
      }
      applyExportWord(exportWord, value, options);
      continue;
    }
    const GnuWord gnu = wordsOnly ? GnuWord::None : gnuWord(word);
    // --text, --csv and --find (with its text) only choose where the files go and take no
    // slot, so that a file named after them and a few switches is not dropped for want of
    // room (which would write other files than the one named). Words past the seventh slot
    // are dropped without a word, as ever.
    if (gnu != GnuWord::Text && gnu != GnuWord::Csv && gnu != GnuWord::Find) {
      if (slotsFilled == kDosWordSlots) continue;
      ++slotsFilled;
    }
    if (wordsOnly) {
      if (word.empty()) continue;
      if (!takeFileSpec(options, word, typed.host)) {
        return end(CommandLineRequest::UnexpectedParameter, word);
      }
      continue;
    }
    switch (gnu) {
      case GnuWord::None:
        break;
      case GnuWord::EndOfOptions:
        wordsOnly = true;
        continue;
      case GnuWord::Help:
        return end(CommandLineRequest::GnuUsage, {});
      case GnuWord::Version:
        return end(CommandLineRequest::Version, {});
      case GnuWord::Text:
        options.exportFormat = ExportFormat::Text;
        continue;
      case GnuWord::Csv:
        options.exportFormat = ExportFormat::Csv;
        continue;
      case GnuWord::Find: {
        // A run to find is an export from the first: even its complaint goes to standard
        // error, without the banner. The text is what follows "=", or the next word
        // whatever it holds: "--find /ALL" looks for "/ALL".
        options.exportFormat = ExportFormat::Find;
        std::string text;
        if (word != "--FIND") {
          text = typed.host.substr(std::min(typed.host.find('=') + 1, typed.host.size()));
        } else if (at + 1 < words.size() && !words[at + 1].host.empty()) {
          text = words[++at].host;
        }
        if (text.find_first_not_of(' ') == std::string::npos) {
          return end(CommandLineRequest::InvalidOption, "--find needs a text to look for");
        }
        options.findText = hostTextInCp437(text, '\0');
        continue;
      }
      case GnuWord::Unknown:
        return end(CommandLineRequest::UnknownOption, optionAsTyped(typed.host, word));
    }
    std::string asRead;
    const std::optional<CommandLineRequest> request = readDosWord(options, typed, asRead);
    if (request == CommandLineRequest::Usage) return end(*request, {});
    if (request) return end(*request, asRead);
  }
  if (!options.fileSpecGiven) options.fileSpec = "*.WK*";
  const std::string exportProblem = checkExportWords(options);
  if (!exportProblem.empty()) return end(CommandLineRequest::InvalidOption, exportProblem);
  return reading;
}

bool answeredWithoutScreen(CommandLineRequest request) {
  return request == CommandLineRequest::GnuUsage || request == CommandLineRequest::Version ||
         request == CommandLineRequest::UnknownOption ||
         request == CommandLineRequest::InvalidOption;
}

std::vector<std::string> gnuWordsTaken() {
  std::vector<std::string> words;
  for (const GnuSpelling& spelling : kGnuWords) {
    std::string word(spelling.word);
    for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    words.push_back(word);
  }
  return words;
}

std::optional<StartupOptions> actOnCommandLine(Program& program,
                                               const CommandLineReading& reading) {
  TextScreen& screen = program.screen;
  switch (reading.request) {
    case CommandLineRequest::Run:
      return reading.options;
    case CommandLineRequest::Usage:
      printUsage(program);
      break;
    case CommandLineRequest::GnuUsage:
      for (const std::string& line : gnuUsageLines()) screen.writeText(line, true);
      break;
    case CommandLineRequest::Version:
      screen.writeText(kVersionLine, true);
      break;
    case CommandLineRequest::UnexpectedParameter:
      screen.writeText("Unexpected parameter \"" + reading.word + "\"", true);
      setExitCode(program, 1);
      printUsage(program);
      break;
    case CommandLineRequest::UnknownOption:
      screen.writeText("gridly: unknown option " + reading.word, true);
      screen.writeText(kGnuHelpHint, true);
      setExitCode(program, 1);
      break;
    case CommandLineRequest::InvalidOption:
      screen.writeText("gridly: " + reading.word, true);
      screen.writeText(kGnuHelpHint, true);
      setExitCode(program, 1);
      break;
  }
  return std::nullopt;
}

}  // namespace gridly
