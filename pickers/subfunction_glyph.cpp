#include "pickers/subfunction_glyph.h"

#include <QBitmap>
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
  const QRgb grey = qRgb(192, 192, 192);
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(grey);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16 && kRows[y][x]; ++x)
      if (kRows[y][x] == '#') image.setPixel(x, y, qRgb(0, 0, 0));
  QPixmap glyph = QPixmap::fromImage(image);
  // The button treats the background colour as transparent.
  glyph.setMask(QBitmap::fromImage(image.createMaskFromColor(grey, Qt::MaskOutColor)));
  return glyph;
}

}  // namespace quor
