#pragma once
// How the file list's directory search turns what it finds into entries. Its rules: the
// file specification it runs with, which entries it keeps, the names each is shown and
// opened by, and what it says when it keeps none. Nothing here touches a file system: the search in
// file_list.cpp asks the DosFiles and hands each entry found to these rules.

#include <optional>
#include <string>
#include <vector>

#include "files/file_list.h"

namespace gridly {

struct DirectoryEntry;

struct SearchRules {
  /// What every entry's path begins with: drive, ":", the folder and a "\".
  std::string prefix;
  /// The user's own file specification: every entry found is kept. Otherwise (the
  /// default "*.WK*") only names whose extension is .WKS or .WK1.
  bool fileSpecGiven = false;
  /// The file specification names one file (no wildcard in it or in its completion): only
  /// the entry of that name is kept, though its 8.3 form may find others.
  bool plainName = false;
  /// The last part of the file specification as the user gave it, in ASCII upper case.
  std::string givenName;
};

/// The file specification a search runs with, from the completion of the user's: a last
/// folder part "*.*" (which completion turns into "...\*.*\*.*") is the search "*.*"
/// itself.
std::string searchSpec(std::string completed);

/// The search for every file of a folder that a host name reached (`folderPath`, with or
/// without its "\").
std::string folderSearchSpec(const std::string& folderPath);

/// The rules of a search for `spec` (completed, see searchSpec) when the user gave `given`.
SearchRules searchRules(const std::string& spec, const std::string& given, bool fileSpecGiven);

/// The entry for what a search found, `found` being its 8.3 name as the search reports it
/// and `entry` the rest of it; nothing when the rules leave it out. An entry whose 8.3 form
/// other files of its folder share is opened by its own host name, which reaches it
/// whichever of them the form reaches, and shown by that name in upper case, as DOS names
/// are shown; so is a file the user named by its long name. Every entry is shown in upper
/// case (shownInUpperCase).
std::optional<FileEntry> searchEntry(const SearchRules& rules, const std::string& found,
                                     const DirectoryEntry& entry, std::string stamp);

/// The lines that say why a search for `spec` kept nothing, the help hint last.
std::vector<std::string> nothingFoundLines(bool fileSpecGiven, const std::string& spec);

/// A DOS name as the program shows it: upper case, the code page's accented letters among
/// them (CAFÉ.WK1, not CAFé.WK1), as DOS's own table gave them. Matching and the 8.3 forms
/// fold a-z only; this is for the eye alone, so an entry shown so is opened by the name
/// found.
std::string shownInUpperCase(const std::string& name);

/// An entry shown as `shown` that `opened` opens, the host path kept only where they differ.
FileEntry makeEntry(std::string shown, std::string stamp, std::string opened);

}  // namespace gridly
