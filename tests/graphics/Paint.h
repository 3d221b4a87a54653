#pragma once
// Helpers of the graphics tests: a white bitmap to paint on, pixel queries and pixel
// expectations.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/private/QtApp.h"

namespace paint {

inline std::unique_ptr<vcl::TBitmap> WhiteBitmap(int W, int H) {
  vcl::EnsureGuiApplication();
  auto b = std::make_unique<vcl::TBitmap>();
  b->SetSize(W, H);
  return b;
}

// True when some pixel of the bitmap in the half-open box differs from Background.
inline bool HasInk(const vcl::TBitmap& B, int L, int T, int R, int Bt,
                   vcl::TColor Background = vcl::clWhite) {
  for (int y = std::max(0, T); y < std::min(Bt, B.Height()); ++y)
    for (int x = std::max(0, L); x < std::min(R, B.Width()); ++x)
      if (B.Pixel(x, y) != Background) return true;
  return false;
}

// One pixel a test expects: where it is and its colour.
struct TPixel {
  int X, Y;
  vcl::TColor Color;
};

// Checks each of Pixels on B, naming the place of every one that differs.
inline void ExpectPixels(const vcl::TBitmap& B, std::initializer_list<TPixel> Pixels) {
  for (const TPixel& P : Pixels)
    EXPECT_EQ(B.Pixel(P.X, P.Y), P.Color) << "pixel " << P.X << "," << P.Y;
}

// The right-most column with ink, or -1.
inline int LastInkColumn(const vcl::TBitmap& B, vcl::TColor Background = vcl::clWhite) {
  for (int x = B.Width() - 1; x >= 0; --x)
    for (int y = 0; y < B.Height(); ++y)
      if (B.Pixel(x, y) != Background) return x;
  return -1;
}

inline int FirstInkColumn(const vcl::TBitmap& B, vcl::TColor Background = vcl::clWhite) {
  for (int x = 0; x < B.Width(); ++x)
    for (int y = 0; y < B.Height(); ++y)
      if (B.Pixel(x, y) != Background) return x;
  return -1;
}

}  // namespace paint
