// The gallery's window as the program reads it from its embedded form: every control is
// there with the settings the form gives it, every handler is bound by name, and events
// made by real Qt input (mouse presses, key presses, a drag) reach the status line as
// "Sender.Event: detail". Runs on Qt's offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "apps/gallery/GalleryForm.h"
#include "platform/core/Colors.h"
#include "platform/graphics/Graphics.h"
#include "platform/streaming/TypInfo.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;
using orvik_gallery::TGalleryForm;

class Gallery : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TGalleryForm>(nullptr);
    orvik_gallery::LoadGalleryForm(Form.get());
    Form->OnStatus = [this](const std::string& Text) { Log.push_back(Text); };
  }
  void TearDown() override {
    Form->OnStatus = nullptr;
    Form.reset();
  }
  // Shows the window and makes it active (offscreen windows become active only when
  // asked; the focus follows activation).
  void ShowAndWait() {
    Form->Show();
    WidgetOf(Form.get())->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Form.get())));
    Log.clear();
  }
  // The last text the status line showed, "" when none.
  std::string Last() const { return Log.empty() ? std::string() : Log.back(); }
  // Pixels of Bitmap equal to Color (resolved to RGB), in R (the whole bitmap without).
  static int Count(const TBitmap& B, TColor Color, TRect R = Rect(0, 0, 0, 0)) {
    if (R.Right == 0) R = Rect(0, 0, B.Width(), B.Height());
    const TColor Want = ColorToRGB(Color);
    int N = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x)
        if (B.Pixel(x, y) == Want) ++N;
    return N;
  }
  // One mouse event of the left button at P (client coordinates of the list), sent to the
  // list's item area as Qt delivers it.
  void ListMouse(QEvent::Type Type, QPoint P, Qt::MouseButtons Held) {
    QWidget* V = static_cast<QListWidget*>(WidgetOf(Form->ItemsList))->viewport();
    QMouseEvent E(Type, QPointF(P), V->mapToGlobal(QPointF(P)), Qt::LeftButton, Held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(V, &E);
  }
  QPoint ItemCentre(int Index) const {
    const TRect R = Form->ItemsList->ItemRect(Index);
    return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }

  std::unique_ptr<TGalleryForm> Form;
  std::vector<std::string> Log;
};

TEST_F(Gallery, TheFormHoldsEveryControlOfADialogByClass) {
  struct TPart {
    const char* Name;
    const char* Class;
  };
  const TPart Parts[] = {
      {"ToolPanel", "TPanel"},
      {"AlignLeftButton", "TSpeedButton"},
      {"UnderlineButton", "TSpeedButton"},
      {"TitlePick", "TColorPick"},
      {"BodyPick", "TColorPick"},
      {"TextGroup", "TGroupBox"},
      {"NameLabel", "TLabel"},
      {"NameEdit", "TEdit"},
      {"NotesMemo", "TMemo"},
      {"StyleCombo", "TComboBox"},
      {"ColourCombo", "TComboBox"},
      {"WrapCheck", "TCheckBox"},
      {"SizeTrack", "TTrackBar"},
      {"ItemsList", "TListBox"},
      {"Tabs", "TTabbedNotebook"},
      {"Grid", "TOrvikGrid"},
      {"PageCombo", "TComboBox"},
      {"Book", "TNotebook"},
      {"OKButton", "TButton"},
      {"CancelButton", "TButton"},
      {"StatusBar", "TStatusBar"},
  };
  for (const TPart& P : Parts) {
    TComponent* C = Form->FindComponent(P.Name);
    ASSERT_NE(C, nullptr) << P.Name;
    EXPECT_EQ(C->ClassName(), P.Class) << P.Name;
  }
  EXPECT_EQ(Form->Caption(), "OrvikGrid gallery");
  EXPECT_EQ(Form->StatusText(), "Ready");
}

