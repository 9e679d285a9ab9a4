#include "support/fake_dos_files.h"

#include <algorithm>
#include <vector>

#include "files/dos_wildcard.h"
#include "platform/ascii_text.h"
#include "platform/memory_file.h"

namespace gridly {

namespace {

// A part of a name as MS-DOS keeps it: 8 characters of name, 3 of extension.
std::string cutToEightThree(const std::string& part) {
  const size_t dot = part.find('.');
  if (dot == std::string::npos) return part.substr(0, 8);
  return part.substr(0, std::min<size_t>(dot, 8)) + "." + part.substr(dot + 1, 3);
}

// "C:\A\B" -> "C:\A"; "C:\A" -> "C:\".
std::string parentOf(const std::string& full) {
  const size_t slash = full.rfind('\\');
  return slash <= 2 ? full.substr(0, 3) : full.substr(0, slash);
}

std::string leafOf(const std::string& full) {
  return full.substr(full.rfind('\\') + 1);
}

// A part as DOS reads it: the blanks and dots at its end do not count.
std::string withoutTrailingBlanksAndDots(const std::string& part) {
  if (part == "." || part == "..") return part;
  const size_t last = part.find_last_not_of(" .");
  return last == std::string::npos ? part : part.substr(0, last + 1);
}

uint16_t dosDate(const DosStamp& s) {
  return static_cast<uint16_t>(((s.year - 1980) << 9) | (s.month << 5) | s.day);
}
uint16_t dosTime(const DosStamp& s) {
  return static_cast<uint16_t>((s.hour << 11) | (s.minute << 5) | (s.second / 2));
}

}  // namespace

class FakeDosFiles::Writer final : public WritableFile {
 public:
  explicit Writer(File& file) : file_(file) {}
  bool write(std::string_view bytes) override {
    if (file_.writeLimit) {
      const size_t room = *file_.writeLimit - std::min(*file_.writeLimit, file_.contents.size());
      file_.contents.append(bytes.substr(0, room));
      if (bytes.size() > room) failed_ = true;
    } else {
      file_.contents.append(bytes);
    }
    return !failed_;
  }
  bool close() override { return !failed_; }

 private:
  File& file_;
  bool failed_ = false;
};

FakeDosFiles::FakeDosFiles() {
  directories_.insert("C:\\");
}

void FakeDosFiles::noteCreated(const std::string& fullPath) {
  created_.emplace(fullPath, made_++);
}

void FakeDosFiles::addDrive(char letter) {
  letter = asciiUpper(letter);
  drives_.insert(letter);
  currentDirs_.emplace(letter, "\\");
  directories_.insert(std::string(1, letter) + ":\\");
}

void FakeDosFiles::addFailingDrive(char letter) {
  addDrive(letter);
  failing_.insert(asciiUpper(letter));
}

void FakeDosFiles::setCurrentDrive(char letter) {
  addDrive(letter);
  currentDrive_ = asciiUpper(letter);
}

void FakeDosFiles::addDirectory(const std::string& path) {
  std::optional<std::string> full = resolve(path);
  if (!full) return;
  std::vector<std::string> missing;
  for (std::string dir = *full; dir.size() > 3 && !directories_.count(dir); dir = parentOf(dir)) {
    missing.push_back(dir);
  }
  for (auto dir = missing.rbegin(); dir != missing.rend(); ++dir) {
    directories_.insert(*dir);
    noteCreated(*dir);
  }
}

void FakeDosFiles::setCurrentDir(const std::string& path) {
  std::optional<std::string> full = resolve(path);
  if (!full) return;
  addDirectory(*full);
  currentDirs_[(*full)[0]] = full->substr(2);
}

void FakeDosFiles::addFile(const std::string& path, std::string contents, DosStamp stamp,
                           int attributes) {
  std::optional<std::string> full = resolve(path);
  if (!full) return;
  addDirectory(parentOf(*full));
  files_[*full] = File{std::move(contents), stamp, attributes, std::nullopt};
  noteCreated(*full);
}

void FakeDosFiles::removeFile(const std::string& path) {
  if (std::optional<std::string> full = resolve(path)) {
    files_.erase(*full);
    created_.erase(*full);
  }
}

std::optional<std::string> FakeDosFiles::contents(const std::string& path) const {
  const File* file = fileAt(resolve(path));
  if (file == nullptr) return std::nullopt;
  return file->contents;
}

void FakeDosFiles::failWritesAfter(const std::string& path, size_t allowedBytes) {
  std::optional<std::string> full = resolve(path);
  if (!full) return;
  addDirectory(parentOf(*full));
  files_[*full].writeLimit = allowedBytes;
  noteCreated(*full);
}

std::optional<std::string> FakeDosFiles::resolve(const std::string& name) const {
  return resolveAs(name, false);
}

std::optional<std::string> FakeDosFiles::resolveAs(const std::string& name, bool asDos) const {
  std::string text = asciiUpper(name.substr(0, name.find('\0')));
  if (asDos) text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  std::replace(text.begin(), text.end(), '/', '\\');
  char drive = currentDrive_;
  if (text.size() >= 2 && text[1] == ':') {
    drive = text[0];
    text = text.substr(2);
  }
  if (!drives_.count(drive) || text.find(':') != std::string::npos) return std::nullopt;
  if (text.empty() || text[0] != '\\') {
    const std::string& current = currentDirs_.at(drive);
    text = (current == "\\" ? std::string() : current) + "\\" + text;
  }
  std::vector<std::string> parts;
  size_t start = 1;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\\', start), text.size());
    std::string part = text.substr(start, end - start);
    if (asDos) part = withoutTrailingBlanksAndDots(part);
    if (part == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(cutToEightThree(part));
    }
    start = end + 1;
  }
  std::string full = std::string(1, drive) + ":";
  if (parts.empty()) return full + "\\";
  for (const std::string& part : parts) full += "\\" + part;
  return full;
}

