#pragma once
// The line editor: one line of text typed into a field of fixed length on the prompt row,
// with its own block cursor, overwrite and insert modes, and the mouse confined to the
// field. A pure core (what a key or the pointer does to the field, and how the field looks)
// and the thin loop that reads the keys and the mouse.

#include <string>

#include "platform/key_code.h"
#include "platform/text_screen.h"

namespace gridly {

class ViewerIo;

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
  bool rewrite = false;      ///< the field's text changed
  bool cursorMoved = false;  ///< the edit cursor went to a new position
  bool operator==(const EditStep&) const = default;
};

/// The line editor's handling of one key (keys::kNone: no key), on the field alone:
/// Backspace, Del, Left, Right, Ins, the printable characters 32-126 and the code page's
/// characters 128-255 (typed over the cursor, or inserted before it), Enter and Esc; every
/// other key changes nothing. The cursor stays on the field's last cell when a character is
/// typed there.
EditStep applyEditKey(EditField& field, KeyCode key);

/// Removes the character at 1-based `pos`, a blank filling the last place; the length
/// stays. Nothing changes for a position outside the text.
void deleteCharAt(std::string& text, int pos);
/// Puts a blank at 1-based `pos`, the last character lost; the length stays.
void insertBlankAt(std::string& text, int pos);

/// A field on the screen: where it stands, its colours, the text it started with and what
/// is being typed into it.
struct OpenField {
  int col = 1;  ///< screen position of its first cell
  int row = 1;
  ColorPair colors;
  std::string initial;   ///< what Esc gives back
  EditField edit;        ///< empty text: a field of no cells, which takes no keys
  bool editing = true;   ///< false once Enter, Esc or a click ended it: no edit cursor drawn
  bool escaped = false;  ///< Esc ended it (the initial text came back)

  /// The screen column of the edit cursor.
  int cursorCol() const { return col + edit.pos - 1; }
};

/// A field of `maxLen` cells at (col, row) holding `text`, the edit cursor just after it
/// (never past the field), overwriting.
OpenField openField(int col, int row, const std::string& text, int maxLen, ColorPair colors);

/// The pointer at screen column `pointerCol` puts the edit cursor on that cell of the
/// field, or on the nearest one when it is beside the field. Says whether the cursor moved.
bool followPointer(OpenField& field, int pointerCol);

/// The field's text without its trailing blanks (leading blanks stay).
std::string enteredText(const EditField& field);

/// Writes the field: its text in its colours and, while it is edited, the edit cursor's
/// cell in the colours swapped, with the text cursor on it.
void renderField(const OpenField& field, TextScreen& screen);

/// Runs the editor on `field` until Enter, Esc or a click; the screen is rendered (the
/// field with it) before every wait. With a mouse the pointer is hidden meanwhile, kept on
/// the field's cells (on the row the field has after each wait: a screen that follows its
/// window moves its prompt row) and follows the edit cursor; afterwards it is free on the
/// whole screen again, as large as the screen now is, where it was. Returns the text after
/// Enter or a click, the initial text after Esc. The field stays, no longer edited.
std::string editLine(ViewerIo& io, OpenField& field);

}  // namespace gridly
