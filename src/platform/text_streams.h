#pragma once
// TextStreams: the program's standard output and standard error as plain text, for the
// runs that show no screen: an export of sheets as text or CSV, and any run whose standard
// output is not a terminal (a pipe, a file). Such a run prints its lines as lines of text,
// without a single control sequence, and the console's lines (the usage text, the messages
// of start-up and of the file list) can be sent to either stream or to none.
//
// Text reaches the streams in the PC's character set (code page 437); in a UTF-8 locale
// each character goes out as the UTF-8 form of the glyph the screen would show. Elsewhere
// an export's bytes go out as they are (they are the sheet's), while the program's own
// messages get the ASCII stand-ins a terminal without Unicode shows: a message must never
// carry a control character (a file name or a ZEPH.INI line may hold any byte).

#include <memory>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"

namespace gridly {

/// Where the console's lines go while no screen shows them.
enum class ConsoleRoute {
  Output,   ///< standard output
  Error,    ///< standard error
  Nowhere,  ///< dropped
};

class TextStreams {
 public:
  /// `output` and `error` must outlive the streams. `outputIsTerminal`: standard output is
  /// a terminal (the viewer can be shown there); `utf8`: the locale shows UTF-8. The
  /// console goes to standard output until routed elsewhere.
  TextStreams(WritableFile& output, WritableFile& error, bool outputIsTerminal, bool utf8)
      : output_(output), error_(error), outputIsTerminal_(outputIsTerminal), utf8_(utf8) {}

  bool outputIsTerminal() const { return outputIsTerminal_; }
  bool utf8() const { return utf8_; }

  /// Standard output, for bytes that are already in their final form.
  WritableFile& output() { return output_; }

  /// Writes `text` (code page 437) and a line end on standard error.
  void writeError(std::string_view text);

  /// The console's text from now on goes where `route` says.
  void routeConsole(ConsoleRoute route) { route_ = route; }
  ConsoleRoute consoleRoute() const { return route_; }
  /// Console text (code page 437); `lineEnd` ends the line.
  void writeConsole(std::string_view text, bool lineEnd);

  /// Finishes standard output (a stream that holds text back writes it out now) and says
  /// whether everything written to it arrived: false after a failed or short write of the
  /// console's text or through output(), or when the finishing write fails. A reader that
  /// went away counts only while SIGPIPE is ignored; by default the signal ends the
  /// program first, as it ends cat.
  bool finishOutput();

  /// Export text in the streams' form: code page 437 turned into UTF-8 when the locale
  /// shows UTF-8, else unchanged.
  std::string plainText(std::string_view text) const;

 private:
  /// A message in the streams' form: UTF-8 glyphs, or ASCII stand-ins for every byte that
  /// is not printable ASCII.
  std::string messageText(std::string_view text) const;

  WritableFile& output_;
  WritableFile& error_;
  bool outputIsTerminal_;
  bool utf8_;
  ConsoleRoute route_ = ConsoleRoute::Output;
  bool outputRefused_ = false;
};

/// A WritableFile on an open file descriptor that it does not own (standard output or
/// error). Writes wait while a pipe is full and fail when the descriptor fails (a full disk,
/// a reader that went away).
class DescriptorStream final : public WritableFile {
 public:
  explicit DescriptorStream(int fd) : fd_(fd) {}
  bool write(std::string_view bytes) override;
  /// Nothing to close: the descriptor stays open for whoever writes after this.
  bool close() override { return !failed_; }

 private:
  int fd_;
  bool failed_ = false;
};

}  // namespace gridly
