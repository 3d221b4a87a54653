// The Heading and Contents pages and the change tracking: number boxes, what enables
// Apply and what does not, the title memo, button groups, fonts, colours, the sliders.

#include <QTest>

#include <functional>
#include <string>

#include "DialogFixture.h"
#include "tests/common/Widgets.h"

namespace coltest {

using namespace orvik;

namespace {

// A number box, its message, and what it stores (read back from the dialog).
struct TNumberBox {
  const char* Name;
  std::function<vcl::TEdit*(TEditColumnsDialog*)> Box;
  const char* Message;
  // Reads the working copy, not the text of the box, so a test can tell what was stored from what
  // is only shown.
  std::function<int(TEditColumnsDialog*)> Stored;
  // The most the box takes: what a grid's cell or a font can hold, else the int range.
  const char* Largest;
  // One more than Largest. Both are kept as text because 2147483648 does not fit an int.
  const char* PastTheLargest;
};

// The readers look at column 0 and row 0, so a test must add a column before it opens the dialog.
// Row 0 is there already, as the fixture's grid has five rows.
const TNumberBox NumberBoxes[] = {
    {"Width", [](TEditColumnsDialog* D) { return D->WidthEdit; },
     "Column width must be a valid positive integer.",
     [](TEditColumnsDialog* D) { return D->Columns()->Items(0)->Width(); }, "536870912",
     "536870913"},
    {"TitleFontSize", [](TEditColumnsDialog* D) { return D->TitleFontSizeEdit; },
     "Font size must be a valid positive integer.",
     [](TEditColumnsDialog* D) { return D->Columns()->Items(0)->TitleFont()->Size(); }, "12288",
     "12289"},
    {"ColumnFontSize", [](TEditColumnsDialog* D) { return D->ColumnFontSizeEdit; },
     "Font size must be a valid positive integer.",
     [](TEditColumnsDialog* D) { return D->Columns()->Items(0)->ColumnFont()->Size(); }, "12288",
     "12289"},
    {"BorderWidth", [](TEditColumnsDialog* D) { return D->BorderWidthEdit; },
     "Border width must be a valid positive integer.",
     [](TEditColumnsDialog* D) { return D->Columns()->Items(0)->BorderWidth(); }, "2147483647",
     "2147483648"},
    {"BevelWidth", [](TEditColumnsDialog* D) { return D->BevelWidthEdit; },
     "Bevel width must be a valid positive integer.",
     [](TEditColumnsDialog* D) { return D->Columns()->Items(0)->BevelWidth(); }, "2147483647",
     "2147483648"},
    {"Height", [](TEditColumnsDialog* D) { return D->HeightEdit; },
     "Row height must be a valid positive integer.",
     [](TEditColumnsDialog* D) { return D->RowHeights()[0]; }, "536870912", "536870913"},
};

}  // namespace

// Each pair of box and bad text gets a newly opened dialog, so a refused text cannot affect the
// next case. Leaving the box for the list runs the check. The box must then ask once, keep its
// text, take the focus back and leave the stored number alone.
TEST_F(DialogTest, NumberBoxesRefuseBadTextKeepItAndTheFocusAndStoreNothing) {
  AddGridColumn("a");
  for (const TNumberBox& N : NumberBoxes) {
    // "12x" begins with a number but is refused as a whole. "2147483648" is one past the int
    // range, while the last entry is one past the box's own limit, 12289 for a font size for
    // instance. For the border and bevel widths the two are the same text.
    for (const char* Bad : {"-5", "abc", "", "12x", "2147483648", N.PastTheLargest}) {
      SCOPED_TRACE(std::string(N.Name) + " '" + Bad + "'");
      Open();
      // A box must be on the page shown before it can take the focus. The other four boxes are on
      // page 0, where the dialog opens.
      if (std::string(N.Name) == "Height") D->Tabs->SetPageIndex(2);
      else if (std::string(N.Name) == "ColumnFontSize") D->Tabs->SetPageIndex(1);
      vcl::TEdit* Box = N.Box(D.get());
      const int Before = N.Stored(D.get());
      FocusTo(Box);
      // Without the focus in the box, moving to the list would run no exit handler and the checks
      // below would mean nothing.
      ASSERT_TRUE(Box->Focused());
      Box->SetText(Bad);
      vcl::TDialogScript Script;
      // The answer is queued before the focus moves, because the message box comes up during the
      // move.
      Script.AnswerMessageBox(vcl::mrOk);
      FocusTo(D->ColumnsListBox);
      // Exactly one message: giving the focus back to the box must not set off a second check.
      ASSERT_EQ(Script.Asked().size(), 1u);
      EXPECT_EQ(Script.Asked()[0].Text, N.Message);
      EXPECT_EQ(Box->Text(), Bad);
      EXPECT_TRUE(Box->Focused());
      EXPECT_EQ(N.Stored(D.get()), Before);
    }
  }
}

// Zero is accepted although the messages speak of a positive integer, and so is the largest value
// itself. With the case above, this fixes the limit on both sides: a width of 536870912 is stored,
// 536870913 is refused.
TEST_F(DialogTest, NumberBoxesStoreZeroAndTheLargestTheyTake) {
  AddGridColumn("a");
  for (const TNumberBox& N : NumberBoxes) {
    for (const char* Good : {"0", "7", N.Largest}) {
      SCOPED_TRACE(std::string(N.Name) + " '" + Good + "'");
      Open();
      vcl::TEdit* Box = N.Box(D.get());
      Box->SetText(Good);
      // No answer is queued, as no message is expected. The script is there to record one if it
      // comes.
      vcl::TDialogScript Script;
      // The exit handler, called directly: the focus moves are tested above.
      Box->OnExit()(Box);
      EXPECT_TRUE(Script.Asked().empty());
      // stoi can take each of these texts, as the largest, 2147483647, is still an int.
      EXPECT_EQ(N.Stored(D.get()), std::stoi(Good));
      // Showing the stored values again neither crashes nor hangs.
      D->ShowInfo();
      // The height box is filled through the row selector, so the row is shown again as well as
      // the column.
      D->RowNumberComboChange(D->RowNumberCombo);
    }
  }
}

// The dialog is opened anew for each box, since Apply stays enabled after the first change and
// would hide a box that does not react.
TEST_F(DialogTest, TheFirstKeystrokeInEachOfTheEightBoxesEnablesApply) {
  AddGridColumn("a");
  struct Case {
    const char* Name;
    std::function<vcl::TWinControl*(TEditColumnsDialog*)> Box;
    int Page;
  };
  const Case Cases[] = {
      {"ColumnNameMemo", [](TEditColumnsDialog* D) { return D->ColumnNameMemo; }, 0},
      {"WidthEdit", [](TEditColumnsDialog* D) { return D->WidthEdit; }, 0},
      {"TitleFontSizeEdit", [](TEditColumnsDialog* D) { return D->TitleFontSizeEdit; }, 0},
      {"BorderWidthEdit", [](TEditColumnsDialog* D) { return D->BorderWidthEdit; }, 0},
      {"BevelWidthEdit", [](TEditColumnsDialog* D) { return D->BevelWidthEdit; }, 0},
      {"ColumnFontSizeEdit", [](TEditColumnsDialog* D) { return D->ColumnFontSizeEdit; }, 1},
      {"HeightEdit", [](TEditColumnsDialog* D) { return D->HeightEdit; }, 2},
      {"FileNameEdit", [](TEditColumnsDialog* D) { return D->FileNameEdit; }, 2},
  };
  // Set on the grid's list before the first Open, so that each working copy starts with it and it
  // does not count as an edit.
  Grid->Columns()->SetLoadData(true);  // the file-name box is enabled
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Open();
    D->Tabs->SetPageIndex(C.Page);
    vcl::TWinControl* Box = C.Box(D.get());
    FocusTo(Box);
    // Changing the page and moving the focus must not count as changes, or the check after the
    // keystroke would prove nothing.
    ASSERT_FALSE(D->ApplyButton->Enabled());
    // The focus stays in the box, so its exit handler has not run: Apply has to react to the
    // typing itself, before a value is stored.
    Type(Box, "1");
    EXPECT_TRUE(D->ApplyButton->Enabled());
  }
}

