#pragma once
// The byte scanner of the data-file reader: finding the bytes that matter in a line, sixteen
// at a time, and splitting a file into lines.
//
// Every buffer that is scanned ends in a zero character followed by at least 15 readable
// bytes (kPadding zero bytes are added to a file that is read): every scan stops at a zero
// character at the latest and reads up to 15 bytes past the byte it stops at.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstddef>

#include "platform/core/SysUtils.h"

namespace orvik {

// Zero bytes after the end of a buffer that the scanners walk.
constexpr size_t kPadding = 64;

using vcl::IsBlank;
constexpr bool IsLineEnd(char C) { return C == '\0' || C == '\r' || C == '\n'; }

// The first byte at or after P that is one of Stops. Reads sixteen bytes at a time, so the
// bytes up to the stop byte and 15 after it must be readable; every set holds the zero
// character, which ends each buffer that is scanned.
template <char... Stops>
inline const char* ScanTo(const char* P) {
#if defined(__SSE2__)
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

// The end of the line on which parsing stopped at Stop: the CR or LF that ends it, or End
// (the buffer's end) for the last line. A zero character before End is text of the line.
inline const char* LineEnd(const char* Stop, const char* End) {
  for (;;) {
    const char C = *Stop;
    if (C == '\r' || C == '\n' || Stop == End) return Stop;
    Stop = ScanTo<'\r', '\n', '\0'>(Stop + 1);
  }
}

// The bytes of a line that the parser acts on, in order: commas, quotes, opening braces and
// every byte up to 13 (the line ends CR, LF and the zero character among them; tabs and
// other control bytes are ordinary text and skipped by the parser). Sixteen bytes are
// classified at a time, so 15 bytes past the line's end must be readable. A closing brace
// matters only inside a picture reference, which is scanned for separately (see Restart).
class TLineEvents {
public:
  explicit TLineEvents(const char* P) { Restart(P); }
  // The next event byte after the last one returned.
  const char* Next() {
    while (FMask == 0) {
      FBase += 16;
      FMask = Classify(FBase);
    }
    const char* E = FBase + __builtin_ctz(FMask);
    FMask &= FMask - 1;
    return E;
  }
  // Events from P on.
  void Restart(const char* P) {
    FBase = P;
    FMask = Classify(P);
  }

private:
  static unsigned Classify(const char* P) {
#if defined(__SSE2__)
    const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
    const __m128i Low = _mm_cmpeq_epi8(_mm_min_epu8(V, _mm_set1_epi8(13)), V);
    const __m128i Hit =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(V, _mm_set1_epi8(',')),
                                  _mm_cmpeq_epi8(V, _mm_set1_epi8('"'))),
                     _mm_or_si128(_mm_cmpeq_epi8(V, _mm_set1_epi8('{')), Low));
    return static_cast<unsigned>(_mm_movemask_epi8(Hit));
#else
    unsigned Mask = 0;
    for (unsigned i = 0; i < 16; ++i) {
      const unsigned char C = static_cast<unsigned char>(P[i]);
      if (C == ',' || C == '"' || C == '{' || C <= 13) Mask |= 1u << i;
    }
    return Mask;
#endif
  }
  const char* FBase = nullptr;
  unsigned FMask = 0;
};

// Number of lines in Data as the reader splits it: every CR ends a line, every LF that
// does not follow a CR ends one, and a last line needs no end. Data[Size] is a zero byte
// followed by at least 15 readable bytes.
size_t CountLines(const char* Data, size_t Size);
// Number of line ends in Begin..End, where Begin starts a line (a LF at Begin ends one);
// up to 15 bytes past End must be readable.
size_t CountLineEnds(const char* Begin, const char* End);
// The first start of a line at or after P, for Begin < P: P itself when the byte before it
// ends a line, else the byte after the next line end (a CR LF pair counts as one); End
// when no line starts before End. The buffer ends as every scanned buffer does.
const char* NextLineStart(const char* P, const char* End);

}  // namespace orvik
