#pragma once
// The rectangle in which a style paints a native control's frame.
//
// The styles paint a button's or a combo box's frame into a cached image of the control's
// whole size, whatever part of it is exposed: a button stored 4,000,000 pixels high took
// gigabytes to paint at 300 x 200. Along a side longer than MaxStyledSide a control
// paints its frame only over the exposed part and a margin beyond it (so that the frame's
// own edges fall outside what is seen); its text is still laid out in the whole control.

#include <QRect>

#include <algorithm>

namespace vcl {

// 4096 pixels: more than any screen, a frame image of at most 64 MiB for a control up to
// that size on both sides.
inline constexpr int MaxStyledSide = 4096;

inline QRect StyledRect(const QRect& Whole, const QRect& Exposed) {
  constexpr int Margin = 16;
  QRect R = Whole;
  if (Whole.width() > MaxStyledSide) {
    R.setLeft(std::max(Whole.left(), Exposed.left() - Margin));
    R.setRight(std::min(Whole.right(), Exposed.right() + Margin));
  }
  if (Whole.height() > MaxStyledSide) {
    R.setTop(std::max(Whole.top(), Exposed.top() - Margin));
    R.setBottom(std::min(Whole.bottom(), Exposed.bottom() + Margin));
  }
  return R;
}

}  // namespace vcl
