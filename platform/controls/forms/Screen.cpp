// The screen: its size, its monitors' work areas, its fonts and the cursor it shows over
// every window.

#include "platform/controls/Forms.h"

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "platform/controls/private/QtForwarder.h"

namespace vcl {

// ---- TScreen -------------------------------------------------------------------------

TScreen::TScreen(TComponent* AOwner)
    : TComponent(AOwner), FFonts(std::make_unique<TStringList>()) {}

TScreen::~TScreen() = default;

int TScreen::Width() const {
  // Qt knows its screens only once the application object exists. Without a primary screen the
  // size is 0.
  Application->Initialize();
  QScreen* S = QGuiApplication::primaryScreen();
  return S ? S->geometry().width() : 0;
}

int TScreen::Height() const {
  Application->Initialize();
  QScreen* S = QGuiApplication::primaryScreen();
  return S ? S->geometry().height() : 0;
}

// Filled on the first call and kept, so later calls return the same list, which the screen owns.
// An empty list is filled anew.
TStrings* TScreen::Fonts() {
  if (FFonts->Count() == 0) {
    Application->Initialize();
    QStringList Families = QFontDatabase::families();
    std::vector<std::string> Names;
    for (const QString& F : Families) Names.push_back(F.toStdString());
    std::sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) {
      return LowerCase(A) < LowerCase(B);
    });
    Names.erase(std::unique(Names.begin(), Names.end()), Names.end());
    FFonts->BeginUpdate();
    for (const std::string& N : Names) FFonts->Add(N);
    FFonts->EndUpdate();
  }
  return FFonts.get();
}

TRect TScreen::WorkAreaRectAt(TPoint P) const {
  Application->Initialize();
  const QPoint Q(P.X, P.Y);
  // Gives null for a point that lies on no monitor, such as a gap between two of uneven height.
  QScreen* Best = QGuiApplication::screenAt(Q);
  if (!Best) {
    // The nearest monitor: the least distance from P to its geometry.
    long BestDistance = 0;
    for (QScreen* S : QGuiApplication::screens()) {
      const QRect G = S->geometry();
      // Zero while the point is within the monitor's span. With left 0 and right 1919, x = 2000
      // gives max(-2000, 0, 81) = 81. Squared distances are enough to compare, so no root is
      // taken.
      const long DX = std::max({G.left() - Q.x(), 0, Q.x() - G.right()});
      const long DY = std::max({G.top() - Q.y(), 0, Q.y() - G.bottom()});
      const long D = DX * DX + DY * DY;
      if (!Best || D < BestDistance) {
        Best = S;
        BestDistance = D;
      }
    }
  }
  if (!Best) return Rect(0, 0, 0, 0);
  const QRect A = Best->availableGeometry();
  return Bounds(A.x(), A.y(), A.width(), A.height());
}

void TScreen::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  Application->Initialize();
  // Qt keeps override cursors on a stack. FOverride tells whether one of ours is on it, and taking
  // that off before the next goes on keeps it at one. crDefault puts none on, so each window shows
  // its own cursor again.
  if (FOverride) {
    QApplication::restoreOverrideCursor();
    FOverride = false;
  }
  if (Value != crDefault) {
    QApplication::setOverrideCursor(QCursor(CursorShapeFromCursor(Value)));
    FOverride = true;
  }
}

}  // namespace vcl
