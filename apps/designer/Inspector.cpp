/*
 * Shows the component selected on a form surface as two pages of rows, properties and events, and
 * writes edits back through property editors, event bindings or a rename. Rebuild turns the
 * selection into FRows, UpdateShown picks the visible ones into FShown by filter and open
 * branches, and the page's grid loads the current row into an in-place control laid over its value
 * cell. Edits travel the other way through ApplyReported and Apply, carrying a TTarget copied when
 * the row was loaded, so text reaches the row it was typed for even if the rows have changed
 * since. FFilling mutes the handlers while code fills controls, and FApplying tells Rebuild that a
 * write is already under way.
 */
#include "apps/designer/Inspector.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/controls/Dialogs.h"
#include "platform/core/SysUtils.h"

using namespace vcl;

namespace orvik_designer {

namespace {

constexpr int RowHeight = 22;
constexpr int Indent = 12;      // per level of sub-properties
// The odd size gives the strokes a true middle: 9 / 2 = 4 leaves 4 pixels on either side.
constexpr int BoxSize = 9;      // the + / - box
constexpr int GlyphWidth = 18;  // a swatch or check box before the value
constexpr int EllipsisWidth = 20;
constexpr int MinValueWidth = 60;

// Folds ASCII letters and leaves other bytes as they are, so accented letters still compare by
// case. The keys of FExpanded, the filter and the sorting of lists go through it.
std::string Lower(std::string S) {
  for (char& C : S)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return S;
}

// An empty Part is found in every text, so callers test for an empty filter themselves.
bool Contains(const std::string& Text, const std::string& Part) {
  return Lower(Text).find(Lower(Part)) != std::string::npos;
}

// Sets a flag for the life of the scope, whatever leaves it.
class TFlagScope {
public:
  // The old value is put back rather than false, so an inner scope that ends leaves the flag of an
  // outer one set.
  explicit TFlagScope(bool& Flag) : FFlag(Flag), FOld(Flag) { Flag = true; }
  ~TFlagScope() { FFlag = FOld; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

private:
  bool& FFlag;
  bool FOld;
};

}  // namespace

// ---- The grid of one page ----------------------------------------------------------------

// One page's rows: a header row, then the rows shown, painted by the inspector's rows, with
// the in-place editor of the current row over its value cell.
class TInspectorGrid : public TDrawGrid {
public:
  TInspectorGrid(TObjectInspector* Owner, int Page)
      : TDrawGrid(Owner), FInspector(Owner), FPage(Page) {
    SetColCount(2);
    SetFixedCols(0);
    SetRowCount(2);
    SetFixedRows(1);
    SetDefaultRowHeight(RowHeight);
    SetScrollBars(ssVertical);
    SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect,
                            goColSizing, goThumbTracking});
    SetTabStop(true);
    Edit = new TEdit(this);
    Edit->SetParent(this);
    Combo = new TComboBox(this);
    Combo->SetParent(this);
    Combo->SetDropDownCount(16);
    List = new TComboBox(this);
    List->SetParent(this);
    List->SetStyle(csDropDownList);
    List->SetDropDownCount(16);
    Ellipsis = new TButton(this);
    Ellipsis->SetParent(this);
    Ellipsis->SetCaption("...");
    Ellipsis->SetTabStop(false);
    for (TWinControl* C : {static_cast<TWinControl*>(Edit), static_cast<TWinControl*>(Combo),
                           static_cast<TWinControl*>(List), static_cast<TWinControl*>(Ellipsis)})
      C->SetVisible(false);
    // Matches the column's present width, so that StretchValueColumn does not take the default for
    // a width the user dragged and the wanted 150 stands.
    FNameGiven = ColWidths(0);
  }

  // The control that edits the current row (null: none), and whether it is shown.
  TWinControl* Active() const { return FActive; }
  bool EditorLoaded() const { return FLoaded; }
  int LoadedRow() const { return FLoadedRow; }
  const TObjectInspector::TTarget& Target() const { return FTarget; }

