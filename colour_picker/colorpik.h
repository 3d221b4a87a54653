#pragma once
// TColorPick: a small control that picks two colours at once, a foreground (text) colour
// and a background colour. A sample panel shows a bold "A" in the foreground colour on
// the background colour; the button beside it drops down a grid of the platform's named
// colours (the first 42, six to a row). In the drop-down a left click on a swatch picks
// the foreground colour, a right or middle click the background colour; the drop-down
// stays open, and a strip at its bottom names the colour under the mouse (elided when it
// is wider than the strip). The swatch of the foreground colour has a blue ring, that of
// the background colour a yellow one, a swatch that is both a green one.
//
// The drop-down is a popup that belongs to the picker's window, so it also works inside
// a modal form. It opens below the button, or above it when it does not fit below on the
// button's screen, and is kept on that screen. It closes on a click on the name strip, a
// press outside it, Escape, and when the picker is hidden or destroyed.
//
// OnChange fires once for every real change of either colour, by the user or the
// program; not for a value equal to the current one, not while the picker is read from a
// form, not while it is destroyed. Defaults: 50 x 25, ForegroundColor clWindowText,
// BackgroundColor clBtnFace, an empty Glyph.

#include <memory>

#include "platform/controls/Buttons.h"
#include "platform/controls/Controls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Grids.h"

namespace orvik {

// A control that picks a foreground and a background colour from a drop-down grid of
// named colours (the top of this file says how it behaves).
class TColorPick : public vcl::TWinControl {
public:
  explicit TColorPick(vcl::TComponent* AOwner);
  ~TColorPick() override;
  void Loaded() override;

  vcl::TColor ForegroundColor() const { return FForegroundColor; }
  void SetForeColor(vcl::TColor Value);
  vcl::TColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackColor(vcl::TColor Value);
  // The picker's own copy of the button's bitmap; SetGlyph copies (null empties it) and
  // gives the button a copy in turn. No OnChange.
  vcl::TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(vcl::TBitmap* Value);
  const vcl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(vcl::TNotifyEvent Value) { FOnChange = std::move(Value); }

  // The handlers of the children; public so that a form file or a test reaches them.
  void SpeedButtonClick(vcl::TObject* Sender);
  void GridMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X,
                     int Y);
  void GridMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void GridDrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect,
                    vcl::TGridDrawState State);
  void GetColorValue(const std::string& S);
  void FormDeactivate(vcl::TObject* Sender);

private:
  void Changed();
  vcl::TPanel* FSamplePanel = nullptr;        // owned by the picker, in the picker
  vcl::TSpeedButton* FSpeedButton = nullptr;  // owned by the picker, in the picker
  vcl::TForm* FForm = nullptr;                // owned by the picker, a top-level popup
  vcl::TPanel* FFramePanel = nullptr;         // owned by the drop-down, in it
  vcl::TPanel* FNamePanel = nullptr;          // owned by the drop-down, in the frame
  vcl::TStringGrid* FColorGrid = nullptr;     // owned by the drop-down, in the frame
  vcl::TColor FForegroundColor = vcl::clWindowText;
  vcl::TColor FBackgroundColor = vcl::clBtnFace;
  std::unique_ptr<vcl::TStringList> FColorNames;
  std::unique_ptr<vcl::TBitmap> FGlyph;
  vcl::TNotifyEvent FOnChange;
};

// The unit's registration step: puts TColorPick into the class registry, so that a form
// file can name it, and on no component palette. It runs while the program starts (the
// layer's registration entry); orvik::Register is the package's own step.
void RegisterColorPick();

}  // namespace orvik
