#pragma once
// VtScreen: a small model of an ANSI terminal for the display tests. It interprets the
// bytes the display sends (cursor addressing, clearing, SGR colours, UTF-8 text) into a
// grid of cells, so a test can compare what a user would see, and it records anything it
// does not understand and any write that would scroll or fall off the screen.

#include <string>
#include <string_view>
#include <vector>

namespace gridly {

struct VtCell {
  char32_t ch = U' ';
  int fg = -1;  ///< ANSI colour number; -1: default
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

class VtScreen {
 public:
  VtScreen(int rows, int cols) : rows_(rows), cols_(cols), cells_(rows * cols) {}

  void feed(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) i = step(bytes, i);
  }

  const VtCell& at(int row, int col) const { return cells_[(row - 1) * cols_ + (col - 1)]; }
  /// The characters of a row, UTF-8.
  std::string rowText(int row) const {
    std::string text;
    for (int col = 1; col <= cols_; ++col) appendUtf8(at(row, col).ch, text);
    return text;
  }
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }
  int bells() const { return bells_; }
  int clears() const { return clears_; }
  /// Sequences or bytes that the model does not know, and writes past the screen.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  static void appendUtf8(char32_t ch, std::string& out) {
    if (ch < 0x80) {
      out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
      out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
      out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
  }

  size_t step(std::string_view b, size_t i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c == 0x1B) return escape(b, i);
    if (c == '\r') {
      col_ = 1;
      pendingWrap_ = false;
      return i + 1;
    }
    if (c == '\n') {
      if (row_ == rows_) {
        problems_.push_back("scroll");
      } else {
        ++row_;
      }
      pendingWrap_ = false;
      return i + 1;
    }
    if (c == '\a') {
      ++bells_;
      return i + 1;
    }
    if (c == 0x0F) return i + 1;  // SI, part of some sgr0 strings
    if (c < 0x20 || c == 0x7F) {
      problems_.push_back("control byte " + std::to_string(c));
      return i + 1;
    }
    char32_t ch = c;
    size_t length = 1;
    if (c >= 0xE0) {
      length = 3;
      ch = c & 0x0F;
    } else if (c >= 0xC0) {
      length = 2;
      ch = c & 0x1F;
    } else if (c >= 0x80) {
      problems_.push_back("stray UTF-8 byte");
      return i + 1;
    }
    for (size_t k = 1; k < length && i + k < b.size(); ++k) ch = (ch << 6) | (b[i + k] & 0x3F);
    put(ch);
    return i + length;
  }

  void put(char32_t ch) {
    if (pendingWrap_) {
      problems_.push_back("wrapped past column " + std::to_string(cols_));
      pendingWrap_ = false;
      col_ = 1;
      if (row_ == rows_) {
        problems_.push_back("scroll");
      } else {
        ++row_;
      }
    }
    VtCell& cell = cells_[(row_ - 1) * cols_ + (col_ - 1)];
    cell = pen_;
    cell.ch = ch;
    if (col_ == cols_) {
      pendingWrap_ = true;
    } else {
      ++col_;
    }
  }

  size_t escape(std::string_view b, size_t i) {
    if (i + 1 >= b.size()) {
      problems_.push_back("ESC at end");
      return i + 1;
    }
    if (b[i + 1] == '(') return i + 3;  // charset selection
    if (b[i + 1] != '[') {
      problems_.push_back("ESC " + std::string(1, b[i + 1]));
      return i + 2;
    }
    size_t j = i + 2;
    bool privateMark = false;
    if (j < b.size() && b[j] == '?') {
      privateMark = true;
      ++j;
    }
    std::vector<int> params;
    int number = -1;
    for (; j < b.size(); ++j) {
      const char c = b[j];
      if (c >= '0' && c <= '9') {
        number = (number < 0 ? 0 : number) * 10 + (c - '0');
      } else if (c == ';') {
        params.push_back(number);
        number = -1;
      } else {
        break;
      }
    }
    if (number >= 0 || !params.empty()) params.push_back(number);
    if (j >= b.size()) {
      problems_.push_back("unfinished CSI");
      return j;
    }
    const char final = b[j];
    auto param = [&](size_t k, int fallback) {
      return k < params.size() && params[k] >= 0 ? params[k] : fallback;
    };
    if (privateMark) {
      if (!(final == 'h' || final == 'l')) problems_.push_back("CSI ? " + std::string(1, final));
      return j + 1;
    }
    switch (final) {
      case 'H': {
        const int row = param(0, 1);
        const int col = param(1, 1);
        if (row > rows_ || col > cols_) problems_.push_back("cursor off screen");
        row_ = std::min(row, rows_);
        col_ = std::min(col, cols_);
        pendingWrap_ = false;
        break;
      }
      case 'J':
        if (param(0, 0) == 2 || (row_ == 1 && col_ == 1)) {
          cells_.assign(rows_ * cols_, VtCell{});
          ++clears_;
        } else {
          problems_.push_back("partial erase");
        }
        break;
      case 'm':
        sgr(params);
        break;
      default:
        problems_.push_back("CSI " + std::string(1, final));
    }
    return j + 1;
  }

  void sgr(const std::vector<int>& params) {
    if (params.empty()) {
      pen_ = VtCell{};
      return;
    }
    for (size_t k = 0; k < params.size(); ++k) {
      const int p = params[k] < 0 ? 0 : params[k];
      if (p == 0) {
        pen_ = VtCell{};
      } else if (p == 10) {
        // primary font
      } else if (p == 1) {
        pen_.bold = true;
      } else if (p == 5) {
        pen_.blink = true;
      } else if (p == 7) {
        pen_.reverse = true;
      } else if (p >= 30 && p <= 37) {
        pen_.fg = p - 30;
      } else if (p >= 40 && p <= 47) {
        pen_.bg = p - 40;
      } else if (p >= 90 && p <= 97) {
        pen_.fg = p - 90 + 8;
      } else if (p >= 100 && p <= 107) {
        pen_.bg = p - 100 + 8;
      } else if ((p == 38 || p == 48) && k + 2 < params.size() && params[k + 1] == 5) {
        (p == 38 ? pen_.fg : pen_.bg) = params[k + 2];
        k += 2;
      } else {
        problems_.push_back("SGR " + std::to_string(p));
      }
    }
  }

  int rows_;
  int cols_;
  std::vector<VtCell> cells_;
  int row_ = 1;
  int col_ = 1;
  bool pendingWrap_ = false;
  VtCell pen_;
  int bells_ = 0;
  int clears_ = 0;
  std::vector<std::string> problems_;
};

}  // namespace gridly
