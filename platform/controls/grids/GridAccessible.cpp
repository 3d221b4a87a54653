// The string grid as a screen reader sees it: a table whose children are its cells, row
// by row (fixed ones too), followed by its child widgets (scroll bars, the in-place
// editor); the current cell is its focus child.

#include <QAccessible>
#include <QApplication>
#include <QPointer>

#include <map>
#include <utility>

#include "platform/controls/Grids.h"
#include "platform/controls/private/Accessibility.h"
#include "platform/controls/private/AccessibleWidget.h"
#include "platform/controls/private/QtForwarder.h"

namespace vcl {

namespace {

// Cell interfaces store just a widget pointer and a column and row, and read text, geometry and
// state from the live grid at each query. The table interface makes them on demand in Cell,
// registers them with Qt and remembers their ids, so repeated queries for a cell give the same
// object while Qt still knows it. Calls go both ways: the table numbers and finds cells, while a
// cell reaches its table through Qt's lookup for the widget, for example to collect its headers.
// When the current cell moves, GridCurrentCellMoved fetches its interface the same way and
// announces a focus event.
class TGridAccessible;

// One cell of a grid; made when first asked for and kept by the grid's interface.
class TGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
  TGridCellAccessible(QWidget* GridWidget, int ACol, int ARow)
      : FWidget(GridWidget), FCol(ACol), FRow(ARow) {}

  // Looked up again on each call because a cell interface can outlive the widget: the QPointer
  // then turns null. Callers must check the result.
  TCustomGrid* Grid() const { return dynamic_cast<TCustomGrid*>(LiveControl(FWidget.data())); }

  bool isValid() const override {
    const TCustomGrid* G = Grid();
    // The position is fixed but the grid's size is not. A cell in row 9 turns invalid when the
    // grid shrinks to 5 rows, and valid again if it grows back.
    return G && FCol < G->ColCount() && FRow < G->RowCount();
  }
  // A cell has no QObject of its own, so Qt can find it only by its registered id.
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    // Qt keeps one interface per widget, so this yields the same table object each time;
    // indexOfChild relies on that when it compares pointers.
    return QAccessible::queryAccessibleInterface(FWidget.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text T) const override {
    if (T != QAccessible::Name && T != QAccessible::Value) return QString();
    auto* S = dynamic_cast<TStringGrid*>(Grid());
    if (!S || !isValid()) return QString();
    // A cell that carries a check box or a picture and no text of its own holds a blank.
    const std::string Text = S->Cells(FCol, FRow);
    return Text.find_first_not_of(' ') == std::string::npos ? QString() : QAccessibleText(Text);
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    TCustomGrid* G = Grid();
    if (!G || !isValid()) return QRect();
    const TRect R = G->CellRect(FCol, FRow);
    // An empty cell rectangle becomes a null QRect, which state() reads as invisible and
    // offscreen.
    if (R.Right <= R.Left || R.Bottom <= R.Top) return QRect();
    const QPoint TopLeft = FWidget->mapToGlobal(QPoint(R.Left, R.Top));
    return QRect(TopLeft, QSize(R.Right - R.Left, R.Bottom - R.Top));
  }

  QAccessible::Role role() const override {
    const TCustomGrid* G = Grid();
    // Rows are tested first, so a corner cell that is fixed both ways counts as a column header.
    if (G && FRow < G->FixedRows()) return QAccessible::ColumnHeader;
    if (G && FCol < G->FixedCols()) return QAccessible::RowHeader;
    return QAccessible::Cell;
  }

  QAccessible::State state() const override {
    QAccessible::State S;
    TCustomGrid* G = Grid();
    if (!G || !isValid()) {
      S.invalid = true;
      return S;
    }
    const bool Body = FCol >= G->FixedCols() && FRow >= G->FixedRows();
    if (!G->Enabled()) S.disabled = true;
    if (rect().isEmpty()) S.invisible = S.offscreen = true;
    if (Body) {
      S.focusable = S.selectable = true;
      // While the in-place editor has the focus the grid's widget does not, so the current cell is
      // not reported as focused; focusChild returns the editor then.
      if (G->Col() == FCol && G->Row() == FRow && FWidget->hasFocus()) S.focused = true;
      if (isSelected()) S.selected = true;
    }
    // Applies to fixed cells as well, unlike the focus and selection flags above.
    switch (G->GetCellCheckState(FCol, FRow)) {
      case ccsChecked: S.checkable = S.checked = true; break;
      case ccsUnchecked: S.checkable = true; break;
      case ccsUnknown: break;
    }
    return S;
  }

  void* interface_cast(QAccessible::InterfaceType T) override {
    // The cast must come before the conversion to void*: the table cell base lies at a different
    // address than the first base, and the caller casts the pointer straight back to it.
    return T == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                : nullptr;
  }

