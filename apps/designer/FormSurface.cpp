/*
 * Turns mouse input on a live form into edits of that form, and moves the form between its file,
 * the screen and the undo history. A hook installed by the constructor receives design-time mouse
 * events and either consumes them, to drop, select or drag, or lets the control handle them; the
 * eight handles report to their own routine for sizing. Edits finish in Modified(), which sets the
 * changed flag, records a step and then notifies. A new or opened form goes through Replace(),
 * which must clear the pointers into the old form before destroying it.
 */
#include "apps/designer/FormSurface.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/controls/Grids.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TabNotBk.h"
#include "platform/core/FileIO.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace orvik_designer {

namespace {

constexpr int HandleSize = 6;

// The size a dropped control takes when its class gives it none.
const int DefaultDropWidth = 240, DefaultDropHeight = 120;

// A selection handle: a small navy square. A control without a window of its own, so
// that the form it sits on counts it in no tab order.
class THandleMark : public TControl {
public:
  using TControl::TControl;
  void PaintWindow(HDC DC) override {
    DC->Brush()->SetColor(clNavy);
    DC->FillRect(ClientRect());
  }
};

// The folder of an absolute file name.
std::string FolderOf(const std::string& FileName) {
  return fs::path(FileName).parent_path().string();
}

// Empty for anything but a grid, so comparing the widths before and after a click finds no change
// on other components.
std::vector<int> ColWidthsOf(TComponent* C) {
  std::vector<int> W;
  if (auto* G = dynamic_cast<TCustomGrid*>(C))
    for (int I = 0; I < G->ColCount(); ++I) W.push_back(G->ColWidths(I));
  return W;
}

// The page a tabbed notebook shows; -1 for anything else.
int PageIndexOf(TComponent* C) {
  auto* Book = dynamic_cast<TTabbedNotebook*>(C);
  return Book ? Book->PageIndex() : -1;
}

}  // namespace

