// Our side of the column-editor comparison: the dialog opened on a big grid, and Apply.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/column_editor/ColumnEditorBench.h"
#include "column_editor/OrvikDlg.h"
#include "column_model/OrvikCol.h"
#include "grid/OrvikGrd.h"
#include "platform/controls/Forms.h"
#include "platform/designer/DesignIntf.h"
#include "platform/streaming/TypInfo.h"

namespace coleditorbench {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point Start) {
  return std::chrono::duration<double>(Clock::now() - Start).count();
}

std::unique_ptr<vcl::TForm> Host;
orvik::TOrvikGrid* Grid = nullptr;
std::unique_ptr<vcl::TRecordingDesigner> Designer;
std::unique_ptr<orvik::TColumnsPropertyEditor> Editor;
std::unique_ptr<orvik::TEditColumnsDialog> Dialog;

}  // namespace

void StartApplication() { vcl::Application->Initialize(); }

void OursBuild(int Rows, int Columns) {
  OursFree();
  Host = std::make_unique<vcl::TForm>(nullptr);
  Grid = new orvik::TOrvikGrid(Host.get());
  Grid->SetParent(Host.get());
  Grid->SetColCount(Columns);
  Grid->SetFixedCols(0);
  Grid->SetRowCount(Rows + 1);
  orvik::TColumns Defined;
  for (int i = 0; i < Columns; ++i) {
    orvik::TColumn C;
    C.Lines()->Add("Column " + std::to_string(i));
    C.SetWidth(60 + i % 40);
    Defined.Add(&C);
  }
  Grid->SetColumns(&Defined);
  // The grid shows, as it does in the designer, so that Apply's repaint paints it; and it
  // is being designed, so that a change of its definitions does not repaint it at once.
  Host->SetDesigning(true);
  Host->SetBounds(0, 0, 1024, 768);
  Grid->SetAlign(vcl::alClient);
  Host->Show();
  Designer = std::make_unique<vcl::TRecordingDesigner>(Host.get());
  Editor = std::make_unique<orvik::TColumnsPropertyEditor>(
      Designer.get(), std::vector<vcl::TPersistent*>{Grid},
      vcl::ClassInfoOf<orvik::TOrvikGrid>()->FindProperty("Columns"));
}

void OursFree() {
  OursClose();
  Editor.reset();
  Designer.reset();
  Host.reset();
  Grid = nullptr;
}

// Edit's steps without the modal loop, which would wait for a person: the widths, the
// dialog with its working copy, showing it (FormShow) and the events that showing posts
// (the first paint among them).
double OursOpen() {
  OursClose();
  const auto Start = Clock::now();
  for (int i = 0; i < Grid->Columns()->Count() && i < Grid->ColCount(); ++i)
    Grid->Columns()->Items(i)->SetWidth(Grid->ColWidths(i));
  Dialog = std::make_unique<orvik::TEditColumnsDialog>(vcl::Application, Editor.get());
  Dialog->SetFColumns(Grid->Columns());
  Dialog->Show();
  vcl::Application->ProcessMessages();
  return Seconds(Start);
}

void OursClose() {
  if (!Dialog) return;
  Dialog->Hide();
  Dialog.reset();
}

double OursApply() {
  if (!Dialog) OursOpen();
  // A change first, as a person would make one: the first column one pixel wider.
  orvik::TColumn* C = Dialog->Columns()->Items(0);
  C->SetWidth(C->Width() == 60 ? 61 : 60);
  const auto Start = Clock::now();
  Dialog->ApplyButtonClick(Dialog->ApplyButton);
  vcl::Application->ProcessMessages();
  return Seconds(Start);
}

double OursSetColumns(bool Designing) {
  OursClose();
  // A copy of the grid's definitions with one change, as an application would hand over.
  orvik::TColumns Copy;
  Copy.Assign(Grid->Columns());
  orvik::TColumn* C = Copy.Items(0);
  C->SetWidth(C->Width() == 60 ? 61 : 60);
  Host->SetDesigning(Designing);
  vcl::Application->ProcessMessages();
  const auto Start = Clock::now();
  Grid->SetColumns(&Copy);
  vcl::Application->ProcessMessages();
  const double Taken = Seconds(Start);
  Host->SetDesigning(true);
  return Taken;
}

}  // namespace coleditorbench
