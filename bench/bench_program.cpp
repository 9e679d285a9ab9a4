#include "bench_program.h"

#include "business_sheet.h"
#include "files/host_path_resolver.h"
#include "platform/key_code.h"
#include "viewer/viewer.h"

namespace gridly {

void showBusinessSheet(Program& program, bool tallScreen) {
  fillBusinessSheet(program.sheet, 50, 50);
  program.infoLine = "C:\\SHEETS\\BUSINESS.WK1   created 12/20/26 10:00  Min: A1  Max: AX50";
  program.viewer.startFile(0, 0);
  if (tallScreen && program.viewer.view().screenRows == 21) program.viewer.carryOut(keys::kAltE);
  program.viewer.render();
}

std::string dosNameOf(const std::string& hostPath) {
  return "C:" + HostPathResolver().dosForm(hostPath);
}

}  // namespace gridly
