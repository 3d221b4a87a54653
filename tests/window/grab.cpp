// window-grab X Y W H [OUT.png]
// Reads the rectangle (X, Y, W, H) of the X screen named by DISPLAY back and prints
// "black N": the number of pixels in it that are pure black (the frame and the mark of
// a check-box image; the demo's cell backgrounds hold none). With OUT.png it also saves
// the rectangle. The real-window test uses it to see what the window system shows.

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: window-grab X Y W H [OUT.png]\n");
    return 2;
  }
  const int X = std::atoi(argv[1]), Y = std::atoi(argv[2]);
  const int W = std::atoi(argv[3]), H = std::atoi(argv[4]);
  int QtArgc = 1;
  QGuiApplication App(QtArgc, argv);
  QScreen* Screen = QGuiApplication::primaryScreen();
  if (!Screen) {
    std::fprintf(stderr, "window-grab: no screen\n");
    return 1;
  }
  const QImage Image = Screen->grabWindow(0, X, Y, W, H).toImage().convertToFormat(QImage::Format_RGB32);
  if (Image.isNull()) {
    std::fprintf(stderr, "window-grab: the screen could not be read\n");
    return 1;
  }
  long Black = 0;
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x)
      if ((Image.pixel(x, y) & 0xFFFFFF) == 0) ++Black;
  std::printf("black %ld\n", Black);
  if (argc == 6 && !Image.save(QString::fromLocal8Bit(argv[5]))) {
    std::fprintf(stderr, "window-grab: cannot write %s\n", argv[5]);
    return 1;
  }
  return 0;
}
