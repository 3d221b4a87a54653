// The byte scanner of the data-file reader: counting lines and finding where they start.

#include "grid/private/DataFileScan.h"

namespace orvik {

size_t CountLineEnds(const char* Begin, const char* End) {
  const size_t Size = static_cast<size_t>(End - Begin);
  size_t Ends = 0;
#if defined(__SSE2__)
  const __m128i CR = _mm_set1_epi8('\r'), LF = _mm_set1_epi8('\n');
  unsigned CarryCR = 0;  // a CR in the last byte of the block before
  for (size_t i = 0; i < Size; i += 16) {
    const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Begin + i));
    unsigned IsCR = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(V, CR)));
    unsigned IsLF = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(V, LF)));
    if (Size - i < 16) {  // the bytes past End do not count
      const unsigned Keep = (1u << (Size - i)) - 1;
      IsCR &= Keep;
      IsLF &= Keep;
    }
    // Line ends are far apart, so one step per set bit is cheap.
    for (unsigned M = IsCR | (IsLF & ~((IsCR << 1) | CarryCR)); M != 0; M &= M - 1) ++Ends;
    CarryCR = IsCR >> 15;
  }
#else
  for (size_t i = 0; i < Size; ++i)
    if (Begin[i] == '\r' || (Begin[i] == '\n' && (i == 0 || Begin[i - 1] != '\r'))) ++Ends;
#endif
  return Ends;
}

size_t CountLines(const char* Data, size_t Size) {
  if (Size == 0) return 0;
  const char Last = Data[Size - 1];
  return CountLineEnds(Data, Data + Size) + (Last == '\r' || Last == '\n' ? 0 : 1);
}

const char* NextLineStart(const char* P, const char* End) {
  if (P >= End) return End;
  if (P[-1] == '\n') return P;
  if (P[-1] == '\r') return *P == '\n' ? P + 1 : P;
  for (;;) {
    P = ScanTo<'\r', '\n', '\0'>(P);
    if (P >= End) return End;
    if (*P == '\0') {  // text of a line
      ++P;
      continue;
    }
    return P + (P[0] == '\r' && P[1] == '\n' ? 2 : 1);
  }
}

}  // namespace orvik
