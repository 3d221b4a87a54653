// The package's resources: the five check-box bitmaps pixel by pixel, the palette glyph
// and the description.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Resources.h"
#include "tests/graphics/Paint.h"

using namespace vcl;

namespace {

// Checks resources at two levels: the raw bytes that FindResource hands out, and the pixels a
// TBitmap decodes from them. The expected check boxes are text maps with one letter per pixel.
// Images feeds each map to both parameterised tests, and Letter turns its letters into the colours
// to compare. The plain tests cover lookup rules, a missing name and two other resources; lookups
// share one process-wide registry, which the last test changes.
struct CheckBoxImage {
  const char* Name;
  std::vector<std::string> Rows;  // top row first; K black, D dark grey, S silver, W white
};

// Head is taken by value, so the copy can grow and be returned. For STANDARD_CB_OFF, 2 head rows,
// 9 repeats and 2 tail rows give the 13 rows PixelsMatchTheMap insists on.
std::vector<std::string> Repeat(std::vector<std::string> Head, const std::string& Row, int Times,
                                const std::vector<std::string>& Tail) {
  for (int i = 0; i < Times; ++i) Head.push_back(Row);
  Head.insert(Head.end(), Tail.begin(), Tail.end());
  return Head;
}

const std::vector<CheckBoxImage>& Images() {
  // Built on the first call and kept until the process ends, so the returned reference stays
  // valid.
  static const std::vector<CheckBoxImage> images = {
      {"STANDARD_CB_OFF", Repeat({"DDDDDDDDDDDDD", "DKKKKKKKKKKKW"}, "DKWWWWWWWWWSW", 9,
                                 {"DKSSSSSSSSSSW", "DWWWWWWWWWWWW"})},
      {"STANDARD_CB_ON",
       {"DDDDDDDDDDDDD", "DKKKKKKKKKKKW", "DKWWWWWWWWWSW", "DKWKKWWWKKWSW", "DKWKKKWKKKWSW",
        "DKWWKKKKKWWSW", "DKWWWKKKWWWSW", "DKWWKKKKKWWSW", "DKWKKKWKKKWSW", "DKWKKWWWKKWSW",
        "DKWWWWWWWWWSW", "DKSSSSSSSSSSW", "DWWWWWWWWWWWW"}},
      {"CHECKMARK_CB_ON",
       {"DDDDDDDDDDDDD", "DKKKKKKKKKKKW", "DKWWWWWWWWWSW", "DKWWWWWWWWWSW", "DKWWWWWWKKWSW",
        "DKWWWWWKKKWSW", "DKWKKWKKKWWSW", "DKWKKKKKWWWSW", "DKWKKKKWWWWSW", "DKWWKKWWWWWSW",
        "DKWWWWWWWWWSW", "DKSSSSSSSSSSW", "DWWWWWWWWWWWW"}},
      {"PLAIN_CB_OFF", Repeat({"KKKKKKKKKKKKK"}, "KWWWWWWWWWWWK", 11, {"KKKKKKKKKKKKK"})},
      {"PLAIN_CB_ON",
       {"KKKKKKKKKKKKK", "KWWWWWWWWWWWK", "KWKWWWWWWWKWK", "KWWKWWWWWKWWK", "KWWWKWWWKWWWK",
        "KWWWWKWKWWWWK", "KWWWWWKWWWWWK", "KWWWWKWKWWWWK", "KWWWKWWWKWWWK", "KWWKWWWWWKWWK",
        "KWKWWWWWWWKWK", "KWWWWWWWWWWWK", "KKKKKKKKKKKKK"}},
  };
  return images;
}

TColor Letter(char C) {
  switch (C) {
    case 'K': return RGB(0, 0, 0);
    case 'D': return RGB(128, 128, 128);
    case 'S': return RGB(192, 192, 192);
    case 'W': return RGB(255, 255, 255);
  }
  // ADD_FAILURE records the failure and carries on; FAIL would not compile here, because it
  // returns without a value.
  ADD_FAILURE() << "bad letter " << C;
  return clNone;
}

// Reads little-endian: bytes 40, 0, 0, 0 give 40. The top byte is cast before its shift because as
// a promoted int a value of 128 or more would reach the sign bit.
uint32_t U32(const uint8_t* P) { return P[0] | P[1] << 8 | P[2] << 16 | uint32_t(P[3]) << 24; }

class CheckBoxResource : public ::testing::TestWithParam<CheckBoxImage> {};

}  // namespace

