#pragma once
// Buttons: the speed button, a flat tool button that never takes the keyboard focus.

#include <memory>

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"

namespace vcl {

// A button painted through its canvas: a 3-D frame, raised when up and sunken while it is
// pressed or down, around its glyph and its caption (the glyph left of the caption, the
// two centred; an '&' in the caption marks its accelerator, which clicks the button).
//
// Groups: buttons with the same non-zero GroupIndex under the same parent form a group in
// which at most one is down. A user click on an up button of a group puts it down and the
// others up; a click on the down button puts it up only when AllowAllUp is set (a group of
// one button with AllowAllUp so toggles). With GroupIndex 0 the button never stays down.
// A user click changes Down first and then fires OnClick; setting Down from code (and
// reading a form) fires nothing. AllowAllUp applies to the whole group.
//
// Glyph: the button keeps its own copy of the bitmap it is given (a null bitmap empties
// it). The glyph's bottom-left pixel gives its transparent colour. With NumGlyphs 2 to 4
// the bitmap holds that many pictures side by side: up, disabled, pressed, down. A
// disabled button without a picture of its own shows the glyph greyed: its dark pixels
// as an engraving in the shadow colour over the highlight colour.
//
// Flat: no frame while the button is up. Defaults: 23 x 22, GroupIndex 0, AllowAllUp
// off, Down off, NumGlyphs 1, Flat off. Nothing fires while the button's form is being
// destroyed.
class TSpeedButton : public TControl, public TDialogKeyTarget {
public:
  explicit TSpeedButton(TComponent* AOwner);
  // A button; one in a group is checkable and checked while down; a glyph-only one is
  // named by its hint.
  void DescribeAccessible(TAccessibleDescription& D) const override {
    TControl::DescribeAccessible(D);
    D.Role = arButton;
    D.CaptionNames = D.HintNames = true;
    D.Checkable = FGroupIndex != 0;
    D.Pressed = FDown;
    D.Checked = FDown && FGroupIndex != 0;
  }
  ~TSpeedButton() override;

  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value);  // 1 to 4; other values are taken as the nearest
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);

  TCanvas* Canvas() const { return FCanvas.get(); }
  void Click() override;
  void Paint() override;
  void PaintWindow(HDC DC) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  bool DialogChar(char32_t Key) override;

protected:
  HWND CreateWidget() override;

private:
  // A click by the user (the mouse or the accelerator): Down first, then OnClick.
  void UserClick();
  // Puts the other buttons of the group up, and gives them AllowAllUp.
  void UpdateGroup(bool PutUp);
  bool Silent() const;
  void DrawGlyph(int X, int Y, bool Pressed);
  int FGroupIndex = 0;
  bool FAllowAllUp = false;
  bool FDown = false;
  int FNumGlyphs = 1;
  bool FFlat = false;
  bool FPressed = false;      // the left button went down on the button and is held
  bool FMouseInside = false;  // ... and the mouse is over the button
  std::unique_ptr<TBitmap> FGlyph;
  std::unique_ptr<TCanvas> FCanvas;
};

}  // namespace vcl
