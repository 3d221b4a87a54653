// Check-box cells of TOrvikGrid: toggling by real Qt mouse and key events sent to the
// grid's widget, the order of state change, repaint request and event, the in-place editor
// and pastes kept off check boxes, the editor's alignment by column, and the program's
// reads and writes with their errors.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/OrvikGrd.h"
#include "platform/controls/Forms.h"
#include "tests/common/Widgets.h"

using namespace orvik;

namespace {

// Records every repaint request, with the state of the watched cell at that moment.
class TRecordingGrid : public TOrvikGrid {
public:
  using TOrvikGrid::TOrvikGrid;
  // The entry is logged before the inherited call and reads the watched cell at that moment, so
  // "invalidate checked" shows that the state had changed by the time the repaint was requested.
  void Invalidate() override {
    std::string Entry = "invalidate";
    // IsCheckBox must be asked first: GetChecked raises for a cell that is no check box, and an
    // exception here would escape from a repaint request.
    if (WatchCol >= 0 && IsCheckBox(WatchCol, WatchRow))
      Entry += GetChecked(WatchCol, WatchRow) ? " checked" : " unchecked";
    Log.push_back(Entry);
    ++Invalidations;
    TOrvikGrid::Invalidate();
  }
  std::vector<std::string> Log;
  // Kept apart from Log so that a test can compare or reset the number of requests without
  // disturbing the recorded order.
  int Invalidations = 0;
  // A negative WatchCol switches the watch off, and the entries are then plain "invalidate".
  int WatchCol = -1, WatchRow = -1;
};

// One firing of OnCheckBoxClick. IsChecked is what the event reported and StateSeen what the cell
// held at that moment; if the event came before the state change, the two would differ.
struct Click {
  int Col, Row;
  bool IsChecked;
  bool StateSeen;  // GetChecked inside the handler
};

// The grid has five rows and five columns, with check boxes in column 1, rows 1 to 4, all
// unchecked at the start; row 0 holds the titles. Input goes through QCoreApplication::sendEvent,
// which returns after the event has been handled, so a test can check its results on the next
// line.
class CheckBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    vcl::Application->Initialize();
    Grid = std::make_unique<TRecordingGrid>(nullptr);
    // This gives 420 by 170 pixels, which leaves 95 to the right and 45 below five columns of 65
    // and five rows of 25. Outside() depends on that margin.
    Grid->SetBounds(0, 0, 5 * 65 + 95, 5 * 25 + 45);  // room right of and below the cells
    TColumns Columns;
    TColumn Plain, Box;
    Box.SetControlType(ctCheckBox);
    // The order of the Add calls decides which grid column a definition describes: Plain is column
    // 0 and Box column 1.
    Columns.Add(&Plain);
    Columns.Add(&Box);  // column 1; columns 2 to 4 have no definition
    Grid->SetColumns(&Columns);
    Grid->Show();
    Grid->SetOnCheckBoxClick([this](vcl::TObject* Sender, int ACol, int ARow, bool IsChecked) {
      EXPECT_EQ(Sender, Grid.get());
      // The flag is read from the cell's state object and not through GetChecked, which raises for
      // a check box in a column without a definition, although a click there fires this event too.
      Clicks.push_back({ACol, ARow, IsChecked, State(ACol, ARow)->Checked});
      Grid->Log.push_back("click " + std::to_string(ACol) + " " + std::to_string(ARow) + " " +
                          std::to_string(IsChecked));
    });
    // The button is logged as its number, 0 for left and 2 for middle, followed by the client
    // coordinates, as in "down 0 97 62".
    Grid->SetOnMouseDown(
        [this](vcl::TObject*, vcl::TMouseButton B, vcl::TShiftState, int X, int Y) {
          Grid->Log.push_back("down " + std::to_string(B) + " " + std::to_string(X) + " " +
                              std::to_string(Y));
        });
    Grid->SetOnMouseUp([this](vcl::TObject*, vcl::TMouseButton B, vcl::TShiftState, int, int) {
      Grid->Log.push_back("up " + std::to_string(B));
    });
  }
  // The handlers write to Clicks, which is declared after Grid and so destroyed before it.
  // Clearing them here means that nothing fired while the grid goes away can reach a dead vector.
  void TearDown() override {
    Grid->SetOnCheckBoxClick(nullptr);
    Grid->SetOnMouseDown(nullptr);
    Grid->SetOnMouseUp(nullptr);
    // The application object outlives each test, while the exception handlers some tests install
    // hold a reference to a local vector of theirs.
    vcl::Application->SetOnException(nullptr);
  }

  // Null for an empty cell and for one that holds another kind of object, such as a picture. It
  // goes by the object alone, whereas Grid->IsCheckBox also wants a check-box column. The pointer
  // stays the grid's.
  TOrvikCheckBoxState* State(int ACol, int ARow) {
    return dynamic_cast<TOrvikCheckBoxState*>(Grid->Objects(ACol, ARow));
  }
  QPoint Centre(int ACol, int ARow) const {
    const vcl::TRect R = Grid->CellRect(ACol, ARow);
    // This check does not stop the test, so a cell out of view still yields a point, and the
    // failure message names the cell.
    EXPECT_GT(R.Right, R.Left) << "cell " << ACol << ", " << ARow << " is visible";
    return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  // Five pixels in from the bottom right corner of the client area, within the margin SetUp
  // leaves. ReleaseOutsideEveryCellNeverToggles confirms through MouseToCell that no cell lies
  // there.
  QPoint Outside() const { return QPoint(Grid->ClientWidth() - 5, Grid->ClientHeight() - 5); }

  // Held follows Qt's rule of giving the buttons down after the event: a press includes its own
  // button, a release leaves it out, and a move has no button of its own.
  void Send(QEvent::Type Type, Qt::MouseButton Button, Qt::MouseButtons Held, QPoint At) {
    QWidget* W = WidgetOf(Grid.get());
    QMouseEvent E(Type, QPointF(At), QPointF(W->mapToGlobal(At)), Button, Held, Qt::NoModifier);
    QCoreApplication::sendEvent(W, &E);
  }
  void Press(Qt::MouseButton B, QPoint At) { Send(QEvent::MouseButtonPress, B, B, At); }
  void Release(Qt::MouseButton B, QPoint At) {
    Send(QEvent::MouseButtonRelease, B, Qt::NoButton, At);
  }
  void Move(Qt::MouseButtons Held, QPoint At) { Send(QEvent::MouseMove, Qt::NoButton, Held, At); }
  void LeftClick(QPoint At) {
    Press(Qt::LeftButton, At);
    Release(Qt::LeftButton, At);
  }
  // A double click as the window system delivers it.
  void DoubleClick(QPoint At) {
    // Qt reports press, release, double-click event, release: the double-click event stands in for
    // the second press.
    LeftClick(At);
    Send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, At);
    Release(Qt::LeftButton, At);
  }
  // Sends a key press without a release, straight to the grid's widget whatever has the focus.
  // Text is the character the key would type; it stays empty for keys such as F2.
  void Key(int QtKey, const QString& Text = QString(),
           Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QKeyEvent E(QEvent::KeyPress, QtKey, Modifiers, Text);
    QCoreApplication::sendEvent(WidgetOf(Grid.get()), &E);
  }
  void Space(Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    Key(Qt::Key_Space, " ", Modifiers);
  }
  // The two steps pass through the cell at the new column and the old row, so repaint requests may
  // be logged on the way. Tests that compare the whole log clear it after this call.
  void SetCurrent(int ACol, int ARow) {
    Grid->SetCol(ACol);
    Grid->SetRow(ARow);
  }

  std::unique_ptr<TRecordingGrid> Grid;
  std::vector<Click> Clicks;
};

