// DOS names, file specifications and searches on the host's own file system, inside a folder
// tree of awkward names made for the run (names that share a short form, blanks, dots,
// characters DOS names cannot hold, UTF-8, a hidden entry, a deep folder, links that loop
// or lead nowhere, a FIFO that must never be opened). The process works in that tree, so
// relative names stay in it; everything here only looks. An entry a name reaches is
// there, its DOS form leads back to it, what is called a file or a folder is one, a
// search ends and finds short names, and EXTFSPEC keeps to its codes. Since the target
// works inside its tree, the corpus and artifact folders must be given as absolute paths
// (scripts/fuzz does).
//
// Input: a flags byte (search attributes), then the DOS name.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_spec.h"
#include "files/host_dos_files.h"
#include "files/host_path_resolver.h"
#include "fuzz_input.h"

namespace gridly::fuzz {
namespace {

void makeTree(const std::string& root) {
  const char* const files[] = {
      "Sales 1993.wk1",
      "sales 1993.WK1",
      "SALES199.WK1",
      "a.b.wk1",
      "README",
      ".hidden.wk1",
      "UPPER.WKS",
      "lower.wks",
      "x+y;z=[1].wk1",
      "  blanks  .wk1",
      "\xC3\xBC-umlaut.wk1",
      "\xC3\x9C-UMLAUT.WK1",
      "caf\xC3\xA9 au lait.wk1",
      // Two literals, so that the A is not read as part of the hex escape.
      ("CAF\xC3\x89"
       "AULA.WK1"),
      "\001ctrl.wk1",
      "trailing.",
      "very long folder name/inner file.wk1",
      "dir.with.dots/x.wk1",
      "SUB/DEEP/deeper/deepest.wk1",
      "quarterly report.wk1",
  };
  for (const char* name : files) {
    const std::string path = root + "/" + name;
    const size_t slash = path.rfind('/');
    std::string folder = path.substr(0, slash);
    for (size_t at = root.size() + 1; at <= folder.size(); ++at) {
      if (at == folder.size() || folder[at] == '/') ::mkdir(folder.substr(0, at).c_str(), 0755);
    }
    std::ofstream(path, std::ios::binary) << "bytes";
  }
  ::mkdir((root + "/EMPTY").c_str(), 0755);
  ::symlink(".", (root + "/loop").c_str());
  ::symlink("nowhere", (root + "/dangling.wk1").c_str());
  ::mkfifo((root + "/pipe.wk1").c_str(), 0644);
}

// The tree, made once per run, entered, and removed at the exit. The name is never freed,
// so that the removal at the exit can still read it.
const std::string& treeRoot() {
  static const std::string& root = *new std::string([] {
    std::string pattern = "/tmp/gfuzzXXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    makeTree(pattern);
    if (::chdir(pattern.c_str()) != 0) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(treeRoot(), ignored);
    });
    return pattern;
  }());
  return root;
}

bool isEightThree(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return !name.empty() && name.size() <= 8;
  return dot >= 1 && dot <= 8 && name.size() - dot - 1 <= 3 &&
         name.find('.', dot + 1) == std::string::npos;
}

}  // namespace
}  // namespace gridly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridly;
  using namespace gridly::fuzz;
  treeRoot();
  FuzzInput input(data, size);
  const uint8_t flags = input.byte();
  const std::string name = input.rest();
  if (name.size() > 512) return 0;

  HostPathResolver resolver;
  if (const std::optional<HostLocation> found = resolver.existing(name)) {
    struct stat info {};
    require(::lstat(found->path().c_str(), &info) == 0, "an entry a name reaches is there");
    const std::string back = "C:" + resolver.dosForm(found->path());
    const std::optional<HostLocation> again = resolver.existing(back);
    require(again && again->path() == found->path(), "the DOS form leads back to the entry");
  }
  if (const std::optional<HostLocation> target = resolver.target(name)) {
    if (!target->exists) {
      struct stat info {};
      require(::lstat(target->path().c_str(), &info) != 0, "a new entry is not there yet");
    }
  }

  HostDosFiles files;
  if (files.fileExists(name)) {
    const std::optional<HostLocation> found = resolver.existing(name);
    struct stat info {};
    require(found && ::stat(found->path().c_str(), &info) == 0 && S_ISREG(info.st_mode),
            "what exists as a file is an ordinary file");
  }
  if (files.isDirectory(name) && name.size() > 3) {
    const std::optional<HostLocation> found = resolver.existing(name);
    struct stat info {};
    require(found && ::stat(found->path().c_str(), &info) == 0 && S_ISDIR(info.st_mode),
            "what is called a folder is one");
  }

  // Only searches inside the tree: the root's folders are the host's, and large.
  if (name.find_first_of("/\\:") == std::string::npos || name.rfind("SUB\\", 0) == 0) {
    SearchState state;
    int found = 0;
    const int attributes = flags & (attributes::kDirectory | attributes::kHidden |
                                    attributes::kSystem | attributes::kReadOnly);
    for (int error = files.findFirst(state, name, attributes); error == 0;
         error = files.findNext(state)) {
      require(++found <= 1000, "a search ends");
      require(isEightThree(entryName(state)), "a search finds short names");
      const DirectoryEntry& entry = *currentEntry(state);
      require(entry.sharesName || entry.reachedByName,
              "an entry alone with its form is reached by it");
      if (entry.reachedByName) {
        const std::string folder = name.substr(0, name.find_last_of('\\') + 1);
        const std::optional<HostLocation> reached = resolver.existing(folder + entryName(state));
        require(reached && !reached->parts.empty() && reached->parts.back() == entry.hostName,
                "the found name reaches the entry found");
      }
    }
  }

  std::string spec;
  int code = 99;
  EXTFSPEC(files, name, "", spec, code);
  require(code >= -1 && code <= 2, "EXTFSPEC gives one of its codes");
  require(files.currentDrive() == "C", "drive C stays current");
  return 0;
}
