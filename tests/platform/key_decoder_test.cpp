#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/key_code.h"

namespace gridly {
namespace {

// Events written as short texts, so a table row and a failure both read plainly:
// "K-72" is the key with KeyCode -72 (Up), "K13" Enter; "press L 5,10" a left press at
// row 5, column 10.
std::string describe(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::Key) {
    std::string text = "K" + std::to_string(keyCode(event.key));
    if (event.key.size() != (event.key[0] == '\0' ? 2u : 1u)) text += "(malformed)";
    return text;
  }
  const MouseReport& m = event.mouse;
  const char* action = m.action == MouseReport::Action::Press     ? "press"
                       : m.action == MouseReport::Action::Release ? "release"
                                                                  : "move";
  const char* button = m.button == MouseReport::Button::Left     ? "L"
                       : m.button == MouseReport::Button::Right  ? "R"
                       : m.button == MouseReport::Button::Middle ? "M"
                                                                 : "-";
  return std::string(action) + " " + button + " " + std::to_string(m.row) + "," +
         std::to_string(m.col);
}

std::string K(int code) {
  return "K" + std::to_string(code);
}

std::vector<std::string> describeAll(const std::vector<InputEvent>& events) {
  std::vector<std::string> out;
  for (const InputEvent& e : events) out.push_back(describe(e));
  return out;
}

// Everything the bytes give, delivered at once, then settled after the pause.
std::vector<std::string> decodeAtOnce(const std::string& bytes) {
  KeyDecoder decoder;
  decoder.feed(bytes);
  std::vector<std::string> out = describeAll(decoder.take(false));
  for (const std::string& e : describeAll(decoder.take(true))) out.push_back(e);
  EXPECT_FALSE(decoder.pending());
  return out;
}

// The same bytes arriving one at a time, as a slow link delivers them.
std::vector<std::string> decodeByteByByte(const std::string& bytes) {
  KeyDecoder decoder;
  std::vector<std::string> out;
  for (char c : bytes) {
    decoder.feed(std::string(1, c));
    for (const std::string& e : describeAll(decoder.take(false))) out.push_back(e);
  }
  for (const std::string& e : describeAll(decoder.take(true))) out.push_back(e);
  return out;
}

struct DecodeCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> events;
};

std::string esc(const std::string& rest) {
  return "\x1b" + rest;
}

