#include "platform/terminal_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/key_code.h"

namespace gridly {
namespace {

// The terminal stands in as a pipe the test writes the bytes into. The waits below have
// generous limits so that a fault shows as a wrong answer, never as a hung test; no result
// depends on how long anything took.
class TerminalInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe2(keys_, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(wake_, O_CLOEXEC | O_NONBLOCK), 0);
  }
  void TearDown() override {
    for (int fd : {keys_[0], keys_[1], wake_[0], wake_[1]}) {
      if (fd >= 0) close(fd);
    }
  }
  void send(const std::string& bytes) {
    ASSERT_EQ(write(keys_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  TerminalInput input(int escapeDelayMs) {
    return TerminalInput(
        keys_[0], wake_[0], [this] { ++wakes_; }, escapeDelayMs);
  }
  static std::vector<int> codes(const std::vector<InputEvent>& events) {
    std::vector<int> out;
    for (const InputEvent& e : events) {
      out.push_back(e.kind == InputEvent::Kind::Key ? keyCode(e.key) : 1000);
    }
    return out;
  }

  int keys_[2] = {-1, -1};
  int wake_[2] = {-1, -1};
  int wakes_ = 0;
};

TEST_F(TerminalInputTest, WaitingKeysAreReturned) {
  TerminalInput in = input(40);
  send("ab\x1b[A");
  EXPECT_EQ(codes(in.read(5000)), (std::vector<int>{'a', 'b', keys::kUp}));
}

TEST_F(TerminalInputTest, NothingArrivesWithinTheLimit) {
  TerminalInput in = input(40);
  EXPECT_TRUE(in.read(0).empty());
  EXPECT_TRUE(in.read(30).empty());
}

TEST_F(TerminalInputTest, ALoneEscBecomesEscAfterThePause) {
  TerminalInput in = input(10);
  send("\x1b");
  EXPECT_EQ(codes(in.read(5000)), std::vector<int>{keys::kEscape});
}

TEST_F(TerminalInputTest, EscThenALetterBeforeThePauseIsAlt) {
  // A pause far longer than the test, so that the letter surely comes in time.
  TerminalInput in = input(60000);
  send("\x1b");
  EXPECT_TRUE(in.read(0).empty());
  send("l");
  EXPECT_EQ(codes(in.read(5000)), std::vector<int>{keys::kAltL});
  send("\x1b[");
  EXPECT_TRUE(in.read(0).empty());
  send("6;5~");
  EXPECT_EQ(codes(in.read(5000)), std::vector<int>{keys::kCtrlPgDn});
}

TEST_F(TerminalInputTest, AnEscapeLimitLongerThanTheWaitLeavesTheEscPending) {
  TerminalInput in = input(60000);
  send("\x1b");
  EXPECT_TRUE(in.read(20).empty());
  send("x");
  EXPECT_EQ(codes(in.read(5000)), std::vector<int>{-45});  // Alt-X
}

TEST_F(TerminalInputTest, MouseReportsComeThrough) {
  TerminalInput in = input(40);
  send("\x1b[<0;10;5M");
  const std::vector<InputEvent> events = in.read(5000);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::Mouse);
  EXPECT_EQ(events[0].mouse.row, 5);
  EXPECT_EQ(events[0].mouse.col, 10);
  EXPECT_EQ(events[0].mouse.action, MouseReport::Action::Press);
}

TEST_F(TerminalInputTest, AWakeUpEndsTheWaitAndIsReported) {
  TerminalInput in = input(40);
  ASSERT_EQ(write(wake_[1], "WW", 2), 2);
  EXPECT_TRUE(in.read(-1).empty());
  EXPECT_EQ(wakes_, 1);
  // Drained: the next wait is for keys again.
  send("k");
  EXPECT_EQ(codes(in.read(5000)), std::vector<int>{'k'});
  EXPECT_EQ(wakes_, 1);
}

TEST_F(TerminalInputTest, ABurstOfWakeUpsAmongKeysLosesNoKeyAndEndsEachWaitOnce) {
  TerminalInput in = input(40);
  send("a");
  for (int i = 0; i < 50; ++i) ASSERT_EQ(write(wake_[1], "W", 1), 1);  // fifty resizes
  send("b\x1b[B");
  std::vector<int> got;
  int reads = 0;
  while (got.size() < 3 && reads < 10) {
    const std::vector<int> some = codes(in.read(5000));
    got.insert(got.end(), some.begin(), some.end());
    ++reads;
  }
  EXPECT_EQ(got, (std::vector<int>{'a', 'b', keys::kDown}));
  // The fifty wake-ups were one: a wait that ended for them, then the keys.
  EXPECT_EQ(wakes_, 1);
  EXPECT_LE(reads, 2);
  EXPECT_TRUE(in.read(0).empty());
}

TEST_F(TerminalInputTest, TheEndOfInputAnswersEscForever) {
  TerminalInput in = input(40);
  send("q");
  close(keys_[1]);
  keys_[1] = -1;
  EXPECT_EQ(codes(in.read(-1)), std::vector<int>{'q'});
  EXPECT_EQ(codes(in.read(-1)), std::vector<int>{keys::kEscape});
  EXPECT_EQ(codes(in.read(-1)), std::vector<int>{keys::kEscape});
}

TEST_F(TerminalInputTest, APendingSequenceIsSettledWhenTheInputEnds) {
  TerminalInput in = input(60000);
  send("\x1b");
  EXPECT_TRUE(in.read(0).empty());
  close(keys_[1]);
  keys_[1] = -1;
  EXPECT_EQ(codes(in.read(-1)), (std::vector<int>{keys::kEscape, keys::kEscape}));
}

// The input of a time in which the program read none: taken at once, with the last sequence
// settled although the pause (far longer than the test) has not passed.
TEST_F(TerminalInputTest, WhatHasArrivedIsTakenWithoutWaiting) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<int> codes;
  } cases[] = {
      {"nothing", "", {}},
      {"keys, a click and a lone Esc",
       "a\x1b[A\x1b[<0;10;5M\x1b",
       {'a', keys::kUp, 1000, keys::kEscape}},
      {"more than one read's worth", std::string(5000, 'z'), std::vector<int>(5000, 'z')},
  };
  for (const auto& c : cases) {
    TerminalInput in = input(60000);
    if (!c.bytes.empty()) send(c.bytes);
    EXPECT_EQ(codes(in.readArrived()), c.codes) << c.name;
    EXPECT_TRUE(in.readArrived().empty()) << c.name;
  }
}

TEST_F(TerminalInputTest, WhatArrivedBeforeTheEndIsTakenAndTheEndStaysForTheNextRead) {
  TerminalInput in = input(40);
  send("q");
  close(keys_[1]);
  keys_[1] = -1;
  EXPECT_EQ(codes(in.readArrived()), std::vector<int>{'q'});
  EXPECT_TRUE(in.readArrived().empty());
  EXPECT_EQ(codes(in.read(-1)), std::vector<int>{keys::kEscape});
}

}  // namespace
}  // namespace gridly
