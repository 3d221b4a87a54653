#include "apps/demo/MainForm.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

template <class T>
T* Part(vcl::TComponent* Owner, const std::string& Name) {
  T* P = dynamic_cast<T*>(Owner->FindComponent(Name));
  if (!P) throw vcl::Exception("The demo form has no " + Name);
  return P;
}

// The status bar draws its text 3 pixels in from either side.
constexpr int StatusInset = 3;

const char* const Ellipsis = "\u2026";

// Number of lines in the file as the grid's reader splits it: every CR ends a line, so
// does an LF that does not follow a CR, and a last line needs no end.
int64_t CountDataLines(const std::string& FileName) {
  std::FILE* F = std::fopen(FileName.c_str(), "rb");
  if (F == nullptr) {
    const int Code = errno;
    throw vcl::EInOutError("Cannot open \"" + FileName + "\": " + std::strerror(Code), Code);
  }
  std::vector<char> Buffer(1 << 16);
  int64_t Ends = 0;
  char Last = '\n';  // an empty file has no line
  bool AfterCR = false;
  size_t Got = 0;
  while ((Got = std::fread(Buffer.data(), 1, Buffer.size(), F)) > 0) {
    for (size_t i = 0; i < Got; ++i) {
      const char C = Buffer[i];
      if (C == '\r' || (C == '\n' && !AfterCR)) ++Ends;
      AfterCR = C == '\r';
    }
    Last = Buffer[Got - 1];
  }
  const bool Failed = std::ferror(F) != 0;
  const int Code = errno;
  std::fclose(F);
  if (Failed)
    throw vcl::EInOutError("Cannot read \"" + FileName + "\": " + std::strerror(Code), Code);
  return Ends + (Last == '\r' || Last == '\n' ? 0 : 1);
}

std::string LineCount(int64_t N) {
  return std::to_string(N) + (N == 1 ? " line" : " lines");
}

// What a failed load must put back: the body texts of every row that has any, one block
// per row; the pictures, taken out of their cells (so the load's ClearCells does not free
// them) and held here; and the row count, which a load may raise. Copying the texts once
// is the cheap way for a large grid: a scratch grid to load into would build check-box
// states for all its rows and then need every new text copied over into this grid on
// every successful load, while this copies the old texts once and moves no picture.
class TCellsBackup {
public:
  explicit TCellsBackup(orvik::TOrvikGrid* Grid) : FGrid(Grid), FRowCount(Grid->RowCount()) {
    try {
      std::vector<std::string_view> Texts;
      const int Cols = Grid->ColCount();
      for (int r = Grid->FixedRows(); r < FRowCount; ++r) {
        if (Grid->RowHasText(r)) {
          Grid->GetRowTexts(r, Texts);
          TRow& Row = FRows.emplace_back();
          Row.Index = r;
          size_t Size = 0;
          for (std::string_view T : Texts) Size += T.size();
          Row.Block.reserve(Size);
          Row.Ends.reserve(Texts.size());
          for (std::string_view T : Texts) {
            Row.Block.append(T);
            Row.Ends.push_back(Row.Block.size());
          }
        }
        if (!Grid->RowHasObjects(r)) continue;
        for (int c = 0; c < Cols; ++c) {
          // Asking for the object of a check-box cell would give it a state of its own.
          if (Grid->IsCheckBox(c, r)) continue;
          if (auto* Picture = dynamic_cast<vcl::TPicture*>(Grid->Objects(c, r))) {
            FPictures.push_back({c, r, nullptr});
            Grid->SetObjects(c, r, nullptr);
            FPictures.back().Picture.reset(Picture);
          }
        }
      }
    } catch (...) {
      PutPicturesBack();
      throw;
    }
  }

  // The grid as it was before; what the failed load attached is freed.
  void Restore() {
    if (FGrid->RowCount() > FRowCount) FGrid->SetRowCount(FRowCount);
    FGrid->ClearCells();
    std::vector<std::string_view> Texts;
    for (const TRow& Row : FRows) {
      Texts.clear();
      size_t Start = 0;
      for (size_t End : Row.Ends) {
        Texts.emplace_back(Row.Block.data() + Start, End - Start);
        Start = End;
      }
      FGrid->SetRowTexts(Row.Index, Texts.data(), static_cast<int>(Texts.size()));
    }
    PutPicturesBack();
  }

private:
  struct TRow {
    int Index = 0;
    std::string Block;         // the row's texts, one after the other
    std::vector<size_t> Ends;  // where each column's text ends in Block
  };
  struct TPictureCell {
    int Col, Row;
    std::unique_ptr<vcl::TPicture> Picture;
  };

  void PutPicturesBack() {
    for (TPictureCell& P : FPictures)
      if (P.Picture) FGrid->SetObjects(P.Col, P.Row, P.Picture.release());
    FPictures.clear();
  }

