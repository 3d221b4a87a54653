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
// Chunks. In a store of 4,096 rows or more, a row that SetRowTexts fills from empty (as a
// loader does) takes its block, if at most 4 KiB, from a 64 KiB chunk of the store's
// block allocator (CellBlockAllocator.h): no allocation call per row and less overhead
// per block (during a load that reserves them, from 2 MiB chunks). A block in a chunk that has to
// grow moves to a block of its own, and a row that is rewritten gets a block of its own, so that
// rewrites leave no dead room in chunks.
//
// Row table. The row pointers sit in one array with spare (null) slots before the first
// row and after the last, like a double-ended queue: a row inserted or removed near either
// end moves only the few pointers between it and that end, and MoveRow moves whichever is
// fewer, the rows between the two positions or the rows between each position and its
// nearer end. A side that runs out of spare slots is regrown by half the row count, so
// adding rows at either end is amortised O(1).
//
// Costs. Reading a cell is O(1). Writing a cell replaces its bytes in place and moves the
// tail of the row: O(row length), and O(text length) when a row is written left to right
// (an append: the block grows by half when full, and a new row reserves room for cells of
// the size of its first text, or for as much text as the last row that had to grow). SetRowTexts
// writes a whole row into one block of exactly the size it needs. Moving a column rotates the bytes
// of every non-empty row. The store never owns the objects in its slots.
//
// Errors: reading outside the store gives empty text and no object; writing outside it
// raises EListError "Cell index out of bounds (col, row)". Check() raises EListError
// naming the first inconsistency it finds.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/controls/grids/store/CellBlockAllocator.h"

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
  int RowCount() const { return static_cast<int>(FCount); }
  // Counts below 0 raise EListError. Dropped rows and cells are freed (their objects are
  // not: the store does not own them).
  void SetColCount(int Value);
  void SetRowCount(int Value);

  // The text of a cell; valid until the row is next changed.
  std::string_view Text(int ACol, int ARow) const;
  void SetText(int ACol, int ARow, std::string_view Value);
  TObject* Object(int ACol, int ARow) const;
  void SetObject(int ACol, int ARow, TObject* Value);

  // The columns of a row whose text a bulk write changed; First is -1 when none did.
  struct TChangedCols {
    int First = -1;
    int Last = -1;
  };
  // Sets the texts of cells 0..Count-1 of row ARow to Texts[0..Count-1]; the cells from
  // Count on keep their texts and every object slot stays. When some text differs the row
  // is rebuilt in one block sized exactly for its texts (Texts may view this or any other
  // row); when none differs nothing changes. The same cells as SetText column by column.
  // A row outside the store, or Count outside 0..ColCount, raises EListError.
  TChangedCols SetRowTexts(int ARow, const std::string_view* Texts, int Count);
  // Out[0..Count-1] get views of the texts of cells 0..Count-1 of row ARow (empty views for
  // a row outside the store or cells it does not hold); valid until the row is next
  // changed.
  void RowTexts(int ARow, std::string_view* Out, int Count) const;
  // The texts of row ARow as its block holds them, for readers that walk many rows (a
  // save): cell i (i < NCols) is Text[Ends[i-1], Ends[i]) with Ends[-1] = 0, and the cells
  // from NCols on are empty. NCols is 0 for a row outside the store or one that holds
  // nothing. Valid until the row is next changed.
  struct TRowView {
    const uint32_t* Ends = nullptr;
    const char* Text = nullptr;
    uint32_t NCols = 0;
  };
  TRowView RowView(int ARow) const;
  // The rows filled from empty after this call (as a loader fills them), about Bytes bytes
  // of blocks in all, take them from large chunks of 2 MiB (CellBlockAllocator.h): a load
  // that knows its size spends less on allocation calls and first-touch page faults. The
  // rows beyond go on as before; in a store too small for chunks it changes nothing.
  // ReserveRowBytes(0) ends a reservation.
  void ReserveRowBytes(size_t Bytes);

  // Writes whole rows from helper threads. Each helper thread writes through a writer of
  // its own, and no two writers write the same row; while writers are in use nothing else
  // changes the store, and a thread reads only the rows that it writes. A writer takes its
  // row blocks from an allocator of its own, in chunks of 1 MiB (so that the helpers share
  // no allocator state, and their heaps grow in few steps) and keeps the blocks that its
  // writes replace; create and destroy it on the
  // thread that owns the store, the destruction after the helper threads are done, since
  // that frees the replaced blocks.
  class TRowWriter {
  public:
    explicit TRowWriter(TCellStore& Store) : FStore(Store), FBlocks(size_t{1} << 20) {}
    ~TRowWriter();
    TRowWriter(const TRowWriter&) = delete;
    TRowWriter& operator=(const TRowWriter&) = delete;
    // As the store's SetRowTexts.
    TChangedCols SetRowTexts(int ARow, const std::string_view* Texts, int Count) {
      return FStore.WriteRowTexts(ARow, Texts, Count, this);
    }

  private:
    friend class TCellStore;
    TCellStore& FStore;
    TCellBlockAllocator FBlocks;
    std::vector<char*> FReplaced;
  };

  bool RowHasText(int ARow) const;
  bool RowHasObjects(int ARow) const;
  // Every text of the row empty; the object slots stay.
  void ClearRowTexts(int ARow);
  // Texts and object slots of the row emptied.
  void ClearRow(int ARow);
  void Clear();  // every row emptied; counts stay

  // Takes row FromIndex out and inserts it at ToIndex; the rows between shift by one.
  // Moves min(|FromIndex - ToIndex|, the distances of both positions to their nearer ends)
  // row pointers, so moving a row from or to near either end is cheap.
  void MoveRow(int FromIndex, int ToIndex);
  // The same for a column, in every row.
  void MoveCol(int FromIndex, int ToIndex);

  // Consistency check; raises EListError on the first fault found.
  void Check() const;
  // Heap bytes held by the store: the row table (with its spare slots), the row blocks and
  // the object arrays, each counted with its allocator overhead.
  size_t AllocatedBytes() const;
  // Spare slots of the row table before the first row and after the last, for tests.
  size_t SpareFront() const { return FHead; }
  size_t SpareBack() const { return FSlots.size() - FHead - FCount; }

