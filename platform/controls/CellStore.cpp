/*
 * Edits the packed rows in place with malloc, realloc and memmove. A write checks the cell index,
 * has WidenRow create or widen the row, changes it, and gives the block back through
 * ReleaseIfEmpty if nothing is left in it. Growing a block may move it, so the new address must go
 * into FRows, and the header, offset and text pointers must be taken again. Between calls a block
 * has at least one cell, its end offsets never decrease, the last one is at most Cap, and a row
 * without text or objects is a null pointer; Check tests these rules.
 */
#include "platform/controls/CellStore.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/core/SysUtils.h"

namespace vcl {

namespace {

// Row block header; the end offsets and the text follow it.
struct RowHeader {
  uint32_t NCols;
  uint32_t Cap;  // bytes of text room after the end offsets
  TObject** Objects;
};
// Two 4-byte counts and an 8-byte pointer: the end offsets start at byte 16 without padding, and a
// target with other pointer sizes fails to compile.
static_assert(sizeof(RowHeader) == 16);

// The allocator keeps a word of bookkeeping in front of every block.
constexpr size_t kMallocOverhead = sizeof(size_t);
// Extra room a new row reserves beyond what its first text suggests, at most.
constexpr uint32_t kMaxGuess = 1024;

inline RowHeader* Hdr(char* Row) { return reinterpret_cast<RowHeader*>(Row); }
inline const RowHeader* Hdr(const char* Row) { return reinterpret_cast<const RowHeader*>(Row); }
inline uint32_t* Ends(char* Row) { return reinterpret_cast<uint32_t*>(Row + sizeof(RowHeader)); }
inline const uint32_t* Ends(const char* Row) {
  return reinterpret_cast<const uint32_t*>(Row + sizeof(RowHeader));
}
// The start of the text depends on NCols, so whoever changes NCols must also move the text.
inline char* TextOf(char* Row) { return Row + sizeof(RowHeader) + 4 * size_t{Hdr(Row)->NCols}; }
inline const char* TextOf(const char* Row) {
  return Row + sizeof(RowHeader) + 4 * size_t{Hdr(Row)->NCols};
}
// The last end offset is the length of all texts together. It needs NCols of at least 1, since 0 -
// 1 would wrap around.
inline uint32_t Total(const char* Row) { return Ends(Row)[Hdr(Row)->NCols - 1]; }
inline uint32_t Start(const char* Row, uint32_t Col) { return Col == 0 ? 0 : Ends(Row)[Col - 1]; }
// With 3 cells and 10 bytes of text room this is 16 + 12 + 10 = 38 bytes.
inline size_t BlockSize(uint32_t NCols, uint32_t Cap) {
  return sizeof(RowHeader) + 4 * size_t{NCols} + Cap;
}

char* Allocate(size_t Bytes) {
  void* P = std::malloc(Bytes);
  if (!P) throw std::bad_alloc();
  return static_cast<char*>(P);
}
char* Reallocate(char* Block, size_t Bytes) {
  // When realloc fails, the old block stays valid and is still owned by the pointer that the
  // caller has stored.
  void* P = std::realloc(Block, Bytes);
  if (!P) throw std::bad_alloc();
  return static_cast<char*>(P);
}

[[noreturn]] void Fault(int ARow, const std::string& What) {
  throw EListError("Cell store fault in row " + std::to_string(ARow) + ": " + What);
}

}  // namespace

TCellStore::TCellStore(int AColCount, int ARowCount) {
  SetColCount(AColCount);
  SetRowCount(ARowCount);
}

TCellStore::~TCellStore() {
  for (size_t R = 0; R < FRows.size(); ++R) FreeRow(static_cast<int>(R));
}

// Frees the row's object array, not the objects in it. A null row is fine, but ARow must be in
// range.
void TCellStore::FreeRow(int ARow) {
  char* Row = FRows[ARow];
  if (!Row) return;
  std::free(Hdr(Row)->Objects);
  std::free(Row);
  FRows[ARow] = nullptr;
}

void TCellStore::SetColCount(int Value) {
  if (Value < 0) throw EListError("Column count out of bounds (" + std::to_string(Value) + ")");
  if (Value == FColCount) return;
  const uint32_t N = static_cast<uint32_t>(Value);
  if (Value < FColCount) {
    // Narrow every row that is wider than the new count: the dropped cells' text goes, the
    // end offsets shrink and the kept text moves down over them.
    for (size_t R = 0; R < FRows.size(); ++R) {
      char* Row = FRows[R];
      if (!Row || Hdr(Row)->NCols <= N) continue;
      // A block with no cells would break Total, so the whole row goes instead.
      if (N == 0) {
        FreeRow(static_cast<int>(R));
        continue;
      }
      RowHeader* H = Hdr(Row);
      // Going from 4 cells with ends 3, 5, 9, 12 to 2 cells keeps 5 bytes and frees 8 bytes of
      // offsets. The text moves down from byte 32 to byte 24 and Cap grows by 8, so the size of
      // the block stays the same.
      const uint32_t Kept = Ends(Row)[N - 1];
      const uint32_t Freed = 4 * (H->NCols - N);
      std::memmove(Row + sizeof(RowHeader) + 4 * size_t{N}, TextOf(Row), Kept);
      H->Cap += Freed;
      if (H->Objects) {
        bool Any = false;
        // The array may stay only if one of the kept slots is set; RowHasObjects relies on that.
        for (uint32_t C = 0; C < N; ++C) Any = Any || H->Objects[C] != nullptr;
        if (Any) {
          H->Objects = reinterpret_cast<TObject**>(
              Reallocate(reinterpret_cast<char*>(H->Objects), sizeof(TObject*) * N));
        } else {
          std::free(H->Objects);
          H->Objects = nullptr;
        }
      }
      // Set after the move, because TextOf needs the old count to find the text.
      H->NCols = N;
      // The row may have had its only text or object in the dropped columns.
      ReleaseIfEmpty(static_cast<int>(R));
    }
  }
  // Growing touches no row: cells beyond a row's NCols read as empty.
  FColCount = Value;
}

void TCellStore::SetRowCount(int Value) {
  if (Value < 0) throw EListError("Row count out of bounds (" + std::to_string(Value) + ")");
  // The vector holds plain pointers, so the blocks must be freed before resize drops them. When
  // the count grows, the loop does not run and the new rows are null.
  for (size_t R = static_cast<size_t>(Value); R < FRows.size(); ++R) FreeRow(static_cast<int>(R));
  FRows.resize(static_cast<size_t>(Value), nullptr);
}

std::string_view TCellStore::Text(int ACol, int ARow) const {
  if (ARow < 0 || ARow >= RowCount() || ACol < 0) return {};
  const char* Row = FRows[ARow];
  // ACol is known not to be negative here, so the cast cannot turn it into a large column number.
  if (!Row || static_cast<uint32_t>(ACol) >= Hdr(Row)->NCols) return {};
  const uint32_t S = Start(Row, ACol);
  // With ends 3, 5, 9, cell 1 is the 2 bytes from 3 up to 5. The view points into the row's block.
  return std::string_view(TextOf(Row) + S, Ends(Row)[ACol] - S);
}

TObject* TCellStore::Object(int ACol, int ARow) const {
  if (ARow < 0 || ARow >= RowCount() || ACol < 0) return nullptr;
  const char* Row = FRows[ARow];
  if (!Row || !Hdr(Row)->Objects || static_cast<uint32_t>(ACol) >= Hdr(Row)->NCols)
    return nullptr;
  return Hdr(Row)->Objects[ACol];
}

void TCellStore::CheckWrite(int ACol, int ARow) const {
  // Tests against the store's column count, not the row's own NCols, because a narrower row is
  // widened by the write.
  if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= RowCount())
    throw EListError("Cell index out of bounds (" + std::to_string(ACol) + ", " + std::to_string(ARow) +
                     ")");
}

