// The folders under src/ are layers: platform at the bottom, then files, sheet, format,
// output, viewer and startup at the top. A folder may include and link only folders below
// it, so that each library can be built and tested on what lies beneath it alone, and each
// layer is handed what it needs: no lower layer sees the program object of startup/.
//
// The checks (support/layer_check.h) run over the real tree, its build graph and its built
// libraries, and over a table of attempts to reach a higher layer, each of which they must
// catch.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/host_file.h"
#include "support/layer_check.h"
#include "support/row_text.h"
#include "support/temp_folder.h"

namespace gridly {
namespace {

namespace fs = std::filesystem;
using layers::Fault;
using layers::SourceFile;

// Plain strings let a whole result be compared with a list of expected lines and printed when it
// differs. The order of the faults is kept, and the comparisons below depend on it.
std::vector<std::string> texts(const std::vector<Fault>& faults) {
  std::vector<std::string> all;
  for (const Fault& fault : faults) all.push_back(fault.text());
  return all;
}

// Standard output of a command run through the shell; nothing when it failed.
std::optional<std::string> outputOf(const std::string& command) {
  // popen hands the command to the shell, which is why callers may use quotes and redirections in
  // it. A null pipe means that no child was started, so there is nothing to close.
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char buffer[4096];
  // The count that fread returns, not a closing zero, says how much of the buffer is valid. A
  // count of 0 ends the loop, at the end of the output or on a read error.
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.append(buffer, got);
  }
  // pclose waits for the child and returns its wait status, so it comes after the output has been
  // read to its end. A child killed by a signal fails WIFEXITED, and a command the shell cannot
  // find exits with 127; both give nullopt, whatever was read before.
  const int status = ::pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

// --- the real tree ---

const fs::path kSourceDir = GRIDLY_SOURCE_DIR;

// The order of a recursive directory walk is unspecified, so faults found in this tree may come in
// a different order from run to run. The test below therefore asks whether there are faults and
// does not compare a list.
std::vector<SourceFile> realTree() {
  std::vector<SourceFile> tree;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSourceDir)) {
    const std::string extension = entry.path().extension().string();
    // The extension is compared exactly, dot included, so CMakeLists.txt and other files beside
    // the sources stay out of the tree.
    if (extension != ".h" && extension != ".cpp") continue;
    // Paths are made relative to src/ so that they begin with the layer's folder, as in
    // "platform/screen.h". That is the form in which the includes name headers and in which the
    // Fixture names its files.
    tree.push_back({fs::relative(entry.path(), kSourceDir).string(), hostFileBytes(entry.path())});
  }
  return tree;
}

TEST(SourceLayersTest, NoFolderIncludesOrDeclaresWhatALayerAboveItHolds) {
  const std::vector<SourceFile> tree = realTree();
  // A renamed folder or a pattern that no longer reads the tree would let everything pass.
  for (const std::string& folder : layers::layerFolders()) {
    // EXPECT lets the loop go on, so one run names each folder that lacks its CMakeLists.txt.
    EXPECT_TRUE(fs::is_regular_file(kSourceDir / folder / "CMakeLists.txt")) << folder;
  }
  // An empty or nearly empty tree would have no faults to show, so the test stops here before the
  // checks can pass on nothing.
  ASSERT_GT(tree.size(), 100u);

  // The faults of both checks go into one list, so that a single failure message shows them
  // together.
  std::vector<Fault> faults = layers::includeFaults(tree);
  const std::vector<Fault> declared = layers::declarationFaults(tree);
  faults.insert(faults.end(), declared.begin(), declared.end());
  EXPECT_TRUE(faults.empty()) << joined(texts(faults));
}

TEST(SourceLayersTest, NoLibraryLinksOrCompilesALayerAboveIt) {
  const std::string graphText = hostFileBytes(GRIDLY_LAYER_GRAPH);
  // ASSERT, because parsing an empty text could only give a graph that proves nothing about the
  // links.
  ASSERT_FALSE(graphText.empty()) << "no build graph at " << GRIDLY_LAYER_GRAPH;
  const layers::BuildGraph graph = layers::parseBuildGraph(graphText);
  // The graph is read: the program's library links are in it.
  ASSERT_TRUE(graph.count("gridly_viewer") > 0);
  // at() throws for a target that is absent, so the ASSERT on the count has to come first.
  EXPECT_FALSE(graph.at("gridly_viewer").links.empty());
  // The source root is passed along because the graph names sources and include folders by their
  // full paths, while the layers are known by the folder below src/.
  const std::vector<Fault> faults = layers::buildFaults(graph, kSourceDir.string());
  EXPECT_TRUE(faults.empty()) << joined(texts(faults));
}

