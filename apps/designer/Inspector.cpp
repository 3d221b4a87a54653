/*
 * Turns the selected component into rows of properties and events and carries edits of a row back
 * to it. Rebuild collects the rows in FRows, ShowRows copies them into the two grids, and
 * RowChosen loads one row into the value line. An edit comes back through ValueAccepted or
 * EditCurrent, after which ShowRows reads the values again. FPage and FRow name the current row
 * for all of this. FFilling is raised while the code itself fills controls, so that their handlers
 * do not take it for user input.
 */
#include "apps/designer/Inspector.h"

#include <cctype>

#include "platform/controls/Dialogs.h"
#include "platform/core/SysUtils.h"

using namespace vcl;

namespace orvik_designer {

namespace {

// Letters, digits and underscores pass, with no digit in front: "Edit1Change" is accepted,
// "1Change", "A.B" and an empty string are not. The casts matter because the character functions
// are undefined for negative char values.
bool IsMethodName(const std::string& S) {
  if (S.empty() || std::isdigit(static_cast<unsigned char>(S[0]))) return false;
  for (char C : S)
    if (!std::isalnum(static_cast<unsigned char>(C)) && C != '_') return false;
  return true;
}

}  // namespace

TObjectInspector::TObjectInspector(TComponent* AOwner, TFormSurface* Surface)
    : TPanel(AOwner), FSurface(Surface) {
  SetBevelOuter(bvNone);
  FComponents = new TComboBox(this);
  FComponents->SetParent(this);
  FComponents->SetAlign(alTop);
  FComponents->SetStyle(csDropDownList);
  FComponents->SetOnChange([this](TObject*) {
    if (FFilling) return;
    TForm* Form = FSurface->Form();
    const int I = FComponents->ItemIndex();
    FSurface->Select(I <= 0 ? nullptr : Form->Components(I - 1));
  });
  auto* Bottom = new TPanel(this);
  Bottom->SetParent(this);
  Bottom->SetAlign(alBottom);
  Bottom->SetHeight(28);
  Bottom->SetBevelOuter(bvNone);
  FEllipsis = new TButton(this);
  FEllipsis->SetParent(Bottom);
  FEllipsis->SetAlign(alRight);
  FEllipsis->SetWidth(28);
  FEllipsis->SetCaption("...");
  FEllipsis->SetOnClick([this](TObject*) { EditCurrent(); });
  FValue = new TComboBox(this);
  FValue->SetParent(Bottom);
  FValue->SetAlign(alClient);
  FValue->SetOnChange([this](TObject*) {
    // A choice from the list is taken at once; typed text on Enter or on leaving.
    if (!FFilling && FValue->ItemIndex() >= 0) ValueAccepted();
  });
  FValue->SetOnKeyDown([this](TObject*, uint16_t& Key, TShiftState) {
    if (Key == VK_RETURN) {
      ValueAccepted();
      Key = 0;
    }
  });
  // Leaving without an edit sets nothing, since SetCurrentValue returns when the text equals the
  // current value.
  FValue->SetOnExit([this](TObject*) { ValueAccepted(); });
  FPages = new TTabbedNotebook(this);
  FPages->SetParent(this);
  FPages->SetAlign(alClient);
  // The order of the pages is fixed: index 0 is properties and 1 is events in FPages, FGrids and
  // FRows alike.
  FPages->Pages()->Clear();
  FPages->Pages()->Add("Properties");
  FPages->Pages()->Add("Events");
  for (int P = 0; P < 2; ++P) {
    auto* G = new TStringGrid(this);
    G->SetParent(FPages->Page(P));
    G->SetAlign(alClient);
    G->SetColCount(2);
    G->SetFixedCols(1);
    G->SetFixedRows(0);
    G->SetRowCount(1);
    G->SetDefaultRowHeight(18);
    G->SetColWidths(0, 110);
    G->SetColWidths(1, 120);
    G->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                               goRowSelect, goColSizing});
    G->SetOnSelectCell([this, P](TObject*, int, int ARow, bool&) {
      if (!FFilling) RowChosen(P, ARow);
    });
    G->SetOnDblClick([this](TObject*) { EditCurrent(); });
    FGrids[P] = G;
  }
  // Each grid remembers its own row, so changing the tab makes that page's row current again.
  FPages->SetOnChange([this](TObject*, int NewTab, bool&) {
    if (!FFilling) RowChosen(NewTab, FGrids[NewTab]->Row());
  });
}

