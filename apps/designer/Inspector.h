#pragma once
// The object inspector: the selected component's name, published properties and events,
// on two pages, built from the property tables and the registered property editors.
//
// Rows. The Properties page starts with the component's Name, then one row per published
// property. A property whose editor offers sub-properties (paSubProperties: an object such
// as Font, a set such as Options) has a box with + or - before its name and opens into
// indented rows, one per sub-property (Font.Height) or set member (Options.goEditing, a
// check box). Which rows are open is kept while the designer runs, across selections and
// changes. The Events page has one row per event, holding the name of the method it is
// bound to, kept in the surface's event table.
//
// Values are shown and edited in their row: the current row (always the highlighted one)
// carries an in-place editor over its value cell: a drop-down list for enumerations,
// Booleans and set members; a box that takes typing and offers a list for colours,
// cursors, component references and events; a plain box for the rest; nothing for a value
// that cannot be typed (paReadOnly). An ellipsis button at the right end of the value cell
// calls the editor's Edit (paDialog: the colour dialog, the Columns editor) or, on an
// event, binds a new handler named after the component and the event (Button1Click). A
// choice from a list is set at once, typed text on Enter or when the editor is left;
// Escape puts the shown value back. A click on a member's check box toggles it, and so
// does Space on its row; a double click on a value cycles a drop-down list's values or
// calls Edit. A value that cannot be set is reported and the row shows the value the
// property kept.
//
// The two columns share the inspector's width: the name column can be dragged wider or
// narrower at the header, the value column takes the rest. The filter box above the pages
// shows only the rows whose name holds its text (any letter case), with the rows above
// and below them that lead to or belong to them.
//
// Editors are held by shared ownership: an editor that is running (a dialog it opened is
// on screen and tells the designer of changes, so the inspector is rebuilt meanwhile)
// stays alive until it returns.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/designer/FormSurface.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Grids.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TabNotBk.h"
#include "platform/designer/DesignIntf.h"

namespace orvik_designer {

class TInspectorGrid;

class TObjectInspector : public vcl::TPanel {
public:
  TObjectInspector(vcl::TComponent* AOwner, TFormSurface* Surface);
  ~TObjectInspector() override;

  // Reads the selected component's rows again; the current row stays (by name) when the
  // component still has it. Text typed into a row and not yet accepted is set first when
  // the selection moved to another component of the same form (a click on the form does
  // not take the keyboard from the inspector first).
  void Rebuild();
  // Makes the row named Name ("Columns", "Font.Height", "Options.goEditing", "OnClick",
  // "Name") current: its page shown, the rows above it opened, the filter cleared when it
  // hides the row. Returns its row on the page (0 is the first row under the header); -1
  // when there is none.
  int SelectRow(const std::string& Name);
  // The current row's name ("Font.Height"), its value as shown, and whether it takes a
  // typed value.
  std::string CurrentName() const;
  std::string CurrentValue() const;
  bool ValueReadOnly() const;
  // Sets the current row's value from text, as Enter in its editor does; raises what the
  // editor raises (nothing is set then).
  void SetCurrentValue(const std::string& Text);
  // What the ellipsis button does on the current row.
  void EditCurrent();
  // Opens or closes the row named Name (one with sub-properties).
  void SetExpanded(const std::string& Name, bool Expanded);
  bool IsExpanded(const std::string& Name) const;
  // The filter's text; setting it shows the rows that match.
  std::string Filter() const;
  void SetFilter(const std::string& Text);
  // The rows of a page as shown, by name, in order.
  std::vector<std::string> ShownRows(int Page) const;

  vcl::TButton* EllipsisButton() const;  // of the current page's grid
  vcl::TEdit* FilterBox() const { return FFilter; }
  vcl::TDrawGrid* PropertyGrid() const;
  vcl::TDrawGrid* EventGrid() const;
  vcl::TTabbedNotebook* Pages() const { return FPages; }
  vcl::TComboBox* ComponentBox() const { return FComponents; }

private:
  friend class TInspectorGrid;
  struct TRow {
    enum TKind : uint8_t { rkName, rkProperty, rkEvent };
    TKind Kind = rkProperty;
    std::string Path;     // "Font.Style.fsBold"
    std::string Caption;  // "fsBold"
    int Depth = 0;
    int Parent = -1;  // index of the row it belongs to on its page
    bool HasChildren = false;
    vcl::TPropertyAttributes Attributes;
    std::shared_ptr<vcl::TPropertyEditor> Editor;  // rkProperty
    const vcl::TPropInfo* Event = nullptr;         // rkEvent
  };
  // What an in-place editor edits: taken when it is loaded, so that text accepted after
  // the selection moved on still goes where it was typed.
  struct TTarget {
    TRow::TKind Kind = TRow::rkProperty;
    std::shared_ptr<vcl::TPropertyEditor> Editor;
    const vcl::TPropInfo* Event = nullptr;
    vcl::TComponent* Component = nullptr;
    std::string Shown;  // the value when it was loaded
  };

  int AddEditorRows(int Page, std::shared_ptr<vcl::TPropertyEditor> Editor,
                    const std::string& Prefix, int Depth, int Parent);
  void UpdateShown();
  bool Matches(int Page, int Index) const;
  const TRow* RowAt(int Page, int GridRow) const;
  int GridRowOf(int Page, const std::string& Path) const;
  int CurrentPage() const;
  const TRow* CurrentRow() const;
  std::string ValueOf(const TRow& R) const;
  bool ReadOnly(const TRow& R) const;
  TTarget TargetOf(const TRow& R) const;
  // Sets Text through Target; false when nothing was set (the same value, or an error that
  // was reported when Report is set).
  void Apply(const TTarget& Target, const std::string& Text);
  void ApplyReported(const TTarget& Target, const std::string& Text);
  void Toggle(int Page, int GridRow);
  void Edit(int Page, int GridRow);
  void RowChanged(int Page);
  void ComponentChosen();
  std::vector<std::string> MethodsFor(const vcl::TPropInfo* Event) const;

  TFormSurface* FSurface;
  vcl::TComboBox* FComponents = nullptr;  // every component of the form, to select one
  vcl::TEdit* FFilter = nullptr;
  vcl::TTabbedNotebook* FPages = nullptr;
  TInspectorGrid* FGrids[2] = {nullptr, nullptr};
  vcl::TComponent* FComponent = nullptr;  // whose rows are shown
  unsigned FGeneration = 0;               // of the form FComponent belongs to
  std::vector<TRow> FRows[2];
  std::vector<int> FShown[2];       // indexes into FRows, in the order shown
  std::set<std::string> FExpanded;  // paths of the open rows, in lower case
  bool FFilling = false;
  bool FApplying = false;
};

}  // namespace orvik_designer
