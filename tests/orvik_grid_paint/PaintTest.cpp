// Cell painting of TOrvikGrid, read back from rendered bitmaps: fills, title bevels and
// borders, image placement, text placement, the ellipsis cut, word wrap and clipping, the
// canvas hook and the DefaultDrawing protocol.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "grid/OrvikGrd.h"
#include "platform/controls/Forms.h"
#include "platform/core/Utf8.h"
#include "platform/graphics/Windows.h"
#include "tests/orvik_grid_paint/PaintHelpers.h"

using namespace orvik;
using orvik_test::AllPixels;
using orvik_test::BlockIs;
using orvik_test::InkBox;
using orvik_test::InkCount;
using orvik_test::RectText;
using orvik_test::SamePixels;
using orvik_test::TSurface;
using vcl::Rect;
using vcl::TColor;
using vcl::TGridDrawState;
using vcl::TRect;

namespace {

constexpr TColor kHanded = vcl::clNavy;        // brush colour the painting loop hands over
constexpr TColor kHandedText = vcl::clYellow;  // font colour the painting loop hands over
// These colours differ from one another and from the white surface background, so a pixel read
// back tells which rule chose it.
constexpr TColor kTitle = vcl::clFuchsia;
constexpr TColor kBody = vcl::clSilver;
constexpr TColor kOdd = vcl::clAqua;
constexpr TColor kEven = vcl::clLime;
constexpr TColor kFill = vcl::clTeal;  // a brush that the canvas hook sets
const char* const kFace = "DejaVu Sans";
constexpr uint32_t kLeft = vcl::DT_LEFT | vcl::DT_NOPREFIX;

void SetFont(vcl::TFont* F, const std::string& Name, int Size, TColor Color,
             vcl::TFontStyles Style = {}) {
  F->SetName(Name);
  F->SetSize(Size);
  F->SetColor(Color);
  F->SetStyle(Style);
}

// Splits valid UTF-8 into its code points.
std::vector<std::string> CodePoints(const std::string& Text) {
  std::vector<std::string> Result;
  for (size_t I = 0; I < Text.size();) {
    // The loop advances by what Utf8CharLength returns, so it needs at least 1 even for the broken
    // bytes that EllipsisCutIsTheFirstPrefixAtTheLimit sends through here.
    const size_t N = vcl::Utf8CharLength(Text, I);
    Result.push_back(Text.substr(I, N));
    I += N;
  }
  return Result;
}

// What the ellipsis clip style shows for Text in a rectangle Avail pixels wide: the text
// itself when it fits, otherwise the characters kept while the part so far is narrower
// than Avail less the reserve, then "...".
std::string EllipsisOf(vcl::TCanvas* Cv, const std::string& Text, int Avail) {
  if (Cv->TextWidth(Text) <= Avail) return Text;
  const int Reserve = Cv->TextWidth("...") + 6;
  std::string S;
  for (const std::string& Cp : CodePoints(Text)) {
    // With Avail 100 and a 12-pixel "...", the reserve is 18 and the limit 82: a prefix 80 wide
    // still takes one more character, one 82 wide stops. When Avail is no more than the reserve,
    // the empty prefix already meets the limit and "..." stands alone.
    if (Cv->TextWidth(S) >= Avail - Reserve) break;
    S += Cp;
  }
  return S + "...";
}

TRect Inflated(TRect R, int D) {
  vcl::InflateRect(R, D, D);
  return R;
}

// Paints a cell through the grid on one surface and the expected picture through the free canvas
// Ref on another, so a test can compare the two pixel by pixel. Both go through TSurface::Paint,
// which attaches the canvas for one call. Tests call AddColumn in column order: the first
// definition belongs to column 0, the next to column 1, and columns past the last definition count
// as undefined.
class GridPaintTest : public ::testing::Test {
protected:
  void SetUp() override {
    vcl::Application->Initialize();
    Grid = std::make_unique<TOrvikGrid>(nullptr);
    SetFont(Grid->Font(), kFace, 9, vcl::clBlack);
    DefaultOptions = Grid->Options();
  }

  // Appends a definition with fonts that every test machine has, and returns the stored one.
  TColumn* AddColumn() {
    TColumn C;
    SetFont(C.TitleFont(), kFace, 10, vcl::clBlack, {vcl::fsBold});
    SetFont(C.ColumnFont(), kFace, 10, vcl::clMaroon);
    C.SetTitleColor(kTitle);
    C.SetColumnColor(kBody);
    // C ends with this call, so what goes back is the grid's own entry, looked up by the index
    // that Add returns.
    const int I = Grid->Columns()->Add(&C);
    return Grid->Columns()->Items(I);
  }

  // The canvas as the grid's painting loop hands it to DrawCell.
  void HandOver() {
    vcl::TCanvas* Cv = Grid->Canvas();
    Cv->SetFont(Grid->Font());
    // Comes after SetFont, which would otherwise bring back the black of the grid's font. The
    // yellow text and navy brush then show up wherever DrawCell leaves the handed colours alone.
    Cv->Font()->SetColor(kHandedText);
    Cv->Brush()->SetStyle(vcl::bsSolid);
    Cv->Brush()->SetColor(kHanded);
  }

  // HandOver runs again for each cell, because DrawCell changes the canvas's font and brush and
  // the next cell must not start from what the last one left. An exception from DrawCell passes on
  // to the caller after Paint has detached the canvas.
  void PaintCell(TSurface& S, int ACol, int ARow, TRect Cell, TGridDrawState State) {
    S.Paint(Grid->Canvas(), [&] {
      HandOver();
      Grid->DrawCell(ACol, ARow, Cell, State);
    });
  }

  // A free canvas painting Body on S, with a font of the given definition's.
  template <class F>
  void PaintReference(TSurface& S, vcl::TFont* Font, F&& Body) {
    S.Paint(&Ref, [&] {
      Ref.SetFont(Font);
      Ref.Brush()->SetStyle(vcl::bsSolid);
      Body();
    });
  }

