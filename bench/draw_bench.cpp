// How long the two redraws take on a full screen of cells (a 50 x 50 business sheet, every
// cell filled): drawScreen, the whole screen, and showCursorCell, the cursor cell and the
// status line, on the 25-line screen and on the 50-line one. And what a key costs from
// the command to the bytes for the terminal: the command, then the terminal display
// working out and composing what changed (into a string, as it does before one write).
//
// The per-call figures are held against each other: the cheap redraw must cost a small part
// of the full one, since the viewer picks it for every move that keeps the view. Each
// call's share of one 60 Hz frame is shown too, as a figure only.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_program.h"
#include "figures.h"
#include "platform/headless_display.h"
#include "platform/terminal_display.h"
#include "platform/terminal_output.h"
#include "viewer/cursor_movement.h"
#include "viewer/screen_drawing.h"
#include "viewer/status_line.h"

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

void drawWholeScreen(benchmark::State& state, bool tall) {
  ShownSheet shown(tall);
  for (auto _ : state) {
    drawScreen(shown.bench.program);
    benchmark::DoNotOptimize(shown.bench.screen.cells().data());
  }
}

// Walks the cursor over the cells of the screen, one cell a call, without scrolling.
void showCursor(benchmark::State& state, bool tall) {
  ShownSheet shown(tall);
  ViewState& view = shown.bench.program.view;
  int step = 0;
  for (auto _ : state) {
    view.cursorRow = view.topRow + step % (view.bottomRow - view.topRow + 1);
    view.cursorCol = view.leftCol + step % (view.rightCol - view.leftCol + 1);
    ++step;
    showCursorCell(shown.bench.program);
    benchmark::DoNotOptimize(shown.bench.screen.cells().data());
  }
}

TerminalCaps xtermCaps() {
  std::string message;
  std::optional<TerminalCaps> caps = loadTerminalCaps("xterm-256color", message);
  return caps ? *caps : ansiTerminalCaps();
}

// A key from the command to the bytes: the sheet on a terminal display that writes into a
// string, the command, the presentation.
struct TerminalSheet {
  TerminalSheet()
      : display(
            xtermCaps(), output,
            [] {
              return TerminalSize{25, 80};
            },
            true),
        bench(display, input) {
    showBusinessSheet(bench.program, false);
    bench.screen.present();
    output.take();
  }
  StringOutput output;
  TerminalDisplay display;
  NoInput input;
  BenchProgram bench;
};

void pageKeyToBytes(benchmark::State& state) {
  TerminalSheet sheet;
  Program& program = sheet.bench.program;
  bool down = true;
  for (auto _ : state) {
    if (down) {
      pageDown(program);
    } else {
      pageUp(program);
    }
    down = !down;
    sheet.bench.screen.present();
    benchmark::DoNotOptimize(sheet.output.take().size());
  }
}

void moveKeyToBytes(benchmark::State& state) {
  TerminalSheet sheet;
  Program& program = sheet.bench.program;
  bool down = true;
  for (auto _ : state) {
    if (down) {
      cursorDown(program);
    } else {
      cursorUp(program);
    }
    down = !down;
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

void addShare(TargetTable& table, const RunCollector& runs, const std::string& lines) {
  const auto cheap = runs.seconds("showCursorCell/" + lines);
  const auto full = runs.seconds("drawScreen/" + lines);
  const std::string what = "showCursorCell against drawScreen, " + lines;
  if (!cheap || !full) {
    table.missing(what, "a benchmark failed");
    return;
  }
  // The cursor redraw is a part of every full one (drawScreen ends with it) and touches two
  // cells and a row where the full one rewrites the screen: a quarter is generous.
  table.add(what, timeText(*cheap), "drawScreen " + timeText(*full), *cheap / *full, 0.25);
}

}  // namespace
}  // namespace gridly

int main(int argc, char** argv) {
  using namespace gridly;
  for (const bool tall : {false, true}) {
    const std::string lines = tall ? "50_lines" : "25_lines";
    benchmark::RegisterBenchmark(("drawScreen/" + lines).c_str(), drawWholeScreen, tall)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("showCursorCell/" + lines).c_str(), showCursor, tall)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("PgDn_PgUp_to_bytes", pageKeyToBytes)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Down_Up_to_bytes", moveKeyToBytes)->Unit(benchmark::kMicrosecond);

  RunCollector runs;
  if (!runBenchmarks(argc, argv, runs)) return 2;

  TargetTable table("Drawing: per call on a full screen of cells");
  for (const char* lines : {"25_lines", "50_lines"}) {
    addCall(table, runs, std::string("drawScreen, ") + lines, std::string("drawScreen/") + lines);
    addCall(table, runs, std::string("showCursorCell, ") + lines,
            std::string("showCursorCell/") + lines);
  }
  addShare(table, runs, "25_lines");
  addShare(table, runs, "50_lines");
  addCall(table, runs, "PgDn or PgUp to terminal bytes, 25 lines", "PgDn_PgUp_to_bytes");
  addCall(table, runs, "Down or Up to terminal bytes, 25 lines", "Down_Up_to_bytes");
  return table.print() ? 0 : 1;
}
