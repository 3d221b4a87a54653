// Memos, combo boxes and list boxes: live lines and items, selections that follow their
// items, owner-drawn items, item hit testing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;

// Checks that memos, combo boxes and list boxes keep three things in step: the program's TStrings,
// the Qt widget's contents and the selection. WidgetItems reads what the widget holds and LinesOf
// what the control's strings hold, so the tests can compare the two as plain vectors. The list box
// and the combo box run through the same ItemSteps table, whose steps build on one another and
// must run in order from a, b, c, d with c selected. The remaining tests cover memo text, owner
// drawing into a bitmap, hit testing and the order of mouse events.
std::vector<std::string> WidgetItems(QListWidget* Q) {
  std::vector<std::string> R;
  for (int I = 0; I < Q->count(); ++I) R.push_back(Q->item(I)->text().toStdString());
  return R;
}

std::vector<std::string> WidgetItems(QComboBox* Q) {
  std::vector<std::string> R;
  for (int I = 0; I < Q->count(); ++I) R.push_back(Q->itemText(I).toStdString());
  return R;
}

std::vector<std::string> LinesOf(TStrings* S) {
  std::vector<std::string> R;
  for (int I = 0; I < S->Count(); ++I) R.push_back(S->Strings(I));
  return R;
}

TEST(Memo, LinesSurviveTheWidgetEmptyLinesIncluded) {
  // The cases come in near pairs, such as no line against one empty line, or "a" with and without
  // an empty line after it. They differ only in line ends, which is what is easily lost on the way
  // through the widget's single text.
  const std::vector<std::vector<std::string>> Cases = {
      {}, {""}, {"a"}, {"a", ""}, {"", "b"}, {"a", "", "c"}, {"Unit", "Price", "", ""}};
  for (const auto& Lines : Cases) {
    TForm Form(nullptr);
    auto* M = new TMemo(&Form);
    M->SetParent(&Form);
    for (const std::string& L : Lines) M->Lines()->Add(L);
    auto* Q = static_cast<QPlainTextEdit*>(WidgetOf(M));
    // What the widget holds is read back as the same lines (as when the user edits).
    Q->setPlainText(Q->toPlainText());
    EXPECT_EQ(LinesOf(M->Lines()), Lines) << Lines.size();
  }
}

TEST(Memo, ReadsWhatTheUserTypedAndAssignIsOneChange) {
  TForm Form(nullptr);
  auto* M = new TMemo(&Form);
  M->SetParent(&Form);
  int Changes = 0;
  M->SetOnChange([&](TObject*) { ++Changes; });
  auto* Q = static_cast<QPlainTextEdit*>(WidgetOf(M));
  // Inserting through the widget goes round the control, as typing does, so the memo has to pick
  // up the text and its modified state from the widget.
  Q->insertPlainText("Unit\nPrice");
  EXPECT_EQ(LinesOf(M->Lines()), (std::vector<std::string>{"Unit", "Price"}));
  EXPECT_TRUE(M->Modified());
  // Starts the count afresh, so that whatever the insertion fired does not mix with the one change
  // expected from the assignment.
  Changes = 0;
  TStringList Source;
  Source.SetCommaText("one,two,three");
  M->SetLines(&Source);
  EXPECT_EQ(Changes, 1);
  EXPECT_FALSE(M->Modified());  // filled by the program
  // The widget's text ends every line with a newline, the last one too; this is how a trailing
  // empty line can be told from none.
  EXPECT_EQ(Q->toPlainText().toStdString(), "one\ntwo\nthree\n");
  M->Lines()->Delete(1);
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(Q->toPlainText().toStdString(), "one\nthree\n");
}