  // The editor for GridRow (the current row), filled with its value.
  void Load(int GridRow) {
    TFlagScope Guard(FLoading);
    FLoaded = true;
    FLoadedRow = GridRow;
    // Stays null for a read-only row or a row that does not exist; Place then hides all three
    // value controls.
    FActive = nullptr;
    FGlyph = false;
    FDialog = false;
    const TObjectInspector::TRow* R = FInspector->RowAt(FPage, GridRow);
    if (R != nullptr) {
      // A copy of what the row edits together with the text it showed. Apply compares new text
      // with Shown, so leaving the control untouched writes nothing.
      FTarget = FInspector->TargetOf(*R);
      // Decided before the read-only test, so a read-only row with a dialog still gets its button.
      FDialog = R->Kind == TObjectInspector::TRow::rkEvent || R->Attributes.Contains(paDialog);
      // The kind is tested first because name and event rows have no Editor to ask.
      FGlyph = R->Kind == TObjectInspector::TRow::rkProperty &&
               (R->Attributes.Contains(paCheckBox) || R->Editor->GetPropType().Kind == tkColor);
      if (!FInspector->ReadOnly(*R)) {
        const bool HasList =
            R->Kind == TObjectInspector::TRow::rkEvent || R->Attributes.Contains(paValueList);
        const TTypeKind Kind = R->Editor ? R->Editor->GetPropType().Kind : tkMethod;
        // Enumerations, booleans and check boxes take listed values and nothing else; other
        // properties with a list use Combo, which also accepts typed text.
        const bool ListOnly =
            R->Kind == TObjectInspector::TRow::rkProperty && HasList &&
            (Kind == tkEnumeration || Kind == tkBoolean || R->Attributes.Contains(paCheckBox));
        std::vector<std::string> Values;
        if (R->Kind == TObjectInspector::TRow::rkEvent) {
          Values = FInspector->MethodsFor(R->Event);
        } else if (HasList) {
          R->Editor->GetValues([&](const std::string& S) { Values.push_back(S); });
          // Enumerations and booleans keep the order their editor gives, even when it asks for
          // sorting.
          if (R->Attributes.Contains(paSortList) && Kind != tkEnumeration && Kind != tkBoolean)
            std::sort(Values.begin(), Values.end(), [](const std::string& A, const std::string& B) {
              return Lower(A) < Lower(B);
            });
        }
        if (ListOnly) {
          List->Items()->Clear();
          for (const std::string& V : Values) List->Items()->Add(V);
          // IndexOf gives -1 for a value that is not listed, which leaves the list without a
          // choice.
          List->SetItemIndex(List->Items()->IndexOf(FTarget.Shown));
          FActive = List;
        } else if (HasList) {
          Combo->Items()->Clear();
          for (const std::string& V : Values) Combo->Items()->Add(V);
          Combo->SetText(FTarget.Shown);
          FActive = Combo;
        } else {
          Edit->SetText(FTarget.Shown);
          FActive = Edit;
        }
      }
    } else {
      // With no component in the target, Apply returns at once whatever text it is handed.
      FTarget = {};
    }
    Place();
  }

  void Unload() {
    FLoaded = false;
    FLoadedRow = -1;
    FActive = nullptr;
    FTarget = {};
    Place();
  }

  // The in-place controls over the current row's value cell; hidden while the row is out
  // of view.
  void Place() {
    // Setting widths and bounds below can come back here through Invalidate or Resize, so a nested
    // call returns. Ellipsis is the last control the constructor creates; while it is null the
    // others may be missing too.
    if (FPlacing || Ellipsis == nullptr) return;
    TFlagScope Guard(FPlacing);
    // Must come before CellRect, since the column widths decide the rectangle.
    StretchValueColumn();
    // A row scrolled out of view gives an empty rectangle, and so does a page with nothing loaded;
    // both hide the controls.
    TRect R = FLoaded && FLoadedRow >= FixedRows() && FLoadedRow < RowCount()
                  ? CellRect(1, FLoadedRow)
                  : Rect(0, 0, 0, 0);
    const bool Shown = R.Right > R.Left && R.Bottom > R.Top;
    int Right = R.Right;
    if (Shown && FDialog) {
      // With a value cell from 150 to 300 the button takes 280 to 300 and the edit control ends at
      // 280; with a glyph it starts at 168.
      Ellipsis->SetBounds(R.Right - EllipsisWidth, R.Top, EllipsisWidth, R.Bottom - R.Top);
      Right -= EllipsisWidth;
    }
    Ellipsis->SetVisible(Shown && FDialog);
    const int Left = R.Left + (FGlyph ? GlyphWidth : 0);
    for (TWinControl* C : {static_cast<TWinControl*>(Edit), static_cast<TWinControl*>(Combo),
                           static_cast<TWinControl*>(List)}) {
      const bool Mine = Shown && C == FActive;
      if (Mine) C->SetBounds(Left, R.Top, std::max(8, Right - Left), R.Bottom - R.Top);
      if (C->Visible() != Mine) C->SetVisible(Mine);
    }
  }

  // The value column takes the width the name column leaves (and the scroll bar, when
  // it shows: the value column then ends where the grid's visible area does).
  void StretchValueColumn() {
    const int Lines = 2 * GridLineWidth();
    const int Width = ClientWidth();
    // Before the first layout there is no width to share out, and the wanted name width must not
    // be lost to it.
    if (Width <= 0) return;
    // A width the name column has that this did not give it was dragged by the user.
    if (ColWidths(0) != FNameGiven) FNameWanted = ColWidths(0);
    // With 1-pixel grid lines and a width of 300, the name column gets its wanted 150 and the
    // value 148. At 200 the name shrinks to 138 and the value gets its minimum of 60. FNameWanted
    // stays 150, so widening the inspector brings the name column back.
    const int Name = std::max(40, std::min(FNameWanted, Width - MinValueWidth - Lines));
    if (Name != ColWidths(0)) SetColWidths(0, Name);
    FNameGiven = Name;
    int Value = std::max(MinValueWidth, Width - Name - Lines);
    if (Value != ColWidths(1)) SetColWidths(1, Value);
    // Takes pixels off the value column until the grid counts both columns as fully visible. It
    // stops after 64 steps or at the minimum width, so it ends even when the grid is too narrow
    // for both.
    for (int Step = 0; Step < 64 && Value > MinValueWidth && VisibleColCount() < 2; ++Step)
      SetColWidths(1, --Value);
  }

