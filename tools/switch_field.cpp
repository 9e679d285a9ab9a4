#include "switch_field.h"

#include <fstream>
#include <iterator>

#include "platform/ascii_text.h"
#include "startup/default_switches.h"

namespace gridly {

namespace {

constexpr std::string_view kOpening = ">>>>";
constexpr std::string_view kClosing = "<<<<";
constexpr size_t kFieldLength = kOpening.size() + kDefaultSwitchesLength + kClosing.size();

std::optional<std::string> readWholeFile(const std::string& path, std::string& message) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    message = "Cannot open " + path;
    return std::nullopt;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    message = "Cannot read " + path;
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::optional<size_t> findSwitchField(std::string_view bytes, std::string& message) {
  std::optional<size_t> found;
  for (size_t at = bytes.find(kOpening); at != std::string_view::npos;
       at = bytes.find(kOpening, at + 1)) {
    if (at + kFieldLength > bytes.size()) break;
    if (bytes.substr(at + kFieldLength - kClosing.size(), kClosing.size()) != kClosing) continue;
    if (found) {
      message = "The default switches field occurs more than once";
      return std::nullopt;
    }
    found = at;
  }
  if (!found) message = "No default switches field found";
  return found;
}

std::optional<std::string> fieldSwitches(std::string_view switches, bool asterisks,
                                         std::string& message) {
  std::string field;
  for (char ch : switches) {
    if (ch < ' ' || ch > '~' || ch == '<' || ch == '>') {
      message = "The switches may hold only printable ASCII characters other than < and >";
      return std::nullopt;
    }
    field.push_back(asciiUpper(ch));
  }
  const size_t room = kDefaultSwitchesLength;
  if (field.size() > room) {
    message = "The switches take " + std::to_string(field.size()) +
              " characters; the field holds " + std::to_string(room);
    return std::nullopt;
  }
  if (asterisks && field.size() < room) {
    if (!field.empty() && field.back() != ' ') field.push_back(' ');
    field.resize(room, '*');
  }
  field.resize(room, ' ');
  return field;
}

std::optional<std::string> readSwitchField(const std::string& path, std::string& message) {
  const std::optional<std::string> bytes = readWholeFile(path, message);
  if (!bytes) return std::nullopt;
  const std::optional<size_t> at = findSwitchField(*bytes, message);
  if (!at) return std::nullopt;
  return bytes->substr(*at + kOpening.size(), kDefaultSwitchesLength);
}

bool rewriteSwitchField(const std::string& path, std::string_view switches, std::string& message) {
  if (switches.size() != kDefaultSwitchesLength) {
    message = "The field takes exactly " + std::to_string(kDefaultSwitchesLength) + " characters";
    return false;
  }
  const std::optional<std::string> bytes = readWholeFile(path, message);
  if (!bytes) return false;
  const std::optional<size_t> at = findSwitchField(*bytes, message);
  if (!at) return false;
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!file) {
    message = "Cannot open " + path + " for writing";
    return false;
  }
  file.seekp(static_cast<std::streamoff>(*at + kOpening.size()));
  file.write(switches.data(), static_cast<std::streamsize>(switches.size()));
  file.close();
  if (!file) {
    message = "Cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace gridly
