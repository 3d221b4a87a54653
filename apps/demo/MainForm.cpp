/*
 * Runs the demo's main window around a grid, a status bar and a menu read from a form stream. The
 * constructor publishes the handlers, since LoadFromForm reads a stream that binds them by name;
 * the commands need the parts that LoadFromForm then looks up. FModified links the rest: changed
 * cells and row commands set it, a successful load or save clears it, and closing asks while it is
 * set. Commands that change or write the cells close the in-place editor first, so that typed text
 * is stored. Results go through SetStatus, which keeps the full text and shows a shortened one.
 */
#include "apps/demo/MainForm.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "platform/controls/Dialogs.h"
#include "platform/core/Colors.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Utf8.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/TypInfo.h"

namespace orvik_demo {

namespace {

const char* const DataFilter = "Data files (*.csv;*.txt)|*.csv;*.txt|All files (*.*)|*.*";

// A part that is missing or of another class throws, so the pointers that LoadFromForm keeps are
// not null once it has returned.
template <class T>
T* Part(vcl::TComponent* Owner, const std::string& Name) {
  T* P = dynamic_cast<T*>(Owner->FindComponent(Name));
  if (!P) throw vcl::Exception("The demo form has no " + Name);
  return P;
}

// The status bar draws its text 3 pixels in from either side.
constexpr int StatusInset = 3;

const char* const Ellipsis = "\u2026";

std::string LineCount(int64_t N) { return std::to_string(N) + (N == 1 ? " line" : " lines"); }

}  // namespace

// A Width too small even for the mark, or below zero, still gives the mark alone.
std::string ElideText(const std::string& Text, const vcl::TCanvas& Canvas, int Width) {
  if (Text.empty() || Canvas.TextWidth(Text) <= Width) return Text;
  // Where each code point starts: the text is cut only there.
  std::vector<size_t> Cuts;
  // Text is not empty here, so Cuts holds at least the offset 0 and Cuts.size() - 1 below cannot
  // wrap around.
  for (size_t i = 0; i < Text.size(); i += vcl::Utf8CharLength(Text, i)) Cuts.push_back(i);
  auto Shown = [&](size_t Cut) {
    return std::string(vcl::StripTrailingBlanks(std::string_view(Text).substr(0, Cut))) + Ellipsis;
  };
  // The longest start that fits, by halving: Cuts[0] (nothing but the mark) is the floor.
  size_t Lo = 0, Hi = Cuts.size() - 1;
  while (Lo < Hi) {
    // Rounded up so that Mid is above Lo and Lo = Mid makes progress. With Lo 0 and Hi 1, rounding
    // down would try 0 again and never end.
    const size_t Mid = (Lo + Hi + 1) / 2;
    if (Canvas.TextWidth(Shown(Cuts[Mid])) <= Width) Lo = Mid;
    else Hi = Mid - 1;
  }
  return Shown(Cuts[Lo]);
}

void RegisterMainForm() {
  // The static's initialiser runs once in the process, however many forms are made. The names must
  // match those in the form file exactly.
  static const bool Done = [] {
    vcl::RegisterPublished<TMainForm, vcl::TForm>();
    vcl::RegisterClass<TMainForm>();
    vcl::PublishMethod<TMainForm>("GridGetCellCanvasInfo", &TMainForm::GridGetCellCanvasInfo);
    vcl::PublishMethod<TMainForm>("GridCheckBoxClick", &TMainForm::GridCheckBoxClick);
    vcl::PublishMethod<TMainForm>("OpenItemClick", &TMainForm::OpenItemClick);
    vcl::PublishMethod<TMainForm>("SaveItemClick", &TMainForm::SaveItemClick);
    vcl::PublishMethod<TMainForm>("ExitItemClick", &TMainForm::ExitItemClick);
    vcl::PublishMethod<TMainForm>("InsertRowItemClick", &TMainForm::InsertRowItemClick);
    vcl::PublishMethod<TMainForm>("DeleteRowItemClick", &TMainForm::DeleteRowItemClick);
    return true;
  }();
  (void)Done;
}

TMainForm::TMainForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) { RegisterMainForm(); }

TMainForm::~TMainForm() {
  // The status bar outlives this part of the form; its resizes must no longer reach it.
  if (FStatusBar) FStatusBar->SetOnResize(nullptr);
}