  // Ties the in-place control to repainting: whatever invalidates the grid also puts the control
  // back over its cell.
  void Invalidate() override {
    TDrawGrid::Invalidate();
    Place();
  }
  void Resize() override {
    TDrawGrid::Resize();
    Place();
  }

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    // The base class moves the current row first; RowChanged then loads that row's editor, so
    // FActive below belongs to the row clicked.
    TDrawGrid::MouseDown(Button, Shift, X, Y);
    FInspector->RowChanged(FPage);
    // The second press of a double click is left to DblClick; handling it here too would open a
    // branch and close it again.
    if (Button != mbLeft || Shift.Contains(ssDouble)) return;
    int C = -1, R = -1;
    MouseToCell(X, Y, C, R);
    const TObjectInspector::TRow* Row = FInspector->RowAt(FPage, R);
    if (Row == nullptr) return;
    const TRect Cell = CellRect(C, R);
    if (C == 0 && Row->HasChildren) {
      // The same offset as in DrawCell. At depth 1 in a cell starting at 0 the box begins at 16,
      // and clicks from 14 to 27 count as hits.
      const int Box = Cell.Left + 4 + Row->Depth * Indent;
      if (X >= Box - 2 && X <= Box + BoxSize + 2)
        FInspector->SetExpanded(Row->Path, !FInspector->IsExpanded(Row->Path));
    } else if (C == 1 && Row->Attributes.Contains(paCheckBox) && X < Cell.Left + GlyphWidth) {
      FInspector->Toggle(FPage, R);
    } else if (C == 1 && FActive != nullptr && FActive->CanFocus()) {
      FActive->SetFocus();
    }
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    TDrawGrid::MouseUp(Button, Shift, X, Y);
    // The current row may have moved while the button was down, so the editor is matched to it
    // again.
    FInspector->RowChanged(FPage);
  }
  void DblClick() override {
    TDrawGrid::DblClick();
    const TObjectInspector::TRow* Row = FInspector->RowAt(FPage, Row_());
    if (Row == nullptr) return;
    // A row with sub-rows opens or closes; another row goes to Edit, which may run a dialog, name
    // a new handler or step to the next value.
    if (Row->HasChildren) FInspector->SetExpanded(Row->Path, !FInspector->IsExpanded(Row->Path));
    else FInspector->Edit(FPage, Row_());
  }
  // Keys handled here are set to 0 and return early, so that the grid does not act on them as
  // well. Keys with a modifier go straight to the grid.
  void KeyDown(uint16_t& Key, TShiftState Shift) override {
    const TObjectInspector::TRow* Row = FInspector->RowAt(FPage, Row_());
    if (Row != nullptr && Shift.Empty()) {
      if ((Key == VK_RIGHT || Key == VK_LEFT) && Row->HasChildren) {
        FInspector->SetExpanded(Row->Path, Key == VK_RIGHT);
        Key = 0;
        return;
      }
      if (Key == VK_SPACE && Row->Attributes.Contains(paCheckBox)) {
        FInspector->Toggle(FPage, Row_());
        Key = 0;
        return;
      }
      if (Key == VK_RETURN || Key == VK_F2) {
        // A read-only row has no control to focus, but its dialog can still be opened from here.
        if (FActive != nullptr && FActive->CanFocus()) FActive->SetFocus();
        else if (FDialog) FInspector->Edit(FPage, Row_());
        Key = 0;
        return;
      }
    }
    TDrawGrid::KeyDown(Key, Shift);
    // The base class may have moved the current row, so its editor is loaded afterwards.
    FInspector->RowChanged(FPage);
  }

  TEdit* Edit = nullptr;
  TComboBox* Combo = nullptr;
  TComboBox* List = nullptr;
  TButton* Ellipsis = nullptr;

protected:
  void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState /*AState*/) override {
    TCanvas* Cv = Canvas();
    if (ARow == 0) {
      Cv->Brush()->SetColor(FixedColor());
      Cv->FillRect(ARect);
      Cv->Font()->SetColor(clBtnText);
      const char* Titles[2][2] = {{"Property", "Value"}, {"Event", "Handler"}};
      const std::string T = Titles[FPage][ACol];
      Cv->TextRect(ARect, ARect.Left + 4,
                   ARect.Top + (ARect.Bottom - ARect.Top - Cv->TextHeight(T)) / 2, T);
      return;
    }
    const TObjectInspector::TRow* Row = FInspector->RowAt(FPage, ARow);
    const bool Current = ARow == Row_();
    // The highlight covers the name cell alone; the value cell keeps window colours, matching the
    // control laid over it.
    Cv->Brush()->SetColor(Current && ACol == 0 ? clHighlight : clWindow);
    Cv->Font()->SetColor(Current && ACol == 0 ? clHighlightText : clWindowText);
    Cv->FillRect(ARect);
    // A page without rows still has one blank line under the header, which ends here once its
    // background is filled.
    if (Row == nullptr) return;
    if (ACol == 0) {
      int X = ARect.Left + 4 + Row->Depth * Indent;
      if (Row->HasChildren) {
        const int Y = ARect.Top + (ARect.Bottom - ARect.Top - BoxSize) / 2;
        const TColor Text = Cv->Font()->Color();
        Cv->Brush()->SetColor(clWindow);
        Cv->FillRect(Bounds(X, Y, BoxSize, BoxSize));
        Cv->Brush()->SetColor(clBtnShadow);
        Cv->FrameRect(Bounds(X, Y, BoxSize, BoxSize));
        Cv->Pen()->SetColor(clWindowText);
        // In the box's own pixels the bar runs from 2 to 7 at height 4. A closed row also gets the
        // upright, which makes the minus a plus.
        Cv->MoveTo(X + 2, Y + BoxSize / 2);
        Cv->LineTo(X + BoxSize - 2, Y + BoxSize / 2);
        if (!FInspector->IsExpanded(Row->Path)) {
          Cv->MoveTo(X + BoxSize / 2, Y + 2);
          Cv->LineTo(X + BoxSize / 2, Y + BoxSize - 2);
        }
        // TextRect fills with the brush, so the row's background colour must be back before the
        // caption is drawn.
        Cv->Brush()->SetColor(Current ? clHighlight : clWindow);
        Cv->Font()->SetColor(Text);
      }
      // Added for rows without a box too, so that names of the same depth line up: at depth 0 the
      // text starts 17 pixels into the cell.
      X += BoxSize + 4;
      // TextRect fills its rectangle: the box before the name stays outside it.
      Cv->TextRect(Rect(X, ARect.Top, ARect.Right, ARect.Bottom), X,
                   ARect.Top + (ARect.Bottom - ARect.Top - Cv->TextHeight(Row->Caption)) / 2,
                   Row->Caption);
      return;
    }
    if (Row->Kind == TObjectInspector::TRow::rkProperty) {
      try {
        Row->Editor->PropDrawValue(Cv, ARect, Current);
      } catch (const Exception&) {
        // A value that cannot be read shows as nothing.
      }
    } else {
      const std::string V = FInspector->ValueOf(*Row);
      Cv->TextRect(ARect, ARect.Left + 2,
                   ARect.Top + (ARect.Bottom - ARect.Top - Cv->TextHeight(V)) / 2, V);
    }
  }

