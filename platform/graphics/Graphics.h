#pragma once
// The canvas, graphics, bitmaps and pictures. Painting goes through Qt, but no Qt type
// appears in this header, not even declared: the painter behind a canvas and the image
// behind a bitmap are reached only by platform code, through
// platform/graphics/private/GraphicsImpl.h (PainterOf, ImageOf, BeginPaint, EndPaint).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/core/Colors.h"
#include "platform/core/GraphicsObjects.h"
#include "platform/core/Types.h"

namespace vcl {

class TGraphic;
class TBitmap;

// A named resource that the module's resource table does not hold.
class EResNotFound : public EInvalidGraphic {
  using EInvalidGraphic::EInvalidGraphic;
};

// The handle that DrawText and the other window-system routines take: the canvas itself.
class TCanvas;
using HDC = TCanvas*;

// Drawing surface with live Font, Brush and Pen objects. A canvas paints on a QPainter
// that it is given (a widget's paint event, or a TBitmap's image). Antialiasing is off,
// so one-pixel lines are one pixel. System colours are resolved with ColorToRGB only when
// painting. Outside a paint (no painter), drawing calls do nothing and text metrics come
// from the current font on the default screen. Fonts map to Qt as follows: the family is
// Name (a name that the font system does not know falls back to its default sans font),
// a negative Height is the pixel size, a positive Height is the line height wanted, Style
// gives bold, italic, underline and strike-out, fpFixed asks for a fixed-pitch font. The Qt
// fonts and their metrics are cached per font state, so a change of font costs a lookup.
// Metrics and text need a Qt GUI application: see platform/graphics/private/QtApp.h.
class TCanvas : public TPersistent {
public:
  TCanvas();
  ~TCanvas() override;

  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }  // copies every attribute
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  TPoint PenPos() const { return FPenPos; }
  void SetPenPos(TPoint Value) { FPenPos = Value; }

  // Fills R (Right and Bottom exclusive) with the brush; nothing for bsClear.
  void FillRect(const TRect& R);
  // One-pixel frame just inside R in the brush colour.
  void FrameRect(const TRect& R);
  // Frame in the pen, inside filled with the brush.
  void Rectangle(const TRect& R);
  void Rectangle(int X1, int Y1, int X2, int Y2) { Rectangle(Rect(X1, Y1, X2, Y2)); }
  void MoveTo(int X, int Y);
  // A line from the pen position to (X, Y), the end point not drawn; the pen moves there.
  void LineTo(int X, int Y);
  void Pixel(int X, int Y, TColor Color);  // sets one pixel
  TColor PixelAt(int X, int Y) const;      // reads one pixel (bitmaps only; clNone elsewhere)
  // Text with its top-left corner at (X, Y), background filled with the brush unless bsClear.
  void TextOut(int X, int Y, const std::string& Text);
  // TextOut clipped to R.
  void TextRect(const TRect& R, int X, int Y, const std::string& Text);
  int TextWidth(const std::string& Text) const;
  int TextHeight(const std::string& Text) const;  // line height of the font; same for ""
  // Draws G at its own size with its top-left corner at (X, Y).
  void Draw(int X, int Y, TGraphic* G);
  // Draws G scaled into R.
  void StretchDraw(const TRect& R, TGraphic* G);

  // Clipping: drawing is limited to R until the clip is reset (nesting is the caller's).
  void SetClipRect(const TRect& R);
  void ResetClip();
  TRect ClipRect() const;

  HDC Handle() { return this; }
  // True while the canvas paints (it has a painter).
  bool HandleAllocated() const;

  // Applies the current font to the painter; platform code calls it before it draws with
  // the painter directly.
  void ApplyFont();

  // Fired after every drawing operation.
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

private:
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TPen> FPen;
  TPoint FPenPos;
  TNotifyEvent FOnChange;
  struct Impl;
  std::unique_ptr<Impl> FImpl;  // the painter, the font-metric cache and painter state
  friend class TBitmap;
  friend struct TGraphicsAccess;
  friend class TClipScope;
  friend int DrawText(HDC Dc, const std::string& Text, int Count, TRect& R, uint32_t Format);
  void DoChange();
};

// Draws a frame of Width nested one-pixel frames just inside R: top and left sides in
// TopColor, bottom and right sides in BottomColor; then shrinks R by Width on every side.
void Frame3D(TCanvas* Canvas, TRect& R, TColor TopColor, TColor BottomColor, int Width);

