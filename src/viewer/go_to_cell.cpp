/*
 * Asks for a cell on the prompt row and moves the cursor to it. The answer passes from the
 * overlay's field through goToTarget, which yields a cell for goToCell or a problem to report.
 */
#include "viewer/go_to_cell.h"

#include <string>
#include <string_view>

#include "format/go_to_target.h"
#include "viewer/color_scheme.h"
#include "viewer/cursor_movement.h"
#include "viewer/line_editor.h"
#include "viewer/screen_layout.h"

namespace gridly {

namespace {

constexpr std::string_view kGoToQuestion = "Go to: ";
// A range name has up to 15 characters; an address ("$IV$8192") fewer.
constexpr int kAnswerLength = 16;

}  // namespace

Reply goToNamedCell(const GoToCellParts& parts) {
  const int fieldCol = static_cast<int>(kGoToQuestion.size()) + 1;
  PromptLine& question = parts.overlay.emplace<PromptLine>();
  question.text = std::string(kGoToQuestion);
  question.question = true;
  OpenField& field = question.field.emplace(
      openField(fieldCol, parts.shown.promptRow(), "", kAnswerLength, parts.colors.framePair));
  const std::string answer = editLine(parts.io, field);
  // `answer` is a string of its own, so it outlives the field; `field` must not be used from here
  // on.
  parts.overlay = std::monostate{};

  const GoToTarget target = goToTarget(answer, parts.sheet);
  if (!target.cell) {
    // No cell and no problem means there is nothing to report.
    if (target.problem.empty()) return {};
    return {Redraw::Cursor, target.problem};
  }
  return {goToCell(parts.view, parts.sheet, parts.shown, target.cell->row, target.cell->col), {}};
}

}  // namespace gridly