private:
  int Row_() const { return TDrawGrid::Row(); }

  TObjectInspector* FInspector;
  int FPage;
  TWinControl* FActive = nullptr;
  // Where edits of the loaded row go, and the text it had when loaded. It is a copy, so it
  // outlives the row in FRows.
  TObjectInspector::TTarget FTarget;
  bool FLoaded = false, FGlyph = false, FDialog = false;
  bool FLoading = false, FPlacing = false;
  int FLoadedRow = -1;
  // The name column's width as the user wants it, and as it was last given (narrower
  // while the inspector is too narrow for it).
  int FNameWanted = 150, FNameGiven = -1;
};

// ---- The inspector -------------------------------------------------------------------------

TObjectInspector::TObjectInspector(TComponent* AOwner, TFormSurface* Surface)
    : TPanel(AOwner), FSurface(Surface) {
  SetBevelOuter(bvNone);
  FComponents = new TComboBox(this);
  FComponents->SetParent(this);
  FComponents->SetAlign(alTop);
  FComponents->SetStyle(csDropDownList);
  FComponents->SetDropDownCount(16);
  FComponents->SetOnChange([this](TObject*) { ComponentChosen(); });
  auto* FilterLine = new TPanel(this);
  FilterLine->SetParent(this);
  FilterLine->SetAlign(alTop);
  FilterLine->SetHeight(26);
  FilterLine->SetBevelOuter(bvNone);
  // The box takes the line's width the label leaves.
  FilterLine->SetOnResize([this, FilterLine](TObject*) {
    FFilter->SetBounds(46, 2, std::max(40, FilterLine->Width() - 48), 22);
  });
  auto* FilterLabel = new TLabel(this);
  FilterLabel->SetParent(FilterLine);
  FilterLabel->SetAutoSize(false);
  FilterLabel->SetBounds(4, 5, 40, 16);
  FilterLabel->SetCaption("F&ilter:");
  FFilter = new TEdit(this);
  FFilter->SetParent(FilterLine);
  FFilter->SetBounds(46, 2, 200, 22);
  FFilter->SetOnChange([this](TObject*) { UpdateShown(); });
  FilterLabel->SetFocusControl(FFilter);
  FPages = new TTabbedNotebook(this);
  FPages->SetParent(this);
  FPages->SetAlign(alClient);
  FPages->Pages()->Clear();
  FPages->Pages()->Add("Properties");
  FPages->Pages()->Add("Events");
  // The page number is also the index into FGrids, FRows and FShown: 0 for properties, 1 for
  // events.
  for (int P = 0; P < 2; ++P) {
    auto* G = new TInspectorGrid(this, P);
    G->SetParent(FPages->Page(P));
    G->SetAlign(alClient);
    G->Ellipsis->SetOnClick([this, P](TObject*) { Edit(P, FGrids[P]->Row()); });
    TEdit* E = G->Edit;
    E->SetOnKeyDown([this, G, P](TObject*, uint16_t& Key, TShiftState Shift) {
      if (Key == VK_RETURN) {
        Key = 0;
        ApplyReported(G->Target(), G->Edit->Text());
      } else if ((Key == VK_UP || Key == VK_DOWN) && Shift.Empty()) {
        // Up and Down accept the text and edit the row above or below.
        const int Step = Key == VK_UP ? -1 : 1;
        Key = 0;
        ApplyReported(G->Target(), G->Edit->Text());
        // Read after the write, which may have rebuilt the rows and moved the current one. A
        // refused value is reported, and the move still happens.
        const int Row = G->Row() + Step;
        if (Row >= G->FixedRows() && Row < G->RowCount()) {
          G->SetRow(Row);
          RowChanged(P);
          // The new row may be read-only and have no control; the grid then takes the focus, so
          // the arrow keys go on working.
          if (G->Active() != nullptr && G->Active()->CanFocus()) G->Active()->SetFocus();
          else G->SetFocus();
        }
      } else if (Key == VK_ESCAPE) {
        Key = 0;
        // Loading the row again reads the value afresh and drops the typed text.
        G->Load(G->LoadedRow());
      }
    });
    E->SetOnExit([this, G](TObject*) {
      // Load replaces the target before Place hides the old control. An exit arriving at that
      // point must not write this row's text into the new row, and by then Active names another
      // control or none.
      if (G->Active() == G->Edit) ApplyReported(G->Target(), G->Edit->Text());
    });
    TComboBox* C = G->Combo;
    // A choice from the list (OnClick: picked with the mouse or the keys) is taken at once;
    // typed text on Enter or on leaving.
    C->SetOnClick([this, G](TObject*) {
      if (!FFilling) ApplyReported(G->Target(), G->Combo->Text());
    });
    C->SetOnKeyDown([this, G](TObject*, uint16_t& Key, TShiftState) {
      if (Key == VK_RETURN) {
        Key = 0;
        ApplyReported(G->Target(), G->Combo->Text());
      } else if (Key == VK_ESCAPE && !G->Combo->DroppedDown()) {
        Key = 0;
        G->Load(G->LoadedRow());
      }
    });
    C->SetOnExit([this, G](TObject*) {
      if (G->Active() == G->Combo) ApplyReported(G->Target(), G->Combo->Text());
    });
    G->List->SetOnChange([this, G](TObject*) {
      if (!FFilling && G->List->ItemIndex() >= 0) ApplyReported(G->Target(), G->List->Text());
    });
    FGrids[P] = G;
  }
}

