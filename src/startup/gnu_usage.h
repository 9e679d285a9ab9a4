#pragma once
// The usage text of --help: every word the command line takes, the options of the Linux
// conventions and the DOS switches, each with one line on what it does, as plain text the
// way GNU programs print theirs. The words stand in one table, which the test of the
// command line holds against what the reader of the command line really takes, so that
// the text cannot list a word the program refuses or leave out one it takes. (The DOS
// usage text of /? is the program's own and stays as it is.)

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gridly {

/// One line of the usage text's tables.
struct UsageWord {
  std::string_view words;  ///< as the text shows them: "-h, --help", "/MONO, /-COLOR"
  std::string_view help;   ///< what they do, in one line
  /// Command tails that use the word, "|" between them, as a test tries them.
  std::string_view examples;
  /// This build takes the word. A word being added elsewhere is written down here with its
  /// line, ready, but left out of the text until the command line takes it.
  bool taken = true;
};

/// The options of the Linux conventions, and the DOS switches.
std::span<const UsageWord> gnuOptionWords();
std::span<const UsageWord> dosSwitchWords();

/// The lines of the usage text, without line ends.
std::vector<std::string> gnuUsageLines();

}  // namespace gridly
