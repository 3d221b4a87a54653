#include "platform/controls/grids/store/CellBlockAllocator.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/SysUtils.h"

namespace vcl {

namespace {

// The allocator keeps a word of bookkeeping in front of every block.
constexpr size_t kMallocOverhead = sizeof(size_t);

}  // namespace

TCellBlockAllocator::TChunk* TCellBlockAllocator::NextChunk() {
  void* P = std::malloc(FChunkBytes);
  if (!P) return nullptr;  // blocks of their own until memory is found again
  // A full chunk lives on until its last block is freed.
  if (FChunk && FChunk->Live == 0) std::free(FChunk);
  FChunk = static_cast<TChunk*>(P);
  FChunk->Live = 0;
  FChunk->Used = kChunkStart;
  FChunk->Size = FChunkBytes;
  return FChunk;
}

void TCellBlockAllocator::ReserveChunk(size_t Bytes) {
  if (Bytes <= FChunkBytes) return;
  Bytes = (Bytes + 4095) & ~size_t{4095};
  void* P = std::malloc(Bytes);
  if (!P) return;
  // Large pages for the aligned inside of the chunk: one fault per 2 MiB on first touch
  // instead of one per 4 KiB. Only a hint; the chunk works without.
  constexpr uintptr_t kLarge = uintptr_t{2} << 20;
  const uintptr_t From = (reinterpret_cast<uintptr_t>(P) + kLarge - 1) & ~(kLarge - 1);
  const uintptr_t To = (reinterpret_cast<uintptr_t>(P) + Bytes) & ~(kLarge - 1);
  if (To > From) ::madvise(reinterpret_cast<void*>(From), To - From, MADV_HUGEPAGE);
  Release();
  FChunk = static_cast<TChunk*>(P);
  FChunk->Live = 0;
  FChunk->Used = kChunkStart;
  FChunk->Size = Bytes;
}

char* TCellBlockAllocator::Resize(char* Block, bool InChunk, size_t Keep, size_t Bytes) {
  if (!InChunk) {
    void* P = std::realloc(Block, Bytes);
    if (!P) throw std::bad_alloc();
    return static_cast<char*>(P);
  }
  char* B = OwnBlock(Bytes);
  std::memcpy(B, Block, std::min(Keep, Bytes));
  Free(Block, true);
  return B;
}

bool TCellBlockAllocator::HandedOut(const char* Block, size_t Bytes) {
  const TChunk* C = ChunkRef(Block);
  const size_t At = static_cast<size_t>(Block - reinterpret_cast<const char*>(C));
  return At >= kChunkStart + sizeof(TChunk*) && At + Bytes <= C->Used;
}

void TCellBlockAllocator::CheckChunks(std::map<TChunkId, size_t> Held) const {
  if (FChunk) Held.emplace(FChunk, 0);
  for (const auto& [Id, Blocks] : Held) {
    const auto* C = static_cast<const TChunk*>(Id);
    if (C->Live != Blocks || C->Used > C->Size)
      throw EListError("Cell store fault: a chunk counts " + std::to_string(C->Live) +
                       " blocks and holds " + std::to_string(Blocks));
  }
}

size_t TCellBlockAllocator::ChunkBytes(std::set<TChunkId> Chunks) const {
  if (FChunk) Chunks.insert(FChunk);
  size_t Bytes = 0;
  for (TChunkId C : Chunks) Bytes += HeapBytes(C);
  return Bytes;
}

size_t TCellBlockAllocator::HeapBytes(const void* Block) {
  return malloc_usable_size(const_cast<void*>(Block)) + kMallocOverhead;
}

}  // namespace vcl
