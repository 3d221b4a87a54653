#pragma once
// The form surface: the form being designed, its file, its selection with handles, and
// the design-time mouse (drop, select, move, resize).
//
// The designed form is a plain TForm with csDesigning, owned by the surface; its window
// is the designer's (showing and closing it leave the form's Visible alone). The form
// file's own class name and the method names of its events are kept beside it (see
// platform/designer/DesignFiler.h) and written back on saving.
//
// Nothing of the designer's own becomes part of the form: the selection handles are eight
// small controls without a window of their own (so they take no place in the tab order),
// owned by the surface (so they are not the form's components and are never written).
//
// Folder: the surface works in the folder of the form it has open. Opening a form makes
// that folder the process's current folder, so every name the form holds relative to it
// (a grid's data file) resolves while it is designed and run as it does beside the
// application; a new form keeps the folder. File names are kept absolute.
//
// Every change to the form is made through a member here or a property editor, and each
// ends in Modified(): the one place where the form is marked changed and OnChange fires.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/designer/Commands.h"
#include "apps/designer/UndoHistory.h"
#include "platform/controls/Controls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/PaintBox.h"
#include "platform/designer/DesignFiler.h"
#include "platform/designer/DesignIntf.h"

namespace orvik_designer {

class TFormSurface : public vcl::IDesigner {
public:
  TFormSurface();
  ~TFormSurface() override;

  // IDesigner: marks the form changed (OnChange fires); the designed form.
  void Modified() override;
  vcl::TComponent* GetRoot() override { return FForm.get(); }
  vcl::TForm* Form() const { return FForm.get(); }
  // Counts the forms made or opened: what was taken from one form is no good for the next.
  unsigned FormGeneration() const { return FGeneration; }

  // A new, empty form (Form1, a plain TForm), unchanged and without a file.
  void NewForm();
  // Reads FileName (either encoding) and works in its folder from then on. On failure
  // the form, the file and the folder stay as they were, and EFormFileError names the
  // file and the place in it.
  void OpenForm(const std::string& FileName);
  // Saves to FileName (the encoding the form was read in; text for a new form) through
  // the safe writer; the form is then unchanged.
  void SaveForm(const std::string& FileName);
  // The form file as saving would write it now.
  std::string FormBytes() const;
  const std::string& FileName() const { return FFileName; }
  const std::string& FormClassName() const { return FClassName; }
  bool IsModified() const { return FModified; }
  vcl::TDesignEventTable& Events() { return FEvents; }

  // The class the next click on the form drops (null: a click selects). A sticky class
  // stays for every following drop until it is set again (the palette's Shift+click);
  // otherwise the drop clears it and OnPendingCleared fires.
  const vcl::TClassInfo* PendingClass() const { return FPending; }
  bool PendingSticky() const { return FPendingSticky; }
  void SetPendingClass(const vcl::TClassInfo* Class, bool Sticky = false) {
    FPending = Class;
    FPendingSticky = Class != nullptr && Sticky;
  }
  // Makes a component of Class at (X, Y) of Parent's client area, named after its class
  // (OrvikGrid1, OrvikGrid2, ...), selects it and marks the form changed; a pending class
  // that is not sticky is cleared.
  vcl::TComponent* Drop(const vcl::TClassInfo* Class, vcl::TWinControl* Parent, int X, int Y);

  vcl::TComponent* Selected() const { return FSelected; }
  void Select(vcl::TComponent* Component);  // null selects the form
  // Deletes the selected component (not the form).
  void DeleteSelected();
  // Renames Component (the form or one of its components) to NewName, which must be a
  // valid identifier that no other component of the form (nor the form) has; raises
  // EComponentError naming the fault and changes nothing otherwise. References to the
  // component follow (they hold the component, not its name); an event of it bound to the
  // method named after it (OldNameClick, for OnClick) is bound to NewNameClick instead,
  // wherever that method is bound; renaming the form renames its class when the class
  // was named after it (TForm1 for Form1).
  void RenameComponent(vcl::TComponent* Component, const std::string& NewName);
  // The method name a new handler of Event (OnClick) of Component gets: the component's
  // name (Form for the form) and the event's without "On", made unique: Button1Click.
  std::string NewMethodName(vcl::TComponent* Component, const std::string& Event) const;
  // Puts the handles around the selected control again (after its bounds changed).
  void UpdateHandles();