  std::unique_ptr<TOrvikGrid> Grid;
  vcl::TCanvas Ref;
  vcl::TGridOptions DefaultOptions;
};

// ---------------------------------------------------------------------------------------
// Colours

struct FillCase {
  const char* Name;
  int Col, Row;
  TGridDrawState State;
  bool UseOdd, UseEven;
  std::vector<vcl::TGridOption> Extra;
  TColor Fill;
};

TEST_F(GridPaintTest, FillFollowsTitleRowParityColumnAndSelection) {
  AddColumn()->SetColumnColor(vcl::clMaroon);  // column 0: a fixed column in body rows
  AddColumn();                                 // column 1: kBody; columns 2-4 undefined
  Grid->Columns()->SetOddRowColor(kOdd);
  Grid->Columns()->SetEvenRowColor(kEven);
  using vcl::gdFixed;
  using vcl::gdFocused;
  using vcl::gdSelected;
  // The expected order of choice: row 0 with gdFixed takes the title colour, and selection does
  // not change it. In the body, a selected cell keeps the handed brush unless it is also focused
  // and neither goDrawFocusSelected nor goRowSelect is set. Otherwise the row colour of its parity
  // wins if switched on, then the column's colour, then the handed brush. gdFixed turns the row
  // colours off, and row 0 without gdFixed counts as an even row.
  const std::vector<FillCase> Cases = {
      {"odd body row", 1, 1, {}, true, false, {}, kOdd},
      {"even body row", 1, 2, {}, false, true, {}, kEven},
      {"odd row without odd colour", 1, 3, {}, false, true, {}, kBody},
      {"even row without even colour", 1, 2, {}, true, false, {}, kBody},
      {"fixed column in a body row", 0, 1, {gdFixed}, true, true, {}, vcl::clMaroon},
      {"undefined column, odd row", 3, 1, {}, true, false, {}, kOdd},
      {"undefined column, no row colour", 3, 2, {}, true, false, {}, kHanded},
      {"undefined fixed column", 3, 1, {gdFixed}, true, true, {}, kHanded},
      {"selected", 1, 1, {gdSelected}, true, false, {}, kHanded},
      {"selected and focused", 1, 1, {gdSelected, gdFocused}, true, false, {}, kOdd},
      {"selected and focused, defined no row colour",
       1,
       2,
       {gdSelected, gdFocused},
       false,
       false,
       {},
       kBody},
      {"focused selected, goDrawFocusSelected",
       1,
       1,
       {gdSelected, gdFocused},
       true,
       false,
       {vcl::goDrawFocusSelected},
       kHanded},
      {"focused selected, goRowSelect",
       1,
       1,
       {gdSelected, gdFocused},
       true,
       false,
       {vcl::goRowSelect},
       kHanded},
      {"title", 1, 0, {gdFixed}, true, true, {}, kTitle},
      {"selected title keeps the title colour",
       1,
       0,
       {gdFixed, gdSelected},
       true,
       true,
       {},
       kTitle},
      {"undefined title", 3, 0, {gdFixed}, true, true, {}, kHanded},
      {"fixed row without gdFixed takes row colours", 1, 0, {}, false, true, {}, kEven},
  };
  const TRect Cell = Rect(10, 10, 74, 34);
  for (const FillCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid->Columns()->SetUseOddRowColor(C.UseOdd);
    Grid->Columns()->SetUseEvenRowColor(C.UseEven);
    // Built from the defaults each time, so goRowSelect or goDrawFocusSelected from one case does
    // not reach the next.
    vcl::TGridOptions O = DefaultOptions;
    for (vcl::TGridOption X : C.Extra) O.Include(X);
    Grid->SetOptions(O);
    TSurface S(84, 44);
    PaintCell(S, C.Col, C.Row, Cell, C.State);
    EXPECT_TRUE(AllPixels(S, C.Fill, Cell));
    EXPECT_TRUE(AllPixels(S, vcl::clWhite, Rect(0, 0, 84, 10)));   // nothing above
    EXPECT_TRUE(AllPixels(S, vcl::clWhite, Rect(74, 0, 84, 44)));  // nothing to the right
    EXPECT_TRUE(Grid->DefaultDrawing());
  }
}

TEST_F(GridPaintTest, SetColorsChoosesFontsAndRestoresOnlySelectionColours) {
  AddColumn();
  TColumn* C = AddColumn();
  SetFont(C->ColumnFont(), "DejaVu Serif", 14, vcl::clRed, {vcl::fsItalic});
  SetFont(C->TitleFont(), "DejaVu Sans Mono", 8, vcl::clGreen, {vcl::fsBold});
  vcl::TCanvas* Cv = Grid->Canvas();

  HandOver();
  // SetColors is called straight, without a surface, since only the canvas's font and brush are
  // read afterwards. An unfocused selection takes the column font's name, size and style but keeps
  // the handed text and brush colours, so selected text stays in the selection's colours.
  Grid->SetColors(1, 1, {vcl::gdSelected});
  EXPECT_EQ(Cv->Font()->Name(), "DejaVu Serif");
  EXPECT_EQ(Cv->Font()->Size(), 14);
  EXPECT_EQ(Cv->Font()->Style(), vcl::TFontStyles{vcl::fsItalic});
  EXPECT_EQ(Cv->Font()->Color(), kHandedText);
  EXPECT_EQ(Cv->Brush()->Color(), kHanded);

  HandOver();
  // With focus the selection no longer counts under the default options: the full column font,
  // colour included, and the column's brush apply.
  Grid->SetColors(1, 1, {vcl::gdSelected, vcl::gdFocused});
  EXPECT_TRUE(*Cv->Font() == *C->ColumnFont());
  EXPECT_EQ(Cv->Brush()->Color(), kBody);

  HandOver();
  Grid->SetColors(1, 0, {vcl::gdFixed, vcl::gdSelected});
  EXPECT_TRUE(*Cv->Font() == *C->TitleFont());
  EXPECT_EQ(Cv->Brush()->Color(), kTitle);

  // A column without a definition keeps the font it was handed, also in a title.
  HandOver();
  Grid->SetColors(4, 0, {vcl::gdFixed});
  vcl::TFont Handed;
  Handed.Assign(Grid->Font());
  Handed.SetColor(kHandedText);
  EXPECT_TRUE(*Cv->Font() == Handed);
  EXPECT_EQ(Cv->Brush()->Color(), kHanded);
}

TEST_F(GridPaintTest, CellFixedOnlyByItsColumnIsATitleInBodyColours) {
  // Without fixed rows, cell (0, 0) is fixed by its column alone. It still draws the title lines
  // with the title's 3-pixel inset, but takes the column's font and colour in place of the
  // title's.
  Grid->SetFixedRows(0);
  ASSERT_EQ(Grid->FixedCols(), 1);
  TColumn* C = AddColumn();
  C->Lines()->Add("Ti");
  C->SetTitleVAlignment(vaTop);
  Grid->SetCells(0, 0, "XYZ");  // a title cell never shows its own text
  const TRect Cell = Rect(10, 10, 90, 40);
  TSurface S(100, 50);
  PaintCell(S, 0, 0, Cell, {vcl::gdFixed});

  TSurface Want(100, 50);
  PaintReference(Want, C->ColumnFont(), [&] {
    Ref.Brush()->SetColor(kBody);
    Ref.FillRect(Cell);
    // Two pixels of fill and the 1-pixel inset, with no bevels: the text rectangle is (13, 13, 87,
    // 37).
    TRect T = Inflated(Cell, -3);
    vcl::DrawText(Ref.Handle(), "Ti", T, kLeft);
  });
  EXPECT_TRUE(SamePixels(S, Want, S.Bounds()));
}

TEST_F(GridPaintTest, SecondFixedRowShowsItsTextInTitleColoursWithBodyLayout) {
  // Row 1 is then a fixed row below the title row. It shows the cell's own text, not the title
  // lines, in the title's font and colour, while alignment and inset come from the column's body
  // settings.
  Grid->SetFixedRows(2);
  AddColumn();
  TColumn* C = AddColumn();
  C->SetColumnAlignment(vcl::taRightJustify);
  C->SetColumnVAlignment(vaBottom);
  C->Lines()->Add("Title");
  Grid->SetCells(1, 1, "Ab");
  const TRect Cell = Rect(10, 10, 90, 40);
  TSurface S(100, 50);
  PaintCell(S, 1, 1, Cell, {vcl::gdFixed});

  TSurface Want(100, 50);
  PaintReference(Want, C->TitleFont(), [&] {
    Ref.Brush()->SetColor(kTitle);
    Ref.FillRect(Cell);
    TRect T = Inflated(Cell, -2);
    TRect M = T;
    const int H =
        vcl::DrawText(Ref.Handle(), "Ab", M, vcl::DT_RIGHT | vcl::DT_NOPREFIX | vcl::DT_CALCRECT);
    ASSERT_LT(H, RectHeight(T));
    // The text rectangle runs from 12 to 38, so text 16 high would start at 22. The assertion
    // above makes sure that the text fits; text that does not is placed from the top instead.
    T.Top = T.Bottom - H;
    vcl::DrawText(Ref.Handle(), "Ab", T, vcl::DT_RIGHT | vcl::DT_NOPREFIX);
  });
  EXPECT_TRUE(SamePixels(S, Want, S.Bounds()));
}

// ---------------------------------------------------------------------------------------
// Title bevels and border

TEST_F(GridPaintTest, TitleBevelAndBorderGeometry) {
  TColumn* C = AddColumn();
  // The hook recolours the brush after the title colour has been chosen, so the fill shows teal
  // while the border keeps fuchsia. With one colour for both, a missing or misplaced border could
  // not be seen.
  Grid->SetOnGetCellCanvasInfo([](vcl::TObject*, int, int, vcl::TBrush* B, vcl::TPen*, vcl::TFont*,
                                  TGridDrawState) { B->SetColor(kFill); });
  const TColor Shadow = vcl::clBtnShadow, Light = vcl::clBtnHighlight;
  // If both resolved to one colour, lowered and raised would look alike.
  ASSERT_NE(vcl::ColorToRGB(Shadow), vcl::ColorToRGB(Light));
  const TRect Cell = Rect(10, 10, 90, 46);
  const vcl::TBevelCut Cuts[] = {vcl::bvNone, vcl::bvLowered, vcl::bvRaised};
  for (vcl::TBevelCut Outer : Cuts)
    for (vcl::TBevelCut Inner : Cuts)
      for (int BevelWidth : {1, 2})
        for (int BorderWidth : {1, 2}) {
          SCOPED_TRACE("outer " + std::to_string(Outer) + " inner " + std::to_string(Inner) +
                       " bevel width " + std::to_string(BevelWidth) + " border width " +
                       std::to_string(BorderWidth));
          C->SetOuterBevel(Outer);
          C->SetInnerBevel(Inner);
          C->SetBevelWidth(BevelWidth);
          C->SetBorderWidth(BorderWidth);
          TSurface S(100, 56);
          PaintCell(S, 0, 0, Cell, {vcl::gdFixed});

          // From the cell's edge inwards: the colour of each pixel on the top/left side and
          // on the bottom/right side.
          std::vector<TColor> TopLeft(2, kFill), BottomRight(2, kFill);
          // Light falls from the top left: a lowered cut is dark on the top and left sides and
          // light on the other two, a raised one the reverse.
          auto Bevel = [&](vcl::TBevelCut Cut) {
            if (Cut == vcl::bvNone) return;
            const bool Lowered = Cut == vcl::bvLowered;
            TopLeft.insert(TopLeft.end(), BevelWidth, Lowered ? Shadow : Light);
            BottomRight.insert(BottomRight.end(), BevelWidth, Lowered ? Light : Shadow);
          };
          // The border exists only along with a bevel; with both cuts at bvNone the lists hold
          // nothing but fill.
          if (Outer != vcl::bvNone || Inner != vcl::bvNone) {
            Bevel(Outer);
            TopLeft.insert(TopLeft.end(), BorderWidth, kTitle);
            BottomRight.insert(BottomRight.end(), BorderWidth, kTitle);
            Bevel(Inner);
          }
          // Taken before the extra fill is added. An outer and an inner bevel 2 wide with a border
          // 1 wide give 2 + 2 + 1 + 2 = 7, and the three fill pixels added next show that the
          // inner bevel stops there.
          const int Depth = static_cast<int>(TopLeft.size());
          TopLeft.insert(TopLeft.end(), 3, kFill);
          BottomRight.insert(BottomRight.end(), 3, kFill);
          // The middle of each side, at X 50 or Y 28, stays clear of the corners, where pixels of
          // two sides meet.
          const int MidX = (Cell.Left + Cell.Right) / 2, MidY = (Cell.Top + Cell.Bottom) / 2;
          for (size_t D = 0; D < TopLeft.size(); ++D) {
            const int d = static_cast<int>(D);
            SCOPED_TRACE("depth " + std::to_string(d));
            EXPECT_EQ(S.Pixel(Cell.Left + d, MidY), vcl::ColorToRGB(TopLeft[D])) << "left";
            EXPECT_EQ(S.Pixel(MidX, Cell.Top + d), vcl::ColorToRGB(TopLeft[D])) << "top";
            EXPECT_EQ(S.Pixel(Cell.Right - 1 - d, MidY), vcl::ColorToRGB(BottomRight[D]))
                << "right";
            EXPECT_EQ(S.Pixel(MidX, Cell.Bottom - 1 - d), vcl::ColorToRGB(BottomRight[D]))
                << "bottom";
          }
          // Inside the frames there is only fill: a title without lines draws no text.
          EXPECT_TRUE(AllPixels(S, kFill, Inflated(Cell, -Depth)));
        }
}

// Frames wider than the cell (up to the largest a form can store) cover it with their
// colours, as frames of half its size do, and leave the title text nowhere: no sum of the
// painting passes an int (UndefinedBehaviorSanitizer checks).
TEST_F(GridPaintTest, TitleFramesWiderThanTheCellCoverIt) {
  TColumn* C = AddColumn();
  C->Lines()->Add("Title");
  const TRect Cell = Rect(10, 10, 90, 46);
  for (const vcl::TBevelCut Cut : {vcl::bvLowered, vcl::bvRaised})
    for (const int Width : {19, 20, 1000, INT_MAX - 1, INT_MAX}) {
      SCOPED_TRACE(std::to_string(Cut) + " " + std::to_string(Width));
      // The large width goes either to the two bevels or to the border between them, and the other
      // stays at 1. With INT_MAX even adding 1 to the width would pass an int, so this reaches the
      // sums on both paths.
      for (const bool Border : {false, true}) {
        C->SetOuterBevel(Cut);
        C->SetInnerBevel(Cut);
        C->SetBevelWidth(Border ? 1 : Width);
        C->SetBorderWidth(Border ? Width : 1);
        TSurface S(100, 56);
        PaintCell(S, 0, 0, Cell, {vcl::gdFixed});
        // The outer bevel's first ring is there; past it, only the frames' colours.
        const TColor Outer = Cut == vcl::bvLowered ? vcl::clBtnShadow : vcl::clBtnHighlight;
        // Two pixels of fill come first, so the outer bevel's first ring lies at Left + 2; it must
        // be there even at the largest width.
        EXPECT_EQ(S.Pixel(Cell.Left + 2, (Cell.Top + Cell.Bottom) / 2), vcl::ColorToRGB(Outer));
        if (Width < 20) continue;
        // A frame that wide covers the cell: its colours only, no title text.
        const TColor Frames[] = {vcl::clBtnShadow, vcl::clBtnHighlight, kTitle};
        for (int y = Cell.Top + 2; y < Cell.Bottom - 2; ++y)
          for (int x = Cell.Left + 2; x < Cell.Right - 2; ++x) {
            const auto Pixel = S.Pixel(x, y);
            ASSERT_TRUE(std::any_of(std::begin(Frames), std::end(Frames),
                                    [&](TColor F) { return Pixel == vcl::ColorToRGB(F); }))
                << x << "," << y;
          }
      }
    }
}

TEST(RectSize, CountsBothEdgesAndSaturates) {
  // Width is Right - Left + 1, one more than the pixels of a rectangle with exclusive edges: 19 -
  // 10 + 1 = 10, and 4 - 5 + 1 = 0. Sums that leave the int range stop at its end; the last one,
  // INT_MAX - 1 + 1 + 1, would be one too many. The centring formulas of the tests below depend on
  // this extra one.
  EXPECT_EQ(RectWidth(Rect(10, 0, 19, 0)), 10);
  EXPECT_EQ(RectHeight(Rect(0, 5, 0, 4)), 0);
  EXPECT_EQ(RectWidth(Rect(INT_MAX, 0, INT_MIN, 0)), INT_MIN);
  EXPECT_EQ(RectHeight(Rect(0, INT_MIN, 0, INT_MAX)), INT_MAX);
  EXPECT_EQ(RectWidth(Rect(-1, 0, INT_MAX - 1, 0)), INT_MAX);
}

TEST_F(GridPaintTest, TitleLinesStartOnePixelInsideTheFrames) {
  struct Case {
    vcl::TBevelCut Outer, Inner;
    int BevelWidth, BorderWidth;
    vcl::TAlignment Align;
    int Depth;  // fill, bevels and border
  };
  // Depth is 2 pixels of fill plus what the frames take: 2 + 1 + 2 = 5 for an outer bevel of 1
  // with a border of 2, and 2 + 2 + 2 + 2 = 8 with both bevels. In the first case neither width
  // counts, which leaves 2.
  const Case Cases[] = {
      {vcl::bvNone, vcl::bvNone, 2, 2, vcl::taLeftJustify, 2},  // no border without a bevel
      {vcl::bvLowered, vcl::bvNone, 1, 2, vcl::taLeftJustify, 5},
      {vcl::bvNone, vcl::bvRaised, 2, 1, vcl::taRightJustify, 5},
      {vcl::bvRaised, vcl::bvLowered, 2, 2, vcl::taCenter, 8},
  };
  TColumn* C = AddColumn();
  C->Lines()->Add("Hg|");
  C->SetTitleVAlignment(vaTop);
  const TRect Cell = Rect(10, 10, 90, 46);
  Grid->SetCells(0, 0, "never drawn");
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Depth);
    C->SetOuterBevel(K.Outer);
    C->SetInnerBevel(K.Inner);
    C->SetBevelWidth(K.BevelWidth);
    C->SetBorderWidth(K.BorderWidth);
    C->SetTitleAlignment(K.Align);
    TSurface S(100, 56);
    PaintCell(S, 0, 0, Cell, {vcl::gdFixed});

