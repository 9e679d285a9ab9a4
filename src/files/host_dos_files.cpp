#include "files/host_dos_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>

#include "files/dos_wildcard.h"
#include "files/host_file_streams.h"
#include "files/host_letter_case.h"
#include "files/host_path_at.h"
#include "files/host_path_resolver.h"
#include "files/host_text.h"
#include "files/short_name.h"
#include "platform/ascii_text.h"

namespace gridly {

namespace {

// A modification time as the DOS directory holds it.
struct DosClock {
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  uint16_t date() const { return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day); }
  uint16_t time() const {
    return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
  }
};

DosClock dosClock(std::time_t when) {
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return {};
  DosClock clock{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                 local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59) / 2 * 2};
  // The directory's year field counts 7 bits from 1980: earlier and later times are pinned
  // to its ends rather than wrapped into nonsense dates.
  if (clock.year < 1980) return {};
  if (clock.year > 2107) return {2107, 12, 31, 23, 59, 58};
  return clock;
}

// The clock of a file that can be opened for reading, as fileExists would open it.
std::optional<DosClock> fileClock(const std::string& name) {
  const std::optional<HostLocation> location = HostPathResolver().existing(name);
  if (!location) return std::nullopt;
  const std::string path = location->path();
  if (!openHostFileForReading(path)) return std::nullopt;
  struct stat info {};
  if (!statHostPath(path, info)) return std::nullopt;
  return dosClock(info.st_mtime);
}

bool isDriveOnly(const std::string& path) {
  if (path.size() < 2 || path[1] != ':') return false;
  return path.size() == 2 || (path.size() == 3 && (path[2] == '\\' || path[2] == '/'));
}

// A folder entry as a search reports it, when it is a file or a folder; `form` its 8.3 form.
std::optional<DirectoryEntry> describeEntry(const std::string& folderPath, const std::string& name,
                                            const std::string& form) {
  struct stat info {};
  if (!statHostPath(joinHostPath(folderPath, name), info)) return std::nullopt;
  uint8_t bits = 0;
  if (S_ISDIR(info.st_mode)) {
    bits = attributes::kDirectory;
  } else if (S_ISREG(info.st_mode)) {
    bits = attributes::kArchive;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) bits |= attributes::kReadOnly;
  } else {
    return std::nullopt;
  }
  if (isHiddenName(name)) bits |= attributes::kHidden;
  const DosClock clock = dosClock(info.st_mtime);
  const uint32_t size =
      static_cast<uint32_t>(std::min<off_t>(info.st_size, static_cast<off_t>(UINT32_MAX)));
  return DirectoryEntry{form, clock.date(), clock.time(), bits, size, name, false, true};
}

// Adds a folder entry to the search when it is a file or folder that `attributes` asks for.
// `shared`: other entries have the 8.3 form `form` too; `reached`: the form leads to this one.
void addMatch(SearchState& state, const std::string& folderPath, const std::string& name,
              const std::string& form, bool shared, bool reached, int attributes) {
  std::optional<DirectoryEntry> entry = describeEntry(folderPath, name, form);
  if (!entry) return;
  const int restricted = attributes::kDirectory | attributes::kHidden | attributes::kSystem;
  if ((entry->attributes & restricted & ~attributes) != 0) return;
  entry->sharesName = shared;
  entry->reachedByName = reached;
  state.matches.push_back(std::move(*entry));
}

}  // namespace

bool HostDosFiles::fileExists(const std::string& name) {
  const std::optional<HostLocation> location = HostPathResolver().existing(name);
  return location && openHostFileForReading(location->path()) != nullptr;
}

bool HostDosFiles::writeTargetExists(const std::string& name) {
  const std::optional<HostLocation> location = HostPathResolver().target(name);
  if (!location || !location->exists || location->parts.empty()) return false;
  const std::string path = location->path();
  struct stat info {};
  if (!statHostPath(path, info, false)) return false;
  // A link to a folder is a folder here, as the completion of the name takes it.
  return !S_ISDIR(info.st_mode) && !(statHostPath(path, info) && S_ISDIR(info.st_mode));
}

std::optional<NamedEntry> HostDosFiles::findByHostName(const std::string& name) {
  const std::string text = name.substr(0, name.find('\0'));
  if (text.empty() || hasWildcard(text)) return std::nullopt;
  const HostPathResolver resolver;
  const std::optional<HostLocation> location = resolver.existingAsWritten(text);
  if (!location) return std::nullopt;
  const std::string path = location->path();
  const std::string leaf = location->parts.empty() ? std::string() : location->parts.back();
  const std::string folderPath = path.substr(0, std::max<size_t>(path.rfind('/'), 1));
  std::optional<DirectoryEntry> entry =
      describeEntry(folderPath, leaf.empty() ? "." : leaf, shortName(leaf));
  if (!entry) return std::nullopt;
  // A folder is shown as every folder of a path is, by the DOS form that leads back to it.
  if (entry->attributes & attributes::kDirectory) {
    const std::string form = "C:" + resolver.dosForm(path);
    return NamedEntry{form, form, std::move(*entry)};
  }
  // The own name must stand in the path as one part: a host name can hold a backslash.
  if (leaf.find('\\') != std::string::npos) return std::nullopt;
  std::string prefix = "C:" + resolver.dosForm(folderPath);
  if (!prefix.ends_with('\\')) prefix += "\\";
  return NamedEntry{prefix + leaf, prefix + asciiUpper(shownHostText(leaf)), std::move(*entry)};
}

