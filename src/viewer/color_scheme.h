#pragma once
// The viewer's colours: four colour pairs and the attribute bytes made from them. Settled
// at start-up (ZEPH.INI's COLOR= lines, /MONO), read by the render.

#include <cstdint>

#include "platform/text_screen.h"

namespace gridly {

/// The four colour pairs of a ColorScheme, slot 1 to slot 4.
struct ColorPairs {
  ColorPair spare;
  ColorPair mark;
  ColorPair frame;  ///< TopLine, column letters, row numbers, InfoLine, cursor, prompts
  ColorPair cell;   ///< what the screen is cleared with: the sheet and the StatusLine
};

/// The colours before ZEPH.INI sets any, on a colour screen and on a monochrome one.
inline constexpr ColorPairs kColourDefaults{{14, 3}, {15, 7}, {15, 1}, {15, 0}};
inline constexpr ColorPairs kMonochromeDefaults{{15, 7}, {0, 7}, {0, 7}, {15, 0}};

/// The pairs, and the attribute bytes made from them (makeAttr). A scheme starts with the
/// colour defaults.
struct ColorScheme {
  ColorPair sparePair = kColourDefaults.spare;
  ColorPair markPair = kColourDefaults.mark;
  ColorPair framePair = kColourDefaults.frame;
  ColorPair cellPair = kColourDefaults.cell;
  uint8_t spareAttr = makeAttr(sparePair);
  uint8_t markAttr = makeAttr(markPair);
  uint8_t frameAttr = makeAttr(framePair);
  uint8_t cellAttr = makeAttr(cellPair);
};

}  // namespace gridly