TEST(SourceLayersTest, NoLibraryNeedsWhatOnlyALayerAboveItDefines) {
  // The keys are the layer folders' names, the same ones the symbol check uses to tell which
  // library lies above which. The values are library paths set by the build.
  const std::map<std::string, std::string> built = {
      {"platform", GRIDLY_LIBRARY_PLATFORM}, {"files", GRIDLY_LIBRARY_FILES},
      {"sheet", GRIDLY_LIBRARY_SHEET},       {"format", GRIDLY_LIBRARY_FORMAT},
      {"output", GRIDLY_LIBRARY_OUTPUT},     {"viewer", GRIDLY_LIBRARY_VIEWER},
      {"startup", GRIDLY_LIBRARY_STARTUP},
  };
  std::map<std::string, layers::SymbolTable> libraries;
  for (const auto& [folder, file] : built) {
    // nm -P writes the portable format: name, type, value and size on a line. The single quotes
    // keep a path with blanks in one piece, and the error output is dropped because the exit
    // status already tells of a failure.
    const std::optional<std::string> symbols = outputOf("nm -P '" + file + "' 2>/dev/null");
    ASSERT_TRUE(symbols.has_value()) << "nm could not read " << file;
    libraries[folder] = layers::parseSymbols(*symbols);
    // A library without strong definitions would mean that its symbols were not read, and needs
    // that point to it would then go unnoticed.
    EXPECT_FALSE(libraries[folder].strong.empty()) << folder;
  }
  // The sheet library needs the platform's code: the tables are read.
  EXPECT_FALSE(libraries["sheet"].needed.empty());
  // The check runs after the loop because a missing symbol can be judged only when the tables of
  // the other libraries are there to say who defines it.
  const std::vector<Fault> faults = layers::symbolFaults(libraries);
  EXPECT_TRUE(faults.empty()) << joined(texts(faults));
}

// --- attempts to reach a higher layer ---

// A small tree, build graph and set of libraries that keep the layering; each attempt
// changes one thing in it.
struct Fixture {
  std::vector<SourceFile> tree = {
      {"platform/screen.h", "#pragma once\nnamespace gridly {\nclass Screen {};\n}\n"},
      {"platform/screen.cpp", "#include \"platform/screen.h\"\n#include <string>\n"},
      {"files/dos.h",
       "#pragma once\n#include <vector>\n#include \"platform/screen.h\"\nnamespace gridly {\n"
       "class Screen;\nstruct DosName {};\nenum class Mode : int;\n}\n"},
      {"files/dos.cpp", "#include \"files/dos.h\"\n#include \"dos.h\"\n"},
      {"sheet/worksheet.h",
       "#pragma once\n#include \"files/dos.h\"\nnamespace gridly {\nclass Worksheet {\n"
       "  friend class Viewer;\n};\n}\n"},
      {"viewer/screen_drawing.h",
       "#pragma once\n#include \"sheet/worksheet.h\"\nnamespace gridly {\n"
       "class Viewer final : public Drawn {};\nvoid drawScreen();\n}\n"},
      {"viewer/screen_drawing.cpp", "#include \"viewer/screen_drawing.h\"\n"},
      {"startup/program.h",
       "#pragma once\n#include \"sheet/worksheet.h\"\n#include \"viewer/screen_drawing.h\"\n"
       "namespace gridly {\nclass Viewer;\nstruct Program {};\n}\n"},
      {"main.cpp", "#include \"startup/program.h\"\n"},
  };
  // A "target" line opens a block, and the link, source and include lines after it belong to that
  // target. Links outside the layers, such as Threads::Threads and a library path, are here to
  // show that they raise no fault. An attempt appends further blocks, also for targets already
  // named.
  std::string graph =
      "target gridly_platform\nlink Threads::Threads\n"
      "link $<LINK_ONLY:/usr/lib/libncursesw.so>\nsource /src/platform/screen.cpp\n"
      "include /src\n"
      "target gridly_files\nlink gridly_platform\nsource /src/files/dos.cpp\ninclude /src\n"
      "target gridly_sheet\nlink gridly_platform\nlink gridly_files\ninclude /src\n"
      "target gridly_format\nlink gridly_sheet\n"
      "target gridly_output\nlink gridly_format\n"
      "target gridly_viewer\nlink gridly_output\nsource /src/viewer/screen_drawing.cpp\n"
      "target gridly_startup\nlink gridly_viewer\n"
      "target gridly_all\nlink gridly_startup\n"
      "target gridly_tests\nlink gridly_all\nlink GTest::gtest\ninclude /tests\n";
  // Lines in the format of nm -P: T marks a symbol the library defines, U one it needs. The files
  // library needs the Screen constructor from platform below it, and memcpy from none of these
  // tables; neither is a fault.
  std::map<std::string, std::string> symbols = {
      {"platform", "_ZN6gridly6ScreenC1Ev T 0 10\n"},
      {"files", "_ZN6gridly6ScreenC1Ev U\n_ZN6gridly7DosNameC1Ev T 0 8\nmemcpy U\n"},
      {"viewer", "_ZN6gridly10drawScreenEv T 0 20\n_ZN6gridly6ScreenC1Ev U\n"},
      {"startup", "_ZN6gridly10drawScreenEv U\n"},
  };

