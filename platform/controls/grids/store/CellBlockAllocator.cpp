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
  bool Mapped = false;
  size_t Bytes = FChunkBytes;
  void* P = nullptr;
  if (FLargeLeft > 0) {
    P = MapLargeChunk();
    Mapped = P != nullptr;
    if (Mapped) {
      Bytes = kLargeChunk;
      FLargeLeft -= std::min(FLargeLeft, Bytes);
    }
  }
  if (!P) P = std::malloc(Bytes);
  if (!P) return nullptr;  // blocks of their own until memory is found again
  // A full chunk lives on until its last block is freed.
  if (FChunk && FChunk->Live == 0) FreeChunk(FChunk);
  FChunk = static_cast<TChunk*>(P);
  FChunk->Live = 0;
  FChunk->Used = kChunkStart;
  FChunk->Size = Bytes;
  FChunk->Mapped = Mapped;
  return FChunk;
}

void* TCellBlockAllocator::MapLargeChunk() {
  // Twice the size mapped, and the parts before and after an aligned chunk given back.
  void* P =
      ::mmap(nullptr, 2 * kLargeChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (P == MAP_FAILED) return nullptr;
  const uintptr_t From = reinterpret_cast<uintptr_t>(P);
  const uintptr_t At = (From + kLargeChunk - 1) & ~uintptr_t{kLargeChunk - 1};
  if (At > From) ::munmap(P, At - From);
  const uintptr_t Tail = From + 2 * kLargeChunk - (At + kLargeChunk);
  if (Tail > 0) ::munmap(reinterpret_cast<void*>(At + kLargeChunk), Tail);
  // A hint only; without a large page the chunk works the same.
  ::madvise(reinterpret_cast<void*>(At), kLargeChunk, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(At);
}

void TCellBlockAllocator::FreeChunk(TChunk* C) noexcept {
  if (C->Mapped) ::munmap(C, C->Size);
  else std::free(C);
}

char* TCellBlockAllocator::Resize(char* Block, bool InChunk, size_t Keep, size_t Bytes) {
  if (!InChunk) {
    void* P = std::realloc(Block, Bytes);
    if (!P) throw std::bad_alloc();
    return static_cast<char*>(P);
  }
  char* B = OwnBlock(Bytes);
  std::memcpy(B, Block, std::min(Keep, Bytes));
  // Freed only after the copy, because this may release the whole chunk.
  Free(Block, true);
  return B;
}

bool TCellBlockAllocator::HandedOut(const char* Block, size_t Bytes) {
  const TChunk* C = ChunkRef(Block);
  const size_t At = static_cast<size_t>(Block - reinterpret_cast<const char*>(C));
  // With 8-byte words the first block starts at 32: a 24-byte header, then the chunk pointer.
  return At >= kChunkStart + sizeof(TChunk*) && At + Bytes <= C->Used;
}

void TCellBlockAllocator::CheckChunks(std::map<TChunkId, size_t> Held) const {
  // Adds the chunk in use with 0 expected blocks, unless the caller already counted some in it.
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
  for (TChunkId C : Chunks)
    Bytes +=
        static_cast<const TChunk*>(C)->Mapped ? static_cast<const TChunk*>(C)->Size : HeapBytes(C);
  return Bytes;
}

size_t TCellBlockAllocator::HeapBytes(const void* Block) {
  return malloc_usable_size(const_cast<void*>(Block)) + kMallocOverhead;
}

}  // namespace vcl
