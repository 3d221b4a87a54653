#include "platform/controls/ExtCtrls.h"

#include <algorithm>

#include "platform/graphics/Windows.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

void RegisterExtCtrlsClasses() {
  // Local, because this runs during static initialisation.
  const std::vector<std::string> AlignmentNames = {"taLeftJustify", "taRightJustify", "taCenter"};
  const std::vector<std::string> BevelNames = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
  RegisterPublished<TPanel, TCustomControl>(TPropList{
      EnumProp("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, AlignmentNames, taCenter),
      EnumProp("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, BevelNames, bvNone),
      EnumProp("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, BevelNames, bvRaised),
      IntProp("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1),
      IntProp("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, 0),
  });
  RegisterClass<TPanel>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool ExtCtrlsRegistered = (RegisterExtCtrlsClasses(), true);

}  // namespace

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) { SetBounds(0, 0, 185, 41); }

void TPanel::Changed() {
  Realign();
  Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut Value) {
  if (Value == FBevelOuter) return;
  FBevelOuter = Value;
  Changed();
}

void TPanel::SetBevelInner(TBevelCut Value) {
  if (Value == FBevelInner) return;
  FBevelInner = Value;
  Changed();
}

void TPanel::SetBevelWidth(int Value) {
  Value = std::max(1, Value);
  if (Value == FBevelWidth) return;
  FBevelWidth = Value;
  Changed();
}

void TPanel::SetBorderWidth(int Value) {
  Value = std::max(0, Value);
  if (Value == FBorderWidth) return;
  FBorderWidth = Value;
  Changed();
}

void TPanel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

void TPanel::AlignControls(TRect& R) {
  // In 64 bits: the widths may each be near the int range.
  int64_t Inset = FBorderWidth;
  if (FBevelOuter != bvNone) Inset += FBevelWidth;
  if (FBevelInner != bvNone) Inset += FBevelWidth;
  const int32_t Shrink = static_cast<int32_t>(std::min<int64_t>(Inset, INT32_MAX));
  InflateRect(R, -Shrink, -Shrink);
  TCustomControl::AlignControls(R);
}

void TPanel::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  auto Bevel = [&](TBevelCut Cut) {
    if (Cut == bvNone) return;
    TColor TopColor = clBtnHighlight, BottomColor = clBtnShadow;
    if (Cut == bvLowered) std::swap(TopColor, BottomColor);
    if (Cut == bvSpace) TopColor = BottomColor = Color();
    Frame3D(C, R, TopColor, BottomColor, FBevelWidth);
  };
  Bevel(FBevelOuter);
  if (FBorderWidth > 0) Frame3D(C, R, Color(), Color(), FBorderWidth);
  Bevel(FBevelInner);
  // Bevels and border as wide as the panel or wider leave no room inside.
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  C->Brush()->SetColor(Color());
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(R);
  if (Caption().empty()) return;
  C->SetFont(Font());
  C->Brush()->SetStyle(bsClear);
  uint32_t Flags = DT_SINGLELINE;
  if (FAlignment == taCenter) Flags |= DT_CENTER;
  else if (FAlignment == taRightJustify) Flags |= DT_RIGHT;
  // The text is centred vertically by its measured height.
  TRect M = R;
  DrawText(C->Handle(), Caption(), M, Flags | DT_CALCRECT);
  const int H = M.Height();
  TRect T = R;
  T.Top = R.Top + (R.Height() - H) / 2;
  T.Bottom = T.Top + H;
  DrawText(C->Handle(), Caption(), T, Flags);
}

}  // namespace vcl
