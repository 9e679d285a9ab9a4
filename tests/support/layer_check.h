#pragma once
// The layering checks: the folders under src/ are layers (platform at the bottom, then
// files, sheet, format, output, viewer and startup at the top), and a folder may use only
// the folders below it. The checks read what a layer could use a higher one through:
//
// - its sources: every #include, however it is written (quoted or in angle brackets, by a
//   path from src/, by a relative path, by its name alone, through a macro), and every
//   forward declaration of a type that only a higher layer defines;
// - the build graph as CMake resolved it (cmake/LayerGraph.cmake): the libraries each
//   layer's library links, followed through any other target, its sources and its include
//   folders;
// - the libraries as built: a symbol a layer's library needs that only a higher layer's
//   library defines (a call through a declaration written by hand).
//
// Each check is a pure function of texts, so the tests can feed it attempts of their own
// as well as the real tree.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gridly::layers {

/// The layer of a folder under src/ (0 is platform), or nothing for any other name.
std::optional<int> layerOf(std::string_view folder);
/// The layer folders, from the bottom up.
const std::vector<std::string>& layerFolders();

/// One thing that breaks the layering.
struct Fault {
  std::string file;  ///< as the check saw it: "files/file_list.cpp", "gridly_files"
  int line = 0;      ///< 1-based; 0 where there is no line
  std::string what;

  /// "file:line: what".
  std::string text() const;
  /// "file: what": the fault wherever its line moves.
  std::string withoutLine() const;
};

/// A source file of the tree, its path from src/ ("files/file_list.cpp").
struct SourceFile {
  std::string path;
  std::string text;
};

/// Every include of a header of a layer above the including file's own, and every include
/// written so that it escapes that rule: by a relative path, by a name alone that is no
/// file of the includer's own folder, or through a macro.
std::vector<Fault> includeFaults(const std::vector<SourceFile>& tree);

/// Every forward declaration of a class, struct or enum in a layer whose own and lower
/// layers do not define it, while a higher layer does.
std::vector<Fault> declarationFaults(const std::vector<SourceFile>& tree);

/// The build graph of cmake/LayerGraph.cmake's file: target name -> what it links,
/// compiles and includes.
struct BuildTarget {
  std::vector<std::string> links;
  std::vector<std::string> sources;
  std::vector<std::string> includes;
};
using BuildGraph = std::map<std::string, BuildTarget>;
BuildGraph parseBuildGraph(std::string_view text);

/// Every layer library (gridly_<folder>) that reaches, through its links and those of the
/// targets it links, the library of its own layer's or a higher one; that compiles a source
/// outside its folder; or any target that takes a folder inside src/ as an include folder.
/// `srcRoot` is the absolute path of src/, without a "/" at its end.
std::vector<Fault> buildFaults(const BuildGraph& graph, std::string_view srcRoot);

/// The symbols of one library, from `nm -P` (POSIX form: "name type ...", one a line).
struct SymbolTable {
  std::vector<std::string> strong;   ///< defined once (code, data)
  std::vector<std::string> defined;  ///< defined in any way, weak ones included
  std::vector<std::string> needed;   ///< undefined: the library calls or reads them
};
SymbolTable parseSymbols(std::string_view nmOutput);

/// Every symbol of the program's own namespace that a layer's library needs and neither
/// it nor a lower layer's library defines, while a higher one does. Keyed by folder.
std::vector<Fault> symbolFaults(const std::map<std::string, SymbolTable>& libraries);

}  // namespace gridly::layers
