/*
 * Backs the painting tests with a QImage that a canvas paints on through a QPainter, and turns
 * pixel comparisons into test results. Paint calls Begin, runs the body and calls End, so the
 * painter exists for that one call. Expected colours go through ColorToRGB before a comparison,
 * because Pixel is matched against plain RGB values. The area checks first cut their rectangle to
 * the surface, and the comparisons report a coordinate and both colours on failure.
 */
#include "tests/orvik_grid_paint/PaintHelpers.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/graphics/private/GraphicsImpl.h"

namespace orvik_test {

namespace {

QColor ToQColor(vcl::TColor C) {
  const vcl::TColor Rgb = vcl::ColorToRGB(C);
  // A TColor holds red in the low byte, then green, then blue: 0x0000FF gives QColor(255, 0, 0).
  return QColor(Rgb & 0xFF, (Rgb >> 8) & 0xFF, (Rgb >> 16) & 0xFF);
}

std::string Hex(vcl::TColor C) {
  char Buf[16];
  std::snprintf(Buf, sizeof Buf, "0x%06X", static_cast<unsigned>(C) & 0xFFFFFFu);
  return Buf;
}

// An area wholly outside the surface comes back with Right at or below Left, or Bottom at or below
// Top, and the callers' loops then run zero times.
vcl::TRect Clamp(const TSurface& S, vcl::TRect R) {
  R.Left = std::max(R.Left, 0);
  R.Top = std::max(R.Top, 0);
  R.Right = std::min(R.Right, S.Width());
  R.Bottom = std::min(R.Bottom, S.Height());
  return R;
}

}  // namespace

TSurface::TSurface(int Width, int Height, vcl::TColor Background) {
  FBitmap.SetSize(Width, Height);
  ImageOf(&FBitmap)->fill(ToQColor(Background));
}

void TSurface::Begin(vcl::TCanvas* Canvas) {
  auto* P = new QPainter(ImageOf(&FBitmap));
  FPainter = P;
  BeginPaint(Canvas, P);
}

void TSurface::End(vcl::TCanvas* Canvas) {
  // The canvas is detached while the painter is still alive; the other order would leave it
  // attached to a deleted object.
  EndPaint(Canvas);
  auto* P = static_cast<QPainter*>(FPainter);
  P->end();
  delete P;
  FPainter = nullptr;
}

vcl::TRect InkBox(const TSurface& S, vcl::TColor Background, vcl::TRect Area) {
  Area = Clamp(S, Area);
  const vcl::TColor Bg = vcl::ColorToRGB(Background);
  // Starts inside out, so the first differing pixel sets all four sides: a single one at (3, 4)
  // gives (3, 4, 4, 5).
  vcl::TRect Box{Area.Right, Area.Bottom, Area.Left, Area.Top};
  bool Any = false;
  for (int Y = Area.Top; Y < Area.Bottom; ++Y)
    for (int X = Area.Left; X < Area.Right; ++X)
      if (S.Pixel(X, Y) != Bg) {
        Any = true;
        Box.Left = std::min(Box.Left, X);
        Box.Top = std::min(Box.Top, Y);
        Box.Right = std::max(Box.Right, X + 1);
        Box.Bottom = std::max(Box.Bottom, Y + 1);
      }
  return Any ? Box : vcl::TRect{};
}

int InkCount(const TSurface& S, vcl::TColor Background, vcl::TRect Area) {
  Area = Clamp(S, Area);
  const vcl::TColor Bg = vcl::ColorToRGB(Background);
  int N = 0;
  for (int Y = Area.Top; Y < Area.Bottom; ++Y)
    for (int X = Area.Left; X < Area.Right; ++X)
      if (S.Pixel(X, Y) != Bg) ++N;
  return N;
}

::testing::AssertionResult SamePixels(const TSurface& A, const TSurface& B, vcl::TRect Area) {
  // Cut to A's size alone, so B has to cover the same area.
  Area = Clamp(A, Area);
  int Diffs = 0;
  std::string First;
  for (int Y = Area.Top; Y < Area.Bottom; ++Y)
    for (int X = Area.Left; X < Area.Right; ++X)
      if (A.Pixel(X, Y) != B.Pixel(X, Y)) {
        if (Diffs++ == 0)
          First = "first at (" + std::to_string(X) + ", " + std::to_string(Y) +
                  "): " + Hex(A.Pixel(X, Y)) + " vs " + Hex(B.Pixel(X, Y));
      }
  if (Diffs == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Diffs << " pixels differ in " << RectText(Area) << ", " << First;
}

::testing::AssertionResult AllPixels(const TSurface& S, vcl::TColor C, vcl::TRect Area) {
  Area = Clamp(S, Area);
  const vcl::TColor Want = vcl::ColorToRGB(C);
  for (int Y = Area.Top; Y < Area.Bottom; ++Y)
    for (int X = Area.Left; X < Area.Right; ++X)
      if (S.Pixel(X, Y) != Want)
        return ::testing::AssertionFailure()
               << "pixel (" << X << ", " << Y << ") is " << Hex(S.Pixel(X, Y)) << ", not "
               << Hex(Want) << " (area " << RectText(Area) << ")";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult BlockIs(const TSurface& S, int X, int Y, const vcl::TBitmap& G) {
  // Without this check the loops below would compare nothing and report success.
  if (G.Width() == 0 || G.Height() == 0)
    return ::testing::AssertionFailure() << "the expected bitmap is empty";
  for (int J = 0; J < G.Height(); ++J)
    for (int I = 0; I < G.Width(); ++I)
      if (S.Pixel(X + I, Y + J) != G.Pixel(I, J))
        return ::testing::AssertionFailure()
               << "pixel (" << X + I << ", " << Y + J << ") is " << Hex(S.Pixel(X + I, Y + J))
               << ", the image has " << Hex(G.Pixel(I, J)) << " at (" << I << ", " << J << ")";
  return ::testing::AssertionSuccess();
}

std::string RectText(const vcl::TRect& R) {
  std::ostringstream S;
  S << "(" << R.Left << ", " << R.Top << ", " << R.Right << ", " << R.Bottom << ")";
  return S.str();
}

}  // namespace orvik_test
