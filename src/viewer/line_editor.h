#pragma once
// The line editor and the key wait: the viewer's two small input services.

#include <string>

namespace gridly {

struct Program;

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
