// Real files on a real terminal: the program runs in tmux on a 1-2-3 release 2 model and a
// release 1A tutorial sheet, as a user starts it on a list of the two. It scrolls down and
// to the right, copies each whole sheet into a file, steps to the next file and quits. The
// copies must hold the files' own cells, and what the terminal showed must be what the
// copies hold.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "realdata/copy_check.h"
#include "realdata/real_files.h"
#include "realdata/sheet_corners.h"
#include "tmux_session.h"

namespace gridly {
namespace {

namespace fs = std::filesystem;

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
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    char pattern[] = "/tmp/gXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    session_.reset();
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  std::string screenText() {
    std::string text;
    for (const std::string& row : session_->capture()) text += row + "\n";
    return text;
  }

  // Waits until row 2, the status line, starts with the cursor cell's address and ": "
  // (an empty cell's line ends there, and the capture drops its trailing blanks).
  bool waitForCursor(const std::string& address) {
    const std::string prefix = address + ": ";
    for (int i = 0; i < 500; ++i) {
      const std::vector<std::string> rows = session_->capture();
      if (rows.size() >= 2 && (rows[1] + " ").compare(0, prefix.size(), prefix) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  Picture take(int topRow, int leftCol) {
    Picture picture;
    picture.rows = session_->capture();
    picture.topRow = topRow;
    picture.leftCol = leftCol;
    return picture;
  }

  // Waits until the copy is whole: `lines` lines of 202 bytes.
  std::string waitForCopy(const std::string& name, size_t lines) {
    const fs::path path = fs::path(folder_) / name;
    std::string copy;
    for (int i = 0; i < 500; ++i) {
      copy = realdata::readBytes(path);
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
    ASSERT_TRUE(session_->waitFor(info)) << screenText();
    const std::string corner = "  Min: A1  Max: " + realdata::columnLetters(corners->lastCol) +
                               std::to_string(corners->lastRow + 1);
    std::vector<std::string> rows = session_->capture();
    ASSERT_EQ(rows.size(), static_cast<size_t>(kRows));
    EXPECT_EQ(rows[kRows - 1].substr(0, info.size()), info);
    EXPECT_EQ(rows[kRows - 1].substr(info.size() + 14), corner);
    ASSERT_TRUE(waitForCursor("A1")) << screenText();
    std::vector<Picture> pictures{take(0, 0)};

    // A screen down, a screen of columns to the right, one column more, back to the top.
    const int nextLeft = rightColumn(file, 0, corners->lastCol) + 1;
    session_->sendKeys({"NPage"});
    ASSERT_TRUE(waitForCursor("A22")) << screenText();
    pictures.push_back(take(kSheetRows, 0));
    session_->sendKeys({"Tab"});
    ASSERT_TRUE(waitForCursor(realdata::columnLetters(nextLeft) + "22")) << screenText();
    pictures.push_back(take(kSheetRows, nextLeft));
    session_->sendKeys({"Right"});
    ASSERT_TRUE(waitForCursor(realdata::columnLetters(nextLeft + 1) + "22")) << screenText();
    session_->sendKeys({"PPage"});
    ASSERT_TRUE(waitForCursor(realdata::columnLetters(nextLeft + 1) + "1")) << screenText();
    pictures.push_back(take(0, nextLeft));

    // Alt-D, the whole sheet, a new file in the test's folder.
    session_->sendKeys({"M-d"});
    ASSERT_TRUE(session_->waitFor("<F>ile or <S>creen")) << screenText();
    session_->sendText("F");
    ASSERT_TRUE(session_->waitFor("Enter file name to write to?")) << screenText();
    session_->sendText(realdata::dosPath(fs::path(folder_) / copyName));
    session_->sendKeys({"Enter"});
    const int lineCount = corners->lastRow + 1;
    const std::string copy = waitForCopy(copyName, static_cast<size_t>(lineCount));
    ASSERT_EQ(copy.size(), static_cast<size_t>(lineCount) * realdata::kCopyLine);
    ASSERT_TRUE(session_->waitFor(info)) << screenText();  // redrawn after the copy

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

  std::string folder_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(RealDataE2eTest, TwoRealFilesScrollAndCopyAsTheyAre) {
  const std::string release2 = "paddy_FARM.WK1";
  const std::string release1 = "lotus1a_LESNA_1.WKS";
  // The list names the files relative to the folder the program starts in, so that the
  // InfoLine keeps its corners within the 80 columns.
  {
    std::ofstream list(fs::path(folder_) / "LIST", std::ios::binary);
    list << release2 << "\r\n" << release1 << "\r\n";
  }
  const std::string listName = realdata::dosPath(fs::path(folder_) / "LIST");
  session_ = std::make_unique<TmuxSession>(
      "cd '" + realdata::folder().string() + "' && '" + GRIDLY_BINARY + "' '@" + listName + "'", 80,
      kRows, std::vector<std::pair<std::string, std::string>>{{"LANG", "C.UTF-8"}});
  ASSERT_TRUE(session_->started()) << session_->error();

  ASSERT_NO_FATAL_FAILURE(walkAndCopy(release2, "C1.TXT"));
  session_->sendKeys({"C-NPage"});
  ASSERT_NO_FATAL_FAILURE(walkAndCopy(release1, "C2.TXT"));
  session_->sendKeys({"Escape"});
  EXPECT_EQ(session_->waitForExit(), 0) << screenText();
}

}  // namespace
}  // namespace gridly