// Makes row ARow hold at least NCols cells (creating the block for a null row) and
// returns it.
char* TCellStore::WidenRow(int ARow, uint32_t NCols) {
  char* Row = FRows[ARow];
  if (!Row) {
    // A new row gets no text room yet; SetText adds it once it knows the size of the value.
    Row = Allocate(BlockSize(NCols, 0));
    RowHeader* H = Hdr(Row);
    H->NCols = NCols;
    H->Cap = 0;
    H->Objects = nullptr;
    std::fill_n(Ends(Row), NCols, 0u);
    FRows[ARow] = Row;
    return Row;
  }
  const uint32_t Old = Hdr(Row)->NCols;
  if (Old >= NCols) return Row;
  const uint32_t Used = Total(Row);
  const uint32_t Cap = Hdr(Row)->Cap;
  Row = Reallocate(Row, BlockSize(NCols, Cap));
  FRows[ARow] = Row;
  RowHeader* H = Hdr(Row);
  // The text moves up to make room for the new end offsets.
  std::memmove(Row + sizeof(RowHeader) + 4 * size_t{NCols},
               Row + sizeof(RowHeader) + 4 * size_t{Old}, Used);
  // The new cells are empty, so each ends where the text ended before: ends 3, 5 widened to 4
  // cells become 3, 5, 5, 5.
  std::fill(Ends(Row) + Old, Ends(Row) + NCols, Used);
  if (H->Objects) {
    H->Objects = reinterpret_cast<TObject**>(
        Reallocate(reinterpret_cast<char*>(H->Objects), sizeof(TObject*) * NCols));
    std::fill(H->Objects + Old, H->Objects + NCols, nullptr);
  }
  H->NCols = NCols;
  return Row;
}