  // Text goes to the end of an existing file, so the lines already there keep their numbers. A
  // path not yet in the tree becomes a new file.
  void add(const std::string& path, const std::string& text) {
    for (SourceFile& file : tree) {
      if (file.path == path) {
        // The texts above end with a line break, so the added text starts on a line of its own.
        file.text += text;
        return;
      }
    }
    tree.push_back({path, text});
  }

  // The order of the four checks is fixed: includes, declarations, build graph, symbols. An
  // attempt that breaks two rules lists its faults in that order, as the one with the include
  // folder does.
  std::vector<std::string> faults() const {
    std::vector<Fault> all = layers::includeFaults(tree);
    for (const Fault& fault : layers::declarationFaults(tree)) all.push_back(fault);
    for (const Fault& fault : layers::buildFaults(layers::parseBuildGraph(graph), "/src")) {
      all.push_back(fault);
    }
    // The tables are filled before the check is called, since a need in one library is compared
    // with the definitions in the others.
    std::map<std::string, layers::SymbolTable> tables;
    for (const auto& [folder, text] : symbols) tables[folder] = layers::parseSymbols(text);
    for (const Fault& fault : layers::symbolFaults(tables)) all.push_back(fault);
    return texts(all);
  }
};

TEST(SourceLayersTest, ASoundTreeHasNoFault) {
  // This is the ground for the attempts below: because the untouched fixture has no fault, what
  // they report comes from their own change.
  EXPECT_EQ(Fixture().faults(), std::vector<std::string>{});
}

