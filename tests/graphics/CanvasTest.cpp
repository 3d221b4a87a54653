// The canvas on a bitmap: fills, frames, lines, pixels, text metrics, clipping and
// drawing a bitmap, checked by reading pixels.

#include <gtest/gtest.h>

#include <climits>

#include <QImage>
#include <QPainter>

#include <functional>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Windows.h"
#include "platform/graphics/private/GraphicsImpl.h"
#include "tests/graphics/Paint.h"

using namespace vcl;

namespace {

// Colours found along the row Y (or column) as a string, for compact expectations.
std::string Row(TBitmap& B, int Y, int X0, int X1, TColor Ink, char InkCh = '#') {
  // X1 is left out, so the result has X1 - X0 characters. A dot means any colour other than Ink,
  // not just white.
  std::string s;
  for (int x = X0; x < X1; ++x) s += B.Pixel(x, Y) == Ink ? InkCh : '.';
  return s;
}

}  // namespace

TEST(Canvas, FillRectCoversLeftTopToRightBottomExclusive) {
  auto b = paint::WhiteBitmap(12, 12);
  TCanvas* c = b->Canvas();
  c->Brush()->SetColor(clRed);
  c->FillRect(Rect(2, 3, 7, 9));
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      // The right and bottom edges are left out: columns 2 to 6 and rows 3 to 8 are red, 5 by 6
      // pixels.
      bool inside = x >= 2 && x < 7 && y >= 3 && y < 9;
      ASSERT_EQ(b->Pixel(x, y), inside ? clRed : clWhite) << x << "," << y;
    }
}

TEST(Canvas, FillRectWithClearBrushOrEmptyRectPaintsNothing) {
  auto b = paint::WhiteBitmap(8, 8);
  TCanvas* c = b->Canvas();
  // The brush is solid for the first two fills, so only the rectangle's shape can stop them. The
  // third has a good rectangle, and only the clear style can stop it.
  c->Brush()->SetColor(clBlue);
  c->FillRect(Rect(5, 5, 5, 8));  // no width
  c->FillRect(Rect(6, 6, 2, 2));  // inverted
  c->Brush()->SetStyle(bsClear);
  c->FillRect(Rect(0, 0, 8, 8));
  EXPECT_FALSE(paint::HasInk(*b, 0, 0, 8, 8));
}

