/*
 * Fills a notebook with one tab per registered palette page and one toggle button per component
 * class, and turns button state into the surface's pending class. A click handler raises the other
 * buttons and passes the class, or null when its own button came up, to SetPendingClass. In the
 * other direction, the surface's OnPendingCleared calls Release, so the buttons come up when the
 * surface drops the class.
 */
#include "apps/designer/Palette.h"

#include <vector>

#include "platform/designer/DesignIntf.h"
#include "platform/graphics/Graphics.h"

using namespace vcl;

namespace orvik_designer {

namespace {

// A class whose module carries no glyph: a grey square with a dark frame.
void DefaultGlyph(TBitmap& B) {
  B.SetSize(24, 24);
  B.Canvas()->Brush()->SetColor(clSilver);
  B.Canvas()->FillRect(Rect(0, 0, 24, 24));
  B.Canvas()->Brush()->SetColor(clGray);
  B.Canvas()->FrameRect(Rect(3, 3, 21, 21));
}

}  // namespace

TComponentPalette::TComponentPalette(TComponent* AOwner, TFormSurface* Surface)
    : TTabbedNotebook(AOwner), FSurface(Surface) {
  FSurface->OnPendingCleared = [this] { Release(); };
}

void TComponentPalette::Rebuild() {
  // The old buttons go and the list is emptied before the surface is told: clearing the pending
  // class may call back into Release, which walks FButtons and would touch deleted buttons.
  for (TSpeedButton* B : FButtons) delete B;
  FButtons.clear();
  FSurface->SetPendingClass(nullptr);
  const std::vector<TPalettePage> List = PalettePages();
  Pages()->Clear();
  if (List.empty()) Pages()->Add("(no components)");
  for (const TPalettePage& P : List) Pages()->Add(P.Name);
  for (size_t I = 0; I < List.size(); ++I) {
    int X = 4;
    for (const TPaletteEntry& E : List[I].Entries) {
      auto* B = new TSpeedButton(this);
      B->SetParent(Page(static_cast<int>(I)));
      B->SetBounds(X, 3, 30, 30);
      // The shared group lets a press raise its neighbours on the page; AllowAllUp lets a second
      // click raise the pressed button too, which cancels the class.
      B->SetGroupIndex(1);
      B->SetAllowAllUp(true);
      B->SetHint(E.ComponentClass->ClassName());
      B->SetShowHint(true);
      TBitmap Glyph;
      if (const TResource* R = E.Glyph())
        Glyph.LoadFromDIB(std::vector<uint8_t>(R->Data, R->Data + R->Size));
      else DefaultGlyph(Glyph);
      B->SetGlyph(&Glyph);
      const TClassInfo* Class = E.ComponentClass;
      // The click fires on the release; whether Shift was held is known from the press.
      B->SetOnMouseDown([this](TObject*, TMouseButton, TShiftState Shift, int, int) {
        FShiftPressed = Shift.Contains(ssShift);
      });
      B->SetOnClick([this, B, Class](TObject*) {
        // Buttons on other pages are of other groups: they come up here.
        for (TSpeedButton* Other : FButtons)
          if (Other != B) Other->SetDown(false);
        FSurface->SetPendingClass(B->Down() ? Class : nullptr, FShiftPressed);
      });
      FButtons.push_back(B);
      X += 32;
    }
  }
}

TSpeedButton* TComponentPalette::ButtonOf(const std::string& ClassName) const {
  for (TSpeedButton* B : FButtons)
    if (B->Hint() == ClassName) return B;
  return nullptr;
}

void TComponentPalette::Release() {
  for (TSpeedButton* B : FButtons) B->SetDown(false);
}

}  // namespace orvik_designer
