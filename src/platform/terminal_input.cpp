#include "platform/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace gridly {
namespace {

InputEvent escapeKey() {
  return makeKeyEvent("\x1B");
}

}  // namespace

TerminalInput::TerminalInput(int inFd, int wakeFd, std::function<void()> onWake, int escapeDelayMs)
    : inFd_(inFd),
      wakeFd_(wakeFd),
      onWake_(std::move(onWake)),
      escapeDelay_(std::max(escapeDelayMs, 1)) {}

std::vector<InputEvent> TerminalInput::settleIfDue(Clock::time_point now) {
  if (!decoder_.pending() || now - lastByte_ < escapeDelay_) return {};
  return decoder_.take(true);
}

bool TerminalInput::readAvailable() {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(inFd_, buffer, sizeof buffer);
    if (n > 0) {
      decoder_.feed(std::string_view(buffer, static_cast<size_t>(n)));
      lastByte_ = Clock::now();
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;
  }
}

void TerminalInput::drainWake() {
  char buffer[64];
  while (::read(wakeFd_, buffer, sizeof buffer) > 0) {
  }
}

std::vector<InputEvent> TerminalInput::readArrived() {
  if (closed_) return {};
  for (;;) {
    pollfd fd = {inFd_, POLLIN, 0};
    const int count = poll(&fd, 1, 0);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0 || fd.revents == 0) break;
    if (!readAvailable()) {
      closed_ = true;
      break;
    }
  }
  // Every byte read here came in the time being taken in: an incomplete sequence is settled
  // now, not after the pause, in which a key typed afterwards could complete it.
  return decoder_.take(true);
}

std::vector<InputEvent> TerminalInput::read(int timeoutMs) {
  if (closed_) return {escapeKey()};
  const Clock::time_point start = Clock::now();
  const bool limited = timeoutMs >= 0;
  const Clock::time_point deadline = start + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    const Clock::time_point now = Clock::now();
    std::vector<InputEvent> events = settleIfDue(now);
    if (!events.empty()) return events;

    // Wait for the deadline, or for the pause that settles pending bytes, whichever is first.
    int waitMs = -1;
    if (limited) {
      waitMs = static_cast<int>(
          std::chrono::ceil<std::chrono::milliseconds>(std::max(deadline - now, Clock::duration{}))
              .count());
    }
    if (decoder_.pending()) {
      const auto settle = std::chrono::ceil<std::chrono::milliseconds>(
          std::max(lastByte_ + escapeDelay_ - now, Clock::duration{}));
      const int settleMs = static_cast<int>(settle.count());
      waitMs = waitMs < 0 ? settleMs : std::min(waitMs, settleMs);
    }

    pollfd fds[2] = {{inFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const int count = poll(fds, wakeFd_ >= 0 ? 2 : 1, waitMs);
    if (count < 0 && errno != EINTR) {
      closed_ = true;
      return {escapeKey()};
    }
    if (count > 0 && wakeFd_ >= 0 && (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL))) {
      wakeFd_ = -1;  // no longer there to watch
      continue;
    }
    if (count > 0 && wakeFd_ >= 0 && (fds[1].revents & POLLIN)) {
      drainWake();
      if (onWake_) onWake_();
      return {};
    }
    if (count > 0 && fds[0].revents != 0) {
      if (!readAvailable()) {
        closed_ = true;
        events = decoder_.take(true);
        events.push_back(escapeKey());
        return events;
      }
      events = decoder_.take(false);
      if (!events.empty()) return events;
      continue;
    }
    if (decoder_.pending()) {
      events = settleIfDue(Clock::now());
      if (!events.empty()) return events;
    }
    if (limited && Clock::now() >= deadline) return {};
  }
}

}  // namespace gridly
