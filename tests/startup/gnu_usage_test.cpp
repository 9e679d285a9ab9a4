#include "startup/gnu_usage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "startup/command_line.h"
#include "support/fake_dos_files.h"

namespace gridly {
namespace {

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + separator.size();
  }
}

std::string upper(std::string text) {
  for (char& ch : text) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return text;
}

// What the command line makes of a tail, the stored switches left empty.
CommandLineReading read(const std::string& tail) {
  FakeDosFiles files;
  return readCommandLine(files, "***", tail);
}

// The command line takes the word that begins `tail`: not as an unknown option, not as a
// second name, and not as the file specification.
::testing::AssertionResult takes(const std::string& tail) {
  const CommandLineReading reading = read(tail);
  const std::string first = upper(tail.substr(0, tail.find(' ')));
  if (reading.request == CommandLineRequest::UnknownOption ||
      reading.request == CommandLineRequest::UnexpectedParameter) {
    return ::testing::AssertionFailure() << "refused: " << reading.word;
  }
  if (reading.options.fileSpecGiven && reading.options.fileSpec == first) {
    return ::testing::AssertionFailure() << "taken for the file specification";
  }
  return ::testing::AssertionSuccess();
}

std::vector<UsageWord> allWords() {
  std::vector<UsageWord> words(gnuOptionWords().begin(), gnuOptionWords().end());
  words.insert(words.end(), dosSwitchWords().begin(), dosSwitchWords().end());
  return words;
}

// Every word the text lists is one the command line takes; a word written down ahead of
// the change that takes it (another branch's option) is refused until then, and left out.
TEST(GnuUsageTest, TheTextListsExactlyTheWordsTheCommandLineTakes) {
  for (const UsageWord& word : allWords()) {
    for (const std::string& example : split(word.examples, "|")) {
      if (word.taken) {
        EXPECT_TRUE(takes(example)) << word.words << ": " << example;
      } else {
        EXPECT_FALSE(takes(example))
            << word.words << " is taken now: mark it so (" << example << ")";
      }
    }
  }
  // Each word of the Linux conventions the reader knows is among the options listed.
  std::vector<std::string> listed;
  for (const UsageWord& word : gnuOptionWords()) {
    if (!word.taken) continue;
    for (const std::string& spelling : split(word.words, ", ")) {
      listed.push_back(spelling.substr(0, spelling.find(' ')));
    }
  }
  for (const std::string& known : gnuWordsTaken()) {
    EXPECT_NE(std::find(listed.begin(), listed.end(), known), listed.end()) << known;
  }
}

TEST(GnuUsageTest, EachWordTheProgramTakesHasItsLineAndNoOtherIsShown) {
  const std::vector<std::string> lines = gnuUsageLines();
  std::string text;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 80u) << line;
    text += line + "\n";
  }
  EXPECT_EQ(lines.front(), "Usage: gridly [OPTION]... [FILESPEC | @LISTFILE] [SWITCH]...");
  for (const UsageWord& word : allWords()) {
    const std::string line = "\n  " + std::string(word.words) + " ";
    if (word.taken) {
      const size_t at = text.find(line);
      ASSERT_NE(at, std::string::npos) << word.words;
      const std::string row = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
      EXPECT_TRUE(row.ends_with(word.help)) << row;
    } else {
      EXPECT_EQ(text.find(line), std::string::npos) << word.words;
    }
  }
  // The help lines begin in one column.
  EXPECT_NE(text.find("\n  --text            write each file's sheet"), std::string::npos);
  EXPECT_NE(text.find("\n  /ALL              show everything"), std::string::npos);
}

}  // namespace
}  // namespace gridly
