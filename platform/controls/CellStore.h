#pragma once
// The cell store behind TStringGrid: a text and an object slot for every cell of a grid,
// kept compact enough for a million rows. Plain C++, no widgets.
//
// Layout. The store keeps one pointer per row; a row with no text and no object has a
// null pointer and costs nothing else. A row that holds something is ONE heap block:
//
//   [uint32 NCols][uint32 Cap][TObject** Objects][uint32 Ends[NCols]][Cap bytes of text]
//
// Cell i's text is the bytes [Ends[i-1], Ends[i]) (Ends[-1] = 0), so the texts of a row lie
// back to back. Objects is null until some cell of the row gets an object; then it is an
// array of NCols slots. A row may hold fewer cells than the store has columns (cells
// beyond NCols read as empty): growing the column count touches no row, shrinking it
// truncates the rows that are wider.
//
// Costs. Reading a cell is O(1). Writing a cell replaces its bytes in place and moves the
// tail of the row: O(row length), and O(text length) when a row is written left to right
// (an append; the block grows with slack, and a new row reserves room for cells of the
// size of its first text). Moving rows rotates row pointers; moving a column rotates the
// bytes of every non-empty row. The store never owns the objects in its slots.
//
// Errors: reading outside the store gives empty text and no object; writing outside it
// raises EListError "Cell index out of bounds (col, row)". Check() raises EListError
// naming the first inconsistency it finds.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vcl {

class TObject;

class TCellStore {
public:
  TCellStore() = default;
  TCellStore(int AColCount, int ARowCount);
  ~TCellStore();
  TCellStore(const TCellStore&) = delete;
  TCellStore& operator=(const TCellStore&) = delete;

  int ColCount() const { return FColCount; }
  int RowCount() const { return static_cast<int>(FRows.size()); }
  // Counts below 0 raise EListError. Dropped rows and cells are freed (their objects are
  // not: the store does not own them).
  void SetColCount(int Value);
  void SetRowCount(int Value);

  // The text of a cell; valid until the row is next changed.
  std::string_view Text(int ACol, int ARow) const;
  void SetText(int ACol, int ARow, std::string_view Value);
  TObject* Object(int ACol, int ARow) const;
  void SetObject(int ACol, int ARow, TObject* Value);

  bool RowHasText(int ARow) const;
  bool RowHasObjects(int ARow) const;
  // Every text of the row empty; the object slots stay.
  void ClearRowTexts(int ARow);
  // Texts and object slots of the row emptied.
  void ClearRow(int ARow);
  void Clear();  // every row emptied; counts stay

  // Takes row FromIndex out and inserts it at ToIndex; the rows between shift by one.
  // A rotation of row pointers.
  void MoveRow(int FromIndex, int ToIndex);
  // The same for a column, in every row.
  void MoveCol(int FromIndex, int ToIndex);

  // Consistency check; raises EListError on the first fault found.
  void Check() const;
  // Heap bytes held by the store: the row pointer array, the row blocks and the object
  // arrays, each counted with its allocator overhead.
  size_t AllocatedBytes() const;

private:
  void CheckWrite(int ACol, int ARow) const;
  char* WidenRow(int ARow, uint32_t NCols);
  void FreeRow(int ARow);
  void ReleaseIfEmpty(int ARow);
  int FColCount = 0;
  std::vector<char*> FRows;
};

}  // namespace vcl
