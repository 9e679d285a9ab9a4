// The folders under src/ are layers: platform at the bottom, then files, sheet, format,
// output, viewer and startup at the top. A folder may include and link only folders below
// it, so that each library can be built and tested on what lies beneath it alone. The one
// exception is the program's shared state, startup/program.h, and the plain-struct headers
// it includes: every layer is handed that state.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace gridly {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = GRIDLY_SOURCE_DIR;

const std::map<std::string, int> kLayers = {
    {"platform", 0}, {"files", 1},  {"sheet", 2},   {"format", 3},
    {"output", 4},   {"viewer", 5}, {"startup", 6},
};

std::optional<int> layerOf(const std::string& folder) {
  const auto found = kLayers.find(folder);
  if (found == kLayers.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> linesOf(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const std::regex kQuotedInclude(R"(^\s*#\s*include\s*"(([a-z_]+)/[^"]+)\")");

// The headers every layer may include: the shared state and what it is made of.
std::set<std::string> sharedStateHeaders() {
  std::set<std::string> headers = {"startup/program.h"};
  for (const std::string& line : linesOf(kSourceDir / "startup" / "program.h")) {
    std::smatch match;
    if (std::regex_search(line, match, kQuotedInclude)) headers.insert(match[1]);
  }
  return headers;
}

// "file:line: what" for every include of a header from a layer above the file's own.
std::vector<std::string> upwardIncludes() {
  const std::set<std::string> shared = sharedStateHeaders();
  std::vector<std::string> faults;
  for (const auto& [folder, layer] : kLayers) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSourceDir / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".h" && extension != ".cpp") continue;
      const std::vector<std::string> lines = linesOf(entry.path());
      for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        if (!std::regex_search(lines[i], match, kQuotedInclude)) continue;
        const std::optional<int> included = layerOf(match[2]);
        if (!included || *included <= layer || shared.count(match[1]) > 0) continue;
        faults.push_back(fs::relative(entry.path(), kSourceDir.parent_path()).string() + ":" +
                         std::to_string(i + 1) + ": " + folder + " includes " + match[1].str() +
                         ", from the layer above it");
      }
    }
  }
  return faults;
}

// "file:line: what" for every library of a layer at or above the linking folder's own.
std::vector<std::string> upwardLinks() {
  const std::regex library(R"(gridly_([a-z]+))");
  std::vector<std::string> faults;
  for (const auto& [folder, layer] : kLayers) {
    const fs::path list = kSourceDir / folder / "CMakeLists.txt";
    const std::vector<std::string> lines = linesOf(list);
    bool inLinkCommand = false;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find("target_link_libraries") != std::string::npos) inLinkCommand = true;
      if (!inLinkCommand) continue;
      const std::string& line = lines[i];
      for (std::sregex_iterator it(line.begin(), line.end(), library), end; it != end; ++it) {
        const std::string named = (*it)[1];
        const std::optional<int> linked = layerOf(named);
        if (!linked || named == folder || *linked < layer) continue;
        faults.push_back("src/" + folder + "/CMakeLists.txt:" + std::to_string(i + 1) + ": " +
                         folder + " links gridly_" + named + ", which is not below it");
      }
      if (line.find(')') != std::string::npos) inLinkCommand = false;
    }
  }
  return faults;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(SourceLayersTest, NoFolderIncludesOneAboveIt) {
  const std::vector<std::string> faults = upwardIncludes();
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(SourceLayersTest, NoLibraryLinksOneAboveIt) {
  const std::vector<std::string> faults = upwardLinks();
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(SourceLayersTest, EveryLayerFolderIsThere) {
  // A renamed folder would make the checks above pass by finding nothing.
  for (const auto& [folder, layer] : kLayers) {
    EXPECT_TRUE(fs::is_regular_file(kSourceDir / folder / "CMakeLists.txt")) << folder;
  }
  // So would a pattern that no longer reads an include line.
  EXPECT_TRUE(sharedStateHeaders().count("sheet/worksheet.h") > 0);
}

}  // namespace
}  // namespace gridly
