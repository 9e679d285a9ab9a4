#include "platform/text_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/plain_text_display.h"
#include "platform/text_screen.h"
#include "support/string_stream.h"

namespace gridly {
namespace {

struct Streams {
  explicit Streams(bool utf8) : streams(out, err, false, utf8) {}
  StringStream out;
  StringStream err;
  TextStreams streams;
};

TEST(TextStreamsTest, TheConsoleGoesWhereItIsRouted) {
  Streams s(true);
  s.streams.writeConsole("to output", true);
  s.streams.routeConsole(ConsoleRoute::Error);
  s.streams.writeConsole("to ", false);
  s.streams.writeConsole("error", true);
  s.streams.routeConsole(ConsoleRoute::Nowhere);
  s.streams.writeConsole("dropped", true);
  s.streams.routeConsole(ConsoleRoute::Output);
  s.streams.writeConsole("", true);
  s.streams.writeError("a message");
  EXPECT_EQ(s.out.bytes(), "to output\n\n");
  EXPECT_EQ(s.err.bytes(), "to error\na message\n");
}

TEST(TextStreamsTest, TextIsUtf8GlyphsOrForMessagesAsciiStandIns) {
  struct TextCase {
    const char* name;
    std::string text;
    bool utf8;
    std::string exported;  // plainText
    std::string message;   // what writeError writes, without its line end
  };
  const TextCase cases[] = {
      {"ascii", "Sales 1993", true, "Sales 1993", "Sales 1993"},
      {"ascii, no utf-8", "Sales 1993", false, "Sales 1993", "Sales 1993"},
      {"e acute", "caf\x82", true, "café", "café"},
      {"e acute, no utf-8", "caf\x82", false, "caf\x82", "cafe"},
      {"box line", "\xC4\xC4", true, "──", "──"},
      {"escape is a glyph", "a\x1B[2Jb", true, "a←[2Jb", "a←[2Jb"},
      {"escape, no utf-8", "a\x1B[2Jb", false, "a\x1B[2Jb", "a<[2Jb"},
      {"csi byte, no utf-8", "\x9B", false, "\x9B", "c"},
      {"house and bell", "\x7F\x07", true, "⌂•", "⌂•"},
  };
  for (const TextCase& c : cases) {
    Streams s(c.utf8);
    EXPECT_EQ(s.streams.plainText(c.text), c.exported) << c.name;
    s.streams.writeError(c.text);
    EXPECT_EQ(s.err.bytes(), c.message + "\n") << c.name;
    s.streams.writeConsole(c.text, false);
    EXPECT_EQ(s.out.bytes(), c.message) << c.name;
  }
}

TEST(TextStreamsTest, FinishingTheOutputSaysWhetherEverythingArrived) {
  struct FinishCase {
    const char* name;
    ConsoleRoute route;
    std::optional<size_t> allowed;  // bytes standard output takes before it fails
    bool throughOutput;             // written with output() instead of writeConsole
    bool arrived;
  };
  const FinishCase cases[] = {
      {"all taken", ConsoleRoute::Output, std::nullopt, false, true},
      {"nothing taken", ConsoleRoute::Output, 0, false, false},
      {"a short write", ConsoleRoute::Output, 5, false, false},
      {"the last byte refused", ConsoleRoute::Output, 22, false, false},
      {"exactly what fits", ConsoleRoute::Output, 23, false, true},
      {"routed to standard error", ConsoleRoute::Error, 0, false, true},
      {"dropped", ConsoleRoute::Nowhere, 0, false, true},
      {"an export's bytes refused", ConsoleRoute::Nowhere, 3, true, false},
  };
  for (const FinishCase& c : cases) {
    Streams s(true);
    if (c.allowed) s.out.failAfter(*c.allowed);
    s.streams.routeConsole(c.route);
    for (const char* line : {"gridly 1.0", "second line"}) {
      if (c.throughOutput) {
        s.streams.output().write(std::string(line) + "\n");
      } else {
        s.streams.writeConsole(line, true);
      }
    }
    EXPECT_EQ(s.streams.finishOutput(), c.arrived) << c.name;
  }
}

// A standard output that answers each write and its close as it is told, and remembers
// nothing: whatever is noted of a refusal, the streams note themselves.
class ToldStream final : public WritableFile {
 public:
  ToldStream(bool writes, bool closes) : writes_(writes), closes_(closes) {}
  bool write(std::string_view) override { return writes_; }
  bool close() override { return closes_; }

 private:
  bool writes_;
  bool closes_;
};

TEST(TextStreamsTest, ARefusedWriteOrATextHeldBackThatCannotBeWrittenIsNoted) {
  struct ToldCase {
    const char* name;
    bool writes;
    bool closes;
    bool arrived;
  };
  const ToldCase cases[] = {
      {"written", true, true, true},
      {"a write refused", false, true, false},
      {"held back, then not written", true, false, false},
  };
  for (const ToldCase& c : cases) {
    ToldStream out(c.writes, c.closes);
    StringStream err;
    TextStreams streams(out, err, false, true);
    streams.writeConsole("gridly 1.0", true);
    EXPECT_EQ(streams.finishOutput(), c.arrived) << c.name;
    EXPECT_EQ(err.bytes(), "") << c.name;  // saying so is the program's part
  }
}

TEST(PlainTextDisplayTest, TheConsoleLinesOfTheScreenGoOutAsTextAndNothingElseDoes) {
  Streams s(true);
  PlainTextDisplay display(s.streams);
  TextScreen screen(display);
  screen.clearScreen();
  screen.writeText("Using C:\\ZEPH.INI...", true);
  screen.writeText("Say ", false);
  screen.writeText("\"GRIDLY /?\"", true);
  // Direct writes, fields, the bell and presentations are the screen's alone.
  screen.putText("drawn", 5, 1);
  screen.setCursor(25, 1);
  screen.writeField("a prompt");
  screen.beep();
  screen.present();
  // A long line is one line of text, however the screen wraps it.
  screen.writeText(std::string(100, 'x'), true);
  EXPECT_EQ(s.out.bytes(),
            "Using C:\\ZEPH.INI...\nSay \"GRIDLY /?\"\n" + std::string(100, 'x') + "\n");
  EXPECT_EQ(s.out.bytes().find('\x1B'), std::string::npos);
  EXPECT_EQ(s.out.bytes().find('\x07'), std::string::npos);
  EXPECT_EQ(s.err.bytes(), "");
  EXPECT_EQ(display.rows(), 25);
  EXPECT_EQ(display.columns(), 80);
  EXPECT_FALSE(screen.hasEga());
}

TEST(DescriptorStreamTest, WritesAllBytesAndReportsAFailureForGood) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  DescriptorStream pipeEnd(pipeFds[1]);
  EXPECT_TRUE(pipeEnd.write("line one\n"));
  EXPECT_TRUE(pipeEnd.close());
  ::close(pipeFds[1]);
  char buffer[32] = {};
  EXPECT_EQ(::read(pipeFds[0], buffer, sizeof buffer), 9);
  EXPECT_EQ(std::string(buffer), "line one\n");
  ::close(pipeFds[0]);

  // A full disk.
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) GTEST_SKIP() << "no /dev/full here";
  DescriptorStream disk(full);
  EXPECT_FALSE(disk.write("x"));
  EXPECT_FALSE(disk.write(""));
  EXPECT_FALSE(disk.close());
  ::close(full);
}

}  // namespace
}  // namespace gridly
