#pragma once
// HostPathResolver: where a DOS name leads on the host file system, seen as drive C:. A
// name resolves part by part from the host root (absolute) or from the working directory
// (relative); "\" and "/" both separate, "." and ".." step as in DOS, and each part reaches
// the entry of its folder that answers to it best (short_name.h). The way back, from a host
// path to its DOS form, picks for each part a name that leads to it again.
//
// A name that is "~" or begins with "~/" or "~\" starts at the user's home folder instead,
// as the shell reads it (HOME), for a name typed
// where no shell expands it: into the copy dialog, in a list file, quoted on the command
// line.
//
// Spellings that DOS takes for the same name reach the same entry, whichever service asks
// (reading, the existence test of a copy, the write): blanks in front of the whole name,
// and blanks and dots at the end of a part ("N." and "N " are N). Each is tried only when
// the name as written reaches nothing, so that a host entry whose name really holds them is
// still reached by it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gridly {

/// A host location as the folders and the entry name leading to it from the root.
struct HostLocation {
  std::vector<std::string> parts;  ///< empty: the root
  bool exists = true;              ///< false: the last part names an entry that is not there (yet)

  /// The absolute host path ("/" for the root).
  std::string path() const;
};

class HostPathResolver {
 public:
  /// Reads the working directory and the home folder; the root stands in for the working
  /// directory when it cannot be read (it was removed), so that every answer of this object
  /// rests on the same folder.
  HostPathResolver();

  /// The existing entry a DOS name reaches. nullopt when the name is empty, names another
  /// drive, holds a wildcard, an empty part or ".." above the root, or a part is missing.
  std::optional<HostLocation> existing(std::string_view dosName) const;

  /// The existing entry a name reaches when its last part is taken as the host writes its
  /// names: that very name, or the same ignoring case (also in code page glyphs), never an
  /// 8.3 form; the folders on the way are reached as `existing` reaches them.
  std::optional<HostLocation> existingAsWritten(std::string_view name) const;

  /// Where a write to the name goes: the entry `existing` reaches, or, when only the last
  /// part is missing, that new entry in the folder the rest reaches, with `exists` false. A
  /// new entry takes the last part as written, without the blanks and dots at its end, its
  /// code page characters in UTF-8; nullopt when nothing is left of it.
  std::optional<HostLocation> target(std::string_view dosName) const;

  /// The existing folder a DOS folder text reaches: empty or "C:" is the working directory,
  /// one separator at its end is allowed ("C:\WORK\").
  std::optional<HostLocation> folder(std::string_view dosFolder) const;

  /// The DOS form of an absolute host path without its drive, in code page 437: "\" and the
  /// parts joined by "\", each part by its 8.3 form when that leads back to it, else by its
  /// name in upper case when that does, else by its name in code page glyphs when that does,
  /// else by its own bytes; a form holding a wildcard ("?" for a letter the code page lacks)
  /// never leads back. "\" for the root.
  std::string dosForm(std::string_view hostPath) const;

  /// "\" and the working directory in DOS form.
  std::string currentDir() const { return dosForm(HostLocation{workingDir_}.path()); }

  /// The host path of a location as a user of the shell writes it: relative to the working
  /// directory when it lies inside it ("sheets/a.wk1"), else absolute.
  std::string pathFromWorkingDir(const HostLocation& location) const;
  /// The parts of the home folder from the root (empty: the root); nullopt when there is
  /// none.
  const std::optional<std::vector<std::string>>& homeDir() const { return homeDir_; }

  /// The entry of the folder `parts` on the way to the working directory, if the folder is
  /// one of the working directory's ancestors; it wins ties between names.
  std::string_view preferredIn(const std::vector<std::string>& parts) const;

 private:
  /// How the last part of a name may reach its entry.
  enum class Leaf {
    Existing,   ///< as every other part
    AsWritten,  ///< by the name itself, or ignoring case
    MayBeNew,   ///< as every other part, or else names a new entry
  };
  std::optional<HostLocation> walk(std::string_view dosName, Leaf leaf) const;
  /// Tries the name as written, then without the blanks in front of it.
  std::optional<HostLocation> walkEitherWay(std::string_view dosName, Leaf leaf) const;
  std::optional<std::string> lookup(const std::vector<std::string>& parts,
                                    std::string_view component, bool asWritten) const;
  std::optional<std::string> lookupOnce(const std::vector<std::string>& parts,
                                        std::string_view component, bool asWritten) const;

  std::vector<std::string> workingDir_;
  std::optional<std::vector<std::string>> homeDir_;
};

/// The names in a host folder, without "." and ".."; empty when it cannot be read.
std::vector<std::string> listHostFolder(const std::string& path);

/// The host path of an entry in a folder.
std::string joinHostPath(const std::string& folder, std::string_view name);

}  // namespace gridly