TEST_P(CheckBoxResource, IsA208ByteSixteenColourDIB) {
  const TResource* r = FindResource("BITMAP", GetParam().Name);
  ASSERT_NE(r, nullptr);
  // 40 bytes of header, 16 colours of 4 bytes (64) and 104 bytes of pixels make 208. Being fatal,
  // this check also keeps the fixed offsets below inside the data.
  ASSERT_EQ(r->Size, 208u);
  const uint8_t* d = r->Data;
  EXPECT_EQ(U32(d), 40u);            // header size
  EXPECT_EQ(U32(d + 4), 13u);        // width
  EXPECT_EQ(U32(d + 8), 13u);        // height, bottom-up
  EXPECT_EQ(d[12] | d[13] << 8, 1);  // planes
  EXPECT_EQ(d[14] | d[15] << 8, 4);  // bits per pixel
  EXPECT_EQ(U32(d + 16), 0u);        // no compression
  // A row of 13 pixels at 4 bits takes 52 bits, padded to a multiple of 32 bits: 8 bytes, times 13
  // rows.
  EXPECT_EQ(U32(d + 20), 104u);      // image size
  EXPECT_EQ(U32(d + 32), 16u);       // colours used
  // The classic sixteen colours, each B, G, R, 0.
  const uint8_t grey[] = {128, 128, 128, 0}, silver[] = {192, 192, 192, 0},
                olive[] = {0, 128, 128, 0}, white[] = {255, 255, 255, 0};
  EXPECT_EQ(std::memcmp(d + 40 + 4 * 3, olive, 4), 0);
  EXPECT_EQ(std::memcmp(d + 40 + 4 * 7, grey, 4), 0);
  EXPECT_EQ(std::memcmp(d + 40 + 4 * 8, silver, 4), 0);
  EXPECT_EQ(std::memcmp(d + 40 + 4 * 15, white, 4), 0);
  // Each row's padding nibbles and bytes are zero.
  for (int row = 0; row < 13; ++row) {
    // Pixels start at 40 + 64 = 104. Thirteen nibbles fill bytes 0 to 5 and the high half of byte
    // 6, leaving its low half and byte 7 as padding.
    const uint8_t* p = d + 104 + row * 8;
    EXPECT_EQ(p[6] & 0x0F, 0) << "row " << row;
    EXPECT_EQ(p[7], 0) << "row " << row;
  }
}

TEST_P(CheckBoxResource, PixelsMatchTheMap) {
  // Starts at 1 x 1, so the 13 x 13 size below can only come from the load.
  auto b = paint::WhiteBitmap(1, 1);
  b->LoadFromResourceName(GetParam().Name);
  ASSERT_EQ(b->Width(), 13);
  ASSERT_EQ(b->Height(), 13);
  EXPECT_EQ(b->PixelFormat(), pf4bit);
  const auto& rows = GetParam().Rows;
  ASSERT_EQ(rows.size(), 13u);
  for (int y = 0; y < 13; ++y) {
    ASSERT_EQ(rows[y].size(), 13u);
    for (int x = 0; x < 13; ++x)
      EXPECT_EQ(b->Pixel(x, y), Letter(rows[y][x])) << GetParam().Name << " at " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Package, CheckBoxResource, ::testing::ValuesIn(Images()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Resources, LookupIgnoresCaseAndKnowsTypes) {
  EXPECT_NE(FindResource("bitmap", "standard_cb_on"), nullptr);
  // The name exists, but under another type, so both must match.
  EXPECT_EQ(FindResource("RCDATA", "STANDARD_CB_ON"), nullptr);
  EXPECT_EQ(FindResource("BITMAP", "NO_SUCH_BITMAP"), nullptr);
}

TEST(Resources, MissingBitmapRaisesResNotFoundAndKeepsTheImage) {
  auto b = paint::WhiteBitmap(3, 2);
  try {
    b->LoadFromResourceName("NO_SUCH_BITMAP");
    FAIL() << "no exception";
  } catch (const EResNotFound& e) {
    EXPECT_NE(e.Message().find("NO_SUCH_BITMAP"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(b->Width(), 3);
  EXPECT_EQ(b->Height(), 2);
}

TEST(Resources, DescriptionIsUtf16WithTwoZeroCharacters) {
  const TResource* r = FindResource("RCDATA", "DESCRIPTION");
  ASSERT_NE(r, nullptr);
  // 20 characters of two bytes each make 40, and the two zero characters add 4.
  ASSERT_EQ(r->Size, 44u);
  const std::string text = "TOrvikGrid component";
  for (size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(r->Data[2 * i], static_cast<uint8_t>(text[i]));
    EXPECT_EQ(r->Data[2 * i + 1], 0);
  }
  for (size_t i = 40; i < 44; ++i) EXPECT_EQ(r->Data[i], 0);
}

TEST(Resources, PaletteGlyphIs24By24OnOlive) {
  auto b = paint::WhiteBitmap(1, 1);
  b->LoadFromResourceName("TORVIKGRID");
  ASSERT_EQ(b->Width(), 24);
  ASSERT_EQ(b->Height(), 24);
  EXPECT_EQ(b->PixelFormat(), pf4bit);
  EXPECT_EQ(b->Pixel(0, 0), RGB(128, 128, 0));
  EXPECT_EQ(b->Pixel(23, 23), RGB(128, 128, 0));
  int olive = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) olive += b->Pixel(x, y) == RGB(128, 128, 0);
  // Of 576 pixels, between 58 and 287 must be olive.
  EXPECT_GT(olive, 24 * 24 / 10);
  EXPECT_LT(olive, 24 * 24 / 2);  // the grid covers most of the glyph
}

// Registers a table for the rest of the process: it shadows DESCRIPTION, so it stays the
// last test of this file.
TEST(Resources, RegisteredTablesComeFirst) {
  // Static because lookups return pointers into the registered table, which must therefore outlive
  // this test.
  static const uint8_t bytes[] = {1, 2, 3};
  static const TResource table[] = {{"RCDATA", "DESCRIPTION", bytes, 3},
                                    {"RCDATA", "EXTRA", bytes, 3}};
  RegisterResources(table, 2);
  // Registering the same table again must leave the lookups below unchanged.
  RegisterResources(table, 2);
  EXPECT_EQ(FindResource("RCDATA", "EXTRA"), &table[1]);
  EXPECT_EQ(FindResource("RCDATA", "DESCRIPTION"), &table[0]);
  // A name the new table lacks is still found among the package's own resources.
  EXPECT_EQ(FindResource("BITMAP", "PLAIN_CB_ON")->Size, 208u);
}
