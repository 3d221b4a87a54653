#pragma once
// The byte scanner of the data-file reader: finding the bytes that matter in a line, 64 at
// a time, and splitting a file into lines.
//
// Every buffer that is scanned ends in a zero character followed by at least 63 readable
// bytes (kPadding zero bytes are added to a file that is read): every scan stops at a zero
// character at the latest and reads up to 63 bytes past the byte it stops at.
//
// The scanners come in three builds of the same code (TScanPath): one byte at a time, SSE2
// (every x86-64 processor has it) and AVX2 (used where the processor reports it). All give
// the same results; ScanPath() says which one the loads take.

#if defined(__x86_64__)
#include <immintrin.h>
#define ORVIK_SCAN_X86 1
#else
#define ORVIK_SCAN_X86 0
#endif

#include <cstddef>
#include <cstdint>

#include "platform/core/SysUtils.h"

namespace orvik {

// Zero bytes after the end of a buffer that the scanners walk.
constexpr size_t kPadding = 64;

using vcl::IsBlank;
constexpr bool IsLineEnd(char C) { return C == '\0' || C == '\r' || C == '\n'; }

// ---- The three builds of the scanner ----------------------------------------------------

enum class TScanPath : unsigned char { Plain, Sse2, Avx2 };

// The path the loads take: the widest the processor runs, unless the environment variable
// ORVIK_DATAFILE_SCAN names a narrower one ("plain", "sse2" or "avx2"; a path the processor
// cannot run is never taken). Read once, at the first load.
TScanPath ScanPath();
// Whether this processor runs Path.
bool ScanPathRuns(TScanPath Path);
// Makes the loads take Path from now on (when the processor runs it) and returns the path
// taken before; for tests that compare the paths.
TScanPath SetScanPath(TScanPath Path);

// Each build classifies 64 bytes into bit masks, bit i for byte P[i]:
//   Events: commas, quotes, opening braces and every byte up to 13 (the line ends CR, LF
//           and the zero character among them);
//   CrLf:   carriage returns and line feeds.
// A closing brace matters only inside a picture reference, which is scanned for separately.
struct TScanPlain {
  static uint64_t Events(const char* P) {
    uint64_t Mask = 0;
    for (unsigned i = 0; i < 64; ++i) {
      const unsigned char C = static_cast<unsigned char>(P[i]);
      if (C == ',' || C == '"' || C == '{' || C <= 13) Mask |= uint64_t{1} << i;
    }
    return Mask;
  }
  static void CrLf(const char* P, uint64_t& Cr, uint64_t& Lf) {
    Cr = Lf = 0;
    for (unsigned i = 0; i < 64; ++i) {
      if (P[i] == '\r') Cr |= uint64_t{1} << i;
      if (P[i] == '\n') Lf |= uint64_t{1} << i;
    }
  }
};

#if ORVIK_SCAN_X86
struct TScanSse2 {
  static unsigned Events16(const char* P) {
    const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
    const __m128i Low = _mm_cmpeq_epi8(_mm_min_epu8(V, _mm_set1_epi8(13)), V);
    const __m128i Hit = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(V, _mm_set1_epi8(',')), _mm_cmpeq_epi8(V, _mm_set1_epi8('"'))),
        _mm_or_si128(_mm_cmpeq_epi8(V, _mm_set1_epi8('{')), Low));
    return static_cast<unsigned>(_mm_movemask_epi8(Hit));
  }
  static uint64_t Events(const char* P) {
    return uint64_t{Events16(P)} | uint64_t{Events16(P + 16)} << 16 |
           uint64_t{Events16(P + 32)} << 32 | uint64_t{Events16(P + 48)} << 48;
  }
  static void CrLf(const char* P, uint64_t& Cr, uint64_t& Lf) {
    Cr = Lf = 0;
    for (unsigned i = 0; i < 64; i += 16) {
      const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + i));
      Cr |=
          uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(V, _mm_set1_epi8('\r'))))}
          << i;
      Lf |=
          uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(V, _mm_set1_epi8('\n'))))}
          << i;
    }
  }
};

