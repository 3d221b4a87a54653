/*
 * Implements a button that paints itself and can stay down as one of a group of siblings with the
 * same nonzero GroupIndex. Mouse events arrive through the forwarder and set FPressed and
 * FMouseInside; a release inside the button, or its accelerator key, goes to UserClick, which
 * changes Down and then runs Click. Group state has no owner of its own: UpdateGroup writes it
 * directly into the sibling buttons under the same parent. Changes that affect the look call
 * Invalidate, and PaintWindow later redraws the whole button from the current fields.
 */
#include "platform/controls/Buttons.h"

#include <algorithm>

#include "platform/controls/private/QtForwarder.h"
#include "platform/graphics/Windows.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

void RegisterButtonsClasses() {
  RegisterPublished<TSpeedButton, TControl>(TPropList{
      // AllowAllUp and GroupIndex come before Down, so that a form sets Down in its group.
      BoolProp("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp, false),
      IntProp("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex, 0),
      BoolProp("Down", &TSpeedButton::Down, &TSpeedButton::SetDown, false),
      BoolProp("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat, false),
      ObjectProp("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph),
      IntProp("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs, 1),
  });
  RegisterClass<TSpeedButton>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool ButtonsRegistered = (RegisterButtonsClasses(), true);

}  // namespace

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TControl(AOwner), FGlyph(std::make_unique<TBitmap>()), FCanvas(std::make_unique<TCanvas>()) {
  SetBounds(0, 0, 23, 22);
  // Catches edits made to the bitmap in place, which don't pass through SetGlyph.
  FGlyph->SetOnChange([this](TObject*) { Invalidate(); });
}

TSpeedButton::~TSpeedButton() = default;

HWND TSpeedButton::CreateWidget() {
  // No ffSynthClick: the button decides on release whether the press was a click.
  auto* W = new TWidgetForwarder(this, ffCustomPaint);
  // Qt doesn't erase the background for such a widget, so Paint has to fill the whole client area
  // itself.
  W->setAttribute(Qt::WA_OpaquePaintEvent);
  W->setAutoFillBackground(false);
  // A click leaves the focus where it was, so the control being edited doesn't exit.
  W->setFocusPolicy(Qt::NoFocus);
  return HandleOf(W);
}

bool TSpeedButton::Silent() const {
  return ComponentState().Contains(csDestroying) || ComponentState().Contains(csLoading);
}

// A button that leaves its group (0) comes up, since only grouped buttons stay down. One that
// joins a group while down puts the others up, and in either state it hands them its own
// AllowAllUp.
void TSpeedButton::SetGroupIndex(int Value) {
  if (Value == FGroupIndex) return;
  FGroupIndex = Value;
  if (FGroupIndex == 0) {
    if (FDown) {
      FDown = false;
      Invalidate();
    }
    return;
  }
  UpdateGroup(FDown);
}

void TSpeedButton::SetAllowAllUp(bool Value) {
  if (Value == FAllowAllUp) return;
  FAllowAllUp = Value;
  // False: the siblings only take over the new AllowAllUp, and whichever button is down stays
  // down.
  UpdateGroup(false);
}

void TSpeedButton::SetDown(bool Value) {
  if (FGroupIndex == 0) Value = false;
  if (Value == FDown) return;
  // The down button of a group without AllowAllUp stays down until another goes down;
  // a form read sets the values as they were written.
  if (FDown && !FAllowAllUp && !ComponentState().Contains(csLoading)) return;
  FDown = Value;
  Invalidate();
  if (Value) UpdateGroup(true);
}

// Copies AllowAllUp to the siblings of the group and, with PutUp, raises them. It does nothing
// before the button has a parent.
void TSpeedButton::UpdateGroup(bool PutUp) {
  if (FGroupIndex == 0 || !Parent()) return;
  for (int I = 0; I < Parent()->ControlCount(); ++I) {
    auto* B = dynamic_cast<TSpeedButton*>(Parent()->Controls(I));
    if (!B || B == this || B->FGroupIndex != FGroupIndex) continue;
    B->FAllowAllUp = FAllowAllUp;
    if (PutUp && B->FDown) {
      // Written directly, because SetDown would refuse to raise a button while AllowAllUp is
      // false.
      B->FDown = false;
      B->Invalidate();
    }
  }
}

void TSpeedButton::SetGlyph(TBitmap* Value) {
  FGlyph->Assign(Value);
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int Value) {
  // At least 1, because the glyph's width is divided by it; at most 4, one picture for each state
  // DrawGlyph knows.
  Value = std::clamp(Value, 1, 4);
  if (Value == FNumGlyphs) return;
  FNumGlyphs = Value;
  Invalidate();
}

void TSpeedButton::SetFlat(bool Value) {
  if (Value == FFlat) return;
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::Click() {
  if (Silent()) return;
  TControl::Click();
}

// In a group without AllowAllUp, clicking the button that is already down changes nothing but
// still fires Click.
void TSpeedButton::UserClick() {
  if (Silent() || !Enabled()) return;
  if (FGroupIndex != 0) {
    if (!FDown) {
      SetDown(true);
    } else if (FAllowAllUp) {
      SetDown(false);
    }
  }
  // Comes last, so that a handler reading Down sees the new state.
  Click();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && Enabled()) {
    FPressed = true;
    FMouseInside = true;
    Invalidate();
  }
  TControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
  if (FPressed) {
    const bool Inside = X >= 0 && Y >= 0 && X < Width() && Y < Height();
    // Repaints only when the pointer crosses the edge. FPressed stays set outside, so coming back
    // sinks the button again.
    if (Inside != FMouseInside) {
      FMouseInside = Inside;
      Invalidate();
    }
  }
  TControl::MouseMove(Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && FPressed) {
    // The press is ended before UserClick runs, so handlers find the button already released.
    FPressed = false;
    FMouseInside = false;
    Invalidate();
    if (X >= 0 && Y >= 0 && X < Width() && Y < Height()) UserClick();
  }
  TControl::MouseUp(Button, Shift, X, Y);
}

bool TSpeedButton::DialogChar(char32_t Key) {
  if (!IsAccel(Key, Caption())) return false;
  UserClick();
  return true;
}

void TSpeedButton::PaintWindow(HDC DC) {
  TPaintScope Scope(FCanvas.get(), PainterOf(DC));
  Paint();
}

namespace {

// Weighted brightness from 0 to 255: pure green gives 255 * 59 / 100 = 150, yellow 226.
int Luminance(TColor C) {
  return (GetRValue(C) * 30 + GetGValue(C) * 59 + GetBValue(C) * 11) / 100;
}

}  // namespace

// Draws the picture of the glyph that fits the state, with its top-left at (X, Y).
void TSpeedButton::DrawGlyph(int X, int Y, bool Pressed) {
  // The pictures lie side by side: a glyph 64 wide with 4 pictures has W = 16, and the down
  // picture (Index 3) starts at 48.
  const int W = FGlyph->Width() / FNumGlyphs;
  const int H = FGlyph->Height();
  int Index = 0;
  if (!Enabled()) Index = 1;
  else if (Pressed) Index = 2;
  else if (FDown) Index = 3;
  const bool Greyed = !Enabled() && FNumGlyphs < 2;
  // A state without its own picture uses the first: with 2 pictures, a pressed button (Index 2)
  // draws picture 0.
  if (Index >= FNumGlyphs) Index = 0;
  // The bottom-left pixel of the first picture sets the transparent colour for all of them; H must
  // be above 0, and Paint calls this only for a glyph that isn't empty.
  const TColor Transparent = FGlyph->Pixel(0, H - 1);
  const int Left = Index * W;
  TCanvas* C = FCanvas.get();
  if (Greyed) {
    // The dark pixels engraved: the highlight one pixel down and right, the shadow above.
    const TColor Highlight = ColorToRGB(clBtnHighlight), Shadow = ColorToRGB(clBtnShadow);
    // All highlights go down before any shadow, so the shadow wins where the two overlap.
    for (int Pass = 0; Pass < 2; ++Pass)
      for (int Py = 0; Py < H; ++Py)
        for (int Px = 0; Px < W; ++Px) {
          const TColor P = FGlyph->Pixel(Left + Px, Py);
          if (P == Transparent || Luminance(P) >= 192) continue;
          if (Pass == 0) C->Pixel(X + Px + 1, Y + Py + 1, Highlight);
          else C->Pixel(X + Px, Y + Py, Shadow);
        }
    return;
  }
  for (int Py = 0; Py < H; ++Py)
    for (int Px = 0; Px < W; ++Px) {
      const TColor P = FGlyph->Pixel(Left + Px, Py);
      if (P != Transparent) C->Pixel(X + Px, Y + Py, P);
    }
}

void TSpeedButton::Paint() {
  TCanvas* C = FCanvas.get();
  TRect R = ClientRect();
  // Dragging off the button while holding it shows it raised again, unless it is down in its
  // group.
  const bool Pressed = FPressed && FMouseInside;
  const bool Sunken = Pressed || FDown;
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(R);
  if (Sunken) {
    Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
    Frame3D(C, R, clWindowFrame, clBtnFace, 1);
  } else if (!FFlat) {
    Frame3D(C, R, clBtnHighlight, clWindowFrame, 1);
    Frame3D(C, R, clBtnFace, clBtnShadow, 1);
  } else {
    InflateRect(R, -2, -2);
  }
  // The glyph and the caption as one block, centred; moved by a pixel while sunken.
  C->SetFont(Font());
  const int Shift = Sunken ? 1 : 0;
  const bool HasGlyph = !FGlyph->Empty();
  const int GlyphW = HasGlyph ? FGlyph->Width() / FNumGlyphs : 0;
  const int GlyphH = HasGlyph ? FGlyph->Height() : 0;
  TRect TextR = Rect(0, 0, 0, 0);
  // DT_CALCRECT only measures, so nothing is drawn yet; without a caption the width stays 0.
  if (!Caption().empty()) DrawText(C->Handle(), Caption(), TextR, DT_SINGLELINE | DT_CALCRECT);
  const int TextW = TextR.Width(), TextH = TextR.Height();
  const int Spacing = HasGlyph && TextW > 0 ? 4 : 0;
  const int BlockW = GlyphW + Spacing + TextW;
  // A 16 pixel glyph alone on a button 23 wide starts at (23 - 16) / 2 = 3, or at 4 while sunken.
  const int Cx = (Width() - BlockW) / 2 + Shift;
  const int Cy = Height() / 2 + Shift;
  if (HasGlyph) DrawGlyph(Cx, Cy - GlyphH / 2, Pressed);
  if (TextW == 0) return;
  C->Brush()->SetStyle(bsClear);
  TRect T = Bounds(Cx + GlyphW + Spacing, Cy - TextH / 2, TextW, TextH);
  if (Enabled()) {
    DrawText(C->Handle(), Caption(), T, DT_SINGLELINE);
    return;
  }
  // Disabled text is engraved like the greyed glyph: the highlight one pixel down and right, then
  // the shadow over it.
  TRect Engraved = T;
  OffsetRect(Engraved, 1, 1);
  C->Font()->SetColor(clBtnHighlight);
  DrawText(C->Handle(), Caption(), Engraved, DT_SINGLELINE);
  C->Font()->SetColor(clBtnShadow);
  DrawText(C->Handle(), Caption(), T, DT_SINGLELINE);
}

}  // namespace vcl