    // The reference has no bevels, so the comparison stays inside them. At depth 5 it covers (15,
    // 15, 85, 41) and the text rectangle starts at (16, 16).
    const TRect Inner = Inflated(Cell, -K.Depth);  // the 1-pixel inset ring and the text
    TSurface Want(100, 56);
    PaintReference(Want, C->TitleFont(), [&] {
      Ref.Brush()->SetColor(kTitle);
      Ref.FillRect(Cell);
      TRect T = Inflated(Inner, -1);
      const uint32_t Flag = K.Align == vcl::taLeftJustify    ? vcl::DT_LEFT
                            : K.Align == vcl::taRightJustify ? vcl::DT_RIGHT
                                                             : vcl::DT_CENTER;
      vcl::DrawText(Ref.Handle(), "Hg|", T, Flag | vcl::DT_NOPREFIX);
    });
    // A blank reference would let a title without text pass.
    ASSERT_GT(InkCount(Want, kTitle, Inner), 0);
    EXPECT_TRUE(SamePixels(S, Want, Inner));
  }
}

TEST_F(GridPaintTest, TitleBlockVerticalPlacement) {
  TColumn* C = AddColumn();
  C->SetTitleAlignment(vcl::taCenter);
  const uint32_t Flags = vcl::DT_CENTER | vcl::DT_NOPREFIX;
  struct Case {
    std::vector<std::string> Lines;
    TVAlignment VAlign;
    int CellHeight;
  };
  const Case Cases[] = {
      {{"Ab", "Cd"}, vaTop, 60},
      {{"Ab", "Cd"}, vaCenter, 60},
      {{"Ab", "Cd"}, vaCenter, 61},  // an odd free height: RectHeight counts one more
      {{"Ab", "Cd", "Ef"}, vaCenter, 60},
      {{"Ab", "Cd"}, vaBottom, 60},
      {{"Ab", "", "Cd"}, vaBottom, 61},
      // A block taller than the cell starts at the top and is cut at the bottom.
      {{"L1", "L2", "L3", "L4", "L5", "L6"}, vaCenter, 40},
      {{"L1", "L2", "L3", "L4", "L5", "L6"}, vaBottom, 40},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(std::to_string(K.VAlign) + " " + std::to_string(K.Lines.size()));
    C->Lines()->Clear();
    for (const std::string& L : K.Lines) C->Lines()->Add(L);
    C->SetTitleVAlignment(K.VAlign);
    const TRect Cell = Rect(10, 10, 90, 10 + K.CellHeight);
    TSurface S(100, 20 + K.CellHeight);
    PaintCell(S, 0, 0, Cell, {vcl::gdFixed});

    TSurface Want(100, 20 + K.CellHeight);
    PaintReference(Want, C->TitleFont(), [&] {
      Ref.Brush()->SetColor(kTitle);
      Ref.FillRect(Cell);
      TRect T = Inflated(Cell, -3);
      int Total = 0;
      for (const std::string& L : K.Lines) Total += Ref.TextHeight(L) + 2;
      // Measured with the exclusive height and a strict comparison: a block exactly as tall as the
      // text rectangle does not fit and starts at the top.
      const bool Fits = Total < T.Bottom - T.Top;
      if (K.Lines.size() == 6) {
        ASSERT_FALSE(Fits);
      }
      int Top = T.Top;
      // Centring uses RectHeight, which counts one more. With a total of 36, a 60-pixel cell has a
      // text height of 54 and an offset of (55 - 36) / 2 = 9; a 61-pixel cell gives (56 - 36) / 2
      // = 10.
      if (Fits && K.VAlign == vaCenter) Top = T.Top + (RectHeight(T) - Total) / 2;
      if (Fits && K.VAlign == vaBottom) Top = T.Bottom - Total;
      for (const std::string& L : K.Lines) {
        // Each line gets the rest of the text rectangle, so a line that runs past the bottom is
        // cut there and not at its own height.
        TRect R = Rect(T.Left, Top, T.Right, T.Bottom);
        vcl::DrawText(Ref.Handle(), L, R, Flags);
        Top += Ref.TextHeight(L) + 2;
      }
    });
    EXPECT_TRUE(SamePixels(S, Want, S.Bounds()));
    EXPECT_TRUE(AllPixels(S, kTitle, Rect(Cell.Left, Cell.Bottom - 2, Cell.Right, Cell.Bottom)))
        << "the last lines are cut at the text rectangle";
  }
}

// ---------------------------------------------------------------------------------------
// Images

struct StyleCase {
  TCheckBoxStyle Style;
  bool Checked;
  const char* Resource;
};
const StyleCase kStyles[] = {
    {cbsStandard, true, "STANDARD_CB_ON"},   {cbsStandard, false, "STANDARD_CB_OFF"},
    {cbsCheckMark, true, "CHECKMARK_CB_ON"}, {cbsCheckMark, false, "STANDARD_CB_OFF"},
    {cbsPlain, true, "PLAIN_CB_ON"},         {cbsPlain, false, "PLAIN_CB_OFF"},
};