  // Fired after the form changed (Modified), another form was opened or made, and the
  // selection changed.
  std::function<void()> OnChange;
  std::function<void()> OnFormReplaced;
  std::function<void()> OnSelectionChange;
  // A drop cleared the pending class: the palette puts its button up.
  std::function<void()> OnPendingCleared;
  // A double click on a component: the host opens its default editor.
  std::function<void(vcl::TComponent*)> OnDefaultEdit;

  // ---- Editing commands (Selection.cpp, EditCommands.cpp) --------------------------------
  // The selection: the primary component (Selected()) first, then the others in the order
  // they were added; {form} when the form is selected. Shift- or Ctrl-click adds a
  // component or takes it out again; a rubber band drawn on the form, or with Shift or
  // Ctrl held inside a panel, group box or notebook page, selects the controls it touches.
  const std::vector<vcl::TComponent*>& Selection() const { return FSelection; }
  void SetSelection(const std::vector<vcl::TComponent*>& Components);
  void ToggleSelected(vcl::TComponent* Component);
  bool IsSelected(const vcl::TComponent* Component) const;
  // The selected controls (not the form, not components without a parent), primary first.
  std::vector<vcl::TControl*> SelectedControls() const;
  // The arrow keys: moves (or with Resize, sizes) every selected control by one pixel, or
  // with Grid to the next line of the snap grid.
  void ArrowKey(int DX, int DY, bool Resize, bool Grid);
  void AlignSelection(TAlignCommand Command);
  void SizeSelection(TSizeCommand Command);
  // The snap grid: its size in pixels, whether drops, moves and resizes snap to it, and
  // whether its dots show on the form (while the form's window is shown).
  int GridSize() const { return FGridSize; }
  bool SnapToGrid() const { return FSnap; }
  bool GridShown() const { return FShowGrid; }
  void SetGrid(int Size, bool Snap, bool Show);
  // Shows or hides the dots whatever the options say (the host hides them while the
  // form's window is not shown, so that a picture of the form shows it as it runs).
  void SetGridVisible(bool Value);
  // Undo and redo of every change of the form (each Modified is a step); the form is
  // read again from its text then, with the components selected that were selected then.
  bool CanUndo() const { return FHistory.CanUndo(); }
  bool CanRedo() const { return FHistory.CanRedo(); }
  void Undo();
  void Redo();
  const TUndoHistory& History() const { return FHistory; }
  // The selected components (not the form) as form text, as the clipboard holds them;
  // the empty text when none is selected.
  std::string CopyText() const;
  // Pastes components from form text (CopyText) into the selected container: a selected
  // panel or group box, else the parent of the selected control, else the form. Names
  // are made unique, references inside the pasted set follow the new names, and the
  // pasted components are selected. False (and nothing changes) for text that holds no
  // components; a form that cannot be read with them raises and stays as it was.
  bool PasteText(const std::string& Text);
  // The clipboard commands on the system clipboard; Cut copies, then deletes.
  void CopyToClipboard();
  void CutToClipboard();
  bool PasteFromClipboard();
  // Reads the form again from Bytes (text or binary, as the form's file is), then selects
  // the components named; the file name and the form's encoding stay. Raises as reading
  // does and then keeps the form as it was.
  void RestoreForm(const std::string& Bytes, const std::vector<std::string>& Selection);

private:
  // Gives each of Controls the bounds at its index; when any changed, the handles follow
  // and the form is marked changed once.
  void SetControlBounds(const std::vector<vcl::TControl*>& Controls,
                        const std::vector<vcl::TRect>& Bounds);
  // The design-time mouse; false lets the control handle it itself.
  bool DesignMouse(const vcl::TDesignMouse& M);
  void Replace(std::unique_ptr<vcl::TForm> Form);
  vcl::TComponent* DesignedComponentOf(vcl::TControl* C) const;
  // Where a click on Clicked drops the pending class: the innermost panel, group box or
  // notebook page of the designed form around it, else the form.
  vcl::TWinControl* DropTargetOf(vcl::TControl* Clicked) const;
  void HandleMouse(int Index, vcl::TDesignMouseKind Kind, int X, int Y);

