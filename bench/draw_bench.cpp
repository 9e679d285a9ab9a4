// How long drawing takes on a full screen of cells (a 50 x 50 business sheet, every cell
// filled). The viewer renders the whole screen from its state before every wait for input:
// the render on the 25-line and on the 50-line screen; a key from the command to the
// rendered screen; and a key from the command to the bytes for the terminal (the render,
// then the terminal display working out and composing what changed, into a string as it
// does before one write).
//
// The render is held against a baseline measured in the same run: composing a whole
// screen for the terminal after it was cleared, the most a presentation ever costs. The
// render must cost less than that, so that rendering everything before every wait stays a
// small part of what showing it may cost. Each call's share of one 60 Hz frame is shown
// too, as a figure only.
//
// A screen that fits its window (/FIT): the render of a 300 x 100 window, held to the same
// rule against its own whole screen's bytes, and a resize (the window's new size taken,
// the view laid out again, the screen rendered at it; and the same to the bytes of the
// repaint it causes); each is shown as a ratio against the 80 x 25 render.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_program.h"
#include "business_sheet.h"
#include "figures.h"
#include "platform/headless_display.h"
#include "platform/key_code.h"
#include "platform/terminal_display.h"
#include "platform/terminal_output.h"
#include "viewer/viewer.h"

namespace gridly {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

struct ShownSheet {
  explicit ShownSheet(bool tall) : display(tall ? 50 : 25, 80), bench(display, input) {
    showBusinessSheet(bench.program, tall);
  }
  HeadlessDisplay display;
  NoInput input;
  BenchProgram bench;
};

// A business sheet that fills a screen of 300 x 100 (as many cells as a sheet holds: 96
// rows, all of the screen's sheet rows, of 26 columns), shown on it.
void showFittedBusinessSheet(Program& program) {
  program.viewer.setFitsWindow(true);
  fillBusinessSheet(program.sheet, 96, 26);
  formatWholeSheet(program.sheet);
  program.infoLine = "C:\\SHEETS\\BUSINESS.WK1   created 12/20/26 10:00  Min: A1  Max: Z96";
  program.viewer.startFile(0, 0);
  program.viewer.render();
}

// The screen of a window of `rows` x `columns` that the screen fits.
struct FittedSheet {
  FittedSheet(int rows, int columns) : display(rows, columns), bench(display, input) {
    showFittedBusinessSheet(bench.program);
  }
  HeadlessDisplay display;
  NoInput input;
  BenchProgram bench;
};

void renderFittedScreen(benchmark::State& state) {
  FittedSheet shown(100, 300);
  for (auto _ : state) {
    shown.bench.program.viewer.render();
    benchmark::DoNotOptimize(shown.bench.screen.cells().data());
  }
}

// The window resized between 300 x 100 and 299 x 99 at every call: the screen follows it.
void resizeFittedScreen(benchmark::State& state) {
  FittedSheet shown(100, 300);
  bool smaller = true;
  for (auto _ : state) {
    shown.display.resize(smaller ? 99 : 100, smaller ? 299 : 300);
    smaller = !smaller;
    shown.bench.program.viewer.render();
    benchmark::DoNotOptimize(shown.bench.screen.cells().data());
  }
}

void renderWholeScreen(benchmark::State& state, bool tall) {
  ShownSheet shown(tall);
  for (auto _ : state) {
    shown.bench.program.viewer.render();
    benchmark::DoNotOptimize(shown.bench.screen.cells().data());
  }
}

// Down and Up in turn within the screen: the command, then the screen rendered.
void moveKeyRendered(benchmark::State& state, bool tall) {
  ShownSheet shown(tall);
  Viewer& viewer = shown.bench.program.viewer;
  bool down = true;
  for (auto _ : state) {
    viewer.carryOut(down ? keys::kDown : keys::kUp);
    down = !down;
    viewer.render();
    benchmark::DoNotOptimize(shown.bench.screen.cells().data());
  }
}

TerminalCaps xtermCaps() {
  std::string message;
  std::optional<TerminalCaps> caps = loadTerminalCaps("xterm-256color", message);
  return caps ? *caps : ansiTerminalCaps();
}

// A key from the command to the bytes: the sheet on a terminal display that writes into a
// string, the command, the render, the presentation.
struct TerminalSheet {
  explicit TerminalSheet(bool tall = false)
      : display(
            xtermCaps(), output,
            [tall] {
              return TerminalSize{tall ? 50 : 25, 80};
            },
            true),
        bench(display, input) {
    showBusinessSheet(bench.program, tall);
    bench.screen.present();
    output.take();
  }
  void key(KeyCode code) {
    bench.program.viewer.carryOut(code);
    bench.program.viewer.render();
    bench.screen.present();
  }
  StringOutput output;
  TerminalDisplay display;
  NoInput input;
  BenchProgram bench;
};

// A screen that fits a terminal window of 300 x 100, to bytes.
struct FittedTerminalSheet {
  FittedTerminalSheet()
      : display(
            xtermCaps(), output, [this] { return size; }, true),
        bench(display, input) {
    showFittedBusinessSheet(bench.program);
    bench.screen.present();
    output.take();
  }
  TerminalSize size{100, 300};
  StringOutput output;
  TerminalDisplay display;
  NoInput input;
  BenchProgram bench;
};

// The whole 300 x 100 screen composed for a cleared terminal: this screen's baseline.
void fittedScreenToBytes(benchmark::State& state) {
  FittedTerminalSheet sheet;
  for (auto _ : state) {
    sheet.display.invalidate();
    sheet.bench.screen.present();
    benchmark::DoNotOptimize(sheet.output.take().size());
  }
}

// A resize from the signal to the bytes: the new size taken, the render, the repaint.
void resizeToBytes(benchmark::State& state) {
  FittedTerminalSheet sheet;
  bool smaller = true;
  for (auto _ : state) {
    sheet.size = smaller ? TerminalSize{99, 299} : TerminalSize{100, 300};
    smaller = !smaller;
    sheet.bench.program.viewer.render();
    sheet.bench.screen.present();
    benchmark::DoNotOptimize(sheet.output.take().size());
  }
}

void keysToBytes(benchmark::State& state, KeyCode there, KeyCode back) {
  TerminalSheet sheet;
  bool forth = true;
  for (auto _ : state) {
    sheet.key(forth ? there : back);
    forth = !forth;
    benchmark::DoNotOptimize(sheet.output.take().size());
  }
}

// The baseline: the whole 50-line screen composed for a terminal that was cleared (after
// the shell, a resize or a change of height), as the first presentation does.
void wholeScreenToBytes(benchmark::State& state) {
  TerminalSheet sheet(true);
  for (auto _ : state) {
    sheet.display.invalidate();
    sheet.bench.screen.present();
    benchmark::DoNotOptimize(sheet.output.take().size());
  }
}

void addCall(TargetTable& table, const RunCollector& runs, const std::string& what,
             const std::string& name) {
  const auto seconds = runs.seconds(name);
  if (!seconds) {
    table.missing(what, "the benchmark failed");
    return;
  }
  table.add(what, timeText(*seconds), "60 Hz frame " + timeText(kFrameSeconds),
            *seconds / kFrameSeconds, std::nullopt);
}

void addAgainstRepaint(TargetTable& table, const RunCollector& runs, const std::string& lines) {
  const auto render = runs.seconds("render/" + lines);
  const auto repaint = runs.seconds("whole_screen_to_bytes/50_lines");
  const std::string what = "render, " + lines + ", against a whole screen's bytes";
  if (!render || !repaint) {
    table.missing(what, "a benchmark failed");
    return;
  }
  table.add(what, timeText(*render), "50-line screen's bytes " + timeText(*repaint),
            *render / *repaint, 1.0);
}

// A figure against the 80 x 25 render, and, when `target` is given, held to it.
void addAgainst(TargetTable& table, const RunCollector& runs, const std::string& what,
                const std::string& name, const std::string& baseline,
                const std::string& baselineName, std::optional<double> target) {
  const auto seconds = runs.seconds(name);
  const auto base = runs.seconds(baselineName);
  if (!seconds || !base) {
    table.missing(what, "a benchmark failed");
    return;
  }
  table.add(what, timeText(*seconds), baseline + " " + timeText(*base), *seconds / *base, target);
}

}  // namespace
}  // namespace gridly

