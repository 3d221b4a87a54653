// A TOrvikGrid in a window, built from code: three column definitions, the cells read
// from a data file, and the check-box column's click event shown in the status line.
//
//   grid_window [DATA.csv] [--render OUT.png]
//
// DATA.csv defaults to parts.csv in the current folder (the build copies this folder's
// parts.csv beside the program). With --render, or without a display, the window is
// painted into a PNG (grid_window.png by default) instead of shown.

#include <exception>
#include <iostream>
#include <string>

#include "column_model/OrvikCol.h"
#include "grid/OrvikGrd.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/core/Colors.h"
#include "platform/graphics/Graphics.h"

namespace {

// Adds a definition to Columns; the list keeps a copy of the one made here.
void AddColumn(orvik::TColumns& Columns, const std::string& Title, int Width,
               orvik::TControlType Type = orvik::ctNone) {
  orvik::TColumn Column;
  Column.Lines()->SetText(Title);
  Column.SetWidth(Width);
  Column.SetControlType(Type);
  Columns.Add(&Column);
}

}  // namespace

int main(int argc, char** argv) {
  std::string DataFile = "parts.csv", RenderFile;
  for (int i = 1; i < argc; ++i) {
    std::string A = argv[i];
    if (A == "--render" && i + 1 < argc) RenderFile = argv[++i];
    else if (A == "--help") {
      std::cout << "usage: grid_window [DATA.csv] [--render OUT.png]\n";
      return 0;
    } else DataFile = A;
  }
  try {
    vcl::Application->Initialize();
    vcl::TForm* Form = nullptr;
    vcl::Application->CreateForm(Form);
    Form->SetCaption("Parts");
    Form->SetClientWidth(420);
    Form->SetClientHeight(220);

    auto* Status = new vcl::TStatusBar(Form);
    Status->SetParent(Form);
    Status->SetAlign(vcl::alBottom);

    auto* Grid = new orvik::TOrvikGrid(Form);
    Grid->SetParent(Form);
    Grid->SetAlign(vcl::alClient);
    Grid->SetFixedCols(0);
    orvik::TColumns Columns;
    AddColumn(Columns, "Part\nnumber", 70);
    AddColumn(Columns, "Description", 260);
    AddColumn(Columns, "In stock", 64, orvik::ctCheckBox);
    Columns.SetUseOddRowColor(true);
    Columns.SetOddRowColor(vcl::clCream);
    Columns.SetDataFileName(DataFile);
    Grid->SetColumns(&Columns);  // the grid copies the list and makes the check boxes
    Grid->SetColCount(Columns.Count());
    for (int i = 0; i < Columns.Count(); ++i) Grid->SetColWidths(i, Columns.Items(i)->Width());
    Grid->SetRowHeights(0, 36);  // room for the two-line title
    Grid->LoadCells();           // one body row per line; AddRows grows the grid
    Status->SetSimpleText(std::to_string(Grid->RowCount() - 1) + " parts");
    Grid->SetOnCheckBoxClick([Grid, Status](vcl::TObject*, int, int ARow, bool IsChecked) {
      Status->SetSimpleText(Grid->Cells(0, ARow) + (IsChecked ? " is" : " is not") + " in stock");
    });

    if (!RenderFile.empty() || !vcl::Application->HasDisplay()) {
      if (RenderFile.empty()) RenderFile = "grid_window.png";
      vcl::TBitmap Bitmap;
      Form->PaintTo(&Bitmap);
      Bitmap.SaveToFile(RenderFile);
      std::cout << "Wrote " << RenderFile << "\n";
      return 0;
    }
    Form->Show();
    vcl::Application->Run();
  } catch (const std::exception& E) {
    std::cerr << "grid_window: " << E.what() << "\n";
    return 1;
  }
  return 0;
}