TEST_F(CheckBoxTest, ColumnsGiveBodyCellsCheckBoxStates) {
  for (int Row = 1; Row < Grid->RowCount(); ++Row) {
    ASSERT_NE(State(1, Row), nullptr) << Row;
    EXPECT_TRUE(Grid->IsCheckBox(1, Row));
  }
  EXPECT_EQ(State(1, 0), nullptr);
  EXPECT_EQ(State(0, 1), nullptr);
}

TEST_F(CheckBoxTest, LeftClickTogglesThenRequestsRepaintThenFiresThenPlatformRelease) {
  const QPoint At = Centre(1, 2);
  Grid->WatchCol = 1;
  Grid->WatchRow = 2;
  Press(Qt::LeftButton, At);
  const std::string Down = "down 0 " + std::to_string(At.x()) + " " + std::to_string(At.y());
  // Counted, not looked up by position, because a press may log repaint requests of its own around
  // this entry.
  EXPECT_EQ(std::count(Grid->Log.begin(), Grid->Log.end(), Down), 1)
      << "the platform's press handling runs with the client coordinates";
  EXPECT_FALSE(State(1, 2)->Checked) << "a press alone changes nothing";
  EXPECT_TRUE(Clicks.empty());

  // Emptied so that Log[0] below is the first thing the release does, not a leftover of the press.
  Grid->Log.clear();
  Release(Qt::LeftButton, At);
  ASSERT_EQ(Clicks.size(), 1u);
  EXPECT_EQ(Clicks[0].Col, 1);
  EXPECT_EQ(Clicks[0].Row, 2);
  EXPECT_TRUE(Clicks[0].IsChecked);
  EXPECT_TRUE(Clicks[0].StateSeen) << "the state changes before the event";
  EXPECT_TRUE(State(1, 2)->Checked);
  // The first entries of the release: the repaint request (with the new state), the event;
  // the platform's release handling (which fires OnMouseUp) comes last.
  ASSERT_GE(Grid->Log.size(), 3u);
  EXPECT_EQ(Grid->Log[0], "invalidate checked");
  EXPECT_EQ(Grid->Log[1], "click 1 2 1");
  EXPECT_EQ(Grid->Log.back(), "up 0");
}

