#pragma once
// The component palette: one tab per palette page of the loaded packages, one speed button
// per class with the class's glyph (a default picture when its module has none) and the
// class name as its hint. Pressing a button makes its class the surface's pending class:
// the next click on the form drops a component of it, and the button comes up again.
// Shift+click keeps the class for several drops, until the button is clicked again or
// another one is pressed. At most one button of all pages is down.

#include <vector>

#include "apps/designer/FormSurface.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/TabNotBk.h"

namespace orvik_designer {

class TComponentPalette : public vcl::TTabbedNotebook {
public:
  TComponentPalette(vcl::TComponent* AOwner, TFormSurface* Surface);
  // Builds the tabs and buttons from the palette registry again.
  void Rebuild();
  // The button of the class named ClassName; null when it is on no page.
  vcl::TSpeedButton* ButtonOf(const std::string& ClassName) const;
  // Puts every button up (after a drop).
  void Release();

private:
  TFormSurface* FSurface;
  std::vector<vcl::TSpeedButton*> FButtons;
  bool FShiftPressed = false;  // Shift was held when the button last went down
};

}  // namespace orvik_designer