// A fill of the rectangle and colour that the canvas filled last, with nothing drawn or
// clipped since, is left out (the pixels already are what it would make them). Whatever
// came in between must not be left showing: each step draws inside the rectangle, or
// makes the first fill reach fewer pixels, and the second fill must cover it all.
TEST(Canvas, RepeatedFillCoversWhateverCameBetween) {
  // Text and fonts in Qt need a QGuiApplication, and this test opens a QPainter itself.
  EnsureGuiApplication();
  auto Stamp = paint::WhiteBitmap(3, 3);
  Stamp->Canvas()->Brush()->SetColor(clBlue);
  Stamp->Canvas()->FillRect(Rect(0, 0, 3, 3));
  // R covers pixels 2 to 9 both ways, 64 in all, and every step below has to leave them all to the
  // second fill.
  const TRect R = Rect(2, 2, 10, 10);
  struct Step {
    const char* Name;
    std::function<void(TCanvas*)> Between;
    std::function<void(TCanvas*)> Before;  // runs before the first fill
  };
  // Most steps draw in Between. The last two set a clip in Before, so that the first fill reaches
  // only pixels 2 to 4 both ways, 9 of the 64, and Between then widens it. Taking the second fill
  // for a repeat would leave the other 55 white.
  const Step Steps[] = {
      {"pixel", [](TCanvas* C) { C->Pixel(4, 4, clBlue); }, nullptr},
      {"line",
       [](TCanvas* C) {
         C->MoveTo(3, 5);
         C->LineTo(9, 5);
       },
       nullptr},
      {"text", [](TCanvas* C) { C->TextOut(3, 3, "Wy"); }, nullptr},
      {"text drawing",
       [](TCanvas* C) {
         TRect T = Rect(2, 2, 10, 10);
         DrawText(C->Handle(), "WW", T, DT_LEFT | DT_NOPREFIX);
       },
       nullptr},
      {"frame",
       [](TCanvas* C) {
         // Frame3D shrinks the rectangle it is given, so it gets one of its own.
         TRect F = Rect(2, 2, 10, 10);
         Frame3D(C, F, clBlue, clBlue, 1);
       },
       nullptr},
      {"picture", [&](TCanvas* C) { C->Draw(4, 4, Stamp.get()); }, nullptr},
      {"the painter itself",
       [](TCanvas* C) { PainterOf(C)->fillRect(QRect(4, 4, 2, 2), Qt::blue); }, nullptr},
      {"a fill in between",
       [](TCanvas* C) {
         // The brush goes back to red, so that the next fill has the same rectangle and colour as
         // the first, with only the blue fill between them.
         C->Brush()->SetColor(clBlue);
         C->FillRect(Rect(4, 4, 6, 6));
         C->Brush()->SetColor(clRed);
       },
       nullptr},
      {"a wider clip", [](TCanvas* C) { C->ResetClip(); },
       [](TCanvas* C) { C->SetClipRect(Rect(0, 0, 5, 5)); }},
      {"another clip", [](TCanvas* C) { C->SetClipRect(Rect(0, 0, 12, 12)); },
       [](TCanvas* C) { C->SetClipRect(Rect(0, 0, 5, 5)); }},
  };
  for (const Step& S : Steps) {
    SCOPED_TRACE(S.Name);
    QImage Img(12, 12, QImage::Format_RGB32);
    Img.fill(Qt::white);
    QPainter Painter(&Img);
    TCanvas C;
    BeginPaint(&C, &Painter);
    int Changes = 0;
    C.SetOnChange([&](TObject*) { ++Changes; });
    if (S.Before) S.Before(&C);
    C.Brush()->SetColor(clRed);
    C.FillRect(R);
    S.Between(&C);
    // The step may have left another brush behind, so the second fill is set up exactly like the
    // first.
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(clRed);
    // The count is taken after the brush is set, so that only the notice from the fill itself is
    // measured.
    const int Before = Changes;
    C.FillRect(R);
    EXPECT_EQ(Changes, Before + 1);  // a fill left out still tells of a change
    // The canvas draws through Painter, so it lets go before the painter ends, and the painter
    // ends before the picture is read.
    EndPaint(&C);
    Painter.end();
    // Each comparison adds 0 or 1. The pixels are read from the picture itself, not through the
    // canvas.
    int NotRed = 0;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X) NotRed += Img.pixel(X, Y) != qRgb(255, 0, 0);
    EXPECT_EQ(NotRed, 0);
  }
}

TEST(Canvas, SystemColoursAreResolvedWhenPainting) {
  auto b = paint::WhiteBitmap(4, 4);
  b->Canvas()->Brush()->SetColor(clBtnShadow);
  b->Canvas()->FillRect(Rect(0, 0, 4, 4));
  // The bitmap holds plain colours, so the system colour has to be resolved before it can be
  // compared.
  EXPECT_EQ(b->Pixel(1, 1), ColorToRGB(clBtnShadow));
  EXPECT_EQ(b->Canvas()->Brush()->Color(), clBtnShadow);  // the brush keeps the system colour
}

