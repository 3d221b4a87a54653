/*
 * Draws fills, frames, lines, text, pixels and graphics for a canvas through a QPainter, and
 * builds the cached fonts used for measuring and drawing text. Drawing code gets its painter from
 * RequirePainter, which opens a bitmap's painter on demand; if the result is null, nothing is
 * painted. BeginPaint and EndPaint bracket work on a painter supplied by the caller, and a clip
 * set beforehand is applied when painting begins. The canvas state remembers the last solid fill
 * and the painter's pen, so code that changes the pixels or the pen directly must drop or update
 * those records.
 */
#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/graphics/private/GraphicsImpl.h"
#include "platform/graphics/private/QtApp.h"

namespace vcl {

namespace {

// Never destroyed: Qt fonts must not be released after the application object is gone,
// which at program exit may happen before static destructors run.
std::vector<std::unique_ptr<TFontEntry>>& FontCache() {
  static auto* cache = new std::vector<std::unique_ptr<TFontEntry>>;
  return *cache;
}

// A negative height is the pixel size itself, and zero selects 12 pixels. A positive height needs
// a search, because the ratio of line height to pixel size depends on the font.
void SetFontHeight(QFont& Q, int Height) {
  if (Height < 0) {
    Q.setPixelSize(-Height);
    return;
  }
  if (Height == 0) {
    Q.setPixelSize(12);
    return;
  }
  // A positive height is the whole line: find the pixel size whose line height comes
  // closest without exceeding it where possible.
  int size = Height;
  int best = 1;
  int bestDiff = -1;
  for (int round = 0; round < 4; ++round) {
    Q.setPixelSize(std::max(1, size));
    int h = QFontMetrics(Q).height();
    // Doubling the distance leaves room for a tie-break against overshoot: for Height 20, a line
    // of 19 scores 2 and a line of 21 scores 3, so the shorter one wins.
    int diff = std::abs(h - Height) * 2 + (h > Height ? 1 : 0);
    if (bestDiff < 0 || diff < bestDiff) {
      bestDiff = diff;
      best = std::max(1, size);
    }
    if (h == Height || h <= 0) break;
    // Scales by the measured ratio: if size 20 gives a line of 24 for Height 20, the next try is
    // 20 * 20 / 24, rounded to 17.
    int next = std::max(1, static_cast<int>(std::lround(double(size) * Height / h)));
    // Rounding can land on the same size again, so step by one pixel towards the target. From size
    // 1 a step down gives 0, which ends the search below.
    if (next == size) next = h > Height ? size - 1 : size + 1;
    if (next < 1) break;
    size = next;
  }
  // The last size tried need not be the best one, so the best is set again here.
  Q.setPixelSize(best);
}

}  // namespace

// Looks the font up by name, height, style and pitch, and builds an entry on a miss. Colour is not
// part of the key, so callers set it on the painter themselves. The returned pointer stays valid
// when the cache grows, because the vector moves the owning pointers and not the entries.
const TFontEntry* FontEntryFor(const TFont& F) {
  auto& cache = FontCache();
  const uint64_t style = F.Style().ToBits();
  for (const auto& e : cache)
    if (e->Height == F.Height() && e->Style == style && e->Pitch == F.Pitch() &&
        e->Name == F.Name())
      return e.get();
  // Qt needs the application object before fonts can be created or measured, so this must come
  // before the first QFont below.
  EnsureGuiApplication();
  auto e = std::make_unique<TFontEntry>();
  e->Name = F.Name();
  e->Height = F.Height();
  e->Style = style;
  e->Pitch = F.Pitch();
  QFont q(QString::fromStdString(F.Name()));
  if (F.Pitch() == fpFixed) {
    q.setStyleHint(QFont::TypeWriter);
    q.setFixedPitch(true);
  }
  q.setBold(F.Style().Contains(fsBold));
  q.setItalic(F.Style().Contains(fsItalic));
  q.setUnderline(F.Style().Contains(fsUnderline));
  q.setStrikeOut(F.Style().Contains(fsStrikeOut));
  SetFontHeight(q, F.Height());
  e->Font = q;
  e->Metrics = QFontMetrics(q);
  e->Ascent = e->Metrics.ascent();
  e->LineHeight = e->Metrics.ascent() + e->Metrics.descent();
  cache.push_back(std::move(e));
  return cache.back().get();
}

namespace {

Qt::BrushStyle ToQtBrush(TBrushStyle S) {
  switch (S) {
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    case bsClear: return Qt::NoBrush;
    case bsSolid: break;
  }
  return Qt::SolidPattern;
}

Qt::PenStyle ToQtPen(TPenStyle S) {
  switch (S) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    case psSolid:
    case psInsideFrame: break;
  }
  return Qt::SolidLine;
}

// The pen's mode for the length of one drawing operation.
class PenModeScope {
public:
  // pmCopy leaves the painter untouched. The other modes are undone by a return to SourceOver, not
  // to the mode found on entry, so these scopes must not be nested.
  PenModeScope(QPainter* P, TPenMode Mode) : FPainter(P), FActive(Mode != pmCopy) {
    if (!FActive) return;
    switch (Mode) {
      case pmNot: P->setCompositionMode(QPainter::RasterOp_NotDestination); break;
      case pmXor: P->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
      case pmNotXor: P->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
      case pmCopy: break;
    }
  }
  ~PenModeScope() {
    if (FActive) FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  PenModeScope(const PenModeScope&) = delete;
  PenModeScope& operator=(const PenModeScope&) = delete;

private:
  QPainter* FPainter;
  bool FActive;
};

void FillBrush(QPainter* P, const QRect& R, const TBrush& B) {
  if (B.Style() == bsSolid) P->fillRect(R, ToQColor(B.Color()));
  else P->fillRect(R, QBrush(ToQColor(B.Color()), ToQtBrush(B.Style())));
}

// Four strips of thickness W just inside R.
void FillFrame(QPainter* P, const QRect& R, int W, const QColor& C) {
  if (R.width() <= 0 || R.height() <= 0 || W <= 0) return;
  if (2 * W >= R.width() || 2 * W >= R.height()) {
    P->fillRect(R, C);
    return;
  }
  P->fillRect(QRect(R.left(), R.top(), R.width(), W), C);
  P->fillRect(QRect(R.left(), R.bottom() - W + 1, R.width(), W), C);
  P->fillRect(QRect(R.left(), R.top() + W, W, R.height() - 2 * W), C);
  P->fillRect(QRect(R.right() - W + 1, R.top() + W, W, R.height() - 2 * W), C);
}

}  // namespace

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()),
      FBrush(std::make_unique<TBrush>()),
      FPen(std::make_unique<TPen>()),
      FImpl(std::make_unique<Impl>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::DoChange() {
  if (FOnChange) FOnChange(this);
}

// Tells whether a painter is attached now; unlike RequirePainter, it does not open one for a
// bitmap.
bool TCanvas::HandleAllocated() const { return FImpl->Painter != nullptr; }

QPainter* RequirePainter(TCanvas* Canvas) {
  auto& I = TGraphicsAccess::Of(Canvas);
  // Whoever asks for the painter may draw over the last fill, so the record is dropped here, in
  // one place. FillRect therefore writes its record after this call.
  I.LastFillValid = false;
  if (I.Painter == nullptr && I.Bitmap != nullptr) TGraphicsAccess::OpenPainter(I.Bitmap);
  return I.Painter;
}

void BeginPaint(TCanvas* Canvas, QPainter* Painter) {
  auto& I = TGraphicsAccess::Of(Canvas);
  I.Painter = Painter;
  // The new painter does not have the font and pen that were selected into the previous one.
  I.ForgetPainterState();
  if (Painter == nullptr) return;
  Painter->setRenderHint(QPainter::Antialiasing, false);
  Painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  Painter->setBackgroundMode(Qt::TransparentMode);
  if (I.HasClip) Painter->setClipRect(I.Clip);
}

void EndPaint(TCanvas* Canvas) {
  auto& I = TGraphicsAccess::Of(Canvas);
  // A bitmap's own painter has to be closed through the bitmap. Other painters belong to the
  // caller and are merely detached, along with their clip.
  if (I.Bitmap != nullptr && I.Painter != nullptr &&
      I.Painter == TGraphicsAccess::Of(I.Bitmap).Painter.get()) {
    TGraphicsAccess::ClosePainter(I.Bitmap);  // the bitmap keeps its clip for the next paint
    return;
  }
  I.Painter = nullptr;
  I.HasClip = false;
  I.ForgetPainterState();
}

// Prepares the painter for a caller that draws text on it directly. It does not call DoChange,
// since nothing has been painted yet.
void TCanvas::ApplyFont() {
  QPainter* P = RequirePainter(this);
  if (P == nullptr) return;
  const TFontEntry& e = FImpl->CurrentFont(*FFont);
  P->setFont(e.Font);
  P->setPen(ToQColor(FFont->Color()));
  // The caller draws with the painter directly and may change it again.
  FImpl->ForgetPainterState();
}

void TCanvas::FillRect(const TRect& R) {
  if (FBrush->Style() == bsClear || R.Right <= R.Left || R.Bottom <= R.Top) return;
  Impl& I = *FImpl;
  const QRect Q = ToQRect(R);
  const bool Solid = FBrush->Style() == bsSolid;
  const QRgb Rgb = Solid ? ToQColor(FBrush->Color()).rgb() : 0;
  // Repeating the same solid fill with nothing drawn in between is skipped. This test must run
  // before RequirePainter, which clears LastFillValid. Pattern fills are not recorded.
  if (Solid && I.LastFillValid && I.Painter != nullptr && I.LastFill == Q && I.LastFillRgb == Rgb) {
    DoChange();  // the pixels already are what this fill would make them
    return;
  }
  QPainter* P = RequirePainter(this);
  if (P == nullptr) return;
  FillBrush(P, Q, *FBrush);
  if (Solid) {
    I.LastFill = Q;
    I.LastFillRgb = Rgb;
    I.LastFillValid = true;
  }
  DoChange();
}

// The one-pixel frame takes the brush's colour, not the pen's, and is solid even for a pattern
// brush.
void TCanvas::FrameRect(const TRect& R) {
  if (FBrush->Style() == bsClear) return;
  QPainter* P = RequirePainter(this);
  if (P == nullptr) return;
  FillFrame(P, ToQRect(R), 1, ToQColor(FBrush->Color()));
  DoChange();
}

void TCanvas::Rectangle(const TRect& R) {
  QPainter* P = RequirePainter(this);
  if (P == nullptr || R.Right <= R.Left || R.Bottom <= R.Top) return;
  QRect q = ToQRect(R);
  if (FBrush->Style() != bsClear) FillBrush(P, q, *FBrush);
  if (FPen->Style() != psClear) {
    // The mode covers the outline alone; the interior has already been filled in the normal mode.
    PenModeScope mode(P, FPen->Mode());
    const int w = std::max(1, FPen->Width());
    // Dash patterns are drawn for one-pixel pens only; a wider dashed or dotted pen gives a solid
    // frame.
    if (FPen->Style() == psSolid || FPen->Style() == psInsideFrame || w > 1) {
      FillFrame(P, q, w, ToQColor(FPen->Color()));
    } else {
      P->setPen(QPen(ToQColor(FPen->Color()), 0, ToQtPen(FPen->Style())));
      P->setBrush(Qt::NoBrush);
      // Qt's drawRect outline reaches one pixel past the rectangle's width and height, so a 10 by
      // 10 area is passed as 9 by 9.
      P->drawRect(q.adjusted(0, 0, -1, -1));
      // The painter now holds a patterned pen, which a remembered colour cannot describe, so the
      // next text must set its pen again.
      FImpl->PainterPenValid = false;
    }
  }
  DoChange();
}

void TCanvas::MoveTo(int X, int Y) { FPenPos = {X, Y}; }

void TCanvas::LineTo(int X, int Y) {
  const TPoint from = FPenPos;
  // The pen position moves even when nothing is drawn, as with a clear pen or no painter.
  FPenPos = {X, Y};
  if (FPen->Style() == psClear || (from.X == X && from.Y == Y)) return;
  QPainter* P = RequirePainter(this);
  if (P == nullptr) return;
  PenModeScope mode(P, FPen->Mode());
  const QColor c = ToQColor(FPen->Color());
  const int w = FPen->Width();
  if (w <= 1 && FPen->Style() == psSolid) {
    if (from.Y == Y) {
      // The start pixel is painted and the end pixel is not, in either direction: 2 to 5 covers 2,
      // 3, 4, and 5 to 2 covers 3, 4, 5. Joined segments thus do not paint their shared point
      // twice, which matters in XOR modes.
      int x0 = X > from.X ? from.X : X + 1;
      P->fillRect(QRect(x0, Y, std::abs(X - from.X), 1), c);
    } else if (from.X == X) {
      int y0 = Y > from.Y ? from.Y : Y + 1;
      P->fillRect(QRect(X, y0, 1, std::abs(Y - from.Y)), c);
    } else {
      // Bresenham from the start, the end point left out.
      std::vector<QPoint> pts;
      int dx = std::abs(X - from.X), sx = from.X < X ? 1 : -1;
      int dy = -std::abs(Y - from.Y), sy = from.Y < Y ? 1 : -1;
      int err = dx + dy, x = from.X, y = from.Y;
      pts.reserve(static_cast<size_t>(std::max(dx, -dy)));
      while (x != X || y != Y) {
        pts.emplace_back(x, y);
        // Both tests use the error from before either step, so one round can move diagonally. From
        // (0,0) to (3,1) the points are (0,0), (1,0) and (2,1), which matches the reserved count
        // of 3.
        int e2 = 2 * err;
        if (e2 >= dy) {
          err += dy;
          x += sx;
        }
        if (e2 <= dx) {
          err += dx;
          y += sy;
        }
      }
      P->setPen(c);
      P->drawPoints(pts.data(), static_cast<int>(pts.size()));
      // The pen was set directly, so the record is brought in line with it.
      FImpl->PainterPen = c.rgb();
      FImpl->PainterPenValid = true;
    }
  } else {
    QPen pen(c, std::max(1, w), ToQtPen(FPen->Style()));
    pen.setCapStyle(Qt::FlatCap);
    P->setPen(pen);
    P->drawLine(QPoint(from.X, from.Y), QPoint(X, Y));
    FImpl->PainterPenValid = false;
  }
  DoChange();
}

void TCanvas::Pixel(int X, int Y, TColor Color) {
  QPainter* P = RequirePainter(this);
  if (P == nullptr) return;
  // A one-pixel fill leaves the painter's pen alone and ignores the canvas pen's mode.
  P->fillRect(QRect(X, Y, 1, 1), ToQColor(Color));
  DoChange();
}

TColor TCanvas::PixelAt(int X, int Y) const {
  if (FImpl->Bitmap != nullptr) return FImpl->Bitmap->Pixel(X, Y);
  // Reading back works only when the painter's device is a QImage; the type check is what makes
  // the cast below valid. Other devices, and points outside the image, give clNone.
  if (FImpl->Painter != nullptr && FImpl->Painter->device() != nullptr &&
      FImpl->Painter->device()->devType() == QInternal::Image) {
    const QImage* img = static_cast<const QImage*>(FImpl->Painter->device());
    if (img->valid(X, Y)) return FromQRgb(img->pixel(X, Y));
  }
  return clNone;
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
  const TFontEntry& e = FImpl->CurrentFont(*FFont);
  const QString s = QString::fromStdString(Text);
  const int w = e.Metrics.horizontalAdvance(s);
  // The position moves to the right end of the text before the painter is requested, so it
  // advances even when nothing can be drawn.
  FPenPos = {X + w, Y};
  QPainter* P = RequirePainter(this);
  if (P == nullptr) return;
  if (FBrush->Style() != bsClear) FillBrush(P, QRect(X, Y, w, e.LineHeight), *FBrush);
  FImpl->UseFont(P, e);
  FImpl->UsePen(P, ToQColor(FFont->Color()).rgb());
  // Y is the top of the line, while drawText expects the baseline, hence the added ascent.
  P->drawText(QPoint(X, Y + e.Ascent), s);
  DoChange();
}

// Unlike TextOut, this fills all of R rather than just the area behind the text, clips the text to
// R and leaves the pen position alone. The inner block ends the clip before DoChange runs.
void TCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text) {
  QPainter* P = RequirePainter(this);
  if (P == nullptr) return;
  const TFontEntry& e = FImpl->CurrentFont(*FFont);
  const QString s = QString::fromStdString(Text);
  {
    TClipScope clip(P, *FImpl, ToQRect(R));
    if (FBrush->Style() != bsClear) FillBrush(P, ToQRect(R), *FBrush);
    FImpl->UseFont(P, e);
    FImpl->UsePen(P, ToQColor(FFont->Color()).rgb());
    P->drawText(QPoint(X, Y + e.Ascent), s);
  }
  DoChange();
}

