#pragma once
// The render: the whole viewer screen written from the viewer's state. TopLine, status
// line, column letters, row numbers, the cells of the visible part of the sheet, the
// InfoLine, the marked block and the cursor cell, then what the prompt row keeps and what
// stands over the sheet while the user is asked something. A pure function of the model
// into the screen's cells; the frame diff then sends only what changed.

#include <string>

#include "viewer/overlay.h"
#include "viewer/prompt_row.h"
#include "viewer/screen_layout.h"
#include "viewer/view_state.h"

namespace gridly {

class Worksheet;
struct ColorScheme;
class TextScreen;

/// Everything the screen shows.
struct ViewerModel {
  const Worksheet& sheet;
  const ViewState& view;
  const MarkRange& marks;
  const ColorScheme& colors;
  const std::string& infoLine;
  const ScreenLayout& layout;  ///< layOut(sheet, view, the screen's size)
  const PromptRowState& promptRow;
  const Overlay& overlay;
  /// What the status line adds at its right end about the sheet (the columns it hides).
  std::string statusNote = {};
};

/// Writes the whole screen from `model`; the screen takes the layout's size.
void render(const ViewerModel& model, TextScreen& screen);

}  // namespace gridly
