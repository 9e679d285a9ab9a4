#pragma once
// SheetXmlMender: puts right what libxlsxwriter cannot write into a worksheet's XML. It
// writes every number with 16 significant digits, which 17-digit doubles do not survive
// (0.30000000000000004 comes back as 0.3, the largest double as infinity), and it has no
// way to write an error value: the writer gives those as string formulas of the error's
// name. The mender reads the XML as it streams past and, for each cell, looks at the sheet
// the workbook was made of: a number cell's value is written again as the shortest text
// that reads back as the very same double, and an error value becomes one (t="e"), its
// stand-in formula dropped. libxlsxwriter cannot say where the window starts either: the
// mender gives the sheet's view its top-left cell. Everything else passes through byte for
// byte.

#include <string>
#include <string_view>

namespace gridly {

class Worksheet;

/// Whether libxlsxwriter's 16 digits give back `value` exactly.
bool survivesSixteenDigits(double value);

class SheetXmlMender {
 public:
  /// `sheet` is the sheet the XML was written from; it must outlive the mender.
  /// `topLeftCell` ("D3"), when not empty, is where the sheet's view is to start.
  explicit SheetXmlMender(const Worksheet& sheet, std::string topLeftCell = {})
      : sheet_(sheet), topLeftCell_(std::move(topLeftCell)), viewDone_(topLeftCell_.empty()) {}

  /// Takes the next bytes of the XML and appends to `out` the mended XML as far as it is
  /// settled (a cell split between two calls waits for the rest).
  void feed(std::string_view bytes, std::string& out);
  /// After the last bytes: appends what is left.
  void finish(std::string& out);

 private:
  /// Mends one whole cell element, <c ...>...</c> or <c .../>.
  void mendCell(std::string_view cell, std::string& out) const;
  /// Gives the view its top-left cell once its tag is all there; false while it is not.
  bool mendView();

  const Worksheet& sheet_;
  std::string topLeftCell_;
  bool viewDone_;
  std::string pending_;
};

}  // namespace gridly