TEST(KeyDecoderTest, KeysOfXtermTmuxAndTheLinuxConsole) {
  using namespace keys;
  const DecodeCase cases[] = {
      // Cursor keys, both keypad modes, and Alt or Shift forms that have no code of their own.
      {"Up (tmux, console)", esc("[A"), {K(kUp)}},
      {"Up (xterm)", esc("OA"), {K(kUp)}},
      {"Alt-Up", esc("[1;3A"), {K(kUp)}},
      {"Alt-Up as ESC ESC", esc("\x1b[A"), {K(kUp)}},
      {"Down", esc("[B"), {K(kDown)}},
      {"Down (xterm)", esc("OB"), {K(kDown)}},
      {"Left", esc("[D"), {K(kLeft)}},
      {"Left (xterm)", esc("OD"), {K(kLeft)}},
      {"Right", esc("[C"), {K(kRight)}},
      {"Right (xterm)", esc("OC"), {K(kRight)}},
      {"Shift-Right", esc("[1;2C"), {K(kRight)}},
      {"Home (tmux, console)", esc("[1~"), {K(kHome)}},
      {"Home (xterm)", esc("OH"), {K(kHome)}},
      {"Home (xterm normal mode)", esc("[H"), {K(kHome)}},
      {"Home (rxvt)", esc("[7~"), {K(kHome)}},
      {"End (tmux, console)", esc("[4~"), {K(kEnd)}},
      {"End (xterm)", esc("OF"), {K(kEnd)}},
      {"End (xterm normal mode)", esc("[F"), {K(kEnd)}},
      {"End (rxvt)", esc("[8~"), {K(kEnd)}},
      {"PgUp", esc("[5~"), {K(kPgUp)}},
      {"PgDn", esc("[6~"), {K(kPgDn)}},
      {"Shift-PgDn", esc("[6;2~"), {K(kPgDn)}},
      {"Shift-PgDn (rxvt)", esc("[6$"), {K(kPgDn)}},
      {"Ins", esc("[2~"), {K(kIns)}},
      {"Del", esc("[3~"), {K(kDel)}},
      {"F1 (tmux, xterm)", esc("OP"), {K(kF1)}},
      {"F1 (console)", esc("[[A"), {K(kF1)}},
      {"F1 (rxvt, some xterms)", esc("[11~"), {K(kF1)}},
      {"Shift-F1", esc("[1;2P"), {K(kF1)}},
      {"F5 (console)", esc("[[E"), {K(kF5)}},
      {"F5 (tmux, xterm)", esc("[15~"), {K(kF5)}},
      {"Shift-F5", esc("[15;2~"), {K(kF5)}},
      {"F12", esc("[24~"), {K(-134)}},
      {"Shift-Tab", esc("[Z"), {K(kShiftTab)}},
      {"Shift-Tab (console)", esc("\t"), {K(kShiftTab)}},
      // The Ctrl keys the viewer knows.
      {"Ctrl-Left", esc("[1;5D"), {K(kCtrlLeft)}},
      {"Ctrl-Left (rxvt)", esc("Od"), {K(kCtrlLeft)}},
      {"Ctrl-Left (old xterm)", esc("[5D"), {K(kCtrlLeft)}},
      {"Ctrl-Left (old xterm, SS3)", esc("O5D"), {K(kCtrlLeft)}},
      {"Ctrl-Right", esc("[1;5C"), {K(kCtrlRight)}},
      {"Ctrl-Right (rxvt)", esc("Oc"), {K(kCtrlRight)}},
      {"Ctrl-Alt-Right", esc("[1;7C"), {K(kCtrlRight)}},
      {"Ctrl-PgUp", esc("[5;5~"), {K(kCtrlPgUp)}},
      {"Ctrl-PgUp (rxvt)", esc("[5^"), {K(kCtrlPgUp)}},
      {"Ctrl-PgDn", esc("[6;5~"), {K(kCtrlPgDn)}},
      {"Ctrl-PgDn (rxvt)", esc("[6^"), {K(kCtrlPgDn)}},
      {"Ctrl-Home (tmux, xterm)", esc("[1;5H"), {K(kCtrlHome)}},
      {"Ctrl-Home (xterm application mode)", esc("O5H"), {K(kCtrlHome)}},
      {"Ctrl-Home (rxvt)", esc("[7^"), {K(kCtrlHome)}},
      {"Ctrl-Home as a tilde key", esc("[1;5~"), {K(kCtrlHome)}},
      {"Ctrl-End (tmux, xterm)", esc("[1;5F"), {K(kCtrlEnd)}},
      {"Ctrl-End (rxvt)", esc("[8^"), {K(kCtrlEnd)}},
      {"Ctrl-End as a tilde key", esc("[4;5~"), {K(kCtrlEnd)}},
      {"Alt-Home has no code", esc("[1;3H"), {K(kHome)}},
      {"Ctrl-Up has no code", esc("[1;5A"), {K(kUp)}},
      // Alt and a letter: the letter key's scan code, either case.
      {"Alt-L", esc("l"), {K(kAltL)}},
      {"Alt-Shift-L", esc("L"), {K(kAltL)}},
      {"Alt-C", esc("c"), {K(kAltC)}},
      {"Alt-B", esc("b"), {K(kAltB)}},
      {"Alt-U", esc("u"), {K(kAltU)}},
      {"Alt-O", esc("o"), {K(kAltO)}},
      {"Alt-Shift-O after a pause", esc("O"), {K(kAltO)}},
      {"Alt-E", esc("e"), {K(kAltE)}},
      {"Alt-D", esc("d"), {K(kAltD)}},
      {"Alt-P", esc("p"), {K(kAltP)}},
      {"Alt-G", esc("g"), {K(kAltG)}},
      {"Alt-J", esc("j"), {K(kAltJ)}},
      {"Alt-F", esc("f"), {K(kAltF)}},
      {"Alt-Q", esc("q"), {K(-16)}},
      {"Alt-Z", esc("z"), {K(-44)}},
      {"Alt-1", esc("1"), {K(-120)}},
      {"Alt-0", esc("0"), {K(-129)}},
      {"Alt-[ after a pause", esc("["), {K(-26)}},
      // Esc itself.
      {"Esc after a pause", esc(""), {K(kEscape)}},
      {"Esc twice", esc("\x1b"), {K(kEscape), K(kEscape)}},
      {"Esc then Ctrl-A", esc("\x01"), {K(kEscape), K(1)}},
      // Bytes that are keys of their own.
      {"Enter", "\r", {K(kEnter)}},
      {"Enter as LF", "\n", {K(kEnter)}},
      {"Backspace as DEL", "\x7f", {K(kBackspace)}},
      {"Backspace as BS", "\b", {K(kBackspace)}},
      {"Tab", "\t", {K(kTab)}},
      {"Ctrl-F", "\x06", {K(kCtrlF)}},
      {"Ctrl-P", "\x10", {K(kCtrlP)}},
      {"Ctrl-R", "\x12", {K(kCtrlR)}},
      {"Ctrl-C is a key", "\x03", {K(3)}},
      {"Ctrl-Space", std::string(1, '\0'), {K(-3)}},
      {"goto keys", "#+-Gg", {K('#'), K('+'), K('-'), K('G'), K('g')}},
      {"digits and a blank", "1 7", {K('1'), K(' '), K('7')}},
      {"keypad Enter (application mode)", esc("OM"), {K(kEnter)}},
      {"keypad plus (application mode)", esc("Ok"), {K('+')}},
      {"keypad 7 (application mode)", esc("Ow"), {K('7')}},
      // Typed characters outside ASCII.
      {"e acute", "\xc3\xa9", {K(0x82)}},
      {"pound sign", "\xc2\xa3", {K(0x9C)}},
      {"sharp s", "\xc3\x9f", {K(0xE1)}},
      {"euro sign: not in the code page", "\xe2\x82\xac", {}},
      {"smiley: the glyph of a control code", "\xe2\x98\xba", {}},
      {"emoji", "\xf0\x9f\x98\x80", {}},
      // Keys in the CSI u and modifyOtherKeys forms.
      {"CSI u Alt-L", esc("[108;3u"), {K(kAltL)}},
      {"CSI u Ctrl-C", esc("[99;5u"), {K(3)}},
      {"CSI u e acute", esc("[233u"), {K(0x82)}},
      {"modifyOtherKeys Ctrl-C", esc("[27;5;99~"), {K(3)}},
      // Reports and modes the program never asked for mean nothing.
      {"device attributes", esc("[?1;2c"), {}},
      {"cursor position", esc("[12;40R"), {}},
      {"paste brackets", esc("[200~") + "x" + esc("[201~"), {K('x')}},
      {"focus in", esc("[I"), {}},
      {"keypad 5", esc("[E"), {}},
      {"unknown key number", esc("[99~"), {}},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(decodeAtOnce(c.bytes), c.events) << c.what;
    EXPECT_EQ(decodeByteByByte(c.bytes), c.events) << c.what << " (byte by byte)";
  }
}

