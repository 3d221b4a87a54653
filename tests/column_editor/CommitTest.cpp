// The Columns property editor and the commit of the column editor's dialog to the grid:
// what Apply, OK and Cancel write into the grid, when the designer hears of it, the check
// of the data file, and a form that orvik-columns saved read back into a fresh grid.

#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/orvik-columns/FormDocument.h"
#include "column_editor/OrvikDlg.h"
#include "column_model/OrvikCol.h"
#include "grid/OrvikGrd.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Forms.h"
#include "platform/designer/DesignIntf.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/Streams.h"
#include "platform/streaming/TypInfo.h"
#include "tests/orvik_grid/GridTestUtil.h"

using namespace vcl;
using namespace orvik;
using orvik_test::TTempDir;
using orvik_test::TTestGrid;
using orvik_test::WriteFile;

namespace {

// The property is looked up by name in the grid's class information, and each editor in these
// tests is built on the result.
const TPropInfo* ColumnsProp() { return ClassInfoOf<TOrvikGrid>()->FindProperty("Columns"); }

// The dialogs of the column editor that exist now (Edit makes them owned by Application).
std::vector<TEditColumnsDialog*> OpenDialogs() {
  // The cast skips whatever else Application owns, so callers can check the exact number of
  // dialogs.
  std::vector<TEditColumnsDialog*> Found;
  for (int i = 0; i < Application->ComponentCount(); ++i)
    if (auto* D = dynamic_cast<TEditColumnsDialog*>(Application->Components(i))) Found.push_back(D);
  return Found;
}

// A grid on a form, with ColCount 5, one fixed row and four body rows, an editor of its
// Columns property and a designer that counts Modified.
class Commit : public ::testing::Test {
protected:
  // Host owns the grid, which is why Grid is a plain pointer and is never deleted here. The
  // designer is made for Host and the editor for both the designer and the grid, so they have to
  // be built in this order.
  void SetUp() override {
    Application->Initialize();
    Host = std::make_unique<TForm>(nullptr);
    Host->SetBounds(0, 0, 600, 400);
    Grid = new TTestGrid(Host.get());
    Grid->SetName("Grid1");
    Grid->SetParent(Host.get());
    Grid->SetBounds(0, 0, 600, 400);
    Grid->SetColCount(5);
    Grid->SetRowCount(5);
    Designer = std::make_unique<TRecordingDesigner>(Host.get());
    Editor = std::make_unique<TColumnsPropertyEditor>(
        Designer.get(), std::vector<TPersistent*>{Grid}, ColumnsProp());
  }
  void TearDown() override {
    // Each object was given a pointer to the one released after it: the dialog to the editor, the
    // editor to the designer, the designer to the form. Releasing them in this order leaves no
    // pointer to a dead object, and the grid goes last, with Host.
    Dialog.reset();
    Editor.reset();
    Designer.reset();
    Host.reset();
  }

  // Count definitions in the grid's own list, titled "C0", "C1", ..., 40, 50, ... wide, and
  // the grid's columns as wide as their definitions (as an Apply leaves them).
  void Define(int Count) {
    // C ends with each turn of the loop and List ends with the method, so the fixture relies on
    // Add and SetColumns taking copies. Definition i is 40 + 10 * i wide: Define(3) gives 40, 50
    // and 60.
    TColumns List;
    for (int i = 0; i < Count; ++i) {
      TColumn C;
      C.Lines()->Add("C" + std::to_string(i));
      C.SetWidth(40 + 10 * i);
      List.Add(&C);
      // Definitions may outnumber the grid's columns, so only widths of columns that exist are
      // set.
      if (i < Grid->ColCount()) Grid->SetColWidths(i, 40 + 10 * i);
    }
    Grid->SetColumns(&List);
  }

  // The dialog as Edit opens it (widths first, then the working copy), shown without the
  // modal loop so that a test can drive it.
  TEditColumnsDialog* Open() {
    // The widths must be copied before SetFColumns, or the working copy would start from the old
    // ones. The loop stops at the shorter of the two lists, because a definition past ColCount has
    // no grid column to read.
    for (int i = 0; i < Grid->Columns()->Count() && i < Grid->ColCount(); ++i)
      Grid->Columns()->Items(i)->SetWidth(Grid->ColWidths(i));
    Dialog = std::make_unique<TEditColumnsDialog>(Application, Editor.get());
    Dialog->SetFColumns(Grid->Columns());
    Dialog->Show();
    return Dialog.get();
  }