void TMainForm::LoadFromForm(vcl::TStream* Stream) {
  // Comes first, because the parts looked up below exist only once the stream has been read.
  vcl::ReadComponentFromStream(Stream, this);
  FGrid = Part<orvik::TOrvikGrid>(this, "Grid");
  FStatusBar = Part<vcl::TStatusBar>(this, "StatusBar");
  FMainMenu = Part<vcl::TMainMenu>(this, "MainMenu");
  SetMenu(FMainMenu);
  // Saved before ShowStatus can put a shortened text into the bar, from which the full one could
  // not be recovered.
  FStatusText = FStatusBar->SimpleText();
  // A resize shortens the kept text anew and goes past SetStatus, so OnStatus does not hear of it.
  FStatusBar->SetOnResize([this](vcl::TObject*) { ShowStatus(); });
  ShowStatus();
  // What changes the cells a data file holds: an edit that changed a text, a paste.
  FGrid->SetOnGetEditText([this](vcl::TObject*, int ACol, int ARow, std::string& Value) {
    // Remembers the cell and its text as the edit starts; the handler below compares with them.
    FEditCol = ACol;
    FEditRow = ARow;
    FEditText = Value;
  });
  FGrid->SetOnSetEditText([this](vcl::TObject*, int ACol, int ARow, const std::string& Value) {
    // A text for another cell than the one last opened counts as a change, as there is no starting
    // text to compare it with.
    if (ACol != FEditCol || ARow != FEditRow || Value != FEditText) FModified = true;
  });
  SetOnClose([this](vcl::TObject* Sender, int& Action) { FormClose(Sender, Action); });
}

void TMainForm::FormClose(vcl::TObject*, int& Action) {
  if (!FModified) return;
  EndEditing();
  const int Answer = vcl::MessageDlg(
      "The cells have changed since they were loaded or saved.\n"
      "Save them to a data file (" +
          std::string(SavedContents) + ") before quitting?",
      vcl::mtConfirmation, vcl::TMsgDlgButtons{vcl::mbYes, vcl::mbNo, vcl::mbCancel});
  if (Answer == vcl::mrYes) {
    SaveItemClick(this);
    // SaveItemClick returns nothing. If the dialog was cancelled or the write failed, FModified is
    // still set and the window stays open.
    if (FModified) Action = vcl::caNone;
  } else if (Answer != vcl::mrNo) {
    // Cancel and any answer other than yes or no keep the window open; no leaves Action as it
    // came.
    Action = vcl::caNone;
  }
}

void TMainForm::SetStatus(const std::string& Text) {
  FStatusText = Text;
  ShowStatus();
  // Listeners get the whole text, even where the bar shows only its start.
  if (OnStatus) OnStatus(Text);
}

void TMainForm::ShowStatus() {
  if (!FStatusBar) return;
  if (!FMeasure) FMeasure = std::make_unique<vcl::TCanvas>();
  // Set each time, so that a changed font of the bar is measured correctly.
  FMeasure->SetFont(FStatusBar->Font());
  FStatusBar->SetSimpleText(
      ElideText(FStatusText, *FMeasure, FStatusBar->ClientWidth() - 2 * StatusInset));
}

// Takes the first title line that is not empty. A column without one, or a number out of range,
// gives a text such as "Column 9".
std::string TMainForm::ColumnTitle(int ACol) const {
  if (FGrid && ACol >= 0 && ACol < FGrid->Columns()->Count()) {
    const vcl::TStrings* Lines = FGrid->Columns()->Items(ACol)->Lines();
    for (int i = 0; i < Lines->Count(); ++i)
      if (!Lines->Strings(i).empty()) return Lines->Strings(i);
  }
  return "Column " + std::to_string(ACol);
}

bool IsNegativeNumber(const std::string& Text) {
  size_t B = Text.find_first_not_of(" \t");
  if (B == std::string::npos) return false;
  size_t E = Text.find_last_not_of(" \t") + 1;
  double Value = 0;
  const char* First = Text.data() + B;
  const char* Last = Text.data() + E;
  // from_chars takes a point as the decimal mark in any locale and may stop early: in "-3x" it
  // reads -3 and ends at the x, which End == Last then rejects. A number too large for a double
  // sets Error and so counts as not negative.
  auto [End, Error] = std::from_chars(First, Last, Value);
  return Error == std::errc() && End == Last && Value < 0;
}

