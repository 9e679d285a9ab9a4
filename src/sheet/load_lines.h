#pragma once
// LoadLines: where a load reports what it reads and what went wrong, one line at a time,
// on the loading screen below the line that names the file.

#include <string_view>

namespace gridly {

class TextScreen;

class LoadLines {
 public:
  /// `screen` must outlive the lines.
  explicit LoadLines(TextScreen& screen) : screen_(screen) {}

  /// Prints one line. It reaches the terminal at once: the rest of a large file may take a
  /// while to read, and the user should see what is loading meanwhile.
  void print(std::string_view line);

 private:
  TextScreen& screen_;
};

}  // namespace gridly
