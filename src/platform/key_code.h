#pragma once
// KeyCode: the program's number for a key. A key read gives the PC's key text: nothing,
// one character, or NUL followed by the scan code of an extended key. The KeyCode is 0,
// the character code (1-255), or minus the scan code (F1 = -59, Up = -72, Alt-C = -46).

#include <cstdint>
#include <string>
#include <string_view>

namespace gridly {

using KeyCode = int;

/// The KeyCode of a key text.
KeyCode keyCode(std::string_view keyText);

/// The key text of an extended key: NUL and the scan code.
std::string extendedKey(uint8_t scanCode);

namespace keys {
constexpr KeyCode kNone = 0;
constexpr KeyCode kBackspace = 8;
constexpr KeyCode kTab = 9;
constexpr KeyCode kEnter = 13;
constexpr KeyCode kEscape = 27;
constexpr KeyCode kCtrlF = 6;
constexpr KeyCode kCtrlP = 16;
constexpr KeyCode kCtrlR = 18;
constexpr KeyCode kShiftTab = -15;
constexpr KeyCode kAltE = -18;
constexpr KeyCode kAltU = -22;
constexpr KeyCode kAltO = -24;
constexpr KeyCode kAltP = -25;
constexpr KeyCode kAltD = -32;
constexpr KeyCode kAltG = -34;
constexpr KeyCode kAltH = -35;
constexpr KeyCode kAltJ = -36;
constexpr KeyCode kAltL = -38;
constexpr KeyCode kAltF = -33;
constexpr KeyCode kAltC = -46;
constexpr KeyCode kAltB = -48;
constexpr KeyCode kF1 = -59;
constexpr KeyCode kF5 = -63;
constexpr KeyCode kHome = -71;
constexpr KeyCode kUp = -72;
constexpr KeyCode kPgUp = -73;
constexpr KeyCode kLeft = -75;
constexpr KeyCode kRight = -77;
constexpr KeyCode kEnd = -79;
constexpr KeyCode kDown = -80;
constexpr KeyCode kPgDn = -81;
constexpr KeyCode kIns = -82;
constexpr KeyCode kDel = -83;
constexpr KeyCode kCtrlLeft = -115;
constexpr KeyCode kCtrlRight = -116;
constexpr KeyCode kCtrlEnd = -117;
constexpr KeyCode kCtrlPgDn = -118;
constexpr KeyCode kCtrlHome = -119;
constexpr KeyCode kCtrlPgUp = -132;
}  // namespace keys

}  // namespace gridly
