// The named-colour table, its text conversions and the desktop colour scheme.

#include "platform/core/Colors.h"

#include <array>

#include "platform/core/SysUtils.h"

namespace vcl {

namespace {

struct ColorName {
  TColor Value;
  const char* Name;
};

// One fixed order: standard, extended, system colours by index, then clNone and clDefault.
// clLtGray and clDkGray share their values with clSilver and clGray and have no entry.
constexpr std::array<ColorName, 47> kColorNames{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
}};

// The classic light 3-D desktop scheme, by system colour index.
constexpr std::array<TColor, 25> kScheme{{
    RGB(192, 192, 192),  // clScrollBar
    RGB(0, 128, 128),    // clBackground
    RGB(0, 0, 128),      // clActiveCaption
    RGB(128, 128, 128),  // clInactiveCaption
    RGB(192, 192, 192),  // clMenu
    RGB(255, 255, 255),  // clWindow
    RGB(0, 0, 0),        // clWindowFrame
    RGB(0, 0, 0),        // clMenuText
    RGB(0, 0, 0),        // clWindowText
    RGB(255, 255, 255),  // clCaptionText
    RGB(192, 192, 192),  // clActiveBorder
    RGB(192, 192, 192),  // clInactiveBorder
    RGB(128, 128, 128),  // clAppWorkSpace
    RGB(0, 0, 128),      // clHighlight
    RGB(255, 255, 255),  // clHighlightText
    RGB(192, 192, 192),  // clBtnFace
    RGB(128, 128, 128),  // clBtnShadow
    RGB(128, 128, 128),  // clGrayText
    RGB(0, 0, 0),        // clBtnText
    RGB(192, 192, 192),  // clInactiveCaptionText
    RGB(255, 255, 255),  // clBtnHighlight
    RGB(0, 0, 0),        // cl3DDkShadow
    RGB(223, 223, 223),  // cl3DLight
    RGB(0, 0, 0),        // clInfoText
    RGB(255, 255, 225),  // clInfoBk
}};

}  // namespace

TColor ColorToRGB(TColor Color) {
  // clNone paints as black and clDefault as the window colour.
  if (Color == clNone) return clBlack;
  if (Color == clDefault) return kScheme[5];
  if (Color < 0) {
    unsigned index = static_cast<uint32_t>(Color) & 0xFF;
    return index < kScheme.size() ? kScheme[index] : clBlack;
  }
  return Color;
}

bool ColorToIdent(TColor Color, std::string& Ident) {
  for (const ColorName& c : kColorNames)
    if (c.Value == Color) {
      Ident = c.Name;
      return true;
    }
  return false;
}

bool IdentToColor(const std::string& Ident, TColor& Color) {
  for (const ColorName& c : kColorNames)
    if (SameText(Ident, c.Name)) {
      Color = c.Value;
      return true;
    }
  return false;
}

std::string ColorToString(TColor Color) {
  std::string ident;
  if (ColorToIdent(Color, ident)) return ident;
  return "$" + IntToHex(static_cast<uint32_t>(Color), 8);
}

TColor StringToColor(const std::string& S) {
  TColor c = 0;
  if (IdentToColor(S, c)) return c;
  return StrToInt(S);
}

void GetColorValues(const TGetStrProc& Proc) {
  for (const ColorName& c : kColorNames) Proc(c.Name);
}

}  // namespace vcl