// Showing another column or row fills the edit boxes by code. That must not be taken for typing,
// which does enable Apply.
TEST_F(DialogTest, SelectingAColumnOrARowDoesNotEnableApplyAnyChangeOfTheCopyDoes) {
  AddGridColumn("a")->SetWidth(10);
  AddGridColumn("b")->SetWidth(20);
  Open();
  D->ColumnsListBox->SetItemIndex(1);
  // The index is set by code, so the click handler is called by hand in place of a user's click.
  D->ColumnsListBoxClick(D->ColumnsListBox);
  EXPECT_EQ(D->WidthEdit->Text(), "20");
  D->RowNumberCombo->SetItemIndex(3);
  D->RowNumberComboChange(D->RowNumberCombo);
  EXPECT_FALSE(D->ApplyButton->Enabled());
  // Any change of the working copy, here a grid-wide setting, does.
  D->Columns()->SetAddRows(false);
  EXPECT_TRUE(D->ApplyButton->Enabled());
}

TEST_F(DialogTest, ATitleTypedInTheMemoIsCommittedWhenAnotherColumnIsClicked) {
  AddGridColumn("a");
  AddGridColumn("b");
  Open();
  FocusTo(D->ColumnNameMemo);
  D->ColumnNameMemo->Lines()->Clear();
  Type(D->ColumnNameMemo, "Unit");
  // Return splits the title, so the memo holds two lines, "Unit" and "Price".
  QTest::keyClick(vcl::WidgetOf(D->ColumnNameMemo), Qt::Key_Return);
  Type(D->ColumnNameMemo, "Price");
  ClickOn(D->ColumnsListBox);  // the press moves the focus: the memo's exit commits first
  EXPECT_EQ(D->Columns()->Items(0)->Lines()->CommaText(), "Unit,Price");
  // The list shows one line per column, so the same title appears there joined by an underscore.
  // The item has to be renewed when the title is committed, or ExpectConsistent fails.
  EXPECT_EQ(D->ColumnsListBox->Items()->Strings(0), "Unit_Price");
  ExpectConsistent();
}

