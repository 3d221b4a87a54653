#pragma once
// The heap blocks behind the cell store's rows. Plain C++, no widgets.
//
// A block is either a block of its own (one allocation call) or a part of a 64 KiB chunk
// that hands out blocks front to back, each after a pointer to its chunk: no allocation
// call per block and less overhead per block. A chunk counts its live blocks and is freed
// when the last one goes (the chunk in use starts over instead). Chunks are small enough
// to come from the allocator's heap, so they reuse memory that the program freed before;
// for a run of allocations of known size (a load) the chunks are large ones of 2 MiB
// instead, mapped from the system each on its own (ReserveChunks).
// A block in a chunk cannot grow in place: Resize moves it to a block of its own.
//
// The allocator does not remember which kind a block is: Allocate says it, and the owner
// hands that back to Free and Resize (the cell store keeps it in a bit of the row header).
// Blocks are 8-byte aligned. Out of memory raises std::bad_alloc; a chunk that cannot be
// had makes Allocate fall back to a block of its own.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>
#include <set>

namespace vcl {

class TCellBlockAllocator {
public:
  // A block of at most this many bytes may come from a chunk.
  static constexpr size_t kMaxChunkBlock = 4 << 10;

  // Chunks of 64 KiB, or of ChunkBytes (at least 64 KiB): an allocator that a helper thread
  // fills uses larger ones, since the system grows a helper thread's heap in small steps,
  // one call per step.
  TCellBlockAllocator() = default;
  explicit TCellBlockAllocator(size_t ChunkBytes) : FChunkBytes(std::max(ChunkBytes, kChunk)) {}
  ~TCellBlockAllocator() {
    if (FChunk) FreeChunk(FChunk);
  }
  TCellBlockAllocator(const TCellBlockAllocator&) = delete;
  TCellBlockAllocator& operator=(const TCellBlockAllocator&) = delete;

  // A block of Bytes bytes; from a chunk when FromChunk and Bytes <= kMaxChunkBlock.
  // InChunk tells which kind it is.
  char* Allocate(size_t Bytes, bool FromChunk, bool& InChunk) {
    InChunk = false;
    if (FromChunk && Bytes <= kMaxChunkBlock) {
      // The block and the chunk pointer before it, 8-byte aligned.
      const size_t Size = ((Bytes + 7) & ~size_t{7}) + sizeof(TChunk*);
      TChunk* C = FChunk;
      if (!C || C->Size - C->Used < Size) [[unlikely]]
        C = NextChunk();
      if (C) {
        char* B = reinterpret_cast<char*>(C) + C->Used + sizeof(TChunk*);
        C->Used += Size;
        ++C->Live;
        ChunkRef(B) = C;
        InChunk = true;
        return B;
      }
    }
    return OwnBlock(Bytes);
  }

  void Free(char* Block, bool InChunk) noexcept {
    if (!InChunk) {
      std::free(Block);
      return;
    }
    TChunk* C = ChunkRef(Block);
    if (--C->Live != 0) return;
    if (C == FChunk) C->Used = kChunkStart;  // the chunk in use starts over
    else FreeChunk(C);
  }

  // Lets go of the chunk in use: it is freed now when it holds no block, otherwise with its
  // last block, by whichever allocator frees that. For an allocator that lives shorter
  // than the blocks it handed out.
  void Release() noexcept {
    if (FChunk && FChunk->Live == 0) FreeChunk(FChunk);
    FChunk = nullptr;
  }

  // For a run of allocations of about Bytes bytes in all (a load that knows its size): the
  // chunks taken for them are large chunks of 2 MiB, each mapped from the system on its
  // own and backed by a large page where the system has them, so that filling them costs
  // one allocation call and one first-touch fault per 2 MiB instead of 32 calls and 512
  // faults; once about Bytes are handed out, chunks are as before. A large chunk is freed
  // with its last block, as any chunk. A chunk that cannot be mapped is taken as before.
  void ReserveChunks(size_t Bytes) { FLargeLeft = Bytes; }

  // Gives Block Bytes bytes, keeping its first Keep bytes (Keep <= both sizes); the result
  // is always a block of its own. A failure leaves Block as it was.
  char* Resize(char* Block, bool InChunk, size_t Keep, size_t Bytes);

  // ---- for consistency checks and size counts ----
  using TChunkId = const void*;
  // The chunk of a block that Allocate put in one.
  static TChunkId ChunkOf(const char* Block) { return ChunkRef(Block); }
  // Whether a block of Bytes bytes in a chunk lies in the part of it handed out.
  static bool HandedOut(const char* Block, size_t Bytes);
  // Raises EListError unless each chunk holds as many live blocks as Held says (Held
  // names every chunk that holds one; the chunk in use may hold none).
  void CheckChunks(std::map<TChunkId, size_t> Held) const;
  // Heap bytes of the given chunks and the chunk in use, allocator overhead included.
  size_t ChunkBytes(std::set<TChunkId> Chunks) const;
  // Heap bytes of a block of its own (or of any allocation), allocator overhead included.
  static size_t HeapBytes(const void* Block);

private:
  static constexpr size_t kChunk = 64 << 10;
  static constexpr size_t kLargeChunk = size_t{2} << 20;
  struct TChunk {
    size_t Live;  // blocks handed out and not yet freed
    size_t Used;  // bytes from the chunk's start handed out so far
    size_t Size;  // bytes of the chunk
    bool Mapped;  // a large chunk, mapped from the system rather than from the heap
  };
  static constexpr size_t kChunkStart = sizeof(TChunk);
  static TChunk*& ChunkRef(char* Block) {
    return *reinterpret_cast<TChunk**>(Block - sizeof(TChunk*));
  }
  static TChunk* ChunkRef(const char* Block) {
    return *reinterpret_cast<TChunk* const*>(Block - sizeof(TChunk*));
  }
  // A fresh chunk in use; null (and the old one kept) when none can be had.
  TChunk* NextChunk();
  // A large chunk, aligned to its size; null when the system has none.
  static void* MapLargeChunk();
  static void FreeChunk(TChunk* C) noexcept;
  static char* OwnBlock(size_t Bytes) {
    void* P = std::malloc(Bytes);
    if (!P) throw std::bad_alloc();
    return static_cast<char*>(P);
  }
  // The chunk that new blocks come from (null until the first block from a chunk).
  TChunk* FChunk = nullptr;
  size_t FChunkBytes = kChunk;
  // Bytes still to be handed out from large chunks (ReserveChunks).
  size_t FLargeLeft = 0;
};

}  // namespace vcl