int TCanvas::TextWidth(const std::string& Text) const {
  const TFontEntry& e = FImpl->CurrentFont(*FFont);
  if (Text.empty()) return 0;
  return e.Metrics.horizontalAdvance(QString::fromStdString(Text));
}

// Gives the height of one line whatever the text, so line breaks are not counted and an empty
// string has full height.
int TCanvas::TextHeight(const std::string& /*Text*/) const {
  return FImpl->CurrentFont(*FFont).LineHeight;
}

void TCanvas::Draw(int X, int Y, TGraphic* G) {
  if (G == nullptr || G->Empty()) return;
  // Called for its effects too: it opens a bitmap's painter and drops the last-fill record before
  // the graphic draws itself on this canvas.
  if (RequirePainter(this) == nullptr) return;
  G->DrawOn(this, X, Y);
  DoChange();
}

void TCanvas::StretchDraw(const TRect& R, TGraphic* G) {
  if (G == nullptr || G->Empty()) return;
  if (RequirePainter(this) == nullptr) return;
  G->StretchDrawOn(this, R);
  DoChange();
}

void TCanvas::SetClipRect(const TRect& R) {
  FImpl->LastFillValid = false;  // a fill under another clip may have reached other pixels
  FImpl->HasClip = true;
  // The clip is stored even without a painter, and BeginPaint applies it later. Normalizing puts
  // swapped edges in order.
  FImpl->Clip = ToQRect(R).normalized();
  if (FImpl->Painter != nullptr) FImpl->Painter->setClipRect(FImpl->Clip);
}