TObjectInspector::~TObjectInspector() = default;

TDrawGrid* TObjectInspector::PropertyGrid() const { return FGrids[0]; }
TDrawGrid* TObjectInspector::EventGrid() const { return FGrids[1]; }
TButton* TObjectInspector::EllipsisButton() const { return FGrids[CurrentPage()]->Ellipsis; }

// Any index other than 1, including none, counts as the properties page, so the result can index
// the two-element arrays.
int TObjectInspector::CurrentPage() const { return FPages->PageIndex() == 1 ? 1 : 0; }

// Appends the editor's row and then its sub-rows, depth first, and returns the row's index in
// FRows. A row's descendants therefore follow it directly with a greater Depth, which Matches and
// UpdateShown rely on to find where a branch ends. A sub-row "Size" with prefix "Font." gets the
// path "Font.Size". Sub-properties are asked for at depths 0 to 2, so the deepest row has depth 3.
int TObjectInspector::AddEditorRows(int Page, std::shared_ptr<TPropertyEditor> Editor,
                                    const std::string& Prefix, int Depth, int Parent) {
  TRow R;
  R.Kind = TRow::rkProperty;
  R.Caption = Editor->GetName();
  R.Path = Prefix + R.Caption;
  R.Depth = Depth;
  R.Parent = Parent;
  R.Attributes = Editor->GetAttributes();
  R.Editor = Editor;
  // The row is addressed by index from here on, because the recursive calls append to the same
  // vector and may move its elements.
  const int Index = static_cast<int>(FRows[Page].size());
  FRows[Page].push_back(std::move(R));
  if (FRows[Page][static_cast<size_t>(Index)].Attributes.Contains(paSubProperties) && Depth < 3) {
    bool Any = false;
    Editor->GetProperties([&](std::unique_ptr<TPropertyEditor> Sub) {
      Any = true;
      AddEditorRows(Page, std::shared_ptr<TPropertyEditor>(std::move(Sub)),
                    FRows[Page][static_cast<size_t>(Index)].Path + ".", Depth + 1, Index);
    });
    // Taken from what the editor really delivered, so a row that announces sub-properties but
    // yields none gets no box.
    FRows[Page][static_cast<size_t>(Index)].HasChildren = Any;
  }
  return Index;
}

