// Our side of the paint comparison: TOrvikGrid painted by PaintTo into a bitmap.

#include <memory>

#include "bench/paint/PaintBench.h"
#include "grid/OrvikGrd.h"
#include "platform/controls/Forms.h"

namespace paintbench {

namespace {

// The bitmap is kept between calls, so painting does not include allocating it.
struct Ours {
  std::unique_ptr<orvik::TOrvikGrid> Grid;
  vcl::TBitmap Target;
};
std::unique_ptr<Ours> TheOurs;

}  // namespace

void StartApplication() { vcl::Application->Initialize(); }

// Fills a local object and hands it to TheOurs only at the end, so an earlier grid stays in place
// until the new one is complete.
void OursBuild(int BodyRows) {
  auto o = std::make_unique<Ours>();
  auto grid = std::make_unique<orvik::TOrvikGrid>(nullptr);
  grid->SetBounds(0, 0, Width, Height);
  grid->SetColCount(Columns);
  grid->SetFixedCols(0);
  grid->SetFixedRows(1);
  grid->SetDefaultRowHeight(RowHeight);
  // The pitch covers a column and its grid line, so the line's width is taken off: a pitch of 100
  // with a line of 1 leaves 99.
  grid->SetDefaultColWidth(ColumnPitch - grid->GridLineWidth());
  vcl::TFont font;
  font.SetName(FontName);
  font.SetSize(FontSize);
  grid->SetFont(&font);
  orvik::TColumns columns;
  for (int c = 0; c < Columns; ++c) {
    orvik::TColumn column;
    column.Lines()->Add(Title(c));
    column.SetTitleFont(&font);
    column.SetColumnFont(&font);
    switch (ColumnClip(c)) {
      case ClipEllipsis: column.SetColumnClipStyle(orvik::csEllipsis); break;
      case ClipWrap: column.SetColumnClipStyle(orvik::csWordWrap); break;
      default: column.SetColumnClipStyle(orvik::csClip); break;
    }
    if (c == CheckColumn) column.SetControlType(orvik::ctCheckBox);
    columns.Add(&column);
  }
  grid->SetColumns(&columns);
  grid->SetRowCount(BodyRows + 1);
  vcl::TBitmap picture;
  picture.SetSize(16, 16);
  // A gradient: 15 * 17 = 255, so the low byte spans its full range across x and the second byte
  // across y, while the third stays 128.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      picture.Canvas()->Pixel(x, y, vcl::TColor(x * 17 | (y * 17) << 8 | 128 << 16));
  for (int r = 0; r < BodyRows; ++r) {
    // Grid row 0 is the fixed title row, so body row r sits one lower.
    const int row = r + 1;
    for (int c = 0; c < Columns; ++c)
      if (c != CheckColumn) grid->SetCells(c, row, CellText(c, r));
    if (IsChecked(r)) grid->SetChecked(CheckColumn, row, true);
    if (HasPicture(r)) {
      // One new picture per row, because the grid owns each object it is given; a shared one would
      // have several owners.
      auto* p = new vcl::TPicture();
      p->SetGraphic(&picture);
      grid->SetObjects(PictureColumn, row, p);  // the grid owns it
    }
  }
  o->Grid = std::move(grid);
  o->Target.SetSize(Width, Height);
  TheOurs = std::move(o);
}

void OursFree() { TheOurs.reset(); }

void OursPaint() { TheOurs->Grid->PaintTo(&TheOurs->Target); }

// Moves down one row per call and paints. With 101 rows and 20 visible, last is 81; from there the
// next call wraps to the first body row.
void OursScroll() {
  orvik::TOrvikGrid* g = TheOurs->Grid.get();
  const int last = g->RowCount() - g->VisibleRowCount();
  g->SetTopRow(g->TopRow() >= last ? g->FixedRows() : g->TopRow() + 1);
  g->PaintTo(&TheOurs->Target);
}

void OursShowScrollBars(bool Show) {
  TheOurs->Grid->SetScrollBars(Show ? vcl::ssBoth : vcl::ssNone);
}

// Writes what the latest paint left in the bitmap, so OursPaint or OursScroll has to run first.
bool OursSave(const std::string& File) {
  TheOurs->Target.SaveToFile(File);
  return true;
}

}  // namespace paintbench