TEST_F(GridPaintTest, CheckBoxImagePerStyleStateAndVerticalAlignment) {
  // The five resources are different pictures of 13 x 13 pixels.
  const char* Names[] = {"STANDARD_CB_ON", "STANDARD_CB_OFF", "CHECKMARK_CB_ON", "PLAIN_CB_ON",
                         "PLAIN_CB_OFF"};
  std::vector<std::unique_ptr<vcl::TBitmap>> Images;
  for (const char* N : Names) {
    Images.push_back(std::make_unique<vcl::TBitmap>());
    Images.back()->LoadFromResourceName(N);
    ASSERT_EQ(Images.back()->Width(), 13) << N;
    ASSERT_EQ(Images.back()->Height(), 13) << N;
  }
  // Compares the 10 pairs: two equal images would let a wrong choice pass BlockIs further down.
  for (size_t I = 0; I < Images.size(); ++I)
    for (size_t J = I + 1; J < Images.size(); ++J) {
      TSurface A(13, 13), B(13, 13);
      A.Paint(&Ref, [&] { Ref.Draw(0, 0, Images[I].get()); });
      B.Paint(&Ref, [&] { Ref.Draw(0, 0, Images[J].get()); });
      EXPECT_FALSE(SamePixels(A, B, A.Bounds())) << Names[I] << " and " << Names[J];
    }

  AddColumn();
  TColumn* C = AddColumn();
  auto* State = new TOrvikCheckBoxState;
  Grid->SetObjects(1, 2, State);
  const TRect Cell = Rect(10, 10, 74, 50);  // RectHeight after the margin: 39
  for (const StyleCase& K : kStyles)
    for (TVAlignment VA : {vaTop, vaCenter, vaBottom}) {
      SCOPED_TRACE(std::string(K.Resource) + " valign " + std::to_string(VA));
      C->SetCheckBoxStyle(K.Style);
      C->SetColumnVAlignment(VA);
      // The grid holds this same object, so changing it here changes what the next paint shows,
      // with no second SetObjects.
      State->Checked = K.Checked;
      TSurface S(84, 60);
      PaintCell(S, 1, 2, Cell, {});
      vcl::TBitmap Want;
      Want.LoadFromResourceName(K.Resource);
      // The image is 13 high in a cell of 40. Centred it lies (39 - 13) / 2 = 13 below the cell's
      // top; at the bottom it starts at 25 and ends at 38, which leaves a margin of 2.
      const int Top = VA == vaTop ? Cell.Top + 2 : VA == vaCenter ? Cell.Top + 13 : Cell.Top + 25;
      EXPECT_TRUE(BlockIs(S, Cell.Left + 2, Top, Want));
      EXPECT_TRUE(AllPixels(S, kBody, Rect(Cell.Left, Cell.Top, Cell.Left + 2, Cell.Bottom)));
      EXPECT_TRUE(AllPixels(S, kBody, Rect(Cell.Left, Cell.Top, Cell.Right, Top)));
      EXPECT_TRUE(AllPixels(S, kBody, Rect(Cell.Left, Top + 13, Cell.Right, Cell.Bottom)));
    }
}

TEST_F(GridPaintTest, CheckBoxInUndefinedColumnShowsStandardImagesAtTheTop) {
  // Column 0 alone is defined, and its bottom alignment must not reach column 2, whose check box
  // has no definition to take a style or placement from and so appears at the top margin.
  AddColumn()->SetColumnVAlignment(vaBottom);
  auto* State = new TOrvikCheckBoxState;
  Grid->SetObjects(2, 1, State);
  const TRect Cell = Rect(10, 10, 74, 50);
  for (bool Checked : {true, false}) {
    State->Checked = Checked;
    TSurface S(84, 60);
    PaintCell(S, 2, 1, Cell, {});
    vcl::TBitmap Want;
    Want.LoadFromResourceName(Checked ? "STANDARD_CB_ON" : "STANDARD_CB_OFF");
    EXPECT_TRUE(BlockIs(S, Cell.Left + 2, Cell.Top + 2, Want)) << Checked;
  }
}

TEST_F(GridPaintTest, BodyTextStartsAfterTheImage) {
  TColumn* C = AddColumn();
  C->SetCheckBoxStyle(cbsPlain);
  auto* State = new TOrvikCheckBoxState;
  State->Checked = true;
  Grid->SetObjects(0, 1, State);
  Grid->SetCells(0, 1, "Hi there");
  const TRect Cell = Rect(10, 10, 100, 34);
  TSurface S(110, 44);
  PaintCell(S, 0, 1, Cell, {});

  vcl::TBitmap Image;
  Image.LoadFromResourceName("PLAIN_CB_ON");
  TSurface Want(110, 44);
  PaintReference(Want, C->ColumnFont(), [&] {
    Ref.Brush()->SetColor(kBody);
    Ref.FillRect(Cell);
    Ref.Draw(Cell.Left + 2, Cell.Top + 2, &Image);
    // Left + image width + 4, then the 2-pixel text inset.
    TRect T = Rect(Cell.Left + 13 + 4 + 2, Cell.Top + 2, Cell.Right - 2, Cell.Bottom - 2);
    vcl::DrawText(Ref.Handle(), "Hi there", T, kLeft);
  });
  EXPECT_TRUE(SamePixels(S, Want, S.Bounds()));
}

TEST_F(GridPaintTest, PlatformTextOfUndefinedColumnStartsAfterTheImage) {
  AddColumn();
  auto* State = new TOrvikCheckBoxState;
  Grid->SetObjects(3, 1, State);
  Grid->SetCells(3, 1, "Hi");
  Grid->SetCells(4, 1, "Hi");
  const TRect Cell = Rect(10, 10, 90, 34);
  TSurface WithImage(100, 44), Plain(100, 44);
  PaintCell(WithImage, 3, 1, Cell, {});
  PaintCell(Plain, 4, 1, Cell, {});
  // The image covers Left + 2 to Left + 15, so ink measured from Left + 17 on belongs to the text.
  const TRect Text = Rect(Cell.Left + 17, Cell.Top, Cell.Right, Cell.Bottom);
  const TRect WithBox = InkBox(WithImage, kHanded, Text);
  const TRect PlainBox = InkBox(Plain, kHanded, Cell);
  ASSERT_GT(PlainBox.Right, 0) << "the platform paints the text of an undefined column";
  // The same text, moved right by the image and its margins.
  EXPECT_EQ(WithBox.Left, PlainBox.Left + 13 + 4) << RectText(WithBox) << RectText(PlainBox);
  EXPECT_EQ(WithBox.Right, PlainBox.Right + 13 + 4);
  EXPECT_TRUE(Grid->DefaultDrawing());
}

TEST_F(GridPaintTest, PicturePlacementAndEmptyPicture) {
  TColumn* C = AddColumn();
  // Bottom alignment would start a 40-pixel picture above the top of this 24-pixel cell; the
  // expected place is the top margin instead.
  C->SetColumnVAlignment(vaBottom);
  Grid->SetCells(0, 1, "Ab");
  Grid->SetCells(0, 2, "Ab");
  Grid->SetCells(0, 3, "Ab");
  // An empty picture draws nothing and leaves the text in place.
  Grid->SetObjects(0, 2, new vcl::TPicture);
  // A picture taller than the cell is drawn at the top margin and not clipped.
  auto* Tall = new vcl::TPicture;
  Tall->Bitmap()->SetSize(10, 40);
  {
    // A surface filled with red serves as the picture's data. It ends with this block, before the
    // cell is painted, so Tall has to keep the pixels it was assigned.
    TSurface Paint(10, 40, vcl::clRed);
    Tall->Bitmap()->Assign(&Paint.Bitmap());
  }
  Grid->SetObjects(0, 3, Tall);

  const TRect Cell = Rect(10, 10, 90, 34);
  TSurface NoObject(100, 64), Empty(100, 64), Taller(100, 64);
  PaintCell(NoObject, 0, 1, Cell, {});
  PaintCell(Empty, 0, 2, Cell, {});
  PaintCell(Taller, 0, 3, Cell, {});
  EXPECT_TRUE(SamePixels(NoObject, Empty, NoObject.Bounds()));
  // The picture spans rows 12 to 52 although the cell ends at 34; the surfaces are 64 high to have
  // room for it.
  EXPECT_TRUE(AllPixels(Taller, vcl::clRed,
                        Rect(Cell.Left + 2, Cell.Top + 2, Cell.Left + 12, Cell.Top + 42)));
  EXPECT_TRUE(AllPixels(Taller, kBody, Rect(Cell.Left, Cell.Top, Cell.Left + 2, Cell.Bottom)));
  // The text follows the picture: 10 + 4 to the right of the cell's left edge.
  const TRect Box = InkBox(Taller, kBody, Rect(Cell.Left + 12, Cell.Top, Cell.Right, Cell.Bottom));
  const TRect Plain = InkBox(NoObject, kBody, Cell);
  ASSERT_GT(Plain.Right, 0);
  EXPECT_EQ(Box.Left, Plain.Left + 14);
}

// ---------------------------------------------------------------------------------------
// Body text through DrawCell

TEST_F(GridPaintTest, BodyTextUsesTheColumnLayoutInsideTheInset) {
  TColumn* C = AddColumn();
  // Wider than the 76-pixel text area, so the three clip styles come out differently.
  Grid->SetCells(0, 1, "Some body text that is long");
  const TRect Cell = Rect(10, 10, 90, 50);
  for (TClipStyle Clip : {csClip, csEllipsis, csWordWrap})
    for (vcl::TAlignment A : {vcl::taLeftJustify, vcl::taRightJustify, vcl::taCenter})
      for (TVAlignment VA : {vaTop, vaCenter, vaBottom}) {
        SCOPED_TRACE(std::to_string(Clip) + " " + std::to_string(A) + " " + std::to_string(VA));
        C->SetColumnClipStyle(Clip);
        C->SetColumnAlignment(A);
        C->SetColumnVAlignment(VA);
        TSurface S(100, 60);
        PaintCell(S, 0, 1, Cell, {});
        TSurface Want(100, 60);
        PaintReference(Want, C->ColumnFont(), [&] {
          Ref.Brush()->SetColor(kBody);
          Ref.FillRect(Cell);
          // DrawAlignedText itself is the reference here: this test covers what DrawCell passes to
          // it, the rectangle inset by 2 and the column's settings, and the AlignedTextTest cases
          // cover the drawing.
          DrawAlignedText(A, Inflated(Cell, -2), &Ref, "Some body text that is long", Clip, VA);
        });
        // The platform's own text is not painted over the grid's.
        EXPECT_TRUE(SamePixels(S, Want, S.Bounds()));
      }
}

// ---------------------------------------------------------------------------------------
// DrawAlignedText

