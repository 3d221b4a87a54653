// The grid's scroll bars: shown while not everything fits, kept in step with TopRow and
// LeftCol; and the size changes that lay them out again.

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

#include "platform/controls/Grids.h"
#include "platform/controls/grids/private/GridPrivate.h"
#include "platform/controls/private/QtForwarder.h"

namespace vcl {

namespace {

// A grid's scroll bar keeps the picture it painted last and shows it again while nothing
// that shapes its look has changed: a grid repaints far more often than its bars move,
// and the style's gradients are costly to fill. The picture is only reused where showing
// it gives the very pixels the style would: an opaque picture placed at a whole-pixel
// offset, from a style whose bars do not fade. While the mouse is over the bar or a
// button is held (hover and pressed parts the bar keeps to itself), or a style sheet may
// restyle it, the bar paints afresh.
class TGridScrollBar : public QScrollBar {
public:
  using QScrollBar::QScrollBar;

protected:
  void paintEvent(QPaintEvent* Event) override {
    if (underMouse() || isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton ||
        testAttribute(Qt::WA_StyleSheet)) {
      FCached = false;
      QScrollBar::paintEvent(Event);
      return;
    }
    QPainter P(this);
    const QTransform T = P.deviceTransform();
    const qreal Ratio = P.device() ? P.device()->devicePixelRatioF() : 1.0;
    const bool WholePixels = T.type() <= QTransform::TxTranslate && T.dx() == std::floor(T.dx()) &&
                             T.dy() == std::floor(T.dy()) && Ratio == 1.0 && P.opacity() == 1.0 &&
                             P.compositionMode() == QPainter::CompositionMode_SourceOver;
    QStyleOptionSlider Opt;
    initStyleOption(&Opt);
    Opt.subControls = QStyle::SC_All;
    // A style whose bars fade in and out animates them with no change to the option.
    if (!WholePixels || style()->styleHint(QStyle::SH_ScrollBar_Transient, &Opt, this)) {
      FCached = false;
      P.end();
      QScrollBar::paintEvent(Event);
      return;
    }
    if (!FCached || !SameLook(Opt)) {
      FCached = false;
      FKey = Opt;
      FStyle = style();
      FPicture = QImage(Opt.rect.size(), QImage::Format_ARGB32_Premultiplied);
      FPicture.fill(Qt::transparent);
      {
        QPainter Q(&FPicture);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &Opt, &Q, this);
      }
      FOpaque = Opaque(FPicture);
      FCached = true;
    }
    if (FOpaque) {
      P.drawImage(0, 0, FPicture);
    } else {
      P.end();
      QScrollBar::paintEvent(Event);
    }
  }

private:
  bool SameLook(const QStyleOptionSlider& O) const {
    const QStyleOptionSlider& K = FKey;
    return FStyle == style() && K.rect == O.rect && K.state == O.state &&
           K.direction == O.direction && K.palette == O.palette &&
           K.palette.resolveMask() == O.palette.resolveMask() && K.orientation == O.orientation &&
           K.minimum == O.minimum && K.maximum == O.maximum &&
           K.sliderPosition == O.sliderPosition && K.sliderValue == O.sliderValue &&
           K.singleStep == O.singleStep && K.pageStep == O.pageStep &&
           K.upsideDown == O.upsideDown && K.subControls == O.subControls &&
           K.activeSubControls == O.activeSubControls;
  }

  static bool Opaque(const QImage& Image) {
    for (int Y = 0; Y < Image.height(); ++Y) {
      const auto* Line = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
      for (int X = 0; X < Image.width(); ++X)
        if (qAlpha(Line[X]) != 255) return false;
    }
    return true;
  }

  QStyleOptionSlider FKey;
  const QStyle* FStyle = nullptr;
  QImage FPicture;
  bool FCached = false;
  bool FOpaque = false;
};

}  // namespace

void TCustomGridPrivate::UpdateScrollBars() {
  if (SyncingBars) return;
  const bool WantV = G.FScrollBars == ssVertical || G.FScrollBars == ssBoth;
  const bool WantH = G.FScrollBars == ssHorizontal || G.FScrollBars == ssBoth;
  QWidget* W = nullptr;
  if ((WantV || WantH) && G.ClientWidth() > 0 && G.ClientHeight() > 0) {
    W = WidgetOf(&G);
    if (W && BarExtent == 0) BarExtent = W->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  }
  // A bar is shown while not everything fits; showing one narrows the area for the other.
  bool V = false, H = false;
  if (W) {
    for (int Pass = 0; Pass < 3; ++Pass) {
      VShown = V;
      HShown = H;
      V = WantV && (Layout().MaxTopRow() > G.FFixedRows || G.FTopLeft.Y > G.FFixedRows);
      VShown = V;
      H = WantH && (Layout().MaxLeftCol() > G.FFixedCols || G.FTopLeft.X > G.FFixedCols);
    }
  }
  VShown = V;
  HShown = H;
  SyncingBars = true;
  struct Reset {
    bool& B;
    ~Reset() { B = false; }
  } ResetSync{SyncingBars};
  auto Setup = [&](QScrollBar*& Bar, bool Shown, Qt::Orientation O) {
    if (!Shown) {
      if (Bar) Bar->hide();
      return;
    }
    if (!Bar) {
      Bar = new TGridScrollBar(O, W);
      TCustomGrid* Grid = &G;
      const bool Vertical = O == Qt::Vertical;
      // Moving the bar scrolls the grid; the grid's own moves of the bar are not echoed.
      QObject::connect(Bar, &QScrollBar::valueChanged, Bar, [Grid, Vertical](int Value) {
        if (Grid->FImpl->SyncingBars) return;
        CallGuarded(Grid, [&] {
          if (Vertical) Grid->SetTopRow(Value);
          else Grid->SetLeftCol(Value);
        });
      });
    }
    const int CW = G.ClientWidth(), CH = G.ClientHeight(), E = BarExtent;
    if (O == Qt::Vertical) {
      Bar->setGeometry(CW - E, 0, E, CH - (HShown ? E : 0));
      Bar->setRange(G.FFixedRows, std::max(G.FFixedRows, Layout().MaxTopRow()));
      Bar->setPageStep(std::max(1, G.VisibleRowCount()));
      Bar->setValue(G.FTopLeft.Y);
    } else {
      Bar->setGeometry(0, CH - E, CW - (VShown ? E : 0), E);
      Bar->setRange(G.FFixedCols, std::max(G.FFixedCols, Layout().MaxLeftCol()));
      Bar->setPageStep(std::max(1, G.VisibleColCount()));
      Bar->setValue(G.FTopLeft.X);
    }
    Bar->setSingleStep(1);
    Bar->setTracking(true);
    Bar->show();
  };
  if (W || VBar || HBar) {
    Setup(VBar, V, Qt::Vertical);
    Setup(HBar, H, Qt::Horizontal);
  }
}

void TCustomGridPrivate::DestroyScrollBars() {
  delete VBar;
  delete HBar;
  VBar = HBar = nullptr;
}

void TCustomGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  FImpl->Changed();
}

void TCustomGrid::Resize() {
  TCustomControl::Resize();
  FImpl->Changed();
}

}  // namespace vcl
