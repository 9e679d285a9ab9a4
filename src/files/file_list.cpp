#include "files/file_list.h"

#include <algorithm>
#include <optional>

#include "files/dos_files.h"
#include "files/dos_text.h"
#include "files/file_spec.h"
#include "files/host_text.h"
#include "files/text_lines.h"
#include "platform/clock.h"
#include "platform/text_screen.h"
#include "startup/program.h"

namespace gridly {

namespace {

const char kHelpHint[] = "Say \"GRIDLY /?\" to get help.";
const char kDefaultSpecFailed[] =
    "Since no file specification made, looked for *.WK* without success";

// Two decimal digits with a leading zero, of the value's last two digits.
void writeTwoDigits(std::string& text, size_t at, int value) {
  const int digits = ((value % 100) + 100) % 100;
  const char pair[2] = {static_cast<char>('0' + digits / 10), static_cast<char>('0' + digits % 10)};
  for (size_t i = 0; i < 2 && at + i < text.size(); ++i) text[at + i] = pair[i];
}

void writeChar(std::string& text, size_t at, char ch) {
  if (at < text.size()) text[at] = ch;
}

void printLine(Program& program, const std::string& line) {
  program.screen.writeText(line, true);
}

// Adds an entry unless the list is full, on a file system that limits it. Beyond the last
// file it has room for nothing more is taken, and one line says so the first time.
bool addEntry(Program& program, FileList& list, FileEntry entry, bool& toldFull) {
  const int limit = program.files.fileListLimit();
  if (limit > 0 && list.fileCount() >= limit) {
    if (!toldFull) {
      const std::string count = std::to_string(limit);
      printLine(program,
                "More than " + count + " files found; only the first " + count + " are listed");
      toldFull = true;
    }
    return false;
  }
  list.entries.push_back(std::move(entry));
  return true;
}

// An entry shown as `shown` that `opened` opens, kept apart only where they differ.
FileEntry makeEntry(std::string shown, std::string stamp, std::string opened) {
  if (opened == shown) opened.clear();
  return FileEntry{std::move(shown), std::move(stamp), std::move(opened)};
}

// The stamp of a named file from its own date and time; nullopt when it cannot be opened
// (it vanished after the existence test).
std::optional<std::string> stampOfFile(Program& program, const std::string& name) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  program.files.fileDate(name, month, day, year);
  program.files.fileTime(name, hour, minute, second);
  if (month == -1 || hour == -1) return std::nullopt;
  std::string date = "xx/xx/xx";
  fillDate(month, day, year, date, program.clock);
  std::string time = "xx:xx";
  fillTime(hour, minute, second, time);
  return date + " " + time;
}

// The stamp of the entry a search just found, from its "mm-dd-yyyy" and "hh:mm:ss".
std::string stampOfEntry(const SearchState& state) {
  const std::string date = entryDate(state);
  const std::string time = entryTime(state);
  return date.substr(0, 2) + "/" + date.substr(3, 2) + "/" + date.substr(8, 2) + " " +
         time.substr(0, 5);
}

// The stamp of an entry found otherwise, made the way a search's is.
std::string stampOfEntry(const DirectoryEntry& entry) {
  SearchState state;
  storeEntry(state, entry);
  return stampOfEntry(state);
}

// `listFile` is the name the messages give; `listFileAsWritten` the one that opens it.
FileList fromListFile(Program& program, const std::string& listFile,
                      const std::string& listFileAsWritten) {
  FileList list;
  if (!program.files.fileExists(listFileAsWritten)) {
    printLine(program, "Could not find " + listFile);
    printLine(program, kHelpHint);
    return list;
  }
  std::unique_ptr<ReadableFile> file = program.files.openForReading(listFileAsWritten);
  if (!file) {
    // It existed a moment ago; the user learns that it is there but cannot be read.
    printLine(program, "Could not read " + listFile);
    printLine(program, kHelpHint);
    return list;
  }
  bool toldFull = false;
  for (std::string line : readTextLines(*file)) {
    line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
    if (!program.files.fileExists(line)) continue;
    std::optional<std::string> stamp = stampOfFile(program, line);
    if (!stamp) continue;
    // The line is host text: shown in code page glyphs, it opens as written.
    FileEntry entry = makeEntry(shownHostText(line), *stamp, line);
    if (!addEntry(program, list, std::move(entry), toldFull)) break;
  }
  if (list.entries.empty()) {
    printLine(program, "Could not find any files specified in " + listFile);
    printLine(program, kHelpHint);
  }
  return list;
}

// The search for a file specification holding a character the code page lacks. Its DOS
// form has "_" for that character, as 8.3 forms do, which stands for any such character
// and the "_" itself: searched for, it would find other files than the one named. So such
// a name reaches a file only by its host name (which the caller has tried), or, when the
// character is in a folder of the path only, by a search in that folder reached by its
// host name. nullopt: nothing can be searched for.
std::optional<std::string> searchWithoutStandIns(DosFiles& files, const std::string& hostSpec,
                                                 const std::string& spec) {
  const size_t separator = hostSpec.find_last_of("\\/");
  if (separator == std::string::npos || separator == 0) return std::nullopt;
  if (!wholeHostTextInCp437(hostSpec.substr(separator + 1))) return std::nullopt;
  const std::optional<NamedEntry> folder = files.findByHostName(hostSpec.substr(0, separator));
  if (!folder || (folder->entry.attributes & attributes::kDirectory) == 0) return std::nullopt;
  return folder->path + (folder->path.ends_with('\\') ? "" : "\\") +
         spec.substr(spec.find_last_of("\\/") + 1);
}

FileList fromSearch(Program& program) {
  FileList list;
  const StartupOptions& options = program.options;
  // A name the user gave that reaches a file as the host writes its names is that file, a
  // folder that folder, whatever its dots, blanks and letters, before completion cuts it to
  // 8.3 and searches for that.
  std::optional<NamedEntry> named;
  if (options.fileSpecGiven && !options.hostFileSpec.empty()) {
    named = program.files.findByHostName(options.hostFileSpec);
  }
  if (named && (named->entry.attributes & attributes::kDirectory) == 0) {
    list.entries.push_back(makeEntry(named->shown, stampOfEntry(named->entry), named->path));
    return list;
  }

  std::string spec;
  bool searchable = true;
  if (named) {
    spec = named->path + (named->path.ends_with('\\') ? "*.*" : "\\*.*");
  } else {
    int code = 0;
    EXTFSPEC(program.files, options.fileSpec, "", spec, code);  // an unusable one finds nothing
    const std::string doubled = "*.*\\*.*";
    if (spec.ends_with(doubled)) spec.resize(spec.size() - 4);
    if (options.fileSpecGiven && !wholeHostTextInCp437(options.hostFileSpec)) {
      const std::optional<std::string> search =
          searchWithoutStandIns(program.files, options.hostFileSpec, options.fileSpec);
      searchable = search.has_value();
      if (search) spec = *search;
    }
  }

  // The folder buffer is as wide as the whole file specification: host paths are not cut.
  std::string drive(1, ' ');
  std::string folder(spec.size(), ' ');
  std::string name(12, ' ');
  int driveLength = 0, folderLength = 0, nameLength = 0;
  PARSEFSP(spec, drive, driveLength, folder, folderLength, name, nameLength);
  std::string prefix = drive.substr(0, 1) + ":" + folder.substr(0, folderLength);
  if (!prefix.ends_with('\\')) prefix += "\\";

  // A plain file name stands for one file. Completion cuts it to its 8.3 form, which names
  // the same file on MS-DOS; but on the host a long name can share that form with other
  // files of its folder: of the entries the form finds, only the one named is taken. (A
  // folder given as the file specification completes to a search with wildcards.)
  const std::string& given = options.fileSpec;
  const bool plainName = (given + spec).find_first_of("*?") == std::string::npos;
  const std::string givenName = upperAscii(given.substr(given.find_last_of("\\/:") + 1));
  bool toldFull = false;
  SearchState state;
  for (int error = searchable ? program.files.findFirst(state, spec, 0) : dos_errors::kFileNotFound;
       error == 0; error = program.files.findNext(state)) {
    const std::string found = entryName(state);
    if (!options.fileSpecGiven) {
      const size_t dot = found.find('.');
      const std::string extension = dot == std::string::npos ? std::string() : found.substr(dot);
      if (extension != ".WKS" && extension != ".WK1") continue;
    }
    const DirectoryEntry& current = *currentEntry(state);
    const std::string hostName = upperAscii(shownHostText(current.hostName));
    if (plainName && !current.hostName.empty() && hostName != givenName &&
        !(current.reachedByName && found == givenName)) {
      continue;
    }
    // An entry whose 8.3 form other files of its folder share is opened by its own host
    // name, which reaches it whichever of them the form reaches, and shown by that name in
    // upper case, as DOS names are shown (so two names that differ in letter case only look
    // alike); so is a file the user named by its long name.
    const bool byHostName =
        !hostName.empty() && (current.sharesName || (plainName && hostName == givenName));
    FileEntry entry = makeEntry(prefix + (byHostName ? hostName : found), stampOfEntry(state),
                                prefix + (byHostName ? current.hostName : found));
    if (!addEntry(program, list, std::move(entry), toldFull)) break;
  }
  if (list.entries.empty()) {
    if (options.fileSpecGiven) {
      printLine(program, "No files found matching " + spec + " file specification.");
      setExitCode(program, 2);
    } else {
      printLine(program, kDefaultSpecFailed);
    }
    printLine(program, kHelpHint);
  }
  return list;
}

}  // namespace

