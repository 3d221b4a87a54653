// The byte scanner of the data-file reader: choosing the scanner's build, counting lines
// and finding where they start.

#include "grid/private/DataFileScan.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace orvik {

namespace {

TScanPath WidestPath() {
#if ORVIK_SCAN_X86
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? TScanPath::Avx2 : TScanPath::Sse2;
#else
  return TScanPath::Plain;
#endif
}

// The path the environment asks for, within what the processor runs.
TScanPath ChosenPath() {
  const TScanPath Widest = WidestPath();
  const char* Asked = std::getenv("ORVIK_DATAFILE_SCAN");
  if (Asked == nullptr) return Widest;
  TScanPath Path = Widest;
  if (std::strcmp(Asked, "plain") == 0) Path = TScanPath::Plain;
  if (std::strcmp(Asked, "sse2") == 0) Path = TScanPath::Sse2;
  return Path < Widest ? Path : Widest;
}

// Set once at the first use, or by SetScanPath.
std::atomic<TScanPath>& CurrentPath() {
  static std::atomic<TScanPath> Path{ChosenPath()};
  return Path;
}

// The line ends of Begin..End, 64 bytes at a time: every CR, and every LF that does not
// follow a CR (Begin starts a line, so a LF there ends one).
template <class TScan>
size_t CountLineEndsWith(const char* Begin, const char* End) {
  const size_t Size = static_cast<size_t>(End - Begin);
  size_t Ends = 0;
  uint64_t CarryCR = 0;  // a CR in the last byte of the block before
  for (size_t i = 0; i < Size; i += 64) {
    uint64_t Cr, Lf;
    TScan::CrLf(Begin + i, Cr, Lf);
    if (Size - i < 64) {  // the bytes past End do not count
      const uint64_t Keep = (uint64_t{1} << (Size - i)) - 1;
      Cr &= Keep;
      Lf &= Keep;
    }
    // Line ends are mostly far apart, so one step per set bit is cheap.
    for (uint64_t M = Cr | (Lf & ~((Cr << 1) | CarryCR)); M != 0; M &= M - 1) ++Ends;
    CarryCR = Cr >> 63;
  }
  return Ends;
}

#if ORVIK_SCAN_X86
[[gnu::target("avx2"), gnu::flatten]] size_t CountLineEndsAvx2(const char* Begin, const char* End) {
  return CountLineEndsWith<TScanAvx2>(Begin, End);
}
#endif

}  // namespace

TScanPath ScanPath() { return CurrentPath().load(std::memory_order_relaxed); }

bool ScanPathRuns(TScanPath Path) { return Path <= WidestPath(); }

TScanPath SetScanPath(TScanPath Path) {
  const TScanPath Before = ScanPath();
  if (ScanPathRuns(Path)) CurrentPath().store(Path, std::memory_order_relaxed);
  return Before;
}

size_t CountLineEnds(const char* Begin, const char* End) {
  switch (ScanPath()) {
#if ORVIK_SCAN_X86
    case TScanPath::Avx2: return CountLineEndsAvx2(Begin, End);
    case TScanPath::Sse2: return CountLineEndsWith<TScanSse2>(Begin, End);
#endif
    default: return CountLineEndsWith<TScanPlain>(Begin, End);
  }
}

size_t CountLines(const char* Data, size_t Size) {
  if (Size == 0) return 0;
  const char Last = Data[Size - 1];
  return CountLineEnds(Data, Data + Size) + (Last == '\r' || Last == '\n' ? 0 : 1);
}

const char* ScanLineEnd(const char* P, const char* End) {
#if ORVIK_SCAN_X86
  const __m128i CR = _mm_set1_epi8('\r'), LF = _mm_set1_epi8('\n');
  for (; P < End; P += 16) {
    const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
    const unsigned Mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(V, CR), _mm_cmpeq_epi8(V, LF))));
    if (Mask != 0) {
      const char* Hit = P + __builtin_ctz(Mask);
      return Hit < End ? Hit : End;
    }
  }
  return End;
#else
  for (; P < End; ++P)
    if (*P == '\r' || *P == '\n') return P;
  return End;
#endif
}

const char* NextLineStart(const char* P, const char* End) {
  if (P >= End) return End;
  if (P[-1] == '\n') return P;
  if (P[-1] == '\r') return *P == '\n' ? P + 1 : P;
  P = ScanLineEnd(P, End);
  if (P >= End) return End;
  return P + (P[0] == '\r' && P[1] == '\n' ? 2 : 1);
}

}  // namespace orvik
