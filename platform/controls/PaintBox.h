#pragma once
// A paint box: a control without a window of its own that shows what its OnPaint draws
// on its Canvas. The canvas is open only while OnPaint runs. A paint box takes no focus
// and fires no events but the mouse's; with no OnPaint it paints nothing (its parent
// shows through).

#include <memory>

#include "platform/controls/Controls.h"
#include "platform/graphics/Graphics.h"

namespace vcl {

class TPaintBox : public TControl {
public:
  explicit TPaintBox(TComponent* AOwner);
  ~TPaintBox() override;
  TCanvas* Canvas() const { return FCanvas.get(); }
  void Paint() override;
  void PaintWindow(HDC DC) override;
  const TNotifyEvent& OnPaint() const { return FOnPaint; }
  void SetOnPaint(TNotifyEvent Value) { FOnPaint = std::move(Value); }

protected:
  HWND CreateWidget() override;

private:
  std::unique_ptr<TCanvas> FCanvas;
  TNotifyEvent FOnPaint;
};

}  // namespace vcl
