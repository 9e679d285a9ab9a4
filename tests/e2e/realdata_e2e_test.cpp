// Real files on a real terminal: the program runs in tmux on a 1-2-3 release 2 model and a
// release 1A tutorial sheet, as a user starts it on a list of the two. It scrolls down and
// to the right, copies each whole sheet into a file, steps to the next file and quits. The
// copies must hold the files' own cells, and what the terminal showed must be what the
// copies hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gridly_run.h"
#include "realdata/copy_check.h"
#include "realdata/real_files.h"
#include "realdata/sheet_corners.h"

namespace gridly {
namespace {

constexpr int kRows = 25;
constexpr int kSheetRows = 21;

// The last column the first drawing places on the screen from `leftCol`: the columns are
// laid out after the four-character gutter while the header row is shorter than 80.
int rightColumn(const realdata::RealFile& file, int leftCol, int lastCol) {
  int length = 4;
  int col = leftCol;
  while (length < 80 && col <= lastCol) {
    length += std::min(file.width(col), 80 - length);
    ++col;
  }
  return col - 1;
}

// A screen as the terminal showed it, and which rows and columns it showed.
struct Picture {
  std::vector<std::string> rows;
  int topRow = 0;
  int leftCol = 0;
};

class RealDataE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GRIDLY_NEED_REAL_FILES();
    ASSERT_TRUE(folder_.ok());
  }

  std::string screenText() { return shell_->screen(); }

