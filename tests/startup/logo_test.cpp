#include "startup/logo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "logo_record.h"
#include "startup/image_end.h"
#include "support/host_file.h"
#include "support/test_program.h"

namespace gridly {
namespace {

constexpr char kProgramPath[] = "C:\\GRIDLY\\GRIDLY.EXE";

void putLittleEndian(std::string& bytes, size_t at, uint64_t value, int count) {
  for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string le32(int32_t value) {
  std::string bytes(4, '\0');
  putLittleEndian(bytes, 0, static_cast<uint32_t>(value), 4);
  return bytes;
}

// An MS-DOS executable image of `pages` 512-byte pages, the last holding `lastPage` bytes
// (0: all 512).
std::string msDosImage(int pages, int lastPage) {
  const size_t size = lastPage == 0 ? pages * 512u : (pages - 1) * 512u + lastPage;
  std::string image(size, '\x90');
  image[0] = 'M';
  image[1] = 'Z';
  putLittleEndian(image, 2, static_cast<uint32_t>(lastPage), 2);
  putLittleEndian(image, 4, static_cast<uint32_t>(pages), 2);
  return image;
}

// An ELF image whose section header table of `count` entries starts at `offset` and is the
// last thing in it (an image without a table still holds the whole file header).
std::string elfImage(bool wide, uint64_t offset, int count) {
  const int entrySize = wide ? 64 : 40;
  const uint64_t headerSize = wide ? 64 : 52;
  std::string image(std::max(headerSize, offset + static_cast<uint64_t>(count) * entrySize), '\0');
  image.replace(0, 4,
                "\x7F"
                "ELF");
  image[4] = wide ? 2 : 1;
  image[5] = 1;  // little-endian
  image[6] = 1;
  if (wide) {
    putLittleEndian(image, 0x28, offset, 8);
    putLittleEndian(image, 0x3A, static_cast<uint32_t>(entrySize), 2);
    putLittleEndian(image, 0x3C, static_cast<uint32_t>(count), 2);
  } else {
    putLittleEndian(image, 0x20, offset, 4);
    putLittleEndian(image, 0x2E, static_cast<uint32_t>(entrySize), 2);
    putLittleEndian(image, 0x30, static_cast<uint32_t>(count), 2);
  }
  return image;
}

GlyphBitmap pattern(uint8_t seed) {
  GlyphBitmap bitmap{};
  for (size_t i = 0; i < bitmap.size(); ++i) bitmap[i] = static_cast<uint8_t>(seed + 7 * i);
  return bitmap;
}

std::vector<LogoGlyph> glyphs(std::initializer_list<uint8_t> codes) {
  std::vector<LogoGlyph> list;
  for (uint8_t code : codes) list.push_back({code, pattern(code)});
  return list;
}

std::map<uint8_t, GlyphBitmap> table(const std::vector<LogoGlyph>& list) {
  std::map<uint8_t, GlyphBitmap> loaded;
  for (const LogoGlyph& glyph : list) loaded[glyph.code] = glyph.bitmap;
  return loaded;
}

const std::string kShippedText = " \xDD\xDE\xE0 ";

struct LogoCase {
  const char* name;
  std::string programFile;  // empty: no program file at all
  int blockNumber;
  std::string logoText;
  std::map<uint8_t, GlyphBitmap> loaded;
};

std::vector<LogoCase> recordCases() {
  const std::string first = encodeLogoRecord(glyphs({1, 2}), "AB");
  const std::string second = encodeLogoRecord(glyphs({200, 201, 202}), "XYZ!");
  const std::string five = encodeLogoRecord(glyphs({10, 11, 12, 13, 14}), "five");
  std::string six = encodeLogoRecord(glyphs({10, 11, 12, 13, 14, 15}), "six");
  const std::string noGlyphs = encodeLogoRecord({}, "text only");
  const std::string noText = encodeLogoRecord(glyphs({1, 2}), "");
  std::string zeroLength = first;
  zeroLength.replace(0, 4, le32(0));
  std::string negativeLength = first;
  negativeLength.replace(0, 4, le32(-62));
  std::string farLength = first;
  farLength.replace(0, 4, le32(100000));
  std::string extended = elfImage(true, 0x40, 1);  // the count lives in section 0's sh_size
  putLittleEndian(extended, 0x3C, 0, 2);
  putLittleEndian(extended, 0x40 + 0x20, 3, 8);
  extended.resize(0x40 + 3 * 64, '\0');

  const std::string elf64 = elfImage(true, 0x1000, 7);
  const std::string elf32 = elfImage(false, 0x300, 5);
  return {
      {"ELF64 first record", elf64 + first + second, 1, "AB", table(glyphs({1, 2}))},
      {"ELF64 second record", elf64 + first + second, 2, "XYZ!", table(glyphs({200, 201, 202}))},
      {"ELF32", elf32 + second, 1, "XYZ!", table(glyphs({200, 201, 202}))},
      {"ELF with over 65279 sections", extended + first, 1, "AB", table(glyphs({1, 2}))},
      {"MZ with a full last page", msDosImage(3, 0) + first, 1, "AB", table(glyphs({1, 2}))},
      {"MZ with a part page", msDosImage(4, 33) + second, 1, "XYZ!",
       table(glyphs({200, 201, 202}))},
      {"MZ second record", msDosImage(2, 100) + first + second, 2, "XYZ!",
       table(glyphs({200, 201, 202}))},
      {"five glyphs", elf64 + five, 1, "five", table(glyphs({10, 11, 12, 13, 14}))},
      {"no glyphs", elf64 + noGlyphs, 1, "text only", {}},
      {"six glyphs", elf64 + six, 1, "", {}},
      {"glyphs without a text", elf64 + noText, 1, "", {}},
      {"no record", elf64, 1, "", {}},
      {"chain off the end", elf64 + first, 2, "", {}},
      {"chain far off the end", elf64 + farLength + second, 2, "", {}},
      {"zero block length skipped", elf64 + zeroLength + second, 2, "", {}},
      {"zero block length read", elf64 + zeroLength, 1, "", {}},
      {"negative block length", elf64 + negativeLength + second, 2, "", {}},
      {"block number 0", elf64 + first, 0, "", {}},
      {"not an executable", "#!/bin/sh\n" + first, 1, "", {}},
      {"big-endian ELF",
       [&] {
         std::string big = elf64 + first;
         big[5] = 2;
         return big;
       }(),
       1,
       "",
       {}},
      {"MZ of no pages", msDosImage(1, 0).replace(4, 2, std::string(2, '\0')) + first, 1, "", {}},
      {"no program file", "", 1, "", {}},
      {"empty program file", std::string(), 1, "", {}},
  };
}

TEST(LogoTest, FollowsTheChainBehindTheImage) {
  for (const LogoCase& c : recordCases()) {
    TestProgram test(0, 50);
    if (!c.programFile.empty() || std::string(c.name) == "empty program file") {
      test.files.addFile(kProgramPath, c.programFile);
    }
    test.files.setProgramPath(kProgramPath);
    std::string logoText = "left over";
    loadLogo(test.program, "EMBLEM.ADD", c.blockNumber, logoText);
    EXPECT_EQ(logoText, c.logoText) << c.name;
    EXPECT_EQ(test.screen.loadedGlyphs(), c.loaded) << c.name;
  }
}

TEST(LogoTest, ARecordCutShortLoadsNothing) {
  const std::string image = elfImage(true, 0x200, 4);
  const std::string whole = image + shippedLogoRecord();
  for (size_t size = image.size(); size < whole.size(); ++size) {
    TestProgram test(0, 50);
    test.files.addFile(kProgramPath, whole.substr(0, size));
    std::string logoText;
    loadLogo(test.program, "EMBLEM.ADD", 1, logoText);
    EXPECT_EQ(logoText, "") << size;
    EXPECT_TRUE(test.screen.loadedGlyphs().empty()) << size;
  }
  TestProgram test(0, 50);
  test.files.addFile(kProgramPath, whole);
  std::string logoText;
  loadLogo(test.program, "EMBLEM.ADD", 1, logoText);
  EXPECT_EQ(logoText, kShippedText);
}

TEST(LogoTest, ShortOfVgaOrBeforeDosThreeNothingIsLoaded) {
  struct AdapterCase {
    int rows;
    int dosMajor;
    bool loads;
  };
  const AdapterCase cases[] = {{25, 6, false}, {43, 6, false}, {50, 2, false}, {50, 3, true}};
  for (const AdapterCase& c : cases) {
    TestProgram test(0, c.rows);
    test.files.addFile(kProgramPath, elfImage(true, 0x100, 2) + shippedLogoRecord());
    test.files.setVersion(c.dosMajor, 0);
    std::string logoText;
    loadLogo(test.program, "EMBLEM.ADD", 1, logoText);
    EXPECT_EQ(logoText, c.loads ? kShippedText : "") << c.rows << " rows, DOS " << c.dosMajor;
    EXPECT_EQ(test.screen.loadedGlyphs().size(), c.loads ? 3u : 0u)
        << c.rows << " rows, DOS " << c.dosMajor;
  }
}

TEST(LogoTest, UnderADevelopmentHostTheSideFileIsRead) {
  struct HostCase {
    std::string programPath;
    bool sideFileThere;
    int blockNumber;
    std::string logoText;
  };
  const std::string sideRecord = encodeLogoRecord(glyphs({240}), "side");
  const HostCase cases[] = {
      {"C:\\USR\\LIBEXEC\\VALGRIND\\MEMCHECK-AMD64-LINUX", true, 1, "side"},
      {"C:\\USR\\LIB64\\LD-LINUX-X86-64.SO.2", true, 7, "side"},  // the block number is not used
      {"C:\\USR\\LIB64\\LD-LINUX-X86-64.SO.2", false, 1, ""},
      {"C:\\MEMCHECK-AMD64-LINUX\\GRIDLY.EXE", true, 1, "AB"},  // a folder of that name
      {"C:\\GRIDLY\\GRIDLY.EXE", true, 1, "AB"},
  };
  for (const HostCase& c : cases) {
    TestProgram test(0, 50);
    test.files.setCurrentDir("C:\\WORK");
    if (c.sideFileThere) test.files.addFile("C:\\WORK\\EMBLEM.ADD", sideRecord);
    test.files.addFile(c.programPath, msDosImage(2, 0) + encodeLogoRecord(glyphs({1}), "AB"));
    test.files.setProgramPath(c.programPath);
    std::string logoText;
    loadLogo(test.program, "EMBLEM.ADD", c.blockNumber, logoText);
    EXPECT_EQ(logoText, c.logoText) << c.programPath;
  }
}

TEST(LogoTest, TheBuiltProgramFileCarriesTheEmblem) {
  const std::optional<std::string> read = readHostFile(GRIDLY_SWITCH_PROBE);
  ASSERT_TRUE(read) << GRIDLY_SWITCH_PROBE;
  const std::string& bytes = *read;
  const std::string record = shippedLogoRecord();
  ASSERT_EQ(record.size(), 62u);
  EXPECT_EQ(bytes.substr(bytes.size() - record.size()), record);

  TestProgram test(0, 50);
  test.files.addFile(kProgramPath, bytes);
  std::string logoText;
  loadLogo(test.program, "EMBLEM.ADD", 1, logoText);
  EXPECT_EQ(logoText, kShippedText);
  const std::vector<LogoGlyph> emblem = emblemGlyphs();
  ASSERT_EQ(emblem.size(), 3u);
  EXPECT_EQ(emblem[0].code, 221);
  EXPECT_EQ(emblem[1].code, 222);
  EXPECT_EQ(emblem[2].code, 224);
  EXPECT_EQ(test.screen.loadedGlyphs(), table(emblem));
}

TEST(ImageEndTest, FindsTheEndOfMsDosAndElfImages) {
  struct EndCase {
    const char* name;
    std::string header;
    std::optional<int64_t> end;
  };
  const EndCase cases[] = {
      {"MZ full pages", msDosImage(3, 0), 1536},
      {"MZ part page", msDosImage(3, 1), 1025},
      {"ZM", msDosImage(1, 10).replace(0, 2, "ZM"), 10},
      {"ELF64", elfImage(true, 0x5000, 30).substr(0, 64), 0x5000 + 30 * 64},
      {"ELF32", elfImage(false, 0x700, 9).substr(0, 52), 0x700 + 9 * 40},
      {"ELF64 header cut short", elfImage(true, 0x5000, 30).substr(0, 63), std::nullopt},
      {"ELF without section headers", elfImage(true, 0, 0).substr(0, 64), std::nullopt},
      {"five bytes", std::string("MZ\0\0\1", 5), std::nullopt},
      {"text", "hello world", std::nullopt},
  };
  for (const EndCase& c : cases) {
    TestProgram test;
    test.files.addFile("X.EXE", c.header);
    std::unique_ptr<ReadableFile> file = test.files.openForReading("X.EXE");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(imageEnd(*file), c.end) << c.name;
  }
}

}  // namespace
}  // namespace gridly
