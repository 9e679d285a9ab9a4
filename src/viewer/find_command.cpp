/*
 * Searches the sheet for a text and moves the cursor to the cell found. Both commands end in
 * findFromCursor: askAndFind reads the text through a field it places in the overlay and keeps it
 * in lastText, which findAgain reuses in either direction. The reply carries the redraw goToCell
 * chose, or a message alone when no cell matches.
 */
#include "viewer/find_command.h"

#include <optional>

#include "format/text_match.h"
#include "viewer/color_scheme.h"
#include "viewer/cursor_movement.h"
#include "viewer/line_editor.h"
#include "viewer/screen_layout.h"
#include "viewer/view_state.h"

namespace gridly {

namespace {

constexpr const char* kFindQuestion = "Find: ";
constexpr const char* kNothingYet = "No text to find again: press / to give one";

}  // namespace

std::string wrappedMessage(SearchDirection direction, std::string_view text) {
  return (direction == SearchDirection::Forward ? "Search wrapped to the top: "
                                                : "Search wrapped to the bottom: ") +
         std::string(text);
}

Reply findFromCursor(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown,
                     std::string_view text, SearchDirection direction) {
  const std::optional<FoundCell> found =
      findCell(sheet, TextMatch(text), {view.cursorRow, view.cursorCol}, direction);
  if (!found) return {Redraw::Cursor, "Not found: " + std::string(text)};
  Reply reply{goToCell(view, sheet, shown, found->cell.row, found->cell.col), {}};
  if (found->wrapped) reply.message = wrappedMessage(direction, text);
  return reply;
}

Reply askAndFind(const FindParts& parts) {
  const int promptRow = parts.shown.promptRow();
  // The question has six characters, so the field starts in column 7 and runs to the screen's last
  // column: 74 wide on 80 columns.
  const int fieldCol = static_cast<int>(std::string_view(kFindQuestion).size()) + 1;
  PromptLine& question = parts.overlay.emplace<PromptLine>();
  question.text = kFindQuestion;
  question.question = true;
  OpenField& field = question.field.emplace(openField(fieldCol, promptRow, parts.lastText,
                                                      parts.shown.size.columns - fieldCol + 1,
                                                      parts.colors.framePair));
  const std::string text = editLine(parts.io, field);
  // Read before the overlay is reset, since `field` refers into the PromptLine that the reset
  // destroys.
  const bool given = !field.escaped && !text.empty();
  parts.overlay = std::monostate{};
  if (!given) return {};
  // Stored before the search, so a text that is not found still becomes the one findAgain repeats.
  parts.lastText = text;
  return findFromCursor(parts.view, parts.sheet, parts.shown, text, SearchDirection::Forward);
}

Reply findAgain(const FindParts& parts, SearchDirection direction) {
  if (parts.lastText.empty()) return {Redraw::Cursor, kNothingYet};
  return findFromCursor(parts.view, parts.sheet, parts.shown, parts.lastText, direction);
}

}  // namespace gridly
