// What the terminal is sent: the viewer runs on a full screen of cells (a 50 x 50 business
// sheet) on the real terminal display, which writes into a string here instead of the
// terminal, and a script of keys is typed. The bytes each key costs are counted between
// two presentations: a cursor move that keeps the view may cost at most 150 bytes; a key
// that redraws the screen (PgDn, PgUp, Tab, Shift-Tab) at most the bytes of the cells that
// changed, their colours and one cursor address for each run of them and for the text
// cursor; an idle second, in which the input wakes the viewer every tenth of a second
// with nothing (as a resize or a stray report would), nothing at all. The same script on a
// screen that fits a larger window (/FIT, 132 x 43, 200 x 60 and 300 x 100): its worst
// move may cost no more than the worst move on the 80 x 25 screen of any of the sheets
// (a move between two far cells names them by longer addresses, so the same keys on the
// same sheet may cost a few bytes more; shown for each sheet as a figure).
//
// This counts bytes; the only time in it is the idle second itself.

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench_program.h"
#include "business_sheet.h"
#include "figures.h"
#include "files/file_list.h"
#include "platform/code_page_437.h"
#include "platform/key_code.h"
#include "platform/terminal_caps.h"
#include "platform/terminal_display.h"
#include "platform/terminal_output.h"
#include "startup/sheet_preparation.h"
#include "viewer/viewer.h"

namespace gridly {
namespace {

constexpr double kMostMoveBytes = 150;
constexpr double kIdleSeconds = 1.0;
constexpr int kIdleWakeMs = 100;

struct Step {
  const char* name;
  KeyCode key;  ///< kNone: an idle second
};

// Moves that may or may not keep the view (on a sheet of wide columns Right scrolls), the
// keys that redraw the screen, then an idle second. A key is judged as a move when the
// view stayed, else as a redraw.
const Step kScript[] = {
    {"Right", keys::kRight},
    {"Right", keys::kRight},
    {"Right", keys::kRight},
    {"Right", keys::kRight},
    {"Down", keys::kDown},
    {"Down", keys::kDown},
    {"Down", keys::kDown},
    {"Down", keys::kDown},
    {"Left", keys::kLeft},
    {"Left", keys::kLeft},
    {"Up", keys::kUp},
    {"Up", keys::kUp},
    {"End", keys::kEnd},
    {"Home", keys::kHome},
    {"PgDn", keys::kPgDn},
    {"PgDn", keys::kPgDn},
    {"PgUp", keys::kPgUp},
    {"Tab", keys::kTab},
    {"Shift-Tab", keys::kShiftTab},
    {"idle second", keys::kNone},
};

std::string keyTextOf(KeyCode key) {
  if (key < 0) return extendedKey(static_cast<uint8_t>(-key));
  return std::string(1, static_cast<char>(key));
}

double monotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

struct StepBytes {
  size_t bytes = 0;
  int presentations = 0;
  std::vector<ScreenCell> before;  ///< the frame presented before the step
  std::vector<ScreenCell> after;   ///< the frame presented after it
  bool scrolled = false;           ///< the view moved (topRow or leftCol)
};

// Types the script, one key at each blocking read. Every blocking read comes just after a
// presentation, so the bytes written since the one before belong to the key given then.
class ScriptInput final : public InputSource {
 public:
  ScriptInput(StringOutput& output, const std::vector<Step>& steps)
      : output_(output), steps_(steps), results_(steps.size() + 2) {}

  void watch(const Program& program) { program_ = &program; }

  std::vector<InputEvent> read(int timeoutMs) override {
    if (timeoutMs == 0) return {};  // a poll between commands, before the screen is shown
    StepBytes& open = results_[open_];
    open.bytes += output_.take().size();
    ++open.presentations;
    open.after = program_->screen.cells();
    open.scrolled = open.scrolled || program_->viewer.view().topRow != viewTop_ ||
                    program_->viewer.view().leftCol != viewLeft_;

    if (next_ < steps_.size() && steps_[next_].key == keys::kNone) {
      if (idleStart_ < 0) {
        startStep(next_ + 1);
        idleStart_ = monotonicSeconds();
      }
      const double left = kIdleSeconds - (monotonicSeconds() - idleStart_);
      if (left > 0) {
        const double wait = std::min(left, kIdleWakeMs / 1000.0);
        timespec pause{0, static_cast<long>(wait * 1e9)};
        nanosleep(&pause, nullptr);
        return {};
      }
      ++next_;
    }
    if (next_ >= steps_.size()) {
      startStep(steps_.size() + 1);
      return {makeKeyEvent("\x1b")};  // the script is done: leave the viewer
    }
    InputEvent event = makeKeyEvent(keyTextOf(steps_[next_].key));
    ++next_;
    startStep(next_);
    return {event};
  }

  /// Slot 0: the first full frame; slot i: step i-1; the last slot: the Esc that ends.
  const std::vector<StepBytes>& results() const { return results_; }

