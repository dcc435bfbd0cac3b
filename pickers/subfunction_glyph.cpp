// SPDX-License-Identifier: MIT
#include "pickers/subfunction_glyph.h"

#include <QImage>

namespace quor {

namespace {
// One character per pixel: '#' black, '.' the light grey background.
constexpr const char* kRows[16] = {
    "................",
    "................",
    "......###.......",
    ".....#..........",
    ".....#....#...#.",
    "...#####.#.....#",
    ".....#...#.#.#.#",
    ".....#...#..#..#",
    ".....#...#.#.#.#",
    ".....#...#.....#",
    ".....#...#.....#",
    ".....#....#...#.",
    ".....#..........",
    "...##...........",
    "................",
    "................",
};
}  // namespace

QPixmap SubfunctionGlyph() {
  // Black line art; the light grey ground of the picture is what the button leaves
  // transparent, so it is not drawn at all.
  QImage image(16, 16, QImage::Format_ARGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      image.setPixel(x, y, kRows[y][x] == '#' ? qRgba(0, 0, 0, 255) : qRgba(192, 192, 192, 0));
  return QPixmap::fromImage(image);
}

}  // namespace quor