TEST(KeyDecoderTest, MouseReports) {
  const DecodeCase cases[] = {
      {"left press (tmux)", esc("[<0;10;5M"), {"press L 5,10"}},
      {"left release (tmux)", esc("[<0;10;5m"), {"release L 5,10"}},
      {"right press", esc("[<2;80;25M"), {"press R 25,80"}},
      {"middle press", esc("[<1;3;4M"), {"press M 4,3"}},
      {"drag with the left button", esc("[<32;11;5M"), {"move L 5,11"}},
      {"motion without a button", esc("[<35;20;7M"), {"move - 7,20"}},
      {"Ctrl and Shift are ignored", esc("[<20;4;6M"), {"press L 6,4"}},
      {"wheel up", esc("[<64;3;3M"), {}},
      {"wheel down", esc("[<65;3;3M"), {}},
      {"wheel with Ctrl", esc("[<80;3;3M"), {}},
      {"a huge position is capped", esc("[<0;12345678;5M"), {"press L 5,99999"}},
      {"position 0 becomes 1", esc("[<0;0;0M"), {"press L 1,1"}},
      {"too few numbers", esc("[<0;5M"), {}},
      {"old form press", esc("[M") + std::string{32, 32 + 10, 32 + 5}, {"press L 5,10"}},
      {"old form release", esc("[M") + std::string{32 + 3, 32 + 10, 32 + 5}, {"release - 5,10"}},
      {"old form right press", esc("[M") + std::string{32 + 2, 33, 33}, {"press R 1,1"}},
      {"click then key",
       esc("[<0;2;3M") + esc("[<0;2;3m") + "q",
       {"press L 3,2", "release L 3,2", K('q')}},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(decodeAtOnce(c.bytes), c.events) << c.what;
    EXPECT_EQ(decodeByteByByte(c.bytes), c.events) << c.what << " (byte by byte)";
  }
}