 private:
  void startStep(size_t slot) {
    open_ = slot;
    results_[slot].before = program_->screen.cells();
    viewTop_ = program_->viewer.view().topRow;
    viewLeft_ = program_->viewer.view().leftCol;
  }

  StringOutput& output_;
  std::vector<Step> steps_;
  std::vector<StepBytes> results_;
  const Program* program_ = nullptr;
  size_t next_ = 0;
  size_t open_ = 0;
  int viewTop_ = 0;
  int viewLeft_ = 0;
  double idleStart_ = -1;
};

// The most any change of colour can cost on this terminal: everything off, then bold,
// blink, reverse and the longest foreground and background.
size_t penBytes(const TerminalCaps& caps) {
  size_t colours = 0;
  if (caps.colors > 0) {
    size_t fg = 0;
    size_t bg = 0;
    for (int c = 0; c < 16; ++c) fg = std::max(fg, expandCap(caps.setForeground, c).size());
    for (int c = 0; c < 8; ++c) bg = std::max(bg, expandCap(caps.setBackground, c).size());
    colours = fg + bg;
  }
  return caps.exitAttributes.size() + caps.bold.size() + caps.blink.size() + caps.reverse.size() +
         colours;
}

// What a redraw may cost: the changed cells' characters, a change of colour wherever the
// next changed cell's colour differs from the one before it, a cursor address for each run
// of changed cells in a row, and one for the text cursor at the end.
size_t changedCellBytes(const std::vector<ScreenCell>& before, const std::vector<ScreenCell>& after,
                        size_t columns, const TerminalCaps& caps, bool utf8) {
  const size_t pen = penBytes(caps);
  const size_t rows = std::min(before.size(), after.size()) / columns;
  size_t bytes =
      expandCap(caps.cursorAddress, static_cast<int>(rows) - 1, static_cast<int>(columns) - 1)
          .size();
  int lastAttr = -1;
  for (size_t row = 0; row < rows; ++row) {
    bool inRun = false;
    for (size_t col = 0; col < columns; ++col) {
      const ScreenCell& cell = after[row * columns + col];
      if (before[row * columns + col] == cell) {
        inRun = false;
        continue;
      }
      if (!inRun)
        bytes += expandCap(caps.cursorAddress, static_cast<int>(row), static_cast<int>(col)).size();
      inRun = true;
      if (cell.attr != lastAttr) bytes += pen;
      lastAttr = cell.attr;
      std::string glyph;
      if (utf8) {
        appendCp437Utf8(cell.ch, glyph);
      } else {
        glyph.push_back(cp437AsciiStandIn(cell.ch));
      }
      bytes += glyph.size();
    }
  }
  return bytes;
}

size_t changedCells(const std::vector<ScreenCell>& before, const std::vector<ScreenCell>& after) {
  size_t count = 0;
  for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) count += before[i] != after[i];
  return count;
}

struct Terminal {
  const char* term;
  bool utf8;
};

/// What is on the screen when the script starts.
struct Subject {
  std::string name;
  std::string hostPath;  ///< a sample sheet; empty: the full business sheet
  int columnWidth = 0;   ///< every column made this wide (0: as the sheet has them)
  bool judged = true;    ///< false: figures only (see main)
};

/// The terminal window, and whether the screen fits it (/FIT) or is the PC's 80 x 25.
struct Window {
  TerminalSize size{25, 80};
  bool fit = false;
  std::string name() const {
    return fit ? ", /FIT " + std::to_string(size.columns) + " x " + std::to_string(size.rows) : "";
  }
};

// The worst key of one kind: its name, bytes and ratio to its limit.
struct Worst {
  std::string key;
  double bytes = 0;
  double limit = 0;
  double ratio = -1;
  int count = 0;
  void take(const std::string& name, double keyBytes, double keyLimit) {
    ++count;
    const double keyRatio = keyBytes / keyLimit;
    if (keyRatio <= ratio) return;
    key = name;
    bytes = keyBytes;
    limit = keyLimit;
    ratio = keyRatio;
  }
};

/// The worst moves on the 80 x 25 screen: of the same sheet, and of every judged sheet.
struct ClassicMoves {
  double sameSheet = -1;
  double anySheet = -1;
};

/// Runs the script and adds its figures to the table; the bytes of its worst move (-1 when
/// there was none or it could not run). `classic`, for a fitted screen, holds the worst
/// moves of the 80 x 25 screen; its worst move may not exceed that of any sheet there.
double measure(const Terminal& terminal, const Subject& subject, const Window& window,
               const ClassicMoves& classic, TargetTable& table) {
  std::string message;
  const std::optional<TerminalCaps> caps = loadTerminalCaps(terminal.term, message);
  const std::string label = std::string(terminal.term) + (terminal.utf8 ? " UTF-8, " : " ASCII, ") +
                            subject.name + window.name();
  if (!caps) {
    table.missing(label, message);
    return -1;
  }
  StringOutput output;
  const TerminalSize size = window.size;
  TerminalDisplay display(
      *caps, output, [size] { return size; }, terminal.utf8);
  const std::vector<Step> steps(std::begin(kScript), std::end(kScript));
  ScriptInput input(output, steps);
  BenchProgram bench(display, input);
  input.watch(bench.program);
  bench.program.viewer.setFitsWindow(window.fit);
  if (subject.hostPath.empty()) {
    showBusinessSheet(bench.program, false);
    if (subject.columnWidth > 0) {
      Worksheet& sheet = bench.program.sheet;
      for (int col = sheet.bounds.firstCol; col <= sheet.bounds.lastCol; ++col) {
        sheet.column(col)->width = subject.columnWidth;
      }
      bench.program.viewer.render();
    }
  } else {
    if (!prepareSheet(bench.program, FileEntry{dosNameOf(subject.hostPath), "12/20/26 10:00"})) {
      table.missing(label, "the sample is not a worksheet");
      return -1;
    }
    bench.program.viewer.startFile(0, 0);
    bench.program.viewer.render();
  }
  bench.program.viewer.run({1, 1});

  const std::vector<StepBytes>& results = input.results();
  const StepBytes& first = results[0];
  table.add(label + ": first screen", byteText(static_cast<double>(first.bytes)),
            std::to_string(first.after.size()) + " cells",
            static_cast<double>(first.bytes) / static_cast<double>(first.after.size()),
            std::nullopt);
  Worst move;
  Worst redraw;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    const StepBytes& got = results[i + 1];
    const double bytes = static_cast<double>(got.bytes);
    if (step.key == keys::kNone) {
      table.add(label + ": idle second, " + std::to_string(got.presentations) + " wake-ups",
                byteText(bytes), "limit 0 B", bytes, 0.0);
    } else if (!got.scrolled) {
      move.take(step.name, bytes, kMostMoveBytes);
    } else {
      const double limit = static_cast<double>(
          changedCellBytes(got.before, got.after, static_cast<size_t>(bench.screen.columns()),
                           *caps, terminal.utf8));
      redraw.take(std::string(step.name) + ", " +
                      std::to_string(changedCells(got.before, got.after)) + " cells changed",
                  bytes, limit);
    }
  }
  if (move.count > 0) {
    table.add(label + ": worst of " + std::to_string(move.count) + " moves (" + move.key + ")",
              byteText(move.bytes), "limit 150 B", move.ratio,
              subject.judged ? std::optional<double>(1.0) : std::nullopt);
    if (classic.anySheet > 0 && subject.judged) {
      table.add("  the same against the worst move at 80 x 25", byteText(move.bytes),
                "at 80 x 25 " + byteText(classic.anySheet), move.bytes / classic.anySheet, 1.0);
    }
    if (classic.sameSheet > 0) {
      table.add("  the same against this sheet's worst move at 80 x 25", byteText(move.bytes),
                "at 80 x 25 " + byteText(classic.sameSheet), move.bytes / classic.sameSheet,
                std::nullopt);
    }
  }
  if (redraw.count > 0) {
    table.add(
        label + ": worst of " + std::to_string(redraw.count) + " redraws (" + redraw.key + ")",
        byteText(redraw.bytes), "changed cells " + byteText(redraw.limit), redraw.ratio, 1.0);
  }
  return move.count > 0 ? move.bytes : -1;
}

}  // namespace
}  // namespace gridly

