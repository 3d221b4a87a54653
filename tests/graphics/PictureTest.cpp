// Pictures and bitmap files: loading by extension, saving, and the errors that name the file.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/MemoryLimit.h"
#include "tests/common/PictureHeaders.h"

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Resources.h"
#include "tests/graphics/Paint.h"

using namespace vcl;

namespace {

class PictureFiles : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureGuiApplication();
    ASSERT_TRUE(FDir.isValid());
  }
  std::string Path(const char* Name) const {
    return QDir(FDir.path()).filePath(Name).toStdString();
  }
  // A 3 x 2 image: red, green, blue on the top row, white, black, grey below.
  std::string WriteImage(const char* Name, const char* Format) const {
    QImage img(3, 2, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(1, 0, qRgb(0, 255, 0));
    img.setPixel(2, 0, qRgb(0, 0, 255));
    img.setPixel(0, 1, qRgb(255, 255, 255));
    img.setPixel(1, 1, qRgb(0, 0, 0));
    img.setPixel(2, 1, qRgb(128, 128, 128));
    std::string p = Path(Name);
    EXPECT_TRUE(img.save(QString::fromStdString(p), Format));
    return p;
  }
  void WriteBytes(const std::string& P, const std::string& Bytes) const {
    std::ofstream(P, std::ios::binary) << Bytes;
  }
  static void ExpectThePixels(TGraphic* G) {
    auto* b = dynamic_cast<TBitmap*>(G);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->Width(), 3);
    ASSERT_EQ(b->Height(), 2);
    paint::ExpectPixels(*b, {{0, 0, clRed},
                             {1, 0, clLime},
                             {2, 0, clBlue},
                             {0, 1, clWhite},
                             {1, 1, clBlack},
                             {2, 1, clGray}});
  }
  QTemporaryDir FDir;
};

}  // namespace

TEST_F(PictureFiles, LoadsPngAndBmpByExtension) {
  // "UPPER.PNG" shows that the case of the extension does not matter. Both formats are lossless,
  // so the exact colours can be compared.
  for (auto [name, format] : {std::pair{"small.png", "PNG"}, std::pair{"small.bmp", "BMP"},
                              std::pair{"UPPER.PNG", "PNG"}}) {
    TPicture p;
    p.LoadFromFile(WriteImage(name, format));
    EXPECT_EQ(p.Width(), 3) << name;
    EXPECT_EQ(p.Height(), 2) << name;
    ExpectThePixels(p.Graphic());
  }
}

TEST_F(PictureFiles, LoadsGifAndJpeg) {
  // Qt reads GIF but does not write it: a one-pixel red GIF by hand.
  const std::string gif(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
      ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
      35);
  WriteBytes(Path("red.gif"), gif);
  TPicture g;
  g.LoadFromFile(Path("red.gif"));
  ASSERT_EQ(g.Width(), 1);
  EXPECT_EQ(g.Bitmap()->Pixel(0, 0), clRed);
  TPicture j;
  j.LoadFromFile(WriteImage("small.jpg", "JPEG"));
  EXPECT_EQ(j.Height(), 2);
}

TEST_F(PictureFiles, UnknownExtensionNamesTheFileAndKeepsThePicture) {
  TPicture p;
  p.LoadFromFile(WriteImage("keep.png", "PNG"));
  const std::string bad = WriteImage("picture.xyz", "PNG");
  try {
    p.LoadFromFile(bad);
    FAIL() << "no exception";
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(e.Message().find("Unknown picture file extension (.xyz)"), std::string::npos)
        << e.Message();
    EXPECT_NE(e.Message().find(bad), std::string::npos) << e.Message();
  }
  ExpectThePixels(p.Graphic());
}

