#pragma once
// Fonts, brushes and pens as data with change events. The canvas (platform/graphics)
// maps them to the window system only when it paints.

#include <string>

#include "platform/core/Classes.h"
#include "platform/core/Colors.h"

namespace vcl {

enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = Set<TFontStyle, 4>;

enum TBrushStyle : uint8_t {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};
enum TPenStyle : uint8_t {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psClear,
  psInsideFrame
};
enum TPenMode : uint8_t { pmCopy, pmNot, pmXor, pmNotXor };

// The common base: OnChange fires after every real change and after Assign.
class TGraphicsObject : public TPersistent {
public:
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
  void Changed();  // fires OnChange with this object as sender

private:
  TNotifyEvent FOnChange;
};

// A font. Height is the character height in pixels (negative: without internal leading);
// Size is in points and follows Height at PixelsPerInch (96): Height = -Size * 96 / 72.
// Defaults: clWindowText, "Sans", size 9 (height -12), fpDefault, no style.
//
// A height beyond MaxFontHeight pixels either way, or a size whose height would be, is
// refused with EConvertError naming the value and the limit ("Font height 2147483647 is
// beyond the limit of 16384 pixels"), and the font stays as it was: text metrics and
// widths are ints, and a line of 100,000 characters at that height still fits one.
constexpr int MaxFontHeight = 1 << 14;

class TFont : public TGraphicsObject {
public:
  TFont();

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  int Size() const;
  void SetSize(int Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }

  // Copies every attribute of another TFont, then fires OnChange once.
  void Assign(TPersistent* Source) override;
  bool operator==(const TFont& Other) const;  // same attributes

private:
  TColor FColor;
  int FHeight;
  std::string FName;
  TFontPitch FPitch = fpDefault;
  TFontStyles FStyle;
  int FPixelsPerInch = 96;
};

// Fill colour and pattern. Defaults: clWhite, bsSolid.
class TBrush : public TGraphicsObject {
public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);
  void Assign(TPersistent* Source) override;

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

// Line colour, width and style. Defaults: clBlack, width 1, psSolid, pmCopy.
class TPen : public TGraphicsObject {
public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);
  void Assign(TPersistent* Source) override;

private:
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
};

}  // namespace vcl
