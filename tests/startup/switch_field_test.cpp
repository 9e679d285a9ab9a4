#include "switch_field.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "logo_record.h"
#include "program_file_test_support.h"

namespace gridly {
namespace {

std::string field(const std::string& switches) {
  return ">>>>" + switches + "<<<<";
}

TEST(SwitchFieldTest, FindsExactlyOneField) {
  struct FindCase {
    const char* name;
    std::string bytes;
    std::optional<size_t> at;
    const char* message;
  };
  const std::string shipped = "/-MONO /PLPT1: ***";
  const FindCase cases[] = {
      {"alone", field(shipped), 0, ""},
      {"inside",
       std::string("\0\x7F"
                   "ELF>>>>",
                   8) +
           field(shipped) + "<<<<",
       8, ""},
      {"extra opening", ">" + field(shipped), 1, ""},
      {"none", "no field here", std::nullopt, "No default switches field found"},
      {"markers too close", ">>>>/MONO<<<<", std::nullopt, "No default switches field found"},
      {"cut off", field(shipped).substr(0, 25), std::nullopt, "No default switches field found"},
      {"twice", field(shipped) + "..." + field("/MONO /-I         "), std::nullopt,
       "The default switches field occurs more than once"},
  };
  for (const FindCase& c : cases) {
    std::string message;
    EXPECT_EQ(findSwitchField(c.bytes, message), c.at) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
  }
}

TEST(SwitchFieldTest, FillsTheSwitchesToEighteenCharacters) {
  struct FillCase {
    const char* switches;
    bool asterisks;
    std::optional<std::string> field;
    const char* message;
  };
  const FillCase cases[] = {
      {"/MONO /-I", false, "/MONO /-I         ", ""},
      {"/MONO /-I", true, "/MONO /-I ********", ""},
      {"/MONO /-I ", true, "/MONO /-I ********", ""},
      {"/mono /plpt2:", false, "/MONO /PLPT2:     ", ""},
      {"", false, "                  ", ""},
      {"", true, "******************", ""},
      {"/-MONO /PLPT1: ***", false, "/-MONO /PLPT1: ***", ""},
      {"/-MONO /PLPT1: **", true, "/-MONO /PLPT1: ** ", ""},  // no room for a filler word
      {"/-MONO /PLPT1: *", true, "/-MONO /PLPT1: * *", ""},
      {"/-MONO /PLPT1: ****", false, std::nullopt,
       "The switches take 19 characters; the field holds 18"},
      {"/MONO\t/-I", false, std::nullopt,
       "The switches may hold only printable ASCII characters other than < and >"},
      {"/P<<<<", false, std::nullopt,
       "The switches may hold only printable ASCII characters other than < and >"},
      {"/P\xC4", false, std::nullopt,
       "The switches may hold only printable ASCII characters other than < and >"},
  };
  for (const FillCase& c : cases) {
    std::string message;
    EXPECT_EQ(fieldSwitches(c.switches, c.asterisks, message), c.field) << c.switches;
    EXPECT_EQ(message, c.message) << c.switches;
  }
}

TEST(SwitchFieldTest, RewritesOnlyTheEighteenCharacters) {
  TempFolder folder;
  const std::string path = folder.file("program");
  const std::string before = std::string("head\0\xFF>>>", 9);
  const std::string after = std::string("<<<\0tail", 8);
  writeBytes(path, before + field("/-MONO /PLPT1: ***") + after);

  std::string message;
  ASSERT_TRUE(rewriteSwitchField(path, "/MONO /-I ********", message)) << message;
  EXPECT_EQ(hostFileBytes(path), before + field("/MONO /-I ********") + after);
  EXPECT_EQ(readSwitchField(path, message), "/MONO /-I ********");

  EXPECT_FALSE(rewriteSwitchField(path, "/MONO", message));
  EXPECT_EQ(message, "The field takes exactly 18 characters");
  EXPECT_EQ(hostFileBytes(path), before + field("/MONO /-I ********") + after);

  writeBytes(path, field("/MONO") + "/-I         <<<<");
  EXPECT_FALSE(rewriteSwitchField(path, "/COLOR            ", message));
  EXPECT_EQ(message, "No default switches field found");

  EXPECT_FALSE(rewriteSwitchField(folder.file("missing"), "/COLOR            ", message));
  EXPECT_EQ(message, "Cannot open " + folder.file("missing"));
  EXPECT_FALSE(std::filesystem::exists(folder.file("missing")));
}

TEST(SwitchFieldTest, TheToolRewritesACopyOfABuiltExecutable) {
  TempFolder folder;
  const std::string copy = folder.file("probe");
  std::filesystem::copy_file(GRIDLY_SWITCH_PROBE, copy);
  const std::string original = hostFileBytes(copy);

  EXPECT_EQ(runCommand({copy}).output, "[/-MONO /PLPT1: ***]\n");
  const CommandResult shown = runCommand({GRIDLY_TWEAK, copy});
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.output, "\"/-MONO /PLPT1: ***\"\n");
  EXPECT_EQ(shown.errors, "");

  const CommandResult changed = runCommand({GRIDLY_TWEAK, "--stars", copy, "/mono", "/-I"});
  EXPECT_EQ(changed.status, 0) << changed.errors;
  EXPECT_EQ(changed.output, "\"/MONO /-I ********\"\n");
  EXPECT_EQ(changed.errors, "");
  EXPECT_EQ(runCommand({copy}).output, "[/MONO /-I ********]\n");

  // Only the 18 characters differ, and the logo record is still the file's tail.
  const std::string patched = hostFileBytes(copy);
  ASSERT_EQ(patched.size(), original.size());
  std::string message;
  const std::optional<size_t> at = findSwitchField(original, message);
  ASSERT_TRUE(at.has_value()) << message;
  EXPECT_EQ(patched.substr(0, *at + 4), original.substr(0, *at + 4));
  EXPECT_EQ(patched.substr(*at + 22), original.substr(*at + 22));
  const std::string record = shippedLogoRecord();
  EXPECT_EQ(patched.substr(patched.size() - record.size()), record);

  const CommandResult tooLong = runCommand({GRIDLY_TWEAK, copy, "/PVERYLONGPORTNAME:"});
  EXPECT_EQ(tooLong.status, 1);
  EXPECT_EQ(tooLong.output, "");
  EXPECT_EQ(tooLong.errors,
            "gridly_tweak: " + copy + ": The switches take 19 characters; the field holds 18\n");
  EXPECT_EQ(hostFileBytes(copy), patched);
  EXPECT_EQ(runCommand({copy}).status, 0);
}

}  // namespace
}  // namespace gridly