TEST_F(DialogTest, BevelButtonsWriteTheirValuesAsTheGroupSetsThem) {
  AddGridColumn("a");
  Open();
  TColumn* C = D->Columns()->Items(0);
  ClickOn(D->InnerRaisedButton);
  EXPECT_EQ(C->InnerBevel(), vcl::bvRaised);
  // The group lets its down button be released, and with no button down the value is bvNone.
  ClickOn(D->InnerRaisedButton);  // up again
  EXPECT_EQ(C->InnerBevel(), vcl::bvNone);
  ClickOn(D->InnerRaisedButton);
  ClickOn(D->InnerLoweredButton);  // the group raises the other button
  EXPECT_FALSE(D->InnerRaisedButton->Down());
  EXPECT_EQ(C->InnerBevel(), vcl::bvLowered);
  // The outer bevel has its own buttons and must not follow the inner ones.
  EXPECT_EQ(C->OuterBevel(), vcl::bvNone);
}

// A click on a button must reach the property that button stands for, and the title's buttons must
// stay apart from the body's.
TEST_F(DialogTest, AlignmentAndStyleButtonsWriteTheirValues) {
  AddGridColumn("a");
  Open();
  TColumn* C = D->Columns()->Items(0);
  struct Case {
    // A pointer to the dialog's button member, so the table can be built without a dialog and is
    // applied to D in the loop.
    vcl::TSpeedButton* TEditColumnsDialog::*Button;
    std::function<int(TColumn*)> Value;
    int Expected;
  };
  // The cases run in order on one column and build on each other. Bold comes twice, as the first
  // click sets the style and the second takes it away. Left comes after centre and right, so that
  // it is a real change and not the value the column began with.
  const Case Cases[] = {
      {&TEditColumnsDialog::TitleCenterAlignButton, [](TColumn* C) { return C->TitleAlignment(); },
       vcl::taCenter},
      {&TEditColumnsDialog::TitleRightAlignButton, [](TColumn* C) { return C->TitleAlignment(); },
       vcl::taRightJustify},
      {&TEditColumnsDialog::TitleLeftAlignButton, [](TColumn* C) { return C->TitleAlignment(); },
       vcl::taLeftJustify},
      {&TEditColumnsDialog::TitleBottomAlignButton, [](TColumn* C) { return C->TitleVAlignment(); },
       vaBottom},
      {&TEditColumnsDialog::TitleTopAlignButton, [](TColumn* C) { return C->TitleVAlignment(); },
       vaTop},
      {&TEditColumnsDialog::TitleBoldButton,
       [](TColumn* C) { return C->TitleFont()->Style().Contains(vcl::fsBold) ? 1 : 0; }, 1},
      {&TEditColumnsDialog::TitleBoldButton,
       [](TColumn* C) { return C->TitleFont()->Style().Contains(vcl::fsBold) ? 1 : 0; }, 0},
      {&TEditColumnsDialog::TitleUnderlineButton,
       [](TColumn* C) { return C->TitleFont()->Style().Contains(vcl::fsUnderline) ? 1 : 0; }, 1},
  };
  for (const Case& K : Cases) {
    ClickOn(D.get()->*K.Button);
    EXPECT_EQ(K.Value(C), K.Expected) << (D.get()->*K.Button)->Name();
  }
  // The body buttons are groups of their own, on the Contents page.
  D->Tabs->SetPageIndex(1);
  ClickOn(D->ColumnRightAlignButton);
  ClickOn(D->ColumnBottomAlignButton);
  ClickOn(D->ColumnItalicButton);
  EXPECT_EQ(C->ColumnAlignment(), vcl::taRightJustify);
  EXPECT_EQ(C->ColumnVAlignment(), vaBottom);
  EXPECT_TRUE(C->ColumnFont()->Style().Contains(vcl::fsItalic));
  // The table left the title aligned left. The body's right alignment must change neither that
  // value nor the title's button.
  EXPECT_EQ(C->TitleAlignment(), vcl::taLeftJustify);
  EXPECT_TRUE(D->TitleLeftAlignButton->Down());
}

