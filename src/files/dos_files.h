#pragma once
// DosFiles: the file-system services of the program, with MS-DOS's text forms and error
// values. Abstract so that tests can model drives, current directories, dated files and a
// failing drive (FakeDosFiles); the real one is HostDosFiles, which shows the host file
// system as drive C:. No operation prints anything or prompts: every failure is a result.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/byte_stream.h"

namespace gridly {

/// Search attribute bits (the MS-DOS ones).
namespace attributes {
constexpr int kReadOnly = 0x01;
constexpr int kHidden = 0x02;
constexpr int kSystem = 0x04;
constexpr int kVolume = 0x08;
constexpr int kDirectory = 0x10;
constexpr int kArchive = 0x20;
}  // namespace attributes

/// One entry a directory search found, in MS-DOS directory form.
struct DirectoryEntry {
  std::string name;   ///< the 8.3 name in upper case, name and extension joined by "."
  uint16_t date = 0;  ///< bits 0-4 day, 5-8 month, 9-15 year - 1980
  uint16_t time = 0;  ///< bits 0-4 seconds / 2, 5-10 minutes, 11-15 hours
  uint8_t attributes = 0;
  uint32_t size = 0;
  /// The entry's own name on the host; empty on a drive without host names.
  std::string hostName;
  /// Another entry of the folder has the same 8.3 form, or one that differs from it only in
  /// letter case (each then answers to the other's).
  bool sharesName = false;
  /// False when the 8.3 form reaches another such entry: this one is then reached by its
  /// host name only.
  bool reachedByName = true;
};

/// A directory search in progress. `dta` has the MS-DOS layout (attribute at 21, time at
/// 22, date at 24, size at 26, name at 30) and holds the entry found last; the rest is the
/// search's own bookkeeping.
struct SearchState {
  std::array<uint8_t, 64> dta{};
  std::vector<DirectoryEntry> matches;
  size_t next = 0;
};

/// Copies an entry into the search state's DTA.
void storeEntry(SearchState& state, const DirectoryEntry& entry);
/// The found name (name, ".", extension) in upper case.
std::string entryName(const SearchState& state);
/// "mm-dd-yyyy".
std::string entryDate(const SearchState& state);
/// "hh:mm:ss".
std::string entryTime(const SearchState& state);
/// The entry found last, whole (its host name among the rest).
const DirectoryEntry* currentEntry(const SearchState& state);

/// A file or folder reached by a name as the host writes its names.
struct NamedEntry {
  /// A name that reaches exactly this entry: its folder's DOS form and its own name.
  std::string path;
  /// The same as the program shows it: the folder's DOS form and the entry's own name in
  /// upper case, in code page glyphs.
  std::string shown;
  /// What a search reports of it: date, time, attributes (the directory bit for a folder),
  /// size, its 8.3 form and its host name.
  DirectoryEntry entry;
};

/// MS-DOS error numbers that searches report.
namespace dos_errors {
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kNoMoreFiles = 18;
}  // namespace dos_errors

class DosFiles {
 public:
  virtual ~DosFiles() = default;

  /// True when the file can be opened for reading (a directory or an empty name: false).
  virtual bool fileExists(const std::string& name) = 0;
  /// True when the file that a write to `name` (openForWriting) would open is there already,
  /// whatever its permissions, so that a copy asks before it replaces it; the two resolve
  /// the name alike. A folder is no such file.
  virtual bool writeTargetExists(const std::string& name) = 0;
  /// The ordinary file or folder that `name` reaches when it is read as the host writes its
  /// names: its last part the very name of the entry or the same ignoring case, never an
  /// 8.3 form or a completion. nullopt when there is none (a drive without host names has
  /// none), or the name holds a wildcard.
  virtual std::optional<NamedEntry> findByHostName(const std::string& name) = 0;
  /// The host path of the existing file or folder `name` reaches, as the host writes it
  /// ("/home/me/sales.wk1"), for an output named after it; nullopt when there is none or
  /// the file system has no host names.
  virtual std::optional<std::string> hostPath(const std::string& /*name*/) { return std::nullopt; }
  /// How many files a file list takes from this file system: MS-DOS left the program room
  /// for 100; 0 means every file found.
  virtual int fileListLimit() = 0;
  /// Starts a search; returns 0 when an entry was found (it is in `state`), else a DOS
  /// error number. An empty `spec` gives 2.
  virtual int findFirst(SearchState& state, const std::string& spec, int attributes) = 0;
  /// The next entry of the search; 0 while entries are found, 18 at the end.
  virtual int findNext(SearchState& state) = 0;
  /// The file's date; `month` = -1 when it cannot be opened (day and year untouched).
  virtual void fileDate(const std::string& name, int& month, int& day, int& year) = 0;
  /// The file's time; `hour` = -1 when it cannot be opened (the others untouched).
  virtual void fileTime(const std::string& name, int& hour, int& minute, int& second) = 0;
  /// Full path of the running program in upper case; empty when unavailable.
  virtual std::string programPath() = 0;
  /// The folder of the user's own settings for the program, in DOS form with a "\" at its
  /// end (it need not exist); empty where the platform keeps none, as MS-DOS does.
  virtual std::string userSettingsFolder() { return {}; }
  /// The user's home folder in DOS form, with its drive and without a "\" at its end
  /// ("C:\HOME\ME"), where a name that begins with "~\" or "~/" leads, as the shell reads
  /// such a name; empty where there is none, as on MS-DOS.
  virtual std::string homeFolder() { return {}; }
  /// The current drive's letter.
  virtual std::string currentDrive() = 0;
  /// "\" and the current directory of the drive named by the first character (any case;
  /// empty: the current drive); empty when the drive does not exist.
  virtual std::string currentDir(const std::string& drive) = 0;
  /// Selects the drive; one that does not exist leaves the current drive as it is.
  virtual void changeDrive(const std::string& drive) = 0;
  /// True when the path names an existing directory or a drive root.
  virtual bool isDirectory(const std::string& path) = 0;
  virtual void dosVersion(int& major, int& minor) = 0;

  /// The name of the file a read of `name` opens (openForReading) as the host's shell
  /// writes it: relative to the working folder when the file lies in it, else from the
  /// host's root. Empty where the file system has no host names, or nothing is there.
  virtual std::string hostName(const std::string&) { return {}; }
  /// Opens a file for reading by byte position; null when it cannot be opened.
  virtual std::unique_ptr<ReadableFile> openForReading(const std::string& name) = 0;
  /// Opens a file for writing: emptied (or created) unless `append`, else written after its
  /// last byte (created when missing). Null, with a message for the user, on failure.
  virtual std::unique_ptr<WritableFile> openForWriting(const std::string& name, bool append,
                                                       std::string& message) = 0;
};

}  // namespace gridly
