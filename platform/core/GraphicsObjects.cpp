// Fonts, brushes and pens as data with change events.

#include "platform/core/GraphicsObjects.h"

#include "platform/core/SysUtils.h"
#include "platform/core/Types.h"

namespace vcl {

// Holds the drawing attributes of fonts, brushes and pens and reports changes to them through one
// handler. Each setter returns early when the value is already set; otherwise it stores the value
// and calls Changed, which runs FOnChange if one is set. Assign writes the fields directly instead
// of through the setters, so a copy of several attributes fires a single event.
void TGraphicsObject::Changed() {
  if (FOnChange) FOnChange(this);
}

// ---- TFont ----

TFont::TFont() : FColor(clWindowText), FHeight(-MulDiv(9, 96, 72)), FName("Sans") {}

void TFont::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed();
}

void TFont::SetHeight(int Value) {
  // Checked before anything is stored, so a refused height leaves the font as it was and fires no
  // event.
  if (Value > MaxFontHeight || Value < -MaxFontHeight)
    throw EConvertError("Font height " + IntToStr(Value) + " is beyond the limit of " +
                        IntToStr(MaxFontHeight) + " pixels");
  if (FHeight == Value) return;
  FHeight = Value;
  Changed();
}

void TFont::SetName(const std::string& Value) {
  if (FName == Value) return;
  FName = Value;
  Changed();
}

void TFont::SetPitch(TFontPitch Value) {
  if (FPitch == Value) return;
  FPitch = Value;
  Changed();
}

// Size has the opposite sign to the height: at 96 pixels per inch a height of -12 gives size 9,
// and a positive height gives a negative size.
int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int Value) {
  // The height in 64 bits first: a size near the int range has no int height.
  const int64_t Height = (int64_t{Value} * FPixelsPerInch + (Value < 0 ? -36 : 36)) / 72;
  if (Height > MaxFontHeight || Height < -MaxFontHeight)
    throw EConvertError("Font size " + IntToStr(Value) + " is beyond the limit of " +
                        IntToStr(MulDiv(MaxFontHeight, 72, FPixelsPerInch)) + " points");
  // SetHeight stores the negated result and fires the event, if the height really differs.
  SetHeight(-MulDiv(Value, FPixelsPerInch, 72));
}

void TFont::SetStyle(TFontStyles Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}

// The handler is not copied, and the event fires even when both fonts were equal. A null or
// foreign Source fails the cast and goes to the base, which lets Source try AssignTo or raises.
void TFont::Assign(TPersistent* Source) {
  if (auto* f = dynamic_cast<TFont*>(Source)) {
    FColor = f->FColor;
    FHeight = f->FHeight;
    FName = f->FName;
    FPitch = f->FPitch;
    FStyle = f->FStyle;
    // Copied along with the height, because Size is worked out from both.
    FPixelsPerInch = f->FPixelsPerInch;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

// Fonts of equal height but different pixels per inch compare unequal, as their sizes in points
// differ.
bool TFont::operator==(const TFont& Other) const {
  return FColor == Other.FColor && FHeight == Other.FHeight && FName == Other.FName &&
         FPitch == Other.FPitch && FStyle == Other.FStyle && FPixelsPerInch == Other.FPixelsPerInch;
}

// ---- TBrush ----

void TBrush::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}

void TBrush::Assign(TPersistent* Source) {
  // Only another TBrush is copied here; a pen, for example, falls through to the base.
  if (auto* b = dynamic_cast<TBrush*>(Source)) {
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

// ---- TPen ----

void TPen::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed();
}

void TPen::SetWidth(int Value) {
  if (FWidth == Value) return;
  FWidth = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}

void TPen::SetMode(TPenMode Value) {
  if (FMode == Value) return;
  FMode = Value;
  Changed();
}

void TPen::Assign(TPersistent* Source) {
  if (auto* p = dynamic_cast<TPen*>(Source)) {
    FColor = p->FColor;
    FWidth = p->FWidth;
    FStyle = p->FStyle;
    FMode = p->FMode;
    // Fires once, after all four fields are in place, so the handler never sees a half-copied pen.
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

}  // namespace vcl
