// window-grab X Y W H [OUT.png] [RRGGBB ...]
// Reads the rectangle (X, Y, W, H) of the X screen named by DISPLAY back and prints
// "black N": the number of pixels in it that are pure black (the frame and the mark of
// a check-box image; the demo's cell backgrounds hold none). With OUT.png it also saves
// the rectangle; for each colour given in hexadecimal (red, green, blue) it prints
// "colour RRGGBB N", the number of pixels of exactly that colour. The real-window tests
// use it to see what the window system shows.

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const char* Out = nullptr;
  std::vector<std::string> Colours;
  bool Good = argc >= 5;
  for (int i = 5; Good && i < argc; ++i) {
    const std::string A = argv[i];
    if (A.size() > 4 && A.compare(A.size() - 4, 4, ".png") == 0 && !Out) Out = argv[i];
    else if (A.size() == 6 && A.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
      Colours.push_back(A);
    else Good = false;
  }
  if (!Good) {
    std::fprintf(stderr, "usage: window-grab X Y W H [OUT.png] [RRGGBB ...]\n");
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
  const QImage Image =
      Screen->grabWindow(0, X, Y, W, H).toImage().convertToFormat(QImage::Format_RGB32);
  if (Image.isNull()) {
    std::fprintf(stderr, "window-grab: the screen could not be read\n");
    return 1;
  }
  long Black = 0;
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x)
      if ((Image.pixel(x, y) & 0xFFFFFF) == 0) ++Black;
  std::printf("black %ld\n", Black);
  for (const std::string& C : Colours) {
    const unsigned long Want = std::strtoul(C.c_str(), nullptr, 16);
    long N = 0;
    for (int y = 0; y < Image.height(); ++y)
      for (int x = 0; x < Image.width(); ++x)
        if ((Image.pixel(x, y) & 0xFFFFFF) == Want) ++N;
    std::printf("colour %s %ld\n", C.c_str(), N);
  }
  if (Out && !Image.save(QString::fromLocal8Bit(Out))) {
    std::fprintf(stderr, "window-grab: cannot write %s\n", Out);
    return 1;
  }
  return 0;
}
