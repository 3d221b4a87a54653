// Form files painted, as orvik-render paints them (fuzz/common/PaintForm.h).

#include <cstdint>
#include <string>

#include "fuzz/common/PaintForm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzzing::ReadAndPaint(std::string(reinterpret_cast<const char*>(Data), Size));
  return 0;
}
