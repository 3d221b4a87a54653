/*
 * Fills a list box with one indented line for each component of the designed form and keeps the
 * chosen line in step with the surface's selection. Rebuild walks the components depth first into
 * two parallel vectors and writes the lines in that order, so a line's index is also the index of
 * its component. Mouse and key handlers carry a choice to the surface, and ShowSelection brings
 * the surface's selection back to the list.
 */
#include "apps/designer/ComponentTree.h"

#include <algorithm>

#include "platform/controls/Menus.h"

using namespace vcl;

namespace orvik_designer {

TComponentTree::TComponentTree(TComponent* AOwner, TFormSurface* Surface)
    : TPanel(AOwner), FSurface(Surface) {
  SetBevelOuter(bvNone);
  FList = new TListBox(this);
  FList->SetParent(this);
  FList->SetAlign(alClient);
  FList->SetOnMouseDown([this](TObject*, TMouseButton B, TShiftState Shift, int X, int Y) {
    if (B != mbLeft || FFilling) return;
    const int I = FList->ItemAtPos(Point(X, Y), true);
    if (I < 0 || I >= static_cast<int>(FComponents.size())) return;
    TComponent* C = FComponents[static_cast<size_t>(I)];
    if ((Shift.Contains(ssShift) || Shift.Contains(ssCtrl)) && C != FSurface->Form())
      FSurface->ToggleSelected(C);
    else FSurface->Select(C == FSurface->Form() ? nullptr : C);
  });
  // The keys that move the chosen line select its component.
  FList->SetOnKeyUp([this](TObject*, uint16_t&, TShiftState) {
    const int I = FList->ItemIndex();
    if (FFilling || I < 0 || I >= static_cast<int>(FComponents.size())) return;
    TComponent* C = FComponents[static_cast<size_t>(I)];
    // A key that leaves the line on the component already selected causes no new Select call.
    if (C != FSurface->Selected()) FSurface->Select(C == FSurface->Form() ? nullptr : C);
  });
}

void TComponentTree::Add(TComponent* C, int Depth) {
  FComponents.push_back(C);
  FDepths.push_back(Depth);
  TForm* Form = FSurface->Form();
  // A component is recorded before its children, so the form stays at index 0 and a subtree takes
  // consecutive lines.
  C->GetChildren([&](TComponent* Child) { Add(Child, Depth + 1); }, Form);
}

void TComponentTree::Rebuild() {
  TForm* Form = FSurface->Form();
  FComponents.clear();
  FDepths.clear();
  if (Form != nullptr) Add(Form, 0);
  // The list's handlers return early while this is set, so refilling the list selects nothing on
  // the surface.
  FFilling = true;
  FList->Items()->Clear();
  for (size_t I = 0; I < FComponents.size(); ++I) {
    TComponent* C = FComponents[I];
    const std::string Class = C == Form ? FSurface->FormClassName() : C->ClassName();
    FList->Items()->Add(std::string(static_cast<size_t>(FDepths[I]) * 3, ' ') + C->Name() + ": " +
                        Class);
  }
  FFilling = false;
  ShowSelection();
}

void TComponentTree::ShowSelection() {
  const auto It = std::find(FComponents.begin(), FComponents.end(), FSurface->Selected());
  FFilling = true;
  FList->SetItemIndex(It == FComponents.end() ? -1 : static_cast<int>(It - FComponents.begin()));
  FFilling = false;
}

}  // namespace orvik_designer
