#pragma once
// TerminalOutput: where the bytes for the terminal go. The display composes each
// presentation into one string and hands it over whole; tests point it at a string to see
// exactly which bytes a presentation costs.

#include <string>
#include <string_view>
#include <utility>

namespace gridly {

class TerminalOutput {
 public:
  virtual ~TerminalOutput() = default;
  /// Sends the bytes, all of them, before returning.
  virtual void write(std::string_view bytes) = 0;
};

/// Writes to a file descriptor (the terminal). A terminal that has gone away swallows the
/// bytes: there is nobody left to show them to.
class FdOutput final : public TerminalOutput {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}
  void write(std::string_view bytes) override;

 private:
  int fd_;
};

/// Collects the bytes in a string.
class StringOutput final : public TerminalOutput {
 public:
  void write(std::string_view bytes) override { bytes_.append(bytes); }
  const std::string& bytes() const { return bytes_; }
  /// The bytes so far, which are then forgotten.
  std::string take() { return std::exchange(bytes_, {}); }

 private:
  std::string bytes_;
};

/// Writes all of `bytes` to `fd`, waiting while it is full and retrying after signals.
/// False when the descriptor failed.
bool writeAll(int fd, std::string_view bytes);

}  // namespace gridly