TObjectInspector::~TObjectInspector() = default;

// Adds an object's own row first and its sub-properties right after it, with the path in front:
// prefix "Font." and property "Height" give "Font.Height". Events are taken at depth 0 only.
// Objects are entered down to depth 2, so a name has at most three parts and objects that refer to
// each other cannot recurse without end.
void TObjectInspector::AddProperties(TPersistent* Instance, const std::string& Prefix, int Depth) {
  for (const TPropInfo* P : GetPropList(Instance)) {
    if (P->Kind == tkMethod) {
      if (Depth == 0) FRows[1].push_back({P->Name, nullptr, P});
      continue;
    }
    std::unique_ptr<TPropertyEditor> E = GetEditorClass(Instance, P)(FSurface, {Instance}, P);
    // The editor is asked, and the object fetched, before the move below, which leaves E empty.
    const bool Sub = E->GetAttributes().Contains(paSubProperties) && P->Kind == tkClass;
    TPersistent* Obj = Sub && P->GetObject ? P->GetObject(Instance) : nullptr;
    FRows[0].push_back({Prefix + P->Name, std::move(E), nullptr});
    if (Obj && Depth < 2) AddProperties(Obj, Prefix + P->Name + ".", Depth + 1);
  }
}

void TObjectInspector::Rebuild() {
  FRows[0].clear();
  FRows[1].clear();
  TComponent* C = FSurface->Selected();
  TForm* Form = FSurface->Form();
  // Without the flag, filling the list could reach the OnChange handler and select another
  // component in the middle of the rebuild.
  FFilling = true;
  FComponents->Items()->Clear();
  FComponents->Items()->Add(Form->Name() + ": " + FSurface->FormClassName());
  int Index = 0;
  for (int I = 0; I < Form->ComponentCount(); ++I) {
    TComponent* Each = Form->Components(I);
    FComponents->Items()->Add(Each->Name() + ": " + Each->ClassName());
    // The form occupies entry 0, hence the plus one. A selection that is not among the components
    // leaves Index at 0, the form.
    if (Each == C) Index = I + 1;
  }
  FComponents->SetItemIndex(Index);
  FFilling = false;
  if (C) AddProperties(C, "", 0);
  ShowRows();
}

// A property whose editor throws while reading shows as empty, so one failing value does not stop
// the whole list. Event rows have no editor; their text is the method name kept in the surface's
// event table.
std::string TObjectInspector::ValueOf(const TRow& R) const {
  if (R.Editor) {
    try {
      return R.Editor->GetValue();
    } catch (const Exception&) {
      return "";
    }
  }
  return FSurface->Events().EventName(FSurface->Selected(), R.Name);
}

void TObjectInspector::ShowRows() {
  FFilling = true;
  for (int P = 0; P < 2; ++P) {
    TStringGrid* G = FGrids[P];
    const int N = static_cast<int>(FRows[P].size());
    // An empty page still keeps one grid row, which is blanked so that nothing from the previous
    // component stays in it.
    G->SetRowCount(N > 0 ? N : 1);
    if (N == 0) {
      G->SetCells(0, 0, "");
      G->SetCells(1, 0, "");
    }
    for (int I = 0; I < N; ++I) {
      const TRow& R = FRows[P][static_cast<size_t>(I)];
      std::string Shown = R.Name;
      // Sub-properties are indented under their object, by their own name.
      size_t Dot = Shown.rfind('.');
      if (Dot != std::string::npos) Shown = "  " + Shown.substr(Dot + 1);
      G->SetCells(0, I, Shown);
      G->SetCells(1, I, ValueOf(R));
    }
  }
  FFilling = false;
  // The row index survives a refresh if it still exists; otherwise row 0 is taken. With FRow 12
  // and 8 rows left, row 0 becomes current, as it does at the start when FRow is -1.
  const int Row = FRow >= 0 && FRow < static_cast<int>(FRows[FPage].size()) ? FRow : 0;
  RowChosen(FPage, Row);
}

