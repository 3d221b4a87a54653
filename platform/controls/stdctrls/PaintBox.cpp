/*
 * Lends a control's own canvas to the painter behind DC while Paint runs the OnPaint handler; the
 * widget fills no background and takes no focus, so the handler supplies the picture.
 */
#include "platform/controls/PaintBox.h"

#include "platform/controls/private/QtForwarder.h"

namespace vcl {

TPaintBox::TPaintBox(TComponent* AOwner) : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {
  SetBounds(0, 0, 105, 105);
}

TPaintBox::~TPaintBox() = default;

HWND TPaintBox::CreateWidget() {
  auto* W = new TWidgetForwarder(this, ffCustomPaint);
  W->setAutoFillBackground(false);
  W->setFocusPolicy(Qt::NoFocus);
  return HandleOf(W);
}

void TPaintBox::PaintWindow(HDC DC) {
  TPaintScope Scope(FCanvas.get(), PainterOf(DC));
  Paint();
}

void TPaintBox::Paint() {
  if (FOnPaint) FOnPaint(this);
}

}  // namespace vcl
