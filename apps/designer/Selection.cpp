// The surface's selection of several components, its marks, the rubber band, the snap
// grid's dots, and the commands that move and size the selected controls.
#include <algorithm>
#include <cstdlib>

#include "apps/designer/FormSurface.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TabNotBk.h"

using namespace vcl;

namespace orvik_designer {

namespace {

constexpr int MarkSize = 5;
// How far the mouse goes with the button down before a press becomes a rubber band.
constexpr int BandThreshold = 3;

// Right and Bottom are exclusive, so rectangles that merely share an edge do not intersect.
bool Intersects(const TRect& A, const TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

// The corners may come in any order, and the added 1 takes in the far pixel: (10,10) and (4,6)
// give Rect(4, 6, 11, 11). Equal points give one pixel, never an empty rectangle.
TRect Normalised(TPoint A, TPoint B) {
  return Rect(std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X) + 1,
              std::max(A.Y, B.Y) + 1);
}

}  // namespace

bool TFormSurface::IsSelected(const TComponent* Component) const {
  return std::find(FSelection.begin(), FSelection.end(), Component) != FSelection.end();
}

// Nulls, the form and duplicates are dropped, and the order is kept because the first entry
// becomes the primary selection. When nothing is left, Select(nullptr) takes over. Handles and
// history are brought up to date before OnSelectionChange, so a handler sees the finished state.
void TFormSurface::SetSelection(const std::vector<TComponent*>& Components) {
  std::vector<TComponent*> List;
  for (TComponent* C : Components)
    if (C != nullptr && C != FForm.get() && std::find(List.begin(), List.end(), C) == List.end())
      List.push_back(C);
  if (List.empty()) {
    Select(nullptr);
    return;
  }
  FSelection = List;
  FSelected = List.front();
  UpdateHandles();
  FHistory.SetSelection(SelectionNames());
  if (OnSelectionChange) OnSelectionChange();
}

// The form is taken out of the copied list first, since it cannot be selected together with other
// components. Removing the primary component makes the next in the list primary; removing the last
// one ends in Select(nullptr).
void TFormSurface::ToggleSelected(TComponent* Component) {
  if (Component == nullptr || Component == FForm.get()) return;
  std::vector<TComponent*> List = FSelection;
  List.erase(std::remove(List.begin(), List.end(), FForm.get()), List.end());
  if (IsSelected(Component))
    List.erase(std::remove(List.begin(), List.end(), Component), List.end());
  else List.push_back(Component);
  SetSelection(List);
}

// Leaves out non-visual components, the form and controls without a parent, so callers may use
// Parent() unchecked. Selection order is kept.
std::vector<TControl*> TFormSurface::SelectedControls() const {
  std::vector<TControl*> List;
  for (TComponent* C : FSelection)
    if (auto* Control = dynamic_cast<TControl*>(C);
        Control && Control != FForm.get() && Control->Parent())
      List.push_back(Control);
  return List;
}

std::vector<std::string> TFormSurface::SelectionNames() const {
  std::vector<std::string> Names;
  for (TComponent* C : FSelection)
    if (C != FForm.get()) Names.push_back(C->Name());
  return Names;
}

void TFormSurface::DeleteComponents(const std::vector<TComponent*>& Components) {
  // Outermost first: deleting a container deletes the controls inside it, so those are
  // taken off the list (and their events forgotten) before it goes.
  auto Inside = [](TComponent* C, TComponent* Outer) {
    auto* Control = dynamic_cast<TControl*>(C);
    for (TControl* P = Control ? Control->Parent() : nullptr; P; P = P->Parent())
      if (P == Outer) return true;
    auto* Item = dynamic_cast<TMenuItem*>(C);
    for (TMenuItem* P = Item ? Item->Parent() : nullptr; P; P = P->Parent())
      if (P == Outer) return true;
    // An item directly in a menu may have no parent item equal to Outer; its parent component is
    // then the menu itself.
    return Item && Item->GetParentComponent() == Outer;
  };
  std::vector<TComponent*> Outer;
  for (TComponent* C : Components) {
    bool Nested = false;
    // With a panel and a button on it both listed, only the panel gets into Outer. Deleting the
    // button as well would free it twice.
    for (TComponent* O : Components)
      if (O != C && Inside(C, O)) Nested = true;
    if (!Nested) Outer.push_back(C);
  }
  // Events are forgotten while every pointer is still valid. The search covers all the form's
  // components, because a container also takes down children that were not in the list.
  for (TComponent* C : Outer) {
    for (int I = 0; I < FForm->ComponentCount(); ++I)
      if (Inside(FForm->Components(I), C)) FEvents.Forget(FForm->Components(I));
    FEvents.Forget(C);
  }
  for (TComponent* C : Outer) delete C;
}

void TFormSurface::AttachDesignParts() {
  if (!FForm) return;
  if (FDots == nullptr) {
    FDots = new TPaintBox(FHandleOwner.get());
    FDots->SetOnPaint([this](TObject*) {
      TWinControl* P = FDots->Parent();
      // Also keeps the loops below from running with too small a step; with a step of zero they
      // would never end.
      if (P == nullptr || FGridSize < MinGridSize) return;
      TCanvas* C = FDots->Canvas();
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(clBlack);
      const int W = std::min(FDots->Width(), P->ClientWidth());
      const int H = std::min(FDots->Height(), P->ClientHeight());
      for (int Y = 0; Y < H; Y += FGridSize)
        for (int X = 0; X < W; X += FGridSize) C->FillRect(Rect(X, Y, X + 1, Y + 1));
    });
  }
  FDots->SetParent(FForm.get());
  FDots->SetDesigning(true);
  // Large enough for any form; the dots stop at the form's client area.
  FDots->SetBounds(0, 0, 8192, 8192);
  FDots->SetVisible(FShowGrid && FGridVisible);
  FDots->SendToBack();
}

// Takes the helper controls off the form, so that they do not go with it when it is deleted; they
// stay owned by FHandleOwner for the next AttachDesignParts. Clearing FBandParent also ends a drag
// in progress: later moves and releases find no band and return false.
void TFormSurface::DetachDesignParts() {
  if (FDots) FDots->SetParent(nullptr);
  for (TPaintBox* M : FMarks) M->SetParent(nullptr);
  ShowBand(false);
  for (TPaintBox* E : FBandEdges)
    if (E) E->SetParent(nullptr);
  FBandParent = nullptr;
  FBandToggle = nullptr;
  FBanding = false;
}

void TFormSurface::SetGrid(int Size, bool Snap, bool Show) {
  FGridSize = std::clamp(Size, MinGridSize, MaxGridSize);
  FSnap = Snap;
  FShowGrid = Show;
  if (FDots) {
    FDots->SetVisible(FShowGrid && FGridVisible);
    // A new step changes the picture without changing visibility, so a repaint has to be asked
    // for.
    FDots->Invalidate();
  }
}

// Independent of the user's FShowGrid setting: the dots show only when both flags are set, so
// hiding them here does not lose that setting.
void TFormSurface::SetGridVisible(bool Value) {
  FGridVisible = Value;
  if (FDots) FDots->SetVisible(FShowGrid && FGridVisible);
}

void TFormSurface::UpdateMarks() {
  // Four grey corners round every selected control but the primary one.
  std::vector<TControl*> Others = SelectedControls();
  if (!Others.empty()) Others.erase(Others.begin());
  const size_t Need = Others.size() * 4;
  // FMarks is a pool that only grows here: three selected controls need 8 marks, and going back to
  // two leaves 4 unused, which are hidden and unparented below for later reuse.
  while (FMarks.size() < Need) {
    auto* M = new TPaintBox(FHandleOwner.get());
    M->SetBounds(0, 0, MarkSize, MarkSize);
    M->SetOnPaint([M](TObject*) {
      M->Canvas()->Brush()->SetStyle(bsSolid);
      M->Canvas()->Brush()->SetColor(clGray);
      M->Canvas()->FillRect(Rect(0, 0, M->Width(), M->Height()));
    });
    FMarks.push_back(M);
  }
  for (size_t I = 0; I < FMarks.size(); ++I) {
    TPaintBox* M = FMarks[I];
    if (I >= Need) {
      M->SetVisible(false);
      M->SetParent(nullptr);
      continue;
    }
    TControl* C = Others[I / 4];
    const TRect B = C->BoundsRect();
    // The lower bound of 0 keeps the range valid for std::clamp when the parent is smaller than a
    // mark.
    const int MaxX = std::max(0, C->Parent()->ClientWidth() - MarkSize);
    const int MaxY = std::max(0, C->Parent()->ClientHeight() - MarkSize);
    // The remainder runs clockwise: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
    const bool Right = I % 4 == 1 || I % 4 == 2, Bottom = I % 4 >= 2;
    // Centres the mark on the control's corner pixel. Left 20 gives X 18, covering 18 to 22; Right
    // 60 gives 57, covering 57 to 61 around the last pixel, 59.
    const int X = Right ? B.Right - MarkSize / 2 - 1 : B.Left - MarkSize / 2;
    const int Y = Bottom ? B.Bottom - MarkSize / 2 - 1 : B.Top - MarkSize / 2;
    M->SetParent(C->Parent());
    M->SetBounds(std::clamp(X, 0, MaxX), std::clamp(Y, 0, MaxY), MarkSize, MarkSize);
    M->SetVisible(true);
    M->BringToFront();
  }
}

// The band is four boxes one pixel thick, so the controls inside it stay visible. They are created
// at first use and afterwards only moved, reparented and hidden.
void TFormSurface::ShowBand(bool Show) {
  if (!Show || FBandParent == nullptr) {
    for (TPaintBox* E : FBandEdges)
      if (E) E->SetVisible(false);
    return;
  }
  const TRect R = Normalised(FBandStart, FBandEnd);
  const TRect Edges[4] = {
      Rect(R.Left, R.Top, R.Right, R.Top + 1), Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom),
      Rect(R.Left, R.Top, R.Left + 1, R.Bottom), Rect(R.Right - 1, R.Top, R.Right, R.Bottom)};
  for (size_t I = 0; I < 4; ++I) {
    if (FBandEdges[I] == nullptr) {
      auto* E = new TPaintBox(FHandleOwner.get());
      E->SetOnPaint([E](TObject*) {
        E->Canvas()->Brush()->SetStyle(bsSolid);
        E->Canvas()->Brush()->SetColor(clBlack);
        E->Canvas()->FillRect(Rect(0, 0, E->Width(), E->Height()));
      });
      FBandEdges[I] = E;
    }
    TPaintBox* E = FBandEdges[I];
    E->SetParent(FBandParent);
    E->SetBounds(Edges[I].Left, Edges[I].Top, Edges[I].Width(), Edges[I].Height());
    E->SetVisible(true);
    E->BringToFront();
  }
}

