#include "output/xlsx_number_format.h"

#include "sheet/cell_record.h"

namespace gridly {

namespace {

// Excel's longest format code.
constexpr size_t kLongestCode = 255;

// `before`, then "." and `digits` zeros (nothing for none), then `after`. Built by appending:
// GCC 12 takes a literal put in front of a temporary string for an overlapping copy.
std::string withPlaces(std::string_view before, int digits, std::string_view after = {}) {
  std::string code(before);
  if (digits > 0) {
    code += '.';
    code.append(static_cast<size_t>(digits), '0');
  }
  code += after;
  return code;
}

}  // namespace

std::string excelFormatCode(int shown) {
  const int digits = formatDigits(shown);
  switch (formatType(shown)) {
    case 0:
      return withPlaces("0", digits);
    case 1:
      return withPlaces("0", digits, "E+00");
    case 2:
      return withPlaces("$#,##0", digits);
    case 3:
      return withPlaces("0", digits, "%");
    case 4:
      return withPlaces("#,##0", digits);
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
