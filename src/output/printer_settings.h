#pragma once
// PrinterSettings: where a printout goes and the printer strings sent around it, settled at
// start-up (the /P switch, then ZEPH.INI) and only read afterwards, by the range writer and
// the page eject.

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