bool IsIdentifier(const std::string& S) {
  if (S.empty() || (S[0] >= '0' && S[0] <= '9')) return false;
  for (char C : S)
    if (!((C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_'))
      return false;
  return true;
}

bool OnNotebookTabs(TControl* Control, int Y) {
  auto* Book = dynamic_cast<TTabbedNotebook*>(Control);
  return Book != nullptr && Y >= 0 && Y < Book->TabHeight();
}

bool OnColumnBorder(TControl* Control, int X, int Y) {
  auto* Grid = dynamic_cast<TCustomGrid*>(Control);
  if (Grid == nullptr) return false;
  // Each fixed row counts its height plus one pixel: two rows of 20 give 42, so Y from 0 to 41 is
  // accepted.
  int FixedBottom = 0;
  for (int R = 0; R < Grid->FixedRows(); ++R) FixedBottom += Grid->RowHeights(R) + 1;
  if (Y < 0 || Y >= FixedBottom) return false;
  for (int C = 0; C < Grid->ColCount(); ++C) {
    const TRect R = Grid->CellRect(C, 0);
    // A column whose cell has no width on screen has no border to take hold of.
    if (R.Right <= R.Left) continue;
    // A border at 100 is caught from X = 97 to 103.
    if (std::abs(X - R.Right) <= 3) return true;
  }
  return false;
}

// The handles are made before NewForm(), because Replace() and UpdateHandles() go through all
// eight. They belong to FHandleOwner, not to the form, and each passes its index on, which tells
// HandleMouse() the edges to move.
TFormSurface::TFormSurface() : FHandleOwner(std::make_unique<TComponent>(nullptr)) {
  for (int I = 0; I < 8; ++I) {
    auto* H = new THandleMark(FHandleOwner.get());
    H->SetColor(clNavy);
    H->SetBounds(0, 0, HandleSize, HandleSize);
    H->SetVisible(false);
    H->SetOnMouseDown([this, I](TObject*, TMouseButton B, TShiftState, int X, int Y) {
      if (B == mbLeft) HandleMouse(I, dmkDown, X, Y);
    });
    H->SetOnMouseMove(
        [this, I](TObject*, TShiftState, int X, int Y) { HandleMouse(I, dmkMove, X, Y); });
    H->SetOnMouseUp([this, I](TObject*, TMouseButton B, TShiftState, int X, int Y) {
      if (B == mbLeft) HandleMouse(I, dmkUp, X, Y);
    });
    FHandles[static_cast<size_t>(I)] = H;
  }
  FPreviousHook = SetDesignInputHook([this](const TDesignMouse& M) { return DesignMouse(M); });
  NewForm();
}

TFormSurface::~TFormSurface() {
  // The previous hook goes back first, so no mouse event reaches the surface while it is taken
  // apart. The handles then leave their parent before the form is destroyed.
  SetDesignInputHook(std::move(FPreviousHook));
  for (TControl* H : FHandles) H->SetParent(nullptr);
  DetachDesignParts();
  FForm.reset();
}

void TFormSurface::Modified() {
  FModified = true;
  // Recorded before OnChange fires, so a listener that asks CanUndo() sees the new step.
  RecordChange();
  if (OnChange) OnChange();
}

// Handles and design parts leave the old form, and the selection and any drag are forgotten,
// before the assignment to FForm destroys it. The design parts are attached to the new form before
// listeners are told, and Select(nullptr) then makes the form itself the selection.
void TFormSurface::Replace(std::unique_ptr<TForm> Form) {
  for (TControl* H : FHandles) {
    H->SetVisible(false);
    H->SetParent(nullptr);
  }
  DetachDesignParts();
  FSelected = nullptr;
  FSelection.clear();
  FMoving = FMoved = FPassThrough = false;
  FResizing = -1;
  FForm = std::move(Form);
  ++FGeneration;
  AttachDesignParts();
  if (OnFormReplaced) OnFormReplaced();
  Select(nullptr);
}

void TFormSurface::NewForm() {
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetDesigning(true);
  Form->SetName("Form1");
  Form->SetCaption("Form1");
  Form->SetBounds(420, 120, 480, 360);
  // Events, class name, file name and changed flag are set before Replace(), since it calls
  // listeners that may read them.
  FEvents.Clear();
  FClassName = "TForm";  // a plain form until the developer names a class of its own
  FFormat = sofText;
  FFileName.clear();
  FModified = false;
  Replace(std::move(Form));
  // The history starts over only now, because FormBytes() writes the form held in FForm. This
  // first state counts as the saved one.
  FHistory.Reset({FormBytes(), {}}, true);
}

void TFormSurface::OpenForm(const std::string& FileName) {
  const std::string Path = fs::absolute(FileName).lexically_normal().string();
  // The error code keeps a missing current folder from raising; Old is then empty and the failure
  // path skips going back to it.
  std::error_code NoFolder;
  const fs::path Old = fs::current_path(NoFolder);
  auto Form = std::make_unique<TForm>(nullptr);
  TDesignEventTable Events;
  TDesignedFormInfo Info;
  try {
    const std::string Bytes = ReadFileToString(Path, "the form file");
    // The form's own folder while it is read: Loaded reads a grid's data file.
    fs::current_path(FolderOf(Path));
    Info = ReadDesignedForm(Bytes, Form.get(), Events);
  } catch (const std::exception& E) {
    std::error_code Ignored;
    if (!Old.empty()) fs::current_path(Old, Ignored);
    // The reader names the place (line and column, or the byte offset); this names the file.
    throw EFormFileError("Cannot open " + Path + ": " + E.what());
  }
  // Nothing of the surface has changed up to here; from here on the new form has been read
  // completely.
  FEvents = std::move(Events);
  FClassName = Info.ClassName;
  FFormat = Info.Format;
  FFileName = Path;
  FModified = false;
  Replace(std::move(Form));
  FHistory.Reset({FormBytes(), {}}, true);
}

std::unique_ptr<TForm> TFormSurface::ReadFormBytes(const std::string& Bytes,
                                                   TDesignEventTable& Events,
                                                   TDesignedFormInfo& Info) const {
  // The designer works in the form's folder (OpenForm), so the names inside it resolve.
  auto Form = std::make_unique<TForm>(nullptr);
  Info = ReadDesignedForm(Bytes, Form.get(), Events);
  return Form;
}

// Saving, undo steps and copying all write the form with the same events, class name and format.
// The cast is needed because the writer takes a non-const event table.
std::string TFormSurface::FormBytes() const {
  auto* Self = const_cast<TFormSurface*>(this);
  return WriteDesignedForm(FForm.get(), &Self->FEvents, FClassName, FFormat);
}

void TFormSurface::SaveForm(const std::string& FileName) {
  const std::string Path = fs::absolute(FileName).lexically_normal().string();
  SaveDesignedForm(Path, FForm.get(), &FEvents, FClassName, FFormat);
  FFileName = Path;
  FModified = false;
  // Marks the current step as the saved one, so a later undo or redo that returns to it clears the
  // changed flag. If the write raises, the name, flag and mark stay as they were.
  FHistory.MarkSaved();
  if (OnChange) OnChange();
}

// The name is the class name without its leading T and the first free number: TButton gives
// Button1, or Button2 while Button1 exists. A number freed by a deletion is used again. Snapping
// applies to the position only, not to the size.
TComponent* TFormSurface::Drop(const TClassInfo* Class, TWinControl* Parent, int X, int Y) {
  std::string Base = Class->ClassName();
  if (Base.size() > 1 && (Base[0] == 'T' || Base[0] == 't')) Base.erase(0, 1);
  std::string Name;
  for (int N = 1;; ++N) {
    Name = Base + std::to_string(N);
    if (FForm->FindComponent(Name) == nullptr) break;
  }
  TComponent* C = Class->CreateComponent(FForm.get());
  C->SetName(Name);
  if (auto* Control = dynamic_cast<TControl*>(C)) {
    Control->SetParent(Parent ? Parent : FForm.get());
    // A control that brings no size of its own gets one it can be seen and taken by.
    const int W = Control->Width() > 0 ? Control->Width() : DefaultDropWidth;
    const int H = Control->Height() > 0 ? Control->Height() : DefaultDropHeight;
    Control->SetBounds(Snapped(X), Snapped(Y), W, H);
    Control->Show();
  }
  // The pending class is cleared before the selection and change events fire, so their listeners
  // already see the surface back in selecting mode; OnPendingCleared comes last.
  const bool Cleared = FPending != nullptr && !FPendingSticky;
  if (Cleared) SetPendingClass(nullptr);
  Select(C);
  Modified();
  if (Cleared && OnPendingCleared) OnPendingCleared();
  return C;
}

void TFormSurface::Select(TComponent* Component) {
  FSelected = Component ? Component : FForm.get();
  FSelection.assign(1, FSelected);
  UpdateHandles();
  if (OnSelectionChange) OnSelectionChange();
}

void TFormSurface::DeleteSelected() {
  // A copy is needed because Select(nullptr) rewrites FSelection. Selecting the form first also
  // takes the handles and FSelected off the components before they are deleted.
  std::vector<TComponent*> Gone;
  for (TComponent* C : FSelection)
    if (C != FForm.get()) Gone.push_back(C);
  if (Gone.empty()) return;
  Select(nullptr);
  DeleteComponents(Gone);
  Modified();
}

// All checks come before the first change, so a refused name leaves everything as it was. Renaming
// Button1 to OkButton turns its Button1Click into OkButtonClick, unless a method of that name
// already exists. The form's handlers are left alone, as NewMethodName() starts them with Form,
// not with the form's name.
void TFormSurface::RenameComponent(TComponent* Component, const std::string& NewName) {
  if (Component == nullptr) return;
  const std::string OldName = Component->Name();
  if (NewName == OldName) return;
  if (!IsIdentifier(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  TComponent* Same = SameText(FForm->Name(), NewName) ? FForm.get() : FForm->FindComponent(NewName);
  if (Same != nullptr && Same != Component)
    throw EComponentError("A component named " + NewName + " already exists");
  // The handlers named after the component, found before the name changes.
  std::vector<std::pair<std::string, std::string>> Follow;
  if (Component != FForm.get()) {
    for (const auto& [Event, Method] : FEvents.EventsOf(Component)) {
      const std::string Suffix =
          Event.size() > 2 && SameText(Event.substr(0, 2), "On") ? Event.substr(2) : Event;
      const std::string Renamed = NewName + Suffix;
      if (SameText(Method, OldName + Suffix) && !FEvents.HasMethod(Renamed))
        Follow.emplace_back(Method, Renamed);
    }
  }
  Component->SetName(NewName);
  for (const auto& [From, To] : Follow) FEvents.RenameMethod(From, To);
  if (Component == FForm.get() && SameText(FClassName, "T" + OldName)) FClassName = "T" + NewName;
  Modified();
}

std::string TFormSurface::NewMethodName(TComponent* Component, const std::string& Event) const {
  const std::string Base =
      (Component == FForm.get() ? std::string("Form") : Component->Name()) +
      (Event.size() > 2 && SameText(Event.substr(0, 2), "On") ? Event.substr(2) : Event);
  std::string Name = Base;
  // The first name tried has no number: Button1Click, then Button1Click2, Button1Click3.
  for (int N = 2; FEvents.HasMethod(Name); ++N) Name = Base + std::to_string(N);
  return Name;
}

void TFormSurface::UpdateHandles() {
  auto* C = dynamic_cast<TControl*>(FSelected);
  if (C == nullptr || C == FForm.get() || C->Parent() == nullptr) {
    for (TControl* H : FHandles) H->SetVisible(false);
    UpdateMarks();
    return;
  }
  const TRect B = C->BoundsRect();
  // Each handle is centred on its corner or edge middle: a control spanning 40 to 120 across gets
  // handles at 37, 77 and 117.
  const int L = B.Left - HandleSize / 2, T = B.Top - HandleSize / 2;
  const int R = B.Right - HandleSize / 2, Bo = B.Bottom - HandleSize / 2;
  const int MX = (L + R) / 2, MY = (T + Bo) / 2;
  const TPoint At[8] = {{L, T}, {MX, T}, {R, T}, {R, MY}, {R, Bo}, {MX, Bo}, {L, Bo}, {L, MY}};
  // A control on its parent's edge (a grid that fills the form) keeps whole handles: they
  // move inside the parent's client area rather than being cut off at its border.
  const int MaxX = std::max(0, C->Parent()->ClientWidth() - HandleSize);
  const int MaxY = std::max(0, C->Parent()->ClientHeight() - HandleSize);
  for (size_t I = 0; I < 8; ++I) {
    TControl* H = FHandles[I];
    H->SetParent(C->Parent());
    H->SetBounds(std::clamp(At[I].X, 0, MaxX), std::clamp(At[I].Y, 0, MaxY), HandleSize,
                 HandleSize);
    H->SetVisible(true);
    H->BringToFront();
  }
  UpdateMarks();
}

TWinControl* TFormSurface::DropTargetOf(TControl* Clicked) const {
  for (TControl* C = Clicked; C != nullptr && C != FForm.get(); C = C->Parent()) {
    TWinControl* Parent = C->Parent();
    const bool Designed = C->Owner() == FForm.get();
    const bool Box = dynamic_cast<TPanel*>(C) != nullptr || dynamic_cast<TGroupBox*>(C) != nullptr;
    // A notebook page is accepted through its parent: the notebook must belong to the form,
    // whoever owns the page itself.
    const bool Page =
        (dynamic_cast<TTabPage*>(C) != nullptr || dynamic_cast<TPage*>(C) != nullptr) &&
        Parent != nullptr && Parent->Owner() == FForm.get();
    if ((Designed && Box) || Page) return static_cast<TWinControl*>(C);
  }
  return FForm.get();
}

// Climbs to the nearest control the form owns, so a click on an inner part of a compound control
// selects the whole control.
TComponent* TFormSurface::DesignedComponentOf(TControl* C) const {
  for (TControl* P = C; P != nullptr; P = P->Parent())
    if (P == FForm.get() || P->Owner() == FForm.get()) return P;
  return nullptr;
}

// Returning true consumes the event. Positions are compared in screen coordinates, because a
// dragged control moves under the mouse and its client coordinates move with it.
bool TFormSurface::DesignMouse(const TDesignMouse& M) {
  if (!FForm) return false;
  TComponent* Comp = DesignedComponentOf(M.Control);
  if (Comp == nullptr) return false;
  const TPoint Screen = M.Control->ClientToScreen(Point(M.X, M.Y));
  if (!FPending && !FPassThrough && !FMoving && BandMouse(M.Control, M.Kind, Screen, M.Shift))
    return true;
  switch (M.Kind) {
    case dmkDown: {
      if (M.Button != mbLeft) return true;
      if (FPending) {
        TWinControl* Target = DropTargetOf(M.Control);
        const TPoint P = Target->ScreenToClient(Screen);
        Drop(FPending, Target, P.X, P.Y);
        return true;
      }
      // A grid's column border and a notebook's tabs work as they do at run time: a
      // column is sized, a page is turned (so that each page can be designed).
      if (Comp == M.Control &&
          (OnColumnBorder(M.Control, M.X, M.Y) || OnNotebookTabs(M.Control, M.Y))) {
        Select(Comp);
        FPassThrough = true;
        FStartBounds = Rect(0, 0, 0, 0);
        // Remembered so that the release can tell a real change from a plain click, which must not
        // mark the form changed.
        FColWidths = ColWidthsOf(Comp);
        FPageIndex = PageIndexOf(Comp);
        return false;
      }
      // A press on a member of a selection of several keeps them all, to move together.
      if (!IsSelected(Comp) || FSelection.size() < 2) Select(Comp);
      if (Comp != FForm.get()) {
        FMoving = true;
        FMoved = false;
        FStart = Screen;
        // The pressed control's bounds decide the snapping for the whole group. FStartAll follows
        // the order of SelectedControls(), which the move relies on when it matches bounds to
        // controls by index.
        FStartBounds = static_cast<TControl*>(Comp)->BoundsRect();
        FStartAll.clear();
        for (TControl* C : SelectedControls()) FStartAll.push_back(C->BoundsRect());
      }
      return true;
    }
    case dmkMove:
      if (FPassThrough) return false;
      if (FMoving && M.Shift.Contains(ssLeft)) {
        int DX = Screen.X - FStart.X, DY = Screen.Y - FStart.Y;
        // A press without movement must not snap the control to the grid. Once moving, if a left
        // edge at 13 dragged by 6 snaps from 19 to 16, DX becomes 3 and every selected control
        // shifts by 3.
        if (DX != 0 || DY != 0 || FMoved) {
          // The primary control snaps; the others keep their places beside it.
          DX = Snapped(FStartBounds.Left + DX) - FStartBounds.Left;
          DY = Snapped(FStartBounds.Top + DY) - FStartBounds.Top;
          const std::vector<TControl*> Moving = SelectedControls();
          for (size_t I = 0; I < Moving.size() && I < FStartAll.size(); ++I)
            Moving[I]->SetBounds(FStartAll[I].Left + DX, FStartAll[I].Top + DY, Moving[I]->Width(),
                                 Moving[I]->Height());
          FMoved = true;
          UpdateHandles();
        }
      }
      return true;
    case dmkUp:
      if (FPassThrough) {
        FPassThrough = false;
        if (ColWidthsOf(FSelected) != FColWidths || PageIndexOf(FSelected) != FPageIndex)
          Modified();
        return false;
      }
      if (FMoving) {
        FMoving = false;
        // The whole drag becomes one undo step, recorded on release.
        if (FMoved) Modified();
        FMoved = false;
      }
      return true;
    case dmkDblClick:
      if (Comp != FForm.get() && OnDefaultEdit) OnDefaultEdit(Comp);
      return true;
  }
  return true;
}

// Bounds are worked out from those at the press, not from the last move, so snapping errors do not
// add up. Events for a handle that is not being dragged are ignored.
void TFormSurface::HandleMouse(int Index, TDesignMouseKind Kind, int X, int Y) {
  auto* C = dynamic_cast<TControl*>(FSelected);
  if (C == nullptr) return;
  const TPoint Screen = FHandles[static_cast<size_t>(Index)]->ClientToScreen(Point(X, Y));
  if (Kind == dmkDown) {
    FResizing = Index;
    FStart = Screen;
    FStartBounds = C->BoundsRect();
    return;
  }
  if (FResizing != Index) return;
  const int DX = Screen.X - FStart.X, DY = Screen.Y - FStart.Y;
  TRect B = FStartBounds;
  // Handles 0..7 go round from the top left: which edges each one moves.
  static const bool Left[8] = {true, false, false, false, false, false, true, true};
  static const bool Top[8] = {true, true, true, false, false, false, false, false};
  static const bool Right[8] = {false, false, true, true, true, false, false, false};
  static const bool Bottom[8] = {false, false, false, false, true, true, true, false};
  // The edge stops one pixel short of the opposite one, so a control cannot turn inside out: with
  // Left at 40, a right edge dragged to 20 stays at 41.
  if (Left[Index]) B.Left = std::min(Snapped(B.Left + DX), B.Right - 1);
  if (Top[Index]) B.Top = std::min(Snapped(B.Top + DY), B.Bottom - 1);
  if (Right[Index]) B.Right = std::max(Snapped(B.Right + DX), B.Left + 1);
  if (Bottom[Index]) B.Bottom = std::max(Snapped(B.Bottom + DY), B.Top + 1);
  if (B.Left != C->Left() || B.Top != C->Top() || B.Right - B.Left != C->Width() ||
      B.Bottom - B.Top != C->Height()) {
    C->SetBounds(B.Left, B.Top, B.Right - B.Left, B.Bottom - B.Top);
    UpdateHandles();
  }
  if (Kind == dmkUp) {
    FResizing = -1;
    // Only a release with bounds different from the start records a step; a click on a handle or a
    // drag back to the start leaves none.
    if (B != FStartBounds) Modified();
  }
}

}  // namespace orvik_designer
