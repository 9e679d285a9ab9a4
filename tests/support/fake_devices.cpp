#include "support/fake_devices.h"

namespace gridly {

class FakeDevices::Output final : public WritableFile {
 public:
  explicit Output(std::string& sink) : sink_(sink) {}
  bool write(std::string_view bytes) override {
    sink_.append(bytes);
    return true;
  }
  bool close() override { return true; }

 private:
  std::string& sink_;
};

std::unique_ptr<WritableFile> FakeDevices::open(const std::string& name, std::string& message) {
  ++openings_[name];
  if (unavailable_.count(name)) {
    message = "Printer not available on " + name;
    return nullptr;
  }
  return std::make_unique<Output>(sent_[name]);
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