void TCellStore::ReleaseIfEmpty(int ARow) {
  char* Row = FRows[ARow];
  // This may free the block, so it comes last in an edit and no pointer into the row may be used
  // after it.
  if (Row && !Hdr(Row)->Objects && Total(Row) == 0) FreeRow(ARow);
}

void TCellStore::SetText(int ACol, int ARow, std::string_view Value) {
  CheckWrite(ACol, ARow);
  char* Row = FRows[ARow];
  // Emptying a cell of an empty row must not create a block.
  if (!Row && Value.empty()) return;
  // The value may point into this very row (a view of one of its cells): the block may
  // move below, so such a value is copied first.
  std::string Copy;
  const auto At = reinterpret_cast<uintptr_t>(Value.data());
  if (Row && At >= reinterpret_cast<uintptr_t>(Row) &&
      At < reinterpret_cast<uintptr_t>(Row) + BlockSize(Hdr(Row)->NCols, Hdr(Row)->Cap)) {
    Copy.assign(Value);
    Value = Copy;
  }
  // Has to be noted before WidenRow, after which the row is no longer null.
  const bool Fresh = Row == nullptr;
  Row = WidenRow(ARow, static_cast<uint32_t>(FColCount));
  RowHeader* H = Hdr(Row);
  const uint32_t C = static_cast<uint32_t>(ACol);
  const uint32_t S = Start(Row, C);
  const uint32_t E = Ends(Row)[C];
  const uint32_t Used = Total(Row);
  // Computed in 64 bits so that it cannot wrap before the limit test; the limit keeps every end
  // offset within 32 bits. Replacing 4 of 12 bytes by 6 needs 14.
  const uint64_t Need = uint64_t{Used} - (E - S) + Value.size();
  if (Need > 0xFFFFFFF0u)
    throw EListError("Row " + std::to_string(ARow) + " holds too much text");
  if (Need > H->Cap) {
    uint64_t Cap;
    if (Fresh) {
      // A new row guesses that the cells to the right of this one get texts of about
      // this size, so that writing the row left to right is an append without moves.
      const uint64_t Rest = uint64_t{H->NCols - C - 1} * Value.size();
      // In a new row of 5 columns, 10 bytes in the first cell reserve 10 + 40 = 50. With 1000
      // columns the guess is cut to 1024, which gives 1034.
      Cap = Need + std::min<uint64_t>(Rest, kMaxGuess);
    } else {
      // Growing by half plus 8 keeps repeated appends from reallocating each time: a full room of
      // 50 that needs 51 becomes 83.
      Cap = std::max<uint64_t>(Need, uint64_t{H->Cap} + H->Cap / 2 + 8);
    }
    Cap = std::min<uint64_t>(Cap, 0xFFFFFFF0u);
    Row = Reallocate(Row, BlockSize(H->NCols, static_cast<uint32_t>(Cap)));
    FRows[ARow] = Row;
    H = Hdr(Row);
    H->Cap = static_cast<uint32_t>(Cap);
  }
  char* T = TextOf(Row);
  // The tail must move before the value is written, since a longer value would overwrite it. The
  // two places can overlap, hence memmove.
  std::memmove(T + S + Value.size(), T + E, Used - E);
  if (!Value.empty()) std::memcpy(T + S, Value.data(), Value.size());
  const int64_t Delta = static_cast<int64_t>(Value.size()) - (E - S);
  uint32_t* En = Ends(Row);
  // This cell and those after it shift by the same amount: with ends 3, 5, 9, putting 4 bytes into
  // cell 1 gives 3, 7, 11.
  for (uint32_t I = C; I < H->NCols; ++I) En[I] = static_cast<uint32_t>(En[I] + Delta);
  ReleaseIfEmpty(ARow);
}

