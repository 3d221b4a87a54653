// DrawText: line breaks, word breaks, measuring, alignment, clipping and prefixes.

#include <gtest/gtest.h>

#include "platform/graphics/Windows.h"
#include "tests/graphics/Paint.h"

using namespace vcl;

namespace {

// Checks DrawText through what it returns, the rectangle it writes back and the pixels it leaves.
// Layout tests pass DT_CALCRECT on a plain TCanvas and compare heights and widths with multiples
// of the line height or with TextWidth, so no font size is fixed in them. Drawing tests paint on a
// white bitmap and search it for ink with the paint helpers. DrawText takes its rectangle by
// reference, so a test that calls it again starts from a fresh rectangle or a copy.
int LineHeight(TCanvas& C) { return C.TextHeight("Hg"); }

// R is taken by value, so the rectangle DrawText rewrites is this copy; the caller's stays as it
// was and only the height comes back.
int Measure(TCanvas& C, const std::string& Text, uint32_t Flags, TRect R = Rect(0, 0, 1000, 10)) {
  return DrawText(C.Handle(), Text, R, Flags | DT_CALCRECT);
}

}  // namespace

TEST(DrawText, CalcRectCountsLinesAtCrLfAndCrLf) {
  TCanvas c;
  const int h = LineHeight(c);
  struct Case {
    const char* Text;
    int Lines;
  };
  // Only CR LF in that order is one break, so "a\n\rb" has three lines. Empty text is still one
  // line high, and a break at the very end adds no line.
  const Case cases[] = {
      {"one", 1},    {"", 1},           {"a\rb", 2},    {"a\nb", 2},
      {"a\r\nb", 2}, {"a\r\nb\nc", 3},  {"a\rb\rc", 3}, {"a\n\rb", 3},
      {"a\n\nb", 3}, {"a\r\n\r\nb", 3}, {"a\n", 1},     {"\nb", 2},
  };
  for (const Case& k : cases) {
    // The top is 7 rather than 0 so that the returned height and the bottom edge differ: two lines
    // give 2 * h and a bottom of 7 + 2 * h.
    TRect r = Rect(5, 7, 1000, 8);
    const int got = DrawText(c.Handle(), k.Text, r, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(got, k.Lines * h) << '"' << k.Text << '"';
    EXPECT_EQ(r.Bottom, 7 + k.Lines * h) << '"' << k.Text << '"';
    EXPECT_EQ(r.Top, 7);
  }
}

TEST(DrawText, CalcRectWithoutWordBreakSetsTheWidestLine) {
  TCanvas c;
  // One pixel wide, so the right edge must grow to hold the longest line, which is neither the
  // first nor the last.
  TRect r = Rect(10, 0, 11, 0);
  DrawText(c.Handle(), "ab\nlonger line\nx", r, DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(r.Right, 10 + c.TextWidth("longer line"));
  TRect w = Rect(10, 0, 200, 0);
  DrawText(c.Handle(), "ab", w, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  EXPECT_EQ(w.Right, 200);  // the width is the caller's with word breaks
}

TEST(DrawText, CountTakesTheFirstBytesWithoutSplittingACharacter) {
  TCanvas c;
  TRect r = Rect(0, 0, 0, 0);
  DrawText(c.Handle(), "ab\ncd", 2, r, DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(r.Height(), LineHeight(c));
  EXPECT_EQ(r.Width(), c.TextWidth("ab"));
  // Two bytes hold the a and the lead byte 0xC3. The incomplete character is dropped, leaving the
  // width of a alone.
  TRect u = Rect(0, 0, 0, 0);
  DrawText(c.Handle(), "a\xC3\xA9", 2, u, DT_CALCRECT | DT_NOPREFIX);  // cuts inside the é
  EXPECT_EQ(u.Width(), c.TextWidth("a"));
}

TEST(DrawText, WordBreakBreaksAtBlanks) {
  TCanvas c;
  const int h = LineHeight(c);
  const int word = c.TextWidth("word");
  const int two = c.TextWidth("word word");
  // Room for "word word" but not for three.
  TRect r = Rect(0, 0, two + 1, 0);
  // Five words at two a line fall as 2 + 2 + 1, hence three lines.
  EXPECT_EQ(Measure(c, "word word word word word", DT_WORDBREAK, r), 3 * h);
  // Room for one word only.
  r = Rect(0, 0, word + 2, 0);
  EXPECT_EQ(Measure(c, "word word word", DT_WORDBREAK, r), 3 * h);
  // Everything fits.
  r = Rect(0, 0, 1000, 0);
  EXPECT_EQ(Measure(c, "word word word", DT_WORDBREAK, r), h);
  // Line breaks still count inside wrapped text; many blanks at a break vanish.
  r = Rect(0, 0, word + 2, 0);
  EXPECT_EQ(Measure(c, "word     word\nword", DT_WORDBREAK, r), 3 * h);
}

TEST(DrawText, AWordLongerThanTheLineIsCut) {
  TCanvas c;
  const int h = LineHeight(c);
  const int four = c.TextWidth("WWWW");
  // Exactly four characters wide: a run as wide as the rectangle still fits, so twelve characters
  // make three lines.
  TRect r = Rect(0, 0, four, 0);
  EXPECT_EQ(Measure(c, "WWWWWWWWWWWW", DT_WORDBREAK, r), 3 * h);
  // Narrower than one character: one code point per line, never half of one.
  r = Rect(0, 0, 1, 0);
  // Seven bytes but three characters, of 2, 2 and 3 bytes, each on its own line.
  EXPECT_EQ(Measure(c, "\xC3\xA9\xC3\xA9\xE2\x82\xAC", DT_WORDBREAK, r), 3 * h);
  r = Rect(0, 0, 1, 0);
  EXPECT_EQ(Measure(c, "\xF0\x9F\x98\x80x", DT_WORDBREAK, r), 2 * h);  // a pair stays whole
}

TEST(DrawText, PrefixAmpersands) {
  TCanvas c;
  TRect a = Rect(0, 0, 0, 0), b = Rect(0, 0, 0, 0), k = Rect(0, 0, 0, 0), n = Rect(0, 0, 0, 0);
  DrawText(c.Handle(), "A&&B", a, DT_CALCRECT);
  DrawText(c.Handle(), "A&B", b, DT_CALCRECT);
  DrawText(c.Handle(), "&File", k, DT_CALCRECT);
  DrawText(c.Handle(), "A&&B", n, DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(a.Width(), c.TextWidth("A&B"));
  EXPECT_EQ(b.Width(), c.TextWidth("AB"));
  EXPECT_EQ(k.Width(), c.TextWidth("File"));
  EXPECT_EQ(n.Width(), c.TextWidth("A&&B"));
}

TEST(DrawText, PrefixUnderlinesTheNextCharacter) {
  auto plain = paint::WhiteBitmap(60, 30);
  auto marked = paint::WhiteBitmap(60, 30);
  TRect r = Rect(0, 0, 60, 30);
  DrawText(plain->Canvas()->Handle(), "File", r, DT_NOPREFIX);
  r = Rect(0, 0, 60, 30);
  DrawText(marked->Canvas()->Handle(), "&File", r, 0);
  const int h = plain->Canvas()->TextHeight("F");
  const int f = plain->Canvas()->TextWidth("F");
  int differ = 0, differAfter = 0;
  // Columns up to the width of the F count as differ, the rest as differAfter; the two extra rows
  // leave room for a line just below the text.
  for (int y = 0; y < h + 2; ++y)
    for (int x = 0; x < 60; ++x)
      if (plain->Pixel(x, y) != marked->Pixel(x, y)) (x < f + 1 ? differ : differAfter)++;
  EXPECT_GT(differ, 0);       // a line under the F
  EXPECT_EQ(differAfter, 0);  // nothing under "ile"
}

TEST(DrawText, DrawsInTheFontColourOnATransparentBackground) {
  auto b = paint::WhiteBitmap(60, 30);
  TCanvas* c = b->Canvas();
  c->Font()->SetColor(clRed);
  c->Brush()->SetColor(clBlack);  // DrawText never fills
  TRect r = Rect(0, 0, 60, 30);
  DrawText(c->Handle(), "HHHH", r, DT_NOPREFIX);
  bool red = false, black = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) {
      TColor p = b->Pixel(x, y);
      // Text is antialiased: its darkest pixels are nearly the font colour.
      red |= GetRValue(p) >= 224 && GetGValue(p) <= 64 && GetBValue(p) <= 64;
      // Red blended with white keeps its red channel high, so a low one can only come from the
      // black brush.
      black |= GetRValue(p) < 128;
    }
  EXPECT_TRUE(red);
  EXPECT_FALSE(black);
  EXPECT_EQ(b->Pixel(59, 29), clWhite);
}

TEST(DrawText, AlignmentPlacesTheInk) {
  const TRect box = Rect(10, 2, 90, 30);
  auto inkOf = [&](uint32_t Align, int& First, int& Last) {
    auto b = paint::WhiteBitmap(100, 32);
    TRect r = box;
    DrawText(b->Canvas()->Handle(), "HHH", r, Align | DT_NOPREFIX);
    First = paint::FirstInkColumn(*b);
    Last = paint::LastInkColumn(*b);
    return b->Canvas()->TextWidth("HHH");
  };
  int f, l;
  const int w = inkOf(DT_LEFT, f, l);
  // The ink may start a little right of the edge because a glyph has blank space beside its
  // strokes.
  EXPECT_GE(f, 10);
  EXPECT_LE(f, 12);
  inkOf(DT_RIGHT, f, l);
  EXPECT_LT(l, 90);
  EXPECT_GE(l, 90 - 3);
  inkOf(DT_CENTER, f, l);
  const int mid = (f + l) / 2;
  // The box runs from 10 to 90, so its middle is column 50.
  EXPECT_NEAR(mid, 50, 2);
  EXPECT_GT(w, 0);
}

TEST(DrawText, NoInkOutsideTheRectangle) {
  auto b = paint::WhiteBitmap(120, 60);
  TRect r = Rect(20, 10, 50, 25);
  DrawText(b->Canvas()->Handle(), "WWWWWWWWWWWW\nWWWWWWWWWWWW\nWWWWWWWWW\nWWWW", r, DT_NOPREFIX);
  EXPECT_TRUE(paint::HasInk(*b, 20, 10, 50, 25));
  // These four strips, above, below, left and right, together cover everything outside the box.
  EXPECT_FALSE(paint::HasInk(*b, 0, 0, 120, 10));
  EXPECT_FALSE(paint::HasInk(*b, 0, 25, 120, 60));
  EXPECT_FALSE(paint::HasInk(*b, 0, 0, 20, 60));
  EXPECT_FALSE(paint::HasInk(*b, 50, 0, 120, 60));
}

TEST(DrawText, ClipKeepsTheCanvasClip) {
  auto b = paint::WhiteBitmap(100, 30);
  TCanvas* c = b->Canvas();
  // Narrower than the text rectangle, so the ink must stay inside both.
  c->SetClipRect(Rect(0, 0, 30, 30));
  TRect r = Rect(0, 0, 100, 30);
  DrawText(c->Handle(), "WWWWWWWWWWWWWWW", r, DT_NOPREFIX);
  EXPECT_FALSE(paint::HasInk(*b, 30, 0, 100, 30));
  c->Brush()->SetColor(clBlack);
  c->FillRect(Rect(0, 0, 100, 30));  // the canvas clip is back after the text
  EXPECT_EQ(b->Pixel(40, 5), clWhite);
  EXPECT_EQ(b->Pixel(20, 5), clBlack);
}

TEST(DrawText, SecondLineStartsOneLineHeightLower) {
  auto b = paint::WhiteBitmap(60, 80);
  const int h = b->Canvas()->TextHeight("H");
  TRect r = Rect(0, 0, 60, 80);
  // The leading break leaves the first line empty, so the H belongs wholly to the second.
  DrawText(b->Canvas()->Handle(), "\nH", r, DT_NOPREFIX);
  EXPECT_FALSE(paint::HasInk(*b, 0, 0, 60, h));
  EXPECT_TRUE(paint::HasInk(*b, 0, h, 60, 2 * h));
}

TEST(DrawText, SingleLineCentresVertically) {
  auto b = paint::WhiteBitmap(60, 100);
  TRect r = Rect(0, 0, 60, 100);
  const int ret =
      DrawText(b->Canvas()->Handle(), "H\nH", r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // With DT_SINGLELINE the break starts no second line, and the result is the height of one line,
  // not its distance from the top of the rectangle.
  EXPECT_EQ(ret, b->Canvas()->TextHeight("H"));
  EXPECT_FALSE(paint::HasInk(*b, 0, 0, 60, 30));
  EXPECT_TRUE(paint::HasInk(*b, 0, 30, 60, 70));
  EXPECT_FALSE(paint::HasInk(*b, 0, 70, 60, 100));
}

TEST(DrawText, WithoutAPainterItMeasuresOnly) {
  TCanvas c;
  TRect r = Rect(0, 0, 100, 100);
  EXPECT_EQ(DrawText(c.Handle(), "a\nb", r, DT_NOPREFIX), 2 * LineHeight(c));
  // Without DT_CALCRECT the rectangle is left untouched, though the height returned still counts
  // both lines.
  EXPECT_EQ(r, Rect(0, 0, 100, 100));
}
