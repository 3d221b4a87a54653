#pragma once
// Extra controls: the panel.

#include "platform/controls/Controls.h"

namespace vcl {

// A container with 3-D bevels and a caption, painted through its canvas. The outer
// bevel, then BorderWidth pixels of Color, then the inner bevel frame the client area in
// which aligned children are laid out. Defaults: 185 x 41, BevelOuter bvRaised,
// BevelInner bvNone, BevelWidth 1, BorderWidth 0, Alignment taCenter.
class TPanel : public TCustomControl {
public:
  explicit TPanel(TComponent* AOwner);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  void Paint() override;

protected:
  void AlignControls(TRect& ClientArea) override;

private:
  void Changed();
  TBevelCut FBevelOuter = bvRaised;
  TBevelCut FBevelInner = bvNone;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TAlignment FAlignment = taCenter;
};

}  // namespace vcl
