// The column list: New and its defaults, Delete, and moves by drag and drop with their
// colour rules.

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "tests/common/Widgets.h"

namespace coltest {

using namespace orvik;

namespace {

// The two colours differ from each other and from the 100 to 103 that the drag test gives its
// columns, so a colour read back tells which source it came from.
constexpr vcl::TColor kFixed = 0x00010203;
constexpr vcl::TColor kBody = 0x00040506;

// Joins each column's title lines with Text(), which ends every line with a line break, so a
// one-line title "a" comes back as "a\n".
std::vector<std::string> Titles(TColumns* C) {
  std::vector<std::string> T;
  for (int I = 0; I < C->Count(); ++I) T.push_back(C->Items(I)->Lines()->Text());
  return T;
}

}  // namespace

// New appends, so the new column's index equals the number already defined, and that index decides
// width and colour. With 2 defined it gets grid column 2's width of 72 and the body colour. With
// none it lands at index 0, the one fixed column, so 70 and the fixed colour. With 5 it lies past
// the last grid column and falls back to the default width of 50.
TEST_F(DialogTest, NewTakesItsWidthAndColoursFromTheGrid) {
  struct Case {
    int Defined;
    int Width;
    vcl::TColor Body;
  };
  // ColCount 5, FixedCols 1; column c is 70 + c pixels wide, the default is 50.
  const Case Cases[] = {{2, 72, kBody}, {0, 70, kFixed}, {5, 50, kBody}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Defined);
    // One grid serves all cases, so the definitions left by the previous case must go before the
    // next ones are added.
    Grid->Columns()->Clear();
    // The default goes before the single widths: in VCL grids setting the default width resets the
    // columns to it, which would wipe out the 70 + C values.
    Grid->SetDefaultColWidth(50);
    for (int C = 0; C < 5; ++C) Grid->SetColWidths(C, 70 + C);
    Grid->SetFixedColor(kFixed);
    Grid->SetColor(kBody);
    Grid->Font()->SetName("DejaVu Serif");
    for (int I = 0; I < K.Defined; ++I) AddGridColumn("c" + std::to_string(I));
    Open();
    // Starting on the third page makes the later check for page 0 prove that New switches to the
    // heading page.
    D->Tabs->SetPageIndex(2);
    ClickOn(D->NewColumnButton);
    // The check is an ASSERT because the lines below read item K.Defined, which exists only if the
    // count grew by one.
    ASSERT_EQ(D->Columns()->Count(), K.Defined + 1);
    EXPECT_EQ(D->ColumnIndex(), K.Defined);
    EXPECT_EQ(D->ColumnsListBox->ItemIndex(), K.Defined);
    EXPECT_EQ(D->Tabs->PageIndex(), 0);
    TColumn* C = D->Columns()->Items(K.Defined);
    EXPECT_EQ(C->Width(), K.Width);
    EXPECT_EQ(C->TitleColor(), kFixed);
    EXPECT_EQ(C->ColumnColor(), K.Body);
    EXPECT_EQ(C->TitleFont()->Name(), "DejaVu Serif");
    EXPECT_EQ(C->ColumnFont()->Name(), "DejaVu Serif");
    // A new column starts without a title line, which is why the focus is then expected in the
    // name memo.
    EXPECT_EQ(C->Lines()->Count(), 0);
    EXPECT_EQ(C->TitleVAlignment(), vaCenter);
    EXPECT_EQ(C->BevelWidth(), 1);
    EXPECT_TRUE(D->HeadingPagePanel->Enabled());
    EXPECT_TRUE(D->DeleteButton->Enabled());
    EXPECT_TRUE(D->ColumnNameMemo->Focused());
    EXPECT_TRUE(D->ApplyButton->Enabled());
    ExpectConsistent();
  }
}