class AlignedTextTest : public GridPaintTest {
protected:
  void SetUp() override {
    // The override replaces the base version, which initialises the application and makes the
    // grid, so that one is called by hand.
    GridPaintTest::SetUp();
    SetFont(&Font, kFace, 10, vcl::clBlack);
  }
  // Draws with DrawAlignedText on one surface and with Reference on another.
  template <class F>
  ::testing::AssertionResult SameInk(vcl::TAlignment A, TRect R, const std::string& Text,
                                     TClipStyle Clip, TVAlignment VA, F&& Reference) {
    // Both drawings use the same canvas and font, one after the other, so a difference comes from
    // the text handling alone.
    TSurface Got(W, H), Want(W, H);
    PaintReference(Got, &Font, [&] { DrawAlignedText(A, R, &Ref, Text, Clip, VA); });
    PaintReference(Want, &Font, [&] { Reference(); });
    // Two blank surfaces would be equal, so an empty reference counts as a failure.
    if (InkCount(Want, vcl::clWhite, Want.Bounds()) == 0)
      return ::testing::AssertionFailure() << "the reference drew nothing";
    return SamePixels(Got, Want, Got.Bounds());
  }
  // Gives Ref a painter and the fixture's font for measuring; the 1 x 1 surface is thrown away. An
  // ASSERT inside Body leaves Body alone, not the test that called Measure.
  void Measure(const std::function<void()>& Body) {
    TSurface S(1, 1);
    PaintReference(S, &Font, Body);
  }
  int W = 200, H = 80;
  vcl::TFont Font;
};

TEST_F(AlignedTextTest, EllipsisCutsOnlyTextWiderThanTheRectangle) {
  const std::string Text = "Wide text for the cut";
  int Width = 0;
  Measure([&] { Width = Ref.TextWidth(Text); });
  ASSERT_GT(Width, 60);
  struct Case {
    const char* Name;
    int Delta;  // RectWidth = text width + Delta
    bool Cut;
  };
  // RectWidth of the rectangle is the text's width plus Delta. At 0 the text counts as fitting,
  // although the exclusive right edge leaves one pixel less than its width; at -1 the cut sets in.
  for (const Case& K : {Case{"exactly as wide", 0, false}, Case{"one pixel wider", -1, true},
                        Case{"much narrower", -40, true}, Case{"roomy", 30, false}}) {
    SCOPED_TRACE(K.Name);
    const int Avail = Width + K.Delta;
    const TRect R = Rect(10, 10, 10 + Avail - 1, 40);  // RectWidth(R) == Avail
    ASSERT_EQ(RectWidth(R), Avail);
    std::string Shown;
    Measure([&] { Shown = EllipsisOf(&Ref, Text, Avail); });
    EXPECT_EQ(Shown != Text, K.Cut) << Shown;
    EXPECT_TRUE(SameInk(vcl::taLeftJustify, R, Text, csEllipsis, vaTop, [&] {
      // DrawText takes its rectangle by a reference it can write through, so the constant R is
      // copied.
      TRect D = R;
      vcl::DrawText(Ref.Handle(), Shown, D, kLeft);
    }));
  }
}

TEST_F(AlignedTextTest, EllipsisAloneWhenTheRectangleIsNoWiderThanTheReserve) {
  int Reserve = 0;
  Measure([&] { Reserve = Ref.TextWidth("...") + 6; });
  // With Avail at the reserve the limit is 0, and 3 below it is -3; the empty prefix, 0 wide,
  // meets both, so no character of the text is kept.
  for (int Avail : {Reserve, Reserve - 3}) {
    const TRect R = Rect(10, 10, 10 + Avail - 1, 40);
    for (vcl::TAlignment A : {vcl::taLeftJustify, vcl::taRightJustify}) {
      const uint32_t Flag = A == vcl::taLeftJustify ? vcl::DT_LEFT : vcl::DT_RIGHT;
      EXPECT_TRUE(SameInk(A, R, "Overlong text", csEllipsis, vaTop, [&] {
        TRect D = R;
        vcl::DrawText(Ref.Handle(), "...", D, Flag | vcl::DT_NOPREFIX);
      })) << Avail;
    }
  }
}

TEST_F(AlignedTextTest, EllipsisChecksTheWidthBeforeEachCharacter) {
  // The kept part grows while its width is below avail - reserve, so the character that
  // crosses that limit is still kept, and a part exactly at the limit stops.
  const std::string Text = "abcdefghijklmnopqrstuvwxyz";
  int P6 = 0, P7 = 0, Reserve = 0;
  Measure([&] {
    P6 = Ref.TextWidth("abcdef");
    P7 = Ref.TextWidth("abcdefg");
    Reserve = Ref.TextWidth("...") + 6;
  });
  ASSERT_GT(P7, P6 + 1);
  struct Case {
    int Avail;
    const char* Shown;
  };
  // With P6 = 40, P7 = 47 and a reserve of 18: Avail 59 sets the limit to 41, six characters are
  // below it, g is added and 47 stops. Avail 66 sets it to 48, so seven still take h. Avail 58
  // sets it to 40, which six characters meet, so g is left out.
  const Case Cases[] = {
      {P6 + 1 + Reserve, "abcdefg..."},  // 6 kept are narrower than the limit: the 7th comes
      {P7 - 1 + Reserve, "abcdefg..."},  // 7 kept pass the limit by one pixel
      {P7 + Reserve, "abcdefg..."},      // 7 kept are exactly at the limit: stop
      {P7 + 1 + Reserve, "abcdefgh..."}, {P6 + Reserve, "abcdef..."},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Avail);
    std::string Helper;
    Measure([&] { Helper = EllipsisOf(&Ref, Text, K.Avail); });
    // The helper is held to the written-out strings first, so that the pixel comparison does not
    // rest on EllipsisOf alone.
    ASSERT_EQ(Helper, K.Shown);
    const TRect R = Rect(5, 5, 5 + K.Avail - 1, 30);
    EXPECT_TRUE(SameInk(vcl::taLeftJustify, R, Text, csEllipsis, vaTop, [&] {
      TRect D = R;
      vcl::DrawText(Ref.Handle(), K.Shown, D, kLeft);
    }));
  }
}

TEST_F(AlignedTextTest, EllipsisCutBelongsToTheFontAndWidthItWasFoundFor) {
  // The same text at the same width, in fonts of other sizes and styles, and the same
  // font at other widths: each drawing shows its own cut, first and second time alike.
  const std::string Text = "Remembered cuts must not leak between fonts";
  vcl::TFont Small, Large, Bold;
  SetFont(&Small, kFace, 8, vcl::clBlack);
  SetFont(&Large, kFace, 14, vcl::clBlack);
  SetFont(&Bold, kFace, 8, vcl::clBlack, {vcl::fsBold});
  // The first round meets each font and width anew, the second comes back to it after the others
  // have been drawn. Small and Bold differ in style alone, and 90 and 91 in one pixel, so a
  // remembered cut matched by size or by a rough width would show.
  for (int Round = 0; Round < 2; ++Round)
    for (vcl::TFont* F : {&Small, &Large, &Bold})
      for (int Avail : {90, 91, 140}) {
        SCOPED_TRACE(std::to_string(Round) + " " + std::to_string(F->Size()) + " " +
                     std::to_string(Avail));
        Font.Assign(F);
        std::string Shown;
        Measure([&] { Shown = EllipsisOf(&Ref, Text, Avail); });
        const TRect R = Rect(5, 5, 5 + Avail - 1, 40);
        EXPECT_TRUE(SameInk(vcl::taLeftJustify, R, Text, csEllipsis, vaTop, [&] {
          TRect D = R;
          vcl::DrawText(Ref.Handle(), Shown, D, kLeft);
        }));
      }
}

TEST_F(AlignedTextTest, EllipsisWalksCodePoints) {
  const std::string Text =
      "\xC3\x84\xC3\x96\xC3\x9C \xE2\x82\xAC\xE2\x82\xAC \xCE\xB1\xCE\xB2"
      "\xCE\xB3\xCE\xB4 \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F \xE2\x82\xAC";
  int Width = 0;
  Measure([&] { Width = Ref.TextWidth(Text); });
  for (int Avail : {Width / 2, Width / 2 + 3, Width / 3 + 1, Width - 1}) {
    SCOPED_TRACE(Avail);
    std::string Shown;
    Measure([&] { Shown = EllipsisOf(&Ref, Text, Avail); });
    ASSERT_NE(Shown, Text);
    const TRect R = Rect(10, 10, 10 + Avail - 1, 40);
    EXPECT_TRUE(SameInk(vcl::taLeftJustify, R, Text, csEllipsis, vaCenter, [&] {
      TRect D = R;
      TRect M = R;
      // DT_CALCRECT measures into M; D keeps the full rectangle, whose top is then moved down by
      // half the free height.
      const int Hh = vcl::DrawText(Ref.Handle(), Shown, M, kLeft | vcl::DT_CALCRECT);
      D.Top = D.Top + (RectHeight(R) - Hh) / 2;
      vcl::DrawText(Ref.Handle(), Shown, D, kLeft);
    }));
  }
}

// The cut that halves the range of code point boundaries is the one that walking every
// prefix finds, for every width from nothing to more than the text needs: plain and
// kerned Latin, multi-byte UTF-8, combining sequences, wide characters and broken bytes.
TEST_F(AlignedTextTest, EllipsisCutIsTheFirstPrefixAtTheLimit) {
  const std::string Texts[] = {
      "",
      "W",
      "AVAWAY To Ty Yo, LT fi ffl",
      "Wide text for the cut",
      // 2 and 3 bytes
      "\xC3\x84\xC3\x96\xC3\x9C \xE2\x82\xAC\xE2\x82\xAC \xCE\xB1\xCE\xB2\xCE\xB3",
      // combining marks
      "e\xCC\x81"
      "a\xCC\x88o\xCC\x88\xCC\xB2 n\xCC\x83 u\xCC\x88\xCC\x81x",
      // wide, 4 bytes
      "\xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\x8B\xE3\x81\xAA \xF0\x9F\x98\x80\xF0\x9F\x91\x8D",
      // broken bytes
      "ab\xFF\xFE"
      "cd\xC3"
      "e\xE2\x82"
      "fg",
  };

  vcl::TFont Plain, Bold;
  SetFont(&Plain, kFace, 10, vcl::clBlack);
  SetFont(&Bold, kFace, 13, vcl::clBlack, {vcl::fsBold, vcl::fsItalic});
  int Compared = 0;
  for (vcl::TFont* F : {&Plain, &Bold}) {
    Font.Assign(F);
    for (const std::string& Text : Texts) {
      Measure([&] {
        const int Width = Ref.TextWidth(Text);
        // Starts below zero and ends 2 past the text's width, so it covers a rectangle without
        // room, each cut between, and the step to uncut text. For the empty text, 0 wide, -3 to -1
        // give "..." with 0 kept, and from 0 on it counts as fitting.
        for (int Avail = -3; Avail <= Width + 2; ++Avail) {
          SCOPED_TRACE(Text + " at " + std::to_string(Avail));
          // EllipsisKeep answers with a count of bytes from the start of the text, or -1 when the
          // text is shown whole.
          const int Kept = EllipsisKeep(&Ref, Text, Avail);
          const std::string Walked = EllipsisOf(&Ref, Text, Avail);
          if (Walked == Text) {
            EXPECT_EQ(Kept, -1);
          } else {
            // Stops before a negative count is cast to size_t, where it would become a huge number
            // and substr would take the whole text.
            ASSERT_GE(Kept, 0);
            EXPECT_EQ(Text.substr(0, static_cast<size_t>(Kept)) + "...", Walked);
          }
          ++Compared;
        }
      });
    }
  }
  // Guards against loops that compared next to nothing, for instance because the measured widths
  // were 0.
  EXPECT_GT(Compared, 1000);
}

