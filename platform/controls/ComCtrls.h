#pragma once
// Common controls: the status bar.

#include <string>

#include "platform/controls/Controls.h"

namespace vcl {

// A status line along the bottom of a form showing SimpleText, painted through its
// canvas. Defaults: Align alBottom, height 19, Color clBtnFace, SimplePanel on.
class TStatusBar : public TCustomControl {
public:
  explicit TStatusBar(TComponent* AOwner);
  const std::string& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const std::string& Value);
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool Value);
  void Paint() override;

private:
  std::string FSimpleText;
  bool FSimplePanel = true;
};

}  // namespace vcl