TEST(Canvas, LineToLeavesTheEndPointOut) {
  struct Case {
    TPoint From, To;
    std::vector<TPoint> Drawn, NotDrawn;
  };
  // Each case checks the first and the last pixel drawn and the end point left out. Going from x 1
  // to 6 draws 1 to 5, and going back from 6 to 1 draws 6 to 2, so the pixel left out depends on
  // the direction.
  const Case cases[] = {
      {{1, 2}, {6, 2}, {{1, 2}, {5, 2}}, {{6, 2}, {0, 2}}},  // rightwards
      {{6, 4}, {1, 4}, {{6, 4}, {2, 4}}, {{1, 4}, {7, 4}}},  // leftwards
      {{3, 1}, {3, 7}, {{3, 1}, {3, 6}}, {{3, 7}, {3, 0}}},  // downwards
      {{2, 7}, {2, 2}, {{2, 7}, {2, 3}}, {{2, 2}}},          // upwards
      {{0, 0}, {5, 5}, {{0, 0}, {4, 4}}, {{5, 5}}},          // diagonal
  };
  for (const Case& k : cases) {
    auto b = paint::WhiteBitmap(10, 10);
    TCanvas* c = b->Canvas();
    c->Pen()->SetColor(clBlack);
    c->MoveTo(k.From.X, k.From.Y);
    c->LineTo(k.To.X, k.To.Y);
    // The pen still moves to the end point, so a following LineTo starts there and fills the pixel
    // that was left out.
    EXPECT_EQ(c->PenPos(), k.To);
    for (TPoint p : k.Drawn) EXPECT_EQ(b->Pixel(p.X, p.Y), clBlack) << p.X << "," << p.Y;
    for (TPoint p : k.NotDrawn) EXPECT_EQ(b->Pixel(p.X, p.Y), clWhite) << p.X << "," << p.Y;
  }
}

TEST(Canvas, HorizontalLineIsOnePixelThick) {
  auto b = paint::WhiteBitmap(10, 5);
  TCanvas* c = b->Canvas();
  c->MoveTo(0, 2);
  // The end at 10 is left out, so the line fills pixels 0 to 9, the whole width.
  c->LineTo(10, 2);
  EXPECT_EQ(Row(*b, 1, 0, 10, clBlack), "..........");
  EXPECT_EQ(Row(*b, 2, 0, 10, clBlack), "##########");
  EXPECT_EQ(Row(*b, 3, 0, 10, clBlack), "..........");
}

TEST(Canvas, FrameRectAndRectangle) {
  auto b = paint::WhiteBitmap(10, 10);
  TCanvas* c = b->Canvas();
  c->Brush()->SetColor(clRed);
  // The frame is one pixel wide in the brush's colour, not the pen's. It lies inside the
  // rectangle, in columns 1 to 5 and rows 1 to 4, so row 5 stays clear.
  c->FrameRect(Rect(1, 1, 6, 5));
  EXPECT_EQ(Row(*b, 1, 0, 8, clRed), ".#####..");
  EXPECT_EQ(Row(*b, 2, 0, 8, clRed), ".#...#..");
  EXPECT_EQ(Row(*b, 4, 0, 8, clRed), ".#####..");
  EXPECT_EQ(Row(*b, 5, 0, 8, clRed), "........");

  auto r = paint::WhiteBitmap(6, 6);
  TCanvas* rc = r->Canvas();
  rc->Brush()->SetColor(clLime);
  rc->Pen()->SetColor(clBlue);
  // The pen draws the border and the brush fills the inside. Right and bottom are left out here
  // too, so the far corner is (4, 4).
  rc->Rectangle(0, 0, 5, 5);
  paint::ExpectPixels(*r, {{0, 0, clBlue}, {4, 4, clBlue}, {2, 2, clLime}, {5, 5, clWhite}});
}

TEST(Canvas, PixelSetsAndReadsOnePixel) {
  auto b = paint::WhiteBitmap(5, 5);
  TCanvas* c = b->Canvas();
  c->Pixel(2, 3, clPurple);
  EXPECT_EQ(c->PixelAt(2, 3), clPurple);
  EXPECT_EQ(c->PixelAt(3, 3), clWhite);
  // A point outside the bitmap reads as clNone, which sets it apart from a white pixel.
  EXPECT_EQ(c->PixelAt(9, 9), clNone);
  EXPECT_EQ(b->Pixel(2, 3), clPurple);
}