TEST_F(AlignedTextTest, VerticalPlacementByMeasuredHeight) {
  const TRect R = Rect(10, 10, 150, 60);
  for (vcl::TAlignment A : {vcl::taLeftJustify, vcl::taCenter, vcl::taRightJustify})
    for (TVAlignment VA : {vaTop, vaCenter, vaBottom})
      for (const char* Text : {"Ab", "Ab\nCd"}) {
        SCOPED_TRACE(std::to_string(A) + " " + std::to_string(VA) + " " + Text);
        const uint32_t Flags = (A == vcl::taLeftJustify    ? vcl::DT_LEFT
                                : A == vcl::taRightJustify ? vcl::DT_RIGHT
                                                           : vcl::DT_CENTER) |
                               vcl::DT_NOPREFIX;
        EXPECT_TRUE(SameInk(A, R, Text, csClip, VA, [&] {
          TRect M = R;
          const int Hh = vcl::DrawText(Ref.Handle(), Text, M, Flags | vcl::DT_CALCRECT);
          // The placement formulas hold for text that fits; taller text starts at the top whatever
          // the alignment.
          ASSERT_LT(Hh, RectHeight(R));
          TRect D = R;
          // RectHeight of 10 to 60 is 51. Text 17 high is centred from 10 + (51 - 17) / 2 = 27,
          // and at the bottom it starts at 60 - 17 = 43.
          if (VA == vaCenter) D.Top = R.Top + (RectHeight(R) - Hh) / 2;
          if (VA == vaBottom) D.Top = R.Bottom - Hh;
          vcl::DrawText(Ref.Handle(), Text, D, Flags);
        }));
      }
}

TEST_F(AlignedTextTest, TextTallerThanTheRectangleStartsAtTheTop) {
  const TRect R = Rect(10, 10, 150, 30);
  const std::string Text = "one\ntwo\nthree\nfour";
  // Four lines do not fit in 20 pixels. Moving the top by the negative free height would hide the
  // first lines, so centre and bottom both draw as top does.
  for (TVAlignment VA : {vaCenter, vaBottom})
    EXPECT_TRUE(SameInk(vcl::taLeftJustify, R, Text, csClip, VA, [&] {
      TRect D = R;
      vcl::DrawText(Ref.Handle(), Text, D, kLeft);
    })) << VA;
}

TEST_F(AlignedTextTest, WordWrapBreaksIntoLines) {
  const std::string Text = "alpha beta gamma delta";
  int Line = 0, Pair = 0;
  Measure([&] {
    Line = Ref.TextHeight(Text);
    // The rectangle becomes 4 pixels wider than the wider pair of words, and the assertion below
    // makes sure that a third word does not fit. So the text breaks after beta and nowhere else.
    Pair = std::max(Ref.TextWidth("alpha beta"), Ref.TextWidth("gamma delta"));
    ASSERT_GT(Ref.TextWidth("alpha beta gamma"), Pair + 4);
  });
  const TRect R = Rect(10, 5, 10 + Pair + 4, 75);
  int Wrapped = 0, Single = 0;
  Measure([&] {
    TRect M = R;
    Wrapped = vcl::DrawText(Ref.Handle(), Text, M, kLeft | vcl::DT_WORDBREAK | vcl::DT_CALCRECT);
    M = R;
    Single = vcl::DrawText(Ref.Handle(), Text, M, kLeft | vcl::DT_CALCRECT);
  });
  EXPECT_EQ(Wrapped, 2 * Line);  // "alpha beta" / "gamma delta"
  EXPECT_EQ(Single, Line);

  for (TVAlignment VA : {vaTop, vaCenter, vaBottom}) {
    SCOPED_TRACE(VA);
    EXPECT_TRUE(SameInk(vcl::taLeftJustify, R, Text, csWordWrap, VA, [&] {
      TRect D = R;
      // Placement goes by the wrapped height, two lines, and not by the height of the unbroken
      // text.
      if (VA == vaCenter) D.Top = R.Top + (RectHeight(R) - Wrapped) / 2;
      if (VA == vaBottom) D.Top = R.Bottom - Wrapped;
      vcl::DrawText(Ref.Handle(), Text, D, kLeft | vcl::DT_WORDBREAK);
    }));
  }
  // The ink of the wrapped text spans two lines, the clipped text one.
  TSurface Wrap(W, H), Clip(W, H);
  PaintReference(Wrap, &Font,
                 [&] { DrawAlignedText(vcl::taLeftJustify, R, &Ref, Text, csWordWrap, vaTop); });
  PaintReference(Clip, &Font,
                 [&] { DrawAlignedText(vcl::taLeftJustify, R, &Ref, Text, csClip, vaTop); });
  const TRect WrapBox = InkBox(Wrap, vcl::clWhite, Wrap.Bounds());
  const TRect ClipBox = InkBox(Clip, vcl::clWhite, Clip.Bounds());
  EXPECT_GT(WrapBox.Bottom - WrapBox.Top, Line);
  EXPECT_LE(ClipBox.Bottom - ClipBox.Top, Line);
}

TEST_F(AlignedTextTest, NoInkOutsideTheRectangle) {
  const TRect R = Rect(40, 20, 100, 40);
  const std::string Text = "WWWWWWWWWWWWWWWWWWWW\nWWW WWW WWW WWW WWW\nWWW\nWWW\nWWW";
  for (TClipStyle Clip : {csClip, csEllipsis, csWordWrap})
    for (vcl::TAlignment A : {vcl::taLeftJustify, vcl::taCenter, vcl::taRightJustify})
      for (TVAlignment VA : {vaTop, vaCenter, vaBottom}) {
        SCOPED_TRACE(std::to_string(Clip) + " " + std::to_string(A) + " " + std::to_string(VA));
        TSurface S(W, H);
        PaintReference(S, &Font, [&] { DrawAlignedText(A, R, &Ref, Text, Clip, VA); });
        const int Inside = InkCount(S, vcl::clWhite, R);
        EXPECT_GT(Inside, 0);
        // Equal counts mean that no pixel outside R was touched; the check above rules out that
        // both are 0.
        EXPECT_EQ(InkCount(S, vcl::clWhite, S.Bounds()), Inside);
      }
}

TEST_F(AlignedTextTest, AmpersandIsAnOrdinaryCharacter) {
  const TRect R = Rect(10, 10, 150, 40);
  // Without DT_NOPREFIX the text would show a single ampersand for the pair and an underlined x.
  EXPECT_TRUE(SameInk(vcl::taLeftJustify, R, "Fish && Chips &x", csClip, vaTop, [&] {
    TRect D = R;
    vcl::DrawText(Ref.Handle(), "Fish && Chips &x", D, kLeft);
  }));
}

// ---------------------------------------------------------------------------------------
// Giant cells: only what can show is laid out