// Only called from functions built for AVX2 (see the parser), after the processor has
// said it runs it.
struct TScanAvx2 {
  [[gnu::target("avx2")]] static unsigned Events32(const char* P) {
    const __m256i V = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P));
    const __m256i Low = _mm256_cmpeq_epi8(_mm256_min_epu8(V, _mm256_set1_epi8(13)), V);
    const __m256i Hit =
        _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(V, _mm256_set1_epi8(',')),
                                        _mm256_cmpeq_epi8(V, _mm256_set1_epi8('"'))),
                        _mm256_or_si256(_mm256_cmpeq_epi8(V, _mm256_set1_epi8('{')), Low));
    return static_cast<unsigned>(_mm256_movemask_epi8(Hit));
  }
  [[gnu::target("avx2")]] static uint64_t Events(const char* P) {
    return uint64_t{Events32(P)} | uint64_t{Events32(P + 32)} << 32;
  }
  [[gnu::target("avx2")]] static void CrLf(const char* P, uint64_t& Cr, uint64_t& Lf) {
    const __m256i A = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P));
    const __m256i B = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P + 32));
    const __m256i CR = _mm256_set1_epi8('\r'), LF = _mm256_set1_epi8('\n');
    Cr = uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(A, CR)))} |
         uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(B, CR)))} << 32;
    Lf = uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(A, LF)))} |
         uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(B, LF)))} << 32;
  }
};
#endif

// The event bytes of a line (see Events above) in order, 64 classified at a time, so 63
// bytes past the line's end must be readable.
template <class TScan>
class TLineEvents {
public:
  explicit TLineEvents(const char* P) { Restart(P); }
  // The next event byte after the last one returned.
  const char* Next() {
    while (FMask == 0) {
      FBase += 64;
      FMask = TScan::Events(FBase);
    }
    const char* E = FBase + __builtin_ctzll(FMask);
    FMask &= FMask - 1;
    return E;
  }
  // Events from P on.
  void Restart(const char* P) {
    FBase = P;
    FMask = TScan::Events(P);
  }

private:
  const char* FBase = nullptr;
  uint64_t FMask = 0;
};

// ---- Scans that do not depend on the path ----------------------------------------------

// The first byte at or after P that is one of Stops. Reads sixteen bytes at a time, so the
// bytes up to the stop byte and 15 after it must be readable; every set holds the zero
// character, which ends each buffer that is scanned.
template <char... Stops>
inline const char* ScanTo(const char* P) {
#if ORVIK_SCAN_X86
  for (;;) {
    const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
    __m128i Hit = _mm_setzero_si128();
    ((Hit = _mm_or_si128(Hit, _mm_cmpeq_epi8(V, _mm_set1_epi8(Stops)))), ...);
    const unsigned Mask = static_cast<unsigned>(_mm_movemask_epi8(Hit));
    if (Mask != 0) return P + __builtin_ctz(Mask);
    P += 16;
  }
#else
  for (;; ++P) {
    const char C = *P;
    if (((C == Stops) || ...)) return P;
  }
#endif
}

// The first CR or LF in P..End-1, or End when there is none; zero characters are text
// here. P <= End; up to 15 bytes past End must be readable.
const char* ScanLineEnd(const char* P, const char* End);

// The end of the line on which parsing stopped at Stop: the CR or LF that ends it, or End
// (the buffer's end) for the last line. A zero character before End is text of the line.
inline const char* LineEnd(const char* Stop, const char* End) {
  const char C = *Stop;
  if (C == '\r' || C == '\n' || Stop == End) return Stop;
  return ScanLineEnd(Stop + 1, End);
}

// Number of lines in Data as the reader splits it: every CR ends a line, every LF that
// does not follow a CR ends one, and a last line needs no end. Data[Size] is a zero byte
// followed by at least 63 readable bytes.
size_t CountLines(const char* Data, size_t Size);
// Number of line ends in Begin..End, where Begin starts a line (a LF at Begin ends one);
// up to 63 bytes past End must be readable.
size_t CountLineEnds(const char* Begin, const char* End);
// The first start of a line at or after P, for Begin < P: P itself when the byte before it
// ends a line, else the byte after the next line end (a CR LF pair counts as one); End
// when no line starts before End. The buffer ends as every scanned buffer does.
const char* NextLineStart(const char* P, const char* End);

}  // namespace orvik