// Walks through the three outcomes of Delete. Removing the last of several shows its left
// neighbour, removing the first shows the column that slid into index 0, and removing the only one
// leaves index -1 and an empty list.
TEST_F(DialogTest, DeleteShowsTheColumnThatTookThePlaceOrEmptiesThePages) {
  for (const char* T : {"a", "b", "c"}) AddGridColumn(T);
  Open();
  D->ColumnsListBox->SetItemIndex(2);
  // Setting ItemIndex only moves the selection; the click handler is called by hand so that the
  // dialog shows that column, which is the one Delete takes.
  D->ColumnsListBoxClick(D->ColumnsListBox);
  D->DeleteButtonClick(D->DeleteButton);
  EXPECT_EQ(D->ColumnIndex(), 1);
  EXPECT_EQ(D->ColumnsListBox->ItemIndex(), 1);
  EXPECT_EQ(D->ColumnNameMemo->Lines()->CommaText(), "b");
  ExpectConsistent();
  D->ColumnsListBox->SetItemIndex(0);
  D->ColumnsListBoxClick(D->ColumnsListBox);
  D->DeleteButtonClick(D->DeleteButton);
  // "a" is gone and "b" has moved to index 0, so the memo shows "b" although the index did not
  // change.
  EXPECT_EQ(D->ColumnNameMemo->Lines()->CommaText(), "b");
  D->DeleteButtonClick(D->DeleteButton);
  EXPECT_EQ(D->Columns()->Count(), 0);
  EXPECT_EQ(D->ColumnIndex(), -1);
  ExpectConsistent();
  // Nothing shown: Delete does nothing.
  D->DeleteButtonClick(D->DeleteButton);
  EXPECT_EQ(D->Columns()->Count(), 0);
}