void TCellStore::SetObject(int ACol, int ARow, TObject* Value) {
  CheckWrite(ACol, ARow);
  char* Row = FRows[ARow];
  if (!Value) {
    // Clearing a slot that does not exist is done already and must not widen or create the row.
    if (!Row || !Hdr(Row)->Objects || static_cast<uint32_t>(ACol) >= Hdr(Row)->NCols) return;
    RowHeader* H = Hdr(Row);
    H->Objects[ACol] = nullptr;
    // With its last object gone the array is freed, and the block too if the row has no text
    // either.
    if (std::all_of(H->Objects, H->Objects + H->NCols, [](TObject* O) { return !O; })) {
      std::free(H->Objects);
      H->Objects = nullptr;
      ReleaseIfEmpty(ARow);
    }
    return;
  }
  Row = WidenRow(ARow, static_cast<uint32_t>(FColCount));
  RowHeader* H = Hdr(Row);
  if (!H->Objects) {
    // The zeroed slots read as no object, so only the requested one needs setting below.
    void* P = std::calloc(H->NCols, sizeof(TObject*));
    if (!P) throw std::bad_alloc();
    H->Objects = static_cast<TObject**>(P);
  }
  H->Objects[ACol] = Value;
}

bool TCellStore::RowHasText(int ARow) const {
  if (ARow < 0 || ARow >= RowCount() || !FRows[ARow]) return false;
  return Total(FRows[ARow]) != 0;
}

bool TCellStore::RowHasObjects(int ARow) const {
  // An object array exists only while at least one of its slots is set.
  return ARow >= 0 && ARow < RowCount() && FRows[ARow] && Hdr(FRows[ARow])->Objects;
}

void TCellStore::ClearRowTexts(int ARow) {
  if (ARow < 0 || ARow >= RowCount() || !FRows[ARow]) return;
  char* Row = FRows[ARow];
  // Only the offsets are reset. If objects keep the row alive, Cap stays and new texts reuse the
  // room.
  std::fill_n(Ends(Row), Hdr(Row)->NCols, 0u);
  ReleaseIfEmpty(ARow);
}

void TCellStore::ClearRow(int ARow) {
  // A row outside the store is ignored here, whereas SetText and SetObject raise.
  if (ARow < 0 || ARow >= RowCount()) return;
  FreeRow(ARow);
}

void TCellStore::Clear() {
  for (size_t R = 0; R < FRows.size(); ++R) FreeRow(static_cast<int>(R));
}

void TCellStore::MoveRow(int FromIndex, int ToIndex) {
  const int N = RowCount();
  if (FromIndex < 0 || FromIndex >= N || ToIndex < 0 || ToIndex >= N)
    throw EListError("Row index out of bounds (" + std::to_string(FromIndex < 0 || FromIndex >= N
                                                                ? FromIndex
                                                                : ToIndex) +
                     ")");
  auto B = FRows.begin();
  // In rows A B C D, moving 1 to 3 gives A C D B, and moving 3 to 1 gives A D B C. Blocks stay
  // where they are.
  if (FromIndex < ToIndex)
    std::rotate(B + FromIndex, B + FromIndex + 1, B + ToIndex + 1);
  else if (FromIndex > ToIndex)
    std::rotate(B + ToIndex, B + FromIndex, B + FromIndex + 1);
}