TEST(Memo, ScrollBarsAndWordWrapReachTheWidget) {
  TMemo M(nullptr);
  // Both settings are made before the widget exists, so they have to be applied when WidgetOf
  // makes it.
  M.SetScrollBars(ssVertical);
  M.SetWordWrap(false);
  auto* Q = static_cast<QPlainTextEdit*>(WidgetOf(&M));
  EXPECT_EQ(Q->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(Q->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(Q->lineWrapMode(), QPlainTextEdit::NoWrap);
  // Nothing was set for this: by default the Tab key leaves the memo instead of typing a tab.
  EXPECT_TRUE(Q->tabChangesFocus());
}

// Each step changes the items; the selection must stay on the same item (or go to none
// when its item goes) and the widget must show the same items.
struct ItemStep {
  const char* What;
  std::function<void(TStrings*)> Do;
  // The index expected after the step, -1 for no selection.
  int Selected;
};

// Each step works on the list the previous one left, shown in the comment beside it, so adding,
// dropping or reordering a step changes the indexes of those after it. Move takes the item out
// first and then inserts it at the target: Move(0, 4) on z c a b d e leaves c a b d e, and z goes
// in at 4, before e. The table is built once and shared by both tests.
const std::vector<ItemStep>& ItemSteps() {
  static const std::vector<ItemStep> Steps = {
      {"insert before", [](TStrings* S) { S->Insert(0, "z"); }, 3},  // z a b c d
      {"append", [](TStrings* S) { S->Add("e"); }, 3},               // z a b c d e
      {"move it up", [](TStrings* S) { S->Move(3, 1); }, 1},         // z c a b d e
      {"move over it", [](TStrings* S) { S->Move(0, 4); }, 0},       // c a b d z e
      {"rename it", [](TStrings* S) { S->SetStrings(0, "C"); }, 0},  // C a b d z e
      {"delete after", [](TStrings* S) { S->Delete(5); }, 0},        // C a b d z
      {"exchange", [](TStrings* S) { S->Exchange(0, 1); }, 0},       // a C b d z
      {"delete it", [](TStrings* S) { S->Delete(0); }, -1},          // C b d z
  };
  return Steps;
}

TEST(ListBox, SelectionFollowsItsItemAndTheWidgetFollowsTheItems) {
  TForm Form(nullptr);
  auto* L = new TListBox(&Form);
  L->SetParent(&Form);
  L->Items()->SetCommaText("a,b,c,d");
  L->SetItemIndex(2);
  auto* Q = static_cast<QListWidget*>(WidgetOf(L));
  for (const ItemStep& S : ItemSteps()) {
    S.Do(L->Items());
    // Exchange rewrites both lines in place: the selection stays on the index.
    EXPECT_EQ(L->ItemIndex(), S.Selected) << S.What;
    EXPECT_EQ(Q->currentRow(), S.Selected) << S.What;
    EXPECT_EQ(WidgetItems(Q), LinesOf(L->Items())) << S.What;
  }
}

TEST(ListBox, MovesThatAreNotTheirOwnInverseReachTheWidget) {
  TListBox L(nullptr);
  L.Items()->SetCommaText("0,1,2,3");
  auto* Q = static_cast<QListWidget*>(WidgetOf(&L));
  // 0 1 2 3 becomes 0 2 3 1 here, and the next move brings 3 to the front: 3 0 2 1. A move between
  // neighbours gives the same result with its arguments swapped, so only longer moves show that
  // the widget gets them the right way round.
  L.Items()->Move(1, 3);
  L.Items()->Move(2, 0);
  EXPECT_EQ(LinesOf(L.Items()), (std::vector<std::string>{"3", "0", "2", "1"}));
  EXPECT_EQ(WidgetItems(Q), LinesOf(L.Items()));
}

TEST(ComboBox, SelectionFollowsItsItemAndTheWidgetFollowsTheItems) {
  TForm Form(nullptr);
  auto* C = new TComboBox(&Form);
  C->SetParent(&Form);
  C->SetStyle(csDropDownList);
  C->Items()->SetCommaText("a,b,c,d");
  C->SetItemIndex(2);
  auto* Q = static_cast<QComboBox*>(WidgetOf(C));
  for (const ItemStep& S : ItemSteps()) {
    S.Do(C->Items());
    EXPECT_EQ(C->ItemIndex(), S.Selected) << S.What;
    EXPECT_EQ(Q->currentIndex(), S.Selected) << S.What;
    // In the list style the text is that of the selected item, so it follows a rename and turns
    // empty when the item is deleted.
    EXPECT_EQ(C->Text(), S.Selected >= 0 ? C->Items()->Strings(S.Selected) : "") << S.What;
    EXPECT_EQ(WidgetItems(Q), LinesOf(C->Items())) << S.What;
  }
}

TEST(ComboBox, SortedKeepsItemsInOrderAndTheSelectionOnItsItem) {
  TComboBox C(nullptr);
  C.SetStyle(csDropDownList);
  C.Items()->SetCommaText("pear,Apple,fig");
  C.SetItemIndex(0);
  C.SetSorted(true);
  EXPECT_EQ(LinesOf(C.Items()), (std::vector<std::string>{"Apple", "fig", "pear"}));
  EXPECT_EQ(C.Text(), "pear");
  // Add returns the place the item was sorted into, not the end: banana goes after Apple, and the
  // selected pear moves from 2 to 3.
  EXPECT_EQ(C.Items()->Add("banana"), 1);
  EXPECT_EQ(C.ItemIndex(), 3);
  EXPECT_EQ(WidgetItems(static_cast<QComboBox*>(WidgetOf(&C))), LinesOf(C.Items()));
}

TEST(ComboBox, TextOfAListStyleSelectsItsItem) {
  TComboBox C(nullptr);
  C.SetStyle(csDropDownList);
  C.Items()->SetCommaText("clRed,clBlue");
  // The match ignores case, and the text then takes the item's own spelling. A text that matches
  // no item clears the selection and is not kept.
  C.SetText("CLBLUE");
  EXPECT_EQ(C.ItemIndex(), 1);
  EXPECT_EQ(C.Text(), "clBlue");
  C.SetText("clNone");
  EXPECT_EQ(C.ItemIndex(), -1);
  EXPECT_EQ(C.Text(), "");
}

TEST(ComboBox, OwnerDrawnBoxPaintsTheSelectedItemOnAPreparedCanvas) {
  TComboBox C(nullptr);
  C.SetStyle(csOwnerDrawFixed);
  C.SetBounds(0, 0, 120, 22);
  C.Items()->SetCommaText("clRed,clBlue");
  std::vector<int> Drawn;
  TColor BrushSeen = clNone;
  C.SetOnDrawItem([&](TWinControl* Control, int Index, TRect R, TOwnerDrawState State) {
    Drawn.push_back(Index);
    EXPECT_TRUE(State.Contains(odComboBoxEdit));
    TCanvas* Canvas = static_cast<TComboBox*>(Control)->Canvas();
    // Read before the handler sets its own colour, so it shows what the control had prepared.
    BrushSeen = Canvas->Brush()->Color();
    Canvas->Brush()->SetColor(clLime);
    Canvas->FillRect(Rect(R.Left, R.Top, R.Left + 4, R.Bottom));
  });
  TBitmap Bmp;
  C.PaintTo(&Bmp);  // nothing selected: nothing to draw
  EXPECT_TRUE(Drawn.empty());
  C.SetItemIndex(1);
  C.PaintTo(&Bmp);
  ASSERT_EQ(Drawn, std::vector<int>{1});
  EXPECT_EQ(BrushSeen, clWindow);  // not focused: the control's colours
  // Emptying the list drops the selection too, so the handler must not be called with the stale
  // index 1.
  C.Items()->Clear();
  Drawn.clear();
  C.PaintTo(&Bmp);
  EXPECT_TRUE(Drawn.empty());
}

TEST(ListBox, ItemAtPosFindsItemsInTheClientArea) {
  TListBox L(nullptr);
  L.SetStyle(lbOwnerDrawFixed);
  L.SetItemHeight(13);
  L.SetBounds(0, 0, 100, 100);
  L.Items()->SetCommaText("a,b,c");
  struct Case {
    TPoint P;
    bool Existing;
    int Index;
  };
  const Case Cases[] = {
      {Point(5, 0), true, 0},    {Point(5, 12), true, 0},   {Point(5, 13), true, 1},
      {Point(5, 38), true, 2},   {Point(5, 39), true, -1},  {Point(5, 39), false, 3},
      {Point(5, -1), false, -1}, {Point(-1, 5), false, -1}, {Point(500, 5), false, -1},
  };
  for (const Case& K : Cases)
    EXPECT_EQ(L.ItemAtPos(K.P, K.Existing), K.Index) << K.P.X << "," << K.P.Y << " " << K.Existing;
  EXPECT_EQ(L.ItemRect(1).Top, 13);
  EXPECT_EQ(L.ItemRect(1).Bottom, 26);
}

TEST(ListBox, APressSelectsFiresOnClickThenOnMouseDown) {
  TForm Form(nullptr);
  auto* L = new TListBox(&Form);
  L->SetParent(&Form);
  L->SetBounds(0, 0, 100, 100);
  L->SetStyle(lbOwnerDrawFixed);
  L->SetItemHeight(13);
  L->Items()->SetCommaText("a,b,c");
  std::vector<std::string> Log;
  // The handler logs the index current at that moment, so "click 1" also shows that the selection
  // is already made when OnClick runs.
  L->SetOnClick([&](TObject*) { Log.push_back("click " + IntToStr(L->ItemIndex())); });
  L->SetOnMouseDown([&](TObject*, TMouseButton B, TShiftState, int, int Y) {
    Log.push_back("down " + IntToStr(B) + " " + IntToStr(L->ItemAtPos(Point(5, Y), true)));
  });
  // Qt delivers a list widget's mouse events to its viewport, so the presses are sent there and
  // use its coordinates.
  QWidget* V = static_cast<QListWidget*>(WidgetOf(L))->viewport();
  auto Press = [&](QPoint P, Qt::MouseButton B) {
    QMouseEvent Down(QEvent::MouseButtonPress, QPointF(P), V->mapToGlobal(QPointF(P)), B, B,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(V, &Down);
    // A release names the button that went up but reports none as still held.
    QMouseEvent Up(QEvent::MouseButtonRelease, QPointF(P), V->mapToGlobal(QPointF(P)), B,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(V, &Up);
  };
  Press(QPoint(5, 20), Qt::LeftButton);
  Press(QPoint(5, 20), Qt::LeftButton);   // the selected item again
  Press(QPoint(5, 30), Qt::RightButton);  // the right button selects nothing
  Press(QPoint(5, 80), Qt::LeftButton);   // below the items
  // With rows of 13, y 20 is item 1, y 30 is item 2 and y 80 is below the last item. OnMouseDown
  // comes for all four presses, OnClick only for a left press on an item, even one already
  // selected. The press on empty space leaves the selection at 1.
  EXPECT_EQ(Log, (std::vector<std::string>{"click 1", "down 0 1", "click 1", "down 0 1", "down 1 2",
                                           "down 0 -1"}));
  EXPECT_EQ(L->ItemIndex(), 1);
}

TEST(ListBox, OwnerDrawnItemsGetTheirStateColoursAndOnlyValidIndexes) {
  TListBox L(nullptr);
  L.SetStyle(lbOwnerDrawFixed);
  L.SetItemHeight(13);
  // Three rows of 13 take 39 of the 60, so there is empty room below the items for which the
  // handler must not be called.
  L.SetBounds(0, 0, 100, 60);
  L.Items()->SetCommaText("a,b,c");
  L.SetItemIndex(1);
  std::vector<int> Drawn;
  L.SetOnDrawItem([&](TWinControl*, int Index, TRect, TOwnerDrawState) { Drawn.push_back(Index); });
  TBitmap Bmp;
  L.PaintTo(&Bmp);
  for (int I : Drawn) EXPECT_TRUE(I >= 0 && I < 3) << I;
  EXPECT_FALSE(Drawn.empty());
  // The handler drew nothing: what shows is the prepared fill of each item.
  const TRect R0 = L.ItemRect(0), R1 = L.ItemRect(1);
  // Item rectangles are in client coordinates but the bitmap shows the whole control, so the
  // border has to be added. It is taken as half of the width the items do not cover, which holds
  // only while nothing else, such as a scroll bar on one side, narrows them. The + 6 aims at the
  // middle of a 13 high row.
  const int Frame = (100 - (R0.Right - R0.Left)) / 2;
  EXPECT_EQ(Bmp.Pixel(Frame + 50, Frame + R1.Top + 6), ColorToRGB(clHighlight));
  EXPECT_EQ(Bmp.Pixel(Frame + 50, Frame + R0.Top + 6), ColorToRGB(clWindow));
}

}  // namespace
