#pragma once
// UTF-8 text: encoding a code point, and walking text code point by code point.
//
// A code point is one well-formed sequence: a byte below 0x80, or a lead byte C2 to F4
// followed by the continuation bytes it announces, neither overlong nor a surrogate nor
// above U+10FFFF. Every other byte (a stray continuation byte, C0, C1, F5 to FF, a lead
// byte whose sequence is cut short or broken) counts as a code point of its own, so a walk
// never stops inside a sequence, never runs past the end and always moves forward.

#include <cstddef>
#include <string>
#include <string_view>

namespace vcl {

// True for the bytes 80 to BF, which continue a sequence and never start one.
constexpr bool IsUtf8Continuation(unsigned char Byte) { return (Byte & 0xC0) == 0x80; }

// The number of bytes (1 to 4) of the code point that starts at byte I of Text; I must
// lie inside Text.
inline size_t Utf8CharLength(std::string_view Text, size_t I) {
  const auto Lead = static_cast<unsigned char>(Text[I]);
  if (Lead < 0xC2 || Lead > 0xF4) return 1;
  const size_t N = Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
  if (I + N > Text.size()) return 1;
  // The second byte's range depends on the lead: it rules out overlong forms, surrogates
  // and values above U+10FFFF.
  const auto Second = static_cast<unsigned char>(Text[I + 1]);
  const unsigned char Low = Lead == 0xE0 ? 0xA0 : Lead == 0xF0 ? 0x90 : 0x80;
  const unsigned char High = Lead == 0xED ? 0x9F : Lead == 0xF4 ? 0x8F : 0xBF;
  if (Second < Low || Second > High) return 1;
  for (size_t K = 2; K < N; ++K)
    if (!IsUtf8Continuation(static_cast<unsigned char>(Text[I + K]))) return 1;
  return N;
}

// The start of the code point that holds byte I of Text: I itself unless I lies inside a
// sequence. At or past the end, I. A cut at the result never splits a code point.
inline size_t Utf8CharStart(std::string_view Text, size_t I) {
  if (I >= Text.size() || !IsUtf8Continuation(static_cast<unsigned char>(Text[I]))) return I;
  for (size_t Back = 1; Back <= 3 && Back <= I; ++Back) {
    if (IsUtf8Continuation(static_cast<unsigned char>(Text[I - Back]))) continue;
    return Utf8CharLength(Text, I - Back) > Back ? I - Back : I;
  }
  return I;
}

// Appends the UTF-8 sequence of CodePoint to Text. A surrogate or a value above U+10FFFF
// is no code point and appends U+FFFD, the replacement character.
void AppendUtf8(std::string& Text, char32_t CodePoint);
// The UTF-8 sequence of one code point, as AppendUtf8 writes it.
std::string Utf8Encode(char32_t CodePoint);

}  // namespace vcl
