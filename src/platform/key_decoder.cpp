#include "platform/key_decoder.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/code_page_437.h"
#include "platform/key_code.h"

namespace gridly {
namespace {

constexpr uint8_t kEsc = 0x1B;

// PC scan codes.
constexpr int kScanAltBackspace = 14;
constexpr int kScanShiftTab = 15;
constexpr int kScanAltLeftBracket = 26;
constexpr int kScanAltEnter = 28;
constexpr int kScanCtrlAt = 3;  // Ctrl-@ (Ctrl-2): NUL and 3
constexpr int kScanAltO = 24;
constexpr int kScanF1 = 59;
constexpr int kScanHome = 71, kScanUp = 72, kScanPgUp = 73, kScanLeft = 75, kScanRight = 77;
constexpr int kScanEnd = 79, kScanDown = 80, kScanPgDn = 81, kScanIns = 82, kScanDel = 83;
constexpr int kScanF11 = 133, kScanF12 = 134;

// The scan codes of the PC keyboard's letter keys, A to Z: Alt and a letter give NUL and
// the scan code of its key.
constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

struct ByteScan {
  char byte;
  uint8_t scan;
};

// Alt with the other keys that have an Alt code on the PC.
constexpr ByteScan kAltOther[] = {
    {'1', 120},
    {'2', 121},
    {'3', 122},
    {'4', 123},
    {'5', 124},
    {'6', 125},
    {'7', 126},
    {'8', 127},
    {'9', 128},
    {'0', 129},
    {'-', 130},
    {'=', 131},
    {'[', 26},
    {']', 27},
    {';', 39},
    {'\'', 40},
    {'`', 41},
    {'\\', 43},
    {',', 51},
    {'.', 52},
    {'/', 53},
    {'\t', kScanShiftTab},  // the Linux console's Shift-Tab
    {'\r', kScanAltEnter},
    {'\x7F', kScanAltBackspace},
    {'\b', kScanAltBackspace},
};

// CSI <n> ~ (and rxvt's ^ @ $ forms): the key numbers of the VT220 editing and function keys.
struct NumberScan {
  int number;
  uint8_t scan;
};
constexpr NumberScan kTildeKeys[] = {
    {1, kScanHome}, {2, kScanIns},  {3, kScanDel}, {4, kScanEnd},  {5, kScanPgUp},
    {6, kScanPgDn}, {7, kScanHome}, {8, kScanEnd}, {11, 59},       {12, 60},
    {13, 61},       {14, 62},       {15, 63},      {17, 64},       {18, 65},
    {19, 66},       {20, 67},       {21, 68},      {23, kScanF11}, {24, kScanF12},
};

// CSI and SS3 sequences that end in a letter naming the key.
struct FinalScan {
  char final;
  uint8_t scan;
};
constexpr FinalScan kLetterKeys[] = {
    {'A', kScanUp},   {'B', kScanDown}, {'C', kScanRight},    {'D', kScanLeft},
    {'H', kScanHome}, {'F', kScanEnd},  {'P', kScanF1},       {'Q', 60},
    {'R', 61},        {'S', 62},        {'Z', kScanShiftTab},
};

// SS3 forms only: rxvt's Ctrl-cursor keys and the keypad in application mode.
struct FinalKey {
  char final;
  int scan;    ///< > 0: an extended key
  char ascii;  ///< otherwise this character
};
constexpr FinalKey kSs3Keys[] = {
    {'a', kScanUp, 0}, {'b', kScanDown, 0}, {'c', 116, 0}, {'d', 115, 0}, {'M', 0, '\r'},
    {'j', 0, '*'},     {'k', 0, '+'},       {'l', 0, ','}, {'m', 0, '-'}, {'n', 0, '.'},
    {'o', 0, '/'},     {'X', 0, '='},       {'p', 0, '0'}, {'q', 0, '1'}, {'r', 0, '2'},
    {'s', 0, '3'},     {'t', 0, '4'},       {'u', 0, '5'}, {'v', 0, '6'}, {'w', 0, '7'},
    {'x', 0, '8'},     {'y', 0, '9'},
};

// Ctrl with the keys that have a Ctrl code the program knows.
constexpr ByteScan kCtrlScan[] = {
    {static_cast<char>(kScanLeft), 115},   // Ctrl-Left
    {static_cast<char>(kScanRight), 116},  // Ctrl-Right
    {static_cast<char>(kScanEnd), 117},    // Ctrl-End
    {static_cast<char>(kScanHome), 119},   // Ctrl-Home
    {static_cast<char>(kScanPgUp), 132},   // Ctrl-PgUp
    {static_cast<char>(kScanPgDn), 118},   // Ctrl-PgDn
};

DecodeStep event(InputEvent ev, size_t consumed) {
  DecodeStep step;
  step.status = DecodeStep::Status::Event;
  step.consumed = consumed;
  step.event = std::move(ev);
  return step;
}

DecodeStep key(std::string text, size_t consumed) {
  return event(makeKeyEvent(std::move(text)), consumed);
}

DecodeStep scanKey(int scan, size_t consumed) {
  return key(extendedKey(static_cast<uint8_t>(scan)), consumed);
}

DecodeStep ignored(size_t consumed) {
  DecodeStep step;
  step.status = DecodeStep::Status::Ignored;
  step.consumed = consumed;
  return step;
}

DecodeStep partial() {
  DecodeStep step;
  step.status = DecodeStep::Status::Partial;
  return step;
}

DecodeStep overlong(size_t consumed) {
  DecodeStep step;
  step.status = DecodeStep::Status::Overlong;
  step.consumed = consumed;
  return step;
}

// The key text of a byte that stands for itself.
DecodeStep plainByte(uint8_t byte, size_t consumed) {
  switch (byte) {
    case '\r':
    case '\n':
      return key("\r", consumed);
    case 0x7F:
    case '\b':
      return key("\b", consumed);
    case 0x00:
      return scanKey(kScanCtrlAt, consumed);
    default:
      return key(std::string(1, static_cast<char>(byte)), consumed);
  }
}

std::optional<int> altScan(uint8_t byte) {
  if (byte >= 'a' && byte <= 'z') return kLetterScan[byte - 'a'];
  if (byte >= 'A' && byte <= 'Z') return kLetterScan[byte - 'A'];
  for (const ByteScan& entry : kAltOther) {
    if (static_cast<uint8_t>(entry.byte) == byte) return entry.scan;
  }
  return std::nullopt;
}

int withCtrl(int scan, bool ctrl) {
  if (!ctrl) return scan;
  for (const ByteScan& entry : kCtrlScan) {
    if (static_cast<uint8_t>(entry.byte) == scan) return entry.scan;
  }
  return scan;  // no code for Ctrl with this key: the key itself
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
bool ctrlIn(int modifier) {
  return modifier > 1 && ((modifier - 1) & 4) != 0;
}
bool altIn(int modifier) {
  return modifier > 1 && ((modifier - 1) & 2) != 0;
}

// A character with modifiers, as CSI u and xterm's modifyOtherKeys report it.
DecodeStep characterKey(int code, int modifier, size_t consumed) {
  if (code == 27) return key("\x1B", consumed);
  if (code == 13 || code == 10 || code == 8 || code == 127 || code == 9) {
    if (code == 9 && modifier > 1 && ((modifier - 1) & 1) != 0) {
      return scanKey(kScanShiftTab, consumed);
    }
    return plainByte(static_cast<uint8_t>(code), consumed);
  }
  if (code >= 0x20 && code < 0x7F) {
    if (altIn(modifier)) {
      if (auto scan = altScan(static_cast<uint8_t>(code))) return scanKey(*scan, consumed);
    }
    if (ctrlIn(modifier)) {
      if (code >= 'a' && code <= 'z')
        return plainByte(static_cast<uint8_t>(code - 'a' + 1), consumed);
      if (code >= '@' && code <= '_') return plainByte(static_cast<uint8_t>(code - '@'), consumed);
      if (code == ' ') return scanKey(kScanCtrlAt, consumed);
    }
    return plainByte(static_cast<uint8_t>(code), consumed);
  }
  const int cp = code > 0 ? unicodeToCp437(static_cast<char32_t>(code)) : -1;
  if (cp < 0x80) return ignored(consumed);
  return key(std::string(1, static_cast<char>(cp)), consumed);
}

DecodeStep mouseReport(MouseReport::Action action, MouseReport::Button button, int col, int row,
                       size_t consumed) {
  InputEvent ev;
  ev.kind = InputEvent::Kind::Mouse;
  ev.mouse.action = action;
  ev.mouse.button = button;
  ev.mouse.row = std::max(row, 1);
  ev.mouse.col = std::max(col, 1);
  return event(std::move(ev), consumed);
}

MouseReport::Button buttonOf(int code) {
  switch (code & 3) {
    case 0:
      return MouseReport::Button::Left;
    case 1:
      return MouseReport::Button::Middle;
    case 2:
      return MouseReport::Button::Right;
    default:
      return MouseReport::Button::None;
  }
}

// xterm's button code: 0-2 the button, 3 none (released, in the old form); +4 Shift,
// +8 Alt, +16 Ctrl (ignored); +32 the pointer moved; +64 the wheel (ignored).
DecodeStep mouseFromCode(int code, bool released, int col, int row, size_t consumed) {
  if (code & (64 | 128)) return ignored(consumed);
  const MouseReport::Button button = buttonOf(code);
  if (code & 32) return mouseReport(MouseReport::Action::Motion, button, col, row, consumed);
  if (released || button == MouseReport::Button::None) {
    return mouseReport(MouseReport::Action::Release, button, col, row, consumed);
  }
  return mouseReport(MouseReport::Action::Press, button, col, row, consumed);
}

struct Csi {
  char prefix = 0;  ///< a private marker: < = > ?
  std::vector<int> params;
  bool intermediates = false;
  char final = 0;
  int param(size_t i, int fallback) const {
    return i < params.size() && params[i] >= 0 ? params[i] : fallback;
  }
};

DecodeStep dispatchCsi(const Csi& csi, size_t consumed) {
  if (csi.prefix == '<') {
    if ((csi.final != 'M' && csi.final != 'm') || csi.params.size() < 3 || csi.intermediates) {
      return ignored(consumed);
    }
    return mouseFromCode(csi.param(0, 0), csi.final == 'm', csi.param(1, 1), csi.param(2, 1),
                         consumed);
  }
  if (csi.prefix != 0 || csi.intermediates) return ignored(consumed);
  const char final = csi.final;
  if (final == '~' || final == '^' || final == '@' || final == '$') {
    const int number = csi.param(0, 0);
    if (number == 27 && csi.params.size() >= 3 && final == '~') {
      return characterKey(csi.param(2, 0), csi.param(1, 1), consumed);
    }
    for (const NumberScan& entry : kTildeKeys) {
      if (entry.number != number) continue;
      // rxvt marks Ctrl with ^ (and Ctrl-Shift with @); the others send a modifier.
      const bool ctrl = final == '^' || final == '@' || ctrlIn(csi.param(1, 1));
      return scanKey(withCtrl(entry.scan, ctrl), consumed);
    }
    return ignored(consumed);
  }
  if (final == 'u') return characterKey(csi.param(0, 0), csi.param(1, 1), consumed);
  for (const FinalScan& entry : kLetterKeys) {
    if (entry.final != final) continue;
    // "1;5C" from xterm; a lone "5C" from old ones.
    int modifier = 1;
    if (csi.params.size() >= 2) {
      // Keys send "1;m"; anything else (a cursor position report "12;40R") is no key.
      if (csi.param(0, 1) != 1) return ignored(consumed);
      modifier = csi.param(1, 1);
    } else if (csi.params.size() == 1) {
      modifier = csi.param(0, 1);
    }
    return scanKey(withCtrl(entry.scan, ctrlIn(modifier)), consumed);
  }
  return ignored(consumed);
}

// Parameter numbers are capped: no key or cell needs more, and they cannot overflow.
constexpr int kParamCap = 99999;

DecodeStep decodeCsi(std::string_view bytes, bool more) {
  const size_t size = bytes.size();
  if (size == 2) return more ? partial() : scanKey(kScanAltLeftBracket, 2);
  // The Linux console's F1-F5: ESC [ [ A .. E.
  if (bytes[2] == '[') {
    if (size == 3) return more ? partial() : ignored(3);
    const auto c = static_cast<uint8_t>(bytes[3]);
    if (c >= 'A' && c <= 'E') return scanKey(kScanF1 + (c - 'A'), 4);
    return ignored(c >= 0x40 && c <= 0x7E ? 4 : 3);
  }
  // The old mouse report: ESC [ M and three bytes, each the value + 32.
  if (bytes[2] == 'M') {
    if (size < 6) return more ? partial() : ignored(size);
    const int code = static_cast<uint8_t>(bytes[3]) - 32;
    const int col = static_cast<uint8_t>(bytes[4]) - 32;
    const int row = static_cast<uint8_t>(bytes[5]) - 32;
    if (code < 0 || col < 1 || row < 1) return ignored(3);
    return mouseFromCode(code, false, col, row, 6);
  }
  Csi csi;
  size_t i = 2;
  const auto first = static_cast<uint8_t>(bytes[i]);
  if (first >= 0x3C && first <= 0x3F) {
    csi.prefix = static_cast<char>(first);
    ++i;
  }
  int number = -1;     // the parameter being read; -1: none yet
  bool inSub = false;  // after ':', a sub-parameter we do not use
  for (; i < size; ++i) {
    if (i + 1 >= kMaxKeySequence) return overlong(i + 1);
    const auto c = static_cast<uint8_t>(bytes[i]);
    if (c >= '0' && c <= '9') {
      if (!inSub) number = std::min(std::max(number, 0) * 10 + (c - '0'), kParamCap);
    } else if (c == ';') {
      if (csi.params.size() < 16) csi.params.push_back(number);
      number = -1;
      inSub = false;
    } else if (c == ':') {
      inSub = true;
    } else if (c >= 0x3C && c <= 0x3F) {
      csi.intermediates = true;  // a marker in the middle: nothing we know
    } else if (c >= 0x20 && c <= 0x2F) {
      // rxvt ends its Shift forms with "$" right after the number.
      if (c == '$' && number >= 0 && !csi.intermediates && csi.prefix == 0) {
        csi.params.push_back(number);
        csi.final = '$';
        return dispatchCsi(csi, i + 1);
      }
      csi.intermediates = true;
    } else if (c >= 0x40 && c <= 0x7E) {
      if (number >= 0 || !csi.params.empty()) csi.params.push_back(number);
      csi.final = static_cast<char>(c);
      return dispatchCsi(csi, i + 1);
    } else {
      return ignored(i);  // broken off by a byte that cannot be in it
    }
  }
  return more ? partial() : ignored(size);
}

DecodeStep decodeSs3(std::string_view bytes, bool more) {
  const size_t size = bytes.size();
  if (size == 2) return more ? partial() : scanKey(kScanAltO, 2);
  int modifier = 1;
  size_t i = 2;
  for (; i < size; ++i) {
    if (i + 1 >= kMaxKeySequence) return overlong(i + 1);
    const auto c = static_cast<uint8_t>(bytes[i]);
    if (c >= '0' && c <= '9') {
      modifier = std::min((i == 2 ? 0 : modifier) * 10 + (c - '0'), kParamCap);
    } else if (c == ';') {
      modifier = 0;
    } else {
      break;
    }
  }
  if (i == size) return more ? partial() : ignored(size);
  const char final = bytes[i];
  for (const FinalScan& entry : kLetterKeys) {
    if (entry.final == final) return scanKey(withCtrl(entry.scan, ctrlIn(modifier)), i + 1);
  }
  for (const FinalKey& entry : kSs3Keys) {
    if (entry.final != final) continue;
    if (entry.scan > 0) return scanKey(entry.scan, i + 1);
    return plainByte(static_cast<uint8_t>(entry.ascii), i + 1);
  }
  // Not a key we know: Alt-O typed just before another key.
  if (i == 2) return scanKey(kScanAltO, 2);
  const auto c = static_cast<uint8_t>(final);
  return ignored(c >= 0x40 && c <= 0x7E ? i + 1 : i);
}

DecodeStep decodeEscape(std::string_view bytes, bool more) {
  if (bytes.size() == 1) return more ? partial() : key("\x1B", 1);
  const auto next = static_cast<uint8_t>(bytes[1]);
  if (next == '[') return decodeCsi(bytes, more);
  if (next == 'O') return decodeSs3(bytes, more);
  if (next == kEsc) {
    // Some terminals send Alt with a cursor key as ESC and the key's own sequence.
    if (bytes.size() == 2) return more ? partial() : key("\x1B", 1);
    if (bytes[2] == '[' || bytes[2] == 'O') {
      DecodeStep inner = decodeEscape(bytes.substr(1), more);
      if (inner.status != DecodeStep::Status::Partial) inner.consumed += 1;
      return inner;
    }
    return key("\x1B", 1);
  }
  if (auto scan = altScan(next)) return scanKey(*scan, 2);
  return key("\x1B", 1);  // Esc, then the byte on its own
}

DecodeStep decodeUtf8(std::string_view bytes, bool more) {
  const auto lead = static_cast<uint8_t>(bytes[0]);
  size_t length = 0;
  char32_t ch = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    ch = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    ch = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    ch = lead & 0x07;
  } else {
    return ignored(1);
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return more ? partial() : ignored(bytes.size());
    const auto c = static_cast<uint8_t>(bytes[i]);
    if ((c & 0xC0) != 0x80) return ignored(i);
    ch = (ch << 6) | (c & 0x3F);
  }
  const bool overlongForm = (length == 3 && ch < 0x800) || (length == 4 && ch < 0x10000);
  if (overlongForm || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return ignored(length);
  const int code = unicodeToCp437(ch);
  if (code < 0x80) return ignored(length);
  return key(std::string(1, static_cast<char>(code)), length);
}

}  // namespace

DecodeStep decodeInput(std::string_view bytes, bool more) {
  if (bytes.empty()) return partial();
  const auto first = static_cast<uint8_t>(bytes[0]);
  if (first == kEsc) return decodeEscape(bytes, more);
  if (first >= 0x80) return decodeUtf8(bytes, more);
  return plainByte(first, 1);
}

std::vector<InputEvent> KeyDecoder::take(bool flush) {
  std::vector<InputEvent> events;
  size_t pos = 0;
  while (pos < buffer_.size()) {
    if (skipping_) {
      const auto c = static_cast<uint8_t>(buffer_[pos]);
      if (c >= 0x20 && c <= 0x3F) {
        ++pos;
        continue;
      }
      skipping_ = false;
      if (c >= 0x40 && c <= 0x7E) ++pos;  // its final byte
      continue;
    }
    const DecodeStep step = decodeInput(std::string_view(buffer_).substr(pos), !flush);
    if (step.status == DecodeStep::Status::Partial) break;
    if (step.status == DecodeStep::Status::Event) events.push_back(step.event);
    if (step.status == DecodeStep::Status::Overlong) skipping_ = true;
    pos += std::max<size_t>(step.consumed, 1);
  }
  buffer_.erase(0, pos);
  if (flush) skipping_ = false;
  return events;
}

}  // namespace gridly