TEST_F(DialogTest, ControlTypeShowsItsPageAtOnceAndLeavesStyleAndCheckedAsTheyWere) {
  TColumn* G = AddGridColumn("a");
  // Style and check mark are set before the type is switched, so a switch that reset them would be
  // noticed.
  G->SetCheckBoxStyle(cbsPlain);
  G->SetChecked(true);
  Open();
  D->Tabs->SetPageIndex(1);
  // Item 1 is the check box type, and its options are on page 1 of the notebook. The handler has
  // to turn the page itself, without the column being selected again.
  D->ControlTypeCombo->SetItemIndex(1);
  D->ControlTypeComboChange(D->ControlTypeCombo);
  TColumn* C = D->Columns()->Items(0);
  EXPECT_EQ(D->ControlOptionsNotebook->PageIndex(), 1);
  EXPECT_EQ(C->ControlType(), ctCheckBox);
  EXPECT_EQ(C->CheckBoxStyle(), cbsPlain);
  EXPECT_TRUE(C->Checked());
  ClickOn(D->CheckMarkCheckBoxButton);
  EXPECT_EQ(C->CheckBoxStyle(), cbsCheckMark);
  // Item 2 stands for csWordWrap: the item's position is what selects the style.
  D->ColumnClipStyleCombo->SetItemIndex(2);
  D->ColumnClipStyleComboChange(D->ColumnClipStyleCombo);
  EXPECT_EQ(C->ColumnClipStyle(), csWordWrap);
}

TEST_F(DialogTest, FontNamesAndTheFontDialogWriteTheFont) {
  AddGridColumn("a");
  Open();
  TColumn* C = D->Columns()->Items(0);
  ASSERT_GT(D->TitleFontNamesCombo->Items()->Count(), 0);
  // "System" is no installed family: the combo offers it by name, as the column holds it,
  // and only while that column is shown.
  ASSERT_EQ(vcl::Screen->Fonts()->IndexOf("System"), -1);
  EXPECT_EQ(D->TitleFontNamesCombo->Text(), "System");
  // The one item more than the installed fonts is "System", the name the column holds.
  EXPECT_EQ(D->TitleFontNamesCombo->Items()->Count(), vcl::Screen->Fonts()->Count() + 1);
  const std::string Name = vcl::Screen->Fonts()->Strings(0);
  // The item is looked up by name, so the test does not depend on the order of the combo's list.
  D->TitleFontNamesCombo->SetItemIndex(D->TitleFontNamesCombo->Items()->IndexOf(Name));
  D->TitleFontNamesComboChange(D->TitleFontNamesCombo);
  EXPECT_EQ(C->TitleFont()->Name(), Name);

  vcl::TFont Chosen;
  Chosen.SetName(Name);
  Chosen.SetSize(17);
  Chosen.SetStyle(vcl::TFontStyles{vcl::fsBold, vcl::fsStrikeOut});
  Chosen.SetColor(vcl::clRed);
  // The answers are used in the order they are queued: the first click on the font button gets
  // Chosen, the second is cancelled.
  vcl::TDialogScript Script;
  Script.AnswerFont(Chosen);
  Script.Cancel(vcl::dkFontDialog);
  D->ChangeColumnFontButtonClick(D->ChangeColumnFontButton);
  EXPECT_EQ(C->ColumnFont()->Size(), 17);
  EXPECT_TRUE(C->ColumnFont()->Style().Contains(vcl::fsStrikeOut));
  EXPECT_EQ(C->ColumnFont()->Color(), vcl::clRed);
  EXPECT_EQ(D->ColumnFontSizeEdit->Text(), "17");  // shown again
  EXPECT_TRUE(D->ColumnBoldButton->Down());
  // The font's colour is also the foreground of the body's colour pick, so choosing a font has to
  // renew the pick too.
  EXPECT_EQ(D->ColumnColorPick->ForegroundColor(), vcl::clRed);
  D->ChangeColumnFontButtonClick(D->ChangeColumnFontButton);  // cancelled: nothing
  EXPECT_EQ(C->ColumnFont()->Size(), 17);
}