void TCellStore::MoveCol(int FromIndex, int ToIndex) {
  if (FromIndex < 0 || FromIndex >= FColCount || ToIndex < 0 || ToIndex >= FColCount)
    throw EListError("Column index out of bounds (" +
                     std::to_string(FromIndex < 0 || FromIndex >= FColCount ? FromIndex : ToIndex) +
                     ")");
  if (FromIndex == ToIndex) return;
  const uint32_t Lo = static_cast<uint32_t>(std::min(FromIndex, ToIndex));
  const uint32_t Hi = static_cast<uint32_t>(std::max(FromIndex, ToIndex));
  const bool Left = FromIndex < ToIndex;  // the moved cell travels to the right
  std::vector<uint32_t> Lens(Hi - Lo + 1);
  for (size_t R = 0; R < FRows.size(); ++R) {
    char* Row = FRows[R];
    if (!Row || Hdr(Row)->NCols <= Lo) continue;  // every cell of the range is empty
    // Every cell of the range needs an offset and, if there are objects, a slot. The block may
    // move here, so the pointers below are taken afterwards.
    Row = WidenRow(static_cast<int>(R), Hi + 1);
    RowHeader* H = Hdr(Row);
    uint32_t* En = Ends(Row);
    char* T = TextOf(Row);
    const uint32_t S = Start(Row, Lo);
    // The lengths are collected before any byte moves, because they travel with their cells while
    // the offsets have to be rebuilt.
    for (uint32_t I = Lo; I <= Hi; ++I) Lens[I - Lo] = En[I] - Start(Row, I);
    if (Left) {
      // Texts ab, c, def with ends 2, 3, 6 become c, def, ab: the bytes rotate at the end of the
      // first cell and the lengths turn into 1, 3, 2.
      std::rotate(T + S, T + En[Lo], T + En[Hi]);
      std::rotate(Lens.begin(), Lens.begin() + 1, Lens.end());
      if (H->Objects) std::rotate(H->Objects + Lo, H->Objects + Lo + 1, H->Objects + Hi + 1);
    } else {
      // In the other direction the bytes rotate at the start of the last cell, so ab, c, def
      // become def, ab, c.
      std::rotate(T + S, T + Start(Row, Hi), T + En[Hi]);
      std::rotate(Lens.begin(), Lens.end() - 1, Lens.end());
      if (H->Objects) std::rotate(H->Objects + Lo, H->Objects + Hi, H->Objects + Hi + 1);
    }
    // Rebuilds the ends inside the range only. Its total length has not changed, so the offsets
    // after Hi still hold.
    uint32_t At = S;
    for (uint32_t I = Lo; I <= Hi; ++I) {
      At += Lens[I - Lo];
      En[I] = At;
    }
  }
}

void TCellStore::Check() const {
  for (size_t R = 0; R < FRows.size(); ++R) {
    const char* Row = FRows[R];
    if (!Row) continue;
    const int Ri = static_cast<int>(R);
    const RowHeader* H = Hdr(Row);
    // Tested first, because the checks below use NCols as their bound.
    if (H->NCols == 0 || H->NCols > static_cast<uint32_t>(FColCount))
      Fault(Ri, "holds " + std::to_string(H->NCols) + " cells, the store has " +
                    std::to_string(FColCount) + " columns");
    const uint32_t* En = Ends(Row);
    uint32_t Prev = 0;
    for (uint32_t C = 0; C < H->NCols; ++C) {
      if (En[C] < Prev) Fault(Ri, "end offset of cell " + std::to_string(C) + " goes backwards");
      Prev = En[C];
    }
    if (Prev > H->Cap)
      Fault(Ri, "text of " + std::to_string(Prev) + " bytes overruns its room of " + std::to_string(H->Cap));
    // The allocator may round a block up, so only a usable size below the computed one is a fault.
    if (malloc_usable_size(const_cast<char*>(Row)) < BlockSize(H->NCols, H->Cap))
      Fault(Ri, "block smaller than its header says");
    if (H->Objects) {
      if (malloc_usable_size(H->Objects) < sizeof(TObject*) * H->NCols)
        Fault(Ri, "object array smaller than the row");
      if (std::all_of(H->Objects, H->Objects + H->NCols, [](TObject* O) { return !O; }))
        Fault(Ri, "object array without an object");
    }
    if (!H->Objects && Prev == 0) Fault(Ri, "empty row keeps a block");
  }
}

size_t TCellStore::AllocatedBytes() const {
  // Counts the capacity, not the size, since the vector keeps its spare room allocated.
  size_t Bytes = FRows.capacity() * sizeof(char*);
  for (const char* Row : FRows) {
    if (!Row) continue;
    Bytes += malloc_usable_size(const_cast<char*>(Row)) + kMallocOverhead;
    if (Hdr(Row)->Objects) Bytes += malloc_usable_size(Hdr(Row)->Objects) + kMallocOverhead;
  }
  return Bytes;
}

}  // namespace vcl
