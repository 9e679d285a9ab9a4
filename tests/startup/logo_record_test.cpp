#include "logo_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_file_test_support.h"

namespace gridly {
namespace {

// A 64-bit ELF file of 0x200 bytes whose section header table (4 entries) ends the image.
std::string elfImage() {
  std::string image(0x100 + 4 * 64, '\x11');
  image.replace(0, 16,
                std::string("\x7F"
                            "ELF\x02\x01\x01",
                            7) +
                    std::string(9, '\0'));
  image.replace(0x28, 8, std::string("\x00\x01\0\0\0\0\0\0", 8));  // e_shoff 0x100
  image.replace(0x3A, 4, std::string("\x40\0\x04\0", 4));          // 64-byte entries, 4
  return image;
}

TEST(LogoRecordTest, TheShippedRecordHoldsThreeGlyphsAndFiveTextBytes) {
  const std::string record = shippedLogoRecord();
  ASSERT_EQ(record.size(), 62u);
  EXPECT_EQ(record.substr(0, 6), std::string("\x3E\0\0\0\x05\x03", 6));
  EXPECT_EQ(static_cast<uint8_t>(record[6]), 221);
  EXPECT_EQ(static_cast<uint8_t>(record[23]), 222);
  EXPECT_EQ(static_cast<uint8_t>(record[40]), 224);
  EXPECT_EQ(record.substr(57), " \xDD\xDE\xE0 ");
  // Every cell of the emblem draws something, and no two cells look alike.
  const std::vector<LogoGlyph> emblem = emblemGlyphs();
  for (const LogoGlyph& glyph : emblem) {
    EXPECT_NE(glyph.bitmap, GlyphBitmap{}) << int{glyph.code};
  }
  EXPECT_NE(emblem[0].bitmap, emblem[1].bitmap);
  EXPECT_NE(emblem[1].bitmap, emblem[2].bitmap);
}

TEST(LogoRecordTest, AppendsOnceAndReplacesOnlyAnEarlierRecord) {
  struct AppendCase {
    const char* name;
    std::string before;
    bool succeeds;
    std::string after;  // for a failure: the message
  };
  const std::string image = elfImage();
  const std::string record = shippedLogoRecord();
  const std::string older = encodeLogoRecord({{65, GlyphBitmap{}}}, "A");
  const AppendCase cases[] = {
      {"bare image", image, true, image + record},
      {"already there", image + record, true, image + record},
      {"an earlier record", image + older, true, image + record},
      {"two records", image + older + older, false,
       " holds other data behind its executable image; left unchanged"},
      {"other data", image + "trailing", false,
       " holds other data behind its executable image; left unchanged"},
      {"record and more", image + record + "x", false,
       " holds other data behind its executable image; left unchanged"},
      {"cut image", image.substr(0, image.size() - 1), false,
       " is shorter than its executable image"},
      {"not an executable", "#!/bin/sh\n", false, " is not an ELF or MS-DOS executable"},
  };
  for (const AppendCase& c : cases) {
    TempFolder folder;
    const std::string path = folder.file("program");
    writeBytes(path, c.before);
    std::string message;
    EXPECT_EQ(appendLogoRecord(path, record, message), c.succeeds) << c.name;
    if (c.succeeds) {
      EXPECT_EQ(hostFileBytes(path), c.after) << c.name;
      EXPECT_EQ(message, "") << c.name;
    } else {
      EXPECT_EQ(hostFileBytes(path), c.before) << c.name;
      EXPECT_EQ(message, path + c.after) << c.name;
    }
  }
}

TEST(LogoRecordTest, TheBuildStepRestoresTheRecordOfAFreshLink) {
  TempFolder folder;
  const std::string built = hostFileBytes(GRIDLY_SWITCH_PROBE);
  const std::string record = shippedLogoRecord();
  ASSERT_GT(built.size(), record.size());
  const std::string copy = folder.file("probe");
  // As the linker leaves it: no record yet.
  writeBytes(copy, built.substr(0, built.size() - record.size()));
  std::filesystem::permissions(copy, std::filesystem::perms::owner_all);

  for (int run = 1; run <= 2; ++run) {
    const CommandResult result = runCommand({GRIDLY_APPEND_LOGO, copy});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(hostFileBytes(copy), built) << "run " << run;
  }
  EXPECT_EQ(runCommand({copy}).output, "[/-MONO /PLPT1: ***]\n");

  const std::string missing = folder.file("missing");
  const CommandResult failed = runCommand({GRIDLY_APPEND_LOGO, missing});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.output, "");
  EXPECT_EQ(failed.errors, "gridly_append_logo: Cannot open " + missing + "\n");
}

}  // namespace
}  // namespace gridly
