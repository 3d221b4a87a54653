// What a screen reader reads of the string grid: a table of cells with their text, row
// and column, the check state of the library grid's check-box cells, the current cell as
// the focus child, and a focus event when the current cell moves.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>

#include <memory>
#include <vector>

#include "column_model/OrvikCol.h"
#include "grid/OrvikGrd.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Grids.h"
#include "platform/controls/private/Accessibility.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;

// The events sent while a test runs; their cells read at once (they may go later).
struct TSeen {
  QAccessible::Event Type;
  QString Text;
  int Col, Row;
};
std::vector<TSeen> Seen;

void Record(QAccessibleEvent* E) {
  QAccessibleInterface* I = E->accessibleInterface();
  if (E->type() != QAccessible::Focus || !I) return;
  auto* Cell = I->tableCellInterface();
  Seen.push_back({E->type(), I->text(QAccessible::Name), Cell ? Cell->columnIndex() : -1,
                  Cell ? Cell->rowIndex() : -1});
}

// A form holding the library grid: a text column and a check-box column, three rows
// (a title row and two body rows) and a third plain column without a definition.
class GridAccessibility : public ::testing::Test {
protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Grid = new orvik::TOrvikGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 380, 200);
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetFixedCols(0);
    for (orvik::TControlType T : {orvik::ctNone, orvik::ctCheckBox}) {
      orvik::TColumn C;
      C.SetControlType(T);
      Grid->Columns()->Add(&C);
    }
    Grid->Loaded();
    Grid->SetCells(0, 0, "Name");
    Grid->SetCells(0, 1, "Oslo");
    Grid->SetCells(0, 2, "Bergen");
    Grid->SetCells(2, 1, "plain");
    Grid->SetChecked(1, 1, true);
    Grid->SetChecked(1, 2, false);
    Form->Show();
    SetAccessibleObserver(&Record);
    Seen.clear();
  }
  void TearDown() override {
    SetAccessibleObserver(nullptr);
    delete Form;
  }
  QAccessibleInterface* Table() const {
    return QAccessible::queryAccessibleInterface(WidgetOf(Grid));
  }
  TForm* Form = nullptr;
  orvik::TOrvikGrid* Grid = nullptr;
};

TEST_F(GridAccessibility, TheGridIsATableOfItsCells) {
  QAccessibleInterface* T = Table();
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(T->role(), QAccessible::Table);
  QAccessibleTableInterface* Tab = T->tableInterface();
  ASSERT_NE(Tab, nullptr);
  EXPECT_EQ(Tab->columnCount(), 3);
  EXPECT_EQ(Tab->rowCount(), 3);
  EXPECT_EQ(Tab->cellAt(3, 0), nullptr);
  EXPECT_EQ(Tab->columnDescription(0), "Name");

  struct Case {
    int Col, Row;
    const char* Text;
    QAccessible::Role Role;
    bool Checkable, Checked;
  };
  const Case Cases[] = {
      {0, 0, "Name", QAccessible::ColumnHeader, false, false},
      {0, 1, "Oslo", QAccessible::Cell, false, false},
      {0, 2, "Bergen", QAccessible::Cell, false, false},
      {1, 1, "", QAccessible::Cell, true, true},  // its blank is no text
      {1, 2, "", QAccessible::Cell, true, false},
      {2, 1, "plain", QAccessible::Cell, false, false},  // no definition: no check box
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "cell " << C.Col << "," << C.Row);
    QAccessibleInterface* Cell = Tab->cellAt(C.Row, C.Col);
    ASSERT_NE(Cell, nullptr);
    EXPECT_EQ(Cell->text(QAccessible::Name), C.Text);
    EXPECT_EQ(Cell->role(), C.Role);
    QAccessibleTableCellInterface* CI = Cell->tableCellInterface();
    ASSERT_NE(CI, nullptr);
    EXPECT_EQ(CI->columnIndex(), C.Col);
    EXPECT_EQ(CI->rowIndex(), C.Row);
    EXPECT_EQ(CI->table(), T);
    EXPECT_EQ(Cell->parent(), T);
    EXPECT_EQ(static_cast<bool>(Cell->state().checkable), C.Checkable);
    EXPECT_EQ(static_cast<bool>(Cell->state().checked), C.Checked);
    // Children run row by row and find themselves again.
    const int Index = C.Row * 3 + C.Col;
    EXPECT_EQ(T->child(Index), Cell);
    EXPECT_EQ(T->indexOfChild(Cell), Index);
    if (C.Row > 0) {
      ASSERT_EQ(CI->columnHeaderCells().size(), 1);
      EXPECT_EQ(CI->columnHeaderCells().first(), Tab->cellAt(0, C.Col));
    }
  }

  // A toggle is read at once; a cell dropped by a smaller grid is no longer valid.
  QAccessibleInterface* Check = Tab->cellAt(1, 1);
  Grid->SetChecked(1, 1, false);
  EXPECT_FALSE(Check->state().checked);
  QAccessibleInterface* Last = Tab->cellAt(2, 2);
  Grid->SetRowCount(2);
  EXPECT_FALSE(Last->isValid());
  EXPECT_EQ(Tab->rowCount(), 2);
}

TEST_F(GridAccessibility, APlainGridKnowsNoCheckState) {
  auto* Plain = new TStringGrid(Form);
  Plain->SetParent(Form);
  Plain->SetCells(1, 1, " ");
  QAccessibleInterface* Cell =
      QAccessible::queryAccessibleInterface(WidgetOf(Plain))->tableInterface()->cellAt(1, 1);
  ASSERT_NE(Cell, nullptr);
  EXPECT_EQ(Plain->GetCellCheckState(1, 1), ccsUnknown);
  EXPECT_FALSE(Cell->state().checkable);
}

TEST_F(GridAccessibility, TheCurrentCellIsTheFocusChildAndItsMovesAreAnnounced) {
  WidgetOf(Form)->activateWindow();
  for (int I = 0; I < 20 && !WidgetOf(Form)->isActiveWindow(); ++I) Application->ProcessMessages();
  Grid->SetFocus();
  ASSERT_TRUE(Grid->Focused());
  Seen.clear();

  QAccessibleInterface* T = Table();
  QAccessibleInterface* Current = T->focusChild();
  ASSERT_NE(Current, nullptr);
  EXPECT_EQ(Current->text(QAccessible::Name), "Oslo");
  EXPECT_TRUE(Current->state().focused);

  Grid->SetRow(2);
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_EQ(Seen[0].Text, "Bergen");
  EXPECT_EQ(Seen[0].Col, 0);
  EXPECT_EQ(Seen[0].Row, 2);
  EXPECT_EQ(T->focusChild()->text(QAccessible::Name), "Bergen");
  EXPECT_FALSE(Current->state().focused);

  // The same cell again is no move; a grid without the focus announces nothing.
  Grid->SetRow(2);
  EXPECT_EQ(Seen.size(), 1u);
  WidgetOf(Grid)->clearFocus();
  ASSERT_FALSE(Grid->Focused());
  Grid->SetRow(1);
  EXPECT_EQ(Seen.size(), 1u);
}

}  // namespace