TEST_F(CheckBoxTest, TwoClicksBringTheCellBackWithOppositeEvents) {
  // Starting from checked, the first click must report false and the second true: the event
  // carries the new state, not the old one.
  State(1, 3)->Checked = true;
  LeftClick(Centre(1, 3));
  LeftClick(Centre(1, 3));
  ASSERT_EQ(Clicks.size(), 2u);
  EXPECT_FALSE(Clicks[0].IsChecked);
  EXPECT_TRUE(Clicks[1].IsChecked);
  EXPECT_TRUE(State(1, 3)->Checked);
  EXPECT_TRUE(Grid->GetChecked(1, 3));
}

TEST_F(CheckBoxTest, PressMoveAwayAndBackReleaseOnThePressCellTogglesOnce) {
  Press(Qt::LeftButton, Centre(1, 1));
  Move(Qt::LeftButton, Centre(3, 3));
  // The pointer crosses another check box with the button held; the cell of the press and the cell
  // of the release decide, so row 4 must stay unchecked.
  Move(Qt::LeftButton, Centre(1, 4));
  Move(Qt::LeftButton, Centre(1, 1));
  Release(Qt::LeftButton, Centre(1, 1));
  ASSERT_EQ(Clicks.size(), 1u);
  EXPECT_EQ(Clicks[0].Row, 1);
  EXPECT_TRUE(State(1, 1)->Checked);
  EXPECT_FALSE(State(1, 4)->Checked);
}

// Each left press replaces the record of the one before, so the three pairs are independent
// although they share cells.
TEST_F(CheckBoxTest, ReleaseOnAnotherCellDoesNotToggle) {
  Press(Qt::LeftButton, Centre(1, 1));
  Release(Qt::LeftButton, Centre(1, 2));  // another check-box cell
  Press(Qt::LeftButton, Centre(1, 2));
  Release(Qt::LeftButton, Centre(2, 2));  // the same row, another column
  Press(Qt::LeftButton, Centre(0, 3));
  Release(Qt::LeftButton, Centre(1, 3));  // released on a check box, pressed elsewhere
  EXPECT_TRUE(Clicks.empty());
  for (int Row = 1; Row < Grid->RowCount(); ++Row) EXPECT_FALSE(State(1, Row)->Checked) << Row;
}