void TObjectInspector::Rebuild() {
  // Runs before anything is cleared, while the grids still hold the old targets. Text is committed
  // only if the form generation is the one these rows were built for. During an Apply this is
  // skipped, so a rebuild caused by a write does not write again.
  if (FSurface->Selected() != FComponent && FSurface->FormGeneration() == FGeneration &&
      !FApplying) {
    // Typed into a row of the component left, not accepted yet: it goes where it was typed.
    for (TInspectorGrid* G : FGrids) {
      TWinControl* A = G->Active();
      // List needs no case of its own because its choices are applied when made; it falls to Shown
      // and counts as unchanged.
      const std::string Typed = A == G->Edit    ? G->Edit->Text()
                                : A == G->Combo ? G->Combo->Text()
                                                : G->Target().Shown;
      if (Typed != G->Target().Shown) ApplyReported(G->Target(), Typed);
    }
  }
  // Rows are remembered by path, since indexes mean nothing once the rows are built anew.
  std::string Keep[2];
  for (int P = 0; P < 2; ++P)
    if (const TRow* R = RowAt(P, FGrids[P]->Row())) Keep[P] = R->Path;
  TComponent* C = FSurface->Selected();
  TForm* Form = FSurface->Form();
  if (C != FComponent) {
    // Another component: its rows start at the top.
    for (int P = 0; P < 2; ++P) Keep[P].clear();
  }
  {
    TFlagScope Guard(FFilling);
    FComponents->Items()->Clear();
    FComponents->Items()->Add(Form->Name() + ": " + FSurface->FormClassName());
    int Index = 0;
    for (int I = 0; I < Form->ComponentCount(); ++I) {
      TComponent* Each = Form->Components(I);
      FComponents->Items()->Add(Each->Name() + ": " + Each->ClassName());
      if (Each == C) Index = I + 1;
    }
    FComponents->SetItemIndex(Index);
  }
  // Set before UpdateShown, whose loading of the grids reads values and targets from FComponent.
  FComponent = C;
  FGeneration = FSurface->FormGeneration();
  for (int P = 0; P < 2; ++P) {
    // Both go together: FShown holds indexes into FRows, and UpdateShown calls RowAt before it
    // refills the list.
    FRows[P].clear();
    FShown[P].clear();
  }
  if (C != nullptr) {
    TRow Name;
    Name.Kind = TRow::rkName;
    Name.Path = Name.Caption = "Name";
    FRows[0].push_back(std::move(Name));
    for (const TPropInfo* P : GetPropList(C)) {
      // Method properties become rows of the events page and need no editor; they are bound by
      // name through the surface's Events.
      if (P->Kind == tkMethod) {
        TRow E;
        E.Kind = TRow::rkEvent;
        E.Path = E.Caption = P->Name;
        E.Event = P;
        FRows[1].push_back(std::move(E));
        continue;
      }
      std::shared_ptr<TPropertyEditor> Editor = GetEditorClass(C, P)(FSurface, {C}, P);
      AddEditorRows(0, std::move(Editor), "", 0, -1);
    }
  }
  UpdateShown();
  for (int P = 0; P < 2; ++P) {
    // UpdateShown found no old rows to remember, so the current row is restored here from the
    // paths saved at the start.
    const int Row = Keep[P].empty() ? -1 : GridRowOf(P, Keep[P]);
    TFlagScope Guard(FFilling);
    FGrids[P]->SetRow(Row > 0 ? Row : 1);
    if (Row <= 0) FGrids[P]->SetTopRow(1);
  }
  for (int P = 0; P < 2; ++P) {
    // Loaded outright rather than through RowChanged, which would skip it when the row number is
    // the same although the row behind it is new.
    FGrids[P]->Load(FGrids[P]->Row());
    FGrids[P]->Invalidate();
  }
}

// Decides by the filter alone; whether the branches above are open is left to UpdateShown. The
// filter is compared with captions, not paths.
bool TObjectInspector::Matches(int Page, int Index) const {
  const std::string Text = Trim(FFilter->Text());
  if (Text.empty()) return true;
  // The row itself, or a row it leads to, or the row it belongs to (when that is open).
  const std::vector<TRow>& Rows = FRows[Page];
  auto Self = [&](int I) { return Contains(Rows[static_cast<size_t>(I)].Caption, Text); };
  if (Self(Index)) return true;
  // The branch ends at the first row that is no deeper than this one.
  for (int I = Index + 1;
       I < static_cast<int>(Rows.size()) &&
       Rows[static_cast<size_t>(I)].Depth > Rows[static_cast<size_t>(Index)].Depth;
       ++I)
    if (Self(I)) return true;
  for (int P = Rows[static_cast<size_t>(Index)].Parent; P >= 0;
       P = Rows[static_cast<size_t>(P)].Parent)
    if (Self(P)) return true;
  return false;
}

// Fills FShown from FRows by filter and open branches, keeps each page's current row by path if it
// is still visible, and loads its editor again.
void TObjectInspector::UpdateShown() {
  std::string Keep[2];
  for (int P = 0; P < 2; ++P)
    if (const TRow* R = RowAt(P, FGrids[P]->Row())) Keep[P] = R->Path;
  const bool Filtered = !Trim(FFilter->Text()).empty();
  for (int P = 0; P < 2; ++P) {
    FShown[P].clear();
    const std::vector<TRow>& Rows = FRows[P];
    for (int I = 0; I < static_cast<int>(Rows.size()); ++I) {
      if (!Matches(P, I)) continue;
      // A row under a closed one is hidden, unless the filter found it or a row under it.
      bool Open = true;
      // One closed ancestor at any level is enough to hide the row.
      for (int A = Rows[static_cast<size_t>(I)].Parent; A >= 0 && Open;
           A = Rows[static_cast<size_t>(A)].Parent)
        Open = IsExpanded(Rows[static_cast<size_t>(A)].Path);
      // With "Font" closed, the filter "size" shows both Font and Font.Size, because the sub-row
      // itself matches. The filter "font" shows Font alone: Font.Size passes Matches through its
      // parent, but neither it nor a row below it contains the text.
      if (!Open && Filtered) {
        bool Found = Contains(Rows[static_cast<size_t>(I)].Caption, Trim(FFilter->Text()));
        for (int J = I + 1; !Found && J < static_cast<int>(Rows.size()) &&
                            Rows[static_cast<size_t>(J)].Depth > Rows[static_cast<size_t>(I)].Depth;
             ++J)
          Found = Contains(Rows[static_cast<size_t>(J)].Caption, Trim(FFilter->Text()));
        Open = Found;
      }
      if (Open) FShown[P].push_back(I);
    }
    TInspectorGrid* G = FGrids[P];
    TFlagScope Guard(FFilling);
    // A grid needs a row below its fixed header, so no rows shown still gives a count of 2, with
    // RowAt returning null for the blank one. Five rows shown give 6.
    G->SetRowCount(1 + std::max<int>(1, static_cast<int>(FShown[P].size())));
    const int Row = Keep[P].empty() ? -1 : GridRowOf(P, Keep[P]);
    if (Row > 0) G->SetRow(Row);
    G->Load(G->Row());
    G->Invalidate();
  }
}

