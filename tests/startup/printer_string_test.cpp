#include "startup/printer_string.h"

#include <gtest/gtest.h>

#include <string>

namespace gridly {
namespace {

struct DecodeCase {
  std::string text;
  std::string bytes;
};

TEST(PrinterStringTest, DecodesSlashCodes) {
  const DecodeCase cases[] = {
      {"", ""},
      {"(NONE)", ""},
      {"(none)", ""},
      {"(NoNe)", ""},
      {" (NONE)", " (NONE)"},
      {"(NONE)/012", "(NONE)\f"},
      {"/012", "\f"},
      {"/12", "\f"},
      {"/1", "\x01"},
      {"/", std::string(1, '\0')},
      {"/000", std::string(1, '\0')},
      {"/027/069", "\x1B\x45"},
      {"/027E",
       "\x1B"
       "E"},
      {"/27E", "/27E"},
      {"/2E", "/2E"},
      {"/ 12", "/ 12"},
      {"A/065B", "AAB"},
      {"/0650", "A0"},
      {"/047012", "/012"},  // the slash made from 047 is not read again
      {"//065", "/A"},
      {"/255", "\xFF"},
      {"/256", "/256"},
      {"/999/013", "/999\r"},
      {"/12/", "/12" + std::string(1, '\0')},
      {"ESC/027", "ESC\x1B"},
  };
  for (const DecodeCase& c : cases) {
    std::string text = c.text;
    decodePrinterString(text);
    EXPECT_EQ(text, c.bytes) << "\"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace gridly
