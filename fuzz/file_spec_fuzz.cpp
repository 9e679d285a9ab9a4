// EXTFSPEC, PARSEFSP and RINSTR over any file specification, on an in-memory drive C (current
// folder \WORK), a drive A and a missing drive D; and the 8.3 form of any host name.
// EXTFSPEC gives one of its four codes, leaves the current drive and folders as they were,
// gives the same answer when the file specification and the result are one variable, and a
// valid result is a full 8.3 path in upper case whose folder exists. PARSEFSP keeps its
// buffers' widths, touches nothing past what it writes and splits at the last "\";
// RINSTR finds the last occurrence.
//
// Input: a flags byte (bits 0-2: length of the default extension, taken next; bits 3-5:
// length of the RINSTR pattern), then the file specification.

#include <cctype>
#include <string>
#include <string_view>

#include "files/file_spec.h"
#include "files/short_name.h"
#include "fuzz_input.h"
#include "support/fake_dos_files.h"

namespace gridly::fuzz {
namespace {

constexpr std::string_view kForbidden = "+,;<=>[]|\"";

bool hasForbidden(std::string_view text) {
  for (char ch : text) {
    const unsigned char code = static_cast<unsigned char>(ch);
    if (code < 32 || code == 127 || kForbidden.find(ch) != std::string_view::npos) return true;
  }
  return false;
}

bool hasLowerCase(std::string_view text) {
  return text.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos;
}

// One part of a path: a name of at most 8 characters, with at most one dot and at most 3
// characters after it.
bool isEightThree(std::string_view part) {
  const size_t dot = part.find('.');
  if (dot == std::string_view::npos) return !part.empty() && part.size() <= 8;
  return dot <= 8 && part.size() - dot - 1 <= 3 &&
         part.find('.', dot + 1) == std::string_view::npos;
}

void checkCompleted(FakeDosFiles& files, const std::string& spec, const std::string& ext) {
  const std::string driveBefore = files.currentDrive();
  const std::string folderC = files.currentDir("C");
  const std::string folderA = files.currentDir("A");
  std::string result = "stale";
  int code = 99;
  EXTFSPEC(files, spec, ext, result, code);
  require(code >= -1 && code <= 2, "EXTFSPEC gives one of its codes");
  require(files.currentDrive() == driveBefore, "the current drive is restored");
  require(files.currentDir("C") == folderC && files.currentDir("A") == folderA,
          "the current folders stay");
  if (spec.empty()) require(code == -1 && result.empty(), "an empty file specification is invalid");
  if (hasForbidden(spec)) require(code == -1 && result.empty(), "a forbidden character");

  std::string same = spec;
  int sameCode = 99;
  EXTFSPEC(files, same, ext, same, sameCode);
  require(same == result && sameCode == code, "the file specification may be the result variable");

  if (code != 0) return;
  require(result.size() >= 3 && result[1] == ':' && result[2] == '\\',
          "a valid result starts with a drive and the root");
  require(result[0] == 'C' || result[0] == 'A', "a valid result names a drive there is");
  require(!hasLowerCase(result) && !hasForbidden(result) && result.find('/') == std::string::npos,
          "a valid result is in upper case with backslashes");
  const size_t lastSlash = result.rfind('\\');
  size_t start = 3;
  while (start <= result.size()) {
    const size_t end = std::min(result.find('\\', start), result.size());
    const std::string_view part = std::string_view(result).substr(start, end - start);
    if (end == result.size() && part.empty()) break;
    require(isEightThree(part) && part != "." && part != "..",
            "every part of a valid result is an 8.3 name");
    start = end + 1;
  }
  if (lastSlash > 2) {
    require(files.isDirectory(result.substr(0, lastSlash)), "a valid result's folder exists");
  }
}

void checkSplit(const std::string& spec) {
  // The widths the file list uses, and widths that hold everything.
  std::string drive(1, '~'), dir(64, '~'), name(12, '~');
  int driveLength = -7, dirLength = -7, nameLength = -7;
  PARSEFSP(spec, drive, driveLength, dir, dirLength, name, nameLength);
  require(drive.size() == 1 && dir.size() == 64 && name.size() == 12, "buffers keep widths");

  const size_t room = spec.size() + 1;
  std::string wideDrive(room, '~'), wideDir(room, '~'), wideName(room, '~');
  int wideDriveLength = -7, wideDirLength = -7, wideNameLength = -7;
  PARSEFSP(spec, wideDrive, wideDriveLength, wideDir, wideDirLength, wideName, wideNameLength);
  require(
      driveLength == wideDriveLength && dirLength == wideDirLength && nameLength == wideNameLength,
      "the lengths do not depend on the widths");

  const bool hasDrive = spec.size() >= 2 && spec[1] == ':';
  const std::string rest = hasDrive ? spec.substr(2) : spec;
  const size_t slash = rest.rfind('\\');
  const std::string expectedName = slash == std::string::npos ? rest : rest.substr(slash + 1);
  const std::string expectedDir =
      slash == std::string::npos ? "" : (slash == 0 ? "\\" : rest.substr(0, slash));
  require(driveLength == (hasDrive ? 1 : 0), "a drive is there when the second is a colon");
  if (hasDrive) require(wideDrive[0] == spec[0] && drive[0] == spec[0], "the drive letter");
  if (!hasDrive) require(drive == "~" && wideDrive == std::string(room, '~'), "drive untouched");
  require(dirLength == static_cast<int>(expectedDir.size()), "the folder ends at the last \\");
  require(nameLength == static_cast<int>(expectedName.size()), "the name follows the last \\");
  require(wideDir.substr(0, expectedDir.size()) == expectedDir &&
              wideDir.substr(expectedDir.size()) == std::string(room - expectedDir.size(), '~'),
          "the folder buffer holds the folder and nothing more");
  require(wideName.substr(0, expectedName.size()) == expectedName &&
              wideName.substr(expectedName.size()) == std::string(room - expectedName.size(), '~'),
          "the name buffer holds the name and nothing more");
  require(
      dir.substr(0, std::min<size_t>(64, expectedDir.size())) == expectedDir.substr(0, 64) &&
          name.substr(0, std::min<size_t>(12, expectedName.size())) == expectedName.substr(0, 12),
      "a narrow buffer holds the start of its part");
}

void checkShortName(const std::string& hostName) {
  // A host name never holds a slash or a NUL.
  if (hostName.find_first_of(std::string_view("/\0", 2)) != std::string::npos) return;
  const std::string shortForm = shortName(hostName);
  if (shortForm.empty()) return;
  require(shortForm.size() <= 12 && isEightThree(shortForm), "a short name is 8.3");
  require(!hasLowerCase(shortForm) && shortForm.find(' ') == std::string::npos &&
              !hasForbidden(shortForm) && shortForm.find_first_of("\\:*?/") == std::string::npos,
          "a short name holds only what DOS names hold");
  require(matchRank(hostName, shortForm).has_value(), "a name answers to its short name");
  require(matchRank(hostName, hostName) == 0, "a name answers to itself first");
}

}  // namespace
}  // namespace gridly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridly;
  using namespace gridly::fuzz;
  FuzzInput input(data, size);
  const uint8_t flags = input.byte();
  // The callers pass no default extension; letters, digits and wildcards, maybe after a
  // dot, will do for one here.
  std::string ext = input.text(flags & 7);
  const bool dot = !ext.empty() && ext[0] == '.';
  std::erase_if(ext, [](char ch) {
    return !std::isalnum(static_cast<unsigned char>(ch)) && ch != '*' && ch != '?';
  });
  if (dot) ext.insert(ext.begin(), '.');
  const std::string spec = input.rest();
  if (spec.size() > 2048) return 0;

  FakeDosFiles files;
  files.addDirectory("C:\\DATA");
  files.addDirectory("C:\\WORK\\SUB");
  files.addFile("C:\\WORK\\X.WK1");
  files.addDrive('A');
  files.addDirectory("A:\\OLD");
  files.setCurrentDir("C:\\WORK");
  files.setCurrentDir("A:\\OLD");
  files.setCurrentDrive('C');

  checkCompleted(files, spec, ext);
  checkSplit(spec);

  const size_t patternLength = std::max<size_t>((flags >> 3) & 7, 1);
  const std::string pattern = spec.substr(0, std::min(patternLength, spec.size()));
  if (!pattern.empty()) {
    const std::string text = spec.substr(pattern.size());
    int position = -7;
    RINSTR(text, pattern, position);
    const size_t last = text.rfind(pattern);
    require(position == (last == std::string::npos ? 0 : static_cast<int>(last) + 1),
            "RINSTR finds the last occurrence");
  }
  checkShortName(spec);
  return 0;
}