FileList buildFileList(Program& program) {
  const StartupOptions& options = program.options;
  if (!options.listFile.empty()) {
    return fromListFile(program, options.listFile,
                        options.hostListFile.empty() ? options.listFile : options.hostListFile);
  }
  return fromSearch(program);
}

void fillDate(int month, int day, int year, std::string& dateTemplate, Clock& clock) {
  if (dateTemplate.size() < 8) return;
  const char separator = dateTemplate[2];
  if (month == 0) {
    const CalendarDate today = clock.today();
    month = today.month;
    day = today.day;
    year = today.year;
  } else if (year < 80) {
    year += 2000;
  } else if (year <= 100) {
    year += 1900;
  }
  writeTwoDigits(dateTemplate, 0, month);
  writeChar(dateTemplate, 2, separator);
  writeTwoDigits(dateTemplate, 3, day);
  writeChar(dateTemplate, 5, separator);
  if (dateTemplate.size() - 6 < 4) {
    writeTwoDigits(dateTemplate, 6, year);
  } else {
    writeTwoDigits(dateTemplate, 6, year / 100);
    writeTwoDigits(dateTemplate, 8, year);
  }
}

void fillTime(int hour, int minute, int second, std::string& timeTemplate) {
  std::string text = "00:00:00";
  writeTwoDigits(text, 0, hour);
  writeTwoDigits(text, 3, minute);
  writeTwoDigits(text, 6, second);
  for (size_t i = 0; i < text.size() && i < timeTemplate.size(); ++i) timeTemplate[i] = text[i];
}

}  // namespace gridly