  // Waits until row 2, the status line, starts with the cursor cell's address and ": "
  // (an empty cell's line ends there, and the capture drops its trailing blanks).
  bool waitForCursor(const std::string& address) {
    const std::string prefix = address + ": ";
    for (int i = 0; i < 500; ++i) {
      const std::vector<std::string> rows = shell_->rows();
      if (rows.size() >= 2 && (rows[1] + " ").compare(0, prefix.size(), prefix) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  Picture take(int topRow, int leftCol) {
    Picture picture;
    picture.rows = shell_->rows();
    picture.topRow = topRow;
    picture.leftCol = leftCol;
    return picture;
  }

  // Waits until the copy is whole: `lines` lines of 202 bytes.
  std::string waitForCopy(const std::string& name, size_t lines) {
    std::string copy;
    for (int i = 0; i < 500; ++i) {
      copy = folder_.read(name).value_or("");
      if (copy.size() == lines * realdata::kCopyLine) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return copy;
  }

  // One file of the list: its InfoLine, a walk down and to the right and back, the copy
  // of the whole sheet. Leaves the file on the screen.
  void walkAndCopy(const std::string& name, const std::string& copyName) {
    SCOPED_TRACE(name);
    const realdata::RealFile file = realdata::readRealFile(name);
    const std::optional<realdata::Corners> corners = realdata::expectedCorners(file);
    ASSERT_TRUE(corners);
    ASSERT_EQ(corners->firstRow, 0);
    ASSERT_EQ(corners->firstCol, 0);
    ASSERT_GE(corners->lastRow, 2 * kSheetRows);

    // The InfoLine names the file and the sheet's corners in its columns and rows.
    const std::string info = name + "   created ";
    ASSERT_TRUE(shell_->waitFor(info)) << screenText();
    const std::string corner = "  Min: A1  Max: " + realdata::columnLetters(corners->lastCol) +
                               std::to_string(corners->lastRow + 1);
    std::vector<std::string> rows = shell_->rows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(kRows));
    EXPECT_EQ(rows[kRows - 1].substr(0, info.size()), info);
    EXPECT_EQ(rows[kRows - 1].substr(info.size() + 14), corner);
    ASSERT_TRUE(waitForCursor("A1")) << screenText();
    std::vector<Picture> pictures{take(0, 0)};

    // A screen down, a screen of columns to the right, one column more, back to the top.
    const int nextLeft = rightColumn(file, 0, corners->lastCol) + 1;
    shell_->keys({"NPage"});
    ASSERT_TRUE(waitForCursor("A22")) << screenText();
    pictures.push_back(take(kSheetRows, 0));
    shell_->keys({"Tab"});
    ASSERT_TRUE(waitForCursor(realdata::columnLetters(nextLeft) + "22")) << screenText();
    pictures.push_back(take(kSheetRows, nextLeft));
    shell_->keys({"Right"});
    ASSERT_TRUE(waitForCursor(realdata::columnLetters(nextLeft + 1) + "22")) << screenText();
    shell_->keys({"PPage"});
    ASSERT_TRUE(waitForCursor(realdata::columnLetters(nextLeft + 1) + "1")) << screenText();
    pictures.push_back(take(0, nextLeft));

    // Alt-D, the whole sheet, a new file in the test's folder.
    shell_->keys({"M-d"});
    ASSERT_TRUE(shell_->waitFor("<F>ile or <S>creen")) << screenText();
    shell_->text("F");
    ASSERT_TRUE(shell_->waitFor("Enter file name to write to?")) << screenText();
    shell_->text(folder_.dosPath() + "\\" + copyName);
    shell_->keys({"Enter"});
    const int lineCount = corners->lastRow + 1;
    const std::string copy = waitForCopy(copyName, static_cast<size_t>(lineCount));
    ASSERT_EQ(copy.size(), static_cast<size_t>(lineCount) * realdata::kCopyLine);
    ASSERT_TRUE(shell_->waitFor(info)) << screenText();  // redrawn after the copy

    // The copy holds the file's cells.
    const realdata::CopyCheck check =
        realdata::checkCopy(file, copy, 0, corners->lastRow, 0, corners->lastCol);
    for (const std::string& fault : check.faults) ADD_FAILURE() << fault;
    EXPECT_GT(check.labels + check.numbers, 20);
    EXPECT_GT(check.numbers, 0);

    // Every sheet row the terminal showed is that row of the copy, from its first column on
    // the screen to screen column 80. Rows with characters outside ASCII are left out:
    // the terminal shows those as other glyphs.
    int compared = 0;
    for (const Picture& picture : pictures) {
      int offset = 0;
      for (int col = 0; col < picture.leftCol; ++col) offset += file.width(col);
      for (int r = 0; r < kSheetRows; ++r) {
        const int row = picture.topRow + r;
        std::string shown = picture.rows[static_cast<size_t>(3 + r)];
        shown.resize(80, ' ');
        EXPECT_EQ(shown.substr(0, 4), (std::to_string(row + 1) + "    ").substr(0, 4));
        const std::string line =
            copy.substr(static_cast<size_t>(row) * realdata::kCopyLine, realdata::kCopyWidth);
        if (offset + 76 > realdata::kCopyWidth) continue;
        const std::string part = line.substr(static_cast<size_t>(offset), 76);
        const auto ascii = [](const std::string& text) {
          for (char ch : text) {
            if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126) {
              return false;
            }
          }
          return true;
        };
        if (!ascii(part) || !ascii(shown)) continue;
        EXPECT_EQ(shown.substr(4), part)
            << "row " << row + 1 << " from column " << realdata::columnLetters(picture.leftCol);
        ++compared;
      }
    }
    EXPECT_GE(compared, 3 * kSheetRows);
  }

  TempFolder folder_;  ///< the list of files and the copies
  std::unique_ptr<e2e::ProgramShell> shell_;
};

TEST_F(RealDataE2eTest, TwoRealFilesScrollAndCopyAsTheyAre) {
  const std::string release2 = "paddy_FARM.WK1";
  const std::string release1 = "lotus1a_LESNA_1.WKS";
  // The program starts in the folder of the real files and the list names them relative
  // to it, so that the InfoLine keeps its corners within the 80 columns.
  ASSERT_TRUE(folder_.write("LIST", release2 + "\r\n" + release1 + "\r\n"));
  shell_ = std::make_unique<e2e::ProgramShell>(realdata::folder().string());
  ASSERT_TRUE(shell_->started()) << shell_->error();
  ASSERT_TRUE(shell_->run({"@" + folder_.dosPath() + "\\LIST"})) << screenText();

  ASSERT_NO_FATAL_FAILURE(walkAndCopy(release2, "C1.TXT"));
  shell_->keys({"C-NPage"});
  ASSERT_NO_FATAL_FAILURE(walkAndCopy(release1, "C2.TXT"));
  shell_->keys({"Escape"});
  EXPECT_EQ(shell_->exitStatus(), 0) << screenText();
  // The second sheet stays above the shell's prompt, and the terminal is the shell's again.
  EXPECT_TRUE(e2e::promptFollows(*shell_, kRows - 1));
  e2e::expectTerminalRestored(*shell_);
}

}  // namespace
}  // namespace gridly
