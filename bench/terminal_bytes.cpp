// What the terminal is sent: the viewer runs on a full screen of cells (a 50 x 50 business
// sheet) on the real terminal display, which writes into a string here instead of the
// terminal, and a script of keys is typed. The bytes each key costs are counted between
// two presentations: a cursor move that keeps the view may cost at most 150 bytes; a key
// that redraws the screen (PgDn, PgUp, Tab, Shift-Tab) at most the bytes of the cells that
// changed, their colours and one cursor address for each run of them and for the text
// cursor; an idle second, in which the input wakes the viewer every tenth of a second
// with nothing (as a resize or a stray report would), nothing at all.
//
// This counts bytes; the only time in it is the idle second itself.

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench_program.h"
#include "figures.h"
#include "platform/code_page_437.h"
#include "platform/key_code.h"
#include "platform/terminal_caps.h"
#include "platform/terminal_display.h"
#include "platform/terminal_output.h"
#include "viewer/viewer.h"

namespace gridly {
namespace {

constexpr double kMostMoveBytes = 150;
constexpr double kIdleSeconds = 1.0;
constexpr int kIdleWakeMs = 100;

enum class StepKind { Move, Redraw, Idle };

struct Step {
  const char* name;
  KeyCode key;
  StepKind kind;
};

const Step kScript[] = {
    {"Right", keys::kRight, StepKind::Move},
    {"Right", keys::kRight, StepKind::Move},
    {"Right", keys::kRight, StepKind::Move},
    {"Down", keys::kDown, StepKind::Move},
    {"Down", keys::kDown, StepKind::Move},
    {"Left", keys::kLeft, StepKind::Move},
    {"Up", keys::kUp, StepKind::Move},
    {"End", keys::kEnd, StepKind::Move},
    {"Home", keys::kHome, StepKind::Move},
    {"PgDn", keys::kPgDn, StepKind::Redraw},
    {"PgDn", keys::kPgDn, StepKind::Redraw},
    {"PgUp", keys::kPgUp, StepKind::Redraw},
    {"Tab", keys::kTab, StepKind::Redraw},
    {"Shift-Tab", keys::kShiftTab, StepKind::Redraw},
    {"idle second", keys::kNone, StepKind::Idle},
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
      : output_(output), steps_(steps), results_(steps.size() + 1) {}

  void watch(const Program& program) { program_ = &program; }

  std::vector<InputEvent> read(int timeoutMs) override {
    if (timeoutMs == 0) return {};  // a poll between commands, before the screen is shown
    StepBytes& open = results_[open_];
    open.bytes += output_.take().size();
    ++open.presentations;
    open.after = program_->screen.cells();
    open.scrolled =
        open.scrolled || program_->view.topRow != viewTop_ || program_->view.leftCol != viewLeft_;

    if (next_ < steps_.size() && steps_[next_].kind == StepKind::Idle) {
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
    InputEvent event;
    if (next_ >= steps_.size()) {
      event.key = "\x1b";  // the script is done: leave the viewer
      startStep(0);
      return {event};
    }
    event.key = keyTextOf(steps_[next_].key);
    ++next_;
    startStep(next_);
    return {event};
  }

  /// Slot 0: the first full frame (and whatever follows the last step); slot i: step i-1.
  const std::vector<StepBytes>& results() const { return results_; }

 private:
  void startStep(size_t slot) {
    open_ = slot;
    results_[slot].before = program_->screen.cells();
    viewTop_ = program_->view.topRow;
    viewLeft_ = program_->view.leftCol;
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
                        const TerminalCaps& caps, bool utf8) {
  const size_t pen = penBytes(caps);
  const size_t rows = std::min(before.size(), after.size()) / 80;
  size_t bytes = expandCap(caps.cursorAddress, 49, 79).size();
  int lastAttr = -1;
  for (size_t row = 0; row < rows; ++row) {
    bool inRun = false;
    for (size_t col = 0; col < 80; ++col) {
      const ScreenCell& cell = after[row * 80 + col];
      if (before[row * 80 + col] == cell) {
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

void measure(const Terminal& terminal, TargetTable& table) {
  std::string message;
  const std::optional<TerminalCaps> caps = loadTerminalCaps(terminal.term, message);
  const std::string label = std::string(terminal.term) + (terminal.utf8 ? " UTF-8" : " ASCII");
  if (!caps) {
    table.missing(label, message);
    return;
  }
  StringOutput output;
  TerminalDisplay display(
      *caps, output,
      [] {
        return TerminalSize{25, 80};
      },
      terminal.utf8);
  const std::vector<Step> steps(std::begin(kScript), std::end(kScript));
  ScriptInput input(output, steps);
  BenchProgram bench(display, input);
  input.watch(bench.program);
  showBusinessSheet(bench.program, false);
  runViewer(bench.program);

  const std::vector<StepBytes>& results = input.results();
  const StepBytes& first = results[0];
  table.add(label + ": first full frame", byteText(static_cast<double>(first.bytes)),
            std::to_string(first.after.size()) + " cells",
            static_cast<double>(first.bytes) / static_cast<double>(first.after.size()),
            std::nullopt);
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    const StepBytes& got = results[i + 1];
    const double bytes = static_cast<double>(got.bytes);
    const std::string what = label + ": " + step.name;
    switch (step.kind) {
      case StepKind::Move:
        if (got.scrolled) {
          table.missing(what, "the move scrolled the view, so it is no move inside the screen");
        } else {
          table.add(what, byteText(bytes), "limit 150 B", bytes / kMostMoveBytes, 1.0);
        }
        break;
      case StepKind::Redraw: {
        const double limit =
            static_cast<double>(changedCellBytes(got.before, got.after, *caps, terminal.utf8));
        table.add(what + " (" + std::to_string(changedCells(got.before, got.after)) + " cells)",
                  byteText(bytes), "changed cells " + byteText(limit), bytes / limit, 1.0);
        break;
      }
      case StepKind::Idle:
        table.add(what + " (" + std::to_string(got.presentations) + " wake-ups)", byteText(bytes),
                  "limit 0 B", bytes, 0.0);
        break;
    }
  }
}

}  // namespace
}  // namespace gridly

int main() {
  using namespace gridly;
  TargetTable table("Terminal bytes per key on a full screen of cells (25 lines)");
  // A modern terminal, the multiplexer, and the Linux console without Unicode.
  for (const Terminal& terminal : {Terminal{"xterm-256color", true},
                                   Terminal{"tmux-256color", true}, Terminal{"linux", false}}) {
    measure(terminal, table);
  }
  return table.print() ? 0 : 1;
}