TEST(SourceLayersTest, EveryAttemptToReachALayerAboveIsCaught) {
  // The list in `faults` is the complete result expected, not a sample of it, so an extra fault
  // fails the attempt as well.
  struct Attempt {
    const char* label;
    std::function<void(Fixture&)> make;
    std::vector<std::string> faults;
  };
  // The shared end of the message for the attempts in which files/ includes the drawing header.
  const std::string kDrawing = "a header of viewer, a layer above files";
  const Attempt attempts[] = {
      {"an include of a higher layer's header",
       [](Fixture& f) { f.add("files/dos.cpp", "#include \"viewer/screen_drawing.h\"\n"); },
       {"files/dos.cpp:3: includes viewer/screen_drawing.h, " + kDrawing}},
      {"an include added to program.h, which a lower layer includes",
       [](Fixture& f) {
         // This include is itself allowed, as startup lies above output. The one fault expected is
         // the include of program.h from files/.
         f.add("startup/program.h", "#include \"output/range_writer.h\"\n");
         f.add("files/dos.cpp", "#include \"startup/program.h\"\n");
       },
       {"files/dos.cpp:3: includes startup/program.h, a header of startup, a layer above files"}},
      {"an include added to a header that other layers use",
       [](Fixture& f) { f.add("sheet/worksheet.h", "#include \"viewer/screen_drawing.h\"\n"); },
       {"sheet/worksheet.h:8: includes viewer/screen_drawing.h, a header of viewer, a layer above "
        "sheet"}},
      {"a relative path",
       [](Fixture& f) { f.add("files/dos.cpp", "#include \"../viewer/screen_drawing.h\"\n"); },
       {"files/dos.cpp:3: includes ../viewer/screen_drawing.h by a relative path; name it from "
        "src/ (folder/file.h)"}},
      {"a relative path through a lower folder",
       [](Fixture& f) {
         // The path begins with a folder that files/ may include, so looking at its first part
         // alone would let it pass.
         f.add("files/dos.cpp", "#include \"platform/../viewer/screen_drawing.h\"\n");
       },
       {"files/dos.cpp:3: includes platform/../viewer/screen_drawing.h by a relative path; name "
        "it from src/ (folder/file.h)"}},
      {"angle brackets",
       [](Fixture& f) { f.add("files/dos.cpp", "#include <viewer/screen_drawing.h>\n"); },
       {"files/dos.cpp:3: includes viewer/screen_drawing.h, " + kDrawing}},
      {"blanks inside the directive",
       [](Fixture& f) { f.add("files/dos.cpp", "  #  include   \"viewer/screen_drawing.h\"\n"); },
       {"files/dos.cpp:3: includes viewer/screen_drawing.h, " + kDrawing}},
      {"an include through a macro",
       [](Fixture& f) {
         f.add("files/dos.cpp", "#define DRAWING \"viewer/screen_drawing.h\"\n#include DRAWING\n");
       },
       {"files/dos.cpp:4: includes through a macro (DRAWING), which cannot be checked"}},
      {"a name alone, reached through an include folder",
       [](Fixture& f) {
         f.add("files/dos.cpp", "#include \"screen_drawing.h\"\n");
         f.graph += "target gridly_files\ninclude /src/viewer\n";
       },
       {"files/dos.cpp:3: includes screen_drawing.h by its name alone, and files/ has no such "
        "file",
        "gridly_files:0: takes src/viewer as an include folder; headers are named from src/"}},
      {"a forward-declared type of a higher layer",
       [](Fixture& f) { f.add("files/dos.h", "namespace gridly {\nstruct Program;\n}\n"); },
       {"files/dos.h:10: declares Program, which only startup defines, a layer above files"}},
      {"a forward-declared call into a higher layer",
       [](Fixture& f) {
         // A declared function is not reported by the source checks; the expected fault comes from
         // the symbol table, where the call shows up as an undefined name.
         f.add("files/dos.cpp", "namespace gridly { void drawScreen(); }\n");
         f.symbols["files"] += "_ZN6gridly10drawScreenEv U\n";
       },
       {"gridly_files:0: needs gridly::drawScreen(), which only gridly_viewer defines, a layer "
        "above it"}},
      {"a link named in the link command",
       [](Fixture& f) { f.graph += "target gridly_files\nlink gridly_viewer\n"; },
       {"gridly_files:0: links gridly_viewer, which is not below it"}},
      {"a link through another target",
       [](Fixture& f) {
         // helpers is no layer, so the link is followed through it, and the fault names
         // gridly_sheet with the way it took.
         f.graph += "target helpers\nlink gridly_startup\ntarget gridly_sheet\nlink helpers\n";
       },
       {"gridly_sheet:0: links gridly_startup, which is not below it (through helpers)"}},
      {"a link through a helper library of its own folder",
       [](Fixture& f) {
         // The helper library carries the name of its layer with an ending, yet the link it makes
         // counts against gridly_format.
         f.graph +=
             "target gridly_format\nlink gridly_format_extra\n"
             "target gridly_format_extra\nlink gridly_output\n";
       },
       {"gridly_format:0: links gridly_output, which is not below it (through "
        "gridly_format_extra)"}},
      {"a link inside a generator expression",
       [](Fixture& f) { f.graph += "target gridly_files\nlink $<$<BOOL:ON>:gridly_output>\n"; },
       {"gridly_files:0: links gridly_output, which is not below it"}},
      {"a higher layer's source compiled into a lower library",
       [](Fixture& f) {
         // The path seems to start in files/, but the ".." is resolved before the folder is
         // judged, as the name in the message shows.
         f.graph += "target gridly_files\nsource /src/files/../viewer/screen_drawing.cpp\n";
       },
       {"gridly_files:0: compiles viewer/screen_drawing.cpp, which is not in src/files"}},
      {"a higher library's objects",
       [](Fixture& f) {
         f.graph += "target gridly_sheet\nsource $<TARGET_OBJECTS:gridly_viewer>\n";
       },
       {"gridly_sheet:0: compiles $<TARGET_OBJECTS:gridly_viewer>, of a layer above it"}},
  };
  for (const Attempt& attempt : attempts) {
    // A new fixture for each attempt keeps one change from adding to the next.
    Fixture fixture;
    attempt.make(fixture);
    EXPECT_EQ(fixture.faults(), attempt.faults) << attempt.label;
  }
}

