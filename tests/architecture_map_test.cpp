// The map for the next engineer (docs/ARCHITECTURE.md) held to the tree, so that it cannot
// go stale unseen: every layer has its section, every path and file it names exists, and
// each row of its table "behaviour -> files" names at most two files, which hold the
// functions and types the row names.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/host_file.h"

namespace gridly {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = GRIDLY_PROJECT_ROOT;

std::string mapText() {
  return hostFileBytes(kRoot / "docs" / "ARCHITECTURE.md");
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> all;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    all.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return all;
}

std::vector<std::string> matches(const std::string& text, const std::regex& pattern,
                                 int group = 1) {
  std::vector<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    found.push_back((*it)[group].str());
  }
  return found;
}

// The words between backticks.
std::vector<std::string> quoted(const std::string& text) {
  return matches(text, std::regex("`([^`]+)`"));
}

bool isPath(const std::string& word) {
  static const std::regex kPath("(src|tests|docs|cmake|scripts|debian|bench|fuzz|tools)/[\\w./]*");
  return std::regex_match(word, kPath);
}

// Every file of src/ by its name, for the names the text gives without their folder.
std::set<std::string> sourceFileNames() {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
    if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(ArchitectureMapTest, EveryLayerOfTheSourceHasItsSection) {
  const std::string text = mapText();
  ASSERT_FALSE(text.empty()) << "docs/ARCHITECTURE.md cannot be read";
  for (const auto& entry : fs::directory_iterator(kRoot / "src")) {
    if (!entry.is_directory()) continue;
    const std::string layer = entry.path().filename().string();
    EXPECT_NE(text.find("\n## " + layer + "\n"), std::string::npos) << layer;
  }
}

TEST(ArchitectureMapTest, EveryPathAndFileItNamesExists) {
  const std::string text = mapText();
  ASSERT_FALSE(text.empty());
  int paths = 0;
  for (const std::string& word : quoted(text)) {
    if (!isPath(word)) continue;
    ++paths;
    EXPECT_TRUE(fs::exists(kRoot / word)) << word;
  }
  EXPECT_GT(paths, 20);
  const std::set<std::string> sources = sourceFileNames();
  // A name of a source file alone, as the paragraphs give them ("screen_layout.cpp").
  const std::regex kFileName("(^|[^\\w/.])(\\w+\\.(cpp|h))\\b");
  int names = 0;
  for (const std::string& name : matches(text, kFileName, 2)) {
    ++names;
    EXPECT_TRUE(sources.count(name) == 1) << name << " is no file of src/";
  }
  EXPECT_GT(names, 50);
}

TEST(ArchitectureMapTest, EachBehaviourNamesAtMostTwoFilesThatHoldWhatItNames) {
  const std::vector<std::string> all = lines(mapText());
  const std::regex kIdentifier("[A-Za-z_]\\w*");
  bool inTable = false;
  int rows = 0;
  for (const std::string& line : all) {
    if (line.starts_with("## ")) inTable = line == "## Where a behaviour lives";
    if (!inTable || !line.starts_with("| ") || line.starts_with("| behaviour") ||
        line.starts_with("|---")) {
      continue;
    }
    ++rows;
    const size_t split = line.find(" | ");
    ASSERT_NE(split, std::string::npos) << line;
    const std::string behaviour = line.substr(2, split - 2);
    const std::string files = line.substr(split + 3);
    std::vector<fs::path> named;
    std::vector<std::string> identifiers;
    for (const std::string& word : quoted(files)) {
      if (isPath(word)) {
        named.push_back(kRoot / word);
      } else if (std::regex_match(word, kIdentifier)) {
        identifiers.push_back(word);
      }
    }
    EXPECT_GE(named.size(), 1u) << behaviour;
    EXPECT_LE(named.size(), 2u) << behaviour;
    for (const std::string& identifier : identifiers) {
      const std::regex word("\\b" + identifier + "\\b");
      bool held = false;
      for (const fs::path& file : named) {
        held = held || std::regex_search(hostFileBytes(file), word);
      }
      EXPECT_TRUE(held) << behaviour << ": " << identifier << " is in none of its files";
    }
  }
  // The ten behaviours a newcomer asks for first, and those of the features since.
  EXPECT_GE(rows, 10);
}

}  // namespace
}  // namespace gridly
