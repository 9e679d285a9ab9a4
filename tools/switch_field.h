#pragma once
// The default switches field of a program file, seen from outside the program: found by
// its markers (">>>>" + 18 characters + "<<<<") and rewritten in place, so that an installed
// copy of the program gets other defaults without being rebuilt. gridly_tweak is the
// command that does it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gridly {

/// The offset of the field's first marker byte in `bytes`. nullopt, with a message, when
/// there is no field or more than one (a rewrite would then be a guess).
std::optional<size_t> findSwitchField(std::string_view bytes, std::string& message);

/// The 18 characters that stand for `switches` in the field: ASCII letters in upper case
/// (the program compares switches in upper case), then filled with blanks, or with a blank
/// and asterisks when `asterisks` (a word of only asterisks is ignored by the program, one
/// glued to a switch is not). nullopt, with a message, when the switches do not fit in 18
/// characters or hold a character other than printable ASCII, or a marker character.
std::optional<std::string> fieldSwitches(std::string_view switches, bool asterisks,
                                         std::string& message);

/// The 18 characters of the field in the file at `path`; nullopt with a message when the
/// file cannot be read or holds no single field.
std::optional<std::string> readSwitchField(const std::string& path, std::string& message);

/// Writes the 18 characters `switches` over the field of the file at `path` and nothing
/// else. False, with a message, when the file cannot be read or written or holds no single
/// field; the file is then unchanged.
bool rewriteSwitchField(const std::string& path, std::string_view switches, std::string& message);

}  // namespace gridly
