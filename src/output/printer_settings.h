#pragma once
// PrinterSettings: the printer port and the four printer strings, already decoded into the
// bytes to send. Settled at start-up (/P, ZEPH.INI), read by the range writer and the page
// eject.

#include <string>

namespace gridly {

struct PrinterSettings {
  std::string port = "LPT1:";
  std::string initNarrow;        ///< INITT, decoded bytes
  std::string initWide;          ///< INITW
  std::string afterFull = "\f";  ///< AFTERF
  std::string afterPart = "\f";  ///< AFTERP
};

}  // namespace gridly
