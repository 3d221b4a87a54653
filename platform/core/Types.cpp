// Rectangle intersection and scaled integer arithmetic.

#include "platform/core/Types.h"

#include <algorithm>
#include <limits>

namespace vcl {

bool IntersectRect(TRect& Dest, const TRect& A, const TRect& B) {
  // R is computed in full before Dest is written, so Dest may be the same object as A or B.
  TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom)};
  // Rectangles that merely touch have no common part: (0, 0, 10, 10) and (10, 0, 20, 10) give Left
  // = Right = 10.
  if (IsRectEmpty(R)) {
    Dest = TRect{};
    return false;
  }
  Dest = R;
  return true;
}

// A result outside the 32-bit range also returns -1, so -1 alone does not tell failure from a true
// quotient of -1. The sign is set aside and the magnitudes are divided: 5 * 1 / 2 gives (10 + 2) /
// 4 = 3, and -5 gives -3.
int32_t MulDiv(int32_t Number, int32_t Numerator, int32_t Denominator) {
  if (Denominator == 0) return -1;
  int64_t product = static_cast<int64_t>(Number) * Numerator;
  bool negative = (product < 0) != (Denominator < 0);
  uint64_t p = product < 0 ? 0 - static_cast<uint64_t>(product) : static_cast<uint64_t>(product);
  uint64_t d = Denominator < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(Denominator))
                               : static_cast<uint64_t>(Denominator);
  // Half away from zero: (2p + d) / 2d. p < 2^62 and d <= 2^31, so nothing overflows.
  uint64_t q = (2 * p + d) / (2 * d);
  if (negative) {
    // The negative side reaches one further, to 2^31, which is INT32_MIN.
    if (q > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) + 1) return -1;
    return static_cast<int32_t>(-static_cast<int64_t>(q));
  }
  if (q > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return -1;
  return static_cast<int32_t>(q);
}

}  // namespace vcl
