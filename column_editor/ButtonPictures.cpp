// The speed buttons' pictures, drawn at construction on 16 x 16 bitmaps. The bottom-left
// pixel of each picture is the transparent colour, so only the strokes show on the
// button's face.

#include "column_editor/private/ButtonPictures.h"

#include <memory>

#include "column_editor/OrvikDlg.h"
#include "platform/graphics/Graphics.h"

namespace orvik {

namespace {

constexpr int kSize = 16;
constexpr vcl::TColor kClear = 0x00FF00FF;  // magenta: the transparent colour
constexpr vcl::TColor kInk = 0x00000000;
constexpr vcl::TColor kLight = 0x00FFFFFF;
constexpr vcl::TColor kShadow = 0x00808080;
constexpr vcl::TColor kFolder = 0x0000C0E0;  // a yellow folder
constexpr vcl::TColor kGreyInk = 0x00A0A0A0;

std::unique_ptr<vcl::TBitmap> Blank(int Pictures = 1) {
  auto B = std::make_unique<vcl::TBitmap>();
  B->SetSize(kSize * Pictures, kSize);
  vcl::TCanvas* C = B->Canvas();
  C->Brush()->SetColor(kClear);
  C->FillRect(vcl::Rect(0, 0, kSize * Pictures, kSize));
  return B;
}

void HLine(vcl::TCanvas* C, int X1, int X2, int Y, vcl::TColor Color) {
  for (int X = X1; X <= X2; ++X) C->Pixel(X, Y, Color);
}

void VLine(vcl::TCanvas* C, int X, int Y1, int Y2, vcl::TColor Color) {
  for (int Y = Y1; Y <= Y2; ++Y) C->Pixel(X, Y, Color);
}

// Five lines of text, long and short in turn, set left (0), centred (1) or right (2).
std::unique_ptr<vcl::TBitmap> AlignPicture(int How) {
  auto B = Blank();
  vcl::TCanvas* C = B->Canvas();
  for (int I = 0; I < 5; ++I) {
    const int Len = I % 2 == 0 ? 12 : 8;
    const int X = How == 0 ? 2 : How == 1 ? 2 + (12 - Len) / 2 : 14 - Len;
    HLine(C, X, X + Len - 1, 3 + I * 2, kInk);
  }
  return B;
}

// A bar where the text goes (top 0, middle 1, bottom 2) and an arrow pointing at it.
std::unique_ptr<vcl::TBitmap> VAlignPicture(int Where) {
  auto B = Blank();
  vcl::TCanvas* C = B->Canvas();
  const int Bar = Where == 0 ? 2 : Where == 1 ? 7 : 13;
  HLine(C, 2, 13, Bar, kInk);
  HLine(C, 2, 13, Bar + 1 > 14 ? Bar - 1 : Bar + 1, kInk);
  auto Arrow = [&](int TipY, int Dir) {  // Dir -1: points up, +1: points down
    for (int I = 0; I < 4; ++I) HLine(C, 7 - I, 8 + I, TipY - Dir * I, kInk);
    VLine(C, 7, Dir < 0 ? TipY + 3 : TipY - 6, Dir < 0 ? TipY + 6 : TipY - 3, kInk);
    VLine(C, 8, Dir < 0 ? TipY + 3 : TipY - 6, Dir < 0 ? TipY + 6 : TipY - 3, kInk);
  };
  if (Where == 0) Arrow(5, -1);
  else if (Where == 2) Arrow(10, 1);
  else {
    Arrow(5, 1);
    for (int I = 0; I < 3; ++I) HLine(C, 6 - I, 9 + I, 10 + I, kInk);
  }
  return B;
}

// A square frame, raised (light top-left, shadow bottom-right) or sunken.
std::unique_ptr<vcl::TBitmap> FramePicture(bool Raised) {
  auto B = Blank();
  vcl::TCanvas* C = B->Canvas();
  const vcl::TColor TopLeft = Raised ? kLight : kShadow;
  const vcl::TColor BottomRight = Raised ? kShadow : kLight;
  for (int W = 0; W < 2; ++W) {
    HLine(C, 2 + W, 13 - W, 2 + W, TopLeft);
    VLine(C, 2 + W, 2 + W, 13 - W, TopLeft);
    HLine(C, 2 + W, 13 - W, 13 - W, BottomRight);
    VLine(C, 13 - W, 2 + W, 13 - W, BottomRight);
  }
  HLine(C, 1, 14, 1, kInk);
  HLine(C, 1, 14, 14, kInk);
  VLine(C, 1, 1, 14, kInk);
  VLine(C, 14, 1, 14, kInk);
  return B;
}

// An open folder; the second picture is the same folder greyed, for the disabled button.
std::unique_ptr<vcl::TBitmap> FolderPicture() {
  auto B = Blank(2);
  vcl::TCanvas* C = B->Canvas();
  for (int P = 0; P < 2; ++P) {
    const int O = P * kSize;
    const vcl::TColor Ink = P == 0 ? kInk : kGreyInk;
    const vcl::TColor Fill = P == 0 ? kFolder : kLight;
    // The back of the folder with its tab.
    HLine(C, O + 2, O + 5, 3, Ink);
    HLine(C, O + 6, O + 11, 4, Ink);
    VLine(C, O + 1, 4, 13, Ink);
    VLine(C, O + 12, 4, 6, Ink);
    // The open front, slanted.
    for (int Y = 7; Y <= 12; ++Y) HLine(C, O + 2 + (12 - Y) / 2, O + 13 - (12 - Y) / 2, Y, Fill);
    HLine(C, O + 4, O + 15, 7, Ink);
    HLine(C, O + 1, O + 12, 13, Ink);
    for (int I = 0; I < 6; ++I) {
      C->Pixel(O + 15 - I / 2, 7 + I, Ink);
      C->Pixel(O + 4 - I / 2, 7 + I, Ink);
    }
  }
  return B;
}

std::unique_ptr<vcl::TBitmap> CheckBoxPicture(const char* ResName) {
  auto B = std::make_unique<vcl::TBitmap>();
  B->LoadFromResourceName(ResName);
  return B;
}

void Give(vcl::TSpeedButton* Button, std::unique_ptr<vcl::TBitmap> Picture) {
  if (Button != nullptr) Button->SetGlyph(Picture.get());
}

}  // namespace

void PaintButtonPictures(TEditColumnsDialog& D) {
  for (int I = 0; I < 3; ++I) {
    vcl::TSpeedButton* Title[] = {D.TitleLeftAlignButton, D.TitleCenterAlignButton,
                                  D.TitleRightAlignButton};
    vcl::TSpeedButton* Column[] = {D.ColumnLeftAlignButton, D.ColumnCenterAlignButton,
                                   D.ColumnRightAlignButton};
    vcl::TSpeedButton* TitleV[] = {D.TitleTopAlignButton, D.TitleVCenterAlignButton,
                                   D.TitleBottomAlignButton};
    vcl::TSpeedButton* ColumnV[] = {D.ColumnTopAlignButton, D.ColumnVCenterAlignButton,
                                    D.ColumnBottomAlignButton};
    Give(Title[I], AlignPicture(I));
    Give(Column[I], AlignPicture(I));
    Give(TitleV[I], VAlignPicture(I));
    Give(ColumnV[I], VAlignPicture(I));
  }
  Give(D.InnerRaisedButton, FramePicture(true));
  Give(D.OuterRaisedButton, FramePicture(true));
  Give(D.InnerLoweredButton, FramePicture(false));
  Give(D.OuterLoweredButton, FramePicture(false));
  Give(D.StandardCheckBoxButton, CheckBoxPicture("STANDARD_CB_ON"));
  Give(D.CheckMarkCheckBoxButton, CheckBoxPicture("CHECKMARK_CB_ON"));
  Give(D.PlainCheckBoxButton, CheckBoxPicture("PLAIN_CB_ON"));
  Give(D.FileOpenButton, FolderPicture());
}

}  // namespace orvik
