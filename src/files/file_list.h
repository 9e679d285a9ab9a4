#pragma once
// FileList: the files the per-file cycle shows one after the other, built once from the
// command line's file argument (a list file, a file specification, or every .WKS and .WK1).
// Building it prints nothing: the lines that say why a list came out empty (or that it is
// full) come back with it, for the caller to print.

#include <string>
#include <vector>

namespace gridly {

class Clock;
class DosFiles;

struct FileEntry {
  std::string path;   ///< the name the cycle shows, and opens unless `hostPath` is given
  std::string stamp;  ///< "mm/dd/yy hh:mm"
  /// The name that opens the file where `path`, in the upper case and code page glyphs the
  /// program shows, cannot reach it: one of two host names that differ in letter case only,
  /// or a host name with characters the code page lacks. Empty otherwise.
  std::string hostPath{};

  const std::string& openedPath() const { return hostPath.empty() ? path : hostPath; }
  bool operator==(const FileEntry&) const = default;
};

struct FileList {
  /// The room MS-DOS left for the list; a file system may lift it (DosFiles::fileListLimit).
  static constexpr int kCapacity = 100;
  std::vector<FileEntry> entries;
  int fileCount() const { return static_cast<int>(entries.size()); }
};

/// What the user named for the list: a list file, else a file specification.
struct FileQuery {
  std::string fileSpec = "*.WK*";  ///< as read: upper case, code page 437
  /// The file specification is the user's own; false: the default "*.WK*", which keeps only
  /// .WKS and .WK1 names.
  bool fileSpecGiven = false;
  std::string listFile;  ///< after "@", as read; empty: no list file
  /// The same two as the host gave them (empty: as read), so that they reach a host name
  /// with its own letters.
  std::string hostFileSpec;
  std::string hostListFile;
};

/// The line that ends every message about a command line that led nowhere.
inline constexpr char kHelpHint[] = "Say \"GRIDLY /?\" to get help.";

/// The exit code of a run whose own file specification matched no file.
constexpr int kExitNoFileMatched = 2;

struct FileListResult {
  FileList list;
  /// The lines to print, in order: for an empty list the reason and the help hint; for a
  /// list that reached the file system's limit, a line that says so.
  std::vector<std::string> messages;
  /// kExitNoFileMatched when the user's own file specification matched nothing, else 0.
  int exitCode = 0;
};

/// Builds the FileList that `query` names, from `files`; `clock` gives today's date for a
/// listed file whose recorded month is 0.
FileListResult buildFileList(DosFiles& files, Clock& clock, const FileQuery& query);

/// Writes month/day/year into a template such as "xx/xx/xx" from its first character,
/// never beyond its length; month 0 stands for today's date from `clock`.
void fillDate(int month, int day, int year, std::string& dateTemplate, Clock& clock);
/// Writes hh:mm:ss into a template from its first character, never beyond its length.
void fillTime(int hour, int minute, int second, std::string& timeTemplate);

}  // namespace gridly
