#include "files/file_list.h"

#include <algorithm>
#include <optional>

#include "files/dos_files.h"
#include "files/file_spec.h"
#include "files/host_text.h"
#include "files/search_rules.h"
#include "files/text_lines.h"
#include "platform/ascii_text.h"
#include "platform/clock.h"

namespace gridly {

namespace {

// Two decimal digits with a leading zero, of the value's last two digits.
void writeTwoDigits(std::string& text, size_t at, int value) {
  const int digits = ((value % 100) + 100) % 100;
  const char pair[2] = {static_cast<char>('0' + digits / 10), static_cast<char>('0' + digits % 10)};
  for (size_t i = 0; i < 2 && at + i < text.size(); ++i) text[at + i] = pair[i];
}

void writeChar(std::string& text, size_t at, char ch) {
  if (at < text.size()) text[at] = ch;
}

// The list being built: its entries up to the file system's limit, and the lines to print.
class ListBuilder {
 public:
  explicit ListBuilder(int limit) : limit_(limit) {}

  // Adds an entry unless the list is full. Beyond the last file it has room for nothing
  // more is taken, and one line says so; false then, and the caller stops looking.
  bool add(FileEntry entry) {
    FileList& list = result_.list;
    if (limit_ > 0 && list.fileCount() >= limit_) {
      const std::string count = std::to_string(limit_);
      say("More than " + count + " files found; only the first " + count + " are listed");
      return false;
    }
    list.entries.push_back(std::move(entry));
    return true;
  }
  bool empty() const { return result_.list.entries.empty(); }
  void say(std::string line) { result_.messages.push_back(std::move(line)); }
  void sayAll(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) say(line);
  }
  void setExitCode(int code) { result_.exitCode = code; }
  FileListResult take() { return std::move(result_); }

 private:
  int limit_;
  FileListResult result_;
};

// The stamp of a named file from its own date and time; nullopt when it cannot be opened
// (it vanished after the existence test).
std::optional<std::string> stampOfFile(DosFiles& files, Clock& clock, const std::string& name) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  files.fileDate(name, month, day, year);
  files.fileTime(name, hour, minute, second);
  if (month == -1 || hour == -1) return std::nullopt;
  std::string date = "xx/xx/xx";
  fillDate(month, day, year, date, clock);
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
FileListResult fromListFile(DosFiles& files, Clock& clock, const std::string& listFile,
                            const std::string& listFileAsWritten) {
  ListBuilder built(files.fileListLimit());
  if (!files.fileExists(listFileAsWritten)) {
    built.sayAll({"Could not find " + listFile, kHelpHint});
    return built.take();
  }
  std::unique_ptr<ReadableFile> file = files.openForReading(listFileAsWritten);
  if (!file) {
    // It existed a moment ago; the user learns that it is there but cannot be read.
    built.sayAll({"Could not read " + listFile, kHelpHint});
    return built.take();
  }
  for (std::string line : readTextLines(*file)) {
    line = std::string(withoutLeadingBlanks(line));
    if (!files.fileExists(line)) continue;
    std::optional<std::string> stamp = stampOfFile(files, clock, line);
    if (!stamp) continue;
    // The line is host text: shown in code page glyphs, it opens as written.
    if (!built.add(makeEntry(shownHostText(line), *stamp, line))) break;
  }
  if (built.empty()) built.sayAll({"Could not find any files specified in " + listFile, kHelpHint});
  return built.take();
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

FileListResult fromSearch(DosFiles& files, const FileQuery& query) {
  ListBuilder built(files.fileListLimit());
  // A name the user gave that reaches a file as the host writes its names is that file, a
  // folder that folder, whatever its dots, blanks and letters, before completion cuts it to
  // 8.3 and searches for that.
  std::optional<NamedEntry> named;
  if (query.fileSpecGiven && !query.hostFileSpec.empty()) {
    named = files.findByHostName(query.hostFileSpec);
  }
  if (named && (named->entry.attributes & attributes::kDirectory) == 0) {
    built.add(makeEntry(shownInUpperCase(named->shown), stampOfEntry(named->entry), named->path));
    return built.take();
  }

  std::string spec;
  bool searchable = true;
  if (named) {
    spec = folderSearchSpec(named->path);
  } else {
    int code = 0;
    EXTFSPEC(files, query.fileSpec, "", spec, code);  // an unusable one finds nothing
    spec = searchSpec(spec);
    if (query.fileSpecGiven && !wholeHostTextInCp437(query.hostFileSpec)) {
      const std::optional<std::string> search =
          searchWithoutStandIns(files, query.hostFileSpec, query.fileSpec);
      searchable = search.has_value();
      if (search) spec = *search;
    }
  }
  const SearchRules rules = searchRules(spec, query.fileSpec, query.fileSpecGiven);
  SearchState state;
  for (int error = searchable ? files.findFirst(state, spec, 0) : dos_errors::kFileNotFound;
       error == 0; error = files.findNext(state)) {
    std::optional<FileEntry> entry =
        searchEntry(rules, entryName(state), *currentEntry(state), stampOfEntry(state));
    if (entry && !built.add(std::move(*entry))) break;
  }
  if (built.empty()) {
    built.sayAll(nothingFoundLines(query.fileSpecGiven, spec));
    if (query.fileSpecGiven) built.setExitCode(kExitNoFileMatched);
  }
  return built.take();
}

}  // namespace

FileListResult buildFileList(DosFiles& files, Clock& clock, const FileQuery& query) {
  if (!query.listFile.empty()) {
    return fromListFile(files, clock, query.listFile,
                        query.hostListFile.empty() ? query.listFile : query.hostListFile);
  }
  return fromSearch(files, query);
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
