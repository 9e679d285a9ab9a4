#include "bench_program.h"

#include "business_sheet.h"
#include "files/host_path_resolver.h"
#include "viewer/screen_drawing.h"
#include "viewer/viewer_commands.h"

namespace gridly {

void showBusinessSheet(Program& program, bool tallScreen) {
  fillBusinessSheet(program.sheet, 50, 50);
  program.infoLine = "C:\\SHEETS\\BUSINESS.WK1   created 12/20/26 10:00  Min: A1  Max: AX50";
  resetForFile(program.view, program.marks);
  if (tallScreen && program.view.screenRows == 21) switchScreenHeight(program);
  drawScreen(program);
}

std::string dosNameOf(const std::string& hostPath) {
  return "C:" + HostPathResolver().dosForm(hostPath);
}

}  // namespace gridly