TEST(Canvas, ClipRectLimitsDrawingUntilReset) {
  auto b = paint::WhiteBitmap(10, 10);
  TCanvas* c = b->Canvas();
  // The clip is half open as well: pixels 2 to 4 both ways can be drawn.
  c->SetClipRect(Rect(2, 2, 5, 5));
  EXPECT_EQ(c->ClipRect(), Rect(2, 2, 5, 5));
  c->Brush()->SetColor(clBlack);
  c->FillRect(Rect(0, 0, 10, 10));
  paint::ExpectPixels(*b, {{1, 2, clWhite}, {2, 2, clBlack}, {5, 4, clWhite}});
  // Reading closed the painter; the clip stays.
  c->Brush()->SetColor(clRed);
  c->FillRect(Rect(0, 0, 10, 10));
  paint::ExpectPixels(*b, {{4, 4, clRed}, {6, 6, clWhite}});
  c->ResetClip();
  // Without a clip of its own the canvas reports the whole bitmap.
  EXPECT_EQ(c->ClipRect(), Rect(0, 0, 10, 10));
  c->FillRect(Rect(0, 0, 10, 10));
  EXPECT_EQ(b->Pixel(9, 9), clRed);
}

TEST(Canvas, OutsideAPaintDrawingDoesNothingButMetricsWork) {
  TCanvas c;  // no painter, no bitmap
  EXPECT_FALSE(c.HandleAllocated());
  c.FillRect(Rect(0, 0, 10, 10));
  c.MoveTo(0, 0);
  c.LineTo(5, 5);
  c.TextOut(0, 0, "x");
  // TextOut moves the pen to the right end of the text even when nothing can be drawn, so the (5,
  // 5) left by LineTo is replaced.
  EXPECT_EQ(c.PenPos(), Point(c.TextWidth("x"), 0));
  EXPECT_EQ(c.PixelAt(0, 0), clNone);
  EXPECT_GT(c.TextWidth("Hello"), 0);
  EXPECT_GT(c.TextHeight(""), 0);
  // The height is that of the font's line and not of the letters, so empty text has the full
  // height but no width.
  EXPECT_EQ(c.TextHeight(""), c.TextHeight("Hg"));
  EXPECT_EQ(c.TextWidth(""), 0);
}

TEST(Canvas, TextWidthIsRoughlyAdditive) {
  TCanvas c;
  const int a = c.TextWidth("Column");
  const int b = c.TextWidth(" title");
  const int ab = c.TextWidth("Column title");
  // Rounding and the spacing where the two parts meet can shift the sum a little, so 2 pixels are
  // allowed.
  EXPECT_NEAR(ab, a + b, 2);
  EXPECT_GT(c.TextWidth("WWWW"), c.TextWidth("WW"));
  // The escapes are the UTF-8 bytes of é, so the string is five bytes long but has three letters,
  // and its width is the sum of theirs.
  EXPECT_NEAR(c.TextWidth("\xC3\xA9t\xC3\xA9"), c.TextWidth("\xC3\xA9") * 2 + c.TextWidth("t"), 1);
}

TEST(Canvas, FontHeightAndStyleChangeTheMetrics) {
  TCanvas c;
  c.Font()->SetHeight(-12);
  const int small = c.TextHeight("x");
  const int smallWidth = c.TextWidth("Width");
  c.Font()->SetHeight(-24);
  EXPECT_GT(c.TextHeight("x"), small);
  EXPECT_GT(c.TextWidth("Width"), smallWidth);
  c.Font()->SetHeight(-12);
  EXPECT_EQ(c.TextHeight("x"), small);  // the cached font comes back
  c.Font()->SetStyle({fsBold});
  // Bold text may come out no wider, depending on the font, so equal widths pass.
  EXPECT_GE(c.TextWidth("Width"), smallWidth);
  // A positive height asks for the line height.
  c.Font()->SetStyle({});
  c.Font()->SetHeight(20);
  // A font cannot hit every line height exactly, so 18 to 22 passes.
  EXPECT_NEAR(c.TextHeight("x"), 20, 2);
}

