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

#include <benchmark/benchmark.h>

#include <string>

#include "bench_program.h"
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
  return table.print() ? 0 : 1;
}
