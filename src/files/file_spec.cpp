#include "files/file_spec.h"

#include <algorithm>

#include "files/dos_files.h"
#include "files/dos_text.h"

namespace gridly {

namespace {

constexpr size_t kNameRoom = 8;
constexpr size_t kExtensionRoom = 3;

bool forbiddenInSpec(char ch) {
  const unsigned char code = static_cast<unsigned char>(ch);
  if (code < 32 || code == 127 || ch == '"') return true;
  return std::string_view("+,;<=>[]|").find(ch) != std::string_view::npos;
}

// A name with a dot as 8.3: the text before its first dot cut to 8, the dot, and at most 3
// characters after it.
std::string eightThree(std::string_view part) {
  const size_t dot = part.find('.');
  return std::string(part.substr(0, std::min(dot, kNameRoom))) + "." +
         std::string(part.substr(dot + 1, kExtensionRoom));
}

// `result` without its last "\" (the folder it names).
std::string withoutLastBackslash(const std::string& result) {
  return result.substr(0, result.size() - 1);
}

void overwrite(std::string& buffer, std::string_view text) {
  std::copy_n(text.begin(), std::min(text.size(), buffer.size()), buffer.begin());
}

}  // namespace

void EXTFSPEC(DosFiles& files, const std::string& spec, const std::string& defaultExt,
              std::string& result, int& code) {
  std::string s = upperAscii(spec);
  // "~" and a name that begins with "~\" or "~/" are in the home folder, as the shell reads
  // them, where the file system has one.
  if (s.starts_with('~') && (s.size() == 1 || s[1] == '\\' || s[1] == '/')) {
    const std::string home = files.homeFolder();
    if (!home.empty()) s = upperAscii(home) + s.substr(1);
  }
  std::string ext = upperAscii(defaultExt);
  result.clear();
  code = spec_codes::kValid;
  if (s.empty()) code = spec_codes::kInvalid;

  ext = ext.starts_with('.') ? ext.substr(1, kExtensionRoom) : ext.substr(0, kExtensionRoom);

  // Every character is looked at, even after the first bad one.
  for (char& ch : s) {
    if (forbiddenInSpec(ch)) code = spec_codes::kInvalid;
    if (ch == '/') ch = '\\';
  }
  if (code < 0) return;

  std::string drive;
  const size_t colon = s.find(':');
  if (colon == std::string::npos) {
    drive = files.currentDrive();
  } else if (colon == 1) {
    drive = s.substr(0, 1);
    s.erase(0, 2);
    const std::string previous = files.currentDrive();
    if (drive != previous) {
      files.changeDrive(drive);
      if (files.currentDrive() != drive) code = spec_codes::kNoSuchDrive;
      files.changeDrive(previous);
    }
  } else {
    code = spec_codes::kInvalid;
  }
  if (s.find(':') != std::string::npos) code = spec_codes::kInvalid;

  result = drive + ":\\";
  if (code < 0) return;

  if (s.starts_with('\\')) {
    s.erase(0, 1);
  } else {
    // A drive that does not exist has no current directory: its root stands in.
    const std::string current = files.currentDir(drive);
    if (current.size() > 1) result += current.substr(1) + "\\";
  }

  bool foundPart = false;
  do {
    foundPart = false;
    if (s == "." || s == "..") s += "\\";
    const size_t backslash = s.find('\\');
    if (backslash == std::string::npos) break;
    if (backslash == 0) {
      code = spec_codes::kInvalid;
      break;
    }
    foundPart = true;
    const std::string part = s.substr(0, backslash);
    s.erase(0, backslash + 1);
    if (part == "..") {
      if (result.size() > 3) {
        result.pop_back();
        while (!result.empty() && result.back() != '\\') result.pop_back();
      } else {
        code = spec_codes::kInvalid;
      }
    } else if (part == ".") {
      // stays in the same folder
    } else if (part.find('.') != std::string::npos) {
      result += eightThree(part) + "\\";
    } else {
      result += part.substr(0, kNameRoom) + "\\";
    }
  } while (foundPart && code == spec_codes::kValid);
  if (code < 0) return;

  std::string last = s;
  const bool hasDot = last.find('.') != std::string::npos;
  if (hasDot) {
    last = eightThree(last);
    const size_t dot = last.find('.');
    if (last.find('.', dot + 1) != std::string::npos) code = spec_codes::kInvalid;
  } else {
    last = last.substr(0, kNameRoom);
  }
  const std::string missingExtension = hasDot ? std::string() : "." + ext;

  if (last.empty()) {
    if (result.size() > 3 && !files.isDirectory(withoutLastBackslash(result))) {
      code = spec_codes::kNoSuchFolder;
    }
    result += "*.*";
    return;
  }
  if (code != spec_codes::kValid) {
    result += last + missingExtension;
    return;
  }
  if (files.isDirectory(result + last)) {
    result += last + "\\*.*";
    return;
  }
  if (result.size() > 3 && !files.isDirectory(withoutLastBackslash(result))) {
    code = spec_codes::kNoSuchFolder;
  }
  result += last + missingExtension;
}

void PARSEFSP(const std::string& spec, std::string& drivePart, int& driveLength,
              std::string& dirPart, int& dirLength, std::string& namePart, int& nameLength) {
  const std::string text = spec;  // a buffer may be the very text being parsed
  std::string rest = text;
  if (text.size() >= 2 && text[1] == ':') {
    overwrite(drivePart, text.substr(0, 1));
    driveLength = 1;
    rest = text.substr(2);
  } else {
    driveLength = 0;
  }
  int position = 0;
  RINSTR(rest, "\\", position);
  std::string name;
  if (position == 0) {
    dirLength = 0;
    name = rest;
  } else if (position == 1) {
    overwrite(dirPart, "\\");
    dirLength = 1;
    name = rest.substr(1);
  } else {
    overwrite(dirPart, std::string_view(rest).substr(0, static_cast<size_t>(position - 1)));
    dirLength = position - 1;
    name = rest.substr(static_cast<size_t>(position));
  }
  overwrite(namePart, name);
  nameLength = static_cast<int>(name.size());
}

void RINSTR(std::string_view text, std::string_view pattern, int& position) {
  if (pattern.size() > text.size()) {
    position = 0;
    return;
  }
  const size_t found = text.rfind(pattern);
  position = found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

}  // namespace gridly
