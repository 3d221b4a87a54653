// LoadCellsAllOrNothing: LoadCells with what the grid held kept aside, and put back when
// the load fails.

#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/OrvikGrd.h"
#include "platform/controls/AppServices.h"
#include "platform/controls/grids/store/CellStore.h"
#include "platform/core/SysUtils.h"

namespace orvik {

namespace {

// What a failed load must put back. A load changes the body texts, frees the pictures (its
// ClearCells) and attaches new ones, and with AddRows raises the row count; it leaves the
// check-box states and the application's objects in their cells. So this keeps the texts
// of every body row that has any, back to back in one block (a row's texts take less than
// 4 GiB, as in the cell store, so each text's end is kept within its row's), and takes the
// pictures out of their cells, so that the load's ClearCells does not free them. Copying
// the texts once costs less than loading into a second grid: that would copy every new
// text into this one on every successful load.
class TKeptCells {
public:
  // Raises std::bad_alloc with the grid as it was.
  TKeptCells(TOrvikGrid& Grid, const vcl::TCellStore& Store)
      : FGrid(Grid), FRowCount(Grid.RowCount()), FColCount(Grid.ColCount()) {
    try {
      std::vector<std::string_view> Texts;
      size_t Bytes = 0, Rows = 0;
      for (int r = Grid.FixedRows(); r < FRowCount; ++r) {
        if (!Grid.RowHasText(r)) continue;
        Grid.GetRowTexts(r, Texts);
        for (std::string_view T : Texts) Bytes += T.size();
        ++Rows;
      }
      FTexts.reserve(Bytes);
      FRows.reserve(Rows);
      FEnds.reserve(Rows * static_cast<size_t>(FColCount));
      for (int r = Grid.FixedRows(); r < FRowCount; ++r) {
        if (Grid.RowHasText(r)) {
          Grid.GetRowTexts(r, Texts);
          FRows.push_back({r, FTexts.size()});
          for (std::string_view T : Texts) {
            FTexts.append(T);
            FEnds.push_back(static_cast<uint32_t>(FTexts.size() - FRows.back().Start));
          }
        }
        if (!Grid.RowHasObjects(r)) continue;
        for (int c = 0; c < FColCount; ++c) {
          // The stored object: asking the grid would hand out a shared check-box state as
          // a cell's own.
          if (auto* Picture = dynamic_cast<vcl::TPicture*>(Store.Object(c, r))) {
            FPictures.push_back({c, r, nullptr});
            Grid.SetObjects(c, r, nullptr);
            FPictures.back().Picture.reset(Picture);
          }
        }
      }
    } catch (...) {
      PutPicturesBack();
      throw;
    }
  }

  // The grid as it was when this was made; what the failed load attached is freed.
  void Restore() {
    if (FGrid.RowCount() > FRowCount) FGrid.SetRowCount(FRowCount);
    FGrid.ClearCells();
    std::vector<std::string_view> Texts(static_cast<size_t>(FColCount));
    size_t Kept = 0;
    for (int r = FGrid.FixedRows(); r < FRowCount; ++r) {
      if (Kept < FRows.size() && FRows[Kept].Index == r) {
        const char* Row = FTexts.data() + FRows[Kept].Start;
        const uint32_t* Ends = FEnds.data() + Kept * static_cast<size_t>(FColCount);
        uint32_t Start = 0;
        for (int c = 0; c < FColCount; ++c) {
          Texts[static_cast<size_t>(c)] = std::string_view(Row + Start, Ends[c] - Start);
          Start = Ends[c];
        }
        FGrid.SetRowTexts(r, Texts.data(), FColCount);
        ++Kept;
      } else if (FGrid.RowHasText(r)) {
        // A row without text had no check-box state (such a cell holds " "); the load may
        // have written the cells of the application's objects, which ClearCells leaves.
        FGrid.ClearRowTexts(r);
      }
    }
    PutPicturesBack();
  }

private:
  struct TRow {
    int Index;
    size_t Start;  // where the row's texts begin in FTexts
  };
  struct TPictureCell {
    int Col, Row;
    std::unique_ptr<vcl::TPicture> Picture;
  };

  void PutPicturesBack() {
    for (TPictureCell& P : FPictures)
      if (P.Picture) FGrid.SetObjects(P.Col, P.Row, P.Picture.release());
    FPictures.clear();
  }

  TOrvikGrid& FGrid;
  int FRowCount;
  int FColCount;
  std::string FTexts;
  std::vector<TRow> FRows;
  std::vector<uint32_t> FEnds;  // per kept row, the end of each column's text in the row
  // Freed with the rest once the load has succeeded, as its ClearCells would have freed them.
  std::vector<TPictureCell> FPictures;
};

}  // namespace

int64_t TOrvikGrid::LoadCellsAllOrNothing() {
  std::optional<TKeptCells> Kept;
  try {
    try {
      Kept.emplace(*this, RowStore());
    } catch (const std::bad_alloc&) {
      throw vcl::EOutOfMemory("Not enough memory to load the data file \"" +
                              FColumns->DataFileName() + "\"");
    }
    ClearCells();
    return ReadCells();
  } catch (...) {
    if (Kept) Kept->Restore();
    // Reported as LoadCells reports it.
    if (ComponentState().Contains(vcl::csDesigning)) {
      try {
        throw;
      } catch (const std::exception& E) {
        vcl::ApplicationHandleException(this, E);
        return 0;
      }
    }
    throw;
  }
}

}  // namespace orvik
