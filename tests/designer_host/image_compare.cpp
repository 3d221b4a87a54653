// image-compare SHOWN.png RENDERED.png GRID [DIFF.png]
// Compares two pictures where they overlap (from their top left corners) and prints
// "compared N differing M": N pixels compared, M of them differing. SHOWN is a picture
// of a designed form read from the screen: the pixels where the designer draws the dots
// of its snap grid (every GRID pixels from the origin; 0: none) are not compared. DIFF
// marks the differing pixels red on a grey copy of SHOWN.
#include <QtGui/QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: image-compare SHOWN.png RENDERED.png GRID [DIFF.png]\n");
    return 2;
  }
  const QImage A = QImage(argv[1]).convertToFormat(QImage::Format_RGB32);
  const QImage B = QImage(argv[2]).convertToFormat(QImage::Format_RGB32);
  const int Grid = std::atoi(argv[3]);
  if (A.isNull() || B.isNull()) {
    std::fprintf(stderr, "image-compare: cannot read %s\n", A.isNull() ? argv[1] : argv[2]);
    return 2;
  }
  const int W = std::min(A.width(), B.width()), H = std::min(A.height(), B.height());
  QImage Diff = A.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
  long Compared = 0, Differing = 0;
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      if (Grid > 1 && X % Grid == 0 && Y % Grid == 0) continue;
      ++Compared;
      if (A.pixel(X, Y) != B.pixel(X, Y)) {
        ++Differing;
        Diff.setPixel(X, Y, qRgb(255, 0, 0));
      }
    }
  if (argc > 4) Diff.copy(0, 0, W, H).save(argv[4]);
  std::printf("compared %ld differing %ld\n", Compared, Differing);
  return 0;
}