TEST_F(CheckBoxTest, OtherButtonPressClearsThePressRecord) {
  Press(Qt::RightButton, Centre(1, 1));
  Release(Qt::RightButton, Centre(1, 1));
  Release(Qt::LeftButton, Centre(1, 1));  // a left release after a right press
  EXPECT_TRUE(Clicks.empty());

  // Press and release hit the same cell here, which would toggle it, but the right press in
  // between has wiped the record of the left one.
  Press(Qt::LeftButton, Centre(1, 2));
  Press(Qt::RightButton, Centre(1, 2));
  Release(Qt::LeftButton, Centre(1, 2));
  EXPECT_TRUE(Clicks.empty());
  EXPECT_FALSE(State(1, 1)->Checked);
  EXPECT_FALSE(State(1, 2)->Checked);

  // Right and middle presses and releases reach the platform's handlers too.
  Grid->Log.clear();
  // Column 2 has no check box, so these clicks add no toggle to the log.
  LeftClick(Centre(2, 1));
  Press(Qt::MiddleButton, Centre(2, 1));
  Release(Qt::MiddleButton, Centre(2, 1));
  std::vector<std::string> Handled;  // "down <button>" and "up <button>", coordinates dropped
  // Cuts each entry at its second space: "down 0 97 62" becomes "down 0", while "up 0" has no
  // second space and is kept whole. Repaint entries are skipped by their prefix.
  for (const std::string& E : Grid->Log)
    if (E.rfind("up ", 0) == 0 || E.rfind("down ", 0) == 0)
      Handled.push_back(E.substr(0, E.find(' ', E.find(' ') + 1)));
  EXPECT_EQ(Handled, (std::vector<std::string>{"down 0", "up 0", "down 2", "up 2"}));
}

TEST_F(CheckBoxTest, CellsWithoutCheckBoxStateDoNothing) {
  Grid->SetCells(2, 2, "text");
  LeftClick(Centre(2, 2));  // a body cell of an undefined column
  LeftClick(Centre(0, 2));  // a defined column without a check box
  LeftClick(Centre(1, 0));  // the title of the check-box column
  EXPECT_TRUE(Clicks.empty());
}

TEST_F(CheckBoxTest, ReleaseOutsideEveryCellNeverToggles) {
  // Starting from 0, a valid index, the asserts below also show that MouseToCell writes -1 to both
  // when no cell is hit.
  int Col = 0, Row = 0;
  Grid->MouseToCell(Outside().x(), Outside().y(), Col, Row);
  ASSERT_EQ(Col, -1);
  ASSERT_EQ(Row, -1);
  // Press and release both give -1, -1 here, so they match each other; that match must not count
  // as a click on a cell.
  LeftClick(Outside());
  Press(Qt::LeftButton, Centre(1, 1));
  Release(Qt::LeftButton, Outside());
  Press(Qt::LeftButton, Outside());
  Release(Qt::LeftButton, Centre(1, 1));
  EXPECT_TRUE(Clicks.empty());
  EXPECT_FALSE(State(1, 1)->Checked);
}

// A release does not use up the record, so a second release on the same cell toggles it back:
// unchecked, checked, unchecked.
TEST_F(CheckBoxTest, PressRecordStaysUntilTheNextPress) {
  Press(Qt::LeftButton, Centre(1, 4));
  Release(Qt::LeftButton, Centre(1, 4));
  Release(Qt::LeftButton, Centre(1, 4));  // no press in between: the record is still there
  ASSERT_EQ(Clicks.size(), 2u);
  EXPECT_TRUE(Clicks[0].IsChecked);
  EXPECT_FALSE(Clicks[1].IsChecked);
}

