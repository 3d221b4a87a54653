// The byte scanner of the data-file reader: counting lines.

#include "grid/private/DataFileScan.h"

namespace orvik {

size_t CountLines(const char* Data, size_t Size) {
  if (Size == 0) return 0;
  size_t Ends = 0;
#if defined(__SSE2__)
  const __m128i CR = _mm_set1_epi8('\r'), LF = _mm_set1_epi8('\n');
  unsigned CarryCR = 0;  // a CR in the last byte of the block before
  for (size_t i = 0; i < Size; i += 16) {
    const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Data + i));
    const unsigned IsCR = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(V, CR)));
    const unsigned IsLF = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(V, LF)));
    // Bytes past Size are zero, so they add nothing; line ends are far apart, so one step
    // per set bit is cheap.
    for (unsigned M = IsCR | (IsLF & ~((IsCR << 1) | CarryCR)); M != 0; M &= M - 1) ++Ends;
    CarryCR = IsCR >> 15;
  }
#else
  for (size_t i = 0; i < Size; ++i)
    if (Data[i] == '\r' || (Data[i] == '\n' && (i == 0 || Data[i - 1] != '\r'))) ++Ends;
#endif
  const char Last = Data[Size - 1];
  return Ends + (Last == '\r' || Last == '\n' ? 0 : 1);
}

}  // namespace orvik