// A column changes colour only if the move carries it over the border between the fixed column 0
// and the body. Dragging item 1 to 0 gives "b" the fixed colour and pushes "a" into the body
// colour, while "c" and "d" keep 102 and 103. Dragging 1 to 3 stays inside the body, so the four
// colours just travel with their columns.
TEST_F(DialogTest, DraggedColumnsMoveAndTakeTheColoursOfTheirSide) {
  Grid->SetFixedColor(kFixed);
  Grid->SetColor(kBody);
  struct Case {
    int From, To;  // To -1: a drop below the last item
    std::vector<std::string> Order;
    std::vector<vcl::TColor> Colors;
  };
  // Four columns; FixedCols 1. Column i starts with colour 100 + i.
  const Case Cases[] = {
      {1, 0, {"b", "a", "c", "d"}, {kFixed, kBody, 102, 103}},
      {0, 2, {"b", "c", "a", "d"}, {kFixed, 102, kBody, 103}},
      {1, 3, {"a", "c", "d", "b"}, {100, 102, 103, 101}},
      {3, 1, {"a", "d", "b", "c"}, {100, 103, 101, 102}},
      {0, -1, {"b", "c", "d", "a"}, {kFixed, 102, 103, kBody}},
      {2, 2, {"a", "b", "c", "d"}, {100, 101, 102, 103}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(std::to_string(K.From) + " to " + std::to_string(K.To));
    Grid->Columns()->Clear();
    const char* Names[] = {"a", "b", "c", "d"};
    // Each column gets its own colour, so the list of colours after the drop shows both the new
    // order and which columns were recoloured.
    for (int I = 0; I < 4; ++I) AddGridColumn(Names[I])->SetColumnColor(100 + I);
    Open();
    vcl::TListBox* L = D->ColumnsListBox;
    const vcl::TRect From = L->ItemRect(K.From);
    // The press lands a few pixels inside the item, and the handler must record that item as
    // DragIndex for the later drop to know its source.
    D->ColumnsListBoxMouseDown(L, vcl::mbLeft, {}, From.Left + 5, From.Top + 3);
    EXPECT_EQ(D->DragIndex(), K.From);
    // For To -1 the drop point lies 20 pixels under item 3, where there is no item, and the column
    // is expected to go to the end.
    const int DropY = K.To < 0 ? L->ItemRect(3).Bottom + 20 : L->ItemRect(K.To).Top + 3;
    // Accept starts as false so that only the handler can have made it true.
    bool Accept = false;
    D->ColumnsListBoxDragOver(L, L, 5, DropY, vcl::dsDragMove, Accept);
    EXPECT_TRUE(Accept);
    D->ColumnsListBoxDragDrop(L, L, 5, DropY);
    D->ColumnsListBoxEndDrag(L, L, 5, DropY);
    // The handlers are called directly here, so a drag that the press began in the list itself may
    // still be running; it is cancelled so that it can't reach into the next case.
    if (L->Dragging()) L->EndDrag(false);
    std::vector<std::string> Order;
    std::vector<vcl::TColor> Colors;
    for (int I = 0; I < 4; ++I) {
      Order.push_back(D->Columns()->Items(I)->Lines()->Strings(0));
      Colors.push_back(D->Columns()->Items(I)->ColumnColor());
    }
    EXPECT_EQ(Order, K.Order);
    EXPECT_EQ(Colors, K.Colors);
    // A drop below the last item ends at index 3 of four, so the checks on selection and memo use
    // 3 in place of -1.
    const int To = K.To < 0 ? 3 : K.To;
    EXPECT_EQ(D->ColumnIndex(), To);
    EXPECT_EQ(L->ItemIndex(), To);
    EXPECT_EQ(D->ColumnNameMemo->Lines()->Strings(0), K.Order[static_cast<size_t>(To)]);
    ExpectConsistent();
  }
}

// Dragging over the list moves the selection before anything is dropped, so an abandoned drag has
// to restore it from the column still shown.
TEST_F(DialogTest, ADragThatEndsNowherePutsTheSelectionBackAndMovesNothing) {
  for (const char* T : {"a", "b", "c"}) AddGridColumn(T);
  Open();
  vcl::TListBox* L = D->ColumnsListBox;
  D->ColumnsListBoxMouseDown(L, vcl::mbLeft, {}, 5, L->ItemRect(0).Top + 3);
  bool Accept = false;
  D->ColumnsListBoxDragOver(L, L, 5, L->ItemRect(2).Top + 3, vcl::dsDragMove, Accept);
  EXPECT_EQ(L->ItemIndex(), 2);  // the selection follows the mouse
  // A null target stands for a release over nothing that takes the drop; no DragDrop call comes
  // before it.
  D->ColumnsListBoxEndDrag(L, nullptr, 5, 500);
  if (L->Dragging()) L->EndDrag(false);
  EXPECT_EQ(L->ItemIndex(), 0);
  EXPECT_EQ(D->ColumnIndex(), 0);
  const std::vector<std::string> Same = {"a\n", "b\n", "c\n"};
  EXPECT_EQ(Titles(D->Columns()), Same);
  // Apply still being disabled shows that the abandoned drag did not count as a change.
  EXPECT_FALSE(D->ApplyButton->Enabled());
  // Something else dragged over the list is not taken.
  vcl::TEdit Other(nullptr);
  // Accept is preset to true so that the handler has to refuse the foreign edit box actively, not
  // just leave the flag alone.
  Accept = true;
  D->ColumnsListBoxDragOver(L, &Other, 5, 5, vcl::dsDragMove, Accept);
  EXPECT_FALSE(Accept);
}

// DragIndex must stay -1 both for a right press on an item and for a left press 40 pixels below
// the last one, and a drop in that state must leave the order as it is.
TEST_F(DialogTest, OnlyALeftPressOnAnItemStartsADrag) {
  for (const char* T : {"a", "b"}) AddGridColumn(T);
  Open();
  vcl::TListBox* L = D->ColumnsListBox;
  D->ColumnsListBoxMouseDown(L, vcl::mbRight, {}, 5, L->ItemRect(1).Top + 3);
  EXPECT_EQ(D->DragIndex(), -1);
  EXPECT_FALSE(L->Dragging());
  D->ColumnsListBoxMouseDown(L, vcl::mbLeft, {}, 5, L->ItemRect(1).Bottom + 40);
  EXPECT_EQ(D->DragIndex(), -1);
  EXPECT_FALSE(L->Dragging());
  // A drop without a press on an item moves nothing.
  D->ColumnsListBoxDragDrop(L, L, 5, L->ItemRect(0).Top + 3);
  EXPECT_EQ(D->Columns()->Items(0)->Lines()->Strings(0), "a");
}

// The other drag tests call the handlers themselves; this one feeds Qt mouse events to the widget,
// so the link from event to handler is tested too.
TEST_F(DialogTest, ARealDragWithTheMouseMovesTheColumn) {
  for (const char* T : {"a", "b", "c"}) AddGridColumn(T);
  Open();
  vcl::TListBox* L = D->ColumnsListBox;
  // The list's items sit in its viewport; a held button's events go where the press went.
  QWidget* W = static_cast<QAbstractScrollArea*>(vcl::WidgetOf(L))->viewport();
  // Button is the one that caused the event and Held the ones down afterwards, so a move passes
  // NoButton with the left one held. sendEvent delivers at once, which lets the checks follow
  // without running an event loop.
  auto Send = [W](QEvent::Type Type, int Y, Qt::MouseButton Button, Qt::MouseButtons Held) {
    QMouseEvent E(Type, QPointF(10, Y), W->mapToGlobal(QPointF(10, Y)), Button, Held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(W, &E);
  };
  const int From = L->ItemRect(0).Top + 4, To = L->ItemRect(2).Top + 4;
  Send(QEvent::MouseButtonPress, From, Qt::LeftButton, Qt::LeftButton);
  // Many small moves, as a hand makes them, take the pointer past the distance at which a press
  // turns into a drag.
  for (int Y = From + 3; Y <= To; Y += 3) Send(QEvent::MouseMove, Y, Qt::NoButton, Qt::LeftButton);
  // Steps of 3 may stop up to 2 pixels short of the target, so one more move puts the pointer
  // exactly on it.
  Send(QEvent::MouseMove, To, Qt::NoButton, Qt::LeftButton);
  // In Qt the released button is no longer among the held ones, hence NoButton at the end.
  Send(QEvent::MouseButtonRelease, To, Qt::LeftButton, Qt::NoButton);
  // The parentheses around the vector keep the macro from splitting its arguments at the commas
  // inside the braces.
  EXPECT_EQ(Titles(D->Columns()), (std::vector<std::string>{"b\n", "c\n", "a\n"}));
  EXPECT_EQ(D->ColumnIndex(), 2);
  EXPECT_EQ(L->ItemIndex(), 2);
  EXPECT_FALSE(L->Dragging());
  ExpectConsistent();
}

// New shows the new column as it is: its width on the slider too (disabled, where the
// grid has no such column yet), its font's name in the font boxes also where the screen
// has no font of that name.
TEST_F(DialogTest, NewShowsItsWidthOnTheSliderAndItsFontByName) {
  for (const char* T : {"a", "b", "c", "d", "e"}) AddGridColumn(T);
  Grid->SetColWidths(4, 300);
  Grid->Font()->SetName("No Such Family");
  Open();
  D->ColumnsListBox->SetItemIndex(4);
  D->ColumnsListBoxClick(D->ColumnsListBox);
  ASSERT_EQ(D->WidthSlider->Position(), 300);
  ClickOn(D->NewColumnButton);
  ASSERT_EQ(D->ColumnIndex(), 5);
  EXPECT_EQ(D->WidthEdit->Text(), "64");
  EXPECT_FALSE(D->WidthSlider->Enabled());
  EXPECT_EQ(D->WidthSlider->Position(), 64);
  EXPECT_EQ(D->TitleFontNamesCombo->Text(), "No Such Family");
  EXPECT_EQ(D->ColumnFontNamesCombo->Text(), "No Such Family");
  // Choosing the name again is no change; another column's font takes the extra name away.
  D->TitleFontNamesComboChange(D->TitleFontNamesCombo);
  EXPECT_EQ(D->Columns()->Items(5)->TitleFont()->Name(), "No Such Family");
  D->Columns()->Items(0)->TitleFont()->SetName(vcl::Screen->Fonts()->Strings(0));
  D->ColumnsListBox->SetItemIndex(0);
  D->ColumnsListBoxClick(D->ColumnsListBox);
  EXPECT_EQ(D->TitleFontNamesCombo->Items()->Count(), vcl::Screen->Fonts()->Count());
  EXPECT_EQ(D->TitleFontNamesCombo->Text(), vcl::Screen->Fonts()->Strings(0));
}

// The list cuts long titles; the item under the mouse gives its whole title, a line for
// each title line, as the list's hint; below the last item there is none.
TEST_F(DialogTest, TheItemUnderTheMouseHintsItsWholeTitle) {
  AddGridColumn("Unit");
  AddGridColumn("Winter_mean \u00B0C|(calculated from the daily means)");
  AddGridColumn(std::string(100000, 'w'));
  Open();
  vcl::TListBox* L = D->ColumnsListBox;
  EXPECT_TRUE(L->ShowHint());
  QWidget* W = static_cast<QAbstractScrollArea*>(vcl::WidgetOf(L))->viewport();
  auto MoveTo = [W](int Y) {
    QMouseEvent E(QEvent::MouseMove, QPointF(10, Y), W->mapToGlobal(QPointF(10, Y)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(W, &E);
  };
  MoveTo(L->ItemRect(1).Top + 4);
  EXPECT_EQ(L->Hint(), "Winter_mean \u00B0C\n(calculated from the daily means)");
  MoveTo(L->ItemRect(0).Top + 4);
  EXPECT_EQ(L->Hint(), "Unit");
  // A giant title: its start, cut at a bounded length.
  MoveTo(L->ItemRect(2).Top + 4);
  EXPECT_EQ(L->Hint(), std::string(orvik::TEditColumnsDialog::kLongestHint, 'w') + "...");
  MoveTo(L->ItemRect(2).Bottom + 30);
  EXPECT_EQ(L->Hint(), "");
}

}  // namespace coltest
