#include "platform/controls/grids/store/CellStore.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <string>

#include "platform/core/SysUtils.h"

namespace vcl {

namespace {

// Row block header; the end offsets and the text follow it.
struct RowHeader {
  uint32_t NCols : 31;   // a column count fits in 31 bits (it is an int)
  uint32_t InChunk : 1;  // the block lies in a chunk, not in a block of its own
  uint32_t Cap;          // bytes of text room after the end offsets
  TObject** Objects;
};
static_assert(sizeof(RowHeader) == 16);

// In a store of this many rows or more, a row filled from empty takes its block from a
// chunk; a small grid would not fill one.
constexpr size_t kChunkRows = 4096;

// Extra room a new row reserves beyond what its first text suggests, at most.
constexpr uint32_t kMaxGuess = 1024;
// Most text one row holds (its offsets are 32 bits).
constexpr uint64_t kMaxText = 0xFFFFFFF0u;

inline RowHeader* Hdr(char* Row) { return reinterpret_cast<RowHeader*>(Row); }
inline const RowHeader* Hdr(const char* Row) { return reinterpret_cast<const RowHeader*>(Row); }
inline uint32_t* Ends(char* Row) { return reinterpret_cast<uint32_t*>(Row + sizeof(RowHeader)); }
inline const uint32_t* Ends(const char* Row) {
  return reinterpret_cast<const uint32_t*>(Row + sizeof(RowHeader));
}
inline char* TextOf(char* Row) { return Row + sizeof(RowHeader) + 4 * size_t{Hdr(Row)->NCols}; }
inline const char* TextOf(const char* Row) {
  return Row + sizeof(RowHeader) + 4 * size_t{Hdr(Row)->NCols};
}
inline uint32_t Total(const char* Row) { return Ends(Row)[Hdr(Row)->NCols - 1]; }
inline uint32_t Start(const char* Row, uint32_t Col) { return Col == 0 ? 0 : Ends(Row)[Col - 1]; }
inline size_t BlockSize(uint32_t NCols, uint32_t Cap) {
  return sizeof(RowHeader) + 4 * size_t{NCols} + Cap;
}

char* Reallocate(char* Block, size_t Bytes) {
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

TCellStore::~TCellStore() { Clear(); }

void TCellStore::FreeRow(int ARow) {
  char*& Row = RowAt(ARow);
  if (!Row) return;
  std::free(Hdr(Row)->Objects);
  FreeBlock(Row);
  Row = nullptr;
}

// ---- row blocks -------------------------------------------------------------------------

char* TCellStore::NewBlock(size_t Bytes, bool MayUseChunk) {
  return NewBlock(Bytes, MayUseChunk, FBlocks);
}

char* TCellStore::NewBlock(size_t Bytes, bool MayUseChunk, TCellBlockAllocator& From) {
  bool InChunk = false;
  char* B = From.Allocate(Bytes, MayUseChunk && FCount >= kChunkRows, InChunk);
  *Hdr(B) = RowHeader{};
  Hdr(B)->InChunk = InChunk;
  return B;
}

void TCellStore::FreeBlock(char* Block) { FBlocks.Free(Block, Hdr(Block)->InChunk); }

char* TCellStore::ResizeBlock(char* Block, size_t Bytes) {
  const bool InChunk = Hdr(Block)->InChunk;
  char* B = FBlocks.Resize(Block, InChunk, BlockSize(Hdr(Block)->NCols, Hdr(Block)->Cap), Bytes);
  Hdr(B)->InChunk = 0;
  return B;
}

// ---- the row table ----------------------------------------------------------------------

void TCellStore::Reserve(size_t Front, size_t Back) {
  const size_t HaveFront = SpareFront(), HaveBack = SpareBack();
  if (HaveFront >= Front && HaveBack >= Back) return;
  // A side that is short gets what it needs and half the row count more, so that a run of
  // insertions at one end regrows the table only O(log n) times; the other side keeps its
  // spare slots, up to the same allowance.
  const size_t Slack = FCount / 2 + 8;
  const size_t NewFront = HaveFront >= Front ? std::min(HaveFront, Front + Slack) : Front + Slack;
  const size_t NewBack = HaveBack >= Back ? std::min(HaveBack, Back + Slack) : Back + Slack;
  std::vector<char*> Slots(NewFront + FCount + NewBack, nullptr);
  std::copy_n(FSlots.begin() + static_cast<ptrdiff_t>(FHead), FCount,
              Slots.begin() + static_cast<ptrdiff_t>(NewFront));
  FSlots.swap(Slots);
  FHead = NewFront;
}

void TCellStore::InsertSlot(size_t At, char* Row) {
  char** B = FSlots.data() + FHead;
  if (InsertMovesFront(At)) {
    // The rows before At move one slot towards the front.
    std::memmove(B - 1, B, At * sizeof(char*));
    --FHead;
    B[At - 1] = Row;
  } else {
    std::memmove(B + At + 1, B + At, (FCount - At) * sizeof(char*));
    B[At] = Row;
  }
  ++FCount;
}

char* TCellStore::RemoveSlot(size_t At) {
  char** B = FSlots.data() + FHead;
  char* Row = B[At];
  if (At < FCount - 1 - At) {
    std::memmove(B + 1, B, At * sizeof(char*));
    B[0] = nullptr;
    ++FHead;
  } else {
    std::memmove(B + At, B + At + 1, (FCount - 1 - At) * sizeof(char*));
    B[FCount - 1] = nullptr;
  }
  --FCount;
  return Row;
}

void TCellStore::SetColCount(int Value) {
  if (Value < 0) throw EListError("Column count out of bounds (" + std::to_string(Value) + ")");
  if (Value == FColCount) return;
  const uint32_t N = static_cast<uint32_t>(Value);
  if (Value < FColCount) {
    // Narrow every row that is wider than the new count: the dropped cells' text goes, the
    // end offsets shrink and the kept text moves down over them.
    for (size_t R = 0; R < FCount; ++R) {
      char* Row = RowAt(static_cast<int>(R));
      if (!Row || Hdr(Row)->NCols <= N) continue;
      if (N == 0) {
        FreeRow(static_cast<int>(R));
        continue;
      }
      RowHeader* H = Hdr(Row);
      const uint32_t Kept = Ends(Row)[N - 1];
      const uint32_t Freed = 4 * (H->NCols - N);
      std::memmove(Row + sizeof(RowHeader) + 4 * size_t{N}, TextOf(Row), Kept);
      H->Cap += Freed;
      if (H->Objects) {
        bool Any = false;
        for (uint32_t C = 0; C < N; ++C) Any = Any || H->Objects[C] != nullptr;
        if (Any) {
          H->Objects = reinterpret_cast<TObject**>(
              Reallocate(reinterpret_cast<char*>(H->Objects), sizeof(TObject*) * N));
        } else {
          std::free(H->Objects);
          H->Objects = nullptr;
        }
      }
      H->NCols = N;
      ReleaseIfEmpty(static_cast<int>(R));
    }
  }
  // Growing touches no row: cells beyond a row's NCols read as empty.
  FColCount = Value;
}

void TCellStore::SetRowCount(int Value) {
  if (Value < 0) throw EListError("Row count out of bounds (" + std::to_string(Value) + ")");
  const size_t N = static_cast<size_t>(Value);
  if (N < FCount) {
    for (size_t R = N; R < FCount; ++R) FreeRow(static_cast<int>(R));
  } else if (N > FCount) {
    Reserve(0, N - FCount);  // the new slots are null already
  }
  FCount = N;
}

std::string_view TCellStore::Text(int ACol, int ARow) const {
  if (ARow < 0 || ARow >= RowCount() || ACol < 0) return {};
  const char* Row = RowAt(ARow);
  if (!Row || static_cast<uint32_t>(ACol) >= Hdr(Row)->NCols) return {};
  const uint32_t S = Start(Row, ACol);
  return std::string_view(TextOf(Row) + S, Ends(Row)[ACol] - S);
}

TObject* TCellStore::Object(int ACol, int ARow) const {
  if (ARow < 0 || ARow >= RowCount() || ACol < 0) return nullptr;
  const char* Row = RowAt(ARow);
  if (!Row || !Hdr(Row)->Objects || static_cast<uint32_t>(ACol) >= Hdr(Row)->NCols) return nullptr;
  return Hdr(Row)->Objects[ACol];
}

[[noreturn, gnu::cold, gnu::noinline]] static void CellOutOfBounds(int ACol, int ARow) {
  throw EListError("Cell index out of bounds (" + std::to_string(ACol) + ", " +
                   std::to_string(ARow) + ")");
}

inline void TCellStore::CheckWrite(int ACol, int ARow) const {
  if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= RowCount()) CellOutOfBounds(ACol, ARow);
}

// Makes row ARow hold at least NCols cells and returns it; a null row gets a block of
// NCols cells with Cap bytes of text room.
char* TCellStore::WidenRow(int ARow, uint32_t NCols, uint32_t Cap) {
  char* Row = RowAt(ARow);
  if (!Row) {
    Row = NewBlock(BlockSize(NCols, Cap), false);
    RowHeader* H = Hdr(Row);
    H->NCols = NCols;
    H->Cap = Cap;
    H->Objects = nullptr;
    std::fill_n(Ends(Row), NCols, 0u);
    RowAt(ARow) = Row;
    return Row;
  }
  const uint32_t Old = Hdr(Row)->NCols;
  if (Old >= NCols) return Row;
  const uint32_t Used = Total(Row);
  const uint32_t OldCap = Hdr(Row)->Cap;
  Row = ResizeBlock(Row, BlockSize(NCols, OldCap));
  RowAt(ARow) = Row;
  RowHeader* H = Hdr(Row);
  // The text moves up to make room for the new end offsets.
  std::memmove(Row + sizeof(RowHeader) + 4 * size_t{NCols},
               Row + sizeof(RowHeader) + 4 * size_t{Old}, Used);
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
  char* Row = RowAt(ARow);
  if (Row && !Hdr(Row)->Objects && Total(Row) == 0) FreeRow(ARow);
}

void TCellStore::SetText(int ACol, int ARow, std::string_view Value) {
  CheckWrite(ACol, ARow);
  char* Row = RowAt(ARow);
  const uint32_t C = static_cast<uint32_t>(ACol);
  if (!Row) {
    if (Value.empty()) return;
    if (Value.size() > kMaxText)
      throw EListError("Row " + std::to_string(ARow) + " holds too much text");
    // A new row guesses that the cells to the right of this one get texts of about this
    // size, or that it grows as long as the last row that had to grow did, so that
    // writing the row left to right is an append without moves. Its block is made at that
    // size at once.
    const uint32_t NCols = static_cast<uint32_t>(FColCount);
    const uint64_t Rest = std::max<uint64_t>(uint64_t{NCols - C - 1} * Value.size(), FGrownRow);
    const uint64_t Cap =
        std::min<uint64_t>(Value.size() + std::min<uint64_t>(Rest, kMaxGuess), kMaxText);
    Row = WidenRow(ARow, NCols, static_cast<uint32_t>(Cap));
  } else {
    // The value may point into this very row (a view of one of its cells): the block may
    // move below, so such a value is copied first.
    const auto At = reinterpret_cast<uintptr_t>(Value.data());
    if (At >= reinterpret_cast<uintptr_t>(Row) &&
        At < reinterpret_cast<uintptr_t>(Row) + BlockSize(Hdr(Row)->NCols, Hdr(Row)->Cap)) {
      const std::string Copy(Value);
      SetText(ACol, ARow, Copy);
      return;
    }
    if (Hdr(Row)->NCols < static_cast<uint32_t>(FColCount))
      Row = WidenRow(ARow, static_cast<uint32_t>(FColCount), 0);
  }
  RowHeader* H = Hdr(Row);
  const uint32_t S = Start(Row, C);
  const uint32_t E = Ends(Row)[C];
  const uint32_t Used = Total(Row);
  const uint64_t Need = uint64_t{Used} - (E - S) + Value.size();
  if (Need > kMaxText) throw EListError("Row " + std::to_string(ARow) + " holds too much text");
  if (Need > H->Cap) {
    // Grows by half, so that a row written cell by cell is reallocated O(log n) times.
    FGrownRow = static_cast<uint32_t>(std::min<uint64_t>(Need, kMaxGuess));
    uint64_t Cap = std::max<uint64_t>(Need, uint64_t{H->Cap} + H->Cap / 2 + 16);
    Cap = std::min<uint64_t>(Cap, kMaxText);
    Row = ResizeBlock(Row, BlockSize(H->NCols, static_cast<uint32_t>(Cap)));
    RowAt(ARow) = Row;
    H = Hdr(Row);
    H->Cap = static_cast<uint32_t>(Cap);
  }
  char* T = TextOf(Row);
  std::memmove(T + S + Value.size(), T + E, Used - E);
  if (!Value.empty()) std::memcpy(T + S, Value.data(), Value.size());
  const int64_t Delta = static_cast<int64_t>(Value.size()) - (E - S);
  uint32_t* En = Ends(Row);
  for (uint32_t I = C; I < H->NCols; ++I) En[I] = static_cast<uint32_t>(En[I] + Delta);
  if (Need == 0) ReleaseIfEmpty(ARow);
}

TCellStore::TChangedCols TCellStore::SetRowTexts(int ARow, const std::string_view* Texts,
                                                 int Count) {
  return WriteRowTexts(ARow, Texts, Count, nullptr);
}

TCellStore::TRowWriter::~TRowWriter() {
  // The chunk first: a replaced block may lie in it, and freeing the last such block must
  // free the chunk too.
  FBlocks.Release();
  for (char* Block : FReplaced) FStore.FreeBlock(Block);
}

TCellStore::TChangedCols TCellStore::WriteRowTexts(int ARow, const std::string_view* Texts,
                                                   int Count, TRowWriter* Writer) {
  if (ARow < 0 || ARow >= RowCount())
    throw EListError("Row index out of bounds (" + std::to_string(ARow) + ")");
  if (Count < 0 || Count > FColCount)
    throw EListError("Cell count out of bounds (" + std::to_string(Count) + ")");
  char* Old = RowAt(ARow);
  if (Writer && Old && Writer->FReplaced.size() == Writer->FReplaced.capacity())
    Writer->FReplaced.reserve(2 * Writer->FReplaced.size() + 16);  // no failure once built
  const uint32_t OldN = Old ? Hdr(Old)->NCols : 0;
  const uint32_t N = static_cast<uint32_t>(Count);
  // Which texts change, and the size of the row's text afterwards.
  TChangedCols Changed;
  uint64_t Need = 0;
  const bool WasEmpty = !Old || Total(Old) == 0;
  if (WasEmpty) {
    // Every old text is empty (a loader fills such rows): exactly the non-empty texts
    // change, and only their sizes need a look.
    uint32_t C = 0;
    while (C < N && Texts[C].empty()) ++C;
    if (C == N) return Changed;
    Changed.First = static_cast<int>(C);
    uint32_t Last = C;
    for (; C < N; ++C) {
      const size_t L = Texts[C].size();
      Need += L;
      Last = L != 0 ? C : Last;
    }
    Changed.Last = static_cast<int>(Last);
  } else {
    const char* OldT = TextOf(Old);
    const uint32_t* OldEn = Ends(Old);
    const uint32_t Common = std::min(N, OldN);
    uint32_t S = 0;
    for (uint32_t C = 0; C < Common; ++C) {
      const std::string_view Was(OldT + S, OldEn[C] - S);
      S = OldEn[C];
      if (Was != Texts[C]) {
        if (Changed.First < 0) Changed.First = static_cast<int>(C);
        Changed.Last = static_cast<int>(C);
      }
      Need += Texts[C].size();
    }
    // Cells the row does not hold read as empty.
    for (uint32_t C = Common; C < N; ++C) {
      const size_t L = Texts[C].size();
      Need += L;
      if (L != 0) {
        if (Changed.First < 0) Changed.First = static_cast<int>(C);
        Changed.Last = static_cast<int>(C);
      }
    }
  }
  if (Changed.First < 0) return Changed;
  const uint32_t Kept = OldN > N ? Total(Old) - Start(Old, N) : 0;  // the cells from Count on
  Need += Kept;
  if (Need > kMaxText) throw EListError("Row " + std::to_string(ARow) + " holds too much text");
  TObject** Objects = Old ? Hdr(Old)->Objects : nullptr;
  if (Need == 0 && !Objects) {
    if (Writer) {
      Writer->FReplaced.push_back(Old);
      RowAt(ARow) = nullptr;
    } else {
      FreeRow(ARow);
    }
    return Changed;
  }
  const uint32_t NCols = std::max(N, OldN);
  // A row filled from empty (as a loader does) may take its block from a chunk; a row
  // rewritten keeps to blocks of its own, so that rewrites leave no dead room in chunks.
  TCellBlockAllocator& From = Writer ? Writer->FBlocks : FBlocks;
  char* Row = NewBlock(BlockSize(NCols, static_cast<uint32_t>(Need)), WasEmpty, From);
  if (Objects && NCols > OldN) {
    // Only a row narrower than Count can be short of object slots.
    void* P = std::realloc(Objects, sizeof(TObject*) * NCols);
    if (!P) {
      From.Free(Row, Hdr(Row)->InChunk);
      throw std::bad_alloc();
    }
    Objects = static_cast<TObject**>(P);
    std::fill(Objects + OldN, Objects + NCols, nullptr);
    Hdr(Old)->Objects = Objects;
  }
  RowHeader* H = Hdr(Row);
  H->NCols = NCols;
  H->Cap = static_cast<uint32_t>(Need);
  H->Objects = Objects;
  uint32_t* En = Ends(Row);
  char* T = TextOf(Row);
  uint32_t At = 0;
  for (uint32_t C = 0; C < N; ++C) {
    const std::string_view Text = Texts[C];
    CopyCellText(T + At, Text.data(), Text.size());
    At += static_cast<uint32_t>(Text.size());
    En[C] = At;
  }
  if (OldN > N) {
    // The kept cells' texts follow as one stretch; their end offsets shift by the change.
    const uint32_t From = Start(Old, N);
    if (Kept) std::memcpy(T + At, TextOf(Old) + From, Kept);
    const uint32_t* OldEn = Ends(Old);
    for (uint32_t C = N; C < OldN; ++C) En[C] = OldEn[C] - From + At;
  }
  // The old block's object array lives on in the new block.
  if (Old && Writer) Writer->FReplaced.push_back(Old);
  else if (Old) FreeBlock(Old);
  RowAt(ARow) = Row;
  return Changed;
}

void TCellStore::RowTexts(int ARow, std::string_view* Out, int Count) const {
  int C = 0;
  if (ARow >= 0 && ARow < RowCount()) {
    if (const char* Row = RowAt(ARow)) {
      const int N = std::min(Count, static_cast<int>(Hdr(Row)->NCols));
      const char* T = TextOf(Row);
      const uint32_t* En = Ends(Row);
      uint32_t S = 0;
      for (; C < N; ++C) {
        Out[C] = std::string_view(T + S, En[C] - S);
        S = En[C];
      }
    }
  }
  for (; C < Count; ++C) Out[C] = std::string_view();
}

void TCellStore::SetObject(int ACol, int ARow, TObject* Value) {
  CheckWrite(ACol, ARow);
  char* Row = RowAt(ARow);
  if (!Value) {
    if (!Row || !Hdr(Row)->Objects || static_cast<uint32_t>(ACol) >= Hdr(Row)->NCols) return;
    RowHeader* H = Hdr(Row);
    H->Objects[ACol] = nullptr;
    if (std::all_of(H->Objects, H->Objects + H->NCols, [](TObject* O) { return !O; })) {
      std::free(H->Objects);
      H->Objects = nullptr;
      ReleaseIfEmpty(ARow);
    }
    return;
  }
  Row = WidenRow(ARow, static_cast<uint32_t>(FColCount), 0);
  RowHeader* H = Hdr(Row);
  if (!H->Objects) {
    void* P = std::calloc(H->NCols, sizeof(TObject*));
    if (!P) throw std::bad_alloc();
    H->Objects = static_cast<TObject**>(P);
  }
  H->Objects[ACol] = Value;
}

TCellStore::TRowView TCellStore::RowView(int ARow) const {
  if (ARow < 0 || ARow >= RowCount() || !RowAt(ARow)) return {};
  const char* Row = RowAt(ARow);
  return TRowView{Ends(Row), TextOf(Row), Hdr(Row)->NCols};
}

void TCellStore::ReserveRowBytes(size_t Bytes) {
  FBlocks.ReserveChunks(FCount >= kChunkRows ? Bytes : 0);
}

bool TCellStore::RowHasText(int ARow) const {
  if (ARow < 0 || ARow >= RowCount() || !RowAt(ARow)) return false;
  return Total(RowAt(ARow)) != 0;
}

bool TCellStore::RowHasObjects(int ARow) const {
  // An object array exists only while at least one of its slots is set.
  return ARow >= 0 && ARow < RowCount() && RowAt(ARow) && Hdr(RowAt(ARow))->Objects;
}

void TCellStore::ClearRowTexts(int ARow) {
  if (ARow < 0 || ARow >= RowCount() || !RowAt(ARow)) return;
  char* Row = RowAt(ARow);
  std::fill_n(Ends(Row), Hdr(Row)->NCols, 0u);
  ReleaseIfEmpty(ARow);
}

void TCellStore::ClearRow(int ARow) {
  if (ARow < 0 || ARow >= RowCount()) return;
  FreeRow(ARow);
}

void TCellStore::Clear() {
  for (size_t R = 0; R < FCount; ++R) FreeRow(static_cast<int>(R));
}

void TCellStore::MoveRow(int FromIndex, int ToIndex) {
  const int N = RowCount();
  if (FromIndex < 0 || FromIndex >= N || ToIndex < 0 || ToIndex >= N)
    throw EListError("Row index out of bounds (" +
                     std::to_string(FromIndex < 0 || FromIndex >= N ? FromIndex : ToIndex) + ")");
  if (FromIndex == ToIndex) return;
  const size_t From = static_cast<size_t>(FromIndex), To = static_cast<size_t>(ToIndex);
  const size_t Last = FCount - 1;
  // Taking the row out at From and putting it in at To, each moving the pointers between
  // the position and its nearer end, against rotating the pointers between the two.
  const size_t Between = From < To ? To - From : From - To;
  const size_t Ends2 = std::min(From, Last - From) + std::min(To, Last - To);
  char** B = FSlots.data() + FHead;
  if (Between <= Ends2) {
    if (From < To) std::rotate(B + From, B + From + 1, B + To + 1);
    else std::rotate(B + To, B + From, B + From + 1);
    return;
  }
  // A spare slot on either side is made first, so that the insertion finds one whichever
  // side it moves, and a failure to grow the table leaves every row where it was.
  if (FHead == 0 || SpareBack() == 0) Reserve(1, 1);
  char* Row = RemoveSlot(From);
  InsertSlot(To, Row);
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
  for (size_t R = 0; R < FCount; ++R) {
    char* Row = RowAt(static_cast<int>(R));
    if (!Row || Hdr(Row)->NCols <= Lo) continue;  // every cell of the range is empty
    Row = WidenRow(static_cast<int>(R), Hi + 1, 0);
    RowHeader* H = Hdr(Row);
    uint32_t* En = Ends(Row);
    char* T = TextOf(Row);
    const uint32_t S = Start(Row, Lo);
    for (uint32_t I = Lo; I <= Hi; ++I) Lens[I - Lo] = En[I] - Start(Row, I);
    if (Left) {
      std::rotate(T + S, T + En[Lo], T + En[Hi]);
      std::rotate(Lens.begin(), Lens.begin() + 1, Lens.end());
      if (H->Objects) std::rotate(H->Objects + Lo, H->Objects + Lo + 1, H->Objects + Hi + 1);
    } else {
      std::rotate(T + S, T + Start(Row, Hi), T + En[Hi]);
      std::rotate(Lens.begin(), Lens.end() - 1, Lens.end());
      if (H->Objects) std::rotate(H->Objects + Lo, H->Objects + Hi, H->Objects + Hi + 1);
    }
    uint32_t At = S;
    for (uint32_t I = Lo; I <= Hi; ++I) {
      At += Lens[I - Lo];
      En[I] = At;
    }
  }
}

void TCellStore::Check() const {
  if (FHead > FSlots.size() || FCount > FSlots.size() - FHead)
    throw EListError("Cell store fault: rows " + std::to_string(FHead) + ".." +
                     std::to_string(FHead + FCount) + " overrun a table of " +
                     std::to_string(FSlots.size()) + " slots");
  for (size_t I = 0; I < FSlots.size(); ++I)
    if ((I < FHead || I >= FHead + FCount) && FSlots[I])
      throw EListError("Cell store fault: spare slot " + std::to_string(I) +
                       " of the row table is not empty");
  std::map<TCellBlockAllocator::TChunkId, size_t> InChunk;  // the rows each chunk holds
  for (size_t R = 0; R < FCount; ++R) {
    const char* Row = RowAt(static_cast<int>(R));
    if (!Row) continue;
    const int Ri = static_cast<int>(R);
    const RowHeader* H = Hdr(Row);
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
      Fault(Ri, "text of " + std::to_string(Prev) + " bytes overruns its room of " +
                    std::to_string(H->Cap));
    if (H->InChunk) {
      if (!TCellBlockAllocator::HandedOut(Row, BlockSize(H->NCols, H->Cap)))
        Fault(Ri, "block lies outside the part of its chunk handed out");
      ++InChunk[TCellBlockAllocator::ChunkOf(Row)];
    } else if (malloc_usable_size(const_cast<char*>(Row)) < BlockSize(H->NCols, H->Cap)) {
      Fault(Ri, "block smaller than its header says");
    }
    if (H->Objects) {
      if (malloc_usable_size(H->Objects) < sizeof(TObject*) * H->NCols)
        Fault(Ri, "object array smaller than the row");
      if (std::all_of(H->Objects, H->Objects + H->NCols, [](TObject* O) { return !O; }))
        Fault(Ri, "object array without an object");
    }
    if (!H->Objects && Prev == 0) Fault(Ri, "empty row keeps a block");
  }
  FBlocks.CheckChunks(std::move(InChunk));
}

size_t TCellStore::AllocatedBytes() const {
  size_t Bytes = FSlots.capacity() * sizeof(char*);
  std::set<TCellBlockAllocator::TChunkId> Chunks;
  for (const char* Row : FSlots) {
    if (!Row) continue;
    if (Hdr(Row)->InChunk) Chunks.insert(TCellBlockAllocator::ChunkOf(Row));
    else Bytes += TCellBlockAllocator::HeapBytes(Row);
    if (Hdr(Row)->Objects) Bytes += TCellBlockAllocator::HeapBytes(Hdr(Row)->Objects);
  }
  return Bytes + FBlocks.ChunkBytes(std::move(Chunks));
}

}  // namespace vcl