// Grid row 1 is the first entry of FShown. The header and the blank line of an empty page give
// null. The pointer is into FRows and does not outlive the next Rebuild.
const TObjectInspector::TRow* TObjectInspector::RowAt(int Page, int GridRow) const {
  const int I = GridRow - 1;
  if (I < 0 || I >= static_cast<int>(FShown[Page].size())) return nullptr;
  return &FRows[Page][static_cast<size_t>(FShown[Page][static_cast<size_t>(I)])];
}

// Gives -1 for a path that does not exist as well as for one hidden by the filter or a closed
// branch.
int TObjectInspector::GridRowOf(int Page, const std::string& Path) const {
  for (size_t I = 0; I < FShown[Page].size(); ++I)
    if (SameText(FRows[Page][static_cast<size_t>(FShown[Page][I])].Path, Path))
      return static_cast<int>(I) + 1;
  return -1;
}

std::vector<std::string> TObjectInspector::ShownRows(int Page) const {
  std::vector<std::string> Names;
  for (int I : FShown[Page]) Names.push_back(FRows[Page][static_cast<size_t>(I)].Path);
  return Names;
}

const TObjectInspector::TRow* TObjectInspector::CurrentRow() const {
  const int P = CurrentPage();
  return RowAt(P, FGrids[P]->Row());
}

// Open branches are kept by lower-case path, and Rebuild does not clear them, so a branch opened
// on one component is also open on the next that has the same path.
bool TObjectInspector::IsExpanded(const std::string& Name) const {
  return FExpanded.count(Lower(Name)) != 0;
}

void TObjectInspector::SetExpanded(const std::string& Name, bool Expanded) {
  if (IsExpanded(Name) == Expanded) return;
  if (Expanded) FExpanded.insert(Lower(Name));
  else FExpanded.erase(Lower(Name));
  UpdateShown();
}

std::string TObjectInspector::Filter() const { return FFilter->Text(); }

void TObjectInspector::SetFilter(const std::string& Text) {
  FFilter->SetText(Text);
  UpdateShown();
}

// Searches the properties before the events, ignoring case, and makes the row visible by opening
// its ancestors and, if it is still hidden, clearing the filter. Returns the position among the
// shown rows counted from 0, one less than the grid row, or -1.
int TObjectInspector::SelectRow(const std::string& Name) {
  for (int P = 0; P < 2; ++P) {
    const std::vector<TRow>& Rows = FRows[P];
    for (size_t I = 0; I < Rows.size(); ++I) {
      if (!SameText(Rows[I].Path, Name)) continue;
      // Inserted directly instead of through SetExpanded, so the rows are worked out once after
      // the loop and not for each ancestor.
      for (int A = Rows[I].Parent; A >= 0; A = Rows[static_cast<size_t>(A)].Parent)
        FExpanded.insert(Lower(Rows[static_cast<size_t>(A)].Path));
      UpdateShown();
      if (GridRowOf(P, Rows[I].Path) < 0) SetFilter("");
      const int Row = GridRowOf(P, Rows[I].Path);
      if (Row < 0) return -1;
      {
        TFlagScope Guard(FFilling);
        FPages->SetPageIndex(P);
        FGrids[P]->SetRow(Row);
      }
      RowChanged(P);
      return Row - 1;
    }
  }
  return -1;
}

// Loads the editor only when the current row differs from the loaded one; otherwise a key or click
// within the same row would overwrite text not yet accepted.
void TObjectInspector::RowChanged(int Page) {
  TInspectorGrid* G = FGrids[Page];
  if (!G->EditorLoaded() || G->LoadedRow() != G->Row()) G->Load(G->Row());
  G->Invalidate();
}

void TObjectInspector::ComponentChosen() {
  if (FFilling) return;
  TForm* Form = FSurface->Form();
  const int I = FComponents->ItemIndex();
  // Entry 0, the form, is passed on as null.
  FSurface->Select(I <= 0 ? nullptr : Form->Components(I - 1));
}

std::string TObjectInspector::ValueOf(const TRow& R) const {
  switch (R.Kind) {
    case TRow::rkName: return FComponent ? FComponent->Name() : std::string();
    case TRow::rkEvent: return FSurface->Events().EventName(FComponent, R.Event->Name);
    case TRow::rkProperty: try { return R.Editor->GetValue();
      } catch (const Exception&) {
        return "";
      }
  }
  return "";
}

// Name and event rows can always be edited. A property without a writer still counts as editable
// if it has a dialog, unless it is marked read-only.
bool TObjectInspector::ReadOnly(const TRow& R) const {
  if (R.Kind != TRow::rkProperty) return false;
  if (R.Attributes.Contains(paReadOnly)) return true;
  // An object or a set of values one edits through its rows, and a property without a writer.
  return !R.Editor->GetPropInfo()->Writable() && !R.Attributes.Contains(paDialog);
}

// The copy shares ownership of the editor, so it stays usable after Rebuild has cleared the row it
// came from.
TObjectInspector::TTarget TObjectInspector::TargetOf(const TRow& R) const {
  TTarget T;
  T.Kind = R.Kind;
  T.Editor = R.Editor;
  T.Event = R.Event;
  T.Component = FComponent;
  T.Shown = ValueOf(R);
  return T;
}

std::string TObjectInspector::CurrentName() const {
  const TRow* R = CurrentRow();
  return R ? R->Path : std::string();
}

std::string TObjectInspector::CurrentValue() const {
  const TRow* R = CurrentRow();
  return R ? ValueOf(*R) : std::string();
}