// The build graph is CMake's own: links written through variables, loops, other folders'
// lists or other targets reach it as the links the build makes.
TEST(SourceLayersTest, TheBuildGraphHoldsLinksHoweverTheyAreWritten) {
  const struct {
    const char* label;
    std::string lists;  // added to the project's CMakeLists.txt
    std::string other;  // other/CMakeLists.txt, when not empty
    std::vector<std::string> faults;
  } attempts[] = {
      {"sound links", "target_link_libraries(gridly_viewer INTERFACE gridly_output)\n", "", {}},
      {"a variable",
       "set(SHOWN gridly_viewer)\ntarget_link_libraries(gridly_files INTERFACE ${SHOWN})\n",
       "",
       {"gridly_files:0: links gridly_viewer, which is not below it"}},
      {"a loop over a list",
       "set(wanted gridly_platform gridly_startup)\nforeach(lib IN LISTS wanted)\n"
       "  target_link_libraries(gridly_sheet INTERFACE ${lib})\nendforeach()\n",
       "",
       {"gridly_sheet:0: links gridly_startup, which is not below it"}},
      {"another folder's list",
       "add_subdirectory(other)\n",
       "target_link_libraries(gridly_format INTERFACE gridly_viewer)\n",
       {"gridly_format:0: links gridly_viewer, which is not below it"}},
      {"another target",
       "add_library(helpers INTERFACE)\ntarget_link_libraries(helpers INTERFACE gridly_viewer)\n"
       "target_link_libraries(gridly_output INTERFACE helpers)\n",
       "",
       {"gridly_output:0: links gridly_viewer, which is not below it (through helpers)"}},
  };
  for (const auto& attempt : attempts) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    // With project(... NONE) no language is enabled, so configuring needs no compiler, and
    // INTERFACE libraries have nothing to build. The loop makes one such target for each layer.
    std::string lists =
        "cmake_minimum_required(VERSION 3.25)\nproject(attempt NONE)\n"
        "include(\"" GRIDLY_LAYER_GRAPH_MODULE
        "\")\n"
        "foreach(folder platform files sheet format output viewer startup)\n"
        "  add_library(gridly_${folder} INTERFACE)\nendforeach()\n";
    // The attempt's lines follow the targets they link and precede the call that writes the graph.
    lists += attempt.lists;
    lists += "gridly_write_layer_graph(\"${CMAKE_BINARY_DIR}/layer_graph.txt\")\n";
    folder.write("CMakeLists.txt", lists);
    // add_subdirectory needs this second list. Linking a target made in another folder is allowed
    // under the policies that the required CMake version sets.
    if (!attempt.other.empty()) folder.write("other/CMakeLists.txt", attempt.other);
    // The project is configured but not built: the graph file is there once CMake has run. Its
    // build folder lies inside the temporary folder.
    const std::string configure = "'" GRIDLY_CMAKE "' -S '" + folder.path() + "' -B '" +
                                  folder.file("build") + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(configure.c_str()), 0) << attempt.label;
    const layers::BuildGraph graph =
        layers::parseBuildGraph(folder.read("build/layer_graph.txt").value_or(""));
    // These targets have no sources, so the root "/src" merely fills the parameter.
    EXPECT_EQ(texts(layers::buildFaults(graph, "/src")), attempt.faults) << attempt.label;
  }
}

}  // namespace
}  // namespace gridly
