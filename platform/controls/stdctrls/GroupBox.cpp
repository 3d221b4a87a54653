// The group box over a QGroupBox.

#include <QFontMetrics>
#include <QGroupBox>

#include <algorithm>

#include "platform/controls/StdCtrls.h"
#include "platform/controls/private/QtForwarder.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 185, 105); }

HWND TGroupBox::CreateWidget() {
  auto* G = new TQtForwarder<QGroupBox>(this, ffNativeInput | ffSynthClick);
  G->setFocusPolicy(Qt::NoFocus);
  return HandleOf(G);
}

void TGroupBox::CaptionChanged() {
  if (HandleAllocated())
    static_cast<QGroupBox*>(WidgetOf(this))->setTitle(QString::fromStdString(Caption()));
}

// Below the caption line and inside the frame line.
void TGroupBox::AlignControls(TRect& R) {
  const int CaptionHeight = std::max(0, -Font()->Height());
  R.Left += 2;
  R.Right -= 2;
  R.Bottom -= 2;
  R.Top += std::max(2, CaptionHeight + CaptionHeight / 3);
  TWinControl::AlignControls(R);
}

namespace {

void RegisterGroupBoxClasses() {
  RegisterPublished<TGroupBox, TWinControl>();
  RegisterClass<TGroupBox>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool GroupBoxRegistered = (RegisterGroupBoxClasses(), true);

}  // namespace

}  // namespace vcl