TEST_F(PictureFiles, UndecodableFilesNameTheFile) {
  const std::string garbage = Path("broken.png");
  WriteBytes(garbage, "this is not an image");
  const std::string empty = Path("empty.gif");
  WriteBytes(empty, "");
  const std::string badBmp = Path("short.bmp");
  // The explicit length of 6 keeps the three trailing zero bytes; the file ends long before a
  // bitmap header is complete.
  WriteBytes(badBmp, std::string("BM\x10\0\0\0", 6));
  const std::string missing = Path("missing.png");
  for (const std::string& f : {garbage, empty, badBmp, missing}) {
    TPicture p;
    try {
      p.LoadFromFile(f);
      // ADD_FAILURE lets the loop go on to the remaining files, where FAIL would end the test at
      // the first one.
      ADD_FAILURE() << "no exception for " << f;
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(e.Message().find(f), std::string::npos) << e.Message();
    }
    EXPECT_EQ(p.Graphic(), nullptr);
  }
}

TEST_F(PictureFiles, BitmapSaveAndLoadRoundTrip) {
  TBitmap b;
  b.LoadFromFile(WriteImage("src.png", "PNG"));
  // SaveToFile is given nothing but the path, so the extension alone selects the format written.
  for (const char* name : {"copy.bmp", "copy.png"}) {
    b.SaveToFile(Path(name));
    TBitmap back;
    back.LoadFromFile(Path(name));
    ExpectThePixels(&back);
  }
  EXPECT_THROW(b.SaveToFile(Path("copy.nosuchformat")), EInvalidGraphic);
  // A bitmap that was never given a size has no image to write, and saving it throws although the
  // extension is known.
  TBitmap empty;
  EXPECT_THROW(empty.SaveToFile(Path("empty.png")), EInvalidGraphic);
}

TEST_F(PictureFiles, BitmapLoadErrorNamesTheFileAndKeepsTheImage) {
  TBitmap b;
  b.SetSize(2, 2);
  const std::string garbage = Path("junk.bmp");
  WriteBytes(garbage, "junk junk junk");
  try {
    b.LoadFromFile(garbage);
    FAIL() << "no exception";
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(e.Message().find("Cannot load bitmap " + garbage), std::string::npos) << e.Message();
  }
  EXPECT_EQ(b.Width(), 2);
}

