// What a screen reader hears of the controls. The toolkit's own widgets keep the
// toolkit's interfaces; the name and description they report are pushed into the widget
// from the control. Custom-painted controls get the interfaces below, which read the
// control each time they are asked, so that nothing goes stale.

#include "platform/controls/private/Accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QPointer>

#include <map>
#include <utility>

#include "platform/controls/Buttons.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Grids.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TabNotBk.h"
#include "platform/controls/private/QtForwarder.h"

namespace vcl {

namespace {

QString Q(const std::string& S) { return QString::fromStdString(S); }

// A caption as it reads: "&&" is one ampersand, a single '&' marks the accelerator.
std::string WithoutAccelerator(const std::string& Caption) {
  std::string R;
  R.reserve(Caption.size());
  for (size_t I = 0; I < Caption.size(); ++I) {
    if (Caption[I] == '&') {
      if (I + 1 < Caption.size() && Caption[I + 1] == '&') {
        R += '&';
        ++I;
      }
      continue;
    }
    R += Caption[I];
  }
  return R;
}

// Whether the control's caption names it; for edits and their kin it is their content.
bool CaptionNames(const TControl* C) {
  if (dynamic_cast<const TLabel*>(C) || dynamic_cast<const TButton*>(C) ||
      dynamic_cast<const TCheckBox*>(C) || dynamic_cast<const TGroupBox*>(C) ||
      dynamic_cast<const TSpeedButton*>(C) || dynamic_cast<const TPanel*>(C) ||
      dynamic_cast<const TForm*>(C) || dynamic_cast<const TTabPage*>(C))
    return true;
  return false;
}

const TLabel* LabelFor(const TControl* Target, const TControl* In) {
  if (auto* L = dynamic_cast<const TLabel*>(In); L && L->FocusControl() == Target) return L;
  if (auto* W = dynamic_cast<const TWinControl*>(In))
    for (int I = 0; I < W->ControlCount(); ++I)
      if (const TLabel* L = LabelFor(Target, W->Controls(I))) return L;
  return nullptr;
}

// The label whose FocusControl is Target, looked for in Target's window.
const TLabel* LabelOf(const TControl* Target) {
  const TControl* Root = Target;
  while (Root->Parent()) Root = Root->Parent();
  return LabelFor(Target, Root);
}

TControl* LiveControl(QWidget* W) {
  auto* F = dynamic_cast<TForwarderBase*>(W);
  return F ? F->Control() : nullptr;
}

// A custom-painted control: its role, the name and description of its control, and
// the state of the widget.
class TControlAccessible : public QAccessibleWidget {
public:
  TControlAccessible(QWidget* W, QAccessible::Role Role) : QAccessibleWidget(W, Role) {}

  TControl* Control() const { return LiveControl(widget()); }

  QString text(QAccessible::Text T) const override {
    TControl* C = Control();
    if (!C) return QAccessibleWidget::text(T);
    switch (T) {
      case QAccessible::Name: return Q(AccessibleNameOf(C));
      case QAccessible::Description: return Q(C->Hint());
      case QAccessible::Value:
        if (auto* S = dynamic_cast<TStatusBar*>(C)) return Q(S->SimpleText());
        return QString();
      default: return QAccessibleWidget::text(T);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State S = QAccessibleWidget::state();
    if (auto* B = dynamic_cast<TSpeedButton*>(Control())) {
      if (B->GroupIndex() != 0) S.checkable = true;
      if (B->Down()) {
        S.pressed = true;
        S.checked = B->GroupIndex() != 0;
      }
    }
    return S;
  }
};

class TGridAccessible;

// One cell of a grid; made when first asked for and kept by the grid's interface.
class TGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
  TGridCellAccessible(QWidget* GridWidget, int ACol, int ARow)
      : FWidget(GridWidget), FCol(ACol), FRow(ARow) {}

  TCustomGrid* Grid() const { return dynamic_cast<TCustomGrid*>(LiveControl(FWidget.data())); }

