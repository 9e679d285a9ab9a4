#include "output/xlsx_number_format.h"

#include "sheet/cell_record.h"

namespace gridly {

namespace {

// Excel's longest format code.
constexpr size_t kLongestCode = 255;

// "." and `digits` zeros, or nothing for none.
std::string places(int digits) {
  return digits > 0 ? "." + std::string(static_cast<size_t>(digits), '0') : std::string();
}

}  // namespace

std::string excelFormatCode(int shown) {
  const int digits = formatDigits(shown);
  switch (formatType(shown)) {
    case 0:
      return "0" + places(digits);
    case 1:
      return "0" + places(digits) + "E+00";
    case 2:
      return "$#,##0" + places(digits);
    case 3:
      return "0" + places(digits) + "%";
    case 4:
      return "#,##0" + places(digits);
    case 7:
      break;
    default:
      // Format types 5 and 6 name no format; the viewer shows nothing for them.
      return ";;;";
  }
  switch (shown) {
    case kPlusMinusFormat:
    case kGeneralFormat:
    case kTextFormat:
      return "General";
    case 0x72:
      return "dd-mmm-yyyy";
    case 0x73:
      return "dd-mmm";
    case 0x74:
      return "mmm-yyyy";
    case 0x77:
      return "hh:mm:ss AM/PM";
    case 0x78:
      return "hh:mm AM/PM";
    case 0x79:
      return "mm/dd/yyyy";
    case 0x7A:
      return "mm/dd";
    case 0x7B:
      return "hh:mm:ss";
    case 0x7C:
      return "hh:mm";
    default:
      // Hidden (76h), and the special formats without a meaning, which show nothing.
      return ";;;";
  }
}

std::string literalFormat(std::string_view text) {
  // One quoted section for numbers from zero up and one for those below, which would
  // otherwise get a minus sign in front; a quote inside is written as an escaped one
  // between two quoted runs.
  std::string quoted = "\"";
  for (char ch : text) {
    if (ch == '"') {
      quoted += "\"\\\"\"";
    } else {
      quoted.push_back(ch);
    }
  }
  quoted.push_back('"');
  std::string code = quoted + ";" + quoted;
  if (code.size() > kLongestCode) return {};
  return code;
}

}  // namespace gridly
