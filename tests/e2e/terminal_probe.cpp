// A small program on the real terminal layer, for the end-to-end tests: it draws a screen
// in colours with box-drawing and arrow glyphs, names every key it decodes and the cell of
// every click, and ends on "q". "s" starts the shell as the viewer does.
//
//   terminal_probe [--pidfile FILE]
//
// With --pidfile it writes its process id there, for tests that send it signals.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/host_platform.h"
#include "platform/key_code.h"

namespace gridly {
namespace {

std::string keyName(const std::string& key) {
  const KeyCode code = keyCode(key);
  struct Named {
    KeyCode code;
    const char* name;
  };
  static const Named kNames[] = {
      {keys::kUp, "Up"},
      {keys::kDown, "Down"},
      {keys::kLeft, "Left"},
      {keys::kRight, "Right"},
      {keys::kPgUp, "PgUp"},
      {keys::kPgDn, "PgDn"},
      {keys::kHome, "Home"},
      {keys::kEnd, "End"},
      {keys::kIns, "Ins"},
      {keys::kDel, "Del"},
      {keys::kF1, "F1"},
      {keys::kShiftTab, "Shift-Tab"},
      {keys::kCtrlLeft, "Ctrl-Left"},
      {keys::kCtrlRight, "Ctrl-Right"},
      {keys::kCtrlPgUp, "Ctrl-PgUp"},
      {keys::kCtrlPgDn, "Ctrl-PgDn"},
      {keys::kEscape, "Esc"},
      {keys::kEnter, "Enter"},
      {keys::kBackspace, "Backspace"},
      {keys::kTab, "Tab"},
  };
  for (const Named& named : kNames) {
    if (named.code == code) return named.name;
  }
  // Alt and a letter: find the letter whose key has that scan code.
  static const char kScanLetters[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
  if (code <= -16 && code >= -50 && kScanLetters[-code - 16] != '\0') {
    return std::string("Alt-") + kScanLetters[-code - 16];
  }
  if (code > 0 && code < 32) return std::string("Ctrl-") + static_cast<char>('@' + code);
  if (code > 0) return std::string("'") + static_cast<char>(code) + "'";
  return "scan " + std::to_string(-code);
}

void draw(TextScreen& screen, const HostPlatform& platform, int width, int height,
          const std::string& lastKey, const std::string& history, const std::string& click) {
  screen.setColors(7, 0);
  screen.clearScreen();
  screen.putTextAttr(" GRIDLY terminal probe ", 1, 1, makeAttr(15, 1));
  screen.putText("Colours:", 2, 1);
  screen.putTextAttr("red", 2, 10, makeAttr(4, 0));
  screen.putTextAttr("green", 2, 14, makeAttr(2, 0));
  screen.putTextAttr("yellow-on-blue", 2, 20, makeAttr(14, 1));
  screen.putTextAttr("black-on-grey", 2, 35, makeAttr(0, 7));
  screen.putTextAttr("blink", 2, 49, makeAttr(31, 4));
  screen.putText(
      "Glyphs: \xC9\xCD\xCD\xBB \xBA \xC8\xCD\xCD\xBC \x18\x19\x1B\x1A \x01\x03 \x7F \xB0\xB1\xB2 "
      "\x82\xE1",
      3, 1);
  screen.putText("Size: " + std::to_string(width) + " x " + std::to_string(height), 4, 1);
  screen.putText("Mouse: " + std::to_string(platform.mouseButtons()) + " buttons", 5, 1);
  screen.putText("Key: " + lastKey, 6, 1);
  screen.putText("Click: " + click, 7, 1);
  screen.putText("History:" + history.substr(history.size() > 70 ? history.size() - 70 : 0), 8, 1);
  screen.putText("Press q to quit, s for a shell", 9, 1);
  for (int row = 10; row <= 24; ++row) {
    std::string line = "Line " + std::to_string(row) + " ";
    while (line.size() < 80) line += static_cast<char>('a' + (line.size() + row) % 26);
    screen.putText(line, row, 1);
  }
  screen.putTextAttr(std::string(69, ' ') + "Bottom line", 25, 1, makeAttr(0, 7));
  screen.setCursor(9, 31);
}

int runProbe(int argc, char** argv) {
  std::string message;
  std::unique_ptr<HostPlatform> platform = HostPlatform::start(message);
  if (!platform) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 2;
  }
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--pidfile") std::ofstream(argv[i + 1]) << getpid() << "\n";
  }
  TextScreen& screen = platform->screen();
  MouseDriver& mouse = platform->mouse();
  Keyboard& keyboard = platform->keyboard();
  const int buttons = mouse.detectMouse();
  if (buttons > 0) {
    mouse.moveMouse(1, 10);
    mouse.showMouse();
  }
  std::string lastKey = "none";
  std::string history;
  std::string click = "none";
  for (;;) {
    draw(screen, *platform, platform->display().columns(), platform->display().rows(), lastKey,
         history, click);
    const std::string key = keyboard.readKey();
    if (platform->terminalGone()) return 1;
    if (!key.empty()) {
      if (key == "q") break;
      if (key == "s") {
        screen.setCursor(25, 1);
        screen.writeText("Type EXIT to return", true);
        platform->shell().run();
        continue;
      }
      lastKey = keyName(key);
      history += " " + lastKey;
      continue;
    }
    if (buttons > 0) {
      int left = 0, right = 0;
      mouse.readMousePresses(left, right);
      if (left + right > 0) {
        int row = 0, col = 0;
        mouse.readMousePosition(row, col);
        click = "row " + std::to_string(row) + " col " + std::to_string(col) +
                (right > 0 ? " right" : " left");
        continue;
      }
    }
    keyboard.waitForInput(-1);
  }
  // As the viewer leaves: the bottom row blanked, the cursor on the row above it.
  screen.setCursor(25, 1);
  screen.clearToLineEnd();
  screen.setCursor(24, 1);
  platform->finish();
  return 0;
}

}  // namespace
}  // namespace gridly

int main(int argc, char** argv) {
  return gridly::runProbe(argc, argv);
}