// The mouse goes by the object in the cell, while IsCheckBox, GetChecked and SetChecked also need
// a check-box definition for the column. Column 3 has the object but no definition.
TEST_F(CheckBoxTest, CheckBoxBeyondTheDefinitionsTogglesButIsNoCheckBoxForTheProgram) {
  auto* Extra = new TOrvikCheckBoxState;  // the grid frees it
  Grid->SetObjects(3, 2, Extra);
  LeftClick(Centre(3, 2));
  ASSERT_EQ(Clicks.size(), 1u);
  EXPECT_EQ(Clicks[0].Col, 3);
  EXPECT_TRUE(Clicks[0].IsChecked);
  EXPECT_TRUE(Extra->Checked);

  EXPECT_FALSE(Grid->IsCheckBox(3, 2));
  try {
    Grid->GetChecked(3, 2);
    ADD_FAILURE() << "GetChecked must raise";
  } catch (const vcl::EInvalidGridOperation& E) {
    EXPECT_EQ(E.Message(), "TOrvikGrid: No check box at column 3, row 2");
  }
  // A refused SetChecked has to raise before it touches the state or asks for a repaint.
  const int Before = Grid->Invalidations;
  EXPECT_THROW(Grid->SetChecked(3, 2, false), vcl::EInvalidGridOperation);
  EXPECT_TRUE(Extra->Checked);
  EXPECT_EQ(Grid->Invalidations, Before);
}

TEST_F(CheckBoxTest, GetAndSetChecked) {
  EXPECT_FALSE(Grid->GetChecked(1, 1));
  // Building and showing the grid may already have asked for repaints; from here each real change
  // adds exactly one.
  Grid->Invalidations = 0;
  Grid->SetChecked(1, 1, true);
  EXPECT_TRUE(Grid->GetChecked(1, 1));
  EXPECT_TRUE(State(1, 1)->Checked);
  EXPECT_EQ(Grid->Invalidations, 1);
  Grid->SetChecked(1, 1, true);  // unchanged: no repaint
  EXPECT_EQ(Grid->Invalidations, 1);
  Grid->SetChecked(1, 1, false);
  EXPECT_EQ(Grid->Invalidations, 2);
  EXPECT_TRUE(Clicks.empty()) << "only the mouse fires OnCheckBoxClick";
}

TEST_F(CheckBoxTest, CellsThatAreNoCheckBoxRaiseWithTheirCoordinates) {
  Grid->SetObjects(0, 2, new vcl::TPicture);
  struct Case {
    int Col, Row;
    const char* Message;
  };
  // The last case is the smallest int, written as a subtraction because 2147483648 does not fit an
  // int before the minus sign applies.
  const Case Cases[] = {
      {2, 1, "TOrvikGrid: No check box at column 2, row 1"},  // undefined, empty
      {0, 1, "TOrvikGrid: No check box at column 0, row 1"},  // defined, no object
      {0, 2, "TOrvikGrid: No check box at column 0, row 2"},  // a picture
      {1, 0, "TOrvikGrid: No check box at column 1, row 0"},  // title
      {1, 5, "TOrvikGrid: No check box at column 1, row 5"},  // row at RowCount
      {1, 99, "TOrvikGrid: No check box at column 1, row 99"},
      {-1, 2, "TOrvikGrid: No check box at column -1, row 2"},  // outside the cell store
      {1, -3, "TOrvikGrid: No check box at column 1, row -3"},
      {-2147483647 - 1, 1, "TOrvikGrid: No check box at column -2147483648, row 1"},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Message);
    // For the same cells IsCheckBox answers false without raising, so a program can ask it first.
    EXPECT_FALSE(Grid->IsCheckBox(K.Col, K.Row));
    try {
      Grid->GetChecked(K.Col, K.Row);
      ADD_FAILURE() << "GetChecked must raise";
    } catch (const vcl::EInvalidGridOperation& E) {
      EXPECT_EQ(E.Message(), K.Message);
    }
    try {
      Grid->SetChecked(K.Col, K.Row, true);
      ADD_FAILURE() << "SetChecked must raise";
    } catch (const vcl::EInvalidGridOperation& E) {
      EXPECT_EQ(E.Message(), K.Message);
    }
  }
  // Asking about rows at or past the end must not make the grid grow.
  EXPECT_EQ(Grid->RowCount(), 5);
}

