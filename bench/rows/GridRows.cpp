// Our side of the row comparison: TOrvikGrid::InsertRow and DeleteRow.

#include <chrono>
#include <memory>

#include "bench/rows/RowsBench.h"
#include "grid/OrvikGrd.h"
#include "platform/controls/Forms.h"

namespace rowsbench {

namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Shared by all the Ours functions; apart from OursBuild and OursFree they dereference it, so
// OursBuild has to run first.
std::unique_ptr<orvik::TOrvikGrid> Grid;
int Fill = 0;  // rows filled so far, to vary the texts of put-back rows

// ARow is a grid row, with the fixed row counted; TextRow only selects the contents, so a row can
// be refilled with texts of another number.
void FillRow(int ARow, int TextRow) {
  char buf[32];
  for (int c = 0; c < Columns; ++c) {
    if (c == CheckColumn) continue;  // holds " " and its check-box state
    CellText(buf, c, TextRow);
    Grid->SetCells(c, ARow, buf);
  }
}

}  // namespace

void StartApplication() { vcl::Application->Initialize(); }

void OursBuild(int BodyRows) {
  Grid = std::make_unique<orvik::TOrvikGrid>(nullptr);
  Grid->SetColCount(Columns);
  Grid->SetFixedCols(0);
  Grid->SetFixedRows(1);
  orvik::TColumns columns;
  for (int c = 0; c < Columns; ++c) {
    orvik::TColumn column;
    column.Lines()->Add("Column " + std::to_string(c));
    if (c == CheckColumn) column.SetControlType(orvik::ctCheckBox);
    columns.Add(&column);
  }
  Grid->SetColumns(&columns);
  Grid->SetRowCount(BodyRows + 1);
  for (int r = 0; r < BodyRows; ++r) {
    // Grid row 0 is the fixed title row, so body row 0 goes to grid row 1. Checked are body rows
    // 0, 3, 6, which are grid rows 1, 4, 7.
    FillRow(r + 1, r);
    if (r % 3 == 0) Grid->SetChecked(CheckColumn, r + 1, true);
  }
  Fill = BodyRows;
}

void OursFree() { Grid.reset(); }

int OursFixedRows() { return Grid->FixedRows(); }
int OursRowCount() { return Grid->RowCount(); }

// The elapsed time is taken before the row is put back, so InsertRow and FillRow stay out of the
// result.
double OursDelete(int ARow) {
  const double t0 = Now();
  Grid->DeleteRow(ARow);
  const double t = Now() - t0;
  Grid->InsertRow(ARow);
  FillRow(ARow, Fill++);
  return t;
}

// The new row is removed again, so the old rows keep their texts and no FillRow is needed.
double OursInsert(int ARow) {
  const double t0 = Now();
  Grid->InsertRow(ARow);
  const double t = Now() - t0;
  Grid->DeleteRow(ARow);
  return t;
}

}  // namespace rowsbench
