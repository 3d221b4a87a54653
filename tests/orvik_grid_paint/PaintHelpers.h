#pragma once
// Rendering helpers for the painting tests: a bitmap with a painter of the test's own that
// any canvas (the grid's, or a free one) can be attached to, and pixel comparisons.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Colors.h"
#include "platform/core/Types.h"
#include "platform/graphics/Graphics.h"

namespace orvik_test {

// A bitmap to paint on. Paint() attaches a canvas to a painter over the bitmap for the
// length of one call, so the grid's own canvas paints here exactly as in a window.
class TSurface {
public:
  TSurface(int Width, int Height, vcl::TColor Background = vcl::clWhite);

  int Width() const { return FBitmap.Width(); }
  int Height() const { return FBitmap.Height(); }
  vcl::TBitmap& Bitmap() { return FBitmap; }
  vcl::TColor Pixel(int X, int Y) const { return FBitmap.Pixel(X, Y); }
  vcl::TRect Bounds() const { return vcl::Rect(0, 0, Width(), Height()); }

  // Runs Body with Canvas painting on this bitmap; the canvas is detached afterwards, also
  // when Body raises.
  template <class F>
  void Paint(vcl::TCanvas* Canvas, F&& Body) {
    Begin(Canvas);
    try {
      Body();
    } catch (...) {
      End(Canvas);
      throw;
    }
    End(Canvas);
  }

private:
  void Begin(vcl::TCanvas* Canvas);
  void End(vcl::TCanvas* Canvas);
  vcl::TBitmap FBitmap;
  void* FPainter = nullptr;  // the QPainter of the current Paint
};

// The bounding box of the pixels in Area that differ from Background; Right and Bottom
// exclusive; an all-zero rectangle when there are none.
vcl::TRect InkBox(const TSurface& S, vcl::TColor Background, vcl::TRect Area);
// Number of pixels in Area that differ from Background.
int InkCount(const TSurface& S, vcl::TColor Background, vcl::TRect Area);
// Every pixel of Area is the same in A and B.
::testing::AssertionResult SamePixels(const TSurface& A, const TSurface& B, vcl::TRect Area);
// Every pixel of Area has colour C (system colours resolved).
::testing::AssertionResult AllPixels(const TSurface& S, vcl::TColor C, vcl::TRect Area);
// The W x H block of S at (X, Y) is the bitmap G pixel for pixel.
::testing::AssertionResult BlockIs(const TSurface& S, int X, int Y, const vcl::TBitmap& G);

std::string RectText(const vcl::TRect& R);

}  // namespace orvik_test