// Null when the page has no such row, which includes row 0 of an empty page. The pointer leads
// into FRows and is good only until Rebuild clears the rows.
TObjectInspector::TRow* TObjectInspector::Current() {
  if (FRow < 0 || FRow >= static_cast<int>(FRows[FPage].size())) return nullptr;
  return &FRows[FPage][static_cast<size_t>(FRow)];
}
const TObjectInspector::TRow* TObjectInspector::Current() const {
  return const_cast<TObjectInspector*>(this)->Current();
}

// FPage and FRow are set first because Current reads them.
void TObjectInspector::RowChosen(int Page, int Row) {
  FPage = Page;
  FRow = Row;
  FFilling = true;
  FValue->Items()->Clear();
  const TRow* R = Current();
  bool Dialog = false, ReadOnly = R == nullptr;
  if (R && R->Editor) {
    const TPropertyAttributes A = R->Editor->GetAttributes();
    Dialog = A.Contains(paDialog);
    // An object with sub-properties but no dialog is edited through its sub-rows, so its own line
    // is locked. With a dialog as well, the line stays open unless paReadOnly is set.
    ReadOnly = A.Contains(paReadOnly) || (A.Contains(paSubProperties) && !Dialog);
    if (A.Contains(paValueList))
      R->Editor->GetValues([this](const std::string& S) { FValue->Items()->Add(S); });
  }
  FValue->SetText(R ? ValueOf(*R) : "");
  FValue->SetEnabled(!ReadOnly);
  FEllipsis->SetVisible(Dialog);
  FFilling = false;
}

// Compares names without regard to case, properties before events. The page and row are set under
// FFilling so that their handlers stay quiet, and RowChosen then runs once with the final
// position.
int TObjectInspector::SelectRow(const std::string& Name) {
  for (int P = 0; P < 2; ++P)
    for (size_t I = 0; I < FRows[P].size(); ++I)
      if (SameText(FRows[P][I].Name, Name)) {
        FFilling = true;
        FPages->SetPageIndex(P);
        FGrids[P]->SetRow(static_cast<int>(I));
        FFilling = false;
        RowChosen(P, static_cast<int>(I));
        return static_cast<int>(I);
      }
  return -1;
}

std::string TObjectInspector::CurrentValue() const {
  const TRow* R = Current();
  return R ? ValueOf(*R) : "";
}

// The value line's enabled state is the only record of this; RowChosen sets it for the current
// row.
bool TObjectInspector::ValueReadOnly() const { return !FValue->Enabled(); }

void TObjectInspector::SetCurrentValue(const std::string& Text) {
  TRow* R = Current();
  if (R == nullptr || ValueReadOnly()) return;
  // Unchanged text stops here, so pressing Enter on an untouched value does not mark the form
  // changed.
  if (Text == ValueOf(*R)) return;
  if (R->Editor) {
    R->Editor->SetValue(Text);  // tells the designer
  } else {
    // An empty name is let through to the event table. A bad one throws before anything is stored.
    std::string Method = Trim(Text);
    if (!Method.empty() && !IsMethodName(Method))
      throw EPropertyError("'" + Method + "' is no method name");
    FSurface->Events().SetEventName(FSurface->Selected(), R->Name, Method);
    FSurface->Modified();
  }
}

// A refused value is reported, and ShowRows then puts the stored value back over the typed text.
// The handles are placed again because the property may have been a bound of the control.
void TObjectInspector::ValueAccepted() {
  if (FFilling) return;
  try {
    SetCurrentValue(FValue->Text());
  } catch (const Exception& E) {
    Application->HandleException(this, E);
  }
  FSurface->UpdateHandles();
  ShowRows();
}

void TObjectInspector::EditCurrent() {
  TRow* R = Current();
  if (R == nullptr || !R->Editor || !R->Editor->GetAttributes().Contains(paDialog)) return;
  R->Editor->Edit();
  FSurface->UpdateHandles();
  ShowRows();
}

}  // namespace orvik_designer