TEST_F(Gallery, TheControlsCarryTheSettingsOfTheForm) {
  // Speed buttons: one exclusive group of three, a toggle, and a disabled one; all with
  // glyphs.
  for (TSpeedButton* B : {Form->AlignLeftButton, Form->AlignCenterButton, Form->AlignRightButton})
    EXPECT_EQ(B->GroupIndex(), 1) << B->Name();
  EXPECT_TRUE(Form->AlignLeftButton->Down());
  EXPECT_FALSE(Form->AlignLeftButton->AllowAllUp());
  EXPECT_TRUE(Form->BoldButton->AllowAllUp());
  EXPECT_FALSE(Form->UnderlineButton->Enabled());
  for (TSpeedButton* B : {Form->AlignLeftButton, Form->BoldButton, Form->UnderlineButton})
    EXPECT_EQ(B->Glyph()->Width(), 16) << B->Name();
  // The pickers: the stored colours, and their glyph on the button once loaded.
  EXPECT_EQ(Form->BodyPick->ForegroundColor(), clNavy);
  EXPECT_EQ(Form->BodyPick->BackgroundColor(), clCream);
  EXPECT_EQ(Form->TitlePick->Glyph()->Width(), 16);
  // Labels lead to their controls; the buttons answer Enter and Escape.
  EXPECT_EQ(Form->NameLabel->FocusControl(), Form->NameEdit);
  EXPECT_EQ(Form->NotesLabel->FocusControl(), Form->NotesMemo);
  EXPECT_TRUE(Form->OKButton->Default());
  EXPECT_TRUE(Form->CancelButton->Cancel());
  // Lists: the combo boxes show the items their texts name.
  EXPECT_EQ(Form->StyleCombo->Style(), csDropDownList);
  EXPECT_EQ(Form->ColourCombo->Style(), csOwnerDrawFixed);
  EXPECT_EQ(Form->ColourCombo->ItemIndex(), Form->ColourCombo->Items()->IndexOf("clBlue"));
  EXPECT_EQ(Form->ItemsList->Style(), lbOwnerDrawFixed);
  EXPECT_EQ(Form->ItemsList->Items()->CommaText(), "Apples,Pears,Plums,Cherries,Lemons,Figs");
  // Pages: tabs with accelerators, and a notebook without tabs.
  ASSERT_EQ(Form->Tabs->PageCount(), 3);
  EXPECT_EQ(Form->Tabs->Pages()->CommaText(), "&Grid,&Pages,&About");
  EXPECT_EQ(Form->Book->Pages()->CommaText(), "First,Second,Third");
  EXPECT_EQ(Form->Book->PageIndex(), 0);
  // The grid: three described columns, the last of check boxes, filled in.
  ASSERT_EQ(Form->Grid->Columns()->Count(), 3);
  EXPECT_EQ(Form->Grid->Columns()->Items(2)->ControlType(), orvik::ctCheckBox);
  EXPECT_EQ(Form->Grid->Cells(0, 1), "Apples");
  EXPECT_TRUE(Form->Grid->GetChecked(2, 1));
  EXPECT_FALSE(Form->Grid->GetChecked(2, 2));
}

