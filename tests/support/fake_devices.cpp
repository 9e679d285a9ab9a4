#include "support/fake_devices.h"

namespace gridly {

class FakeDevices::Output final : public WritableFile {
 public:
  Output(std::string& sink, const std::function<void()>& whileClosing)
      : sink_(sink), whileClosing_(whileClosing) {}
  bool write(std::string_view bytes) override {
    sink_.append(bytes);
    return true;
  }
  bool close() override {
    if (whileClosing_) whileClosing_();
    return true;
  }

 private:
  std::string& sink_;
  const std::function<void()>& whileClosing_;
};

std::unique_ptr<WritableFile> FakeDevices::open(const std::string& name, std::string& message) {
  ++openings_[name];
  if (unavailable_.count(name)) {
    message = "Printer not available on " + name;
    return nullptr;
  }
  return std::make_unique<Output>(sent_[name], whileClosing_);
}

std::string FakeDevices::sent(const std::string& name) const {
  auto found = sent_.find(name);
  return found == sent_.end() ? std::string() : found->second;
}

int FakeDevices::openings(const std::string& name) const {
  auto found = openings_.find(name);
  return found == openings_.end() ? 0 : found->second;
}

}  // namespace gridly