  bool isValid() const override {
    const TCustomGrid* G = Grid();
    return G && FCol < G->ColCount() && FRow < G->RowCount();
  }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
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
    return Text.find_first_not_of(' ') == std::string::npos ? QString() : Q(Text);
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    TCustomGrid* G = Grid();
    if (!G || !isValid()) return QRect();
    const TRect R = G->CellRect(FCol, FRow);
    if (R.Right <= R.Left || R.Bottom <= R.Top) return QRect();
    const QPoint TopLeft = FWidget->mapToGlobal(QPoint(R.Left, R.Top));
    return QRect(TopLeft, QSize(R.Right - R.Left, R.Bottom - R.Top));
  }

  QAccessible::Role role() const override {
    const TCustomGrid* G = Grid();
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
      if (G->Col() == FCol && G->Row() == FRow && FWidget->hasFocus()) S.focused = true;
      if (isSelected()) S.selected = true;
    }
    switch (G->GetCellCheckState(FCol, FRow)) {
      case ccsChecked: S.checkable = S.checked = true; break;
      case ccsUnchecked: S.checkable = true; break;
      case ccsUnknown: break;
    }
    return S;
  }

  void* interface_cast(QAccessible::InterfaceType T) override {
    return T == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                : nullptr;
  }

  bool isSelected() const override {
    const TCustomGrid* G = Grid();
    if (!G || FCol < G->FixedCols() || FRow < G->FixedRows()) return false;
    const TGridRect R = G->Selection();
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
    for (const auto& [Key, Id] : FCells) QAccessible::deleteAccessibleInterface(Id);
  }

  TCustomGrid* Grid() const { return dynamic_cast<TCustomGrid*>(Control()); }

  // The interface of cell (ACol, ARow), made on first use; null outside the grid.
  QAccessibleInterface* Cell(int ACol, int ARow) const {
    const TCustomGrid* G = Grid();
    if (!G || ACol < 0 || ARow < 0 || ACol >= G->ColCount() || ARow >= G->RowCount())
      return nullptr;
    const auto Key = std::make_pair(ARow, ACol);
    auto It = FCells.find(Key);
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
    if (Index < CellCount()) return Cell(Index % G->ColCount(), Index / G->ColCount());
    return TControlAccessible::child(Index - CellCount());
  }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    const TCustomGrid* G = Grid();
    if (!G || !Child) return -1;
    if (auto* C = dynamic_cast<const TGridCellAccessible*>(Child)) {
      if (C->parent() != this || !C->isValid()) return -1;
      return C->rowIndex() * G->ColCount() + C->columnIndex();
    }
    const int I = TControlAccessible::indexOfChild(Child);
    return I < 0 ? -1 : I + CellCount();
  }
  QAccessibleInterface* childAt(int X, int Y) const override {
    TCustomGrid* G = Grid();
    if (!G) return nullptr;
    const QPoint P = widget()->mapFromGlobal(QPoint(X, Y));
    if (QWidget* W = widget()->childAt(P); W && W->isVisible())
      return QAccessible::queryAccessibleInterface(W);
    int Col = -1, Row = -1;
    G->MouseToCell(P.x(), P.y(), Col, Row);
    return Cell(Col, Row);
  }
  // The in-place editor while it has the focus, otherwise the current cell.
  QAccessibleInterface* focusChild() const override {
    TCustomGrid* G = Grid();
    if (!G) return nullptr;
    QWidget* F = QApplication::focusWidget();
    if (F && F != widget() && widget()->isAncestorOf(F)) return QAccessible::queryAccessibleInterface(F);
    return Cell(G->Col(), G->Row());
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int Row, int Column) const override { return Cell(Column, Row); }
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
    return Q(S->Cells(Column, 0));
  }
  QString rowDescription(int Row) const override {
    const TStringGrid* S = dynamic_cast<TStringGrid*>(Grid());
    if (!S || S->FixedCols() == 0 || Row < 0 || Row >= S->RowCount()) return QString();
    return Q(S->Cells(0, Row));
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
  mutable std::map<std::pair<int, int>, QAccessible::Id> FCells;  // (row, column) -> cell
};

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
  if (!G || !T || FCol < G->FixedCols()) return L;
  for (int C = 0; C < G->FixedCols(); ++C) L.append(T->Cell(C, FRow));
  return L;
}