private:
  char*& RowAt(int ARow) { return FSlots[FHead + static_cast<size_t>(ARow)]; }
  char* RowAt(int ARow) const { return FSlots[FHead + static_cast<size_t>(ARow)]; }
  void CheckWrite(int ACol, int ARow) const;
  // Row blocks: from a chunk when MayUseChunk and the store is large, else a block of
  // their own; the row header records which. ResizeBlock keeps the first bytes (as far as
  // both sizes go) and gives a block of its own.
  char* NewBlock(size_t Bytes, bool MayUseChunk);
  char* NewBlock(size_t Bytes, bool MayUseChunk, TCellBlockAllocator& From);
  // SetRowTexts, through Writer when it is not null: blocks from its allocator, and the
  // blocks replaced handed to it instead of freed.
  TChangedCols WriteRowTexts(int ARow, const std::string_view* Texts, int Count,
                             TRowWriter* Writer);
  void FreeBlock(char* Block);
  char* ResizeBlock(char* Block, size_t Bytes);
  char* WidenRow(int ARow, uint32_t NCols, uint32_t Cap);
  void FreeRow(int ARow);
  void ReleaseIfEmpty(int ARow);
  // Makes at least Front spare slots before the first row and Back after the last.
  void Reserve(size_t Front, size_t Back);
  // Row table edits that move the shorter side. InsertSlot needs a spare slot on the side
  // it moves (the front when InsertMovesFront(At)): Reserve first.
  bool InsertMovesFront(size_t At) const { return At <= FCount - At; }
  void InsertSlot(size_t At, char* Row);
  char* RemoveSlot(size_t At);
  int FColCount = 0;
  // The row table: rows 0..FCount-1 are FSlots[FHead..FHead+FCount-1]; all other slots
  // are null.
  std::vector<char*> FSlots;
  size_t FHead = 0;
  size_t FCount = 0;
  // Text size of the last row that outgrew its block (at most the guess limit): a new row
  // reserves that much, since the rows of one grid tend to be alike.
  uint32_t FGrownRow = 0;
  // Where the row blocks come from; the destructor frees every row before it goes.
  TCellBlockAllocator FBlocks;
};

// Copies the N bytes at From to To, as the store writes a cell's text into its row and
// as a save gathers texts out of a row view. The short texts of a typical cell are moved
// by a few loads and stores (which may overlap each other, never the bytes outside the N)
// instead of a library call.
inline void CopyCellText(char* To, const char* From, size_t N) {
  if (N >= 8) {
    if (N > 16) {
      std::memcpy(To, From, N);
      return;
    }
    uint64_t A, B;
    std::memcpy(&A, From, 8);
    std::memcpy(&B, From + N - 8, 8);
    std::memcpy(To, &A, 8);
    std::memcpy(To + N - 8, &B, 8);
  } else if (N >= 4) {
    uint32_t A, B;
    std::memcpy(&A, From, 4);
    std::memcpy(&B, From + N - 4, 4);
    std::memcpy(To, &A, 4);
    std::memcpy(To + N - 4, &B, 4);
  } else if (N != 0) {
    To[0] = From[0];
    To[N / 2] = From[N / 2];
    To[N - 1] = From[N - 1];
  }
}

}  // namespace vcl
