#include "files/search_rules.h"

#include "files/dos_files.h"
#include "files/file_spec.h"
#include "files/host_letter_case.h"
#include "files/host_text.h"
#include "platform/ascii_text.h"

namespace gridly {

std::string searchSpec(std::string completed) {
  const std::string doubled = "*.*\\*.*";
  if (completed.ends_with(doubled)) completed.resize(completed.size() - 4);
  return completed;
}

std::string folderSearchSpec(const std::string& folderPath) {
  return folderPath + (folderPath.ends_with('\\') ? "*.*" : "\\*.*");
}

SearchRules searchRules(const std::string& spec, const std::string& given, bool fileSpecGiven) {
  // The folder buffer is as wide as the whole file specification: host paths are not cut.
  std::string drive(1, ' ');
  std::string folder(spec.size(), ' ');
  std::string name(12, ' ');
  int driveLength = 0, folderLength = 0, nameLength = 0;
  PARSEFSP(spec, drive, driveLength, folder, folderLength, name, nameLength);
  SearchRules rules;
  rules.prefix = drive.substr(0, 1) + ":" + folder.substr(0, static_cast<size_t>(folderLength));
  if (!rules.prefix.ends_with('\\')) rules.prefix += "\\";
  rules.fileSpecGiven = fileSpecGiven;
  // A folder given as the file specification completes to a search with wildcards.
  rules.plainName = (given + spec).find_first_of("*?") == std::string::npos;
  rules.givenName = asciiUpper(given.substr(given.find_last_of("\\/:") + 1));
  return rules;
}

std::optional<FileEntry> searchEntry(const SearchRules& rules, const std::string& found,
                                     const DirectoryEntry& entry, std::string stamp) {
  if (!rules.fileSpecGiven) {
    const size_t dot = found.find('.');
    const std::string extension = dot == std::string::npos ? std::string() : found.substr(dot);
    if (extension != ".WKS" && extension != ".WK1") return std::nullopt;
  }
  const std::string hostName = asciiUpper(shownHostText(entry.hostName));
  // Completion cuts a plain file name to its 8.3 form, which names the same file on MS-DOS;
  // on the host a long name can share that form with other files of its folder.
  if (rules.plainName && !hostName.empty() && hostName != rules.givenName &&
      !(entry.reachedByName && found == rules.givenName)) {
    return std::nullopt;
  }
  const bool byHostName =
      !hostName.empty() && (entry.sharesName || (rules.plainName && hostName == rules.givenName));
  return makeEntry(shownInUpperCase(rules.prefix + (byHostName ? hostName : found)),
                   std::move(stamp), rules.prefix + (byHostName ? entry.hostName : found));
}

std::string shownInUpperCase(const std::string& name) {
  return cp437TextInUpperCase(name);
}

std::vector<std::string> nothingFoundLines(bool fileSpecGiven, const std::string& spec) {
  if (fileSpecGiven) return {"No files found matching " + spec + " file specification.", kHelpHint};
  return {"Since no file specification made, looked for *.WK* without success", kHelpHint};
}

FileEntry makeEntry(std::string shown, std::string stamp, std::string opened) {
  if (opened == shown) opened.clear();
  return FileEntry{std::move(shown), std::move(stamp), std::move(opened)};
}

}  // namespace gridly