  // Fills only the rows below the fixed ones. Tests use it to see later whether an Apply cleared
  // the cells, replaced them from a file or left them alone.
  void FillBody(const std::string& Text) {
    for (int r = Grid->FixedRows(); r < Grid->RowCount(); ++r)
      for (int c = 0; c < Grid->ColCount(); ++c) Grid->SetCells(c, r, Text);
  }

  std::unique_ptr<TForm> Host;
  TTestGrid* Grid = nullptr;
  std::unique_ptr<TRecordingDesigner> Designer;
  std::unique_ptr<TColumnsPropertyEditor> Editor;
  std::unique_ptr<TEditColumnsDialog> Dialog;
};

// ---- the property editor -------------------------------------------------------------------

TEST_F(Commit, TheValueCellShowsTheTypeNameAndOffersOnlyTheDialog) {
  EXPECT_EQ(Editor->GetValue(), "(TColumns)");
  EXPECT_EQ(Editor->GetAttributes(), (TPropertyAttributes{paDialog, paReadOnly}));
}

TEST_F(Commit, EditOnAComponentThatIsNoOrvikGridOpensNothing) {
  TStringGrid Plain(Host.get());
  // The property information comes from TOrvikGrid while the component is a plain string grid, so
  // Edit has to look at the component itself to notice the mismatch.
  TColumnsPropertyEditor Other(Designer.get(), {&Plain}, ColumnsProp());
  const int Before = Application->ComponentCount();
  Other.Edit();  // would wait for ever in the modal loop if it opened the dialog
  EXPECT_EQ(Application->ComponentCount(), Before);
  EXPECT_EQ(Designer->ModifiedCount(), 0);
}

// Runs Edit; Act gets the open dialog once it shows, inside the modal loop.
void EditAndThen(TColumnsPropertyEditor& Editor, std::function<void(TEditColumnsDialog*)> Act) {
  // Stays false if Edit returns without ever running an event loop, so the check after Edit
  // catches a dialog that was not shown modally.
  bool Acted = false;
  // The timer is queued before Edit because Edit blocks until the dialog closes. It fires once the
  // modal loop handles events, and Act must then close the dialog, or Edit does not return.
  QTimer::singleShot(0, [&] {
    const std::vector<TEditColumnsDialog*> Open = OpenDialogs();
    ASSERT_EQ(Open.size(), 1u);
    Acted = true;
    Act(Open.front());
  });
  Editor.Edit();
  EXPECT_TRUE(Acted);
  EXPECT_TRUE(OpenDialogs().empty()) << "Edit frees its dialog";
}

TEST_F(Commit, EditCopiesTheGridsWidthsIntoTheDefinitionsAndKeepsThemOnCancel) {
  Define(3);
  // Define made this column 50 wide, so 123 can only come from the grid.
  Grid->SetColWidths(1, 123);  // dragged in the designer
  EditAndThen(*Editor, [&](TEditColumnsDialog* D) {
    EXPECT_EQ(D->Columns()->Items(1)->Width(), 123);
    EXPECT_EQ(D->WidthEdit->Text(), std::to_string(Grid->ColWidths(0))) << "column 0 is shown";
    D->CancelButton->Click();
  });
  // Cancel drops the working copy, but the widths were written to the grid's own definitions
  // before the dialog opened, so they stay. This counts as no modification for the designer.
  EXPECT_EQ(Grid->Columns()->Items(1)->Width(), 123);
  EXPECT_EQ(Grid->Columns()->Items(0)->Width(), Grid->ColWidths(0));
  EXPECT_EQ(Designer->ModifiedCount(), 0);
}

TEST_F(Commit, EditLeavesWidthsOfColumnsBeyondColCountAlone) {
  Define(7);  // ColCount 5: definitions 5 and 6 have no grid column
  EditAndThen(*Editor, [](TEditColumnsDialog* D) { D->CancelButton->Click(); });
  // Define set these to 40 + 10 * 5 = 90 and 40 + 10 * 6 = 100, and neither may be overwritten by
  // a width read past the grid's last column.
  EXPECT_EQ(Grid->Columns()->Items(5)->Width(), 90);
  EXPECT_EQ(Grid->Columns()->Items(6)->Width(), 100);
}

TEST_F(Commit, OkInsideEditAppliesOnceAndClosesTheDialog) {
  Define(2);
  FillBody("x");
  EditAndThen(*Editor, [](TEditColumnsDialog* D) {
    // This changes the working copy only, so the 77 found in the grid afterwards shows that OK
    // applied it.
    D->Columns()->Items(0)->SetWidth(77);
    D->OkButton->Click();
  });
  EXPECT_EQ(Grid->ColWidths(0), 77);
  // No data file is loaded, so applying clears the body, including the "x" put there before.
  EXPECT_EQ(Grid->Cells(0, 1), "");
  EXPECT_EQ(Designer->ModifiedCount(), 1);
}

// ---- what Apply writes into the grid ---------------------------------------------------------

struct TColCountCase {
  // Defined is the number of definitions, ColCount the grid's count before Apply and Expected its
  // count afterwards.
  int Defined, ColCount, Expected;
};

// Combines the grid fixture with a parameter, so each case starts from a fresh form, grid and
// editor.
class CommitColCount : public Commit, public ::testing::WithParamInterface<TColCountCase> {};

// The result is the larger of the two counts. Six definitions on four columns give 6, while two on
// five leave 5, and no definitions at all leave the grid's two columns.
TEST_P(CommitColCount, IsRaisedToTheDefinitionsAndNeverLowered) {
  const TColCountCase Case = GetParam();
  Grid->SetColCount(Case.ColCount);
  // Every column gets its own width, so one that was wrongly touched shows up. With two
  // definitions on five columns the widths end as 100, 101, 32, 33, 34.
  for (int c = 0; c < Case.ColCount; ++c) Grid->SetColWidths(c, 30 + c);
  Define(Case.Defined);
  Open();
  for (int i = 0; i < Case.Defined; ++i) Dialog->Columns()->Items(i)->SetWidth(100 + i);
  Dialog->ApplyButtonClick(Dialog->ApplyButton);

  EXPECT_EQ(Grid->ColCount(), Case.Expected);
  for (int c = 0; c < Grid->ColCount(); ++c)
    EXPECT_EQ(Grid->ColWidths(c), c < Case.Defined ? 100 + c : 30 + c) << "column " << c;
  ASSERT_EQ(Grid->Columns()->Count(), Case.Defined);
  for (int i = 0; i < Case.Defined; ++i) {
    EXPECT_EQ(Grid->Columns()->Items(i)->Width(), 100 + i);
    EXPECT_EQ(Grid->Columns()->Items(i)->Lines()->Text(), "C" + std::to_string(i) + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommitColCount,
                         ::testing::Values(TColCountCase{6, 4, 6}, TColCountCase{2, 5, 5},
                                           TColCountCase{3, 3, 3}, TColCountCase{0, 2, 2}));

TEST_F(Commit, ApplyKeepsTheGridsOwnListApartFromTheWorkingCopy) {
  Define(2);
  Open();
  Dialog->ApplyButtonClick(Dialog->ApplyButton);
  // Changed after the Apply, so it must stay in the dialog. If the grid shared the column objects,
  // its definition would follow to 55 without another Apply.
  Dialog->Columns()->Items(0)->SetWidth(55);
  EXPECT_NE(Grid->Columns()->Items(0), Dialog->Columns()->Items(0));
  EXPECT_NE(Grid->Columns()->Items(0)->Width(), 55);
}

TEST_F(Commit, ApplyWritesTheRowHeightsTypedForEachRow) {
  Open();
  // Setting the index or the text from a program does not run the dialog's handlers for a user's
  // choice, so the test calls them itself: the change handler to switch to the row, the exit
  // handler to take over the typed height.
  for (int Row : {0, 2, 4}) {
    Dialog->RowNumberCombo->SetItemIndex(Row);
    Dialog->RowNumberComboChange(Dialog->RowNumberCombo);
    Dialog->HeightEdit->SetText(std::to_string(30 + Row));
    Dialog->HeightEditExit(Dialog->HeightEdit);
  }
  // Row 1 is never typed in, so its height serves as the default that rows 2 and, after Apply, 3
  // are compared with.
  const int Default = Grid->RowHeights(1);
  EXPECT_EQ(Grid->RowHeights(2), Default) << "a typed height waits for Apply";
  Dialog->ApplyButtonClick(Dialog->ApplyButton);
  EXPECT_EQ(Grid->RowHeights(0), 30);
  EXPECT_EQ(Grid->RowHeights(1), Default);
  EXPECT_EQ(Grid->RowHeights(2), 32);
  EXPECT_EQ(Grid->RowHeights(3), Default);
  EXPECT_EQ(Grid->RowHeights(4), 34);
}

// The heights were read when the dialog opened; rows the grid gained or lost since then
// must neither be read past the list nor be made up.
TEST_F(Commit, RowHeightsOnlyReachTheRowsBothTheGridAndTheListHave) {
  Open();
  Dialog->RowNumberCombo->SetItemIndex(1);
  Dialog->RowNumberComboChange(Dialog->RowNumberCombo);
  Dialog->HeightEdit->SetText("44");
  Dialog->HeightEditExit(Dialog->HeightEdit);

  // The dialog read five heights and the grid now has eight rows. Apply may write rows 0 to 4
  // only, so the 61 set on row 7 has to survive.
  Grid->SetRowCount(8);
  Grid->SetRowHeights(7, 61);
  Dialog->ApplyButtonClick(Dialog->ApplyButton);
  EXPECT_EQ(Grid->RowCount(), 8);
  EXPECT_EQ(Grid->RowHeights(1), 44);
  EXPECT_EQ(Grid->RowHeights(7), 61);
  EXPECT_EQ(Dialog->RowHeights().size(), 8u) << "the list is read again after Apply";

  // Now the list is the longer one, with eight heights for three rows. Writing all of them would
  // go past the grid's last row, and the row count must not grow back.
  Grid->SetRowCount(3);
  Dialog->ApplyButtonClick(Dialog->ApplyButton);
  EXPECT_EQ(Grid->RowCount(), 3);
  EXPECT_EQ(Grid->RowHeights(1), 44);
}

TEST_F(Commit, ApplyClearsTheBodyCellsWhenNothingIsLoaded) {
  Define(2);
  FillBody("old");
  // Row 0 is fixed, so its title must outlive the clearing that starts at row 1.
  Grid->SetCells(1, 0, "title");
  Open();
  Dialog->ApplyButtonClick(Dialog->ApplyButton);
  for (int r = 1; r < Grid->RowCount(); ++r)
    for (int c = 0; c < Grid->ColCount(); ++c) EXPECT_EQ(Grid->Cells(c, r), "") << c << "," << r;
  EXPECT_EQ(Grid->Cells(1, 0), "title");
}

TEST_F(Commit, ApplyReloadsTheDataFileAndOffersTheRowsItAdded) {
  TTempDir Dir;
  const std::string Data = Dir.File("cells.csv");
  // Six lines do not fit the four body rows, so the grid has to grow. The value "old?" differs
  // from the "old" filled in below, so an exact match shows the cell came from the file.
  WriteFile(Data, "a1,b1\nold?,b2\na3,b3\na4,b4\na5,b5\na6,b6\n");
  Define(2);
  FillBody("old");
  Open();
  // A row other than the first is chosen, so that refilling the row list after the load would be
  // noticed if it lost the selection.
  Dialog->RowNumberCombo->SetItemIndex(3);
  Dialog->RowNumberComboChange(Dialog->RowNumberCombo);
  Dialog->Columns()->SetDataFileName(Data);
  Dialog->Columns()->SetAddRows(true);
  Dialog->Columns()->SetLoadData(true);
  // Setting up the grid may already have repainted it, so only the increase caused by Apply is
  // checked.
  const int Repaints = Grid->Repaints;
  Dialog->ApplyButtonClick(Dialog->ApplyButton);

  EXPECT_EQ(Grid->RowCount(), 7) << "one fixed row and six lines";
  EXPECT_EQ(Grid->Cells(0, 1), "a1");
  EXPECT_EQ(Grid->Cells(0, 2), "old?");
  EXPECT_EQ(Grid->Cells(1, 6), "b6");
  EXPECT_EQ(Grid->Cells(2, 1), "") << "a column the file does not fill is cleared";
  EXPECT_GT(Grid->Repaints, Repaints);
  EXPECT_EQ(Dialog->RowNumberCombo->ItemCount(), 7);
  EXPECT_EQ(Dialog->RowHeights().size(), 7u);
  EXPECT_EQ(Dialog->RowNumberCombo->ItemIndex(), 3) << "the row shown before stays shown";
}

TEST_F(Commit, OkWithoutAnyChangeStillApplies) {
  Define(1);
  FillBody("old");
  Open();
  // With nothing changed the Apply button is off, yet OK must not depend on it: the cleared cell
  // and the one notice below show that it applied.
  EXPECT_FALSE(Dialog->ApplyButton->Enabled());
  Dialog->OkButtonClick(Dialog->OkButton);
  EXPECT_EQ(Grid->Cells(0, 1), "");
  EXPECT_EQ(Designer->ModifiedCount(), 1);
  EXPECT_EQ(Dialog->ModalResult(), mrOk);
}

TEST_F(Commit, ApplyDisablesApplyAndShowsTheGridsNewWidthOnTheSlider) {
  Define(2);
  Open();
  // Changing the text is enough to enable Apply; the exit handler then takes the number over into
  // the working copy. Column 0 of the grid is still 40 wide, and that is what the slider shows
  // until Apply.
  Dialog->WidthEdit->SetText("150");
  EXPECT_TRUE(Dialog->ApplyButton->Enabled());
  Dialog->WidthEditExit(Dialog->WidthEdit);
  EXPECT_NE(Dialog->WidthSlider->Position(), 150) << "the slider follows the grid, not the box";
  Dialog->ApplyButtonClick(Dialog->ApplyButton);
  EXPECT_FALSE(Dialog->ApplyButton->Enabled());
  EXPECT_EQ(Grid->ColWidths(0), 150);
  EXPECT_EQ(Dialog->WidthSlider->Position(), 150);
  EXPECT_EQ(Dialog->ModalResult(), mrNone) << "Apply keeps the dialog open";
}

// ---- when the designer hears of it -------------------------------------------------------------

struct TNoticeCase {
  // Name becomes the test's suffix, Steps are played in order by the test body, and Modified is
  // the number of notices expected at the end.
  const char* Name;
  std::vector<std::string> Steps;
  int Modified;
};

class CommitNotice : public Commit, public ::testing::WithParamInterface<TNoticeCase> {};

// Steps run against one open dialog, so the notices add up. An "edit" goes straight to the working
// copy and brings no notice of its own.
TEST_P(CommitNotice, TheDesignerIsToldOncePerApplyOrOkAndForEverySliderMove) {
  Define(2);
  Open();
  for (const std::string& Step : GetParam().Steps) {
    // The handlers are called directly instead of clicking the buttons, so a second "apply" runs
    // even though the first one disabled the Apply button.
    if (Step == "apply") Dialog->ApplyButtonClick(Dialog->ApplyButton);
    else if (Step == "ok") Dialog->OkButtonClick(Dialog->OkButton);
    else if (Step == "cancel") Dialog->CancelButtonClick(Dialog->CancelButton);
    else if (Step == "edit") Dialog->Columns()->Items(1)->SetWidth(99);
    else if (Step == "missing file") {
      // Both halves are needed: a file name that cannot be found and loading switched on. The
      // check passes over a missing file while loading is off.
      Dialog->Columns()->SetDataFileName("/no/such/folder/cells.csv");
      Dialog->LoadCellsCheckBox->SetChecked(true);
    } else if (Step == "width slider")
      Dialog->WidthSlider->SetPosition(Dialog->WidthSlider->Position() + 7);
    else if (Step == "height slider")
      Dialog->HeightSlider->SetPosition(Dialog->HeightSlider->Position() + 3);
    else FAIL() << "no step " << Step;
  }
  EXPECT_EQ(Designer->ModifiedCount(), GetParam().Modified);
}

// Two height moves and an OK make 1 + 1 + 1 = 3. A refused Apply and a refused OK make 0, and a
// Cancel after an Apply does not take back the one notice already given.
INSTANTIATE_TEST_SUITE_P(
    Steps, CommitNotice,
    ::testing::Values(TNoticeCase{"Apply", {"apply"}, 1},
                      TNoticeCase{"ApplyTwice", {"edit", "apply", "apply"}, 2},
                      TNoticeCase{"Ok", {"edit", "ok"}, 1},
                      TNoticeCase{"Cancel", {"edit", "cancel"}, 0},
                      TNoticeCase{"ApplyThenCancel", {"edit", "apply", "edit", "cancel"}, 1},
                      TNoticeCase{"FailedValidation", {"missing file", "apply", "ok"}, 0},
                      TNoticeCase{"WidthSlider", {"width slider", "cancel"}, 1},
                      TNoticeCase{
                          "HeightSliderTwiceThenOk", {"height slider", "height slider", "ok"}, 3}),
    [](const ::testing::TestParamInfo<TNoticeCase>& Info) { return std::string(Info.param.Name); });

TEST_F(Commit, SlidersChangeTheGridAtOnceAndCancelLeavesThatChange) {
  Define(2);
  Open();
  // Define left this at 40; the assertion makes sure that the slider really moves when it is set
  // to 150.
  const int Defined = Grid->Columns()->Items(0)->Width();
  ASSERT_NE(Defined, 150);
  Dialog->WidthSlider->SetPosition(150);
  EXPECT_EQ(Grid->ColWidths(0), 150);
  Dialog->RowNumberCombo->SetItemIndex(2);
  Dialog->RowNumberComboChange(Dialog->RowNumberCombo);
  Dialog->HeightSlider->SetPosition(45);
  EXPECT_EQ(Grid->RowHeights(2), 45);
  // The sliders wrote to the grid itself and not to the working copy, so Cancel has nothing to
  // throw away for them.
  Dialog->CancelButtonClick(Dialog->CancelButton);
  EXPECT_EQ(Grid->ColWidths(0), 150);
  EXPECT_EQ(Grid->RowHeights(2), 45);
  EXPECT_EQ(Grid->Columns()->Items(0)->Width(), Defined) << "the definition waits for Apply";
}

// ---- the data file must exist when it is to be loaded --------------------------------------

class CommitMissingFile : public Commit, public ::testing::WithParamInterface<std::string> {};

TEST_P(CommitMissingFile, RefusesApplyAndOkShowingTheRowsPageAndTheFileName) {
  TTempDir Dir;
  // The temporary folder's path is known only when the test runs, so the parameter carries a
  // marker that is replaced here. The folder does exist, which shows that existing is not enough:
  // the name has to be that of a file.
  const std::string Name = GetParam() == "<folder>" ? Dir.Path() : GetParam();
  Define(2);
  FillBody("keep");
  Open();
  // Opening the dialog copied this width into the grid's definition too. Both must still have it
  // at the end, and neither may have the 222 set only in the working copy.
  const int Width = Grid->ColWidths(0);
  Dialog->Columns()->Items(0)->SetWidth(222);
  Dialog->FileNameEdit->SetText(Name);
  Dialog->FileNameEditExit(Dialog->FileNameEdit);
  Dialog->LoadCellsCheckBox->SetChecked(true);
  // These assertions make sure the controls really passed the name and the switch to the working
  // copy; otherwise a refusal could have another cause.
  ASSERT_TRUE(Dialog->Columns()->LoadData());
  ASSERT_EQ(Dialog->Columns()->DataFileName(), Name);
  ASSERT_TRUE(Dialog->ApplyButton->Enabled());

  // One answer is queued for each of the two attempts below, Apply first and then OK.
  TDialogScript Script;
  Script.AnswerMessageBox(IDOK);
  Script.AnswerMessageBox(IDOK);
  for (bool Ok : {false, true}) {
    // Going back to the first page before each attempt makes every refusal bring up the Rows page
    // by itself.
    Dialog->Tabs->SetPageIndex(0);
    if (Ok) Dialog->OkButtonClick(Dialog->OkButton);
    else Dialog->ApplyButtonClick(Dialog->ApplyButton);
    EXPECT_EQ(Dialog->Tabs->PageIndex(), 2);
    EXPECT_EQ(Dialog->ActiveControl(), Dialog->FileNameEdit);
  }
  ASSERT_EQ(Script.Asked().size(), 2u);
  for (const TDialogRequest& R : Script.Asked()) {
    EXPECT_EQ(R.Kind, dkMessageBox);
    EXPECT_EQ(R.Text, "The given data file does not exist.");
    EXPECT_EQ(R.Flags & MB_ICONERROR, MB_ICONERROR);
    // The low four bits of the flags hold the set of buttons, so this checks for a lone OK button
    // apart from the icon.
    EXPECT_EQ(R.Flags & 0xF, MB_OK);
  }
  EXPECT_EQ(Dialog->ModalResult(), mrNone) << "the dialog stays open";
  EXPECT_TRUE(Dialog->ApplyButton->Enabled());
  EXPECT_EQ(Designer->ModifiedCount(), 0);
  EXPECT_EQ(Grid->ColWidths(0), Width);
  EXPECT_EQ(Grid->Columns()->Items(0)->Width(), Width);
  // Loading was switched on in the working copy alone, and a refused Apply must not let any part
  // of that copy into the grid.
  EXPECT_FALSE(Grid->Columns()->LoadData());
  EXPECT_EQ(Grid->Cells(0, 1), "keep");
}

INSTANTIATE_TEST_SUITE_P(Names, CommitMissingFile,
                         ::testing::Values("", "/no/such/folder/cells.csv", "<folder>"));

// Loading switched on by a program, past the check box that enables the file-name box: the
// refusal cannot put the focus there, and must not fail for it.
TEST_F(Commit, AMissingFileIsRefusedAlsoWhenItsBoxIsDisabled) {
  Define(1);
  Open();
  Dialog->Columns()->SetDataFileName("/no/such/folder/cells.csv");
  Dialog->Columns()->SetLoadData(true);
  ASSERT_FALSE(Dialog->FileNameEdit->Enabled());
  TDialogScript Script;
  Script.AnswerMessageBox(IDOK);
  EXPECT_NO_THROW(Dialog->OkButtonClick(Dialog->OkButton));
  EXPECT_EQ(Script.Asked().size(), 1u);
  EXPECT_EQ(Dialog->ModalResult(), mrNone);
  EXPECT_EQ(Designer->ModifiedCount(), 0);
}

TEST_F(Commit, AMissingFileIsNoFaultWhileNothingIsLoaded) {
  Define(1);
  Open();
  Dialog->Columns()->SetDataFileName("/no/such/folder/cells.csv");
  // No answer is queued because no question is expected; the script is there to record one if it
  // were asked.
  TDialogScript Script;
  Dialog->ApplyButtonClick(Dialog->ApplyButton);
  EXPECT_TRUE(Script.Asked().empty());
  EXPECT_EQ(Designer->ModifiedCount(), 1);
  // The name is kept for later use although nothing was read from it.
  EXPECT_EQ(Grid->Columns()->DataFileName(), "/no/such/folder/cells.csv");
}

// ---- a form saved by orvik-columns ------------------------------------------------------------

// A form of a program's own class (not registered here) with event bindings on the grid
// and on another component, as a designer sees it.
const char* const FormText =
    "object ShopForm: TShopForm\n"
    "  Caption = 'Shop'\n"
    "  object Button1: TButton\n"
    "    Caption = 'Go'\n"
    "    OnClick = Button1Click\n"
    "  end\n"
    "  object Prices: TOrvikGrid\n"
    "    ColCount = 3\n"
    "    RowCount = 3\n"
    "    OnCheckBoxClick = PricesCheckBoxClick\n"
    "  end\n"
    "end\n";

// Brings a saved form to text whatever its encoding, so the same searches serve both. The stream
// goes from the format test straight into the conversion, which relies on the test leaving it at
// its start.
std::string TextOf(const std::string& Bytes) {
  TStringStream In(Bytes), Bin, Text;
  if (TestStreamFormat(&In) == sofBinary) {
    ObjectBinaryToText(&In, &Text);
    return Text.DataString();
  }
  return Bytes;
}

// The text form of Grid's object alone, written as the filer writes it.
std::string GridText(TComponent* Root, TComponent* Grid) {
  TMemoryStream Bin;
  {
    // The writer lives in its own block and is flushed before the block ends, so Bin is complete
    // when it is read back.
    TWriter W(&Bin);
    // The root is given first because names and event bindings in the grid are written relative to
    // the form that holds them.
    W.SetRoot(Root);
    W.WriteSignature();
    W.WriteComponent(Grid);
    W.FlushBuffer();
  }
  // Writing left the position at the end, and the conversion reads from the current position.
  Bin.Seek(0, soBeginning);
  TMemoryStream Text;
  ObjectBinaryToText(&Bin, &Text);
  return Text.Data();
}

// The parameter is the encoding of the form file, and the whole round trip runs once for each.
class SavedForm : public ::testing::TestWithParam<TStreamOriginalFormat> {};

TEST_P(SavedForm, ReadsBackIntoAFreshGridWithEqualDefinitionsAndKeepsEverythingElse) {
  Application->Initialize();
  TTempDir Dir;
  const std::string File = Dir.File("shop.frm");
  std::string Original = FormText;
  // The binary form is made from the same text, so both runs start from equal content and differ
  // only in encoding.
  if (GetParam() == sofBinary) {
    TStringStream In(Original), Out;
    ObjectTextToBinary(&In, &Out);
    Original = Out.DataString();
  }
  WriteFile(File, Original);

  orvik_columns::TFormDocument Document(File);
  TComponent* Root = Document.ReadRoot();
  auto* Grid = dynamic_cast<TOrvikGrid*>(Root->FindComponent("Prices"));
  ASSERT_NE(Grid, nullptr);
  EXPECT_TRUE(Grid->ComponentState().Contains(csDesigning));
  TRecordingDesigner Designer(Root);
  TColumnsPropertyEditor Editor(&Designer, {Grid}, ColumnsProp());
  {
    // The dialog and its working copy are gone when this block ends. What is saved afterwards can
    // therefore come only from the grid's own definitions.
    TEditColumnsDialog D(Application, &Editor);
    D.SetFColumns(Grid->Columns());
    D.Show();
    // The grid starts with three columns, so four definitions also make the OK raise ColCount to
    // 4, which is checked after reading back.
    for (int i = 0; i < 4; ++i) D.NewColumnButtonClick(D.NewColumnButton);
    TColumns* W = D.Columns();
    // The changes cover different kinds of stored values: title lines, enumerations, a font inside
    // a column, a colour, and settings of the list as a whole. W points into the dialog and must
    // not be used after this block.
    W->Items(0)->Lines()->Add("Price");
    W->Items(0)->Lines()->Add("(EUR)");
    W->Items(1)->SetControlType(ctCheckBox);
    W->Items(1)->SetCheckBoxStyle(cbsPlain);
    W->Items(2)->SetColumnClipStyle(csWordWrap);
    W->Items(2)->ColumnFont()->SetName("DejaVu Serif");
    W->Items(3)->SetTitleColor(clYellow);
    W->SetUseOddRowColor(true);
    W->SetOddRowColor(clAqua);
    D.OkButtonClick(D.OkButton);
  }
  ASSERT_EQ(Designer.ModifiedCount(), 1);
  // The OK changed only the grid in memory; this is the step that writes it to the file.
  Document.SaveComponent(Grid);

  const std::string Saved = orvik_test::ReadFile(File);
  TStringStream Probe(Saved);
  EXPECT_EQ(TestStreamFormat(&Probe), GetParam()) << "the form keeps its encoding";
  const std::string Text = TextOf(Saved);
  // The form's class, the other button and the event handlers have no code in this program. They
  // must pass through the save by name.
  EXPECT_NE(Text.find("object ShopForm: TShopForm"), std::string::npos) << Text;
  EXPECT_NE(Text.find("OnClick = Button1Click"), std::string::npos) << Text;
  EXPECT_NE(Text.find("OnCheckBoxClick = PricesCheckBoxClick"), std::string::npos) << Text;
  EXPECT_NE(Text.find("Caption = 'Go'"), std::string::npos) << Text;

  // A second document reads the file from scratch, so no value left in the first one's objects can
  // hide something that was not saved.
  orvik_columns::TFormDocument Fresh(File);
  TComponent* FreshRoot = Fresh.ReadRoot();
  auto* Read = dynamic_cast<TOrvikGrid*>(FreshRoot->FindComponent("Prices"));
  ASSERT_NE(Read, nullptr);
  ASSERT_EQ(Read->Columns()->Count(), 4);
  EXPECT_EQ(Read->ColCount(), 4);
  EXPECT_EQ(Read->Columns()->Items(0)->Lines()->Text(), "Price\n(EUR)\n");
  EXPECT_EQ(Read->Columns()->Items(1)->CheckBoxStyle(), cbsPlain);
  EXPECT_EQ(Read->Columns()->Items(2)->ColumnFont()->Name(), "DejaVu Serif");
  EXPECT_EQ(Read->Columns()->OddRowColor(), clAqua);
  // Every stored value, not only the ones looked at above.
  EXPECT_EQ(GridText(FreshRoot, Read), GridText(Root, Grid));

  // Saved again unchanged, the form comes out the same.
  Fresh.SaveComponent(Read);
  // The comparison is byte for byte. A default written only the second time, or a changed order of
  // properties, would fail here.
  EXPECT_EQ(orvik_test::ReadFile(File), Saved);
}

INSTANTIATE_TEST_SUITE_P(Encodings, SavedForm, ::testing::Values(sofText, sofBinary));

}  // namespace
