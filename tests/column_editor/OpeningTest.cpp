// The opening sequence: what the dialog shows of the working copy and the grid, and
// that showing it changes nothing.

#include <string>
#include <utility>
#include <vector>

#include "DialogFixture.h"

namespace coltest {

using namespace orvik;

TEST(OneLine, JoinsTheLinesWithUnderscores) {
  struct Case {
    std::vector<std::string> Lines;
    std::string Joined;
  };
  // Empty lines keep their separators: "", "a" and "" give "_a_". No lines at all give an empty
  // string, which is how a column without a title is listed.
  const Case Cases[] = {
      {{}, ""}, {{"Unit"}, "Unit"}, {{"Unit", "Price"}, "Unit_Price"}, {{"", "a", ""}, "_a_"}};
  for (const Case& C : Cases) {
    vcl::TStringList L;
    for (const std::string& S : C.Lines) L.Add(S);
    EXPECT_EQ(TEditColumnsDialog::OneLine(&L), C.Joined);
  }
}

// An empty list is a valid start: the dialog opens with index -1 and the column pages disabled,
// and the focus goes to the list.
TEST_F(DialogTest, AGridWithoutColumnsOpensEmptyWithThePagesAndDeleteAndApplyDisabled) {
  Open();
  EXPECT_EQ(D->Caption(), "Columns property editor - OrvikGrid1");
  EXPECT_EQ(D->ColumnsListBox->Items()->Count(), 0);
  EXPECT_EQ(D->ColumnIndex(), -1);
  EXPECT_FALSE(D->HeadingPagePanel->Enabled());
  EXPECT_FALSE(D->ContentsPagePanel->Enabled());
  EXPECT_FALSE(D->DeleteButton->Enabled());
  EXPECT_FALSE(D->ApplyButton->Enabled());
  EXPECT_EQ(D->Tabs->PageIndex(), 0);
  // Change tracking is on once the dialog is shown, so Apply is disabled because nothing has
  // changed, not because changes go unnoticed.
  EXPECT_TRUE(D->TrackChanges());
  EXPECT_TRUE(D->ColumnsListBox->Focused());
}

// The column pages' handlers all ask for the shown column first; with none shown, each
// of them, fired as its control would fire it, touches nothing.
TEST_F(DialogTest, WithNoColumnShownTheColumnPagesHandlersTouchNothing) {
  Open();
  ASSERT_EQ(D->ColumnIndex(), -1);
  D->ColumnNameMemo->SetModified(true);  // so that leaving the memo would write a title
  using THandler = void (TEditColumnsDialog::*)(vcl::TObject*);
  // Each handler is paired with the control that would send the event. The two font dialog buttons
  // are passed as null, and no font dialog answer is scripted, since the handlers are to return
  // before they ask for one.
  const std::pair<THandler, vcl::TObject*> Handlers[] = {
      {&TEditColumnsDialog::ColumnNameMemoExit, D->ColumnNameMemo},
      {&TEditColumnsDialog::WidthEditExit, D->WidthEdit},
      {&TEditColumnsDialog::WidthSliderChange, D->WidthSlider},
      {&TEditColumnsDialog::TitleFontNamesComboChange, D->TitleFontNamesCombo},
      {&TEditColumnsDialog::TitleFontSizeEditExit, D->TitleFontSizeEdit},
      {&TEditColumnsDialog::TitleFontStyleClick, D->TitleBoldButton},
      {&TEditColumnsDialog::TitleColorPickChange, D->TitleColorPick},
      {&TEditColumnsDialog::ChangeTitleFontButtonClick, nullptr},
      {&TEditColumnsDialog::AlignButtonClick, D->TitleCenterAlignButton},
      {&TEditColumnsDialog::VerticalAlignButtonClick, D->TitleBottomAlignButton},
      {&TEditColumnsDialog::BevelButtonClick, D->InnerRaisedButton},
      {&TEditColumnsDialog::BorderWidthEditExit, D->BorderWidthEdit},
      {&TEditColumnsDialog::BevelWidthEditExit, D->BevelWidthEdit},
      {&TEditColumnsDialog::ColumnClipStyleComboChange, D->ColumnClipStyleCombo},
      {&TEditColumnsDialog::ColumnFontNamesComboChange, D->ColumnFontNamesCombo},
      {&TEditColumnsDialog::ColumnFontSizeEditExit, D->ColumnFontSizeEdit},
      {&TEditColumnsDialog::ColumnFontStyleClick, D->ColumnItalicButton},
      {&TEditColumnsDialog::ChangeColumnFontButtonClick, nullptr},
      {&TEditColumnsDialog::ControlTypeComboChange, D->ControlTypeCombo},
      {&TEditColumnsDialog::CheckBoxStyleClick, D->PlainCheckBoxButton},
      {&TEditColumnsDialog::CheckBoxCheckedClick, D->CheckBoxChecked},
  };
  // The handlers are called through member pointers, as the disabled pages would not let clicks or
  // keys reach their controls.
  for (const auto& [Handler, Sender] : Handlers) EXPECT_NO_THROW((D.get()->*Handler)(Sender));
  EXPECT_EQ(D->Columns()->Count(), 0);
  EXPECT_EQ(D->ColumnsListBox->Items()->Count(), 0);
  // Still disabled after the whole round, so none of the handlers has changed the working copy
  // either.
  EXPECT_FALSE(D->ApplyButton->Enabled());
  EXPECT_EQ(Designer.Modifications, 0);
}

// The definitions, the grid's own sizes and the row colours are given values that differ from each
// other, so each control shows where its value comes from.
TEST_F(DialogTest, OpeningShowsTheFirstColumnAndTheRowsAndChangesNothing) {
  AddGridColumn("Unit|Price")->SetWidth(80);
  // A column without title lines still takes up an item in the list, shown as an empty string, so
  // list and columns keep the same indexes.
  AddGridColumn("");
  // The grid's column is 450 wide while its definition says 80: the edit box is to show the
  // definition, the slider the grid.
  Grid->SetColWidths(0, 450);
  Grid->SetRowHeights(2, 500);
  // Only the odd rows' colour is switched on, so its combo is enabled and the even rows' combo is
  // not, though both show their colour.
  Grid->Columns()->SetUseOddRowColor(true);
  Grid->Columns()->SetOddRowColor(vcl::clYellow);
  Grid->Columns()->SetEvenRowColor(0x00123456);  // a colour without a name
  Open();
  ASSERT_EQ(D->ColumnsListBox->Items()->Count(), 2);
  EXPECT_EQ(D->ColumnsListBox->Items()->Strings(0), "Unit_Price");
  EXPECT_EQ(D->ColumnsListBox->Items()->Strings(1), "");
  EXPECT_EQ(D->ColumnIndex(), 0);
  EXPECT_EQ(D->ColumnsListBox->ItemIndex(), 0);
  EXPECT_EQ(D->ColumnNameMemo->Lines()->CommaText(), "Unit,Price");
  EXPECT_EQ(D->WidthEdit->Text(), "80");
  EXPECT_TRUE(D->WidthSlider->Enabled());
  EXPECT_EQ(D->WidthSlider->Position(), 400);  // the grid's 450 at the slider's end
  // The slider stops at 400, and placing it there must not write 400 back to the grid.
  EXPECT_EQ(Grid->ColWidths(0), 450);
  // Rows 0 to 4, row 0 shown; a 500-pixel row keeps its height.
  EXPECT_EQ(D->RowNumberCombo->ItemCount(), 5);
  EXPECT_EQ(D->RowNumberCombo->ItemIndex(), 0);
  EXPECT_EQ(D->RowHeights().size(), 5u);
  EXPECT_EQ(D->RowHeights()[2], 500);
  EXPECT_EQ(Grid->RowHeights(2), 500);
  EXPECT_TRUE(D->OddRowColorCombo->Enabled());
  EXPECT_EQ(D->OddRowColorCombo->Text(), "clYellow");
  EXPECT_FALSE(D->EvenRowColorCombo->Enabled());
  // A colour without a name is offered by its number, after the named ones.
  EXPECT_EQ(D->EvenRowColorCombo->ItemIndex(), D->ColorNames()->Count());
  // The number is written as a dollar sign and eight hexadecimal digits, and GetComboColor below
  // has to turn the item back into the same colour.
  EXPECT_EQ(D->EvenRowColorCombo->Text(), "$00123456");
  EXPECT_EQ(D->GetComboColor(D->EvenRowColorCombo), 0x00123456);
  // The odd rows' colour has a name, so its combo holds the named colours and no extra item.
  EXPECT_EQ(D->OddRowColorCombo->ItemCount(), D->ColorNames()->Count()) << "only where needed";
  // Loading is off: the data-file controls are disabled, their values stay.
  EXPECT_FALSE(D->FileNameEdit->Enabled());
  EXPECT_FALSE(D->FileOpenButton->Enabled());
  EXPECT_FALSE(D->StripLeadingCheckBox->Enabled());
  EXPECT_TRUE(D->StripLeadingCheckBox->Checked());
  EXPECT_FALSE(D->ApplyButton->Enabled());
  EXPECT_EQ(Designer.Modifications, 0);
}

TEST_F(DialogTest, RowsAbove400AndAColumnBeyondTheGridShowOnTheirControls) {
  // Six definitions, c0 to c5, for a grid of five columns, so the last has no grid column to
  // resize.
  for (int I = 0; I < 6; ++I) AddGridColumn("c" + std::to_string(I));
  Open();
  D->ColumnsListBox->SetItemIndex(5);
  D->ColumnsListBoxClick(D->ColumnsListBox);
  EXPECT_FALSE(D->WidthSlider->Enabled());  // column 5 is not below ColCount 5
  // Row 3 is selected before the height is entered, because the exit handler stores the height
  // under the selected row.
  D->RowNumberCombo->SetItemIndex(3);
  D->HeightEdit->SetText("500");
  D->HeightEditExit(D->HeightEdit);
  // Going to row 0 and back makes the dialog fill the box from the stored heights. Without this
  // the 500 could simply be the text typed above.
  D->RowNumberCombo->SetItemIndex(0);
  D->RowNumberComboChange(D->RowNumberCombo);
  D->RowNumberCombo->SetItemIndex(3);
  D->RowNumberComboChange(D->RowNumberCombo);
  EXPECT_EQ(D->HeightEdit->Text(), "500");
  // The slider stops at its end, 400, while the box and the stored height keep 500.
  EXPECT_EQ(D->HeightSlider->Position(), 400);
  EXPECT_EQ(D->RowHeights()[3], 500);
  EXPECT_NE(Grid->RowHeights(3), 500);  // the grid takes it on Apply
}

TEST_F(DialogTest, ShowingAgainStartsFromEmptyLists) {
  AddGridColumn("a");
  AddGridColumn("b");
  Open();
  // The form's show handler runs a second time on the same dialog. If it did not empty the lists
  // first, they would double: four columns instead of two, six clip styles instead of three.
  D->FormShow(D.get());
  EXPECT_EQ(D->ColumnsListBox->Items()->Count(), 2);
  EXPECT_EQ(D->ColumnClipStyleCombo->Items()->Count(), 3);
  EXPECT_EQ(D->ControlTypeCombo->Items()->Count(), 2);
  EXPECT_EQ(D->OddRowColorCombo->Items()->Count(), D->ColorNames()->Count());
  EXPECT_EQ(D->RowNumberCombo->ItemCount(), 5);
}

TEST_F(DialogTest, EnumerationValuesOutOfRangeShowNothingAndWriteNothing) {
  TColumn* C = AddGridColumn("odd");
  // Values a form may hold that name no member.
  C->SetColumnClipStyle(static_cast<TClipStyle>(7));
  C->SetControlType(static_cast<TControlType>(5));
  C->SetTitleAlignment(static_cast<vcl::TAlignment>(9));
  C->SetColumnAlignment(static_cast<vcl::TAlignment>(200));
  C->SetTitleVAlignment(static_cast<TVAlignment>(4));
  C->SetColumnVAlignment(static_cast<TVAlignment>(3));
  // bvSpace is a proper bevel value, unlike the numbers above, but neither inner bevel button
  // stands for it, so both must stay up.
  C->SetInnerBevel(vcl::bvSpace);
  Open();
  EXPECT_EQ(D->ColumnClipStyleCombo->ItemIndex(), -1);
  EXPECT_EQ(D->ControlTypeCombo->ItemIndex(), -1);
  // With no known control type the notebook shows page 0.
  EXPECT_EQ(D->ControlOptionsNotebook->PageIndex(), 0);
  for (vcl::TSpeedButton* B :
       {D->TitleLeftAlignButton, D->TitleCenterAlignButton, D->TitleRightAlignButton,
        D->ColumnLeftAlignButton, D->ColumnCenterAlignButton, D->ColumnRightAlignButton,
        D->TitleTopAlignButton, D->TitleVCenterAlignButton, D->TitleBottomAlignButton,
        D->ColumnTopAlignButton, D->ColumnVCenterAlignButton, D->ColumnBottomAlignButton,
        D->InnerRaisedButton, D->InnerLoweredButton})
    EXPECT_FALSE(B->Down()) << B->Name();
  // The working copy must keep the odd numbers as they are: opening the dialog must not replace
  // them by a default.
  TColumn* W = D->Columns()->Items(0);
  EXPECT_EQ(W->ColumnClipStyle(), 7);
  EXPECT_EQ(W->ControlType(), 5);
  EXPECT_EQ(W->TitleAlignment(), 9);
  EXPECT_EQ(W->TitleVAlignment(), 4);
  EXPECT_FALSE(D->ApplyButton->Enabled());
  // A group left without a down button still takes a click as a group.
  ClickOn(D->TitleRightAlignButton);
  EXPECT_TRUE(D->TitleRightAlignButton->Down());
  // A click replaces the odd value 9 with a proper one, so the column can still be edited.
  EXPECT_EQ(W->TitleAlignment(), vcl::taRightJustify);
}

TEST_F(DialogTest, AStyleOutOfRangeOnACheckBoxColumnLeavesEveryStyleButtonUp) {
  TColumn* C = AddGridColumn("check");
  C->SetControlType(ctCheckBox);
  C->SetCheckBoxStyle(static_cast<TCheckBoxStyle>(8));
  Open();
  // The control type is valid, so the check box page is shown although the style on it is not.
  EXPECT_EQ(D->ControlOptionsNotebook->PageIndex(), 1);
  for (vcl::TSpeedButton* B :
       {D->StandardCheckBoxButton, D->CheckMarkCheckBoxButton, D->PlainCheckBoxButton})
    EXPECT_FALSE(B->Down()) << B->Name();
  EXPECT_EQ(D->Columns()->Items(0)->CheckBoxStyle(), 8);
}

TEST_F(DialogTest, AMillionRowsAreOfferedWithoutAStringPerRow) {
  Grid->SetRowCount(1000000);
  Open();
  EXPECT_EQ(D->RowNumberCombo->ItemCount(), 1000000);
  // The items stay empty while the count is a million: ItemText makes a row's text when it is
  // asked for.
  EXPECT_EQ(D->RowNumberCombo->Items()->Count(), 0);
  EXPECT_EQ(D->RowNumberCombo->ItemText(999999), "999999");
  EXPECT_EQ(D->RowHeights().size(), 1000000u);
  // Rows count from 0, so this is the last of the million.
  D->RowNumberCombo->SetItemIndex(999999);
  D->RowNumberComboChange(D->RowNumberCombo);
  // Nothing has been edited, so the box must show the height the grid itself reports for that row.
  EXPECT_EQ(D->HeightEdit->Text(), vcl::IntToStr(Grid->RowHeights(999999)));
}

}  // namespace coltest