TEST(KeyDecoderTest, BrokenAndGarbledSequences) {
  const DecodeCase cases[] = {
      {"CSI broken by a control byte", esc("[12\x01"), {K(1)}},
      {"CSI broken by ESC", esc("[1;") + esc("[A"), {K(keys::kUp)}},
      {"console prefix with a wrong letter", esc("[[Z") + "a", {K('a')}},
      {"SS3 with an unknown final: Alt-O and the key", esc("Oz"), {K(keys::kAltO), K('z')}},
      {"unfinished mouse report", esc("[<0;10"), {}},
      {"unfinished old mouse report", esc("[M!"), {}},
      {"lone UTF-8 continuation", "\x80x", {K('x')}},
      {"invalid byte", "\xff", {}},
      {"lead byte without its continuation", "\xc3(", {K('(')}},
      {"unfinished UTF-8", "\xe2\x82", {}},
      {"overlong UTF-8 encoding", "\xe0\x80\xaf", {}},
      {"encoded surrogate", "\xed\xa0\x80", {}},
      {"intermediate bytes", esc("[1 q") + "b", {K('b')}},
      {"a very long CSI is dropped up to its end",
       esc("[") + std::string(300, '1') + "Az",
       {K('z')}},
      {"a very long list of parameters", esc("[") + std::string(500, ';') + "~q", {K('q')}},
      {"a very long SS3", esc("O") + std::string(200, '5') + "Cq", {K('q')}},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(decodeAtOnce(c.bytes), c.events) << c.what;
    EXPECT_EQ(decodeByteByByte(c.bytes), c.events) << c.what << " (byte by byte)";
  }
}

TEST(KeyDecoderTest, IncompleteSequencesWaitForMoreBytes) {
  const std::string partials[] = {
      esc(""),   esc("["),  esc("[1;5"), esc("[<0;1"), esc("[M!"),     esc("O"),
      esc("O5"), esc("[["), esc("\x1b"), "\xe2\x82",   "\xf0\x9f\x98", esc("[") + "12345",
  };
  for (const std::string& bytes : partials) {
    EXPECT_EQ(decodeInput(bytes, true).status, DecodeStep::Status::Partial) << bytes.size();
    EXPECT_NE(decodeInput(bytes, false).status, DecodeStep::Status::Partial) << bytes.size();
    KeyDecoder decoder;
    decoder.feed(bytes);
    EXPECT_TRUE(decoder.take(false).empty());
    EXPECT_TRUE(decoder.pending());
  }
}

TEST(KeyDecoderTest, AnEndlessSequenceNeverGrowsTheBuffer) {
  KeyDecoder decoder;
  decoder.feed(esc("["));
  for (int chunk = 0; chunk < 200; ++chunk) {
    decoder.feed(std::string(4096, chunk % 2 ? '7' : ';'));
    EXPECT_TRUE(decoder.take(false).empty());
    EXPECT_LT(decoder.pendingBytes(), kMaxKeySequence);
  }
  decoder.feed("~x");
  EXPECT_EQ(describeAll(decoder.take(false)), std::vector<std::string>{K('x')});
  EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoderTest, ThePauseEndsADroppedSequence) {
  // Digits typed after a pause are keys again, even if the garbage before them never ended.
  KeyDecoder decoder;
  decoder.feed(esc("[") + std::string(100, '1'));
  EXPECT_TRUE(decoder.take(false).empty());
  EXPECT_TRUE(decoder.pending());
  EXPECT_TRUE(decoder.take(true).empty());
  EXPECT_FALSE(decoder.pending());
  decoder.feed("12");
  EXPECT_EQ(describeAll(decoder.take(false)), (std::vector<std::string>{K('1'), K('2')}));
}

TEST(KeyDecoderTest, RandomBytesAlwaysMakeProgress) {
  std::mt19937 random(12345);
  const char alphabet[] = "\x1b[O<;~0159AMmu\xc3\xa9\xe2\x80\x01\r\x7f";
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    const int length = 1 + static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) bytes.push_back(alphabet[random() % (sizeof alphabet - 1)]);
    for (bool more : {true, false}) {
      const DecodeStep step = decodeInput(bytes, more);
      if (step.status == DecodeStep::Status::Partial) {
        EXPECT_TRUE(more);
      } else {
        EXPECT_GE(step.consumed, 1u);
        EXPECT_LE(step.consumed, bytes.size());
      }
    }
    KeyDecoder decoder;
    decoder.feed(bytes);
    decoder.take(false);
    for (const InputEvent& e : decoder.take(true)) {
      if (e.kind == InputEvent::Kind::Key) {
        EXPECT_FALSE(e.key.empty());
      }
    }
    EXPECT_FALSE(decoder.pending());
  }
}

}  // namespace
}  // namespace gridly