bool TObjectInspector::ValueReadOnly() const {
  const TRow* R = CurrentRow();
  return R == nullptr || ReadOnly(*R);
}

// Exceptions from Apply reach the caller here, unlike edits made in the grid, which go through
// ApplyReported.
void TObjectInspector::SetCurrentValue(const std::string& Text) {
  const TRow* R = CurrentRow();
  if (R == nullptr || ReadOnly(*R)) return;
  Apply(TargetOf(*R), Text);
}

std::vector<std::string> TObjectInspector::MethodsFor(const TPropInfo* Event) const {
  // The methods bound to events of the same type anywhere in the form.
  std::vector<std::string> Names;
  FSurface->Events().ForEachBinding(
      [&](const TPersistent* Instance, const std::string& EventName, const std::string& Method) {
        const TPropInfo* P = GetPropInfo(Instance, EventName);
        // Event types are compared by value, and an event without type information matches
        // nothing, so its list stays empty.
        if (P == nullptr || P->EventType == nullptr || Event->EventType == nullptr ||
            *P->EventType != *Event->EventType)
          return;
        // One method may serve several events; it is listed once, in the spelling met first.
        if (std::find_if(Names.begin(), Names.end(),
                         [&](const std::string& N) { return SameText(N, Method); }) == Names.end())
          Names.push_back(Method);
      });
  std::sort(Names.begin(), Names.end(),
            [](const std::string& A, const std::string& B) { return Lower(A) < Lower(B); });
  return Names;
}

void TObjectInspector::Apply(const TTarget& Target, const std::string& Text) {
  // Shown is the text from when the target was made, so text that was never altered does not write
  // or mark the form as modified.
  if (Target.Component == nullptr || Text == Target.Shown) return;
  // The target's editor (and, through it, its component) lives until this returns, even
  // when the change rebuilds the rows.
  const std::shared_ptr<TPropertyEditor> Hold = Target.Editor;
  TFlagScope Applying(FApplying);
  // Callers may pass the grid's own target, which a rebuild during the write fills anew, so
  // nothing reads Target after the write.
  switch (Target.Kind) {
    case TRow::rkName: FSurface->RenameComponent(Target.Component, Trim(Text)); break;
    case TRow::rkEvent: {
      const std::string Method = Trim(Text);
      // An empty name is let through to SetEventName; any other must be an identifier.
      if (!Method.empty() && !IsIdentifier(Method))
        throw EPropertyError("'" + Method + "' is no method name");
      FSurface->Events().SetEventName(Target.Component, Target.Event->Name, Method);
      FSurface->Modified();
      break;
    }
    case TRow::rkProperty:
      Hold->SetValue(Text);  // tells the designer
      break;
  }
  FSurface->UpdateHandles();
}

// The way in for edits made in the controls: exceptions are shown to the user instead of leaving
// an event handler.
void TObjectInspector::ApplyReported(const TTarget& Target, const std::string& Text) {
  if (FFilling) return;
  try {
    Apply(Target, Text);
  } catch (const Exception& E) {
    Application->HandleException(this, E);
    // The row shows what the property kept.
    for (TInspectorGrid* G : FGrids) G->Load(G->Row());
  }
}

void TObjectInspector::Toggle(int Page, int GridRow) {
  const TRow* R = RowAt(Page, GridRow);
  if (R == nullptr || !R->Attributes.Contains(paCheckBox)) return;
  const TTarget T = TargetOf(*R);
  // Any shown text other than exactly "True", including the empty text of a value that could not
  // be read, turns to "True".
  ApplyReported(T, T.Shown == "True" ? "False" : "True");
}

void TObjectInspector::Edit(int Page, int GridRow) {
  const TRow* R = RowAt(Page, GridRow);
  if (R == nullptr) return;
  // Copied before any change, because Apply and the dialog may rebuild the rows and leave R
  // pointing at nothing.
  const TTarget T = TargetOf(*R);
  try {
    if (R->Kind == TRow::rkEvent) {
      // An event that already has a handler is left as it is; an empty one is given a new method
      // name from the surface.
      if (T.Shown.empty()) Apply(T, FSurface->NewMethodName(T.Component, R->Event->Name));
      return;
    }
    if (R->Kind != TRow::rkProperty) return;
    if (R->Attributes.Contains(paDialog)) {
      // Held here: the dialog's changes rebuild the rows while it is open.
      const std::shared_ptr<TPropertyEditor> Hold = T.Editor;
      Hold->Edit();
      FSurface->UpdateHandles();
      for (TInspectorGrid* G : FGrids) G->Invalidate();
      return;
    }
    if (R->Attributes.Contains(paValueList) && !ReadOnly(*R)) {
      // A double click takes the next value of the list.
      std::vector<std::string> Values;
      T.Editor->GetValues([&](const std::string& S) { Values.push_back(S); });
      if (Values.empty()) return;
      // For a list A, B, C the value B gives C, C wraps round to A, and a value not in the list
      // also gives A.
      auto It = std::find(Values.begin(), Values.end(), T.Shown);
      const std::string Next =
          It == Values.end() || It + 1 == Values.end() ? Values.front() : *(It + 1);
      Apply(T, Next);
    }
  } catch (const Exception& E) {
    Application->HandleException(this, E);
  }
}

void TObjectInspector::EditCurrent() {
  const int P = CurrentPage();
  Edit(P, FGrids[P]->Row());
}

}  // namespace orvik_designer