// Handles a press, drag and release as one gesture, with its state in the FBand fields. True means
// the event was used here; false leaves it to the caller, as for a plain press on a control.
bool TFormSurface::BandMouse(TControl* Control, TDesignMouseKind Kind, TPoint Screen,
                             TShiftState Shift) {
  const bool Adds = Shift.Contains(ssShift) || Shift.Contains(ssCtrl);
  switch (Kind) {
    case dmkDown: {
      TComponent* Comp = DesignedComponentOf(Control);
      TWinControl* Box = DropTargetOf(Control);
      const bool OnForm = Comp == FForm.get();
      // Inside a panel, a group box or a page of a notebook: with Shift or Ctrl held.
      const bool InBox = Adds && Box != FForm.get() && (Box == Comp || Box->Parent() == Comp);
      if (!OnForm && !InBox) {
        if (!Adds) return false;
        ToggleSelected(Comp);
        return true;
      }
      FBandParent = OnForm ? FForm.get() : Box;
      // Inside a box, Shift or Ctrl with a press may mean a toggle of the box or the start of a
      // band. The choice waits for the release, so the component is only remembered here.
      FBandToggle = OnForm ? nullptr : Comp;
      FBandAdds = Adds;
      FBanding = false;
      // Client coordinates of the band's parent can be compared directly with the BoundsRect of
      // its children on release.
      FBandStart = FBandEnd = FBandParent->ScreenToClient(Screen);
      if (OnForm && !Adds) Select(nullptr);
      return true;
    }
    case dmkMove: {
      if (FBandParent == nullptr) return false;
      FBandEnd = FBandParent->ScreenToClient(Screen);
      // Both distances must be under the threshold to stay a click: a move of (2, 2) does, (3, 0)
      // starts the band. Once started, it stays a band even if the mouse returns to its start.
      if (!FBanding && std::abs(FBandEnd.X - FBandStart.X) < BandThreshold &&
          std::abs(FBandEnd.Y - FBandStart.Y) < BandThreshold)
        return true;
      FBanding = true;
      ShowBand(true);
      return true;
    }
    case dmkUp: {
      if (FBandParent == nullptr) return false;
      // The state is copied and cleared first, because the selection calls below run
      // OnSelectionChange, and a handler must not find a band still open.
      TWinControl* Parent = FBandParent;
      TComponent* Toggle = FBandToggle;
      const bool Banding = FBanding, AddTo = FBandAdds;
      ShowBand(false);
      FBandParent = nullptr;
      FBandToggle = nullptr;
      FBanding = false;
      if (!Banding) {
        if (Toggle) ToggleSelected(Toggle);
        return true;
      }
      const TRect Band = Normalised(FBandStart, FBandEnd);
      std::vector<TComponent*> Chosen;
      // The earlier selection goes in first, so its primary component stays primary.
      if (AddTo)
        for (TComponent* C : FSelection)
          if (C != FForm.get()) Chosen.push_back(C);
      for (int I = 0; I < Parent->ControlCount(); ++I) {
        TControl* C = Parent->Controls(I);
        // The owner test leaves out the dots, marks and band edges, which are children of the same
        // parent but belong to FHandleOwner. Only direct children are looked at, and touching the
        // band is enough. With nothing chosen, SetSelection clears the selection.
        if (C->Owner() == FForm.get() && C->Visible() && Intersects(C->BoundsRect(), Band) &&
            std::find(Chosen.begin(), Chosen.end(), C) == Chosen.end())
          Chosen.push_back(C);
      }
      SetSelection(Chosen);
      return true;
    }
    case dmkDblClick: return false;
  }
  return false;
}

