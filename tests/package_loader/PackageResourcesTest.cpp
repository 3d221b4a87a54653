// The resources the package carries, read by name from the loaded package's own table:
// the check-box bitmaps, the palette glyph, the description, the main icon, the version
// record.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/designer/DesignIntf.h"

namespace {

using namespace vcl;

std::uint32_t U32(const std::uint8_t* P) {
  return P[0] | (P[1] << 8) | (P[2] << 16) | (static_cast<std::uint32_t>(P[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* P) { return static_cast<std::uint16_t>(P[0] | (P[1] << 8)); }

struct TRgb {
  int R, G, B;
  bool operator==(const TRgb&) const = default;
};

// A 4-bit device-independent bitmap as the resources hold it: header, 16 colours, rows
// bottom-up.
struct TDib {
  const std::uint8_t* Data;
  int Width() const { return static_cast<int>(U32(Data + 4)); }
  int Height() const { return static_cast<int>(U32(Data + 8)); }
  int BitCount() const { return U16(Data + 14); }
  int ColorsUsed() const { return static_cast<int>(U32(Data + 32)); }
  TRgb Pixel(int X, int Y) const {  // Y from the top
    int Stride = ((Width() * 4 + 31) / 32) * 4;
    const std::uint8_t* Row = Data + 40 + 64 + (Height() - 1 - Y) * Stride;
    int Index = X % 2 == 0 ? Row[X / 2] >> 4 : Row[X / 2] & 15;
    const std::uint8_t* C = Data + 40 + 4 * Index;
    return {C[2], C[1], C[0]};
  }
};

class PackageResourcesTest : public ::testing::Test {
protected:
  void SetUp() override { Package = LoadPackage(ORVIK_PACKAGE_FILE); }
  void TearDown() override { UnloadPackage(Package); }
  const TResource& Get(const char* Type, const char* Name) {
    const TResource* R = Package->Module().FindResource(Type, Name);
    if (R == nullptr) throw Exception(std::string("no resource ") + Name);
    return *R;
  }
  TPackage* Package = nullptr;
};

TEST_F(PackageResourcesTest, EveryResourceIsReadableByNameWithItsTypeAndSize) {
  struct Case {
    const char* Type;
    const char* Name;
    std::size_t Size;
  } Cases[] = {
      {"BITMAP", "STANDARD_CB_ON", 208},  {"BITMAP", "STANDARD_CB_OFF", 208},
      {"BITMAP", "CHECKMARK_CB_ON", 208}, {"BITMAP", "PLAIN_CB_ON", 208},
      {"BITMAP", "PLAIN_CB_OFF", 208},    {"BITMAP", "TORVIKGRID", 40 + 64 + 24 * 12},
      {"RCDATA", "DESCRIPTION", 44},      {"ICON", "MAINICON", 6 + 16 + 40 + 64 + 32 * 16 + 32 * 4},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(Get(C.Type, C.Name).Size, C.Size);
  }
  EXPECT_NE(Package->Module().FindResource("RCDATA", "PACKAGEINFO"), nullptr);
  EXPECT_NE(Package->Module().FindResource("RCDATA", "PACKAGEOPTIONS"), nullptr);
  EXPECT_NE(Package->Module().FindResource("VERSION", "1"), nullptr);
  // There is no string table: every message is part of the code.
  for (const TResource* R : Package->Resources()) EXPECT_STRNE(R->Type, "STRING");
}

TEST_F(PackageResourcesTest, DescriptionIsTheUtf16TextWithTwoZeroCharacters) {
  const TResource& R = Get("RCDATA", "DESCRIPTION");
  std::string Expected;
  for (char C : std::string("TOrvikGrid component")) {
    Expected += C;
    Expected += '\0';
  }
  Expected.append(4, '\0');
  ASSERT_EQ(Expected.size(), 44u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(R.Data), R.Size), Expected);
}

TEST_F(PackageResourcesTest, TheGlyphIsA16ColourGridWithAHeaderRowOnOlive) {
  TDib Glyph{Get("BITMAP", "TORVIKGRID").Data};
  EXPECT_EQ(Glyph.Width(), 24);
  EXPECT_EQ(Glyph.Height(), 24);
  EXPECT_EQ(Glyph.BitCount(), 4);
  EXPECT_EQ(Glyph.ColorsUsed(), 16);
  const TRgb Olive{128, 128, 0}, Black{0, 0, 0}, Navy{0, 0, 128}, White{255, 255, 255};
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(Glyph.Pixel(i, 0), Olive);
    EXPECT_EQ(Glyph.Pixel(0, i), Olive);
  }
  // The frame, the header row and a body cell.
  EXPECT_EQ(Glyph.Pixel(2, 3), Black);
  EXPECT_EQ(Glyph.Pixel(21, 20), Black);
  EXPECT_EQ(Glyph.Pixel(5, 5), Navy);
  EXPECT_EQ(Glyph.Pixel(5, 9), White);
}

TEST_F(PackageResourcesTest, TheMainIconHoldsOne32By32SixteenColourImage) {
  const TResource& R = Get("ICON", "MAINICON");
  const std::uint8_t* D = R.Data;
  EXPECT_EQ(U16(D), 0);      // reserved
  EXPECT_EQ(U16(D + 2), 1);  // an icon
  ASSERT_EQ(U16(D + 4), 1);  // one image
  const std::uint8_t* Entry = D + 6;
  EXPECT_EQ(Entry[0], 32);
  EXPECT_EQ(Entry[1], 32);
  EXPECT_EQ(Entry[2], 16);
  EXPECT_EQ(U16(Entry + 6), 4);
  ASSERT_EQ(U32(Entry + 12), 22u);
  EXPECT_EQ(U32(Entry + 8), R.Size - 22);
  TDib Image{D + 22};
  EXPECT_EQ(Image.Width(), 32);
  EXPECT_EQ(Image.Height(), 64);  // the colour image and its mask
  EXPECT_EQ(Image.BitCount(), 4);
}

TEST_F(PackageResourcesTest, TheVersionRecordIs1000InUsEnglishCodePage1252) {
  const TResource& R = Get("VERSION", "1");
  const std::uint8_t Signature[] = {0xBD, 0x04, 0xEF, 0xFE};
  const std::uint8_t* Fixed = nullptr;
  for (std::size_t i = 0; i + 52 <= R.Size && Fixed == nullptr; i += 4)
    if (std::memcmp(R.Data + i, Signature, 4) == 0) Fixed = R.Data + i;
  ASSERT_NE(Fixed, nullptr);
  EXPECT_EQ(U32(Fixed + 8), 0x00010000u);   // file version 1.0
  EXPECT_EQ(U32(Fixed + 12), 0u);           //              .0.0
  EXPECT_EQ(U32(Fixed + 16), 0x00010000u);  // product version
  EXPECT_EQ(U32(Fixed + 20), 0u);
  EXPECT_EQ(U16(R.Data), R.Size);  // the record's own length
  // The translation: language 0x0409, code page 1252, as the last value of the record.
  EXPECT_EQ(U16(R.Data + R.Size - 4), 0x0409);
  EXPECT_EQ(U16(R.Data + R.Size - 2), 1252);
  auto Wide = [](const std::string& S) {
    std::string W;
    for (char C : S) {
      W += C;
      W += '\0';
    }
    return W;
  };
  std::string Bytes(reinterpret_cast<const char*>(R.Data), R.Size);
  EXPECT_NE(Bytes.find(Wide("040904E4")), std::string::npos);
  // The key, its zero character and the padding to the value's 4-byte bound.
  EXPECT_NE(Bytes.find(Wide("FileVersion") + std::string(4, '\0') + Wide("1.0.0.0")),
            std::string::npos);
}

}  // namespace
