#include "files/host_path_resolver.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "files/dos_wildcard.h"
#include "files/host_path_at.h"
#include "files/host_text.h"
#include "files/short_name.h"
#include "platform/ascii_text.h"

namespace gridly {

namespace {

bool isSeparator(char ch) {
  return ch == '\\' || ch == '/';
}

std::vector<std::string> splitHostPath(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool isDirectoryAt(const std::string& path) {
  struct stat info {};
  return statHostPath(path, info) && S_ISDIR(info.st_mode);
}

// HOME, as the shell takes it for "~"; nullopt when it is unset or no absolute path ("~"
// then stays a name).
std::optional<std::string> homePath() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return std::nullopt;
  return home;
}

// "~" alone, or followed by a separator: a name in the home folder.
bool startsAtHome(std::string_view text) {
  return text.starts_with('~') && (text.size() == 1 || isSeparator(text[1]));
}

// The text of a name up to its first NUL, as DOS takes it.
std::string_view untilNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

}  // namespace

std::string HostLocation::path() const {
  std::string text;
  for (const std::string& part : parts) text += "/" + part;
  return text.empty() ? "/" : text;
}

std::string joinHostPath(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::vector<std::string> listHostFolder(const std::string& path) {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir = openHostFolder(path);
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return names;
}

HostPathResolver::HostPathResolver() {
  // getcwd with no buffer allocates as much as the path needs: a deep folder still works.
  std::unique_ptr<char, void (*)(void*)> cwd(::getcwd(nullptr, 0), std::free);
  if (cwd) workingDir_ = splitHostPath(cwd.get());
  if (const std::optional<std::string> home = homePath()) homeDir_ = splitHostPath(*home);
}

std::string HostPathResolver::pathFromWorkingDir(const HostLocation& location) const {
  const std::vector<std::string>& parts = location.parts;
  // The working directory stands for the root when it could not be read: then every path
  // is written whole.
  if (workingDir_.empty() || parts.size() <= workingDir_.size() ||
      !std::equal(workingDir_.begin(), workingDir_.end(), parts.begin())) {
    return location.path();
  }
  std::string path;
  for (size_t i = workingDir_.size(); i < parts.size(); ++i) {
    if (!path.empty()) path.push_back('/');
    path += parts[i];
  }
  return path;
}

std::string_view HostPathResolver::preferredIn(const std::vector<std::string>& parts) const {
  if (parts.size() >= workingDir_.size()) return {};
  if (!std::equal(parts.begin(), parts.end(), workingDir_.begin())) return {};
  return workingDir_[parts.size()];
}

namespace {

// Rank of matchRank from which a part answers only by its 8.3 form.
constexpr int kFirstShortFormRank = 3;

// A part without the blanks and dots at its end, which DOS does not count; "." and ".."
// keep theirs. Empty when nothing else is left.
std::string_view withoutTrailingBlanksAndDots(std::string_view component) {
  if (component == "." || component == "..") return component;
  const size_t last = component.find_last_not_of(" .");
  return last == std::string_view::npos ? std::string_view{} : component.substr(0, last + 1);
}

}  // namespace

std::optional<std::string> HostPathResolver::lookupOnce(const std::vector<std::string>& parts,
                                                        std::string_view component,
                                                        bool asWritten) const {
  const std::string folder = HostLocation{parts}.path();
  // The very same name beats every other match, and needs no listing (which a folder
  // without read permission refuses).
  struct stat info {};
  if (statHostPath(joinHostPath(folder, component), info, false)) return std::string(component);
  std::vector<std::string> names = listHostFolder(folder);
  if (asWritten) {
    std::erase_if(names, [&](const std::string& name) {
      const std::optional<int> rank = matchRank(name, component);
      return !rank || *rank >= kFirstShortFormRank;
    });
  }
  const std::optional<size_t> found = pickEntry(names, component, preferredIn(parts));
  if (!found) return std::nullopt;
  return names[*found];
}

std::optional<std::string> HostPathResolver::lookup(const std::vector<std::string>& parts,
                                                    std::string_view component,
                                                    bool asWritten) const {
  std::optional<std::string> name = lookupOnce(parts, component, asWritten);
  if (name || asWritten) return name;
  const std::string_view trimmed = withoutTrailingBlanksAndDots(component);
  if (trimmed.empty() || trimmed.size() == component.size()) return std::nullopt;
  return lookupOnce(parts, trimmed, false);
}

std::optional<HostLocation> HostPathResolver::walk(std::string_view dosName, Leaf leaf) const {
  std::string_view text = untilNul(dosName);
  HostLocation location;
  if (startsAtHome(text) && homeDir_) {
    location.parts = *homeDir_;
    text.remove_prefix(std::min<size_t>(text.size(), 2));
  } else {
    if (text.size() >= 2 && text[1] == ':') {
      if (asciiUpper(text[0]) != 'C') return std::nullopt;
      text.remove_prefix(2);
    }
    if (!text.empty() && isSeparator(text[0])) {
      text.remove_prefix(1);
    } else {
      location.parts = workingDir_;
    }
  }
  if (text.empty()) return location;

  std::vector<std::string_view> components;
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(text.find_first_of("\\/", start), text.size());
    components.push_back(text.substr(start, end - start));
    if (end == text.size()) break;
    start = end + 1;
  }
  for (size_t i = 0; i < components.size(); ++i) {
    const std::string_view component = components[i];
    const bool last = i + 1 == components.size();
    if (component.empty() || hasWildcard(component)) return std::nullopt;
    if (component == ".") continue;
    if (component == "..") {
      if (location.parts.empty()) return std::nullopt;
      location.parts.pop_back();
      continue;
    }
    std::optional<std::string> name =
        lookup(location.parts, component, last && leaf == Leaf::AsWritten);
    if (!name) {
      if (!last || leaf != Leaf::MayBeNew) return std::nullopt;
      const std::string_view newName = withoutTrailingBlanksAndDots(component);
      if (newName.empty()) return std::nullopt;
      location.parts.push_back(cp437TextOnHost(newName));
      location.exists = false;
      return location;
    }
    location.parts.push_back(std::move(*name));
    // A file in the middle of a path leads nowhere, even when ".." follows it.
    if (!last && !isDirectoryAt(location.path())) return std::nullopt;
  }
  return location;
}

std::optional<HostLocation> HostPathResolver::walkEitherWay(std::string_view dosName,
                                                            Leaf leaf) const {
  const std::string_view text = untilNul(dosName);
  if (text.empty()) return std::nullopt;
  std::optional<HostLocation> location = walk(text, leaf);
  if (location) return location;
  const std::string_view trimmed = withoutLeadingBlanks(text);
  if (trimmed.empty() || trimmed.size() == text.size()) return std::nullopt;
  return walk(trimmed, leaf);
}

std::optional<HostLocation> HostPathResolver::existing(std::string_view dosName) const {
  return walkEitherWay(dosName, Leaf::Existing);
}

std::optional<HostLocation> HostPathResolver::existingAsWritten(std::string_view name) const {
  return walk(name, Leaf::AsWritten);
}

std::optional<HostLocation> HostPathResolver::target(std::string_view dosName) const {
  // An existing entry by any spelling wins over a new one by the spelling as written.
  if (std::optional<HostLocation> found = existing(dosName)) return found;
  const std::string_view text = withoutLeadingBlanks(untilNul(dosName));
  if (text.empty()) return std::nullopt;
  return walk(text, Leaf::MayBeNew);
}

std::optional<HostLocation> HostPathResolver::folder(std::string_view dosFolder) const {
  std::string_view text = untilNul(dosFolder);
  const size_t driveLength = text.size() >= 2 && text[1] == ':' ? 2 : 0;
  if (text.size() > driveLength + 1 && isSeparator(text.back())) text.remove_suffix(1);
  if (text.size() == driveLength) {
    if (driveLength == 2 && asciiUpper(text[0]) != 'C') return std::nullopt;
    return HostLocation{workingDir_};
  }
  std::optional<HostLocation> location = walkEitherWay(text, Leaf::Existing);
  if (!location || !isDirectoryAt(location->path())) return std::nullopt;
  return location;
}

std::string HostPathResolver::dosForm(std::string_view hostPath) const {
  const std::vector<std::string> parts = splitHostPath(hostPath);
  std::string form;
  std::vector<std::string> folder;
  for (const std::string& part : parts) {
    const std::vector<std::string> names = listHostFolder(HostLocation{folder}.path());
    const std::string_view preferred = preferredIn(folder);
    auto leadsBack = [&](const std::string& candidate) {
      // The "?" shown for a letter the code page lacks is a wildcard to every service that
      // takes the form back, which then reaches nothing.
      if (hasWildcard(candidate)) return false;
      const std::optional<size_t> found = pickEntry(names, candidate, preferred);
      return found && names[*found] == part;
    };
    const std::string glyphs = shownHostText(part);
    std::string name = shortName(part);
    if (name.empty() || !leadsBack(name)) name = asciiUpper(glyphs);
    if (!leadsBack(name)) name = glyphs;
    if (!leadsBack(name)) name = part;
    form += "\\" + name;
    folder.push_back(part);
  }
  return form.empty() ? "\\" : form;
}

}  // namespace gridly
