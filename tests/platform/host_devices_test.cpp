#include "platform/host_devices.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/temp_folder.h"

namespace gridly {
namespace {

// The spooler is a script of ours, found on a PATH that holds only its folder.
class HostDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath_ = path != nullptr ? path : "";
    setenv("PATH", folder_.path().c_str(), 1);
  }
  void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

  /// An lp that keeps its arguments and its input, then exits with `status`.
  void fakeSpooler(int status, bool readsInput = true) {
    const std::string input = readsInput ? "/bin/cat > '" + folder_.file("job") + "'\n" : "";
    folder_.write("lp",
                  "#!/bin/sh\n"
                  "echo \"$@\" > '" +
                      folder_.file("args") + "'\n" + input +
                      "echo 'request id is fake-1' \n"
                      "exit " +
                      std::to_string(status) + "\n",
                  true);
  }

  TempFolder folder_;
  HostDevices devices_;
  std::string savedPath_;
};

TEST_F(HostDevicesTest, APrinterPortPipesTheBytesToTheSpooler) {
  fakeSpooler(0);
  for (const char* port : {"LPT1:", "lpt2:", "Lpt3:", "PRN:"}) {
    std::string message;
    std::unique_ptr<WritableFile> printer = devices_.open(port, message);
    ASSERT_TRUE(printer) << port << ": " << message;
    EXPECT_TRUE(printer->write("\x1b(s16H"));
    EXPECT_TRUE(printer->write(std::string("line\r\n\f\0\xff", 9)));
    EXPECT_TRUE(printer->close()) << port;
    EXPECT_EQ(folder_.read("job"), std::string("\x1b(s16Hline\r\n\f\0\xff", 15)) << port;
    EXPECT_EQ(folder_.read("args"), "-o raw\n");
    EXPECT_EQ(message, "");
  }
}

TEST_F(HostDevicesTest, ASpoolerThatFailsMakesTheCloseFail) {
  fakeSpooler(1);
  std::string message;
  std::unique_ptr<WritableFile> printer = devices_.open("LPT1:", message);
  ASSERT_TRUE(printer);
  EXPECT_TRUE(printer->write("page"));
  EXPECT_FALSE(printer->close());
  EXPECT_FALSE(printer->close());
}

TEST_F(HostDevicesTest, ASpoolerThatStopsReadingFailsTheWriteWithoutEndingUs) {
  fakeSpooler(2, false);
  std::string message;
  std::unique_ptr<WritableFile> printer = devices_.open("LPT1:", message);
  ASSERT_TRUE(printer);
  // Far more than a pipe holds: the writes must fail once the spooler has gone.
  const std::string block(64 * 1024, 'x');
  bool allWritten = true;
  for (int i = 0; i < 64 && allWritten; ++i) allWritten = printer->write(block);
  EXPECT_FALSE(allWritten);
  EXPECT_FALSE(printer->close());
}

TEST_F(HostDevicesTest, AMissingSpoolerIsReported) {
  for (const char* port : {"LPT1:", "prn:"}) {
    std::string message;
    EXPECT_FALSE(devices_.open(port, message));
    EXPECT_EQ(message, std::string("Printer not available on ") +
                           (std::string(port) == "prn:" ? "PRN:" : "LPT1:"));
  }
}

TEST_F(HostDevicesTest, NulSwallowsEverything) {
  for (const char* name : {"NUL:", "nul:"}) {
    std::string message;
    std::unique_ptr<WritableFile> nul = devices_.open(name, message);
    ASSERT_TRUE(nul) << name;
    EXPECT_TRUE(nul->write("anything"));
    EXPECT_TRUE(nul->close());
  }
}

TEST_F(HostDevicesTest, OtherDevicesDoNotExist) {
  const std::pair<const char*, const char*> cases[] = {
      {"COM1:", "Device not available: COM1:"},
      {"con:", "Device not available: CON:"},
      {"LPT4:", "Device not available: LPT4:"},
      {"A:", "Device not available: A:"},
  };
  for (auto [name, expected] : cases) {
    std::string message;
    EXPECT_FALSE(devices_.open(name, message)) << name;
    EXPECT_EQ(message, expected);
  }
}

}  // namespace
}  // namespace gridly
