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
  if (HandleAllocated()) static_cast<QGroupBox*>(WidgetOf(this))->setTitle(QString::fromStdString(Caption()));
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

void RegisterGroupBoxClasses() {
  RegisterPublished<TGroupBox, TWinControl>();
  RegisterClass<TGroupBox>();
}

}  // namespace vcl