  orvik::TOrvikGrid* FGrid;
  int FRowCount;
  std::vector<TRow> FRows;
  std::vector<TPictureCell> FPictures;  // freed with the backup once the load succeeded
};

}  // namespace

std::string ElideText(const std::string& Text, const vcl::TCanvas& Canvas, int Width) {
  if (Text.empty() || Canvas.TextWidth(Text) <= Width) return Text;
  // Where each code point starts: the text is cut only there.
  std::vector<size_t> Cuts;
  for (size_t i = 0; i < Text.size(); i += vcl::Utf8CharLength(Text, i)) Cuts.push_back(i);
  auto Shown = [&](size_t Cut) {
    return std::string(vcl::StripTrailingBlanks(std::string_view(Text).substr(0, Cut))) + Ellipsis;
  };
  // The longest start that fits, by halving: Cuts[0] (nothing but the mark) is the floor.
  size_t Lo = 0, Hi = Cuts.size() - 1;
  while (Lo < Hi) {
    const size_t Mid = (Lo + Hi + 1) / 2;
    if (Canvas.TextWidth(Shown(Cuts[Mid])) <= Width)
      Lo = Mid;
    else
      Hi = Mid - 1;
  }
  return Shown(Cuts[Lo]);
}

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

TMainForm::~TMainForm() {
  // The status bar outlives this part of the form; its resizes must no longer reach it.
  if (FStatusBar) FStatusBar->SetOnResize(nullptr);
}

void TMainForm::LoadFromForm(vcl::TStream* Stream) {
  vcl::ReadComponentFromStream(Stream, this);
  FGrid = Part<orvik::TOrvikGrid>(this, "Grid");
  FStatusBar = Part<vcl::TStatusBar>(this, "StatusBar");
  FMainMenu = Part<vcl::TMainMenu>(this, "MainMenu");
  SetMenu(FMainMenu);
  FStatusText = FStatusBar->SimpleText();
  FStatusBar->SetOnResize([this](vcl::TObject*) { ShowStatus(); });
  ShowStatus();
  // What changes the cells a data file holds: an edit that changed a text, a paste.
  FGrid->SetOnGetEditText([this](vcl::TObject*, int ACol, int ARow, std::string& Value) {
    FEditCol = ACol;
    FEditRow = ARow;
    FEditText = Value;
  });
  FGrid->SetOnSetEditText([this](vcl::TObject*, int ACol, int ARow, const std::string& Value) {
    if (ACol != FEditCol || ARow != FEditRow || Value != FEditText) FModified = true;
  });
  SetOnClose([this](vcl::TObject* Sender, int& Action) { FormClose(Sender, Action); });
}

void TMainForm::FormClose(vcl::TObject*, int& Action) {
  if (!FModified) return;
  EndEditing();
  const int Answer = vcl::MessageDlg(
      "The cells have changed since they were loaded or saved.\n"
      "Save them to a data file (" + std::string(SavedContents) + ") before quitting?",
      vcl::mtConfirmation, vcl::TMsgDlgButtons{vcl::mbYes, vcl::mbNo, vcl::mbCancel});
  if (Answer == vcl::mrYes) {
    SaveItemClick(this);
    if (FModified) Action = vcl::caNone;
  } else if (Answer != vcl::mrNo) {
    Action = vcl::caNone;
  }
}

void TMainForm::SetStatus(const std::string& Text) {
  FStatusText = Text;
  ShowStatus();
  if (OnStatus) OnStatus(Text);
}

void TMainForm::ShowStatus() {
  if (!FStatusBar) return;
  if (!FMeasure) FMeasure = std::make_unique<vcl::TCanvas>();
  FMeasure->SetFont(FStatusBar->Font());
  FStatusBar->SetSimpleText(
      ElideText(FStatusText, *FMeasure, FStatusBar->ClientWidth() - 2 * StatusInset));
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
    const int64_t Lines = CountDataLines(FileName);
    TCellsBackup Backup(FGrid);
    try {
      Columns->SetDataFileName(FileName);
      FGrid->LoadCells();
    } catch (...) {
      Columns->SetDataFileName(OldName);
      Backup.Restore();
      throw;
    }
    // Without AddRows the lines beyond the last row are not read.
    const int64_t Rows = FGrid->RowCount() - FGrid->FixedRows();
    FModified = false;
    SetStatus("Loaded " + FileName + " (" +
              LineCount(Columns->AddRows() ? Lines : std::min(Lines, Rows)) + ")");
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
  EndEditing();
  const std::string OldName = FGrid->Columns()->DataFileName();
  try {
    FGrid->Columns()->SetDataFileName(Dialog.FileName());
    FGrid->SaveCells();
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