TEST(Canvas, TextOutFillsItsBackgroundUnlessClear) {
  auto b = paint::WhiteBitmap(60, 30);
  TCanvas* c = b->Canvas();
  c->Font()->SetColor(clBlack);
  c->Brush()->SetColor(clYellow);
  c->TextOut(5, 5, "Ab");
  const int w = c->TextWidth("Ab");
  const int h = c->TextHeight("Ab");
  EXPECT_EQ(b->Pixel(5, 5), clYellow);  // corner of the text box
  // The text box is half open: its last column is 5 + w - 1, and 5 + w is still white.
  EXPECT_EQ(b->Pixel(5 + w - 1, 5 + h - 1), clYellow);
  EXPECT_EQ(b->Pixel(5 + w, 5), clWhite);
  EXPECT_EQ(b->Pixel(4, 5), clWhite);
  bool dark = false;
  // Any pixel in the box that is not the background belongs to a letter, the softened edges of the
  // strokes included.
  for (int y = 5; y < 5 + h; ++y)
    for (int x = 5; x < 5 + w; ++x) dark |= b->Pixel(x, y) != clYellow;
  EXPECT_TRUE(dark);

  auto t = paint::WhiteBitmap(60, 30);
  t->Canvas()->Brush()->SetStyle(bsClear);
  t->Canvas()->TextOut(5, 5, "Ab");
  // The width and height come from the first bitmap, which holds good because neither canvas had
  // its font's size or style changed.
  EXPECT_EQ(t->Pixel(5, 5 + h - 1), clWhite);
  EXPECT_TRUE(paint::HasInk(*t, 5, 5, 5 + w, 5 + h));
  EXPECT_FALSE(paint::HasInk(*t, 0, 0, 60, 5));
}

TEST(Canvas, TextRectClipsToItsRectangle) {
  auto b = paint::WhiteBitmap(80, 30);
  TCanvas* c = b->Canvas();
  c->Brush()->SetStyle(bsClear);
  // The text starts at x 0, left of the rectangle, and ten wide letters run past its right edge,
  // so it has to be cut on both sides.
  c->TextRect(Rect(10, 0, 20, 30), 0, 5, "WWWWWWWWWW");
  EXPECT_TRUE(paint::HasInk(*b, 10, 0, 20, 30));
  EXPECT_FALSE(paint::HasInk(*b, 0, 0, 10, 30));
  EXPECT_FALSE(paint::HasInk(*b, 20, 0, 80, 30));
}

TEST(Canvas, DrawPlacesAResourceBitmapAtItsOwnSize) {
  TBitmap box;
  box.LoadFromResourceName("STANDARD_CB_ON");
  auto b = paint::WhiteBitmap(30, 30);
  b->Canvas()->Brush()->SetColor(clAqua);
  b->Canvas()->FillRect(Rect(0, 0, 30, 30));
  b->Canvas()->Draw(7, 9, &box);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      // The bitmap is 13 by 13, so it covers columns 7 to 19 and rows 9 to 21. Every pixel must be
      // an exact copy, and the rest must keep the aqua fill.
      bool inside = x >= 7 && x < 20 && y >= 9 && y < 22;
      ASSERT_EQ(b->Pixel(x, y), inside ? box.Pixel(x - 7, y - 9) : clAqua) << x << "," << y;
    }
}

TEST(Canvas, StretchDrawScalesIntoTheRectangle) {
  TBitmap src;
  src.SetSize(2, 2);
  src.Canvas()->Pixel(0, 0, clBlack);
  auto b = paint::WhiteBitmap(10, 10);
  // Each source pixel becomes a block of 2 by 2: the black one covers 2 to 3 both ways, and (4, 4)
  // belongs to the white one diagonally opposite. The colours stay pure, with no blending between
  // blocks.
  b->Canvas()->StretchDraw(Rect(2, 2, 6, 6), &src);
  paint::ExpectPixels(*b, {{2, 2, clBlack}, {3, 3, clBlack}, {4, 4, clWhite}, {1, 1, clWhite}});
}

