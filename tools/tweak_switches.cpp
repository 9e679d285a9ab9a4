// gridly_tweak: shows or changes the default switches stored in a GRIDLY program file.
//
//   gridly_tweak PROGRAM                   shows the switches
//   gridly_tweak [--stars] PROGRAM WORD... stores the words as the new switches
//
// The words are joined by blanks and may take 18 characters in all; the rest of the field is
// filled with blanks, or with --stars with a word of asterisks. Only those 18 bytes of the
// file change.

#include <cstdio>
#include <cstring>
#include <string>

#include "switch_field.h"

int main(int argc, char** argv) {
  int arg = 1;
  bool stars = false;
  if (arg < argc && std::strcmp(argv[arg], "--stars") == 0) {
    stars = true;
    ++arg;
  }
  if (arg >= argc) {
    std::fprintf(stderr, "Usage: gridly_tweak [--stars] PROGRAM [SWITCH...]\n");
    return 2;
  }
  const std::string path = argv[arg++];
  std::string message;
  if (arg >= argc) {
    const std::optional<std::string> current = gridly::readSwitchField(path, message);
    if (!current) {
      std::fprintf(stderr, "gridly_tweak: %s: %s\n", path.c_str(), message.c_str());
      return 1;
    }
    std::printf("\"%s\"\n", current->c_str());
    return 0;
  }
  std::string words;
  for (; arg < argc; ++arg) {
    if (!words.empty()) words += ' ';
    words += argv[arg];
  }
  const std::optional<std::string> field = gridly::fieldSwitches(words, stars, message);
  if (!field || !gridly::rewriteSwitchField(path, *field, message)) {
    std::fprintf(stderr, "gridly_tweak: %s: %s\n", path.c_str(), message.c_str());
    return 1;
  }
  std::printf("\"%s\"\n", field->c_str());
  return 0;
}