  bool isSelected() const override {
    const TCustomGrid* G = Grid();
    if (!G || FCol < G->FixedCols() || FRow < G->FixedRows()) return false;
    const TGridRect R = G->Selection();
    // Both ends are inclusive: a selection with Left 1 and Right 3 holds columns 1, 2 and 3.
    return FCol >= R.Left && FCol <= R.Right && FRow >= R.Top && FRow <= R.Bottom;
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override { return FCol; }
  int rowIndex() const override { return FRow; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

private:
  QPointer<QWidget> FWidget;
  int FCol, FRow;
};

// The string grid: a table whose children are its cells, row by row (fixed ones too),
// followed by its child widgets (scroll bars, the in-place editor).
class TGridAccessible : public TControlAccessible, public QAccessibleTableInterface {
public:
  explicit TGridAccessible(QWidget* W) : TControlAccessible(W, QAccessible::Table) {}
  ~TGridAccessible() override {
    // The cells were registered with Qt, which owns them from then on, so they are released by id
    // and not with delete.
    for (const auto& [Key, Id] : FCells) QAccessible::deleteAccessibleInterface(Id);
  }

  TCustomGrid* Grid() const { return dynamic_cast<TCustomGrid*>(Control()); }

  // The interface of cell (ACol, ARow), made on first use; null outside the grid.
  QAccessibleInterface* Cell(int ACol, int ARow) const {
    const TCustomGrid* G = Grid();
    if (!G || ACol < 0 || ARow < 0 || ACol >= G->ColCount() || ARow >= G->RowCount())
      return nullptr;
    // The key is row first, the reverse of the parameter order.
    const auto Key = std::make_pair(ARow, ACol);
    auto It = FCells.find(Key);
    // A remembered id may no longer resolve if Qt has dropped the interface; a new one is then
    // made and its id replaces the stale entry.
    if (It != FCells.end())
      if (QAccessibleInterface* I = QAccessible::accessibleInterface(It->second)) return I;
    auto* I = new TGridCellAccessible(widget(), ACol, ARow);
    FCells[Key] = QAccessible::registerAccessibleInterface(I);
    return I;
  }

  int CellCount() const {
    const TCustomGrid* G = Grid();
    return G ? G->ColCount() * G->RowCount() : 0;
  }

  void* interface_cast(QAccessible::InterfaceType T) override {
    if (T == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return TControlAccessible::interface_cast(T);
  }

  int childCount() const override { return CellCount() + TControlAccessible::childCount(); }
  QAccessibleInterface* child(int Index) const override {
    const TCustomGrid* G = Grid();
    if (!G || Index < 0) return nullptr;
    // With 4 columns and 3 rows, index 6 is column 2 of row 1, and index 13 is past the 12 cells
    // and so child widget 1. With no columns CellCount is 0, so the division is never reached.
    if (Index < CellCount()) return Cell(Index % G->ColCount(), Index / G->ColCount());
    return TControlAccessible::child(Index - CellCount());
  }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    const TCustomGrid* G = Grid();
    if (!G || !Child) return -1;
    if (auto* C = dynamic_cast<const TGridCellAccessible*>(Child)) {
      if (C->parent() != this || !C->isValid()) return -1;
      // The inverse of child(): row 1, column 2 of a grid 4 columns wide gives 1 * 4 + 2 = 6. The
      // two must change together.
      return C->rowIndex() * G->ColCount() + C->columnIndex();
    }
    const int I = TControlAccessible::indexOfChild(Child);
    // The -1 is kept apart, since adding the cell count to it would give the index of the last
    // cell.
    return I < 0 ? -1 : I + CellCount();
  }
  QAccessibleInterface* childAt(int X, int Y) const override {
    TCustomGrid* G = Grid();
    if (!G) return nullptr;
    const QPoint P = widget()->mapFromGlobal(QPoint(X, Y));
    // Child widgets lie over the cells, so they are tried before the cell underneath.
    if (QWidget* W = widget()->childAt(P); W && W->isVisible())
      return QAccessible::queryAccessibleInterface(W);
    // Starting at -1 makes Cell return null if MouseToCell leaves them unset.
    int Col = -1, Row = -1;
    G->MouseToCell(P.x(), P.y(), Col, Row);
    return Cell(Col, Row);
  }
  // The in-place editor while it has the focus, otherwise the current cell.
  QAccessibleInterface* focusChild() const override {
    TCustomGrid* G = Grid();
    if (!G) return nullptr;
    QWidget* F = QApplication::focusWidget();
    // Any descendant widget with the focus is returned, not just the editor.
    if (F && F != widget() && widget()->isAncestorOf(F))
      return QAccessible::queryAccessibleInterface(F);
    return Cell(G->Col(), G->Row());
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  // Qt passes the row first, Cell takes the column first.
  QAccessibleInterface* cellAt(int Row, int Column) const override { return Cell(Column, Row); }
  // Counting builds the whole list, so it also creates interfaces for selected cells that had
  // none.
  int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> L;
    const TCustomGrid* G = Grid();
    if (!G) return L;
    const TGridRect R = G->Selection();
    for (int Row = R.Top; Row <= R.Bottom; ++Row)
      for (int Col = R.Left; Col <= R.Right; ++Col)
        if (QAccessibleInterface* I = Cell(Col, Row)) L.append(I);
    return L;
  }
  QString columnDescription(int Column) const override {
    const TStringGrid* S = dynamic_cast<TStringGrid*>(Grid());
    if (!S || S->FixedRows() == 0 || Column < 0 || Column >= S->ColCount()) return QString();
    // Only the topmost fixed row gives the description, even when there are several;
    // columnHeaderCells returns them all.
    return QAccessibleText(S->Cells(Column, 0));
  }
  QString rowDescription(int Row) const override {
    const TStringGrid* S = dynamic_cast<TStringGrid*>(Grid());
    if (!S || S->FixedCols() == 0 || Row < 0 || Row >= S->RowCount()) return QString();
    return QAccessibleText(S->Cells(0, Row));
  }
  int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
  int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
  int columnCount() const override { return Grid() ? Grid()->ColCount() : 0; }
  int rowCount() const override { return Grid() ? Grid()->RowCount() : 0; }
  // A row (column) is selected when the selection spans all its body cells.
  QList<int> selectedColumns() const override {
    QList<int> L;
    const TCustomGrid* G = Grid();
    if (!G) return L;
    const TGridRect R = G->Selection();
    // With 1 fixed row and 5 rows in all, the selection must run from row 1 to row 4 for its
    // columns to count.
    if (R.Top == G->FixedRows() && R.Bottom == G->RowCount() - 1)
      for (int C = R.Left; C <= R.Right; ++C) L.append(C);
    return L;
  }
  QList<int> selectedRows() const override {
    QList<int> L;
    const TCustomGrid* G = Grid();
    if (!G) return L;
    const TGridRect R = G->Selection();
    if (R.Left == G->FixedCols() && R.Right == G->ColCount() - 1)
      for (int Row = R.Top; Row <= R.Bottom; ++Row) L.append(Row);
    return L;
  }
  bool isColumnSelected(int Column) const override { return selectedColumns().contains(Column); }
  bool isRowSelected(int Row) const override { return selectedRows().contains(Row); }
  // The selection is the user's to make.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
  // Mutable because const queries such as child() and cellAt() fill it. Entries stay when the grid
  // shrinks; Cell checks the range before it looks here.
  mutable std::map<std::pair<int, int>, QAccessible::Id> FCells;  // (row, column) -> cell
};

// Defined after the table class because it calls its Cell. The list runs from the top fixed row
// down, and a cell that is itself in a fixed row gets none.
QList<QAccessibleInterface*> TGridCellAccessible::columnHeaderCells() const {
  QList<QAccessibleInterface*> L;
  const TCustomGrid* G = Grid();
  auto* T = dynamic_cast<TGridAccessible*>(parent());
  if (!G || !T || FRow < G->FixedRows()) return L;
  for (int R = 0; R < G->FixedRows(); ++R) L.append(T->Cell(FCol, R));
  return L;
}

QList<QAccessibleInterface*> TGridCellAccessible::rowHeaderCells() const {
  QList<QAccessibleInterface*> L;
  const TCustomGrid* G = Grid();
  auto* T = dynamic_cast<TGridAccessible*>(parent());
  // A cell in a fixed column has no row headers, which also keeps it from being listed as its own
  // header.
  if (!G || !T || FCol < G->FixedCols()) return L;
  for (int C = 0; C < G->FixedCols(); ++C) L.append(T->Cell(C, FRow));
  return L;
}

}  // namespace

QAccessibleInterface* NewGridAccessible(QWidget* W) { return new TGridAccessible(W); }

void GridCurrentCellMoved(TCustomGrid* Grid) {
  // The widget is asked for only once the handle exists, so a move of the current cell before that
  // is silently ignored.
  if (!Grid || !Grid->HandleAllocated()) return;
  QWidget* W = WidgetOf(Grid);
  // Without this, a grid changed in the background, or one whose editor has the focus, would draw
  // the screen reader to its cell.
  if (!W->hasFocus()) return;
  auto* Table = dynamic_cast<TGridAccessible*>(QAccessible::queryAccessibleInterface(W));
  if (!Table) return;
  if (QAccessibleInterface* Cell = Table->Cell(Grid->Col(), Grid->Row())) {
    // Built from the interface, as there is no QObject to name; Cell has already registered it, so
    // the event can carry its id.
    QAccessibleEvent Focus(Cell, QAccessible::Focus);
    Announce(&Focus);
  }
}

}  // namespace vcl
