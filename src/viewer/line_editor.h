#pragma once
// The line editor and the key wait: the viewer's two small input services.

#include <string>

#include "platform/key_code.h"

namespace gridly {

struct Program;

/// A field while it is edited: its text (always as long as the field), the edit cursor's
/// position in it (1-based) and whether typing inserts.
struct EditField {
  std::string text;
  int pos = 1;
  bool insertMode = false;
  bool operator==(const EditField&) const = default;
};

/// What one key did to the field, for the editor to show.
struct EditStep {
  enum class End { None, Enter, Escape };
  End end = End::None;       ///< Enter or Esc ends the edit; the field is left as it was
  bool rewrite = false;      ///< the field's text is written out again
  bool cursorMoved = false;  ///< the edit cursor goes to the new position
  bool operator==(const EditStep&) const = default;
};

/// The line editor's handling of one key (keys::kNone: no key), on the field alone:
/// Backspace, Del, Left, Right, Ins, the printable characters 32-126 (typed over the
/// cursor, or inserted before it), Enter and Esc; every other key changes nothing. The
/// cursor stays on the field's last cell when a character is typed there.
EditStep applyEditKey(EditField& field, KeyCode key);

/// Reads one line in a field of `maxLen` cells at (col, row) in the colours fg/bg, with its
/// own block cursor, overwrite and insert modes, and the mouse confined to the field.
/// Returns the field without trailing blanks after Enter or a click, `text` after Esc.
std::string editLine(Program& program, int col, int row, const std::string& text, int maxLen,
                     int fg, int bg);

/// Draws the edit cursor at (col, row); negative values start a new field (nothing is
/// restored first).
void showEditCursor(Program& program, int col, int row, int fg, int bg);

/// Waits for a key or a click, at most `tenths` tenths of a second (0: 6000 seconds).
/// Returns the key's text, "X" for a click, or "" when the time passed.
std::string waitForKey(Program& program, int tenths);

/// Removes the character at 1-based `pos`, a blank filling the last place; the length
/// stays. Nothing changes for a position outside the text.
void deleteCharAt(std::string& text, int pos);
/// Puts a blank at 1-based `pos`, the last character lost; the length stays.
void insertBlankAt(std::string& text, int pos);

}  // namespace gridly