TEST_F(DialogTest, AColourPickWritesBothColoursOfItsOwnPartOnly) {
  AddGridColumn("a");
  Open();
  TColumn* C = D->Columns()->Items(0);
  D->ColumnColorPick->SetBackColor(vcl::clAqua);
  EXPECT_EQ(C->ColumnColor(), vcl::clAqua);
  // The pick writes its foreground together with the background, so the font must still have the
  // colour it had before. The title's colour belongs to the other pick.
  EXPECT_EQ(C->ColumnFont()->Color(), vcl::clWindowText);
  EXPECT_EQ(C->TitleColor(), vcl::clBtnFace);
  D->TitleColorPick->SetForeColor(vcl::clNavy);
  EXPECT_EQ(C->TitleFont()->Color(), vcl::clNavy);
  EXPECT_EQ(C->ColumnColor(), vcl::clAqua);
}

// Unlike the edit boxes, a slider writes to the working copy and to the grid at once, without
// Apply.
TEST_F(DialogTest, TheSlidersChangeTheGridAtOnceAndTellTheDesigner) {
  AddGridColumn("a")->SetWidth(64);
  Open();
  D->WidthSlider->SetPosition(150);
  EXPECT_EQ(D->WidthEdit->Text(), "150");
  EXPECT_EQ(D->Columns()->Items(0)->Width(), 150);
  EXPECT_EQ(Grid->ColWidths(0), 150);
  // One move of the slider gives one notice, although the edit box, the copy and the grid all
  // change with it.
  EXPECT_EQ(Designer.Modifications, 1);
  EXPECT_TRUE(D->ApplyButton->Enabled());

  // The height slider works on the row selected here, so the row is chosen before the slider is
  // moved. Row 2 shows that the index is passed on, which row 0 could not.
  D->RowNumberCombo->SetItemIndex(2);
  D->RowNumberComboChange(D->RowNumberCombo);
  D->HeightSlider->SetPosition(33);
  EXPECT_EQ(D->HeightEdit->Text(), "33");
  EXPECT_EQ(D->RowHeights()[2], 33);
  EXPECT_EQ(Grid->RowHeights(2), 33);
  EXPECT_EQ(Designer.Modifications, 2);
  // Cancel leaves the grid resized.
  D->CancelButtonClick(D->CancelButton);
  Close();
  EXPECT_EQ(Grid->ColWidths(0), 150);
  EXPECT_EQ(Grid->RowHeights(2), 33);
}

TEST_F(DialogTest, WidthTypedReachesTheCopyButNotTheSliderOrTheGrid) {
  AddGridColumn("a");
  // The slider shows the grid's own width, so it is set to a known 64 to tell it from the 120
  // typed below.
  Grid->SetColWidths(0, 64);
  Open();
  D->WidthEdit->SetText("120");
  D->WidthEditExit(D->WidthEdit);
  EXPECT_EQ(D->Columns()->Items(0)->Width(), 120);
  EXPECT_EQ(D->WidthSlider->Position(), 64);
  EXPECT_EQ(Grid->ColWidths(0), 64);
  EXPECT_EQ(Designer.Modifications, 0);
}

