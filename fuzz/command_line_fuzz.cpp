// parseCommandLine over any command tail, and with any 18 characters of default switches.
// What it settles comes from single words: no blank in the file specification, the list file or
// the port, no lower-case letter from the typed tail, a row switch within 1-32767, the
// "*.WK*" default exactly when no file specification was given; an end of the program prints
// what the reading asked for: the usage text (exit code 0, or 1 after "Unexpected parameter
// "), the version line, an unknown "--" option with exit code 1, or export words that
// cannot be taken (a missing value, an output file and folder both, --find without a text)
// with exit code 1.
//
// Input: a flags byte (bit 0: the first 18 bytes after it are the default switches), then
// the command tail. splitWords is also run with a separator taken from the input.

#include <array>
#include <optional>
#include <string>

#include "fuzz_input.h"
#include "startup/command_line.h"
#include "startup/default_switches.h"
#include "support/test_program.h"

namespace gridly::fuzz {
namespace {

bool hasLowerCase(const std::string& text) {
  return text.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
}

bool screenShows(const TestProgram& test, const std::string& text) {
  for (int row = 1; row <= test.screen.lines(); ++row) {
    if (test.row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

void checkSplit(const std::string& text, const std::string& separator) {
  std::array<std::string, 8> words;
  const std::string stale = "\x01stale\x02";
  words.fill(stale);
  const bool canHoldStale = text.find(stale) != std::string::npos;
  splitWords(text, separator, words);
  size_t total = 0;
  for (size_t slot = 1; slot < words.size(); ++slot) {
    if (!separator.empty()) {
      require(words[slot].find(separator) == std::string::npos, "a word holds no separator");
    }
    require(canHoldStale || words[slot] != stale, "every slot is emptied first");
    total += words[slot].size();
  }
  require(total + words[0].size() <= text.size(), "words come from the text");
}

}  // namespace
}  // namespace gridly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridly;
  using namespace gridly::fuzz;
  FuzzInput input(data, size);
  const uint8_t flags = input.byte();
  const bool ownSwitches = flags & 1;
  const std::string switches = ownSwitches ? input.text(18) : std::string();
  const std::string tail = input.rest();
  if (tail.size() > 4096) return 0;

  TestProgram test;
  test.files.addDirectory("C:\\HOME\\ME");
  const std::optional<StartupOptions> options =
      ownSwitches ? parseCommandLineWith(test.program, switches, tail)
                  : parseCommandLine(test.program, tail);
  const CommandLineReading reading =
      readCommandLine(test.files, ownSwitches ? switches : defaultSwitches(), tail);
  require(options.has_value() == (reading.request == CommandLineRequest::Run),
          "the options are settled exactly when the words ask to run");

  if (reading.request == CommandLineRequest::Version) {
    require(screenShows(test, kVersionLine), "the version shows its line");
    require(test.program.exitCode == 0, "the version ends with exit code 0");
  } else if (reading.request == CommandLineRequest::GnuUsage) {
    require(screenShows(test, "The manual page gridly(1) tells more."),
            "--help shows the usage text of every word to its end");
    require(test.program.exitCode == 0, "--help ends with exit code 0");
  } else if (reading.request == CommandLineRequest::UnknownOption) {
    require(reading.word.rfind("--", 0) == 0, "an unknown option begins with --");
    require(screenShows(test, "gridly: unknown option ") ||
                tail.size() + switches.size() > 400,  // scrolled away behind a long word
            "an unknown option is named");
    require(test.program.exitCode == 1, "an unknown option ends with exit code 1");
  } else if (reading.request == CommandLineRequest::InvalidOption) {
    require(!reading.word.empty(), "an export word that cannot be taken says why");
    require(screenShows(test, "gridly: " + reading.word) ||
                tail.size() + switches.size() > 400,  // scrolled away behind a long word
            "an export word that cannot be taken is named");
    require(test.program.exitCode == 1, "an export word that cannot be taken ends with 1");
  } else if (options) {
    require(test.program.exitCode == 0, "settled options leave the exit code alone");
    require(options->fileSpecGiven || options->fileSpec == "*.WK*",
            "without a file specification every *.WK* file is taken");
    require(!options->fileSpec.empty(), "a file specification is never empty");
    for (const std::string* text : {&options->fileSpec, &options->listFile, &options->port}) {
      require(text->find(' ') == std::string::npos, "settings come from single words");
      if (!ownSwitches) require(!hasLowerCase(*text), "the command tail is taken in upper case");
    }
    require(options->topRowSwitch >= 1 && options->topRowSwitch <= 32767,
            "the row switch is a row");
  } else {
    require(screenShows(test, "press F1 to see a list of key options."),
            "an end of the program shows the usage text");
    require(test.program.exitCode == 0 || test.program.exitCode == 1, "exit code 0 or 1");
    if (test.program.exitCode == 1) {
      require(screenShows(test, "Unexpected parameter \"") ||
                  // the message may have scrolled away behind a long word
                  tail.size() + switches.size() > 400,
              "exit code 1 comes with its message");
    }
  }

  const size_t cut = flags >> 4;
  checkSplit(tail, tail.substr(0, std::min(cut, tail.size())));
  return 0;
}