TEST(Dib, DecodesOneEightAndTwentyFourBitsBottomUp) {
  // 2 x 2 images: top row first in our expectation, stored bottom-up.
  // The whole bitmap: header, colour table and pixels, written into a buffer of its final
  // size (no growing vector: g++ 12 at -O3 misreads the copy of a vector's old contents on
  // reallocation as out of bounds).
  auto dib = [](int bpp, int colours, int imageSize, const std::vector<uint8_t>& table,
                const std::vector<uint8_t>& bits) {
    std::vector<uint8_t> h(40 + table.size() + bits.size(), 0);
    auto put = [&h](int at, uint32_t v, int n) {
      for (int i = 0; i < n; ++i) h[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put(0, 40, 4);
    put(4, 2, 4);
    put(8, 2, 4);
    put(12, 1, 2);
    put(14, bpp, 2);
    put(20, imageSize, 4);
    put(32, colours, 4);
    std::copy(table.begin(), table.end(), h.begin() + 40);
    std::copy(bits.begin(), bits.end(), h.begin() + 40 + static_cast<std::ptrdiff_t>(table.size()));
    return h;
  };
  struct Case {
    const char* Name;
    int Bpp, Colours, ImageSize;
    std::vector<uint8_t> Table, Bits;
    TPixelFormat Format;
    TColor TopLeft, TopRight, BottomLeft, BottomRight;
  };
  const Case cases[] = {
      {"1 bit",
       1,
       2,
       8,
       {0, 0, 0, 0, 255, 255, 255, 0},  // black, white
       {0x40, 0, 0, 0, 0x80, 0, 0, 0},  // bottom: .W ; top: W.
       pf1bit,
       clWhite,
       clBlack,
       clBlack,
       clWhite},
      {"8 bits",
       8,
       3,
       8,
       {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0},  // red, lime, blue
       {2, 1, 0, 0, 0, 2, 0, 0},
       pf8bit,
       clRed,
       clBlue,
       clBlue,
       clLime},
      {"24 bits",
       24,
       0,
       16,
       {},
       {0, 0, 255, 0, 255, 0, 0, 0,       // bottom: red, lime, pad
        255, 0, 0, 255, 255, 255, 0, 0},  // top: blue, white
       pf24bit,
       clBlue,
       clWhite,
       clRed,
       clLime},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    const auto d = dib(k.Bpp, k.Colours, k.ImageSize, k.Table, k.Bits);
    TBitmap b;
    b.LoadFromDIB(d);
    EXPECT_EQ(b.PixelFormat(), k.Format);
    paint::ExpectPixels(
        b, {{0, 0, k.TopLeft}, {1, 0, k.TopRight}, {0, 1, k.BottomLeft}, {1, 1, k.BottomRight}});
  }
}

TEST(Dib, TruncatedOrStrangeDataIsRejected) {
  const TResource* r = FindResource("BITMAP", "PLAIN_CB_ON");
  ASSERT_NE(r, nullptr);
  std::vector<uint8_t> good(r->Data, r->Data + r->Size);
  TBitmap b;
  b.LoadFromDIB(good);
  EXPECT_EQ(b.Width(), 13);
  std::vector<std::vector<uint8_t>> bad;
  bad.emplace_back(good.begin(), good.end() - 1);  // one byte short
  // Twenty bytes end inside the 40-byte header, so even its later fields are not there to read.
  bad.emplace_back(good.begin(), good.begin() + 20);
  bad.emplace_back();
  auto rle = good;
  rle[16] = 2;  // compressed
  bad.push_back(rle);
  auto depth = good;
  depth[14] = 3;
  bad.push_back(depth);
  auto huge = good;
  // Byte 7 is the highest byte of the width at offset 4, so 13 becomes 0x7F00000D, or 2130706445:
  // still positive as a signed number, but far more than the data holds.
  huge[7] = 0x7F;  // width of two thousand million
  bad.push_back(huge);
  for (const auto& d : bad) {
    // The same bitmap takes every bad block in turn, so its width of 13 must survive all the
    // refusals, not just one.
    EXPECT_THROW(b.LoadFromDIB(d), EInvalidGraphic);
    EXPECT_EQ(b.Width(), 13);  // the old image stays
  }
}

TEST(Dib, FileHeaderIsAccepted) {
  const TResource* r = FindResource("BITMAP", "STANDARD_CB_ON");
  ASSERT_NE(r, nullptr);
  // The header's numbers fit the resource behind it: 0xDE is 222, the 14 header bytes plus 208 of
  // DIB, and 118 is where the pixels start, 14 + 40 + 16 colours of 4 bytes.
  const uint8_t fileHeader[14] = {'B', 'M', 0xDE, 0, 0, 0, 0, 0, 0, 0, 118, 0, 0, 0};
  std::vector<uint8_t> file(14 + r->Size);
  std::copy(fileHeader, fileHeader + 14, file.begin());
  std::copy(r->Data, r->Data + r->Size, file.begin() + 14);
  TBitmap a, b;
  a.LoadFromDIB(file);
  b.LoadFromResourceName("STANDARD_CB_ON");
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 13; ++x) ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y));
}

TEST(Picture, AssignCopiesTheGraphicAndBitmapMakesOne) {
  TPicture a;
  a.Bitmap()->LoadFromResourceName("PLAIN_CB_OFF");
  TPicture b;
  b.Assign(&a);
  ASSERT_NE(b.Graphic(), nullptr);
  EXPECT_NE(b.Graphic(), a.Graphic());
  EXPECT_EQ(b.Width(), 13);
  // Resizing the source shows that the copy shares no image with it: b must stay 13 wide.
  a.Bitmap()->SetSize(1, 1);
  EXPECT_EQ(b.Width(), 13);
  b.Assign(nullptr);
  EXPECT_EQ(b.Graphic(), nullptr);
}

