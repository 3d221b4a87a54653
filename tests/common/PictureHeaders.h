#pragma once
// Picture files that are only a header: they state a size and hold no image, so that a
// reader that trusted the header would allocate the whole image.

#include <cstdint>
#include <string>

namespace orvik_test {

// The checksum of a PNG chunk.
inline uint32_t Crc32(const std::string& Bytes) {
  uint32_t C = 0xFFFFFFFFu;
  for (unsigned char B : Bytes) {
    C ^= B;
    for (int K = 0; K < 8; ++K) C = (C >> 1) ^ (0xEDB88320u & (0u - (C & 1)));
  }
  return ~C;
}

inline std::string BigEndian32(uint32_t V) {
  return {static_cast<char>(V >> 24), static_cast<char>(V >> 16), static_cast<char>(V >> 8),
          static_cast<char>(V)};
}

// A PNG file whose header states Width x Height (8-bit RGB), with no image data in it.
inline std::string PngHeader(uint32_t Width, uint32_t Height) {
  const std::string Ihdr =
      "IHDR" + BigEndian32(Width) + BigEndian32(Height) + std::string("\x08\x02\x00\x00\x00", 5);
  auto Chunk = [](const std::string& TypeAndData) {
    return BigEndian32(static_cast<uint32_t>(TypeAndData.size() - 4)) + TypeAndData +
           BigEndian32(Crc32(TypeAndData));
  };
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk(Ihdr) + Chunk("IDAT") + Chunk("IEND");
}

// The start of a bitmap file whose header states Width x Height at 24 bits, with no pixels.
inline std::string BmpHeader(int32_t Width, int32_t Height) {
  std::string B(54, '\0');
  auto Put32 = [&](size_t At, uint32_t V) {
    for (int I = 0; I < 4; ++I) B[At + I] = static_cast<char>(V >> (8 * I));
  };
  B[0] = 'B';
  B[1] = 'M';
  Put32(10, 54);
  Put32(14, 40);
  Put32(18, static_cast<uint32_t>(Width));
  Put32(22, static_cast<uint32_t>(Height));
  B[26] = 1;
  B[28] = 24;
  return B;
}

}  // namespace orvik_test
