#pragma once
// runViewer: the interactive loop while one sheet is on the screen.

namespace gridly {

struct Program;

enum ViewerResult { kViewerQuit = 0, kViewerPrevious = -1, kViewerNext = 1 };

/// Reads keys and clicks and carries out their commands until the user quits or asks for
/// the previous or next file. The caller has drawn the screen.
int runViewer(Program& program);

}  // namespace gridly
