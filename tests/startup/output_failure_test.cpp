#include "startup/output_failure.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "startup/startup.h"
#include "support/plain_program.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

const std::string kRefusal = "gridly: standard output could not be written\n";

// Runs without a terminal whose standard output refuses their text: a run that would have
// ended with 0 says so and ends with 4; one that failed already keeps its own code.
TEST(OutputFailureTest, TextThatStandardOutputRefusedEndsTheRunWithFour) {
  struct RefusalCase {
    const char* tail;
    std::optional<size_t> allowed;  // bytes standard output takes before it fails
    int exitCode;
  };
  const RefusalCase cases[] = {
      // The usage text, the version line and a start-up message, refused at once or after
      // a short write.
      {"--help", 0, kExitOutputFailed},
      {"-h", 100, kExitOutputFailed},
      {"/?", 0, kExitOutputFailed},
      {"--version", 0, kExitOutputFailed},
      {"--version", 5, kExitOutputFailed},
      {"", 0, kExitOutputFailed},  // "Since no file specification made, ..."
      {"--text --help", 0, kExitOutputFailed},
      // An export that says so itself, and only once.
      {"--csv c:\\sheets\\a.wk1", 1, kExitOutputFailed},
      // Runs that failed already.
      {"x.wk1", 0, 2},              // no file matched
      {"a.wk1 b.wk1", 0, 1},        // a second file name
      {"--frob", 0, 1},             // an unknown option
      {"c:\\sheets\\a.wk1", 0, 1},  // a file to view without a terminal
      // Everything arrived.
      {"--version", std::nullopt, 0},
      {"--help", std::nullopt, 0},
      {"--csv c:\\sheets\\a.wk1", std::nullopt, 0},
  };
  const std::string sheet = WorksheetWriter().bof().range(0, 0, 0, 0).number(0, 0, 1).eof().bytes();
  for (const RefusalCase& c : cases) {
    const std::string name = std::string("[") + c.tail + "] after " +
                             (c.allowed ? std::to_string(*c.allowed) : "any") + " bytes";
    PlainProgram p;
    // The current folder holds no sheet.
    p.files.setCurrentDir("C:\\DATA");
    p.files.addFile("C:\\SHEETS\\A.WK1", sheet);
    p.files.addFile("C:\\SHEETS\\B.WK1", sheet);
    if (c.allowed) p.out.failAfter(*c.allowed);
    EXPECT_EQ(runGridly(p.program, c.tail), c.exitCode) << name;
    if (c.exitCode == kExitOutputFailed) {
      EXPECT_EQ(p.errors(), kRefusal) << name;
    } else {
      EXPECT_EQ(p.errors().find(kRefusal), std::string::npos) << name << ": " << p.errors();
    }
  }
}

}  // namespace
}  // namespace gridly