// A header that states more pixels than the platform decodes is refused from the header,
// naming the file and the size; the picture keeps what it had.
TEST_F(PictureFiles, PicturesBeyondThePixelLimitAreRefusedFromTheirHeader) {
  const std::string Png = Path("huge.png"), Bmp = Path("huge.bmp");
  // 400,000,000 and 81,000,000 pixels, both above the limit of 67,108,864.
  WriteBytes(Png, orvik_test::PngHeader(20000, 20000));
  WriteBytes(Bmp, orvik_test::BmpHeader(9000, 9000));
  int W = 0, H = 0;
  // Asking for the size works beyond the limit too; only loading is refused.
  ASSERT_TRUE(PictureFileSize(Png, W, H));
  EXPECT_EQ(W, 20000);
  EXPECT_EQ(H, 20000);
  struct Case {
    std::string File, Message;
  };
  // The messages are compared whole. The BMP one carries an extra "Bitmap image is not valid" part
  // that the PNG one lacks.
  const Case Cases[] = {
      {Png, "Cannot load picture " + Png +
                ": the picture is 20000 x 20000 pixels, beyond the limit of 67108864 pixels"},
      {Bmp, "Cannot load picture " + Bmp +
                ": Bitmap image is not valid: the picture is 9000 x 9000 pixels, beyond the limit "
                "of 67108864 pixels"},
  };
  for (const Case& C : Cases) {
    TPicture P;
    P.LoadFromFile(WriteImage("small.png", "PNG"));
    try {
      P.LoadFromFile(C.File);
      ADD_FAILURE() << C.File;
    } catch (const EInvalidGraphic& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    ExpectThePixels(P.Graphic());
  }
  // What has no size to tell: a text file, a folder, a file that is not there.
  WriteBytes(Path("text.png"), "no picture");
  for (const std::string& Name : {Path("text.png"), FDir.path().toStdString(), Path("none.png")})
    EXPECT_FALSE(PictureFileSize(Name, W, H)) << Name;
}

// A name that turns into a FIFO between a look at it and its opening must not block the
// size query: another thread keeps swapping a picture and a FIFO at the name. Should a
// query block all the same, the watcher opens the FIFO for it and the test fails.
TEST_F(PictureFiles, APictureThatTurnsIntoAFifoDoesNotBlockTheSizeQuery) {
  const std::string Name = Path("swapped.png"), Spare = Path("spare.png"), Fifo = Path("fifo");
  WriteBytes(Name, orvik_test::PngHeader(20, 10));
  ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
  // The swapper is a process of its own, so that this program keeps a single thread (the
  // memory-limit tests fork it), with its counters in memory both share.
  struct TShared {
    std::atomic<bool> Done{false}, Blocked{false};
    std::atomic<int> Queries{0};
  };
  void* Memory =
      mmap(nullptr, sizeof(TShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(Memory, MAP_FAILED);
  auto* Shared = new (Memory) TShared();
  const pid_t Swapper = fork();
  ASSERT_GE(Swapper, 0);
  if (Swapper == 0) {
    int Seen = -1;
    auto LastProgress = std::chrono::steady_clock::now();
    while (!Shared->Done) {
      if (link(Name.c_str(), Spare.c_str()) == 0) {
        rename(Fifo.c_str(), Name.c_str());
        rename(Name.c_str(), Fifo.c_str());
        rename(Spare.c_str(), Name.c_str());
      }
      if (Shared->Queries != Seen) {
        Seen = Shared->Queries;
        LastProgress = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - LastProgress > std::chrono::seconds(5)) {
        Shared->Blocked = true;  // a query waits in open(): let it go
        int Fd = open(Fifo.c_str(), O_RDWR | O_NONBLOCK);
        if (Fd < 0) Fd = open(Name.c_str(), O_RDWR | O_NONBLOCK);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (Fd >= 0) close(Fd);
      }
    }
    _exit(0);
  }
  int W = 0, H = 0;
  for (int i = 0; i < 3000 && !Shared->Blocked; ++i) {
    PictureFileSize(Name, W, H);
    ++Shared->Queries;
  }
  Shared->Done = true;
  int Status = 0;
  waitpid(Swapper, &Status, 0);
  const bool Blocked = Shared->Blocked;
  munmap(Memory, sizeof(TShared));
  EXPECT_FALSE(Blocked) << "a size query blocked on the FIFO";
  EXPECT_TRUE(PictureFileSize(Name, W, H));
  EXPECT_EQ(W, 20);
  EXPECT_EQ(H, 10);
}

TEST(Bitmap, SetSizeBeyondThePixelLimitIsRefused) {
  TBitmap B;
  B.SetSize(4, 3);
  try {
    B.SetSize(10000, 10000);
    FAIL();
  } catch (const EInvalidGraphic& E) {
    EXPECT_EQ(E.Message(),
              "Cannot size the bitmap: the picture is 10000 x 10000 pixels, beyond the "
              "limit of 67108864 pixels");
  }
  EXPECT_EQ(B.Width(), 4);
  EXPECT_EQ(B.Height(), 3);
}

// A picture under the platform's limit loads, whatever Qt's own allocation limit for one
// image (128 MiB by default; 6000 x 6000 at four bytes a pixel is 137 MiB).
TEST_F(PictureFiles, APictureUnderThePixelLimitLoadsWhateverQtsOwnLimit) {
  const std::string Png = Path("6000.png");
  {
    QImage Img(6000, 6000, QImage::Format_RGB888);
    Img.fill(qRgb(10, 20, 30));
    ASSERT_TRUE(Img.save(QString::fromStdString(Png), "PNG"));
  }
  TPicture P;
  P.LoadFromFile(Png);
  EXPECT_EQ(P.Width(), 6000);
  EXPECT_EQ(P.Height(), 6000);
}

// A file of a gigabyte that is no picture (a sparse one) is refused from its first bytes,
// without being read into memory; a bitmap header of a small picture reads only the bytes
// the picture uses. Both under an address-space limit far below the file's size.
TEST_F(PictureFiles, AHugeFileIsJudgedByItsHeaderNotReadWhole) {
  if (!orvik_test::AddressLimitWorks)
    GTEST_SKIP() << "an address-space limit cannot work beside AddressSanitizer's shadow memory";
  const std::string Junk = Path("junk.png"), Bmp = Path("long.bmp");
  WriteBytes(Junk, "no picture at all");
  ASSERT_EQ(truncate(Junk.c_str(), off_t{1} << 30), 0);
  {
    QImage Img(4, 3, QImage::Format_RGB32);
    Img.fill(qRgb(10, 20, 30));
    ASSERT_TRUE(Img.save(QString::fromStdString(Bmp), "BMP"));
  }
  ASSERT_EQ(truncate(Bmp.c_str(), off_t{1} << 30), 0);
  // Codes: 0 as expected, 1 no error, 2 another error, 3 a wrong message.
  const int Code = orvik_test::RunWithAddressLimit(size_t{64} << 20, [&]() -> int {
    TPicture P;
    try {
      P.LoadFromFile(Junk);
      return 1;
    } catch (const EInvalidGraphic& E) {
      if (E.Message() != "Cannot load picture " + Junk + ": Unsupported image format") return 3;
    } catch (...) {
      return 2;
    }
    try {
      P.LoadFromFile(Bmp);
    } catch (...) {
      return 2;
    }
    return P.Width() == 4 && P.Height() == 3 ? 0 : 3;
  });
  EXPECT_EQ(Code, 0);
}

// A picture within the limit whose image the memory left cannot hold: EOutOfMemory naming
// the file, and the picture keeps what it had.
TEST_F(PictureFiles, ADecodeWithoutMemoryIsEOutOfMemory) {
  if (!orvik_test::AddressLimitWorks)
    GTEST_SKIP() << "an address-space limit cannot work beside AddressSanitizer's shadow memory";
  const std::string Big = Path("big.png");
  {
    // 16,000,000 pixels stay below the pixel limit, so the load can fail only for lack of memory.
    // The inner scope frees this image before the limit is set.
    QImage Img(4000, 4000, QImage::Format_RGB32);  // 64 MiB decoded, a few KiB as a file
    Img.fill(qRgb(10, 20, 30));
    ASSERT_TRUE(Img.save(QString::fromStdString(Big), "PNG"));
  }
  TPicture P;
  P.LoadFromFile(WriteImage("small.png", "PNG"));
  // Codes: 0 as expected, 1 no error, 2 another error, 3 a wrong message, 4 picture changed.
  const int Code = orvik_test::RunWithAddressLimit(size_t{24} << 20, [&]() -> int {
    try {
      P.LoadFromFile(Big);
      return 1;
    } catch (const EOutOfMemory& E) {
      if (E.Message() != "Not enough memory to decode picture " + Big) return 3;
    } catch (...) {
      return 2;
    }
    return P.Width() == 3 && P.Height() == 2 ? 0 : 4;
  });
  EXPECT_EQ(Code, 0);
}
