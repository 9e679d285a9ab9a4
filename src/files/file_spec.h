#pragma once
// File specifications in DOS form (drive letter, backslash-separated folders, names of at
// most 8 characters with an extension of at most 3): completing one the user typed into a
// full one (EXTFSPEC), taking one apart (PARSEFSP), and finding the last occurrence of a
// text (RINSTR). The callers ignore or test the result codes; nothing here prints.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gridly {

class DosFiles;

/// Result codes of EXTFSPEC.
namespace spec_codes {
constexpr int kValid = 0;         ///< valid, and its folder exists
constexpr int kInvalid = -1;      ///< empty, a forbidden character, a misplaced ":", an empty
                                  ///< folder part, ".." above the root, a second "." in the name
constexpr int kNoSuchDrive = 1;   ///< the drive letter names no drive that can be selected
constexpr int kNoSuchFolder = 2;  ///< the folder part names no existing folder
}  // namespace spec_codes

/// Completes `spec` (upper case, "/" read as "\") into drive, ":\", the folders from the
/// root and the name (8.3, wildcards kept; a name without extension gets "." and
/// `defaultExt`), or "\*.*" after a folder. `spec` is copied first, so it may be the same
/// variable as `result`. `code` gets a spec_codes value; after a negative code `result`
/// holds what was built until then (nothing, a drive prefix, the folders so far, or the
/// whole name). A relative file specification on a drive that does not exist is taken
/// from that drive's root. The drive is changed for the moment of its test only. "~" and
/// a file specification that begins with "~\" or "~/" stand for DosFiles::homeFolder()
/// when the file system has one.
void EXTFSPEC(DosFiles& files, const std::string& spec, const std::string& defaultExt,
              std::string& result, int& code);

/// The steps of EXTFSPEC that need no file system, for the tests of their rules: EXTFSPEC
/// takes the text apart with them and asks the file system about the drive, the current
/// directory and the folders in between.
namespace spec_completion {

/// The file specification in upper case with "/" read as "\"; nothing when it is empty
/// or holds a character that no DOS name may hold (a control character, 127, a double quote or one
/// of "+,;<=>[]|").
std::optional<std::string> specText(std::string_view spec);

/// The drive of a file specification's text and what follows it.
struct DrivePart {
  bool valid = true;          ///< false: a ":" elsewhere than after a first letter, or two
  bool currentDrive = false;  ///< no ":" at all: the current drive is meant
  std::string drive;          ///< the letter before a ":" at the second place; else empty
  std::string rest;           ///< the text after that ":" (all of it without one)
};
DrivePart splitDrive(std::string text);

/// The folders and the last part of a file specification, resolved against the drive's root:
/// `prefix` is drive, ":" and "\", `currentDir` the drive's current directory ("\" and its
/// path; empty where `rest` begins at the root), `code` the code so far (the drive's).
struct SpecParts {
  int code = spec_codes::kValid;  ///< negative: the text is invalid
  /// An invalid folder part (empty, or ".." above the root) stopped the resolving: `result`
  /// holds the folders before it, and there is nothing to finish.
  bool stopped = false;
  std::string result;            ///< drive, ":\" and the folders from the root, each ended by "\"
  std::string last;              ///< the last part in 8.3 form; empty after a "\" or a folder alone
  std::string missingExtension;  ///< "." and the default extension when `last` has no "."
};
SpecParts resolveParts(std::string prefix, std::string_view currentDir, std::string rest,
                       std::string_view defaultExt, int code);

/// The completed file specification of parts that did not stop, and its code:
/// `isDirectory` tells whether the last part names a folder ("\*.*" follows it then) and
/// whether the folders before it exist (code 2 if not).
std::string finishSpec(const SpecParts& parts, int& code,
                       const std::function<bool(const std::string&)>& isDirectory);

}  // namespace spec_completion

/// Splits `spec` into drive, folder and name. Each buffer's size is its width: it is
/// overwritten from its first character, characters beyond the width are dropped and the
/// ones not reached stay. A part that is absent leaves its buffer untouched with length 0.
/// The folder is the text before the last "\" ("\" itself for the root); `nameLength` is
/// the full length of the name, even where its buffer is narrower.
void PARSEFSP(const std::string& spec, std::string& drivePart, int& driveLength,
              std::string& dirPart, int& dirLength, std::string& namePart, int& nameLength);

/// `position` = the 1-based start of the last occurrence of `pattern` in `text`, 0 when
/// there is none.
void RINSTR(std::string_view text, std::string_view pattern, int& position);

}  // namespace gridly
