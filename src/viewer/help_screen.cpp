#include "viewer/help_screen.h"

#include "viewer/key_wait.h"

namespace gridly {

void showHelpScreen(Overlay& overlay, ViewerIo& io, std::vector<std::string> lines) {
  overlay = HelpPage{std::move(lines)};
  // 0: the wait's longest limit, 100 minutes. Whatever ends it only closes the screen.
  waitForKey(io, 0);
}

}  // namespace gridly
