/*
 * Turns texts into lists of faults, one function for each way a folder could reach a layer above
 * its own. Everything rests on the order of one list of folders: a folder's index there is its
 * layer, and each check compares two such indexes. The source checks walk the lines of files that
 * lie in a layer folder, by regular expressions and not by a parser. The build and symbol checks
 * take tables that two small parsers make from line-based dumps, and map gridly_ library names to
 * folders and back. Nothing is read from disk, and nothing is kept between calls but constant
 * tables.
 */
#include "support/layer_check.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

namespace gridly::layers {

namespace {

// An empty text gives no lines, and a final newline adds no empty line after it, so index + 1 is
// the line number an editor shows.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The folder of a path from src/ ("files" of "files/file_list.cpp"); empty for none.
std::string folderOf(std::string_view path) {
  const size_t slash = path.find('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string libraryOf(const std::string& folder) {
  return "gridly_" + folder;
}

// The layer folder of a library name ("viewer" of "gridly_viewer"), or empty.
std::string folderOfLibrary(std::string_view name) {
  // Empty also for a gridly_ name whose rest is no layer folder. Callers rely on this: they
  // dereference layerOf() of a non-empty result without testing it.
  if (!name.starts_with("gridly_")) return {};
  const std::string folder(name.substr(7));
  return layerOf(folder) ? folder : std::string();
}

// The words of a link item or a generator expression that could name a target.
std::vector<std::string> namesIn(const std::string& item) {
  // "$<LINK_ONLY:gridly_viewer>" gives LINK_ONLY and gridly_viewer. Keywords of the expression are
  // harmless, since callers drop words that are neither in the graph nor a layer's library.
  static const std::regex kName(R"([A-Za-z_][A-Za-z0-9_]*)");
  std::vector<std::string> names;
  for (std::sregex_iterator it(item.begin(), item.end(), kName), end; it != end; ++it) {
    names.push_back(it->str());
  }
  return names;
}

std::string demangled(const std::string& symbol) {
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, so std::free has to release it. A name it cannot
  // decode, such as a C symbol, comes back unchanged.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : symbol;
}

// What an include line names, and how.
struct Included {
  enum Form { Quoted, Angled, Macro } form;
  std::string name;
};

// Nothing for a line that is no include. Blanks around "#" and after "include" are accepted, so an
// oddly spaced directive is still seen.
std::optional<Included> includeOn(const std::string& line) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*(.*)$)");
  std::smatch match;
  if (!std::regex_search(line, match, kInclude)) return std::nullopt;
  const std::string rest = match[1];
  if (!rest.empty() && (rest[0] == '"' || rest[0] == '<')) {
    // The search starts at 1 to skip the opening mark, so `"files/a.h" // x` gives files/a.h and
    // drops what follows the closing mark.
    const size_t end = rest.find(rest[0] == '"' ? '"' : '>', 1);
    if (end != std::string::npos) {
      return Included{rest[0] == '"' ? Included::Quoted : Included::Angled,
                      rest.substr(1, end - 1)};
    }
  }
  // Whatever is not a closed quoted or angled name lands here, an unclosed quote too, so that it
  // is reported and not passed over.
  return Included{Included::Macro, rest};
}

// Calls `each(file, folder, layer, lineNumber, line)` for every line of every file of a layer.
template <typename Each>
void forEachLayerLine(const std::vector<SourceFile>& tree, Each each) {
  for (const SourceFile& file : tree) {
    const std::string folder = folderOf(file.path);
    const std::optional<int> layer = layerOf(folder);
    // Files directly in src/ or in a folder that is no layer are skipped: they have no layer to
    // compare with.
    if (!layer) continue;
    const std::vector<std::string> lines = linesOf(file.text);
    for (size_t i = 0; i < lines.size(); ++i) {
      each(file, folder, *layer, static_cast<int>(i + 1), lines[i]);
    }
  }
}

// Looks for "." and ".." steps anywhere in the name, not just at its start: "files/../viewer/a.h"
// would otherwise pass as a header of files. Absolute paths count as well.
bool isRelative(const std::string& name) {
  return name.starts_with("/") || name.starts_with("./") || name == ".." ||
         name.starts_with("../") || name.find("/../") != std::string::npos ||
         name.find("/./") != std::string::npos || name.ends_with("/..");
}

}  // namespace

