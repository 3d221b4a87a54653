#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Utf8.h"

namespace {

// An independent statement of well-formed UTF-8, by bit patterns: a lead byte with N
// leading one bits and N - 1 bytes 10xxxxxx, whose value needs N bytes, is no surrogate
// and lies at or below U+10FFFF. Returns the value, or -1 for anything else.
int64_t DecodeWhole(const std::string& S) {
  const size_t N = S.size();
  if (N == 0 || N > 4) return -1;
  const auto Lead = static_cast<unsigned char>(S[0]);
  if (N == 1) return Lead < 0x80 ? Lead : -1;
  const unsigned LeadMask = 0xFFu << (7 - N) & 0xFF;  // N ones and a zero
  const unsigned LeadBits = 0xFFu << (8 - N) & 0xFF;  // N ones
  if ((Lead & LeadMask) != LeadBits) return -1;
  int64_t Value = Lead & (0x7F >> N);
  for (size_t K = 1; K < N; ++K) {
    const auto B = static_cast<unsigned char>(S[K]);
    if ((B >> 6) != 2) return -1;
    Value = Value << 6 | (B & 0x3F);
  }
  const int64_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (Value < Least[N] || Value > 0x10FFFF || (Value >= 0xD800 && Value <= 0xDFFF)) return -1;
  return Value;
}

// The code point boundaries of a forward walk, the end included.
std::vector<size_t> Boundaries(const std::string& S) {
  std::vector<size_t> B;
  for (size_t I = 0; I < S.size(); I += vcl::Utf8CharLength(S, I)) B.push_back(I);
  B.push_back(S.size());
  return B;
}

}  // namespace

TEST(Utf8, CharLengthOfSequences) {
  struct {
    const char* Name;
    std::string Text;
    size_t Length;
  } Cases[] = {
      {"ascii", "a", 1},
      {"nul", std::string(1, '\0'), 1},
      {"two bytes", "\xC3\xA4", 2},
      {"three bytes", "\xE2\x82\xAC", 3},
      {"four bytes", "\xF0\x9F\x98\x80", 4},
      {"first of two", "\xC2\x80", 2},
      {"first of three", "\xE0\xA0\x80", 3},
      {"last before surrogates", "\xED\x9F\xBF", 3},
      {"first of four", "\xF0\x90\x80\x80", 4},
      {"last code point", "\xF4\x8F\xBF\xBF", 4},
      {"stray continuation", "\x80", 1},
      {"overlong two C0", "\xC0\x80", 1},
      {"overlong two C1", "\xC1\xBF", 1},
      {"overlong three", "\xE0\x9F\xBF", 1},
      {"surrogate", "\xED\xA0\x80", 1},
      {"overlong four", "\xF0\x8F\xBF\xBF", 1},
      {"above the last", "\xF4\x90\x80\x80", 1},
      {"lead F5", "\xF5\x80\x80\x80", 1},
      {"byte FF", "\xFF", 1},
      {"cut at the end", "\xE2\x82", 1},
      {"lead alone", "\xC3", 1},
      {"broken by ascii",
       "\xE2\x82"
       "A",
       1},
      {"broken third of four",
       "\xF0\x9F"
       "A\x80",
       1},
      {"two leads", "\xC3\xC3\xA4", 1},
  };
  for (const auto& C : Cases) EXPECT_EQ(vcl::Utf8CharLength(C.Text, 0), C.Length) << C.Name;
}

// Every byte string of up to four bytes over the bytes that decide a sequence: the walk
// takes exactly the well-formed sequences whole, and Utf8CharStart finds, for each byte,
// the start of the code point the walk puts it in.
TEST(Utf8, WalkAndStartAgreeOnEveryShortString) {
  const unsigned char Bytes[] = {0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                                 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  const size_t NB = sizeof Bytes;
  std::string S;
  for (size_t Length = 1; Length <= 4; ++Length) {
    size_t Combinations = 1;
    for (size_t K = 0; K < Length; ++K) Combinations *= NB;
    for (size_t Index = 0; Index < Combinations; ++Index) {
      S.clear();
      for (size_t K = 0, Rest = Index; K < Length; ++K, Rest /= NB)
        S += static_cast<char>(Bytes[Rest % NB]);
      const std::vector<size_t> B = Boundaries(S);
      for (size_t P = 0; P + 1 < B.size(); ++P) {
        const std::string Piece = S.substr(B[P], B[P + 1] - B[P]);
        if (Piece.size() > 1) {
          ASSERT_GE(DecodeWhole(Piece), 0) << "a walk step of " << Piece.size() << " bytes";
        } else if (static_cast<unsigned char>(Piece[0]) >= 0x80) {
          // A single high byte is a step only when no well-formed sequence starts there.
          for (size_t N = 2; N <= 4 && B[P] + N <= S.size(); ++N)
            ASSERT_LT(DecodeWhole(S.substr(B[P], N)), 0) << "a sequence taken byte by byte";
        }
        for (size_t I = B[P]; I < B[P + 1]; ++I) ASSERT_EQ(vcl::Utf8CharStart(S, I), B[P]);
      }
      ASSERT_EQ(vcl::Utf8CharStart(S, S.size()), S.size());
    }
  }
}

TEST(Utf8, CharStartInText) {
  const std::string S = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a, ä, €, an emoji, z
  const size_t Want[] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10, 11, 12};
  for (size_t I = 0; I <= S.size() + 1; ++I) EXPECT_EQ(vcl::Utf8CharStart(S, I), Want[I]) << I;
  // A continuation byte at the very start belongs to no sequence.
  EXPECT_EQ(vcl::Utf8CharStart("\xA4x", 0), 0u);
  // Four continuation bytes after a lead: only the first three can belong to it.
  const std::string Long = "\xF0\x9F\x98\x80\x80";
  EXPECT_EQ(vcl::Utf8CharStart(Long, 3), 0u);
  EXPECT_EQ(vcl::Utf8CharStart(Long, 4), 4u);
}

TEST(Utf8, EncodeAtTheRangeEdges) {
  struct {
    char32_t CodePoint;
    std::string Bytes;
  } Cases[] = {
      {0x0, std::string(1, '\0')},
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xD7FF, "\xED\x9F\xBF"},
      {0xE000, "\xEE\x80\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      // No code points: the replacement character.
      {0xD800, "\xEF\xBF\xBD"},
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
      {0xFFFFFFFF, "\xEF\xBF\xBD"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(vcl::Utf8Encode(C.CodePoint), C.Bytes)
        << std::hex << static_cast<uint32_t>(C.CodePoint);
    std::string Appended = "x";
    vcl::AppendUtf8(Appended, C.CodePoint);
    EXPECT_EQ(Appended, "x" + C.Bytes);
  }
}

// Every code point encodes to a sequence that decodes back to it and that the walk takes
// as one step.
TEST(Utf8, EveryCodePointRoundTrips) {
  std::string S;
  for (char32_t Cp = 0; Cp <= 0x10FFFF; ++Cp) {
    if (Cp == 0xD800) Cp = 0xE000;
    S.clear();
    vcl::AppendUtf8(S, Cp);
    ASSERT_EQ(DecodeWhole(S), static_cast<int64_t>(Cp)) << std::hex << static_cast<uint32_t>(Cp);
    ASSERT_EQ(vcl::Utf8CharLength(S, 0), S.size()) << std::hex << static_cast<uint32_t>(Cp);
  }
}
