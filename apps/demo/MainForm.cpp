#include "apps/demo/MainForm.h"

#include <charconv>
#include <exception>

#include "platform/controls/Dialogs.h"
#include "platform/core/Colors.h"
#include "platform/core/SysUtils.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/TypInfo.h"

namespace orvik_demo {

namespace {

const char* const DataFilter = "Data files (*.csv;*.txt)|*.csv;*.txt|All files (*.*)|*.*";

template <class T>
T* Part(vcl::TComponent* Owner, const std::string& Name) {
  T* P = dynamic_cast<T*>(Owner->FindComponent(Name));
  if (!P) throw vcl::Exception("The demo form has no " + Name);
  return P;
}

}  // namespace

void RegisterMainForm() {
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

void TMainForm::LoadFromForm(vcl::TStream* Stream) {
  vcl::ReadComponentFromStream(Stream, this);
  FGrid = Part<orvik::TOrvikGrid>(this, "Grid");
  FStatusBar = Part<vcl::TStatusBar>(this, "StatusBar");
  FMainMenu = Part<vcl::TMainMenu>(this, "MainMenu");
  SetMenu(FMainMenu);
}

void TMainForm::SetStatus(const std::string& Text) {
  if (FStatusBar) FStatusBar->SetSimpleText(Text);
  if (OnStatus) OnStatus(Text);
}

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
  auto [End, Error] = std::from_chars(First, Last, Value);
  return Error == std::errc() && End == Last && Value < 0;
}

void TMainForm::GridGetCellCanvasInfo(vcl::TObject*, int ACol, int ARow, vcl::TBrush*,
                                      vcl::TPen*, vcl::TFont* Font, vcl::TGridDrawState) {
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
  try {
    FGrid->Columns()->SetDataFileName(Dialog.FileName());
    FGrid->LoadCells();
    SetStatus("Loaded " + Dialog.FileName() + " (" +
              std::to_string(FGrid->RowCount() - FGrid->FixedRows()) + " rows)");
  } catch (const std::exception& E) {
    SetStatus("Could not load " + Dialog.FileName());
    vcl::Application->ShowException(E);
  }
}

void TMainForm::SaveItemClick(vcl::TObject*) {
  vcl::TSaveDialog Dialog(nullptr);
  Dialog.SetTitle("Save data file as");
  Dialog.SetFilter(DataFilter);
  Dialog.SetDefaultExt("csv");
  Dialog.SetFileName(FGrid->Columns()->DataFileName());
  if (!Dialog.Execute()) return;
  try {
    FGrid->Columns()->SetDataFileName(Dialog.FileName());
    FGrid->SaveCells();
    SetStatus("Saved " + Dialog.FileName());
  } catch (const std::exception& E) {
    SetStatus("Could not save " + Dialog.FileName());
    vcl::Application->ShowException(E);
  }
}

void TMainForm::ExitItemClick(vcl::TObject*) { Close(); }

void TMainForm::InsertRowItemClick(vcl::TObject*) {
  int Row = FGrid->Row() < FGrid->FixedRows() ? FGrid->FixedRows() : FGrid->Row();
  FGrid->InsertRow(Row);
  SetStatus("Inserted row " + std::to_string(Row));
}

void TMainForm::DeleteRowItemClick(vcl::TObject*) {
  int Row = FGrid->Row();
  // The grid keeps one body row: deleting the last one would leave only the title.
  if (Row < FGrid->FixedRows() || FGrid->RowCount() - FGrid->FixedRows() <= 1) {
    SetStatus("The last row stays");
    return;
  }
  FGrid->DeleteRow(Row);
  SetStatus("Deleted row " + std::to_string(Row));
}

}  // namespace orvik_demo