  std::unique_ptr<vcl::TForm> FForm;
  vcl::TDesignEventTable FEvents;
  std::string FClassName;
  std::string FFileName;
  vcl::TStreamOriginalFormat FFormat = vcl::sofText;
  bool FModified = false;
  unsigned FGeneration = 0;
  const vcl::TClassInfo* FPending = nullptr;
  bool FPendingSticky = false;
  vcl::TComponent* FSelected = nullptr;
  // Moving and resizing: the mouse's start in the parent's client area and the bounds then.
  bool FMoving = false, FMoved = false, FPassThrough = false;
  int FResizing = -1;  // the handle being dragged
  vcl::TPoint FStart{0, 0};
  vcl::TRect FStartBounds{0, 0, 0, 0};
  std::vector<int> FColWidths;  // of the grid whose column border is dragged
  int FPageIndex = -1;          // of the notebook whose tabs are clicked
  std::unique_ptr<vcl::TComponent> FHandleOwner;
  std::array<vcl::TControl*, 8> FHandles{};
  vcl::TDesignInputHook FPreviousHook;

  // ---- Editing commands' state (Selection.cpp, EditCommands.cpp) ----
  // Called by the surface's own code: after the form was replaced, after the handles
  // moved, after a change (Modified), and by the mouse.
  void AttachDesignParts();
  void DetachDesignParts();
  void UpdateMarks();
  // Deletes the components and what lies inside them, forgetting their events first.
  void DeleteComponents(const std::vector<vcl::TComponent*>& Components);
  void RecordChange();
  std::vector<std::string> SelectionNames() const;
  std::unique_ptr<vcl::TForm> ReadFormBytes(const std::string& Bytes,
                                            vcl::TDesignEventTable& Events,
                                            vcl::TDesignedFormInfo& Info) const;
  int Snapped(int Value) const {
    return FSnap ? orvik_designer::SnapToGrid(Value, FGridSize) : Value;
  }
  bool BandMouse(vcl::TControl* Control, vcl::TDesignMouseKind Kind, vcl::TPoint Screen,
                 vcl::TShiftState Shift);
  void ShowBand(bool Show);
  std::vector<vcl::TComponent*> FSelection;
  std::vector<vcl::TRect> FStartAll;  // the bounds of every selected control when a move began
  TUndoHistory FHistory;
  bool FRestoring = false;
  int FGridSize = DefaultGridSize;
  bool FSnap = true, FShowGrid = true, FGridVisible = false;
  vcl::TPaintBox* FDots = nullptr;              // the grid's dots, behind the controls
  std::vector<vcl::TPaintBox*> FMarks;          // the other selected controls' corners
  std::array<vcl::TPaintBox*, 4> FBandEdges{};  // the rubber band
  vcl::TWinControl* FBandParent = nullptr;      // where a band is drawn (null: none)
  vcl::TComponent* FBandToggle = nullptr;       // a Ctrl-click that may become a band
  bool FBanding = false, FBandAdds = false;
  vcl::TPoint FBandStart{0, 0}, FBandEnd{0, 0};  // in FBandParent's client area
};

// A form file that cannot be read: the message names the file and the place.
class EFormFileError : public vcl::Exception {
  using vcl::Exception::Exception;
};

// True when S is an identifier (a component or method name): ASCII letters, digits and
// '_', not starting with a digit.
bool IsIdentifier(const std::string& S);

// True when client point X of Grid lies on the right border of a column (within 3
// pixels) in the grid's fixed rows: where a column width is dragged.
bool OnColumnBorder(vcl::TControl* Grid, int X, int Y);
// True when client row Y of Control lies in the tabs of a tabbed notebook.
bool OnNotebookTabs(vcl::TControl* Control, int Y);

}  // namespace orvik_designer
