#pragma once
// FakeShell: counts how often the command interpreter was started.

#include "platform/command_shell.h"

namespace gridly {

class FakeShell final : public CommandShell {
 public:
  void run() override { ++runs_; }
  int runs() const { return runs_; }

 private:
  int runs_ = 0;
};

}  // namespace gridly
