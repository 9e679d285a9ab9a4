#pragma once
// FileList: the files the per-file cycle shows one after the other, built once from the
// command line's file argument (a list file, a file specification, or every .WKS and .WK1).

#include <string>
#include <vector>

namespace gridly {

class Clock;
struct Program;

struct FileEntry {
  std::string path;   ///< the name the cycle shows, and opens unless `hostPath` is given
  std::string stamp;  ///< "mm/dd/yy hh:mm"
  /// The name that opens the file where `path`, in the upper case and code page glyphs the
  /// program shows, cannot reach it: one of two host names that differ in letter case only,
  /// or a host name with characters the code page lacks. Empty otherwise.
  std::string hostPath{};

  const std::string& openedPath() const { return hostPath.empty() ? path : hostPath; }
};

struct FileList {
  /// The room MS-DOS left for the list; a file system may lift it (DosFiles::fileListLimit).
  static constexpr int kCapacity = 100;
  std::vector<FileEntry> entries;
  int fileCount() const { return static_cast<int>(entries.size()); }
};

/// Builds the FileList from the StartupOptions. When it comes out empty the reason and the
/// help hint have been printed (and exit code 2 set when the user's own file specification
/// matched nothing).
FileList buildFileList(Program& program);

/// Writes month/day/year into a template such as "xx/xx/xx" from its first character,
/// never beyond its length; month 0 stands for today's date from `clock`.
void fillDate(int month, int day, int year, std::string& dateTemplate, Clock& clock);
/// Writes hh:mm:ss into a template from its first character, never beyond its length.
void fillTime(int hour, int minute, int second, std::string& timeTemplate);

}  // namespace gridly
