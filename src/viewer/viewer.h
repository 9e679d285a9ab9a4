#pragma once
// Viewer: the interactive viewer of one sheet at a time. It owns what the user changes (the
// view, the marks, what the prompt row keeps, the dialog that is open) and holds the
// screen, the keyboard and the mouse; it is handed the rest it needs. Commands change the
// state and draw nothing; before every wait for input the screen is rendered whole from
// the state (screen_render.h) and the display sends only what changed.

#include <optional>
#include <string>
#include <vector>

#include "platform/key_code.h"
#include "viewer/find_command.h"
#include "viewer/hidden_columns.h"
#include "viewer/overlay.h"
#include "viewer/prompt_row.h"
#include "viewer/redraw.h"
#include "viewer/screen_layout.h"
#include "viewer/view_state.h"
#include "viewer/viewer_io.h"

namespace gridly {

class Clock;
class CommandShell;
class Devices;
class DosFiles;
class Keyboard;
class MouseDriver;
class TextScreen;
class Worksheet;
struct ColorScheme;
struct PrinterSettings;

/// The devices the viewer drives. They outlive it.
struct ViewerDevices {
  TextScreen& screen;
  Keyboard& keyboard;
  MouseDriver& mouse;
  Clock& clock;
  DosFiles& files;      ///< for copies and a printer port that is a file
  Devices& devices;     ///< the printer port and other devices
  CommandShell& shell;  ///< Alt-G, Alt-J
};

/// What the viewer is handed to show and to work on. The owner keeps each alive; the
/// viewer reads them afresh at every command and render.
struct ViewerSubject {
  Worksheet& sheet;  ///< the width keys change its column widths and display texts
  const std::string& infoLine;
  const ColorScheme& colors;
  const PrinterSettings& printer;
  const int& mouseButtons;  ///< 0: no mouse
  bool& mouseActive;        ///< the pointer is shown and managed; Alt-E changes it
  std::string& logoText;    ///< the logo characters of the help screen; Alt-E empties it
  /// Everything the file holds is shown: a copy or printout writes each row whole.
  const bool& showAll;
  /// The locale shows UTF-8: a copy of a LICS sheet into a file is written in UTF-8.
  const bool& utf8Locale;
};

/// What a file says of how it is shown, which the viewer follows when everything the file
/// holds is shown.
struct FileView {
  /// Where its author left the cursor and the window: the first row and column of the
  /// window's part that scrolls, and the titles kept above and left of it. The file's own
  /// places, 0-based; they may lie outside the sheet.
  struct Window {
    int cursorRow = 0;
    int cursorCol = 0;
    int topRow = 0;
    int leftCol = 0;
    Titles titles;
  };
  std::optional<Window> window;  ///< absent when the file does not say
  /// The rows are the ones asked for instead of the window's (the row switch was given).
  bool rowAskedFor = false;
  std::vector<int> hiddenColumns;  ///< the columns the file hides
};

enum ViewerResult { kViewerQuit = 0, kViewerPrevious = -1, kViewerNext = 1 };

/// Where the sheet shown stands in the list of files: 1-based, of `count`.
struct FilePosition {
  int current = 1;
  int count = 1;
};

class Viewer {
 public:
  Viewer(const ViewerDevices& devices, const ViewerSubject& subject);
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  /// A new file: the view at (row, col) with the cursor there, nothing marked, nothing on
  /// the prompt row. The screen's size, the TopLine and the saved pointer cell carry over.
  void startFile(int row, int col);
  /// A new file shown with everything it holds: as startFile(row, col), with the row
  /// numbers spaced from the sheet when they reach four digits, the columns the file hides
  /// at width 0, and the window where the file's author left it: clamped to the sheet and
  /// scrolled so that the cursor is on the screen (its rows those of `row` when the rows
  /// were asked for).
  void startFile(int row, int col, const FileView& file);

  /// With `fits`, the screen takes the terminal window's size (at least 80 x 25) at every
  /// render and so follows the window's resizes; Alt-E then does nothing. Off by default.
  void setFitsWindow(bool fits) { fitsWindow_ = fits; }
  bool fitsWindow() const { return fitsWindow_; }

  /// Reads keys and clicks and carries out their commands until the user quits or asks for
  /// the previous or next file (a ViewerResult). The screen is left as the last command
  /// left it; after Esc it is shown.
  int run(FilePosition position);

  /// Carries out the command of `key` as the loop does (not the keys that leave the sheet):
  /// afterwards the state is the command's, to be rendered.
  Redraw carryOut(KeyCode key);

  /// Writes the whole screen from the state (with the window's size first, when the screen
  /// fits its window).
  void render();

  /// The screen as the state lays it out now.
  ScreenLayout layout() const;

  ViewState& view() { return view_; }
  const ViewState& view() const { return view_; }
  MarkRange& marks() { return marks_; }
  const MarkRange& marks() const { return marks_; }

  /// Shows `message` on the prompt row, over the InfoLine, until a command redraws the
  /// whole screen.
  void showMessage(std::string message);
  /// Shows `notice` on the prompt row, over the InfoLine, until the next key or click
  /// (which is carried out as ever): what the loading found that the user should read
  /// before the sheet's own lines come back.
  void showNotice(std::string notice);
  /// What a command that redraws the whole screen leaves: nothing kept on the prompt row,
  /// no dialog over the sheet.
  void clearPromptRowAndOverlay();
  const PromptRowState& promptRow() const { return promptRow_; }

  /// The dialogs' parts of the state, for the dialogs and their tests: what stands over
  /// the sheet, and the talk with the user (which renders this viewer before every wait).
  Overlay& overlay() { return overlay_; }
  ViewerIo& io() { return io_; }

 private:
  KeyCode poll();
  /// A key or click came: a notice that waited for one goes.
  void userActed();
  std::optional<int> leaveSheet(KeyCode key, const FilePosition& position);
  Redraw command(KeyCode key, const ScreenLayout& shown);
  Redraw ejectPage();
  Redraw showHiddenColumns();
  /// After Tab, Shift-Tab, Home or End, which put the cursor on a column of the screen by
  /// its place, and after Alt-O, which may hide the cursor's column again: showing
  /// everything, a column of width 0 there (one the file hides) is passed over as Left and
  /// Right pass over it (`delta` as theirs: 0 goes on to the right, -1 back to the left),
  /// so that the cursor never stands on a cell the screen leaves out.
  Redraw passOverHiddenColumn(Redraw redraw, int delta);
  /// What a command that answers the user leaves: its message on the prompt row (after a
  /// new screen too), else the InfoLine.
  Redraw show(Reply reply);
  FindParts findParts(const ScreenLayout& shown);
  void followWindow();

  ViewerDevices devices_;
  ViewerSubject subject_;
  ViewerIo io_;
  ViewState view_;
  MarkRange marks_;
  PromptRowState promptRow_;
  Overlay overlay_;
  std::vector<HiddenColumn> hiddenByFile_;  ///< of the file shown, and their widths
  /// The text looked for last, offered again by "/" and found again by "n" and "N": kept
  /// from file to file, as a pager keeps it.
  std::string lastFind_;
  bool fitsWindow_ = false;
  /// The screen the user sees: laid out for the command being carried out, and again at
  /// every render, so that a dialog that waits for an answer reasons with the screen as it
  /// is when the answer comes (a window resized meanwhile).
  ScreenLayout shown_;
};

}  // namespace gridly
