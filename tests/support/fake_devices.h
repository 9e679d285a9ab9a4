#pragma once
// FakeDevices: devices that keep what was sent to them; one can be made to fail.

#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/devices.h"

namespace gridly {

class FakeDevices final : public Devices {
 public:
  std::unique_ptr<WritableFile> open(const std::string& name, std::string& message) override;

  /// Everything sent to a device so far, over all openings.
  std::string sent(const std::string& name) const;
  int openings(const std::string& name) const;
  /// Opening this device fails with the message "Printer not available on <name>".
  void makeUnavailable(const std::string& name) { unavailable_.insert(name); }
  /// Runs `action` whenever an output is closed, before the close returns: the time a slow
  /// spooler takes to accept the job, in which a test can have the user type.
  void whileClosing(std::function<void()> action) { whileClosing_ = std::move(action); }

 private:
  class Output;
  std::map<std::string, std::string> sent_;
  std::map<std::string, int> openings_;
  std::set<std::string> unavailable_;
  std::function<void()> whileClosing_;
};

}  // namespace gridly
