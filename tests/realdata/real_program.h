#pragma once
// RealProgram: the whole program on the host's own file system (drive C: is the host root)
// with a headless display and keys given in advance, so that real files can be opened by
// their host paths exactly as a user opens them. Between keys the test can stop the script
// at a checkpoint and look at the program as the viewer left it.

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/host_dos_files.h"
#include "platform/headless_display.h"
#include "platform/input_source.h"
#include "platform/key_code.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/text_screen.h"
#include "realdata/real_files.h"
#include "startup/program.h"
#include "startup/startup.h"
#include "support/fake_clock.h"
#include "support/fake_devices.h"
#include "support/fake_shell.h"
#include "support/temp_folder.h"

namespace gridly {

/// Keys, each delivered on its own read, and checkpoints: a checkpoint runs when the
/// program next waits for a key, that is once the command before it has been carried out
/// and the screen shown.
/// When the script is used up every read gives Esc, so the program always ends.
class CheckpointInput final : public InputSource {
 public:
  CheckpointInput& key(KeyCode code) {
    steps_.push_back(keyStep(code));
    return *this;
  }
  CheckpointInput& type(const std::string& text) {
    for (char ch : text) key(static_cast<uint8_t>(ch));
    return *this;
  }
  CheckpointInput& checkpoint(std::function<void()> check) {
    Step step;
    step.check = std::move(check);
    steps_.push_back(std::move(step));
    return *this;
  }

  std::vector<InputEvent> read(int timeoutMs) override {
    // A poll that does not wait finds nothing at a checkpoint: the program then shows the
    // screen and waits, and the check sees what the user would.
    if (timeoutMs == 0 && !steps_.empty() && steps_.front().check) return {};
    if (steps_.empty()) {
      ++fallbacks_;
      return {makeKeyEvent("\x1B")};
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (step.check) {
      step.check();
      return {};
    }
    return {makeKeyEvent(step.key)};
  }

  /// For each cell in turn, by its name ("B7"), the keys that take the cursor there from
  /// wherever it is (`cursorCol` tells its column when the program waits, since a sheet
  /// shown whole opens where its author left it): the goto of its row, then Left or Right
  /// to its column, one press a column; then a checkpoint that calls `check` with the
  /// cell's index and its 0-based row and column.
  CheckpointInput& visit(const std::vector<std::string>& names, std::function<int()> cursorCol,
                         const std::function<void(size_t, int, int)>& check) {
    for (size_t i = 0; i < names.size(); ++i) {
      int row = 0, col = 0;
      realdata::parseAddress(names[i], row, col);
      key('G').type(std::to_string(row + 1)).key(keys::kEnter);
      checkpoint([this, cursorCol, col] {
        // The presses go before the check that follows this step.
        const int from = cursorCol();
        for (int at = from; at < col; ++at) steps_.push_front(keyStep(keys::kRight));
        for (int at = from; at > col; --at) steps_.push_front(keyStep(keys::kLeft));
      });
      checkpoint([check, i, row, col] { check(i, row, col); });
    }
    return *this;
  }

  /// Steps not reached: the program ended before the script did.
  size_t stepsLeft() const { return steps_.size(); }
  /// Esc keys given after the script ran out.
  int fallbacks() const { return fallbacks_; }

 private:
  struct Step {
    std::string key;
    std::function<void()> check;
  };
  static Step keyStep(KeyCode code) {
    Step step;
    step.key = code < 0 ? extendedKey(static_cast<uint8_t>(-code))
                        : std::string(1, static_cast<char>(code));
    return step;
  }
  std::deque<Step> steps_;
  int fallbacks_ = 0;
};

struct RealProgram {
  RealProgram()
      : screen(display),
        mouse(0),
        keyboard(input, mouse, screen),
        program(Services{screen, mouse, keyboard, clock, files, devices, shell}) {}

  std::string row(int r) const { return screen.rowText(r); }

  HeadlessDisplay display;
  TextScreen screen;
  MouseDriver mouse;
  FakeClock clock;
  CheckpointInput input;
  Keyboard keyboard;
  HostDosFiles files;
  FakeDevices devices;
  FakeShell shell;
  Program program;
};

/// Runs the whole program on the real file `name` as a user opens it: named in a list file
/// in a fresh working folder, the command tail "@LIST" and `switches`, the keys and
/// checkpoints given to `p.input` beforehand. Its exit code; -1 when no folder was made.
inline int runOnRealFile(RealProgram& p, const std::string& name,
                         const std::string& switches = {}) {
  TempFolder folder;
  if (!folder.ok()) return -1;
  WorkingDirectory inside(folder.path());
  if (!folder.write("LIST", realdata::dosPath(realdata::folder() / name) + "\r\n")) return -1;
  return runGridly(p.program, switches.empty() ? "@LIST" : "@LIST " + switches);
}

/// Opens the real file `name` (see runOnRealFile), goes to each cell of `addresses` in turn
/// as a user does (CheckpointInput::visit) and leaves with Esc; `check` runs with the cursor
/// on each cell, given the cell's index and its 0-based row and column. Expects the run to
/// end with 0 having reached every cell, without running out of keys.
inline void visitRealCells(RealProgram& p, const std::string& name, const std::string& switches,
                           const std::vector<std::string>& addresses,
                           const std::function<void(size_t, int, int)>& check) {
  size_t reached = 0;
  p.input.visit(
      addresses, [&p] { return p.program.viewer.view().cursorCol; },
      [&](size_t index, int row, int col) {
        SCOPED_TRACE(addresses[index]);
        ++reached;
        const ViewState& view = p.program.viewer.view();
        ASSERT_EQ(view.cursorRow, row);
        ASSERT_EQ(view.cursorCol, col);
        check(index, row, col);
      });
  p.input.key(keys::kEscape);
  EXPECT_EQ(runOnRealFile(p, name, switches), 0);
  EXPECT_EQ(reached, addresses.size());
  EXPECT_EQ(p.input.fallbacks(), 0);
}

}  // namespace gridly