bool FakeDosFiles::usable(const std::string& fullPath) const {
  return !failing_.count(fullPath[0]);
}

const FakeDosFiles::File* FakeDosFiles::fileAt(const std::optional<std::string>& full) const {
  if (!full || !usable(*full)) return nullptr;
  auto found = files_.find(*full);
  if (found == files_.end() || found->second.unreadable) return nullptr;
  return &found->second;
}

void FakeDosFiles::makeUnreadable(const std::string& path) {
  if (std::optional<std::string> full = resolve(path)) files_[*full].unreadable = true;
}

bool FakeDosFiles::fileExists(const std::string& name) {
  return !name.empty() && fileAt(reach(name)) != nullptr;
}

bool FakeDosFiles::writeTargetExists(const std::string& name) {
  if (name.empty()) return false;
  const std::optional<std::string> full = reach(name);
  return full && usable(*full) && files_.count(*full) > 0;
}

void FakeDosFiles::addHostName(const std::string& hostName, const std::string& dosPath) {
  if (std::optional<std::string> full = resolve(dosPath)) hostNames_[hostName] = *full;
}

std::optional<NamedEntry> FakeDosFiles::findByHostName(const std::string& name) {
  if (hasWildcard(name)) return std::nullopt;
  auto named = hostNames_.find(name);
  if (named == hostNames_.end()) {
    named = std::find_if(hostNames_.begin(), hostNames_.end(), [&](const auto& pair) {
      return equalsIgnoringAsciiCase(pair.first, name);
    });
  }
  if (named == hostNames_.end() || !usable(named->second)) return std::nullopt;
  const std::string& full = named->second;
  const std::string hostName = leafOf(named->first);
  if (directories_.count(full) > 0) {
    return NamedEntry{
        full,
        full,
        {leafOf(full), dosDate({}), dosTime({}), attributes::kDirectory, 0, hostName, false, true}};
  }
  const auto file = files_.find(full);
  if (file == files_.end()) return std::nullopt;
  const File& f = file->second;
  return NamedEntry{
      full,
      full,
      {leafOf(full), dosDate(f.stamp), dosTime(f.stamp), static_cast<uint8_t>(f.attributes),
       static_cast<uint32_t>(f.contents.size()), hostName, false, true}};
}