void TCanvas::ResetClip() {
  FImpl->LastFillValid = false;
  FImpl->HasClip = false;
  if (FImpl->Painter != nullptr) FImpl->Painter->setClipping(false);
}

// Uses the clip if one is set, then the size of the painter's device, then the size of a bitmap
// whose painter is not open; otherwise the result is empty.
TRect TCanvas::ClipRect() const {
  const QRect* r = nullptr;
  QRect device;
  if (FImpl->HasClip) {
    r = &FImpl->Clip;
  } else if (FImpl->Painter != nullptr && FImpl->Painter->device() != nullptr) {
    device = QRect(0, 0, FImpl->Painter->device()->width(), FImpl->Painter->device()->height());
    r = &device;
  } else if (FImpl->Bitmap != nullptr) {
    return Rect(0, 0, FImpl->Bitmap->Width(), FImpl->Bitmap->Height());
  }
  if (r == nullptr) return TRect{};
  // QRect::right() is the last column inside, one less than the exclusive edge used by TRect, so
  // the edges are computed from width and height.
  return Rect(r->left(), r->top(), r->left() + r->width(), r->top() + r->height());
}

// Paints Width nested one-pixel rings and shrinks R to the area inside them: (0,0,10,10) with
// Width 2 becomes (2,2,8,8). R shrinks even when Canvas is null or has no painter, so layout comes
// out the same without drawing. DoChange is not called.
void Frame3D(TCanvas* Canvas, TRect& R, TColor TopColor, TColor BottomColor, int Width) {
  if (Width <= 0) return;
  QPainter* P = Canvas != nullptr ? RequirePainter(Canvas) : nullptr;
  if (P != nullptr) {
    const QColor top = ToQColor(TopColor);
    const QColor bottom = ToQColor(BottomColor);
    TRect r = R;
    for (int i = 0; i < Width; ++i) {
      // An empty rectangle ends the frame: at the ends of the int range (a rectangle turned
      // inside out by a frame 2^31 - 1 wide) its edges no longer move.
      if (r.Right <= r.Left || r.Bottom <= r.Top) break;
      const int L = r.Left, T = r.Top, Rt = r.Right - 1, B = r.Bottom - 1;
      // Top row and left column stop one short of the far corners, which belong to the
      // bottom and right sides.
      if (Rt > L) P->fillRect(QRect(L, T, Rt - L, 1), top);
      if (B > T) P->fillRect(QRect(L, T, 1, B - T), top);
      P->fillRect(QRect(Rt, T, 1, B - T + 1), bottom);
      P->fillRect(QRect(L, B, Rt - L + 1, 1), bottom);
      InflateRect(r, -1, -1);
    }
  }
  InflateRect(R, -Width, -Width);
}

}  // namespace vcl