TEST(Canvas, DrawingABitmapOnItsOwnCanvasUsesACopy) {
  auto b = paint::WhiteBitmap(6, 3);
  b->Canvas()->Pixel(0, 0, clRed);
  // Source and target are the same pixels. The red pixel at x 0 appears again at x 3, and the
  // right half of the source falls outside the bitmap.
  b->Canvas()->Draw(3, 0, b.get());
  paint::ExpectPixels(*b, {{3, 0, clRed}, {0, 0, clRed}});
}

TEST(Frame3D, WidthOneFollowsTheCornerRule) {
  auto b = paint::WhiteBitmap(10, 8);
  TRect r = Rect(1, 1, 8, 7);  // L=1 T=1 Rt=7 B=6
  Frame3D(b->Canvas(), r, clRed, clBlue, 1);
  // Frame3D changes the rectangle it was given into the space inside the frame, smaller by the
  // width on each side.
  EXPECT_EQ(r, Rect(2, 2, 7, 6));
  EXPECT_EQ(Row(*b, 1, 0, 10, clRed, 'T'), ".TTTTTT...");  // top: x in [1, 6]
  paint::ExpectPixels(*b, {{7, 1, clBlue},                 // top-right corner is bottom colour
                           {1, 6, clBlue},                 // bottom-left corner too
                           {1, 5, clRed},                  // left column ends at B-1
                           {7, 6, clBlue}});
  EXPECT_EQ(Row(*b, 6, 0, 10, clBlue, 'B'), ".BBBBBBB..");  // bottom: x in [1, 7]
  for (int y = 1; y <= 6; ++y) EXPECT_EQ(b->Pixel(7, y), clBlue) << y;
  // Inside and outside untouched.
  paint::ExpectPixels(*b, {{2, 2, clWhite}, {8, 1, clWhite}, {1, 7, clWhite}});
}

TEST(Frame3D, WidthTwoDrawsTwoNestedFrames) {
  auto b = paint::WhiteBitmap(12, 12);
  TRect r = Rect(0, 0, 10, 10);
  // The second frame is drawn one pixel further in and follows the same corner rule, so row 0
  // turns blue at x 9 and row 1 at x 8.
  Frame3D(b->Canvas(), r, clRed, clBlue, 2);
  EXPECT_EQ(r, Rect(2, 2, 8, 8));
  // Outer frame: L=0 T=0 Rt=9 B=9; inner: L=1 T=1 Rt=8 B=8.
  paint::ExpectPixels(*b, {{0, 0, clRed},
                           {8, 0, clRed},
                           {9, 0, clBlue},
                           {0, 9, clBlue},
                           {1, 1, clRed},
                           {7, 1, clRed},
                           {8, 1, clBlue},
                           {1, 8, clBlue},
                           {1, 7, clRed},
                           {8, 8, clBlue},
                           {2, 2, clWhite},
                           {10, 10, clWhite}});  // inside and outside
}

TEST(Frame3D, NonPositiveWidthNeitherDrawsNorShrinks) {
  auto b = paint::WhiteBitmap(6, 6);
  // INT_MIN has no positive counterpart in an int, so it is tried beside its neighbour. All the
  // widths share one bitmap, so a single check at the end covers them all.
  for (int w : {0, -1, -2147483647, INT_MIN}) {
    TRect r = Rect(0, 0, 6, 6);
    Frame3D(b->Canvas(), r, clRed, clBlue, w);
    EXPECT_EQ(r, Rect(0, 0, 6, 6));
  }
  EXPECT_FALSE(paint::HasInk(*b, 0, 0, 6, 6));
}