TEST_F(CheckBoxTest, SpaceTogglesTheCurrentCheckBoxAsAClickDoes) {
  SetCurrent(1, 3);
  Grid->WatchCol = 1;
  Grid->WatchRow = 3;
  Grid->Log.clear();
  Space();
  ASSERT_EQ(Clicks.size(), 1u);
  EXPECT_EQ(Clicks[0].Col, 1);
  EXPECT_EQ(Clicks[0].Row, 3);
  EXPECT_TRUE(Clicks[0].IsChecked);
  EXPECT_TRUE(Clicks[0].StateSeen) << "the state changes before the event";
  // Compared as a whole: one key press gives one repaint request, with the new state, and then one
  // event, with nothing before, between or after.
  EXPECT_EQ(Grid->Log, (std::vector<std::string>{"invalidate checked", "click 1 3 1"}));
  Space();
  ASSERT_EQ(Clicks.size(), 2u);
  EXPECT_FALSE(Clicks[1].IsChecked);
  EXPECT_FALSE(State(1, 3)->Checked);
  // The space was used up by the toggle and not typed; a check-box cell's text is a single blank.
  EXPECT_EQ(Grid->Cells(1, 3), " ");
  for (int Row = 1; Row < Grid->RowCount(); ++Row)
    if (Row != 3) {
      EXPECT_FALSE(State(1, Row)->Checked) << Row;
    }
}