// Alt with a letter presses the control it marks from every control, the title memo
// included (which types no letter for it): Alt+A is Apply, which first commits the title
// typed just before. On the Rows page, Alt+A is "Add rows if necessary", the page's own.
TEST_F(DialogTest, AcceleratorsWorkFromTheTitleMemo) {
  AddGridColumn("Unit");
  Open();
  QWidget* Memo = vcl::WidgetOf(D->ColumnNameMemo);
  FocusTo(D->ColumnNameMemo);
  // The caret lands on the empty line after "Unit", so "Price" becomes a second line and the title
  // reads "Unit,Price", not "UnitPrice".
  QTest::keyClick(Memo, Qt::Key_End, Qt::ControlModifier);
  Type(D->ColumnNameMemo, "Price");
  const std::string Typed = D->ColumnNameMemo->Lines()->CommaText();
  ASSERT_EQ(Typed, "Unit,Price");
  ASSERT_TRUE(D->ApplyButton->Enabled());
  QTest::keyClick(Memo, Qt::Key_A, Qt::AltModifier);
  // The counter stands for Apply here: nothing before this key has told the designer of a change.
  EXPECT_EQ(Designer.Modifications, 1) << "Apply ran";
  EXPECT_FALSE(D->ApplyButton->Enabled());
  // The memo still had the focus when the key came, so the grid has the new title only if it was
  // committed before Apply copied the columns.
  EXPECT_EQ(Grid->Columns()->Items(0)->Lines()->CommaText(), Typed);
  // A letter that marks nothing types nothing either.
  FocusTo(D->ColumnNameMemo);
  QTest::keyClick(Memo, Qt::Key_Q, Qt::AltModifier);
  EXPECT_EQ(D->ColumnNameMemo->Lines()->CommaText(), Typed);
  // Alt+N adds a column from the memo.
  QTest::keyClick(Memo, Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(D->Columns()->Count(), 2);
  // The Rows page's own Alt+A comes before Apply.
  D->Tabs->SetPageIndex(2);
  D->LoadCellsCheckBox->SetChecked(true);
  FocusTo(D->HeightEdit);
  // The state is read first because the test asks only that the key flips it, whichever way it
  // stood.
  const bool AddRows = D->AddRowsCheckBox->Checked();
  QTest::keyClick(vcl::WidgetOf(D->HeightEdit), Qt::Key_A, Qt::AltModifier);
  EXPECT_NE(D->AddRowsCheckBox->Checked(), AddRows);
  EXPECT_EQ(Designer.Modifications, 1) << "no second Apply";
}

// A title of megabytes (a form written by a program) opens at once: the memo shows it cut,
// read-only, with a hint that says why, and nothing the dialog does changes it; the next
// column's title is editable again.
TEST_F(DialogTest, AGiantTitleIsShownCutAndKeptWhole) {
  // 1 << 20 is 1048576 characters in a single line.
  const std::string Giant(1 << 20, 'x');
  // The second line does not appear in the cut text, so it shows whether the whole title is kept
  // or only the part on view.
  AddGridColumn(Giant + "|second line");
  AddGridColumn("Price");
  Open();
  vcl::TMemo* Memo = D->ColumnNameMemo;
  EXPECT_TRUE(Memo->ReadOnly());
  EXPECT_NE(Memo->Hint().find("too long to edit here"), std::string::npos) << Memo->Hint();
  ASSERT_EQ(Memo->Lines()->Count(), 1);
  EXPECT_EQ(Memo->Lines()->Strings(0),
            std::string(orvik::TEditColumnsDialog::kLongestEditedTitle, 'x') + "...");
  FocusTo(Memo);
  Type(Memo, "typed");
  // The click takes the focus from the memo and then applies. If the exit handler wrote back what
  // the memo shows, the grid would end up with the cut title.
  ClickOn(D->OkButton);
  EXPECT_EQ(Designer.Modifications, 1);
  ASSERT_EQ(Grid->Columns()->Items(0)->Lines()->Count(), 2);
  EXPECT_EQ(Grid->Columns()->Items(0)->Lines()->Strings(0), Giant);
  EXPECT_EQ(Grid->Columns()->Items(0)->Lines()->Strings(1), "second line");

  // Closes the first dialog and makes a new one from the grid as OK left it.
  Open();
  D->ColumnsListBox->SetItemIndex(1);
  D->ColumnsListBoxClick(D->ColumnsListBox);
  // The old pointer went with the first dialog, so the memo is fetched again.
  Memo = D->ColumnNameMemo;
  EXPECT_FALSE(Memo->ReadOnly());
  EXPECT_EQ(Memo->Hint(), "");
  EXPECT_EQ(Memo->Lines()->CommaText(), "Price");
}

}  // namespace coltest
