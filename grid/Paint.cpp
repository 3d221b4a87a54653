// Cell painting of TOrvikGrid: colours, the application's canvas hook, the fill, the cell's
// picture or check-box image, and the title lines or body text of a defined column.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "grid/OrvikGrd.h"
#include "grid/private/CellPainter.h"
#include "platform/core/Utf8.h"
#include "platform/graphics/Windows.h"

namespace orvik {

namespace {

constexpr int ObjectMargin = 2;
constexpr int TextInset = 2;
constexpr int TitleInset = 1;
constexpr int TitleLineGap = 2;
constexpr int EllipsisGap = 6;
const std::string EllipsisMark = "...";

uint32_t AlignmentFlag(vcl::TAlignment Alignment) {
  switch (Alignment) {
    case vcl::taRightJustify: return vcl::DT_RIGHT;
    case vcl::taCenter: return vcl::DT_CENTER;
    case vcl::taLeftJustify: break;
  }
  return vcl::DT_LEFT;
}

void DrawBevel(vcl::TCanvas* Canvas, vcl::TRect& T, vcl::TBevelCut Cut, int Width) {
  switch (Cut) {
    case vcl::bvLowered:
      vcl::Frame3D(Canvas, T, vcl::clBtnShadow, vcl::clBtnHighlight, Width);
      break;
    case vcl::bvRaised:
      vcl::Frame3D(Canvas, T, vcl::clBtnHighlight, vcl::clBtnShadow, Width);
      break;
    case vcl::bvNone:
    case vcl::bvSpace: break;
  }
}

// The characters of Text that the ellipsis style keeps in Avail pixels, in bytes, or -1
// when the whole text fits. The width is checked before each character is added, so the
// kept part may pass Avail - Reserve by one character; the drawing clips what crosses.
// The cut is the first code point boundary whose prefix is at least Avail - Reserve
// wide (or the text's end). Each code point adds an advance that is not negative, so a
// longer prefix is never narrower than a shorter one and the cut is found by halving the
// range of boundaries: about log2 of the code points measurements, not one per code point.
int EllipsisKeep(vcl::TCanvas* Canvas, const std::string& Text, int Avail,
                 TCellPaintBuffers& Buffers) {
  if (Canvas->TextWidth(Text) <= Avail) return -1;
  const int Reserve = Canvas->TextWidth(EllipsisMark) + EllipsisGap;
  const int Limit = Avail - Reserve;
  std::vector<uint32_t>& Cuts = Buffers.CutPoints;
  Cuts.clear();
  for (size_t I = 0; I < Text.size(); I += vcl::Utf8CharLength(Text, I))
    Cuts.push_back(static_cast<uint32_t>(I));
  Cuts.push_back(static_cast<uint32_t>(Text.size()));
  // The answer lies in [Lo, Hi]; the text's end always ends the walk.
  size_t Lo = 0, Hi = Cuts.size() - 1;
  while (Lo < Hi) {
    const size_t Mid = Lo + (Hi - Lo) / 2;
    int Width = 0;  // the empty prefix
    if (Mid > 0) {
      Buffers.Prefix.assign(Text, 0, Cuts[Mid]);
      Width = Canvas->TextWidth(Buffers.Prefix);
    }
    if (Width >= Limit) Hi = Mid;
    else Lo = Mid + 1;
  }
  return static_cast<int>(Cuts[Lo]);
}

// The end of the line that starts at From: the first CR or LF from there, or the end.
size_t LineEnd(std::string_view Text, size_t From) {
  const char* Start = Text.data() + From;
  const size_t Left = Text.size() - From;
  const void* Lf = std::memchr(Start, '\n', Left);
  const size_t Stop =
      Lf != nullptr ? static_cast<size_t>(static_cast<const char*>(Lf) - Start) : Left;
  const void* Cr = std::memchr(Start, '\r', Stop);
  return From + (Cr != nullptr ? static_cast<size_t>(static_cast<const char*>(Cr) - Start) : Stop);
}

// The byte offset Count code points before At (or 0).
size_t PointsBefore(std::string_view Text, size_t At, size_t Count) {
  while (At > 0 && Count > 0) {
    --At;
    if (!vcl::IsUtf8Continuation(static_cast<unsigned char>(Text[At]))) --Count;
  }
  return At;
}

int ClampToInt(size_t N) { return static_cast<int>(std::min<size_t>(N, INT_MAX)); }

// The code points of an overlong line that its alignment brings into view, Keep of them.
std::string_view LineInView(std::string_view Line, size_t Keep, vcl::TAlignment Alignment) {
  switch (Alignment) {
    case vcl::taRightJustify: return Line.substr(PointsBefore(Line, Line.size(), Keep));
    case vcl::taCenter: {
      const size_t From = PointsBefore(Line, vcl::Utf8CharStart(Line, Line.size() / 2), Keep / 2);
      return vcl::CellTextThatFits(Line.substr(From), ClampToInt(Keep));
    }
    case vcl::taLeftJustify: break;
  }
  return vcl::CellTextThatFits(Line, ClampToInt(Keep));
}

// The lines that can show in Rect in the canvas's font, and one more, so that a cut text
// that was taller than Rect still is.
int LinesIn(vcl::TCanvas* Canvas, const vcl::TRect& Rect) {
  static const std::string Empty;
  const int Height = std::max(RectHeight(Rect), 0);
  const int LineHeight = Canvas->TextHeight(Empty);
  return (LineHeight > 0 ? Height / LineHeight : Height) + 2;
}

// Sets DefaultDrawing back to true when the cell's painting ends, however it ends.
class TDefaultDrawingGuard {
public:
  explicit TDefaultDrawingGuard(vcl::TStringGrid* Grid) : FGrid(Grid) {}
  ~TDefaultDrawingGuard() { FGrid->SetDefaultDrawing(true); }
  TDefaultDrawingGuard(const TDefaultDrawingGuard&) = delete;
  TDefaultDrawingGuard& operator=(const TDefaultDrawingGuard&) = delete;

private:
  vcl::TStringGrid* FGrid;
};

}  // namespace

std::string_view TextThatCanShow(std::string_view Text, int Width, int Lines,
                                 vcl::TAlignment Alignment, TClipStyle ClipStyle,
                                 std::string& Buffer) {
  const size_t PerLine = static_cast<size_t>(std::max(Width, 0)) + 1;
  const size_t LineCount = static_cast<size_t>(std::max(Lines, 1));
  switch (ClipStyle) {
    case csWordWrap: {
      // A wrapped line is no wider than the rectangle (a word wider than a line is cut at
      // its edge); its break takes one or two code points more.
      const size_t Keep = (PerLine + 2) * LineCount;
      return Text.size() <= Keep ? Text : vcl::CellTextThatFits(Text, ClampToInt(Keep));
    }
    case csEllipsis:
      return Text.size() <= PerLine ? Text : vcl::CellTextThatFits(Text, ClampToInt(PerLine));
    case csClip: break;
  }
  if (Text.size() <= PerLine) return Text;
  // Line by line; nothing is built until a line turns out to need a cut.
  bool Cut = false;
  size_t Pos = 0;
  for (size_t L = 0; L < LineCount; ++L) {
    const size_t End = LineEnd(Text, Pos);
    const std::string_view Line = Text.substr(Pos, End - Pos);
    const std::string_view Shown =
        Line.size() > PerLine ? LineInView(Line, PerLine, Alignment) : Line;
    if (!Cut && Shown.size() != Line.size()) {
      Cut = true;
      Buffer.assign(Text.substr(0, Pos));
    }
    if (Cut) Buffer.append(Shown);
    if (End == Text.size()) return Cut ? std::string_view(Buffer) : Text;
    size_t Next = End + 1;
    if (Text[End] == '\r' && Next < Text.size() && Text[Next] == '\n') ++Next;
    if (Cut) Buffer.append(Text.substr(End, Next - End));
    Pos = Next;
  }
  // Lines past those that can show are dropped (a break at the very end starts no line).
  if (!Cut) Buffer.assign(Text.substr(0, Pos));
  return Buffer;
}

namespace {

// DrawAlignedText for a text that is already cut to what can show, with the buffers of
// the cell and, when the painter has one, its remembered ellipsis cuts.
void DrawShowableText(vcl::TAlignment Alignment, vcl::TRect Rect, vcl::TCanvas* Canvas,
                      const std::string& Source, TClipStyle ClipStyle, TVAlignment VAlignment,
                      TCellPaintBuffers& Buffers, TEllipsisCache* Cache) {
  uint32_t Flags = AlignmentFlag(Alignment) | vcl::DT_NOPREFIX;
  vcl::TRect R = Rect;
  const std::string* Shown = &Source;

  switch (ClipStyle) {
    case csEllipsis: {
      const int Avail = RectWidth(R);
      const int* Known = Cache != nullptr ? Cache->Find(*Canvas->Font(), Avail, Source) : nullptr;
      int Kept;
      if (Known != nullptr) {
        Kept = *Known;
      } else {
        Kept = EllipsisKeep(Canvas, Source, Avail, Buffers);
        if (Cache != nullptr) Cache->Store(Kept);
      }
      if (Kept >= 0) {
        std::string& Cut = Buffers.Cut;
        Cut.reserve(static_cast<size_t>(Kept) + EllipsisMark.size());
        Cut.assign(Source, 0, static_cast<size_t>(Kept));
        Cut += EllipsisMark;
        Shown = &Cut;
      }
      break;
    }
    case csWordWrap: Flags |= vcl::DT_WORDBREAK; break;
    case csClip: break;
  }

  if (VAlignment != vaTop) {
    vcl::TRect M = R;
    const int H = vcl::DrawText(Canvas->Handle(), *Shown, M, Flags | vcl::DT_CALCRECT);
    if (H < RectHeight(R)) {
      if (VAlignment == vaBottom) R.Top = R.Bottom - H;
      else R.Top = R.Top + (RectHeight(R) - H) / 2;
    }
  }
  vcl::DrawText(Canvas->Handle(), *Shown, R, Flags);
}

}  // namespace

int EllipsisKeep(vcl::TCanvas* Canvas, const std::string& Text, int Avail) {
  TCellPaintBuffers Buffers;
  return EllipsisKeep(Canvas, Text, Avail, Buffers);
}

void DrawAlignedText(vcl::TAlignment Alignment, vcl::TRect Rect, vcl::TCanvas* Canvas,
                     const std::string& Text, TClipStyle ClipStyle, TVAlignment VAlignment) {
  // Only what can show is laid out and measured.
  TCellPaintBuffers Buffers;
  const std::string* Source = &Text;
  if (Text.size() > static_cast<size_t>(std::max(RectWidth(Rect), 0)) + 1) {
    const std::string_view View = TextThatCanShow(Text, RectWidth(Rect), LinesIn(Canvas, Rect),
                                                  Alignment, ClipStyle, Buffers.Showable);
    if (View.size() != Text.size()) {
      Buffers.Text.assign(View);
      Source = &Buffers.Text;
    }
  }
  DrawShowableText(Alignment, Rect, Canvas, *Source, ClipStyle, VAlignment, Buffers, nullptr);
}

namespace {

// A frame Width pixels wide, limited to what T can take: a frame of half T's smaller side
// covers it, and a wider one would turn T inside out by up to Width pixels.
int FrameWidthIn(const vcl::TRect& T, int Width) {
  const int Side = std::min(RectWidth(T), RectHeight(T));
  return std::clamp(Width, 0, std::max(Side / 2 + 1, 0));
}

}  // namespace

void DrawTitleBevels(vcl::TCanvas* Canvas, vcl::TRect& T, TColumn* C) {
  if (RectWidth(T) > 0) DrawBevel(Canvas, T, C->OuterBevel(), FrameWidthIn(T, C->BevelWidth()));
  if (RectWidth(T) > 0)
    vcl::Frame3D(Canvas, T, C->TitleColor(), C->TitleColor(), FrameWidthIn(T, C->BorderWidth()));
  if (RectWidth(T) > 0) DrawBevel(Canvas, T, C->InnerBevel(), FrameWidthIn(T, C->BevelWidth()));
}

void TOrvikGrid::DrawCell(int ACol, int ARow, vcl::TRect ARect, vcl::TGridDrawState AState) {
  vcl::TRect R = ARect;
  if (!DefaultDrawing()) {
    vcl::TStringGrid::DrawCell(ACol, ARow, R, AState);
    return;
  }
  // Installed before the grid paints, so that DefaultDrawing ends true even when the
  // canvas hook or the platform's own step raises.
  TDefaultDrawingGuard Guard(this);
  const bool Painted = DrawOrvikCell(ACol, ARow, R, AState);
  SetDefaultDrawing(!Painted);
  vcl::TStringGrid::DrawCell(ACol, ARow, R, AState);
}

bool TOrvikGrid::DrawOrvikCell(int ACol, int ARow, vcl::TRect& ARect, vcl::TGridDrawState AState) {
  vcl::TCanvas* Cv = Canvas();
  SetColors(ACol, ARow, AState);
  if (FOnGetCellCanvasInfo)
    FOnGetCellCanvasInfo(this, ACol, ARow, Cv->Brush(), Cv->Pen(), Cv->Font(), AState);
  Cv->FillRect(ARect);
  if (StoredObject(ACol, ARow) != nullptr) DrawObject(ACol, ARow, ARect);

  vcl::TRect T = ARect;
  vcl::InflateRect(T, -TextInset, -TextInset);
  if (ACol < 0 || ACol >= FColumns->Count()) return false;
  TColumn* C = FColumns->Items(ACol);

  if (ARow == 0 && AState.Contains(vcl::gdFixed)) {
    if (C->InnerBevel() != vcl::bvNone || C->OuterBevel() != vcl::bvNone) DrawTitleBevels(Cv, T, C);
    vcl::InflateRect(T, -TitleInset, -TitleInset);
    const vcl::TStringList* Lines = C->Lines();
    const int LineCount = Lines->Count();
    const TVAlignment VAlign = C->TitleVAlignment();
    if (VAlign == vaCenter || VAlign == vaBottom) {
      int64_t Total = 0;
      for (int I = 0; I < LineCount; ++I) Total += Cv->TextHeight(Lines->Strings(I)) + TitleLineGap;
      if (Total < int64_t{T.Bottom} - T.Top) {
        if (VAlign == vaCenter) T.Top = T.Top + static_cast<int>((RectHeight(T) - Total) / 2);
        else T.Top = T.Bottom - static_cast<int>(Total);
      }
    }
    const vcl::TAlignment Align = C->TitleAlignment();
    for (int I = 0; I < LineCount; ++I) {
      const std::string& Line = Lines->Strings(I);
      DrawAlignedText(Align, T, Cv, Line, csClip, vaTop);
      // The lines below the bottom edge do not show (and their tops could pass an int).
      if (int64_t{T.Top} + Cv->TextHeight(Line) + TitleLineGap > T.Bottom) break;
      T.Top = T.Top + Cv->TextHeight(Line) + TitleLineGap;
    }
    return true;
  }

  // The grid's painter lends the cell its buffers (a cell painted from inside this one, by
  // a handler of the canvas, gets a set of its own). A giant cell is cut to what can show
  // before it is copied, once; the text is measured only if its ellipsis cut is not known.
  if (FPainter == nullptr) FPainter = std::make_unique<TCellPainter>();
  TCellPainter::TLease Lease(*FPainter);
  TCellPaintBuffers& Buffers = Lease.Buffers();
  Buffers.Text.assign(TextThatCanShow(CellView(ACol, ARow), RectWidth(T), LinesIn(Cv, T),
                                      C->ColumnAlignment(), C->ColumnClipStyle(),
                                      Buffers.Showable));
  DrawShowableText(C->ColumnAlignment(), T, Cv, Buffers.Text, C->ColumnClipStyle(),
                   C->ColumnVAlignment(), Buffers, &FPainter->Ellipsis());
  return true;
}

void TOrvikGrid::SetColors(int ACol, int ARow, vcl::TGridDrawState AState) {
  vcl::TCanvas* Cv = Canvas();
  vcl::TFont* Font = Cv->Font();
  vcl::TBrush* Brush = Cv->Brush();
  const vcl::TColor HandedFontColor = Font->Color();
  const vcl::TColor HandedBrushColor = Brush->Color();
  TColumn* C = (ACol >= 0 && ACol < FColumns->Count()) ? FColumns->Items(ACol) : nullptr;
  const bool Fixed = AState.Contains(vcl::gdFixed);

  // Assigning a font that the canvas already has changes nothing but costs a font
  // change for every cell.
  auto UseFont = [Cv, Font](vcl::TFont* F) {
    if (!(*Font == *F)) Cv->SetFont(F);
  };

  if (ARow < FixedRows() && Fixed) {
    if (C != nullptr) {
      Brush->SetColor(C->TitleColor());
      UseFont(C->TitleFont());
    }
    return;
  }
  if (C != nullptr) UseFont(C->ColumnFont());

  const bool Odd = (ARow % 2) != 0;
  if (Odd && FColumns->UseOddRowColor() && !Fixed) Brush->SetColor(FColumns->OddRowColor());
  else if (!Odd && FColumns->UseEvenRowColor() && !Fixed) Brush->SetColor(FColumns->EvenRowColor());
  else if (C != nullptr) Brush->SetColor(C->ColumnColor());

  if (AState.Contains(vcl::gdSelected) &&
      (!AState.Contains(vcl::gdFocused) || Options().Contains(vcl::goDrawFocusSelected) ||
       Options().Contains(vcl::goRowSelect))) {
    Font->SetColor(HandedFontColor);
    Brush->SetColor(HandedBrushColor);
  }
}

void TOrvikGrid::DrawObject(int ACol, int ARow, vcl::TRect& ARect) {
  vcl::TRect R = ARect;
  R.Left = ARect.Left + ObjectMargin;
  R.Top = ARect.Top + ObjectMargin;

  TColumn* C = (ACol >= 0 && ACol < FColumns->Count()) ? FColumns->Items(ACol) : nullptr;
  vcl::TObject* O = StoredObject(ACol, ARow);
  vcl::TGraphic* G = nullptr;
  if (auto* Picture = dynamic_cast<vcl::TPicture*>(O)) {
    G = Picture->Graphic();
    if (G != nullptr && G->Empty()) G = nullptr;
  } else if (auto* State = dynamic_cast<TOrvikCheckBoxState*>(O)) {
    switch (C != nullptr ? C->CheckBoxStyle() : cbsStandard) {
      case cbsCheckMark: G = State->Checked ? FCheckMarkCbOn.get() : FStandardCbOff.get(); break;
      case cbsPlain: G = State->Checked ? FPlainCbOn.get() : FPlainCbOff.get(); break;
      case cbsStandard: G = State->Checked ? FStandardCbOn.get() : FStandardCbOff.get(); break;
    }
  }
  if (G == nullptr) return;

  if (C != nullptr && G->Height() < RectHeight(R)) {
    switch (C->ColumnVAlignment()) {
      case vaCenter: R.Top = (RectHeight(R) - G->Height()) / 2 + R.Top - ObjectMargin; break;
      case vaBottom: R.Top = R.Bottom - G->Height() - ObjectMargin; break;
      case vaTop: break;
    }
  }
  Canvas()->Draw(R.Left, R.Top, G);
  ARect.Left = ARect.Left + G->Width() + 2 * ObjectMargin;
}

}  // namespace orvik