TEST_F(CheckBoxTest, SpaceTogglesOnlyWithoutCtrlOrAltAndOnlyOnACheckBox) {
  auto* Extra = new TOrvikCheckBoxState;  // beyond the definitions; the grid frees it
  Grid->SetObjects(3, 2, Extra);
  struct TCase {
    const char* Name;
    int Col, Row;
    Qt::KeyboardModifiers Modifiers;
    bool Toggles;
  };
  const TCase Cases[] = {
      {"plain", 1, 1, Qt::NoModifier, true},
      {"shift", 1, 2, Qt::ShiftModifier, true},
      {"ctrl", 1, 3, Qt::ControlModifier, false},
      {"alt", 1, 4, Qt::AltModifier, false},
      {"ctrl shift", 1, 1, Qt::ControlModifier | Qt::ShiftModifier, false},
      {"check box by its object alone", 3, 2, Qt::NoModifier, true},
      {"a column without a definition", 2, 2, Qt::NoModifier, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* Box = dynamic_cast<TOrvikCheckBoxState*>(Grid->Objects(C.Col, C.Row));
    // Read anew for each case because cells are visited twice: "plain" leaves column 1, row 1
    // checked, and "ctrl shift" must find it still checked afterwards. A cell without a state
    // counts as unchecked and skips the last check.
    const bool Before = Box != nullptr && Box->Checked;
    SetCurrent(C.Col, C.Row);
    Clicks.clear();
    Space(C.Modifiers);
    EXPECT_EQ(Clicks.size(), C.Toggles ? 1u : 0u);
    if (Box) {
      EXPECT_EQ(Box->Checked, C.Toggles ? !Before : Before);
    }
  }
}

TEST_F(CheckBoxTest, SpaceWithSeveralCellsSelectedTogglesTheCurrentCellOnly) {
  struct TCase {
    const char* Name;
    vcl::TGridOptions Options;
  };
  const TCase Cases[] = {
      {"range", vcl::TGridOptions{vcl::goRangeSelect}},
      {"rows", vcl::TGridOptions{vcl::goRowSelect, vcl::goRangeSelect}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid->SetOptions(C.Options);
    // The first case leaves row 3 checked. Writing the flag directly resets it without firing the
    // event.
    for (int Row = 1; Row < Grid->RowCount(); ++Row) State(1, Row)->Checked = false;
    Clicks.clear();
    SetCurrent(1, 1);
    // Shift+Down twice: the selection runs from row 1 to the current row 3.
    Key(Qt::Key_Down, QString(), Qt::ShiftModifier);
    Key(Qt::Key_Down, QString(), Qt::ShiftModifier);
    // These asserts make sure that three rows really are selected; with a single cell selected the
    // test would pass without proving anything.
    ASSERT_EQ(Grid->Row(), 3);
    ASSERT_EQ(Grid->Selection().Top, 1);
    ASSERT_EQ(Grid->Selection().Bottom, 3);
    Space();
    ASSERT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(Clicks[0].Row, 3);
    EXPECT_FALSE(State(1, 1)->Checked);
    EXPECT_FALSE(State(1, 2)->Checked);
    EXPECT_TRUE(State(1, 3)->Checked);
  }
}

TEST_F(CheckBoxTest, KeyTakenAwayByOnKeyDownDoesNotToggle) {
  Grid->SetOnKeyDown([](vcl::TObject*, uint16_t& Key, vcl::TShiftState) {
    // Setting Key to 0 in OnKeyDown is the VCL's way of saying that the key has been dealt with,
    // so the grid must not act on it.
    if (Key == vcl::VK_SPACE) Key = 0;
  });
  SetCurrent(1, 2);
  Space();
  Grid->SetOnKeyDown(nullptr);
  EXPECT_TRUE(Clicks.empty());
  EXPECT_FALSE(State(1, 2)->Checked);
}

// With editing on, nothing a user does on a check-box cell opens the in-place editor or
// changes the cell's " "; the same gestures on a text cell do open it.
TEST_F(CheckBoxTest, TheEditorNeverOpensOnACheckBox) {
  Grid->SetOptions(Grid->Options() + vcl::TGridOptions{vcl::goEditing});
  Grid->SetCells(2, 2, "text");
  struct TGesture {
    const char* Name;
    std::function<void(int ACol, int ARow)> Do;
  };
  // The key gestures ignore their arguments and act on the current cell, so SetCurrent has to run
  // before each one. It also makes the single click land on a cell that is already current.
  const TGesture Gestures[] = {
      {"typing", [this](int, int) { Key(Qt::Key_X, "x"); }},
      {"space", [this](int, int) { Space(); }},
      {"F2", [this](int, int) { Key(Qt::Key_F2); }},
      {"Enter", [this](int, int) { Key(Qt::Key_Return); }},
      {"click on the current cell", [this](int C, int R) { LeftClick(Centre(C, R)); }},
      {"double click", [this](int C, int R) { DoubleClick(Centre(C, R)); }},
      {"EditorMode", [this](int, int) { Grid->SetEditorMode(true); }},
  };
  for (const TGesture& G : Gestures) {
    SCOPED_TRACE(G.Name);
    SetCurrent(1, 2);
    G.Do(1, 2);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(1, 2), " ");
    // The flag's value is not compared, since a space or a click is expected to toggle it; what
    // matters is that the state object survives.
    ASSERT_NE(State(1, 2), nullptr);

    if (std::string(G.Name) == "space") continue;  // a space on a text cell is typing
    SetCurrent(2, 2);
    G.Do(2, 2);
    EXPECT_TRUE(Grid->EditorMode()) << "on a text cell";
    // Closing the editor comes before the text is read. Typing "x" replaces the whole of "text",
    // and the other gestures leave it as it was.
    Grid->SetEditorMode(false);
    EXPECT_EQ(Grid->Cells(2, 2), std::string(G.Name) == "typing" ? "x" : "text");
    Grid->SetCells(2, 2, "text");
  }
}

TEST_F(CheckBoxTest, AnEditorShownAlwaysLeavesForACheckBox) {
  Grid->SetOptions(Grid->Options() + vcl::TGridOptions{vcl::goEditing, vcl::goAlwaysShowEditor});
  SetCurrent(2, 1);
  // With goAlwaysShowEditor, moving to a text cell is enough to open the editor.
  EXPECT_TRUE(Grid->EditorMode());
  Key(Qt::Key_Left);  // onto the check box in column 1
  EXPECT_EQ(Grid->Col(), 1);
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_EQ(Grid->Cells(1, 1), " ");
  Space();
  EXPECT_TRUE(State(1, 1)->Checked);
  Key(Qt::Key_Right);
  EXPECT_TRUE(Grid->EditorMode()) << "back on a text cell";
}

TEST_F(CheckBoxTest, RaisingHandlerOnSpaceTypesNothing) {
  std::vector<std::string> Reported;
  vcl::Application->SetOnException(
      [&](vcl::TObject*, const vcl::Exception& E) { Reported.push_back(E.Message()); });
  Grid->SetOptions(Grid->Options() + vcl::TGridOptions{vcl::goEditing});
  // Replaces the fixture's handler, so Clicks stays empty in this test. The state changes before
  // the event fires, which is why the cell stays checked although the handler raises.
  Grid->SetOnCheckBoxClick(
      [](vcl::TObject*, int, int, bool) { throw vcl::Exception("handler failed"); });
  SetCurrent(1, 2);
  Space();
  EXPECT_TRUE(State(1, 2)->Checked);
  EXPECT_EQ(Reported, std::vector<std::string>{"handler failed"});
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_EQ(Grid->Cells(1, 2), " ");
}

TEST_F(CheckBoxTest, RaisingHandlerStillEndsThePlatformsRelease) {
  std::vector<std::string> Reported;
  vcl::Application->SetOnException(
      [&](vcl::TObject*, const vcl::Exception& E) { Reported.push_back(E.Message()); });
  Grid->SetOnCheckBoxClick(
      [](vcl::TObject*, int, int, bool) { throw vcl::Exception("handler failed"); });
  // Cleared so that the last entry checked below must come from this click: the platform's release
  // handling has to run even when the handler raises.
  Grid->Log.clear();
  LeftClick(Centre(1, 1));
  EXPECT_TRUE(State(1, 1)->Checked);
  EXPECT_EQ(Reported, std::vector<std::string>{"handler failed"});
  ASSERT_FALSE(Grid->Log.empty());
  EXPECT_EQ(Grid->Log.back(), "up 0");
}

// A paste over a check-box column leaves its cells' " " and states alone and fills the
// text cells beside them.
TEST_F(CheckBoxTest, PasteLeavesCheckBoxCellsAlone) {
  Grid->SetOptions(Grid->Options() + vcl::TGridOptions{vcl::goEditing});
  SetCurrent(1, 1);  // on the check box, with text columns 2 to 4 to its right
  // A block of two by two cells pasted at column 1, row 1: "a" and "c" fall on check boxes and are
  // dropped, while "b" and "d" land in column 2 and do not shift left.
  QApplication::clipboard()->setText("a\tb\nc\td\n");
  Key(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
  EXPECT_EQ(Grid->Cells(1, 1), " ");
  EXPECT_EQ(Grid->Cells(1, 2), " ");
  EXPECT_EQ(Grid->Cells(2, 1), "b");
  EXPECT_EQ(Grid->Cells(2, 2), "d");
  ASSERT_NE(State(1, 1), nullptr);
  ASSERT_NE(State(1, 2), nullptr);
  EXPECT_FALSE(State(1, 1)->Checked);
}

// The in-place editor aligns its text as the column's body text is aligned; a column
// without a definition edits left-aligned.
TEST_F(CheckBoxTest, EditorAlignsAsTheColumnsBody) {
  TColumns Columns;
  // The local Centre hides the fixture's Centre() within this test.
  TColumn Left, Right, Centre;
  Right.SetColumnAlignment(vcl::taRightJustify);
  Centre.SetColumnAlignment(vcl::taCenter);
  Columns.Add(&Left);
  Columns.Add(&Right);
  Columns.Add(&Centre);
  // Takes the place of the fixture's definitions, so column 1 is now a right-aligned text column
  // where an editor can open. Left takes column 0, Right 1 and Centre 2, which leaves column 3
  // without a definition.
  Grid->SetColumns(&Columns);
  Grid->SetOptions(Grid->Options() + vcl::TGridOptions{vcl::goEditing});
  const std::pair<int, Qt::Alignment> Cases[] = {
      {1, Qt::AlignRight}, {2, Qt::AlignHCenter}, {3, Qt::AlignLeft}};
  for (const auto& [Col, Want] : Cases) {
    SetCurrent(Col, 1);
    Grid->SetEditorMode(true);
    auto* E = WidgetOf(Grid.get())->findChild<QLineEdit*>();
    ASSERT_NE(E, nullptr);
    // The mask drops the vertical alignment bits, which would otherwise make the comparison fail.
    EXPECT_EQ(E->alignment() & Qt::AlignHorizontal_Mask, Want) << "column " << Col;
    Grid->SetEditorMode(false);
  }
}

}  // namespace