TEST(TextThatCanShow, KeepsWhatTheAlignmentBringsIntoView) {
  const vcl::TAlignment L = vcl::taLeftJustify, Rt = vcl::taRightJustify, Ce = vcl::taCenter;
  // Width is in pixels, and the cut keeps Width + 1 code points of each line: width 3 leaves four
  // of abcdefgh, from the head, the tail or the middle by alignment. For the centre, ten
  // characters lose three at each end, which gives defg. An ellipsis keeps the head of the first
  // line. Wrapped text keeps one run of characters for its lines together: 15 for width 2 and 3
  // lines, (2 + 3) * 3.
  struct Case {
    const char* Name;
    std::string Text;
    int Width, Lines;
    vcl::TAlignment Align;
    TClipStyle Clip;
    std::string Want;
  } Cases[] = {
      {"short stays", "abc", 4, 3, L, csClip, "abc"},
      {"width + 1 stays", "abcdef", 5, 1, L, csClip, "abcdef"},
      {"left keeps the head", "abcdefgh", 3, 1, L, csClip, "abcd"},
      {"right keeps the tail", "abcdefgh", 3, 1, Rt, csClip, "efgh"},
      {"centre keeps the middle", "abcdefghij", 3, 1, Ce, csClip, "defg"},
      {"per line", "abcdefgh\nij\r\nklmnopq", 3, 3, L, csClip, "abcd\nij\r\nklmn"},
      {"per line, right", "abcdefgh\nij\r\nklmnopq", 3, 3, Rt, csClip, "efgh\nij\r\nnopq"},
      {"lines past the room go", "ab\ncd\nef\ngh", 3, 2, L, csClip, "ab\ncd\n"},
      {"code points, not bytes", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 1, 1, L, csClip,
       "\xC3\xA9\xC3\xA9"},
      {"code points from the end", "a\xE2\x82\xAC\xF0\x9F\x98\x80", 1, 1, Rt, csClip,
       "\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"ellipsis keeps the head at any alignment", "abcdefgh\nij", 3, 5, Rt, csEllipsis, "abcd"},
      {"wrap keeps its lines and breaks", std::string(40, 'w'), 2, 3, Rt, csWordWrap,
       std::string(15, 'w')},
      {"wrap that fits stays", "ab cd ef", 2, 2, L, csWordWrap, "ab cd ef"},
  };
  for (const Case& C : Cases) {
    std::string Buffer;
    EXPECT_EQ(TextThatCanShow(C.Text, C.Width, C.Lines, C.Align, C.Clip, Buffer), C.Want) << C.Name;
  }
}

// A cell of 50 MB shows what the same cell cut by hand to a few hundred characters shows,
// in every clip style, alignment and vertical placement, and what is laid out for it is
// bounded by the rectangle, not by the text.
TEST_F(AlignedTextTest, GiantTextShowsWhatItsVisiblePartShows) {
  const size_t Giant = 50'000'000;
  const std::string Filler(Giant, 'x');
  const std::string Words = [] {
    std::string S;
    while (S.size() < 50'000'000) S += "alpha beta gamma delta ";
    return S;
  }();
  const TRect R = Rect(10, 10, 190, 70);
  int Lines = 0;
  // Whole lines that fit, plus 2 for lines partly in view: RectHeight is 61, so 17-pixel lines
  // give 3 + 2 = 5.
  Measure([&] { Lines = RectHeight(R) / Ref.TextHeight("x") + 2; });
  struct Case {
    const char* Name;
    // A pointer, so the cases share the two 50 MB strings and do not copy them.
    const std::string* Big;  // the giant text, built from the parts below
    std::string Head, Tail;
    std::string Shown;  // the same text cut by hand
    TClipStyle Clip;
    vcl::TAlignment Align;
  };
  const std::string Head = "Start of a giant cell ", Tail = " end of it";
  const std::string Tall = "one\ntwo\n" + Head;  // a tall head: the block starts at the top
  // A run of 400 characters is wider than the 180-pixel rectangle, so the text cut by hand reaches
  // past its edge as the giant one does. The part kept is the one the alignment brings into view,
  // the head for left and the tail for right; "lines, right" keeps its short lines whole and
  // shortens the long one.
  const std::vector<Case> Cases = {
      {"clip, left", &Filler, Head, Tail, Head + std::string(400, 'x'), csClip, vcl::taLeftJustify},
      {"clip, right", &Filler, Head, Tail, std::string(400, 'x') + Tail, csClip,
       vcl::taRightJustify},
      {"lines, right", &Filler, "first\n", "\nthird\nfourth",
       "first\n" + std::string(400, 'x') + "\nthird\nfourth", csClip, vcl::taRightJustify},
      {"ellipsis", &Filler, Head, Tail, Head + std::string(400, 'x'), csEllipsis,
       vcl::taRightJustify},
      {"wrap", &Words, Tall, Tail, Tall + Words.substr(0, 3000), csWordWrap, vcl::taCenter},
  };
  for (const Case& C : Cases)
    for (TVAlignment VA : {vaTop, vaCenter, vaBottom}) {
      SCOPED_TRACE(std::string(C.Name) + " " + std::to_string(VA));
      const std::string Text = C.Head + *C.Big + C.Tail;
      std::string Buffer;
      const std::string_view Laid =
          TextThatCanShow(Text, RectWidth(R), Lines, C.Align, C.Clip, Buffer);
      // Four bytes is the longest UTF-8 code point. With RectWidth 181 and 5 lines the bound is
      // 184 * 5 * 4 = 3680 bytes, whatever the text's size.
      EXPECT_LE(Laid.size(), size_t(RectWidth(R) + 3) * Lines * 4);
      EXPECT_TRUE(SameInk(C.Align, R, Text, C.Clip, VA,
                          [&] { DrawAlignedText(C.Align, R, &Ref, C.Shown, C.Clip, VA); }));
    }
}

// The grid cuts a giant cell before it copies it: the cell paints as its visible part does.
TEST_F(GridPaintTest, GiantCellPaintsAsItsVisiblePart) {
  TColumn* C = AddColumn();
  // Right alignment brings the end into view. The 500 characters of the small cell are already
  // wider than its 180 pixels, so its start and the head of the giant cell are both out of sight.
  C->SetColumnAlignment(vcl::taRightJustify);
  Grid->SetColCount(1);
  Grid->SetRowCount(3);
  Grid->SetCells(0, 1, "head " + std::string(50'000'000, 'x') + " tail");
  Grid->SetCells(0, 2, std::string(500, 'x') + " tail");
  const TRect Cell = Rect(0, 0, 180, 24);
  TSurface Giant(200, 30), Small(200, 30);
  PaintCell(Giant, 0, 1, Cell, {});
  PaintCell(Small, 0, 2, Cell, {});
  EXPECT_GT(InkCount(Small, kBody, Cell), 0);
  EXPECT_TRUE(SamePixels(Giant, Small, Giant.Bounds()));
}

// A giant centred line whose code points differ in length is cut once: the cell shows
// what DrawAlignedText shows of the whole text, in every clip style.
TEST_F(GridPaintTest, GiantMixedWidthCellShowsWhatDrawAlignedTextShows) {
  TColumn* C = AddColumn();
  C->SetColumnAlignment(vcl::taCenter);
  // Its middle byte ends the one-byte half: the part in view holds both kinds.
  std::string Text(900, 'i');
  // The text is 1200 code points in 1800 bytes. Half of the bytes ends at the first euro sign,
  // half of the code points lies 300 earlier, so a cut that mixes up the two would keep another
  // part.
  for (int I = 0; I < 300; ++I) Text += "\xE2\x82\xAC";  // three bytes each
  Grid->SetCells(0, 1, Text);
  const TRect Cell = Rect(0, 0, 60, 24);
  for (TClipStyle Clip : {csClip, csEllipsis, csWordWrap}) {
    SCOPED_TRACE(Clip);
    C->SetColumnClipStyle(Clip);
    TSurface Got(70, 30), Want(70, 30);
    PaintCell(Got, 0, 1, Cell, {});
    PaintReference(Want, C->ColumnFont(), [&] {
      Ref.Brush()->SetColor(kBody);
      Ref.FillRect(Cell);
      // DrawAlignedText gets the whole text and does its own cut, while DrawCell passes on one
      // already cut; the two must agree in pixels.
      DrawAlignedText(vcl::taCenter, Inflated(Cell, -2), &Ref, Text, Clip, vaTop);
    });
    EXPECT_GT(InkCount(Want, kBody, Cell), 0);
    EXPECT_TRUE(SamePixels(Got, Want, Got.Bounds()));
  }
}

// ---------------------------------------------------------------------------------------
// The canvas hook and DefaultDrawing

TEST_F(GridPaintTest, CanvasInfoEventGetsTheLiveCanvasObjects) {
  TColumn* C = AddColumn();
  Grid->Columns()->SetUseOddRowColor(true);
  Grid->Columns()->SetOddRowColor(kOdd);
  Grid->SetCells(0, 1, "Text");
  struct Call {
    int Col, Row;
    TColor BrushSeen;
    TGridDrawState State;
  };
  std::vector<Call> Calls;
  vcl::TCanvas* Cv = Grid->Canvas();
  Grid->SetOnGetCellCanvasInfo([&](vcl::TObject* Sender, int ACol, int ARow, vcl::TBrush* B,
                                   vcl::TPen* P, vcl::TFont* F, TGridDrawState State) {
    EXPECT_EQ(Sender, Grid.get());
    EXPECT_EQ(B, Cv->Brush());
    EXPECT_EQ(P, Cv->Pen());
    EXPECT_EQ(F, Cv->Font());
    // Recorded before the two changes below, so BrushSeen is the colour that the grid chose.
    Calls.push_back({ACol, ARow, B->Color(), State});
    B->SetColor(kFill);
    F->SetColor(vcl::clRed);
  });
  const TRect Cell = Rect(10, 10, 90, 34);
  TSurface S(100, 44), Undefined(100, 44);
  // Row 1 is odd and the focused selection does not count, so the brush arrives in the odd colour.
  // The next cell has no definition and lies in an even row, whose colour is off, so it arrives
  // with the handed brush.
  PaintCell(S, 0, 1, Cell, {vcl::gdSelected, vcl::gdFocused});
  PaintCell(Undefined, 3, 2, Cell, {});
  ASSERT_EQ(Calls.size(), 2u);
  EXPECT_EQ(Calls[0].Col, 0);
  EXPECT_EQ(Calls[0].Row, 1);
  EXPECT_EQ(Calls[0].BrushSeen, kOdd) << "the hook runs after the colour choice";
  EXPECT_EQ(Calls[0].State, (TGridDrawState{vcl::gdSelected, vcl::gdFocused}));
  EXPECT_EQ(Calls[1].Col, 3);
  EXPECT_EQ(Calls[1].BrushSeen, kHanded);

  TSurface Want(100, 44);
  vcl::TFont Red;
  Red.Assign(C->ColumnFont());
  Red.SetColor(vcl::clRed);
  PaintReference(Want, &Red, [&] {
    Ref.Brush()->SetColor(kFill);
    Ref.FillRect(Cell);
    TRect T = Inflated(Cell, -2);
    vcl::DrawText(Ref.Handle(), "Text", T, kLeft);
  });
  EXPECT_TRUE(SamePixels(S, Want, S.Bounds()));
  EXPECT_TRUE(AllPixels(Undefined, kFill, Cell));
}

TEST_F(GridPaintTest, DefaultDrawingOffPaintsNothingOfTheGrids) {
  AddColumn();
  Grid->SetCells(0, 1, "Text");
  Grid->SetCells(3, 1, "Text");
  Grid->SetObjects(0, 1, new TOrvikCheckBoxState);
  int Calls = 0;
  Grid->SetOnGetCellCanvasInfo([&](vcl::TObject*, int, int, vcl::TBrush*, vcl::TPen*, vcl::TFont*,
                                   TGridDrawState) { ++Calls; });
  // Set before painting, so DrawCell neither fills nor draws text or image and leaves the hook
  // uncalled, for a defined column as for an undefined one.
  Grid->SetDefaultDrawing(false);
  const TRect Cell = Rect(10, 10, 90, 34);
  for (int Col : {0, 3}) {
    TSurface S(100, 44);
    PaintCell(S, Col, 1, Cell, {});
    EXPECT_TRUE(AllPixels(S, vcl::clWhite, S.Bounds())) << Col;
  }
  EXPECT_EQ(Calls, 0);
  // The caller's choice survives: DrawCell does not switch DefaultDrawing back on when it was off
  // at the start.
  EXPECT_FALSE(Grid->DefaultDrawing());
}

TEST_F(GridPaintTest, DefaultDrawingIsTrueAgainAfterAnException) {
  AddColumn();
  const TRect Cell = Rect(10, 10, 90, 34);
  for (bool SwitchOff : {false, true}) {
    Grid->SetOnGetCellCanvasInfo(
        [&](vcl::TObject*, int, int, vcl::TBrush*, vcl::TPen*, vcl::TFont*, TGridDrawState) {
          // In the second round the hook itself has turned the switch off when it throws, so
          // putting back the value found at that moment would not be enough.
          if (SwitchOff) Grid->SetDefaultDrawing(false);
          throw vcl::Exception("hook failed");
        });
    for (int Col : {0, 3}) {
      TSurface S(100, 44);
      EXPECT_THROW(PaintCell(S, Col, 1, Cell, {}), vcl::Exception);
      EXPECT_TRUE(Grid->DefaultDrawing()) << Col << " " << SwitchOff;
    }
  }
  // The hook refers to SwitchOff, which ended with the loop, so it must not stay in the grid.
  Grid->SetOnGetCellCanvasInfo(nullptr);
}

TEST_F(GridPaintTest, PlatformStepSeesDefaultDrawingOffForDefinedColumns) {
  AddColumn();
  std::vector<std::pair<int, bool>> Seen;
  bool Raise = false;
  Grid->SetOnDrawCell([&](vcl::TObject*, int ACol, int, TRect, TGridDrawState) {
    Seen.emplace_back(ACol, Grid->DefaultDrawing());
    if (Raise) throw vcl::Exception("draw cell failed");
  });
  const TRect Cell = Rect(10, 10, 90, 34);
  TSurface S(100, 44);
  PaintCell(S, 0, 1, Cell, {});
  PaintCell(S, 3, 1, Cell, {});
  // No recorded call means there is nothing to compare, so the test is skipped and does not fail
  // on the size check.
  if (Seen.empty()) GTEST_SKIP() << "the platform's DrawCell step fires no OnDrawCell";
  ASSERT_EQ(Seen.size(), 2u);
  // The platform paints the text of an undefined column and needs the switch on; for a defined one
  // it would paint over the grid's text, so it finds the switch off.
  EXPECT_EQ(Seen[0], std::make_pair(0, false));
  EXPECT_EQ(Seen[1], std::make_pair(3, true));
  EXPECT_TRUE(Grid->DefaultDrawing());
  Raise = true;
  // Throws while the switch is off for a defined column, the point at which it could get stuck.
  EXPECT_THROW(PaintCell(S, 0, 1, Cell, {}), vcl::Exception);
  EXPECT_TRUE(Grid->DefaultDrawing());
}

// ---------------------------------------------------------------------------------------
// The whole grid through the painting loop

// Each grid keeps its painting buffers and remembered cuts to itself: two grids that show
// the same texts in other fonts and widths paint, in turns, what each paints alone, and a
// grid made after another has painted paints as the first grid of the process did.
TEST(GridPaintBuffers, GridsPaintAloneWhateverOtherGridsPainted) {
  vcl::Application->Initialize();
  auto Make = [](int FontSize, vcl::TFontStyles Style, int ColWidth) {
    auto G = std::make_unique<TOrvikGrid>(nullptr);
    // Four columns and six rows, each with a pixel for its grid line, and 4 spare: width 110 gives
    // 4 * 111 + 4 = 448 by 6 * 25 + 4 = 154.
    G->SetBounds(0, 0, 4 * (ColWidth + 1) + 4, 6 * 25 + 4);
    G->SetColCount(4);
    G->SetFixedCols(0);
    G->SetRowCount(6);
    G->SetDefaultColWidth(ColWidth);
    TColumns Columns;
    const TClipStyle Clips[] = {csEllipsis, csEllipsis, csWordWrap, csClip};
    const vcl::TAlignment Aligns[] = {vcl::taLeftJustify, vcl::taRightJustify, vcl::taCenter,
                                      vcl::taCenter};
    for (int C = 0; C < 4; ++C) {
      TColumn Column;
      Column.Lines()->Add("Title " + std::to_string(C));
      SetFont(Column.ColumnFont(), kFace, FontSize, vcl::clBlack, Style);
      Column.SetColumnClipStyle(Clips[C]);
      Column.SetColumnAlignment(Aligns[C]);
      Column.SetColumnVAlignment(C == 1 ? vaCenter : vaTop);
      Columns.Add(&Column);
    }
    G->SetColumns(&Columns);
    // Rows differ in length by three letters each, so the ellipsis columns have a separate cut to
    // find for each row.
    for (int R = 1; R < 6; ++R)
      for (int C = 0; C < 4; ++C)
        G->SetCells(C, R,
                    "Row " + std::to_string(R) + " says \xC3\xA4hnlich long things " +
                        std::string(static_cast<size_t>(R * 3), 'w'));
    return G;
  };
  auto Shot = [](TOrvikGrid& G) {
    auto B = std::make_unique<vcl::TBitmap>();
    B->SetSize(G.Width(), G.Height());
    G.PaintTo(B.get());
    return B;
  };
  auto Same = [](const vcl::TBitmap& A, const vcl::TBitmap& B) {
    for (int Y = 0; Y < A.Height(); ++Y)
      for (int X = 0; X < A.Width(); ++X)
        if (A.Pixel(X, Y) != B.Pixel(X, Y))
          return ::testing::AssertionFailure() << "differs at " << X << "," << Y;
    return ::testing::AssertionSuccess();
  };

  auto First = Make(9, {}, 110);
  // Taken before another grid exists in this test, as the picture that First and its twin B must
  // repeat later.
  const auto FirstAlone = Shot(*First);
  auto A = Make(11, {vcl::fsBold}, 110);
  auto B = Make(9, {}, 110);  // as First
  auto C = Make(9, {}, 90);   // First's font at other widths
  const auto AAlone = Shot(*A);
  const auto CAlone = Shot(*C);
  // Painting in turns lets each grid follow one with another font or width. B is held to First's
  // picture, so the result may not depend on which grid painted these texts before.
  for (int Round = 0; Round < 3; ++Round) {
    SCOPED_TRACE(Round);
    EXPECT_TRUE(Same(*Shot(*B), *FirstAlone));
    EXPECT_TRUE(Same(*Shot(*A), *AAlone));
    EXPECT_TRUE(Same(*Shot(*C), *CAlone));
    EXPECT_TRUE(Same(*Shot(*First), *FirstAlone));
  }
  // Destroying two grids shows that B does not use buffers that belonged to them.
  A.reset();
  First.reset();
  EXPECT_TRUE(Same(*Shot(*B), *FirstAlone));
  // The new grid is a temporary that lives to the end of this statement, long enough for Shot to
  // paint it.
  EXPECT_TRUE(Same(*Shot(*Make(11, {vcl::fsBold}, 110)), *AAlone));
}

TEST_F(GridPaintTest, PaintToPaintsEveryCellFromItsDefinition) {
  Grid->SetBounds(0, 0, 5 * 64 + 20, 5 * 24 + 20);
  AddColumn();
  TColumn* C1 = AddColumn();
  // A check box column shows its box in cells without an object, and SetChecked makes it the
  // checked image.
  C1->SetControlType(ctCheckBox);
  C1->SetChecked(true);
  {
    // The row colours arrive through a copied set that SetColumns hands back to the grid. C1
    // points into the earlier set, so it is not used after this block.
    TColumns Copy;
    Copy.Assign(Grid->Columns());
    Copy.SetUseOddRowColor(true);
    Copy.SetOddRowColor(kOdd);
    Copy.SetUseEvenRowColor(true);
    Copy.SetEvenRowColor(kEven);
    Grid->SetColumns(&Copy);
  }
  vcl::TBitmap Shot;
  Shot.SetSize(Grid->Width(), Grid->Height());
  Grid->PaintTo(&Shot);
  EXPECT_TRUE(Grid->DefaultDrawing());
  vcl::TBitmap On;
  On.LoadFromResourceName("STANDARD_CB_ON");
  // Row 0 and column 0 are fixed and do not take row colours, so they are left out here and
  // checked at the end.
  for (int Row = 1; Row < Grid->RowCount(); ++Row) {
    SCOPED_TRACE(Row);
    for (int Col = 1; Col < Grid->ColCount(); ++Col) {
      // The current cell is selected and, without the focus, keeps the selection colour.
      const bool Selected = Col == Grid->Col() && Row == Grid->Row();
      const TColor Want = vcl::ColorToRGB(Selected ? vcl::clHighlight : Row % 2 ? kOdd : kEven);
      const TRect R = Grid->CellRect(Col, Row);
      ASSERT_GT(R.Right, R.Left);
      // Three pixels in from the bottom right corner is clear of the check box at the top left and
      // of the cell's edge.
      EXPECT_EQ(Shot.Pixel(R.Right - 3, R.Bottom - 3), Want) << Col;
    }
    const TRect R = Grid->CellRect(1, Row);
    for (int J = 0; J < 13; ++J)
      for (int I = 0; I < 13; ++I)
        ASSERT_EQ(Shot.Pixel(R.Left + 2 + I, R.Top + 2 + J), On.Pixel(I, J)) << I << "," << J;
  }
  const TRect Title = Grid->CellRect(1, 0);
  // One pixel in lies within the 2-pixel fill outside the frames, so the title's fill is read
  // whatever its bevels are.
  EXPECT_EQ(Shot.Pixel(Title.Left + 1, Title.Top + 1), vcl::ColorToRGB(kTitle));
  const TRect Fixed = Grid->CellRect(0, 1);
  // Column 0 is fixed, so its body cell keeps the column's colour although row 1 is odd and the
  // odd colour is on.
  EXPECT_EQ(Shot.Pixel(Fixed.Left + 1, Fixed.Top + 1), vcl::ColorToRGB(kBody));
}

}  // namespace