int FakeDosFiles::findFirst(SearchState& state, const std::string& spec, int attributes) {
  state.matches.clear();
  state.next = 0;
  if (spec.empty()) return dos_errors::kFileNotFound;
  std::optional<std::string> full = resolve(spec);
  if (!full || !usable(*full)) return dos_errors::kPathNotFound;
  const std::string dir = parentOf(*full);
  const std::string pattern = leafOf(*full);
  if (!directories_.count(dir)) return dos_errors::kPathNotFound;
  const std::string prefix = dir.size() == 3 ? dir : dir + "\\";
  std::vector<uint64_t> order;
  for (const auto& [path, file] : files_) {
    if (parentOf(path) != dir || !matchesWildcard(pattern, leafOf(path))) continue;
    const int hiddenBits = file.attributes & (attributes::kHidden | attributes::kSystem);
    if (hiddenBits & ~attributes) continue;
    state.matches.push_back({leafOf(path),
                             dosDate(file.stamp),
                             dosTime(file.stamp),
                             static_cast<uint8_t>(file.attributes),
                             static_cast<uint32_t>(file.contents.size()),
                             {},
                             false,
                             true});
    order.push_back(created_[path]);
  }
  if (attributes & attributes::kDirectory) {
    for (const std::string& path : directories_) {
      if (path.size() > 3 && parentOf(path) == dir && matchesWildcard(pattern, leafOf(path))) {
        state.matches.push_back(
            {leafOf(path), dosDate({}), dosTime({}), attributes::kDirectory, 0, {}, false, true});
        order.push_back(created_[path]);
      }
    }
  }
  std::vector<size_t> index(state.matches.size());
  for (size_t i = 0; i < index.size(); ++i) index[i] = i;
  std::sort(index.begin(), index.end(), [&](size_t a, size_t b) {
    return creationOrder_ ? order[a] < order[b] : state.matches[a].name < state.matches[b].name;
  });
  std::vector<DirectoryEntry> sorted;
  for (size_t i : index) sorted.push_back(state.matches[i]);
  state.matches = std::move(sorted);
  if (state.matches.empty()) return dos_errors::kFileNotFound;
  return findNext(state);
}

int FakeDosFiles::findNext(SearchState& state) {
  if (state.next >= state.matches.size()) return dos_errors::kNoMoreFiles;
  storeEntry(state, state.matches[state.next++]);
  return 0;
}

void FakeDosFiles::fileDate(const std::string& name, int& month, int& day, int& year) {
  const File* file = fileAt(reach(name));
  if (file == nullptr) {
    month = -1;
    return;
  }
  month = file->stamp.month;
  day = file->stamp.day;
  year = file->stamp.year;
}

void FakeDosFiles::fileTime(const std::string& name, int& hour, int& minute, int& second) {
  const File* file = fileAt(reach(name));
  if (file == nullptr) {
    hour = -1;
    return;
  }
  hour = file->stamp.hour;
  minute = file->stamp.minute;
  second = file->stamp.second / 2 * 2;
}

std::string FakeDosFiles::currentDir(const std::string& drive) {
  const char letter = drive.empty() ? currentDrive_ : asciiUpper(drive[0]);
  if (!drives_.count(letter) || failing_.count(letter)) return {};
  return currentDirs_.at(letter);
}

void FakeDosFiles::changeDrive(const std::string& drive) {
  if (drive.empty()) return;
  const char letter = asciiUpper(drive[0]);
  if (drives_.count(letter)) currentDrive_ = letter;
}

bool FakeDosFiles::isDirectory(const std::string& path) {
  if (path.empty() || hasWildcard(path)) return false;
  if (path == "\\") return true;
  const bool driveOnly =
      (path.size() == 2 || (path.size() == 3 && (path[2] == '\\' || path[2] == '/'))) &&
      path[1] == ':';
  if (driveOnly) return drives_.count(asciiUpper(path[0])) > 0;
  std::optional<std::string> full = resolve(path);
  if (!full) return false;
  if (full->size() == 3) return true;  // a drive root, even of a drive without a disk
  return usable(*full) && directories_.count(*full) > 0;
}

std::unique_ptr<ReadableFile> FakeDosFiles::openForReading(const std::string& name) {
  const File* file = fileAt(reach(name));
  if (file == nullptr) return nullptr;
  ++readOpenings_[*reach(name)];
  return std::make_unique<MemoryFile>(file->contents);
}

std::unique_ptr<WritableFile> FakeDosFiles::openForWriting(const std::string& name, bool append,
                                                           std::string& message) {
  std::optional<std::string> full = reach(name);
  if (!full || !usable(*full) || !directories_.count(parentOf(*full)) ||
      directories_.count(*full)) {
    message = "Cannot write to " + name;
    return nullptr;
  }
  File& file = files_[*full];
  noteCreated(*full);
  if (!append) file.contents.clear();
  return std::make_unique<Writer>(file);
}

int FakeDosFiles::readOpenings(const std::string& path) const {
  std::optional<std::string> full = resolve(path);
  if (!full) return 0;
  auto found = readOpenings_.find(*full);
  return found == readOpenings_.end() ? 0 : found->second;
}

}  // namespace gridly