void TMainForm::GridGetCellCanvasInfo(vcl::TObject*, int ACol, int ARow, vcl::TBrush*, vcl::TPen*,
                                      vcl::TFont* Font, vcl::TGridDrawState) {
  // FGrid is null until LoadFromForm has found the grid, and the title rows keep their own colour.
  if (!FGrid || ARow < FGrid->FixedRows()) return;
  if (IsNegativeNumber(FGrid->Cells(ACol, ARow))) Font->SetColor(vcl::clRed);
}

void TMainForm::GridCheckBoxClick(vcl::TObject*, int ACol, int ARow, bool IsChecked) {
  SetStatus("Row " + std::to_string(ARow) + ", " + ColumnTitle(ACol) + ": " +
            (IsChecked ? "checked" : "unchecked"));
}

void TMainForm::OpenItemClick(vcl::TObject*) {
  vcl::TOpenDialog Dialog(nullptr);
  Dialog.SetTitle("Open data file");
  Dialog.SetFilter(DataFilter);
  Dialog.SetOptions(vcl::TOpenOptions{vcl::ofHideReadOnly, vcl::ofFileMustExist});
  if (!Dialog.Execute()) return;
  LoadDataFile(Dialog.FileName());
}

void TMainForm::EndEditing() {
  if (FGrid->EditorMode()) FGrid->SetEditorMode(false);
}

void TMainForm::LoadDataFile(const std::string& FileName) {
  EndEditing();
  orvik::TColumns* Columns = FGrid->Columns();
  const std::string OldName = Columns->DataFileName();
  try {
    // The grid takes a missing file for an empty one and clears itself.
    if (!vcl::FileExists(FileName))
      throw vcl::EInOutError("The file \"" + FileName + "\" does not exist", ENOENT);
    // A load that fails leaves the grid as it was; the grid goes on naming its old file.
    int64_t Lines = 0;
    try {
      // The load takes its file from this name, so it has to be set first and put back if the load
      // throws. The rethrow leaves the reporting to the outer handler.
      Columns->SetDataFileName(FileName);
      Lines = FGrid->LoadCellsAllOrNothing();
    } catch (...) {
      Columns->SetDataFileName(OldName);
      throw;
    }
    FModified = false;
    SetStatus("Loaded " + FileName + " (" + LineCount(Lines) + ")");
  } catch (const std::exception& E) {
    SetStatus("Could not load " + FileName);
    vcl::Application->ShowException(E);
  }
}

void TMainForm::SaveItemClick(vcl::TObject*) {
  vcl::TSaveDialog Dialog(nullptr);
  Dialog.SetTitle(std::string("Save data file as (") + SavedContents + ")");
  Dialog.SetFilter(DataFilter);
  Dialog.SetDefaultExt("csv");
  Dialog.SetFileName(FGrid->Columns()->DataFileName());
  if (!Dialog.Execute()) return;
  // Only after the dialog was accepted: cancelling it leaves an open editor as it was.
  EndEditing();
  const std::string OldName = FGrid->Columns()->DataFileName();
  try {
    FGrid->Columns()->SetDataFileName(Dialog.FileName());
    FGrid->SaveCells();
    // Reached only when SaveCells did not throw, so a failed save keeps the mark.
    FModified = false;
    SetStatus("Saved " + Dialog.FileName() + ": " + SavedContents);
  } catch (const std::exception& E) {
    // The grid goes on naming the file it was read from or last saved to.
    FGrid->Columns()->SetDataFileName(OldName);
    SetStatus("Could not save " + Dialog.FileName());
    vcl::Application->ShowException(E);
  }
}

void TMainForm::ExitItemClick(vcl::TObject*) { Close(); }

void TMainForm::InsertRowItemClick(vcl::TObject*) {
  EndEditing();
  // A current row among the titles is moved to the first body row, so nothing is inserted above or
  // between the titles.
  int Row = FGrid->Row() < FGrid->FixedRows() ? FGrid->FixedRows() : FGrid->Row();
  FGrid->InsertRow(Row);
  FModified = true;
  SetStatus("Inserted row " + std::to_string(Row));
}

void TMainForm::DeleteRowItemClick(vcl::TObject*) {
  EndEditing();
  int Row = FGrid->Row();
  // The grid keeps one body row: deleting the last one would leave only the title.
  if (Row < FGrid->FixedRows() || FGrid->RowCount() - FGrid->FixedRows() <= 1) {
    SetStatus("The last row stays");
    return;
  }
  FGrid->DeleteRow(Row);
  FModified = true;
  SetStatus("Deleted row " + std::to_string(Row));
}

}  // namespace orvik_demo
