/*
 * Covers the base layer: class names and inheritance tests taken from the run-time type, the error
 * Assign raises when nothing can copy, the set template, and the rounding and rectangle
 * arithmetic. The expected values are worked out by hand at the edges, such as halves, a zero
 * divisor and the ends of the 32-bit range.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/Classes.h"
#include "platform/core/GraphicsObjects.h"
#include "platform/core/System.h"
#include "platform/core/Types.h"

namespace {

// Has no copying of its own, so Assign ends in the inherited error. It sits in an unnamed
// namespace, which ClassName has to strip as well.
class TBar : public vcl::TPersistent {};
class TBaz : public TBar {};

// The values serve as bit positions in the set: s0 is 1, s1 is 2 and s2 is 4.
enum TSmall : uint8_t { s0, s1, s2 };

}  // namespace

TEST(ClassName, StripsNamespaces) {
  vcl::TFont font;
  vcl::TStringList list;
  TBar bar;
  EXPECT_EQ(font.ClassName(), "TFont");
  EXPECT_EQ(list.ClassName(), "TStringList");
  EXPECT_EQ(bar.ClassName(), "TBar");
  vcl::TPersistent* p = &font;
  EXPECT_EQ(p->ClassName(), "TFont");  // the dynamic type
  EXPECT_EQ(vcl::EConvertError("x").ClassName(), "EConvertError");
  EXPECT_EQ(vcl::EStringListError("x").ClassName(), "EStringListError");
}

TEST(ClassName, InheritsFrom) {
  TBaz baz;
  EXPECT_TRUE(baz.InheritsFrom<TBar>());
  EXPECT_TRUE(baz.InheritsFrom<vcl::TPersistent>());
  EXPECT_FALSE(baz.InheritsFrom<vcl::TFont>());
}

TEST(Persistent, AssignWithoutCopierRaisesAndNamesBothClasses) {
  TBar bar;
  vcl::TFont font;
  try {
    bar.Assign(&font);
    FAIL() << "no error";
  } catch (const vcl::EConvertError& e) {
    // The source is named first and the target second; a null source is called nil.
    EXPECT_EQ(e.Message(), "Cannot assign a TFont to a TBar");
  }
  try {
    bar.Assign(nullptr);
    FAIL() << "no error";
  } catch (const vcl::EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a nil to a TBar");
  }
}

TEST(Set, MembersAndOperators) {
  using S = vcl::Set<TSmall, 3>;
  S a{s0, s2};
  EXPECT_TRUE(a.Contains(s0));
  EXPECT_FALSE(a.Contains(s1));
  EXPECT_EQ(a.ToBits(), 5u);
  // Plus is union, 5 | 2 = 7; minus takes members away, 5 without 1 = 4; times is intersection, 5
  // & 3 = 1.
  EXPECT_EQ((a + S{s1}).ToBits(), 7u);
  EXPECT_EQ((a - S{s0}).ToBits(), 4u);
  EXPECT_EQ((a * S{s0, s1}).ToBits(), 1u);
  EXPECT_EQ(S::FromBits(0xFF).ToBits(), 7u);  // bits beyond the members are dropped
  EXPECT_TRUE(S().Empty());
}

TEST(Types, MulDivRoundsHalfAwayFromZero) {
  // 10 * 96 / 72 is 13.33 and gives 13; 3 / 2 gives 2 and -3 / 2 gives -2. The product needs more
  // than 32 bits, as INT32_MAX * 2 / 2 must come back whole. A zero divisor or a result out of
  // range gives -1, which looks the same as a true -1.
  struct Case {
    int32_t n, num, den, want;
  } cases[] = {
      {10, 96, 72, 13},
      {9, 96, 72, 12},
      {-13, 72, 96, -10},
      {-12, 72, 96, -9},
      {3, 1, 2, 2},
      {-3, 1, 2, -2},
      {5, 1, 0, -1},
      {1, 1, 3, 0},
      {3, -1, 2, -2},
      {-3, -1, 2, 2},
      {INT32_MAX, 2, 2, INT32_MAX},
      {INT32_MAX, 4, 2, -1},  // overflow
  };
  for (const Case& c : cases)
    EXPECT_EQ(vcl::MulDiv(c.n, c.num, c.den), c.want) << c.n << "*" << c.num << "/" << c.den;
}

TEST(Types, RectangleHelpers) {
  vcl::TRect r;
  EXPECT_TRUE(vcl::IntersectRect(r, vcl::Rect(0, 0, 10, 10), vcl::Rect(5, 2, 20, 8)));
  EXPECT_EQ(r, vcl::Rect(5, 2, 10, 8));
  // Right and bottom edges lie outside a rectangle, so two that only touch at x = 10 share
  // nothing, and the result is cleared rather than left as it was.
  EXPECT_FALSE(vcl::IntersectRect(r, vcl::Rect(0, 0, 10, 10), vcl::Rect(10, 0, 20, 10)));
  EXPECT_EQ(r, vcl::TRect{});
  vcl::TRect b = vcl::Bounds(1, 2, 3, 4);
  EXPECT_EQ(b, vcl::Rect(1, 2, 4, 6));
  vcl::InflateRect(b, -1, 1);
  // Left 1 + 1 = 2 and right 4 - 1 = 3, while top 2 - 1 = 1 and bottom 6 + 1 = 7.
  EXPECT_EQ(b, vcl::Rect(2, 1, 3, 7));
  EXPECT_TRUE(vcl::PtInRect(b, vcl::Point(2, 1)));
  EXPECT_FALSE(vcl::PtInRect(b, vcl::Point(3, 1)));
}

// Moves that would take an edge past the 32-bit range stop at its end instead of wrapping
// round; the edges that stay in range move the whole distance.
TEST(Types, InflateRectStopsAtTheEndsOfTheRange) {
  struct Case {
    vcl::TRect From;
    int32_t Dx, Dy;
    vcl::TRect Want;
  };
  // In the first row left is 0 + INT32_MAX and right is 10 - INT32_MAX = INT32_MIN + 11: the
  // rectangle ends up inside out and is not put in order. INT32_MIN as a distance has no 32-bit
  // negative, so the sum needs a wider type.
  const Case Cases[] = {
      {vcl::Rect(0, 0, 10, 10), -INT32_MAX, -INT32_MAX,
       vcl::Rect(INT32_MAX, INT32_MAX, INT32_MIN + 11, INT32_MIN + 11)},
      {vcl::Rect(0, 0, 10, 10), INT32_MAX, INT32_MAX,
       vcl::Rect(-INT32_MAX, -INT32_MAX, INT32_MAX, INT32_MAX)},
      {vcl::Rect(5, 5, 10, 10), INT32_MIN, 0, vcl::Rect(INT32_MAX, 5, INT32_MIN + 10, 10)},
      {vcl::Rect(-100, 0, 100, 0), 2, -2, vcl::Rect(-102, 2, 102, -2)},
  };
  for (const Case& C : Cases) {
    vcl::TRect R = C.From;
    vcl::InflateRect(R, C.Dx, C.Dy);
    EXPECT_EQ(R, C.Want) << C.Dx << ", " << C.Dy;
  }
}
