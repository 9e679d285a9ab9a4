#include "startup/command_line.h"

#include <algorithm>
#include <cctype>
#include <tuple>
#include <vector>

#include "files/host_root_folder.h"
#include "files/host_text.h"
#include "platform/text_screen.h"
#include "startup/decimal_number.h"
#include "startup/default_switches.h"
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

std::string_view trimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return upper;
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
  return upperCase(hostTextInCp437(word, '_'));
}

// The word as the host gave it, its blanks given back.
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
      rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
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
    // An empty text to find must not let the next word take its place.
    if (argument.empty() && i > 1 && upperCase(argv[i - 1]) == "--FIND") argument = " ";
    std::replace(argument.begin(), argument.end(), ' ', '\0');
    tail += argument;
  }
  return tail;
}

CommandLineReading readCommandLine(DosFiles& files, std::string_view switches,
                                   std::string_view commandTail) {
  // The stored switches are read as they are; the typed words in upper case, and each also
  // as the host gave it, so that a file specification or a list file reaches a host name
  // with its own letters.
  // The seven word slots are for the words of the DOS command line. --text and --csv only
  // choose where the files go and take none, so that a file named after them and a few
  // switches is not dropped for want of room (which would write other files than the one
  // named); every other word fills a slot as it always did.
  const std::string text = std::string(switches) + " " + std::string(commandTail);
  std::vector<std::string> words(std::max(wordsIn(text) + 1, std::tuple_size_v<WordList>));
  splitWords(text, " ", words);
  const size_t storedWords = countWords(switches);
  size_t slotsFilled = 0;

  CommandLineReading reading;
  StartupOptions& options = reading.options;
  auto end = [&](CommandLineRequest request, std::string word) {
    reading.request = request;
    reading.word = std::move(word);
    return reading;
  };
  bool wordsOnly = false;  // after "--"
  for (size_t slot = 1; slot < words.size(); ++slot) {
    std::string hostWord = hostWordOf(words[slot]);
    std::string word = slot <= storedWords ? words[slot] : programWord(words[slot]);
    const GnuWord gnu = wordsOnly ? GnuWord::None : gnuWord(word);
    if (gnu != GnuWord::Text && gnu != GnuWord::Csv && gnu != GnuWord::Find) {
      // Words past the seventh slot are dropped without a word, as ever.
      if (slotsFilled == kDosWordSlots) continue;
      ++slotsFilled;
    }
    if (wordsOnly) {
      if (word.empty()) continue;
      if (options.fileSpecGiven) return end(CommandLineRequest::UnexpectedParameter, word);
      options.fileSpec = word;
      options.hostFileSpec = hostWord;
      options.fileSpecGiven = true;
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
        // The text is the next word (or what follows "="), whatever it holds: "--find /ALL"
        // looks for "/ALL". Like --text and --csv, neither takes a place among the seven.
        // A run to find is an export from the first: even its complaint goes to standard
        // error, without the banner.
        options.exportFormat = ExportFormat::Find;
        std::string text;
        if (word != "--FIND") {
          text = hostWord.substr(hostWord.find('=') + 1);
        } else if (slot + 1 < words.size() && !words[slot + 1].empty()) {
          text = hostWordOf(words[++slot]);
        }
        if (text.find_first_not_of(' ') == std::string::npos) {
          return end(CommandLineRequest::InvalidOption, "--find needs a text to look for");
        }
        options.findText = hostTextInCp437(text, '\0');
        continue;
      }
      case GnuWord::Unknown:
        return end(CommandLineRequest::UnknownOption, optionAsTyped(hostWord, word));
    }
    if (namesHostRootFolder(files, word)) {
      if (!options.fileSpecGiven) {
        options.fileSpec = word;
        options.hostFileSpec = hostWord;
        options.fileSpecGiven = true;
        continue;
      }
    } else {
      if (startsWith(word, "-")) {
        word[0] = '/';
        if (startsWith(hostWord, "-")) hostWord[0] = '/';
      }
      if (word.empty() || onlyAsterisks(word)) continue;
      if (word == "/?" || word == "/HELP" || word == "HELP") {
        return end(CommandLineRequest::Usage, {});
      }
      if (word == "/MONO" || word == "/-COLOR") {
        options.monochrome = true;
        continue;
      }
      if (word == "/-MONO" || word == "/COLOR") {
        options.monochrome = false;
        continue;
      }
      if (startsWith(word, "/P")) {
        options.port = word.substr(2);
        continue;
      }
      if (isRowSwitch(word, options.topRowSwitch) || word == ".") continue;
      if (word == "/-I") {
        options.skipConfigFile = true;
        continue;
      }
      if (word == "/ALL") {
        options.showAll = true;
        options.showAllTyped |= slot > storedWords;
        continue;
      }
      if (startsWith(word, "@")) {
        options.listFile = word.substr(1);
        options.hostListFile = startsWith(hostWord, "@") ? hostWord.substr(1) : word.substr(1);
        continue;
      }
      if (!options.fileSpecGiven) {
        options.fileSpec = word;
        options.hostFileSpec = hostWord;
        options.fileSpecGiven = true;
        continue;
      }
    }
    return end(CommandLineRequest::UnexpectedParameter, word);
  }
  if (!options.fileSpecGiven) options.fileSpec = "*.WK*";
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