int main() {
  using namespace gridly;
  TargetTable table("Terminal bytes per key (25 lines, and /FIT in larger windows)");
  const Subject subjects[] = {
      {"full business sheet", ""},
      {"SALES.WK1", GRIDLY_SAMPLES_DIR "/SALES.WK1"},
      {"WIDTHS.WK1", GRIDLY_SAMPLES_DIR "/WIDTHS.WK1"},
      {"LABELS.WKS", GRIDLY_SAMPLES_DIR "/LABELS.WKS"},
      // A move must send both cells again whole, because a terminal changes colours only
      // by writing characters: in columns 72 wide that is 144 characters before any cursor
      // address or the status line, so no display can keep such a move within 150 bytes.
      // Shown for what it costs.
      {"business sheet, columns 72 wide", "", 72, false},
  };
  // The screen that fits its window, in a few windows larger than the PC's screen.
  const Window fitted[] = {{{43, 132}, true}, {{60, 200}, true}, {{100, 300}, true}};
  // A modern terminal with Unicode, and the Linux console (eight colours) without.
  for (const Terminal& terminal : {Terminal{"xterm-256color", true}, Terminal{"linux", false}}) {
    std::vector<double> sameSheet;
    double anySheet = -1;
    for (const Subject& subject : subjects) {
      sameSheet.push_back(measure(terminal, subject, Window{}, ClassicMoves{}, table));
      if (subject.judged) anySheet = std::max(anySheet, sameSheet.back());
    }
    for (size_t i = 0; i < std::size(subjects); ++i) {
      for (const Window& window : fitted) {
        measure(terminal, subjects[i], window, {sameSheet[i], anySheet}, table);
      }
    }
  }
  return table.print() ? 0 : 1;
}
