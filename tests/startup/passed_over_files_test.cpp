#include "startup/passed_over_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gridly {
namespace {

TEST(FilesToTryTest, GoOnTheWayTheUserWentThenBackFromWhereTheMoveBegan) {
  struct Case {
    int target, direction, count;
    std::vector<int> order;
  };
  const Case cases[] = {
      {1, 1, 1, {1}},
      {1, 1, 4, {1, 2, 3, 4}},  // the start: the first file, then on
      {3, 1, 4, {3, 4, 2, 1}},  // from 2 on to 3: past the end it comes back to 2 first
      {4, 1, 4, {4, 3, 2, 1}},
      {2, -1, 4, {2, 1, 3, 4}},  // from 3 back to 2: past the first it goes on again
      {1, -1, 4, {1, 2, 3, 4}},
      {4, -1, 4, {4, 3, 2, 1}},
      {0, 1, 4, {}},
      {5, 1, 4, {}},
      {1, 1, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(filesToTry(c.target, c.direction, c.count), c.order)
        << "to " << c.target << " by " << c.direction << " of " << c.count;
  }
}

TEST(PassedOverNoticeTest, NamesTheFilesWhenTheyFitElseCountsThem) {
  struct Case {
    std::vector<std::string> paths;
    int width;
    std::string notice;
  };
  const std::string longName(60, 'X');
  const Case cases[] = {
      {{}, 80, ""},
      {{"C:\\WORK\\DATA\\LIST.TXT"}, 80, "Not a worksheet, passed over: LIST.TXT"},
      {{"C:\\WORK\\DATA\\LIST.TXT", "C:\\WORK\\NOTES"},
       80,
       "Not worksheets, passed over: LIST.TXT, NOTES"},
      // A list file's line may be a name without a folder, or with a drive only.
      {{"list.txt", "D:x.wk1"}, 80, "Not worksheets, passed over: list.txt, x.wk1"},
      {{"C:\\" + longName, "C:\\B.TXT"}, 80, "Not worksheets, passed over: 2 files"},
      // One name too long for the row is cut at its end, as the InfoLine is.
      {{"C:\\" + longName}, 80, ("Not a worksheet, passed over: " + longName).substr(0, 80)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(passedOverNotice(c.paths, c.width), c.notice) << c.paths.size() << " paths";
  }
}

}  // namespace
}  // namespace gridly
