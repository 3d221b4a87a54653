// The grid's scroll bars: shown while not everything fits, kept in step with TopRow and
// LeftCol; and the size changes that lay them out again.

#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

#include <algorithm>

#include "platform/controls/Grids.h"
#include "platform/controls/private/QtForwarder.h"
#include "platform/controls/grids/private/GridPrivate.h"

namespace vcl {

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
      Bar = new QScrollBar(O, W);
      TCustomGrid* Grid = &G;
      const bool Vertical = O == Qt::Vertical;
      // Moving the bar scrolls the grid; the grid's own moves of the bar are not echoed.
      QObject::connect(Bar, &QScrollBar::valueChanged, Bar, [Grid, Vertical](int Value) {
        if (Grid->FImpl->SyncingBars) return;
        CallGuarded(Grid, [&] {
          if (Vertical)
            Grid->SetTopRow(Value);
          else
            Grid->SetLeftCol(Value);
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
