#include "files/file_spec.h"

#include <algorithm>

#include "files/dos_files.h"
#include "platform/ascii_text.h"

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

namespace spec_completion {

std::optional<std::string> specText(std::string_view spec) {
  std::string text = asciiUpper(spec);
  // Every character is looked at, even after the first bad one.
  bool valid = !text.empty();
  for (char& ch : text) {
    if (forbiddenInSpec(ch)) valid = false;
    if (ch == '/') ch = '\\';
  }
  if (!valid) return std::nullopt;
  return text;
}

DrivePart splitDrive(std::string text) {
  DrivePart part;
  const size_t colon = text.find(':');
  part.currentDrive = colon == std::string::npos;
  if (colon == 1) {
    part.drive = text.substr(0, 1);
    text.erase(0, 2);
  } else if (colon != std::string::npos) {
    part.valid = false;
  }
  if (text.find(':') != std::string::npos) part.valid = false;
  part.rest = std::move(text);
  return part;
}

SpecParts resolveParts(std::string prefix, std::string_view currentDir, std::string rest,
                       std::string_view defaultExt, int code) {
  SpecParts parts;
  parts.code = code;
  std::string& result = parts.result;
  result = std::move(prefix);
  std::string ext = asciiUpper(defaultExt);
  ext = ext.starts_with('.') ? ext.substr(1, kExtensionRoom) : ext.substr(0, kExtensionRoom);

  std::string& s = rest;
  if (s.starts_with('\\')) {
    s.erase(0, 1);
  } else if (currentDir.size() > 1) {
    result += std::string(currentDir.substr(1)) + "\\";
  }

  bool foundPart = false;
  do {
    foundPart = false;
    if (s == "." || s == "..") s += "\\";
    const size_t backslash = s.find('\\');
    if (backslash == std::string::npos) break;
    if (backslash == 0) {
      parts.code = spec_codes::kInvalid;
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
        parts.code = spec_codes::kInvalid;
      }
    } else if (part == ".") {
      // stays in the same folder
    } else if (part.find('.') != std::string::npos) {
      result += eightThree(part) + "\\";
    } else {
      result += part.substr(0, kNameRoom) + "\\";
    }
  } while (foundPart && parts.code == spec_codes::kValid);
  if (parts.code < 0) {
    parts.stopped = true;
    return parts;
  }

  std::string& last = parts.last;
  last = s;
  const bool hasDot = last.find('.') != std::string::npos;
  if (hasDot) {
    last = eightThree(last);
    const size_t dot = last.find('.');
    if (last.find('.', dot + 1) != std::string::npos) parts.code = spec_codes::kInvalid;
  } else {
    last = last.substr(0, kNameRoom);
  }
  parts.missingExtension = hasDot ? std::string() : "." + ext;
  return parts;
}

std::string finishSpec(const SpecParts& parts, int& code,
                       const std::function<bool(const std::string&)>& isDirectory) {
  code = parts.code;
  const std::string& result = parts.result;
  auto folderMissing = [&] {
    return result.size() > 3 && !isDirectory(withoutLastBackslash(result));
  };
  if (parts.last.empty()) {
    if (folderMissing()) code = spec_codes::kNoSuchFolder;
    return result + "*.*";
  }
  if (code != spec_codes::kValid) return result + parts.last + parts.missingExtension;
  if (isDirectory(result + parts.last)) return result + parts.last + "\\*.*";
  if (folderMissing()) code = spec_codes::kNoSuchFolder;
  return result + parts.last + parts.missingExtension;
}

}  // namespace spec_completion

void EXTFSPEC(DosFiles& files, const std::string& spec, const std::string& defaultExt,
              std::string& result, int& code) {
  using namespace spec_completion;
  // "~" and a name that begins with "~\" or "~/" are in the home folder, as the shell reads
  // them, where the file system has one.
  std::string typed = spec;
  if (typed.starts_with('~') && (typed.size() == 1 || typed[1] == '\\' || typed[1] == '/')) {
    const std::string home = files.homeFolder();
    if (!home.empty()) typed = home + typed.substr(1);
  }
  const std::optional<std::string> text = specText(typed);
  result.clear();
  code = spec_codes::kValid;
  if (!text) {
    code = spec_codes::kInvalid;
    return;
  }

  DrivePart part = splitDrive(*text);
  std::string drive = part.drive;
  if (part.currentDrive) {
    drive = files.currentDrive();
  } else if (!drive.empty()) {
    // The drive is selected for the moment of the test only.
    const std::string previous = files.currentDrive();
    if (drive != previous) {
      files.changeDrive(drive);
      if (files.currentDrive() != drive) code = spec_codes::kNoSuchDrive;
      files.changeDrive(previous);
    }
  }
  if (!part.valid) {
    code = spec_codes::kInvalid;
    result = drive + ":\\";
    return;
  }

  // A drive that does not exist has no current directory: its root stands in.
  const std::string current = part.rest.starts_with('\\') ? std::string() : files.currentDir(drive);
  const SpecParts parts =
      resolveParts(drive + ":\\", current, std::move(part.rest), defaultExt, code);
  if (parts.stopped) {
    code = parts.code;
    result = parts.result;
    return;
  }
  result =
      finishSpec(parts, code, [&](const std::string& path) { return files.isDirectory(path); });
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
