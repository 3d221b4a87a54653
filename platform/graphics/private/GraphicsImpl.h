#pragma once
// Private to the platform: the Qt side of the canvas and the bitmap. Not installed (it
// names Qt types); platform/graphics and the platform layers above it include it, as may
// tests. Platform code reaches the painter of a canvas and the image of a bitmap only
// through the functions below.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/Graphics.h"

namespace vcl {

// A Qt font with its metrics, made once per distinct font state and kept for the rest of
// the program (the number of distinct fonts a program paints with is small).
struct TFontEntry {
  std::string Name;
  int Height = 0;
  uint64_t Style = 0;
  TFontPitch Pitch = fpDefault;
  QFont Font;
  QFontMetrics Metrics{QFont()};
  int LineHeight = 0;  // ascent + descent
  int Ascent = 0;
};

// The cached entry for F's name, height, style and pitch.
const TFontEntry* FontEntryFor(const TFont& F);

inline QColor ToQColor(TColor C) {
  TColor rgb = ColorToRGB(C);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}
inline TColor FromQRgb(QRgb P) { return RGB(qRed(P), qGreen(P), qBlue(P)); }
// Edges beyond 2^29 pixels are taken at 2^29, so that a rectangle that spans the int range
// (Left = -2^31, Right = 2^31 - 1) keeps every pixel a device can have and a size an int
// holds.
inline QRect ToQRect(const TRect& R) {
  static constexpr int64_t Far = int64_t{1} << 29;
  auto Edge = [](int32_t V) { return static_cast<int>(std::clamp<int64_t>(V, -Far, Far)); };
  const int L = Edge(R.Left), T = Edge(R.Top);
  return QRect(L, T, Edge(R.Right) - L, Edge(R.Bottom) - T);
}

struct TCanvas::Impl {
  // The painter of the paint in progress (not owned); null outside a paint.
  QPainter* Painter = nullptr;
  // The font entry of the canvas font, found again only when the font's state changed.
  const TFontEntry* Font = nullptr;
  // What the painter holds now, so that unchanged state is not set again.
  const TFontEntry* PainterFont = nullptr;
  QRgb PainterPen = 0;
  bool PainterPenValid = false;
  // The canvas's own clip (SetClipRect), kept over a bitmap's painter being reopened.
  bool HasClip = false;
  QRect Clip;
  // The bitmap this canvas paints on, or null for a canvas that is handed painters.
  TBitmap* Bitmap = nullptr;
  // The last solid FillRect, while nothing else has been drawn or clipped since: filling
  // the same rectangle in the same colour again would change no pixel. (The grid's
  // painting loop fills each cell, and the cell's own painting often fills it again.)
  QRect LastFill;
  QRgb LastFillRgb = 0;
  bool LastFillValid = false;

  const TFontEntry& CurrentFont(const TFont& F) {
    if (Font == nullptr || Font->Height != F.Height() || Font->Style != F.Style().ToBits() ||
        Font->Pitch != F.Pitch() || Font->Name != F.Name())
      Font = FontEntryFor(F);
    return *Font;
  }
  void UsePen(QPainter* P, QRgb Rgb) {
    if (!PainterPenValid || PainterPen != Rgb) {
      P->setPen(QColor::fromRgb(Rgb));
      PainterPen = Rgb;
      PainterPenValid = true;
    }
  }
  void UseFont(QPainter* P, const TFontEntry& E) {
    if (PainterFont != &E) {
      P->setFont(E.Font);
      PainterFont = &E;
    }
  }
  void ForgetPainterState() {
    PainterFont = nullptr;
    PainterPenValid = false;
    LastFillValid = false;
  }
};

// The painter a canvas paints with now; null outside a paint.
QPainter* PainterOf(const TCanvas* Canvas);
// The painter to draw with, opening a bitmap's painter when the canvas belongs to a
// bitmap and is not painting yet; null outside a paint. Whoever asks for it draws, so the
// canvas forgets its last fill.
QPainter* RequirePainter(TCanvas* Canvas);
// Attaches Painter (not owned) to Canvas for the length of a paint: antialiasing off,
// transparent text background, the canvas's own clip applied. EndPaint detaches it.
void BeginPaint(TCanvas* Canvas, QPainter* Painter);
void EndPaint(TCanvas* Canvas);
// The image behind a bitmap.
QImage* ImageOf(const TBitmap* Bitmap);

// Ends a paint that BeginPaint started when the scope closes, also on an exception.
class TPaintScope {
public:
  TPaintScope(TCanvas* Canvas, QPainter* Painter) : FCanvas(Canvas) { BeginPaint(Canvas, Painter); }
  ~TPaintScope() { EndPaint(FCanvas); }
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;

private:
  TCanvas* FCanvas;
};

// Limits drawing to R (within the canvas's own clip) for one operation.
class TClipScope {
public:
  TClipScope(QPainter* P, TCanvas::Impl& I, const QRect& R) : FPainter(P), FImpl(I) {
    if (I.HasClip) {
      P->setClipRect(I.Clip & R);
    } else if (P->hasClipping()) {
      // A clip that the platform set on the painter itself: keep it and restore it after.
      P->save();
      FSaved = true;
      P->setClipRect(R, Qt::IntersectClip);
    } else {
      P->setClipRect(R);
    }
  }
  ~TClipScope() {
    if (FSaved) {
      FPainter->restore();
      FImpl.ForgetPainterState();
    } else if (FImpl.HasClip) {
      FPainter->setClipRect(FImpl.Clip);
    } else {
      FPainter->setClipping(false);
    }
  }
  TClipScope(const TClipScope&) = delete;
  TClipScope& operator=(const TClipScope&) = delete;

private:
  QPainter* FPainter;
  TCanvas::Impl& FImpl;
  bool FSaved = false;
};

struct TBitmap::Impl {
  QImage Image;
  std::unique_ptr<QPainter> Painter;  // open while the canvas paints on the image
  std::unique_ptr<TCanvas> Canvas;
};

// The private parts of canvases and bitmaps, for the functions above.
struct TGraphicsAccess {
  static TCanvas::Impl& Of(const TCanvas* C) { return *C->FImpl; }
  static TBitmap::Impl& Of(const TBitmap* B) { return *B->FImpl; }
  static bool OpenPainter(TBitmap* B) { return B->OpenPainter(); }
  static void ClosePainter(const TBitmap* B) { B->ClosePainter(); }
};

// Whoever takes the painter may draw with it, so the canvas forgets its last fill.
inline QPainter* PainterOf(const TCanvas* Canvas) {
  auto& I = TGraphicsAccess::Of(Canvas);
  I.LastFillValid = false;
  return I.Painter;
}

}  // namespace vcl