TEST_F(Gallery, EveryHandlerIsBoundByName) {
  struct TBinding {
    std::string Bound, Method;
  };
  const TBinding Bindings[] = {
      {MethodName(Form->NameEdit->OnChange()), "NameEditChange"},
      {MethodName(Form->NameEdit->OnEnter()), "ControlEnter"},
      {MethodName(Form->NotesMemo->OnExit()), "ControlExit"},
      {MethodName(Form->NotesMemo->OnChange()), "NotesMemoChange"},
      {MethodName(Form->StyleCombo->OnChange()), "StyleComboChange"},
      {MethodName(Form->ColourCombo->OnDrawItem()), "ColourComboDrawItem"},
      {MethodName(Form->WrapCheck->OnClick()), "WrapCheckClick"},
      {MethodName(Form->SizeTrack->OnChange()), "SizeTrackChange"},
      {MethodName(Form->ItemsList->OnDrawItem()), "ItemsListDrawItem"},
      {MethodName(Form->ItemsList->OnDragDrop()), "ItemsListDragDrop"},
      {MethodName(Form->ItemsList->OnDragOver()), "ItemsListDragOver"},
      {MethodName(Form->BoldButton->OnClick()), "SpeedButtonClick"},
      {MethodName(Form->TitlePick->OnChange()), "PickChange"},
      {MethodName(Form->BodyPick->OnChange()), "PickChange"},
      {MethodName(Form->Tabs->OnChange()), "TabsChange"},
      {MethodName(Form->PageCombo->OnChange()), "PageComboChange"},
      {MethodName(Form->Grid->OnCheckBoxClick()), "GridCheckBoxClick"},
      {MethodName(Form->OKButton->OnClick()), "OKButtonClick"},
      {MethodName(Form->CancelButton->OnClick()), "CancelButtonClick"},
  };
  for (const TBinding& B : Bindings) EXPECT_EQ(B.Bound, B.Method);
}

TEST_F(Gallery, OwnerDrawnItemsAndTheDisabledGlyphPaintAsTheHandlersSay) {
  // The closed colour combo shows a swatch of its colour (clBlue).
  TBitmap Combo;
  Form->ColourCombo->PaintTo(&Combo);
  EXPECT_GE(Count(Combo, clBlue), 100);
  // Each list item has a 10-pixel square of its bullet colour, by its first letter:
  // "Apples" a teal one, "Lemons" and "Figs" olive ones.
  TBitmap List;
  Form->ItemsList->PaintTo(&List);
  EXPECT_EQ(Count(List, clTeal), 100);
  EXPECT_EQ(Count(List, clOlive), 200);
  // Inside the buttons' frames an enabled glyph shows black; the disabled button shows
  // it engraved in the shadow colour, without black.
  TBitmap Bold, Underline;
  Form->BoldButton->PaintTo(&Bold);
  Form->UnderlineButton->PaintTo(&Underline);
  const TRect Inside = Rect(3, 3, 22, 21);
  EXPECT_GE(Count(Bold, clBlack, Inside), 40);
  EXPECT_EQ(Count(Underline, clBlack, Inside), 0);
  EXPECT_GE(Count(Underline, clBtnShadow, Inside), 20);
}