int main(int argc, char** argv) {
  using namespace gridly;
  for (const bool tall : {false, true}) {
    const std::string lines = tall ? "50_lines" : "25_lines";
    benchmark::RegisterBenchmark(("render/" + lines).c_str(), renderWholeScreen, tall)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Down_Up_rendered/" + lines).c_str(), moveKeyRendered, tall)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("whole_screen_to_bytes/50_lines", wholeScreenToBytes)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("PgDn_PgUp_to_bytes", keysToBytes, keys::kPgDn, keys::kPgUp)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Down_Up_to_bytes", keysToBytes, keys::kDown, keys::kUp)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("render/fit_300x100", renderFittedScreen)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("resize/fit_300x100", resizeFittedScreen)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("whole_screen_to_bytes/fit_300x100", fittedScreenToBytes)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("resize_to_bytes/fit_300x100", resizeToBytes)
      ->Unit(benchmark::kMicrosecond);

  RunCollector runs;
  if (!runBenchmarks(argc, argv, runs)) return 2;

  TargetTable table("Drawing: per call on a full screen of cells");
  for (const char* lines : {"25_lines", "50_lines"}) {
    addCall(table, runs, std::string("render, ") + lines, std::string("render/") + lines);
    addCall(table, runs, std::string("Down or Up rendered, ") + lines,
            std::string("Down_Up_rendered/") + lines);
  }
  addCall(table, runs, "whole screen to terminal bytes, 50 lines",
          "whole_screen_to_bytes/50_lines");
  addAgainstRepaint(table, runs, "25_lines");
  addAgainstRepaint(table, runs, "50_lines");
  addCall(table, runs, "PgDn or PgUp to terminal bytes, 25 lines", "PgDn_PgUp_to_bytes");
  addCall(table, runs, "Down or Up to terminal bytes, 25 lines", "Down_Up_to_bytes");

  const std::string render80 = "render/25_lines";
  addCall(table, runs, "render, /FIT 300 x 100", "render/fit_300x100");
  addAgainst(table, runs, "  the same against the 80 x 25 render", "render/fit_300x100", "80 x 25",
             render80, std::nullopt);
  addAgainst(table, runs, "  the same against its whole screen's bytes", "render/fit_300x100",
             "300 x 100 screen's bytes", "whole_screen_to_bytes/fit_300x100", 1.0);
  addCall(table, runs, "resize, /FIT 300 x 100 (laid out, rendered)", "resize/fit_300x100");
  addAgainst(table, runs, "  the same against the 80 x 25 render", "resize/fit_300x100", "80 x 25",
             render80, std::nullopt);
  addCall(table, runs, "resize to terminal bytes, /FIT 300 x 100", "resize_to_bytes/fit_300x100");
  addAgainst(table, runs, "  the same against the 80 x 25 render", "resize_to_bytes/fit_300x100",
             "80 x 25", render80, std::nullopt);
  return table.print() ? 0 : 1;
}