// The base of pictures that a canvas can draw.
class TGraphic : public TPersistent {
public:
  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void LoadFromFile(const std::string& FileName) = 0;
  virtual void SaveToFile(const std::string& FileName) const = 0;
  // For the platform: draws itself with its top-left at (X, Y), or scaled into R.
  virtual void DrawOn(TCanvas* Canvas, int X, int Y) const = 0;
  virtual void StretchDrawOn(TCanvas* Canvas, const TRect& R) const = 0;

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
  void Changed();

private:
  TNotifyEvent FOnChange;
};

enum TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf24bit, pf32bit };

// A bitmap in memory with a canvas that paints on it. Loads device-independent bitmaps
// and every format Qt's image readers know; a bitmap that cannot be read raises
// EInvalidGraphic naming the file.
class TBitmap : public TGraphic {
public:
  TBitmap();
  ~TBitmap() override;

  bool Empty() const override;
  int Width() const override;
  int Height() const override;
  void SetWidth(int Value);
  void SetHeight(int Value);
  // New pixels are white. More than MaxPicturePixels raises EInvalidGraphic, a size whose
  // memory cannot be had EOutOfMemory; the bitmap stays as it was.
  void SetSize(int AWidth, int AHeight);
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat Value);

  void LoadFromFile(const std::string& FileName) override;
  // By extension (.png, .bmp, ...), through TSafeWriter: a failed save keeps the old file.
  void SaveToFile(const std::string& FileName) const override;
  // Reads a bitmap from the resource table by name (e.g. "STANDARD_CB_ON"); raises
  // EResNotFound (an EInvalidGraphic) when there is none.
  void LoadFromResourceName(const std::string& ResName);
  // The bytes of a device-independent bitmap (with or without its file header).
  void LoadFromDIB(const std::vector<uint8_t>& Bytes);
  void Assign(TPersistent* Source) override;
  // In a form file the bitmap is the binary property Data: a 4-byte little-endian size,
  // then the bytes of a bitmap file (written with 24 bits per pixel; transparency is not
  // kept). An empty bitmap writes nothing.
  void DefineProperties(TFiler* Filer) override;

  // A canvas that paints on the bitmap; painting is active while the canvas is used.
  TCanvas* Canvas();
  TColor Pixel(int X, int Y) const;  // RGB colour of one pixel

  void DrawOn(TCanvas* Canvas, int X, int Y) const override;
  void StretchDrawOn(TCanvas* Canvas, const TRect& R) const override;

private:
  struct Impl;
  std::unique_ptr<Impl> FImpl;  // the image, its painter while painting, the canvas
  TPixelFormat FPixelFormat = pf32bit;
  friend class TCanvas;
  friend struct TGraphicsAccess;
  bool OpenPainter();         // starts the canvas's painter on the image
  void ClosePainter() const;  // ends it, so that the image can be read or replaced
};

// The most pixels a decoded picture or bitmap may have: 2^26, 8192 x 8192, 256 MiB at four
// bytes a pixel (as much as Qt's image readers allocate for one image). Loading a file, or a
// bitmap from a form, whose header states more is refused with EInvalidGraphic before
// anything is decoded ("... the picture is 20000 x 20000 pixels, beyond the limit of
// 67108864 pixels"). A decode that cannot have its memory raises EOutOfMemory; either
// failure leaves the picture or bitmap as it was.
constexpr int64_t MaxPicturePixels = int64_t{1} << 26;

// The width and height that the header of picture file FileName states, read without
// decoding the picture; false (and 0 x 0) when FileName is no regular file or no picture
// that the readers know the size of.
bool PictureFileSize(const std::string& FileName, int& Width, int& Height);

// A picture of any kind that Qt can read: the graphic is chosen by the file's extension
// (at least .bmp, .png, .jpg/.jpeg, .gif). An unknown extension or an undecodable file
// raises EInvalidGraphic naming the file.
class TPicture : public TPersistent {
public:
  TPicture();
  ~TPicture() override;
  TGraphic* Graphic() const { return FGraphic.get(); }  // null for an empty picture
  void SetGraphic(TGraphic* Value);                     // copies
  int Width() const;
  int Height() const;
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName) const;
  TBitmap* Bitmap();  // the graphic as a bitmap, made one if it is none
  void Assign(TPersistent* Source) override;
  // In a form file the picture is the binary property Data: the graphic's class name (a
  // length byte, then "TBitmap"), then the graphic's own data. An empty picture writes
  // nothing.
  void DefineProperties(TFiler* Filer) override;

private:
  std::unique_ptr<TGraphic> FGraphic;
};

}  // namespace vcl