TEST_F(Gallery, ClicksReachTheStatusLine) {
  ShowAndWait();
  QTest::mouseClick(WidgetOf(Form->WrapCheck), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
  EXPECT_EQ(Last(), "WrapCheck.Click: unchecked");
  EXPECT_FALSE(Form->NotesMemo->WordWrap());

  // The group of three: the clicked one goes down and the one that was down comes up.
  QTest::mouseClick(WidgetOf(Form->AlignRightButton), Qt::LeftButton, Qt::NoModifier,
                    QPoint(12, 12));
  EXPECT_EQ(Last(), "AlignRightButton.Click: down");
  EXPECT_FALSE(Form->AlignLeftButton->Down());
  // The toggle goes down and up again; the disabled button reports nothing.
  QTest::mouseClick(WidgetOf(Form->BoldButton), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
  EXPECT_EQ(Last(), "BoldButton.Click: down");
  QTest::mouseClick(WidgetOf(Form->BoldButton), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
  EXPECT_EQ(Last(), "BoldButton.Click: up");
  const size_t Before = Log.size();
  QTest::mouseClick(WidgetOf(Form->UnderlineButton), Qt::LeftButton, Qt::NoModifier,
                    QPoint(12, 12));
  EXPECT_EQ(Log.size(), Before);

  // A check box of the grid: row 2 (Pears) was not packed.
  orvik::TOrvikGrid* G = Form->Grid;
  const TRect R = G->CellRect(2, 2);
  QTest::mouseClick(WidgetOf(G), Qt::LeftButton, Qt::NoModifier,
                    QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  EXPECT_EQ(Last(), "Grid.CheckBoxClick: row 2, Pears checked (column 2)");
  EXPECT_TRUE(G->GetChecked(2, 2));
}

TEST_F(Gallery, APickerReportsBothColoursOfEveryChange) {
  ShowAndWait();
  // The drop-down opens at the bottom-left corner of the picker's button.
  TSpeedButton* Button = nullptr;
  for (int i = 0; i < Form->TitlePick->ComponentCount(); ++i)
    if (auto* B = dynamic_cast<TSpeedButton*>(Form->TitlePick->Components(i))) Button = B;
  ASSERT_NE(Button, nullptr);
  QTest::mouseClick(WidgetOf(Button), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
  TForm* Drop = TGalleryForm::DropDownOf(Form->TitlePick);
  ASSERT_TRUE(Drop->Visible());
  const TPoint Corner = Form->TitlePick->ClientToScreen(Point(25, 25));
  EXPECT_EQ(Point(Drop->Left(), Drop->Top()), Corner);
  // Swatches are 16 pixels, six to a row: clRed is name 9, clYellow name 11.
  QWidget* Grid = nullptr;
  for (int i = 0; i < Drop->ComponentCount(); ++i)
    if (auto* G = dynamic_cast<TStringGrid*>(Drop->Components(i))) Grid = WidgetOf(G);
  ASSERT_NE(Grid, nullptr);
  QTest::mouseClick(Grid, Qt::LeftButton, Qt::NoModifier, QPoint(3 * 16 + 8, 1 * 16 + 8));
  EXPECT_EQ(Last(), "TitlePick.Change: clRed on clBtnFace");
  QTest::mouseClick(Grid, Qt::RightButton, Qt::NoModifier, QPoint(5 * 16 + 8, 1 * 16 + 8));
  EXPECT_EQ(Last(), "TitlePick.Change: clRed on clYellow");
  EXPECT_EQ(Form->TitlePick->ForegroundColor(), clRed);
  EXPECT_EQ(Form->TitlePick->BackgroundColor(), clYellow);
  // Exactly one report for each change (the focus may report leaving the edit as the
  // drop-down opens).
  std::vector<std::string> Picks;
  for (const std::string& S : Log)
    if (S.rfind("TitlePick.", 0) == 0) Picks.push_back(S);
  EXPECT_EQ(Picks.size(), 2u) << ::testing::PrintToString(Log);
}

TEST_F(Gallery, DraggingAListItemOntoAnotherMovesItThere) {
  ShowAndWait();
  ListMouse(QEvent::MouseButtonPress, ItemCentre(0), Qt::LeftButton);
  EXPECT_EQ(Last(), "ItemsList.Click: Apples");
  ListMouse(QEvent::MouseMove, ItemCentre(1), Qt::LeftButton);  // past the threshold
  ListMouse(QEvent::MouseMove, ItemCentre(2), Qt::LeftButton);
  ListMouse(QEvent::MouseButtonRelease, ItemCentre(2), Qt::NoButton);
  EXPECT_EQ(Last(), "ItemsList.DragDrop: Apples onto Plums");
  EXPECT_EQ(Form->ItemsList->Items()->CommaText(), "Pears,Plums,Apples,Cherries,Lemons,Figs");
  EXPECT_EQ(Form->ItemsList->ItemIndex(), 2);
  EXPECT_FALSE(Form->ItemsList->Dragging());
}

TEST_F(Gallery, KeysReachTheStatusLine) {
  ShowAndWait();
  // Alt+N focuses the edit its label names; typing changes it; Tab moves on to the memo.
  Form->OKButton->SetFocus();
  QTest::keyClick(WidgetOf(Form->OKButton), Qt::Key_N, Qt::AltModifier);
  ASSERT_TRUE(Form->NameEdit->Focused());
  EXPECT_EQ(Last(), "NameEdit.Enter: focus in");
  QTest::keyClicks(WidgetOf(Form->NameEdit), "X");
  EXPECT_EQ(Last(), "NameEdit.Change: 'OrvikX'");
  QTest::keyClick(WidgetOf(Form->NameEdit), Qt::Key_Tab);
  ASSERT_TRUE(Form->NotesMemo->Focused());
  ASSERT_GE(Log.size(), 2u);
  EXPECT_EQ(Log[Log.size() - 2], "NameEdit.Exit: focus out");
  EXPECT_EQ(Last(), "NotesMemo.Enter: focus in");

  // Enter in the edit presses the Default button, Escape the Cancel one.
  Form->NameEdit->SetFocus();
  QTest::keyClick(WidgetOf(Form->NameEdit), Qt::Key_Return);
  EXPECT_EQ(Last(), "OKButton.Click: OK");
  QTest::keyClick(WidgetOf(Form->NameEdit), Qt::Key_Escape);
  EXPECT_EQ(Last(), "CancelButton.Click: Cancel");

  // Combo boxes and the slider change with the arrow keys.
  Form->StyleCombo->SetFocus();
  QTest::keyClick(WidgetOf(Form->StyleCombo), Qt::Key_Down);
  EXPECT_EQ(Last(), "StyleCombo.Change: Bold");
  Form->SizeTrack->SetFocus();
  QTest::keyClick(WidgetOf(Form->SizeTrack), Qt::Key_Right);
  EXPECT_EQ(Last(), "SizeTrack.Change: 5");

  // Alt+P shows the tab of the pages; there the combo box turns the notebook's pages.
  QTest::keyClick(WidgetOf(Form->SizeTrack), Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(Form->Tabs->PageIndex(), 1);
  EXPECT_EQ(Last(), "Tabs.Change: Pages");
  Form->PageCombo->SetFocus();
  QTest::keyClick(WidgetOf(Form->PageCombo), Qt::Key_Down);
  EXPECT_EQ(Last(), "PageCombo.Change: Second");
  EXPECT_EQ(Form->Book->ActivePage(), "Second");
}

}  // namespace

// Every control that takes the focus shows that it has it, however the focus came (a
// click, SetFocus): its window's picture differs focused and unfocused. The focus goes
// to the control and then away to another one before each look.
TEST_F(Gallery, EveryControlThatTakesTheFocusShowsIt) {
  ShowAndWait();
  struct TTaker {
    const char* Name;
    TWinControl* Control;
  };
  const TTaker Takers[] = {
      {"NameEdit", Form->NameEdit},     {"NotesMemo", Form->NotesMemo},
      {"StyleCombo", Form->StyleCombo}, {"ColourCombo", Form->ColourCombo},
      {"WrapCheck", Form->WrapCheck},   {"SizeTrack", Form->SizeTrack},
      {"ItemsList", Form->ItemsList},   {"Grid", Form->Grid},
      {"OKButton", Form->OKButton},     {"CancelButton", Form->CancelButton},
  };
  auto Look = [](TWinControl* C) {
    QWidget* W = WidgetOf(C);
    QCoreApplication::processEvents();
    return W->grab().toImage();
  };
  for (const TTaker& T : Takers) {
    SCOPED_TRACE(T.Name);
    ASSERT_TRUE(T.Control->CanFocus());
    TWinControl* Other =
        T.Control == Form->NameEdit ? static_cast<TWinControl*>(Form->NotesMemo) : Form->NameEdit;
    Other->SetFocus();
    const QImage Away = Look(T.Control);
    T.Control->SetFocus();
    ASSERT_TRUE(T.Control->Focused());
    const QImage Here = Look(T.Control);
    EXPECT_NE(Away, Here) << "no focus mark";
  }
}