// The role of a custom-painted control.
QAccessible::Role RoleOf(const TControl* C, const QWidget* W) {
  if (auto* F = dynamic_cast<const TForm*>(C)) {
    if (!W->isWindow()) return QAccessible::Client;  // a form's client area
    return F->BorderStyle() == bsDialog ? QAccessible::Dialog : QAccessible::Window;
  }
  if (dynamic_cast<const TSpeedButton*>(C)) return QAccessible::Button;
  if (dynamic_cast<const TLabel*>(C)) return QAccessible::StaticText;
  if (dynamic_cast<const TStatusBar*>(C)) return QAccessible::StatusBar;
  if (dynamic_cast<const TTabPage*>(C) || dynamic_cast<const TPage*>(C))
    return QAccessible::PropertyPage;
  if (dynamic_cast<const TPanel*>(C)) return QAccessible::Pane;
  if (dynamic_cast<const TTabbedNotebook*>(C) || dynamic_cast<const TNotebook*>(C))
    return QAccessible::Grouping;
  if (dynamic_cast<const TWinControl*>(C)) return QAccessible::Grouping;
  return QAccessible::Client;
}

TAccessibleObserver Observer = nullptr;

// Hands E to the screen reader, and to the observer.
void Announce(QAccessibleEvent* E) {
  if (Observer) Observer(E);
  QAccessible::updateAccessibility(E);
}

// Only widgets whose class is a plain widget: the toolkit's own widgets keep theirs.
QAccessibleInterface* Factory(const QString& ClassName, QObject* Object) {
  if (ClassName != QLatin1String("QWidget") || !Object || !Object->isWidgetType()) return nullptr;
  auto* W = static_cast<QWidget*>(Object);
  TControl* C = LiveControl(W);
  if (!C) return nullptr;
  if (dynamic_cast<TCustomGrid*>(C)) return new TGridAccessible(W);
  return new TControlAccessible(W, RoleOf(C, W));
}

}  // namespace

void SetAccessibleObserver(TAccessibleObserver Value) { Observer = Value; }

void InstallAccessibility() {
  static bool Installed = false;
  if (Installed) return;
  Installed = true;
  QAccessible::installFactory(&Factory);
}

std::string AccessibleNameOf(const TControl* Control) {
  if (!Control) return std::string();
  if (CaptionNames(Control)) {
    const std::string Caption = WithoutAccelerator(Control->Caption());
    if (!Caption.empty()) return Caption;
  }
  if (auto* S = dynamic_cast<const TStatusBar*>(Control); S && !S->SimpleText().empty())
    return S->SimpleText();
  if (const TLabel* L = LabelOf(Control)) {
    const std::string Caption = WithoutAccelerator(L->Caption());
    if (!Caption.empty()) return Caption;
  }
  // A speed button with a glyph only is named by its hint.
  if (dynamic_cast<const TSpeedButton*>(Control) && !Control->Hint().empty())
    return Control->Hint();
  return Control->Name();
}

void AccessibleTextChanged(TControl* Control) {
  if (!Control || !Control->HandleAllocated()) return;
  QWidget* W = WidgetOf(Control);
  const QString Name = Q(AccessibleNameOf(Control));
  const QString Description = Q(Control->Hint());
  if (W->accessibleName() != Name) W->setAccessibleName(Name);
  if (W->accessibleDescription() != Description) W->setAccessibleDescription(Description);
}

void GridCurrentCellMoved(TCustomGrid* Grid) {
  if (!Grid || !Grid->HandleAllocated()) return;
  QWidget* W = WidgetOf(Grid);
  if (!W->hasFocus()) return;
  auto* Table = dynamic_cast<TGridAccessible*>(QAccessible::queryAccessibleInterface(W));
  if (!Table) return;
  if (QAccessibleInterface* Cell = Table->Cell(Grid->Col(), Grid->Row())) {
    QAccessibleEvent Focus(Cell, QAccessible::Focus);
    Announce(&Focus);
  }
}

}  // namespace vcl
