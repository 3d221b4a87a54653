/*
 * Checks the font, brush and pen objects: their defaults, their setters, the change event and
 * Assign. A Counter hooks an object's change event and counts the calls, so each test can tell a
 * real change from a setter that was given the current value. Setters fire once per changed value,
 * while Assign fires once for the whole copy, even when nothing differs. Calls that throw must
 * leave both the values and the count as they were.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/core/GraphicsObjects.h"

namespace {

// Hooks itself into G on construction and checks that the sender is G. The handler keeps this
// object's address, so a Counter must not be copied or moved, and G must not change after the
// Counter is gone.
struct Counter {
  explicit Counter(vcl::TGraphicsObject& G) {
    G.SetOnChange([this, &G](vcl::TObject* Sender) {
      EXPECT_EQ(Sender, &G);
      ++Count;
    });
  }
  int Count = 0;
};

}  // namespace

TEST(Font, Defaults) {
  vcl::TFont f;
  EXPECT_EQ(f.Color(), vcl::clWindowText);
  EXPECT_EQ(f.Name(), "Sans");
  EXPECT_EQ(f.Size(), 9);
  EXPECT_EQ(f.Height(), -12);
  EXPECT_EQ(f.Pitch(), vcl::fpDefault);
  EXPECT_TRUE(f.Style().Empty());
  EXPECT_EQ(f.PixelsPerInch(), 96);
}

TEST(Font, HeightFollowsSize) {
  struct Case {
    int size, height;
  } cases[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {14, -19}, {1, -1}, {0, 0}, {-10, 13}};
  // At 96 pixels per inch the height is minus size * 96 / 72, rounded to nearest: size 8 gives
  // 10.67, so -11, and size 14 gives 18.67, so -19. Reading the size back rounds again: 11 * 72 /
  // 96 is 8.25, which returns 8. A negative size gives a positive height.
  for (const Case& c : cases) {
    vcl::TFont f;
    f.SetSize(c.size);
    EXPECT_EQ(f.Height(), c.height) << c.size;
    EXPECT_EQ(f.Size(), c.size) << c.size;
  }
  vcl::TFont f;
  f.SetHeight(-13);
  EXPECT_EQ(f.Size(), 10);
  f.SetHeight(-15);  // 11.25 points
  EXPECT_EQ(f.Size(), 11);
}

TEST(Font, ChangeOnlyWhenAValueChanges) {
  vcl::TFont f;
  Counter c(f);
  f.SetColor(vcl::clWindowText);
  f.SetName("Sans");
  f.SetSize(9);
  f.SetHeight(-12);
  f.SetPitch(vcl::fpDefault);
  f.SetStyle({});
  // Size 9 and height -12 are the same default seen two ways, so neither setter counts as a
  // change.
  EXPECT_EQ(c.Count, 0);
  f.SetColor(vcl::clRed);
  f.SetName("System");
  f.SetHeight(-13);
  f.SetSize(12);
  f.SetPitch(vcl::fpFixed);
  f.SetStyle({vcl::fsBold, vcl::fsStrikeOut});
  // One call per setter: height goes from -12 to -13, then size 12 takes it to -16.
  EXPECT_EQ(c.Count, 6);
  f.SetSize(10);
  f.SetHeight(-13);  // the same height the size gave
  EXPECT_EQ(c.Count, 7);
}

TEST(Font, AssignCopiesEverythingAndFiresOnce) {
  vcl::TFont src, dst;
  src.SetColor(vcl::clNavy);
  src.SetName("System");
  src.SetSize(14);
  src.SetPitch(vcl::fpVariable);
  src.SetStyle({vcl::fsItalic, vcl::fsUnderline});
  Counter c(dst);
  dst.Assign(&src);
  // Five properties differ, but the handler must run once, not once per property.
  EXPECT_EQ(c.Count, 1);
  EXPECT_TRUE(dst == src);
  EXPECT_EQ(dst.Size(), 14);
  dst.Assign(&src);  // equal values still report the assignment
  EXPECT_EQ(c.Count, 2);
  // Assign copies values, so a later change to the source must not reach the copy.
  src.SetColor(vcl::clRed);
  EXPECT_EQ(dst.Color(), vcl::clNavy);
  EXPECT_FALSE(dst == src);
}

TEST(Font, FailedAssignChangesNothing) {
  vcl::TFont f;
  vcl::TBrush b;
  Counter c(f);
  try {
    f.Assign(&b);
    FAIL();
  } catch (const vcl::EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TBrush to a TFont");
  }
  // A null source is refused with the same exception type as a source of the wrong class.
  EXPECT_THROW(f.Assign(nullptr), vcl::EConvertError);
  EXPECT_EQ(c.Count, 0);
  EXPECT_TRUE(f == vcl::TFont());
}

// Heights and sizes that the canvas cannot hold are refused whole: the font keeps its
// height and fires nothing. The limit itself is taken, either way.
TEST(Font, HeightsAndSizesBeyondTheLimitAreRefused) {
  // Size picks the setter under test: SetSize when true, SetHeight when false.
  struct Case {
    bool Size;
    int Value;
    std::string Message;
  };
  const Case Cases[] = {
      {false, INT_MAX, "Font height 2147483647 is beyond the limit of 16384 pixels"},
      {false, INT_MIN, "Font height -2147483648 is beyond the limit of 16384 pixels"},
      {false, vcl::MaxFontHeight + 1, "Font height 16385 is beyond the limit of 16384 pixels"},
      {false, -vcl::MaxFontHeight - 1, "Font height -16385 is beyond the limit of 16384 pixels"},
      {true, INT_MAX, "Font size 2147483647 is beyond the limit of 12288 points"},
      {true, INT_MIN, "Font size -2147483648 is beyond the limit of 12288 points"},
      {true, 12289, "Font size 12289 is beyond the limit of 12288 points"},
  };
  // Size 12289 works out to about 16385 pixels, just past the limit. The extreme values also
  // demand a check that does not overflow: INT_MAX * 96 does not fit an int, and INT_MIN has no
  // positive counterpart.
  for (const Case& C : Cases) {
    vcl::TFont f;
    Counter n(f);
    try {
      if (C.Size) f.SetSize(C.Value);
      else f.SetHeight(C.Value);
      ADD_FAILURE() << C.Value << ": no error";
    } catch (const vcl::EConvertError& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    // -12 is the default height, so a clamped or half-applied value would show up here.
    EXPECT_EQ(f.Height(), -12) << C.Value;
    EXPECT_EQ(n.Count, 0) << C.Value;
  }
  vcl::TFont f;
  f.SetHeight(-vcl::MaxFontHeight);
  EXPECT_EQ(f.Height(), -vcl::MaxFontHeight);
  f.SetHeight(vcl::MaxFontHeight);
  EXPECT_EQ(f.Height(), vcl::MaxFontHeight);
  // 12288 * 96 / 72 is exactly 16384, so the largest size lands on the height limit.
  f.SetSize(12288);
  EXPECT_EQ(f.Height(), -vcl::MaxFontHeight);
  f.SetSize(-12288);
  EXPECT_EQ(f.Height(), vcl::MaxFontHeight);
}

TEST(Brush, DefaultsChangesAndAssign) {
  vcl::TBrush b, other;
  EXPECT_EQ(b.Color(), vcl::clWhite);
  EXPECT_EQ(b.Style(), vcl::bsSolid);
  Counter c(b);
  b.SetColor(vcl::clWhite);
  b.SetStyle(vcl::bsSolid);
  EXPECT_EQ(c.Count, 0);
  b.SetColor(vcl::clRed);
  b.SetStyle(vcl::bsClear);
  EXPECT_EQ(c.Count, 2);
  other.Assign(&b);
  EXPECT_EQ(other.Color(), vcl::clRed);
  EXPECT_EQ(other.Style(), vcl::bsClear);
  // other already equals b, so this third event comes from the assignment itself. The earlier
  // other.Assign(&b) only read b and added nothing to its count.
  b.Assign(&other);
  EXPECT_EQ(c.Count, 3);
  vcl::TPen p;
  // A pen has a colour and a style too, but sharing those does not make it assignable to a brush.
  EXPECT_THROW(b.Assign(&p), vcl::EConvertError);
  EXPECT_EQ(c.Count, 3);
}

TEST(Pen, DefaultsChangesAndAssign) {
  vcl::TPen p, other;
  EXPECT_EQ(p.Color(), vcl::clBlack);
  EXPECT_EQ(p.Width(), 1);
  EXPECT_EQ(p.Style(), vcl::psSolid);
  EXPECT_EQ(p.Mode(), vcl::pmCopy);
  Counter c(p);
  p.SetWidth(1);
  EXPECT_EQ(c.Count, 0);
  p.SetColor(vcl::clGreen);
  p.SetWidth(3);
  p.SetStyle(vcl::psDot);
  p.SetMode(vcl::pmXor);
  // Four changed properties give four events; the earlier SetWidth(1) repeated the default and
  // gave none.
  EXPECT_EQ(c.Count, 4);
  other.Assign(&p);
  EXPECT_EQ(other.Color(), vcl::clGreen);
  EXPECT_EQ(other.Width(), 3);
  EXPECT_EQ(other.Style(), vcl::psDot);
  EXPECT_EQ(other.Mode(), vcl::pmXor);
}