const std::vector<std::string>& layerFolders() {
  // The position is the layer number: platform is 0, startup 6. Moving an entry changes what every
  // check allows.
  static const std::vector<std::string> folders = {"platform", "files",  "sheet",  "format",
                                                   "output",   "viewer", "startup"};
  return folders;
}

std::optional<int> layerOf(std::string_view folder) {
  const std::vector<std::string>& folders = layerFolders();
  for (size_t i = 0; i < folders.size(); ++i) {
    if (folders[i] == folder) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::string Fault::text() const {
  return file + ":" + std::to_string(line) + ": " + what;
}

std::string Fault::withoutLine() const {
  return file + ": " + what;
}

std::vector<Fault> includeFaults(const std::vector<SourceFile>& tree) {
  // The paths of the whole tree are gathered first, so that a header named alone can be looked up
  // whatever the order of the files.
  std::set<std::string> paths;
  for (const SourceFile& file : tree) paths.insert(file.path);
  std::vector<Fault> faults;
  forEachLayerLine(tree, [&](const SourceFile& file, const std::string& folder, int layer,
                             int lineNumber, const std::string& line) {
    const std::optional<Included> included = includeOn(line);
    if (!included) return;
    auto fault = [&](std::string what) {
      faults.push_back(Fault{file.path, lineNumber, std::move(what)});
    };
    const std::string& name = included->name;
    if (included->form == Included::Macro) {
      fault("includes through a macro (" + name + "), which cannot be checked");
      return;
    }
    // Has to come before the folder is taken from the name: "../viewer/a.h" has the folder "..",
    // which is no layer and would raise no fault below.
    if (isRelative(name)) {
      fault("includes " + name + " by a relative path; name it from src/ (folder/file.h)");
      return;
    }
    const std::string target = folderOf(name);
    if (target.empty()) {
      // A header named alone is one of the includer's own folder, or the include path
      // reaches into some other folder: only the first is allowed.
      if (included->form == Included::Quoted && paths.count(folder + "/" + name) == 0) {
        fault("includes " + name + " by its name alone, and " + folder + "/ has no such file");
      }
      return;
    }
    // A folder that is no layer, as in <sys/stat.h>, gives nothing here and passes. From files
    // (1), "viewer/a.h" (5) is a fault and "platform/a.h" (0) is not.
    const std::optional<int> targetLayer = layerOf(target);
    if (targetLayer && *targetLayer > layer) {
      fault("includes " + name + ", a header of " + target + ", a layer above " + folder);
    }
  });
  return faults;
}

std::vector<Fault> declarationFaults(const std::vector<SourceFile>& tree) {
  // A definition is told from a declaration by its opening brace. The part for base classes stops
  // at ";", braces and parentheses, so a match cannot run on into a later statement.
  static const std::regex kDefinition(
      R"(\b(?:class|struct|enum\s+class|enum\s+struct|enum)\s+(\w+)\s*(?:final\s*)?(?::[^;{}()]*)?\{)");
  static const std::regex kDeclaration(
      R"(\b(?:class|struct|enum\s+class|enum\s+struct)\s+(\w+)\s*(?::\s*[\w:]+\s*)?;)");
  // name -> the layers that define it
  std::map<std::string, std::set<int>> definedIn;
  // Definitions are sought in the whole text, not line by line, because the brace or the base
  // classes may stand on a later line than the name. All files must be through before any
  // declaration is judged.
  for (const SourceFile& file : tree) {
    const std::optional<int> layer = layerOf(folderOf(file.path));
    if (!layer) continue;
    for (std::sregex_iterator it(file.text.begin(), file.text.end(), kDefinition), end; it != end;
         ++it) {
      definedIn[(*it)[1]].insert(*layer);
    }
  }
  std::vector<Fault> faults;
  forEachLayerLine(tree, [&](const SourceFile& file, const std::string& folder, int layer,
                             int lineNumber, const std::string& line) {
    for (std::sregex_iterator it(line.begin(), line.end(), kDeclaration), end; it != end; ++it) {
      // A declaration stands at the start of a statement (not "friend class X;").
      const std::string before = line.substr(0, static_cast<size_t>(it->position()));
      const size_t last = before.find_last_not_of(" \t");
      // With only blanks before it, or right after ";" or "{", the declaration counts, so
      // "namespace a { class X;" is checked.
      if (last != std::string::npos && before[last] != ';' && before[last] != '{') continue;
      const std::string name = (*it)[1];
      const auto found = definedIn.find(name);
      // The set is ordered, so its first element is the lowest layer that defines the name. A name
      // defined in both files (1) and viewer (5) may be declared in sheet (2), since 1 <= 2. A
      // name no layer defines is left alone.
      if (found == definedIn.end() || *found->second.begin() <= layer) continue;
      const std::string owner = layerFolders()[static_cast<size_t>(*found->second.begin())];
      faults.push_back(Fault{
          file.path, lineNumber,
          "declares " + name + ", which only " + owner + " defines, a layer above " + folder});
    }
  });
  return faults;
}

// Each line is a kind, one blank and a value. The value runs to the end of the line, so a path
// with blanks stays whole; lines without a blank and unknown kinds are ignored.
BuildGraph parseBuildGraph(std::string_view text) {
  BuildGraph graph;
  BuildTarget* current = nullptr;
  for (const std::string& line : linesOf(text)) {
    const size_t blank = line.find(' ');
    if (blank == std::string::npos) continue;
    const std::string kind = line.substr(0, blank);
    const std::string value = line.substr(blank + 1);
    if (kind == "target") {
      // Later lines add to this target until the next "target" line. The pointer stays good while
      // the map grows, since std::map does not move its elements.
      current = &graph[value];
    } else if (current == nullptr) {
      continue;
    } else if (kind == "link") {
      current->links.push_back(value);
    } else if (kind == "source") {
      current->sources.push_back(value);
    } else if (kind == "include") {
      current->includes.push_back(value);
    }
  }
  return graph;
}

std::vector<Fault> buildFaults(const BuildGraph& graph, std::string_view srcRoot) {
  namespace fs = std::filesystem;
  const std::string root(srcRoot);
  std::vector<Fault> faults;
  for (const std::string& folder : layerFolders()) {
    const std::string library = libraryOf(folder);
    const int layer = *layerOf(folder);
    const auto own = graph.find(library);
    // A layer library missing from the graph is itself a fault; otherwise a renamed library would
    // go unchecked without a word.
    if (own == graph.end()) {
      faults.push_back(Fault{library, 0, "is not in the build graph"});
      continue;
    }
    // The targets the library's links reach, each with the first one its way went through.
    // The way stops at every layer's library: one below answers for its own links, and one
    // of this layer or above is the fault.
    std::set<std::string> reached;
    std::map<std::string, std::string> above;  // library -> via
    // Pairs of a target still to visit and the direct link that led to it. If gridly_files links
    // helper and helper links gridly_viewer, the pair (gridly_viewer, helper) gives "(through
    // helper)" in the fault.
    std::deque<std::pair<std::string, std::string>> waiting;
    for (const std::string& item : own->second.links) {
      for (const std::string& name : namesIn(item)) waiting.emplace_back(name, name);
    }
    while (!waiting.empty()) {
      // Copied, not bound by reference, because the next line destroys the front element.
      const auto [name, via] = waiting.front();
      waiting.pop_front();
      const auto target = graph.find(name);
      // Names that are no target of the graph end here, and each target is followed once, so link
      // cycles come to an end.
      if (target == graph.end() || !reached.insert(name).second) continue;
      const std::string folderReached = folderOfLibrary(name);
      if (!folderReached.empty()) {
        // A library may name itself.
        if (*layerOf(folderReached) >= layer && !(name == library && via == name)) {
          above.emplace(name, via);
        }
        continue;
      }
      for (const std::string& item : target->second.links) {
        for (const std::string& next : namesIn(item)) waiting.emplace_back(next, via);
      }
    }
    for (const auto& [name, via] : above) {
      std::string what = "links " + name + ", which is not below it";
      if (via != name) what += " (through " + via + ")";
      faults.push_back(Fault{library, 0, what});
    }
    for (const std::string& source : own->second.sources) {
      // A generator expression is no path, so the libraries it names are judged instead:
      // "$<TARGET_OBJECTS:gridly_viewer>" in gridly_files is a fault, as 5 > 1.
      if (source.starts_with("$<")) {
        for (const std::string& name : namesIn(source)) {
          const std::string other = folderOfLibrary(name);
          if (!other.empty() && other != folder && *layerOf(other) > layer) {
            faults.push_back(Fault{library, 0, "compiles " + source + ", of a layer above it"});
          }
        }
        continue;
      }
      // Normalised first, so that src/files/../viewer/a.cpp is seen as src/viewer/a.cpp. The "/"
      // after the folder in the test below keeps a folder such as files2 from passing as files.
      const std::string path = fs::path(source).lexically_normal().string();
      if (!path.starts_with(root + "/" + folder + "/")) {
        const std::string shown =
            path.starts_with(root + "/") ? path.substr(root.size() + 1) : path;
        faults.push_back(
            Fault{library, 0, "compiles " + shown + ", which is not in src/" + folder});
      }
    }
  }
  // This part covers every target, not just the layer libraries.
  for (const auto& [name, target] : graph) {
    for (const std::string& include : target.includes) {
      // The root may stand inside an expression: in "$<BUILD_INTERFACE:/r/src/viewer>" with root
      // /r/src, the text after the root is "viewer>", and the cut at ">" leaves viewer. src/
      // itself, with or without a closing "/", is allowed.
      const size_t at = include.find(root + "/");
      if (at == std::string::npos) continue;
      std::string inside = include.substr(at + root.size() + 1);
      inside = inside.substr(0, inside.find_first_of(">;$"));
      inside = fs::path(inside).lexically_normal().string();
      if (inside.empty() || inside == "." || inside == "/") continue;
      faults.push_back(Fault{
          name, 0, "takes src/" + inside + " as an include folder; headers are named from src/"});
    }
  }
  return faults;
}

SymbolTable parseSymbols(std::string_view nmOutput) {
  SymbolTable table;
  for (const std::string& line : linesOf(nmOutput)) {
    std::istringstream fields(line);
    std::string name, type;
    // Lines without a one-letter type, such as the heading nm prints for each member of an
    // archive, are skipped.
    if (!(fields >> name >> type) || type.size() != 1) continue;
    const char kind = type[0];
    // The case of the letter matters: w and v are weak references left undefined, W and V are weak
    // definitions. Other lowercase letters, such as t, are local symbols no other library can link
    // to, and match no branch but u, a unique global.
    if (kind == 'U' || kind == 'w' || kind == 'v') {
      table.needed.push_back(name);
    } else if (kind == 'W' || kind == 'V' || kind == 'u') {
      table.defined.push_back(name);
    } else if (kind >= 'A' && kind <= 'Z') {
      table.defined.push_back(name);
      table.strong.push_back(name);
    }
  }
  return table;
}

std::vector<Fault> symbolFaults(const std::map<std::string, SymbolTable>& libraries) {
  // symbol -> the lowest layer that defines it in any way, and the lowest that defines it once
  std::map<std::string, int> anyDefinition;
  std::map<std::string, int> strongDefinition;
  for (const auto& [folder, table] : libraries) {
    const std::optional<int> layer = layerOf(folder);
    if (!layer) continue;
    for (const std::string& symbol : table.defined) {
      auto [it, added] = anyDefinition.emplace(symbol, *layer);
      // Keeps the lowest layer: defined in viewer (5) and sheet (2), a symbol counts as 2 in
      // whatever order the libraries come.
      if (!added) it->second = std::min(it->second, *layer);
    }
    for (const std::string& symbol : table.strong) {
      auto [it, added] = strongDefinition.emplace(symbol, *layer);
      if (!added) it->second = std::min(it->second, *layer);
    }
  }
  std::vector<Fault> faults;
  for (const auto& [folder, table] : libraries) {
    const std::optional<int> layer = layerOf(folder);
    if (!layer) continue;
    // Several object files of one library may need the same symbol; it is reported once for each
    // library.
    std::set<std::string> told;
    for (const std::string& symbol : table.needed) {
      // Only the program's own functions and data: the rest comes from outside its layers.
      if (symbol.find("6gridly") == std::string::npos || !told.insert(symbol).second) continue;
      const auto any = anyDefinition.find(symbol);
      if (any != anyDefinition.end() && any->second <= *layer) continue;
      const auto strong = strongDefinition.find(symbol);
      // With weak definitions only, as inline functions and templates have, no single layer owns
      // the symbol and no fault is raised. parseSymbols lists strong symbols as defined too, so a
      // strong layer found here is above this one.
      if (strong == strongDefinition.end()) continue;
      faults.push_back(Fault{libraryOf(folder), 0,
                             "needs " + demangled(symbol) + ", which only " +
                                 libraryOf(layerFolders()[static_cast<size_t>(strong->second)]) +
                                 " defines, a layer above it"});
    }
  }
  return faults;
}

}  // namespace gridly::layers