int HostDosFiles::findFirst(SearchState& state, const std::string& spec, int attributes) {
  state.matches.clear();
  state.next = 0;
  const std::string text = spec.substr(0, spec.find('\0'));
  if (text.empty()) return dos_errors::kFileNotFound;
  const size_t lastSeparator = text.find_last_of("\\/");
  size_t patternStart = lastSeparator == std::string::npos ? 0 : lastSeparator + 1;
  if (patternStart == 0 && text.size() >= 2 && text[1] == ':') patternStart = 2;
  const std::string pattern = text.substr(patternStart);

  const HostPathResolver resolver;
  const std::optional<HostLocation> folder = resolver.folder(text.substr(0, patternStart));
  if (!folder) return dos_errors::kPathNotFound;
  if (pattern.empty()) return dos_errors::kFileNotFound;

  // Names whose 8.3 forms coincide, or differ only in letter case, answer to one another's
  // forms: all are listed, each with its host name, which reaches it exactly where the
  // form reaches only one of them. Such names are looked for in the whole folder, since
  // a name the pattern leaves out can still be the one a form reaches.
  const std::string folderPath = folder->path();
  std::vector<std::string> names = listHostFolder(folderPath);
  std::sort(names.begin(), names.end());  // entries of one form in name order too
  std::map<std::string, std::vector<std::string>> byShortName;
  std::map<std::string, std::vector<std::string>> byFormInUpperCase;
  for (const std::string& name : names) {
    const std::string form = shortName(name);
    if (form.empty()) continue;
    byFormInUpperCase[cp437TextInUpperCase(form)].push_back(name);
    if (matchesWildcard(pattern, form)) byShortName[form].push_back(name);
  }
  const std::string_view preferred = resolver.preferredIn(folder->parts);
  for (const auto& [form, sharing] : byShortName) {
    const std::vector<std::string>& alike = byFormInUpperCase[cp437TextInUpperCase(form)];
    const std::string& reached = alike[*pickEntry(alike, form, preferred)];
    for (const std::string& name : sharing) {
      addMatch(state, folderPath, name, form, alike.size() > 1, name == reached, attributes);
    }
  }
  if (state.matches.empty()) return dos_errors::kFileNotFound;
  return findNext(state);
}

int HostDosFiles::findNext(SearchState& state) {
  if (state.next >= state.matches.size()) return dos_errors::kNoMoreFiles;
  storeEntry(state, state.matches[state.next++]);
  return 0;
}

void HostDosFiles::fileDate(const std::string& name, int& month, int& day, int& year) {
  const std::optional<DosClock> clock = fileClock(name);
  if (!clock) {
    month = -1;
    return;
  }
  month = clock->month;
  day = clock->day;
  year = clock->year;
}

void HostDosFiles::fileTime(const std::string& name, int& hour, int& minute, int& second) {
  const std::optional<DosClock> clock = fileClock(name);
  if (!clock) {
    hour = -1;
    return;
  }
  hour = clock->hour;
  minute = clock->minute;
  second = clock->second;
}

std::string HostDosFiles::programPath() {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<size_t>(length) < buffer.size()) {
      buffer.resize(static_cast<size_t>(length));
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  if (buffer.empty() || buffer[0] != '/') return {};
  return "C:" + HostPathResolver().dosForm(buffer);
}

std::string HostDosFiles::userSettingsFolder() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  std::string folder;
  if (configHome != nullptr && configHome[0] == '/') {
    folder = configHome;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    folder = joinHostPath(home, ".config");
  }
  const std::string form = HostPathResolver().dosForm(joinHostPath(folder, "gridly"));
  return "C:" + form + "\\";
}

std::string HostDosFiles::homeFolder() {
  const HostPathResolver resolver;
  if (!resolver.homeDir()) return {};
  const std::string form = resolver.dosForm(HostLocation{*resolver.homeDir()}.path());
  // The root's form is "\", and the home folder's is given without a "\" at its end.
  return "C:" + (form == "\\" ? std::string() : form);
}

std::string HostDosFiles::currentDir(const std::string& drive) {
  if (!drive.empty() && asciiUpper(drive[0]) != 'C') return {};
  return HostPathResolver().currentDir();
}

bool HostDosFiles::isDirectory(const std::string& path) {
  if (path.empty() || hasWildcard(path)) return false;
  if (path == "\\") return true;
  if (isDriveOnly(path)) return asciiUpper(path[0]) == 'C';
  const std::optional<HostLocation> location = HostPathResolver().existing(path);
  if (!location) return false;
  struct stat info {};
  return statHostPath(location->path(), info) && S_ISDIR(info.st_mode);
}

std::optional<std::string> HostDosFiles::hostPath(const std::string& name) {
  // The file that openForReading opens.
  const std::optional<HostLocation> location = HostPathResolver().existing(name);
  if (!location) return std::nullopt;
  return location->path();
}

std::string HostDosFiles::hostName(const std::string& name) {
  const HostPathResolver resolver;
  const std::optional<HostLocation> location = resolver.existing(name);
  return location ? resolver.pathFromWorkingDir(*location) : std::string();
}

std::unique_ptr<ReadableFile> HostDosFiles::openForReading(const std::string& name) {
  const std::optional<HostLocation> location = HostPathResolver().existing(name);
  if (!location) return nullptr;
  return openHostFileForReading(location->path());
}

std::unique_ptr<WritableFile> HostDosFiles::openForWriting(const std::string& name, bool append,
                                                           std::string& message) {
  const std::optional<HostLocation> location = HostPathResolver().target(name);
  if (!location || location->parts.empty()) {
    message = "Cannot write to " + name + " (no such folder, or not a file name)";
    return nullptr;
  }
  std::string reason;
  std::unique_ptr<WritableFile> file =
      openHostFileForWriting(location->path(), !location->exists, append, reason);
  if (!file) message = "Cannot write to " + name + " (" + reason + ")";
  return file;
}

}  // namespace gridly