// The two lists run in parallel, so Bounds needs an entry for each control. Controls already in
// place are skipped, and Modified is called once for the whole batch, or not at all when nothing
// moved.
void TFormSurface::SetControlBounds(const std::vector<TControl*>& Controls,
                                    const std::vector<TRect>& Bounds) {
  bool Changed = false;
  for (size_t I = 0; I < Controls.size(); ++I) {
    if (Bounds[I] == Controls[I]->BoundsRect()) continue;
    Controls[I]->SetBounds(Bounds[I].Left, Bounds[I].Top, Bounds[I].Width(), Bounds[I].Height());
    Changed = true;
  }
  if (!Changed) return;
  UpdateHandles();
  Modified();
}

void TFormSurface::ArrowKey(int DX, int DY, bool Resize, bool Grid) {
  const std::vector<TControl*> List = SelectedControls();
  std::vector<TRect> Bounds;
  // The new bounds are all worked out before any control moves; a grid of 0 is passed when Grid is
  // not asked for.
  for (TControl* C : List)
    Bounds.push_back(ArrowBounds(C->BoundsRect(), DX, DY, Resize, Grid ? FGridSize : 0));
  SetControlBounds(List, Bounds);
}

void TFormSurface::AlignSelection(TAlignCommand Command) {
  const std::vector<TControl*> List = SelectedControls();
  std::vector<TRect> Bounds;
  for (TControl* C : List) Bounds.push_back(C->BoundsRect());
  // Works on the copied rectangles in place, in selection order; the controls themselves change
  // only in SetControlBounds.
  AlignBounds(Bounds, Command);
  SetControlBounds(List, Bounds);
}

// Follows the same path as AlignSelection, so a command that changes no size leaves the form
// unmodified.
void TFormSurface::SizeSelection(TSizeCommand Command) {
  const std::vector<TControl*> List = SelectedControls();
  std::vector<TRect> Bounds;
  for (TControl* C : List) Bounds.push_back(C->BoundsRect());
  SameSizeBounds(Bounds, Command);
  SetControlBounds(List, Bounds);
}

}  // namespace orvik_designer