// A width far beyond the rectangle paints it whole and leaves its edges at the ends of the
// 32-bit range rather than wrapped round.
TEST(Frame3D, AWidthOfTheIntRangeFillsTheRectangleAndStopsAtTheRangesEnds) {
  auto b = paint::WhiteBitmap(6, 6);
  TRect r = Rect(0, 0, 6, 6);
  Frame3D(b->Canvas(), r, clRed, clBlue, INT_MAX);
  // The left edge is 0 + INT_MAX, and the right edge is 6 - INT_MAX, which equals INT_MIN + 7.
  // Both just fit into 32 bits.
  EXPECT_EQ(r, Rect(INT_MAX, INT_MAX, INT_MIN + 7, INT_MIN + 7));
  // Three nested frames already fill a square of 6 by 6, so no pixel may be left white however
  // large the width is.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_NE(b->Pixel(x, y), clWhite) << x << ", " << y;
}

TEST(Frame3D, ShrinksEvenWithoutAPainter) {
  TCanvas c;
  TRect r = Rect(0, 0, 20, 20);
  // The rectangle shrinks by 3 on each side, 0 to 3 and 20 to 17, although this canvas has nothing
  // to draw on.
  Frame3D(&c, r, clRed, clBlue, 3);
  EXPECT_EQ(r, Rect(3, 3, 17, 17));
}

TEST(Bitmap, SetSizeKeepsPixelsAndFillsNewOnesWhite) {
  TBitmap b;
  EXPECT_TRUE(b.Empty());
  b.SetSize(3, 3);
  b.Canvas()->Pixel(1, 1, clGreen);
  // Growing from 3 by 3 to 5 by 4 keeps the green pixel in place, and (4, 3) is the new far
  // corner. A width of 0 further down is enough to make the bitmap empty.
  b.SetSize(5, 4);
  EXPECT_EQ(b.Pixel(1, 1), clGreen);
  EXPECT_EQ(b.Pixel(4, 3), clWhite);
  b.SetWidth(0);
  EXPECT_TRUE(b.Empty());
}

TEST(Bitmap, AssignCopiesAndTheCopiesPaintApart) {
  TBitmap a;
  a.SetSize(4, 4);
  a.Canvas()->Pixel(0, 0, clRed);
  TBitmap b;
  b.Assign(&a);
  // Painting on b after the assignment must not show in a, whose pixel here stays white.
  b.Canvas()->Pixel(1, 1, clBlue);
  EXPECT_EQ(b.Pixel(0, 0), clRed);
  EXPECT_EQ(a.Pixel(1, 1), clWhite);
}

TEST(Canvas, PaintsOnAPainterItIsHandedUntilEndPaint) {
  EnsureGuiApplication();
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter painter(&img);
  TCanvas c;
  // The clip is set before the paint begins and must still hold during it, so the fill below
  // reaches only x 0 to 3 of the 8 columns.
  c.SetClipRect(Rect(0, 0, 4, 8));
  BeginPaint(&c, &painter);
  EXPECT_TRUE(c.HandleAllocated());
  c.Brush()->SetColor(clNavy);
  c.FillRect(Rect(0, 0, 8, 2));
  EXPECT_EQ(c.PixelAt(1, 1), clNavy);
  EXPECT_EQ(c.PixelAt(5, 1), clWhite);  // clipped
  EndPaint(&c);
  EXPECT_FALSE(c.HandleAllocated());
  EXPECT_EQ(c.ClipRect(), TRect{});  // a paint's clip ends with it
  c.FillRect(Rect(0, 4, 8, 8));      // outside a paint: nothing
  // The painter ends before the picture is read directly. Row 5 is still white, as the last fill
  // came after EndPaint.
  painter.end();
  EXPECT_EQ(img.pixel(1, 1), qRgb(0, 0, 128));
  EXPECT_EQ(img.pixel(1, 5), qRgb(255, 255, 255));
}
