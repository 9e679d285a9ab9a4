#pragma once
// What stands over the sheet's screen while the viewer asks or tells the user something:
// a question or message on the prompt row (with the field of its answer while it is typed),
// the help screen, the shell's line, or the sheet as the viewer leaves it. Part of the
// viewer's state while it lasts; the render writes it over the sheet.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "viewer/line_editor.h"

namespace gridly {

struct ColorScheme;
class TextScreen;

/// A line on the prompt row, in the frame colours.
struct PromptLine {
  std::string text;
  /// A question: the row is blanked and the text written, and the text cursor waits after
  /// it. Otherwise a message: the text fills the whole row.
  bool question = false;
  std::optional<OpenField> field;  ///< the answer, while it is typed or once it was
};

/// The help screen: `lines` from row 1 down, the prompt row asking for a key.
struct HelpPage {
  std::vector<std::string> lines;
};

/// The line that tells the user how to come back from the command shell.
struct ShellNotice {};

/// The sheet as the viewer leaves it: the prompt row blanked, the text cursor at the start
/// of the row above, where the shell's prompt follows the sheet.
struct Leaving {};

using Overlay = std::variant<std::monostate, PromptLine, HelpPage, ShellNotice, Leaving>;

/// Writes `overlay` over the screen as it stands (the sheet, with the console's cursor and
/// colours where the sheet and the prompt row's state left them); `promptRow` is the row
/// below the sheet's rows.
void renderOverlay(const Overlay& overlay, const ColorScheme& colors, int promptRow,
                   TextScreen& screen);

}  // namespace gridly
