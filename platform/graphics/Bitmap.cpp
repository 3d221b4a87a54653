/*
 * Loads, holds, paints and saves pictures on top of QImage. Device-independent bitmaps go through
 * DecodeDIB and other file formats through Qt's reader, both held to MaxPicturePixels. A bitmap
 * and its canvas share one image by way of a QPainter that stays open between drawing calls, so
 * code that replaces the image must close that painter first. TPicture owns one graphic, which it
 * copies or loads into a TBitmap. In a form the pixels travel as a length followed by a 24-bit
 * bitmap file.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include "platform/core/FileIO.h"
#include "platform/core/SafeWriter.h"
#include "platform/graphics/Resources.h"
#include "platform/graphics/private/GraphicsImpl.h"
#include "platform/graphics/private/QtApp.h"
#include "platform/streaming/Filer.h"

namespace vcl {

namespace {

const char* const InvalidBitmap = "Bitmap image is not valid";

// "the picture is 20000 x 20000 pixels, beyond the limit of 67108864 pixels", or empty when
// the size is within the limit.
std::string OversizeReason(int64_t Width, int64_t Height) {
  // The product is taken in 64 bits, where the product of two int sizes cannot overflow. The limit
  // itself is allowed: with 67108864 pixels, 8192 x 8192 still passes.
  if (Width * Height <= MaxPicturePixels) return {};
  return "the picture is " + IntToStr(Width) + " x " + IntToStr(Height) +
         " pixels, beyond the limit of " + IntToStr(MaxPicturePixels) + " pixels";
}

// The image of a decoded picture, or EOutOfMemory when Qt could not have its memory (Qt
// gives a null image then).
QImage Allocated(QImage Img, const std::string& What) {
  if (Img.isNull()) throw EOutOfMemory("Not enough memory to decode " + What);
  return Img;
}

// Assembles little-endian bytes one at a time, so neither the alignment of P nor the host's byte
// order matters. The casts come before the shifts to keep the top byte out of an int's sign bit.
uint32_t U32(const uint8_t* P) {
  return uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16 | uint32_t(P[3]) << 24;
}
uint16_t U16(const uint8_t* P) { return static_cast<uint16_t>(P[0] | P[1] << 8); }

// The shift and width of a colour mask, for 16- and 32-bit bitmaps with bit fields.
struct Mask {
  uint32_t Bits = 0;
  int Shift = 0;
  int Width = 0;
  // Finds the lowest set bit and the length of the run from there: 0x7C00 gives a shift of 10 and
  // a width of 5.
  explicit Mask(uint32_t M) : Bits(M) {
    // Without a set bit the search below would have nothing to stop at. Width stays 0 and Get
    // answers 0 for the channel.
    if (M == 0) return;
    while (((M >> Shift) & 1) == 0) ++Shift;
    while (Shift + Width < 32 && ((M >> (Shift + Width)) & 1) != 0) ++Width;
  }
  // Scales a channel to 0..255 with rounding. For five bits the maximum is 31: a value of 31 gives
  // 255, and 16 gives (16 * 255 + 15) / 31 = 132.
  int Get(uint32_t V) const {
    if (Width == 0) return 0;
    uint32_t v = (V & Bits) >> Shift;
    uint32_t max = Width >= 32 ? 0xFFFFFFFFu : (1u << Width) - 1;
    return static_cast<int>((v * 255 + max / 2) / max);
  }
};

// Decodes a device-independent bitmap: an optional 14-byte file header, an information
// header (12 bytes, or 40 and more), the colour table and the rows, bottom-up unless the
// height is negative, each row padded to four bytes. Pixel depth 1, 4, 8, 16, 24 or 32.
QImage DecodeDIB(const uint8_t* Data, size_t Size, TPixelFormat& Format) {
  size_t base = 0;
  bool fileHeader = Size >= 14 && Data[0] == 'B' && Data[1] == 'M';
  if (fileHeader) base = 14;
  // Twelve bytes is the shortest header, so after this test the size field and the fields of the
  // short form can be read.
  if (Size < base + 12) throw EInvalidGraphic(InvalidBitmap);
  const uint8_t* h = Data + base;
  const uint32_t headerSize = U32(h);
  int64_t width, height;
  int bpp, planes;
  uint32_t compression = 0, colorsUsed = 0;
  size_t entrySize = 4;
  // The short header has 16-bit sizes and three-byte colour entries, and states neither
  // compression nor a colour count, so those keep their zeros.
  if (headerSize == 12) {
    width = U16(h + 4);
    height = static_cast<int16_t>(U16(h + 6));
    planes = U16(h + 8);
    bpp = U16(h + 10);
    entrySize = 3;
  } else {
    // A longer header must lie wholly inside the data, which covers the fixed fields read below.
    if (headerSize < 40 || Size < base + headerSize) throw EInvalidGraphic(InvalidBitmap);
    width = static_cast<int32_t>(U32(h + 4));
    height = static_cast<int32_t>(U32(h + 8));
    planes = U16(h + 12);
    bpp = U16(h + 14);
    compression = U32(h + 16);
    colorsUsed = U32(h + 32);
  }
  const bool topDown = height < 0;
  // Height is held in 64 bits, so negating even the lowest 32-bit value is well defined.
  if (topDown) height = -height;
  // Bounding both sides here also keeps the row and size arithmetic further down small.
  if (planes != 1 || width <= 0 || height <= 0 || width > 32768 || height > 32768)
    throw EInvalidGraphic(InvalidBitmap);
  if (const std::string Reason = OversizeReason(width, height); !Reason.empty())
    throw EInvalidGraphic(std::string(InvalidBitmap) + ": " + Reason);
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    throw EInvalidGraphic(InvalidBitmap);
  // Bit fields mean something only at 16 and 32 bits; any other compression is refused.
  const bool bitFields = compression == 3 && (bpp == 16 || bpp == 32);
  if (compression != 0 && !bitFields) throw EInvalidGraphic(InvalidBitmap);

  size_t tableOffset = base + headerSize;
  uint32_t rMask = 0, gMask = 0, bMask = 0;
  // Masks used when the file states none: five bits a channel at 16 bits, and eight a channel at
  // 32 with the top byte ignored.
  if (bpp == 16) {
    rMask = 0x7C00;
    gMask = 0x03E0;
    bMask = 0x001F;
  } else if (bpp == 32) {
    rMask = 0x00FF0000;
    gMask = 0x0000FF00;
    bMask = 0x000000FF;
  }
  if (bitFields) {
    // The masks sit 40 bytes into the header in both layouts. After a 40-byte header they are
    // extra data, which pushes the colour table back by 12; a longer header already counts them in
    // its size.
    const size_t m = base + 40;
    if (Size < m + 12) throw EInvalidGraphic(InvalidBitmap);
    rMask = U32(Data + m);
    gMask = U32(Data + m + 4);
    bMask = U32(Data + m + 8);
    if (headerSize == 40) tableOffset += 12;
  }
  size_t colors = 0;
  if (bpp <= 8) {
    // A count of zero means the full table, 16 entries at 4 bits. A larger count than the depth
    // can address is refused, which also keeps the copy within table's 256 entries.
    colors = colorsUsed != 0 ? colorsUsed : (size_t(1) << bpp);
    if (colors > (size_t(1) << bpp)) throw EInvalidGraphic(InvalidBitmap);
  }
  if (tableOffset + colors * entrySize > Size) throw EInvalidGraphic(InvalidBitmap);
  QRgb table[256];
  // A pixel may name an index beyond a short colour table; filling the array first makes such a
  // pixel black.
  for (size_t i = 0; i < 256; ++i) table[i] = qRgb(0, 0, 0);
  for (size_t i = 0; i < colors; ++i) {
    const uint8_t* e = Data + tableOffset + i * entrySize;
    // Entries are stored blue, green, red.
    table[i] = qRgb(e[2], e[1], e[0]);
  }
  // With a file header the rows start where its offset field says; otherwise they follow the
  // colour table directly.
  const size_t pixels = fileHeader ? U32(Data + 10) : tableOffset + colors * entrySize;
  // Rows round up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, so 4 units or 16 bytes.
  const size_t stride = ((size_t(width) * size_t(bpp) + 31) / 32) * 4;
  // The first test must come first: it keeps Size - pixels from wrapping round in the second.
  if (pixels > Size || stride * size_t(height) > Size - pixels)
    throw EInvalidGraphic(InvalidBitmap);

  const Mask mr(rMask), mg(gMask), mb(bMask);
  QImage img =
      Allocated(QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32),
                "a bitmap of " + IntToStr(width) + " x " + IntToStr(height) + " pixels");
  for (int64_t y = 0; y < height; ++y) {
    // In a bottom-up bitmap of height 10, image row 0 is read from stored row 9.
    const uint8_t* row = Data + pixels + stride * size_t(topDown ? y : height - 1 - y);
    QRgb* out = reinterpret_cast<QRgb*>(img.scanLine(static_cast<int>(y)));
    for (int64_t x = 0; x < width; ++x) {
      switch (bpp) {
        // The leftmost pixel is the highest bit: x = 0 shifts by 7, and x = 9 reads the second
        // byte shifted by 6.
        case 1: out[x] = table[(row[x / 8] >> (7 - x % 8)) & 1]; break;
        // Two pixels share a byte, the even one in the upper half.
        case 4: out[x] = table[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF]; break;
        case 8: out[x] = table[row[x]]; break;
        case 16: {
          uint32_t v = U16(row + 2 * x);
          out[x] = qRgb(mr.Get(v), mg.Get(v), mb.Get(v));
          break;
        }
        case 24: out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
        default: {
          uint32_t v = U32(row + 4 * x);
          out[x] = qRgb(mr.Get(v), mg.Get(v), mb.Get(v));
          break;
        }
      }
    }
  }
  // The image is held as 32-bit pixels whatever the source was; Format only reports the stored
  // depth, with 16 bits counted as pf24bit.
  switch (bpp) {
    case 1: Format = pf1bit; break;
    case 4: Format = pf4bit; break;
    case 8: Format = pf8bit; break;
    case 16:
    case 24: Format = pf24bit; break;
    default: Format = pf32bit; break;
  }
  return img;
}

// Narrows the formats Qt's readers deliver down to two, one with alpha and one without. A null
// image stays null, which DecodeFileBytes then reports as lack of memory.
QImage Normalized(QImage Img) {
  if (Img.hasAlphaChannel()) return Img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return Img.convertToFormat(QImage::Format_RGB32);
}

// Qt's image readers refuse by default to allocate more than 128 MiB for one image, which
// is less than the platform's own limit (MaxPicturePixels at up to eight bytes a pixel, for
// pictures of 16 bits a channel): the platform's limit, checked from the header before
// decoding, is the one that applies.
void UsePlatformPixelLimit() {
  // The static's initialiser runs once, so repeated loads do not set the limit again.
  static const bool Set = [] {
    // Qt takes the limit in MiB, hence the shift by 20: 67108864 pixels at 8 bytes come to 512.
    QImageReader::setAllocationLimit(static_cast<int>((MaxPicturePixels * 8) >> 20));
    return true;
  }();
  (void)Set;
}

// A picture file opened for reading without blocking (a name that turned into a FIFO
// cannot hold the open), checked to be a regular file; null when it cannot be opened.
std::unique_ptr<QFile> OpenPictureFile(const std::string& FileName, const char* What) {
  const int Fd = ::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (Fd < 0) RaiseFileError("Cannot open", std::string("the ") + What, FileName, errno);
  struct stat St {};
  if (::fstat(Fd, &St) != 0) {
    // Saved before close, which may overwrite errno.
    const int Error = errno;
    ::close(Fd);
    RaiseFileError("Cannot read", std::string("the ") + What, FileName, Error);
  }
  if (!S_ISREG(St.st_mode)) {
    ::close(Fd);
    RaiseNotRegularFile("Cannot read", std::string("the ") + What, FileName, S_ISDIR(St.st_mode));
  }
  // Once opened with AutoCloseHandle, the QFile owns the descriptor and closes it when destroyed.
  // If the open fails, the descriptor is still ours to close.
  auto File = std::make_unique<QFile>();
  if (!File->open(Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(Fd);
    RaiseFileError("Cannot open", std::string("the ") + What, FileName, EIO);
  }
  return File;
}

// The bytes a device-independent bitmap of this header can use: file and information
// headers, the largest colour table and the rows. The rest of a longer file is not read.
int64_t DibBytesNeeded(const QByteArray& Head) {
  // Offsets count from the file header, so each header field lies 14 bytes further on than in
  // DecodeDIB.
  const auto* h = reinterpret_cast<const uint8_t*>(Head.constData());
  // Too short for even the small header: what there is gets read, and DecodeDIB refuses it.
  if (Head.size() < 26) return Head.size();
  const uint32_t HeaderSize = U32(h + 14);
  int64_t Width, Height, Bpp;
  if (HeaderSize == 12) {
    Width = U16(h + 18);
    Height = static_cast<int16_t>(U16(h + 20));
    Bpp = Head.size() >= 26 ? U16(h + 24) : 32;
  } else {
    if (Head.size() < 30) return Head.size();
    Width = static_cast<int32_t>(U32(h + 18));
    Height = static_cast<int32_t>(U32(h + 22));
    Bpp = U16(h + 28);
  }
  // Clamping keeps the estimate bounded when the header holds nonsense; sizes outside these ranges
  // are refused by DecodeDIB anyway.
  Width = std::clamp<int64_t>(Width, 0, 32768);
  Height = std::clamp<int64_t>(Height < 0 ? -Height : Height, 0, 32768);
  Bpp = std::clamp<int64_t>(Bpp, 1, 32);
  // Example: 100 x 10 at 24 bits with a 40-byte header gives 14 + 40 + 1024 + 12 = 1090, plus 10
  // rows of 300, so 4090 bytes.
  return 14 + int64_t{std::min<uint32_t>(HeaderSize, 1u << 16)} + 256 * 4 + 12 +
         Height * ((Width * Bpp + 31) / 32 * 4);
}

// Reads any image file: device-independent bitmaps by our own decoder, the rest by Qt. The
// size the file's header states is checked against MaxPicturePixels before the picture is
// read: a reader of another format reads it from the file itself, the bitmap decoder gets
// only the bytes its header can use.
QImage DecodeFileBytes(const std::string& FileName, const char* What, TPixelFormat& Format) {
  EnsureGuiApplication();  // image format plug-ins
  UsePlatformPixelLimit();
  std::unique_ptr<QFile> File;
  // A file that cannot be opened is reported with the same exception type as one that cannot be
  // decoded.
  try {
    File = OpenPictureFile(FileName, What);
  } catch (const EInOutError& e) {
    throw EInvalidGraphic(e.Message());
  }
  // Peeking leaves the position at the start, where both the read below and Qt's reader have to
  // begin.
  const QByteArray Head = File->peek(64);
  if (Head.size() >= 2 && Head[0] == 'B' && Head[1] == 'M') {
    const int64_t Needed = std::min<int64_t>(DibBytesNeeded(Head), File->size());
    const QByteArray bytes = File->read(Needed);
    try {
      return DecodeDIB(reinterpret_cast<const uint8_t*>(bytes.constData()),
                       static_cast<size_t>(bytes.size()), Format);
    } catch (const EInvalidGraphic& e) {
      throw EInvalidGraphic(std::string("Cannot load ") + What + " " + FileName + ": " +
                            e.Message());
    }
  }
  QImageReader reader(File.get());
  const QSize stated = reader.size();
  // Some files state no size that can be had before decoding; for those the check on the decoded
  // image further down is the one that counts.
  if (stated.isValid()) {
    if (const std::string Reason = OversizeReason(stated.width(), stated.height()); !Reason.empty())
      throw EInvalidGraphic(std::string("Cannot load ") + What + " " + FileName + ": " + Reason);
  }
  QImage img = reader.read();
  if (img.isNull()) {
    // A picture whose stated size is fine but whose image Qt could not allocate failed for
    // want of memory, not for its bytes.
    if (stated.isValid() && !stated.isEmpty() && QImage(stated, QImage::Format_ARGB32).isNull())
      throw EOutOfMemory(std::string("Not enough memory to decode ") + What + " " + FileName);
    std::string reason =
        File->size() == 0 ? std::string("the file is empty") : reader.errorString().toStdString();
    throw EInvalidGraphic(std::string("Cannot load ") + What + " " + FileName + ": " + reason);
  }
  if (const std::string Reason = OversizeReason(img.width(), img.height()); !Reason.empty())
    throw EInvalidGraphic(std::string("Cannot load ") + What + " " + FileName + ": " + Reason);
  // Must be worked out before Normalized, which turns the image into 32-bit pixels and so loses
  // the original depth.
  Format = img.hasAlphaChannel() || img.depth() == 32 ? pf32bit
           : img.depth() <= 1                         ? pf1bit
           : img.depth() <= 8                         ? pf8bit
                                                      : pf24bit;
  return Allocated(Normalized(std::move(img)), std::string(What) + " " + FileName);
}

// Containers and strings can fail with either exception when a size cannot be met; both become
// EOutOfMemory, with the file's name in the message.
QImage DecodeFile(const std::string& FileName, const char* What, TPixelFormat& Format) {
  try {
    return DecodeFileBytes(FileName, What, Format);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(std::string("Not enough memory to load ") + What + " " + FileName);
  } catch (const std::length_error&) {
    throw EOutOfMemory(std::string("Not enough memory to load ") + What + " " + FileName);
  }
}

}  // namespace

// Asks for the size without decoding the picture. The failures handled here return false with both
// sizes at 0, and the pixel limit is not applied.
bool PictureFileSize(const std::string& FileName, int& Width, int& Height) {
  Width = Height = 0;
  // Only a regular file: a pipe or a device would be read without end. The file is opened
  // without blocking and the open file is checked, so a name that turns into a FIFO
  // after a look at it cannot hold the open for ever.
  const int Fd = ::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (Fd < 0) return false;
  struct stat St {};
  if (::fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode)) {
    ::close(Fd);
    return false;
  }
  EnsureGuiApplication();  // image format plug-ins
  QFile File;
  if (!File.open(Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(Fd);
    return false;
  }
  QImageReader Reader(&File);
  const QSize Size = Reader.size();
  // The reader could not tell a size, for instance because the file is no picture it knows.
  if (!Size.isValid()) return false;
  Width = Size.width();
  Height = Size.height();
  return true;
}

// ---- TGraphic ------------------------------------------------------------------------

void TGraphic::Changed() {
  if (FOnChange) FOnChange(this);
}

// ---- TBitmap -------------------------------------------------------------------------

TBitmap::TBitmap() : FImpl(std::make_unique<Impl>()) {}

// A QPainter has to end before the image it paints on is destroyed.
TBitmap::~TBitmap() { ClosePainter(); }

// Opens the painter on demand and leaves it open for later drawing, until ClosePainter. Returns
// false when there are no pixels or Canvas has not been called yet.
bool TBitmap::OpenPainter() {
  if (FImpl->Painter) return true;
  if (FImpl->Image.isNull() || FImpl->Canvas == nullptr) return false;
  FImpl->Painter = std::make_unique<QPainter>(&FImpl->Image);
  BeginPaint(FImpl->Canvas.get(), FImpl->Painter.get());
  return true;
}

// Const because reading methods such as Pixel need it too. The canvas is made to forget the
// painter before the painter is destroyed, so it is not left with a dangling pointer.
void TBitmap::ClosePainter() const {
  if (!FImpl->Painter) return;
  if (FImpl->Canvas) {
    FImpl->Canvas->FImpl->Painter = nullptr;
    FImpl->Canvas->FImpl->ForgetPainterState();
  }
  FImpl->Painter->end();
  FImpl->Painter.reset();
}

bool TBitmap::Empty() const { return FImpl->Image.isNull(); }
int TBitmap::Width() const { return FImpl->Image.width(); }
int TBitmap::Height() const { return FImpl->Image.height(); }
void TBitmap::SetWidth(int Value) { SetSize(Value, Height()); }
void TBitmap::SetHeight(int Value) { SetSize(Width(), Value); }

// Negative sizes count as 0, and a zero on either side empties the bitmap. The picture is kept at
// the top left: growing adds white, shrinking cuts off the right and the bottom.
void TBitmap::SetSize(int AWidth, int AHeight) {
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  if (AWidth == Width() && AHeight == Height()) return;
  ClosePainter();
  if (AWidth == 0 || AHeight == 0) {
    FImpl->Image = QImage();
  } else {
    // Keeping the old format preserves an alpha channel across the resize.
    QImage::Format f = FImpl->Image.isNull() ? QImage::Format_RGB32 : FImpl->Image.format();
    if (const std::string Reason = OversizeReason(AWidth, AHeight); !Reason.empty())
      throw EInvalidGraphic("Cannot size the bitmap: " + Reason);
    QImage next = Allocated(QImage(AWidth, AHeight, f), "a bitmap of " + IntToStr(AWidth) + " x " +
                                                            IntToStr(AHeight) + " pixels");
    next.fill(Qt::white);
    if (!FImpl->Image.isNull()) {
      QPainter p(&next);
      // Copies the pixels with their alpha as they are; the default mode would blend transparent
      // ones with the white below.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(0, 0, FImpl->Image);
    }
    // The painter on next has ended with its block, so the image can be moved. Reaching this point
    // means the allocation succeeded; a refused size leaves the old picture in place.
    FImpl->Image = std::move(next);
  }
  Changed();
}

// Records the format and notifies; the pixels are not converted.
void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == FPixelFormat) return;
  FPixelFormat = Value;
  Changed();
}

void TBitmap::LoadFromFile(const std::string& FileName) {
  TPixelFormat format = pf32bit;
  // Decoding finishes before the bitmap is touched, so a failed load leaves the old picture. The
  // other load methods keep the same order.
  QImage img = DecodeFile(FileName, "bitmap", format);
  ClosePainter();
  FImpl->Image = std::move(img);
  FPixelFormat = format;
  Changed();
}

void TBitmap::SaveToFile(const std::string& FileName) const {
  if (Empty()) throw EInvalidGraphic("Cannot save an empty bitmap to " + FileName);
  // Ends any painting in progress, so the image is complete before it is encoded.
  ClosePainter();
  EnsureGuiApplication();
  // The extension without its dot picks the encoder, so "Logo.DIB" is written as bmp. FPixelFormat
  // plays no part in it.
  std::string ext = LowerCase(ExtractFileExt(FileName));
  if (ext.size() > 1) ext.erase(0, 1);
  if (ext == "dib") ext = "bmp";
  // Encoded in memory first, then written through the safe writer: a failed or killed
  // save never leaves a partial picture under the file's name.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, QByteArray::fromStdString(ext));
  if (!writer.write(FImpl->Image))
    throw EInvalidGraphic("Cannot save bitmap " + FileName + ": " +
                          writer.errorString().toStdString());
  SaveFileSafely(FileName, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                 "the picture");
}

void TBitmap::LoadFromResourceName(const std::string& ResName) {
  const TResource* r = FindResource(RT_BITMAP, ResName);
  if (r == nullptr) throw EResNotFound("Resource " + ResName + " not found");
  TPixelFormat format = pf4bit;
  QImage img;
  try {
    // DecodeDIB takes resource data with or without the 14-byte file header.
    img = DecodeDIB(r->Data, r->Size, format);
  } catch (const EInvalidGraphic& e) {
    throw EInvalidGraphic("Resource " + ResName + ": " + e.Message());
  }
  ClosePainter();
  FImpl->Image = std::move(img);
  FPixelFormat = format;
  Changed();
}

void TBitmap::LoadFromDIB(const std::vector<uint8_t>& Bytes) {
  TPixelFormat format = pf32bit;
  QImage img = DecodeDIB(Bytes.data(), Bytes.size(), format);
  ClosePainter();
  FImpl->Image = std::move(img);
  FPixelFormat = format;
  Changed();
}

// Null empties the bitmap, and a TPicture stands for the bitmap it holds. A source of another kind
// goes to the inherited Assign.
void TBitmap::Assign(TPersistent* Source) {
  if (Source == this) return;
  if (Source == nullptr) {
    ClosePainter();
    FImpl->Image = QImage();
    Changed();
    return;
  }
  TBitmap* other = dynamic_cast<TBitmap*>(Source);
  if (other == nullptr) {
    if (auto* pic = dynamic_cast<TPicture*>(Source)) other = dynamic_cast<TBitmap*>(pic->Graphic());
  }
  if (other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  ClosePainter();
  // The source's painter is closed as well, so that its drawing is finished and no painter is
  // active on pixels about to be shared.
  other->ClosePainter();
  FImpl->Image = other->FImpl->Image;  // shared until either side paints
  FPixelFormat = other->FPixelFormat;
  Changed();
}

// Made on the first call and owned by the bitmap. It keeps a pointer back to this object, and the
// painter is opened later, when drawing needs it.
TCanvas* TBitmap::Canvas() {
  if (!FImpl->Canvas) {
    FImpl->Canvas = std::make_unique<TCanvas>();
    FImpl->Canvas->FImpl->Bitmap = this;
  }
  return FImpl->Canvas.get();
}

// Points outside the image, and so any point of an empty bitmap, give clNone. Reading closes the
// painter, so alternating drawing with Pixel reopens it over and over.
TColor TBitmap::Pixel(int X, int Y) const {
  ClosePainter();
  if (!FImpl->Image.valid(X, Y)) return clNone;
  return FromQRgb(FImpl->Image.pixel(X, Y));
}

void TBitmap::DrawOn(TCanvas* Canvas, int X, int Y) const {
  if (Empty() || Canvas == nullptr) return;
  // Drawing a bitmap onto its own canvas: the painter in use is the bitmap's own, so it is left
  // alone, and a deep copy serves as a source that the drawing cannot alter.
  if (Canvas->FImpl->Bitmap == this) {
    QImage copy = FImpl->Image.copy();
    if (QPainter* P = RequirePainter(Canvas)) P->drawImage(QPoint(X, Y), copy);
    return;
  }
  ClosePainter();
  if (QPainter* P = RequirePainter(Canvas)) P->drawImage(QPoint(X, Y), FImpl->Image);
}

void TBitmap::StretchDrawOn(TCanvas* Canvas, const TRect& R) const {
  if (Empty() || Canvas == nullptr) return;
  // The same case as in DrawOn, and here source and target areas can overlap at different scales,
  // which makes the copy just as necessary.
  if (Canvas->FImpl->Bitmap == this) {
    QImage copy = FImpl->Image.copy();
    if (QPainter* P = RequirePainter(Canvas)) P->drawImage(ToQRect(R), copy);
    return;
  }
  ClosePainter();
  if (QPainter* P = RequirePainter(Canvas)) P->drawImage(ToQRect(R), FImpl->Image);
}

// Hands out the live image, not a copy, with the painter closed so that the caller may write to it
// or replace it. Such a change does not call Changed.
QImage* ImageOf(const TBitmap* Bitmap) {
  TGraphicsAccess::ClosePainter(Bitmap);
  return &TGraphicsAccess::Of(Bitmap).Image;
}

// ---- Form-file data ------------------------------------------------------------------

namespace {

void PutU32(std::string& Out, uint32_t V) {
  for (int i = 0; i < 4; ++i) Out += static_cast<char>((V >> (8 * i)) & 0xFF);
}
void PutU16(std::string& Out, uint16_t V) {
  Out += static_cast<char>(V & 0xFF);
  Out += static_cast<char>(V >> 8);
}

// A bitmap file of 24 bits per pixel, bottom-up, each row padded to four bytes.
std::string EncodeBitmapFile(const QImage& Image) {
  // One known layout lets the rows below be read as QRgb values; alpha is not stored.
  const QImage img = Image.convertToFormat(QImage::Format_RGB32);
  const uint32_t w = static_cast<uint32_t>(img.width()), h = static_cast<uint32_t>(img.height());
  // Rounds up to four bytes: a width of 5 needs 15 and takes 16.
  const uint32_t stride = (w * 3 + 3) / 4 * 4;
  const uint32_t pixels = stride * h;
  std::string out;
  out.reserve(54 + pixels);
  out += "BM";
  // The headers take 54 bytes, 14 for the file and 40 for the information. The fields must be
  // written in exactly this order.
  PutU32(out, 54 + pixels);
  PutU32(out, 0);
  PutU32(out, 54);
  PutU32(out, 40);
  PutU32(out, w);
  PutU32(out, h);
  PutU16(out, 1);
  PutU16(out, 24);
  PutU32(out, 0);  // no compression
  PutU32(out, pixels);
  PutU32(out, 3780);  // 96 pixels per inch
  PutU32(out, 3780);
  PutU32(out, 0);
  PutU32(out, 0);
  // Bottom row first, to match the positive height in the header. Testing before the decrement
  // lets the unsigned counter stop at 0 without wrapping.
  for (uint32_t y = h; y-- > 0;) {
    const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(static_cast<int>(y)));
    for (uint32_t x = 0; x < w; ++x) {
      out += static_cast<char>(qBlue(row[x]));
      out += static_cast<char>(qGreen(row[x]));
      out += static_cast<char>(qRed(row[x]));
    }
    out.append(stride - w * 3, '\0');
  }
  return out;
}

// Writes a four-byte length and then the file, the layout ReadBitmapData expects.
void WriteBitmapData(TBitmap* Bitmap, TStream* Stream) {
  const std::string file = EncodeBitmapFile(*ImageOf(Bitmap));
  std::string size;
  PutU32(size, static_cast<uint32_t>(file.size()));
  Stream->WriteBuffer(size.data(), 4);
  Stream->WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
}

// The pixels a device-independent bitmap's header states; 0 where it states none.
int64_t StatedDibPixels(const std::vector<uint8_t>& Bytes) {
  // Accepts data with or without the file header, as DecodeDIB does, so the same header fields are
  // counted and then decoded.
  const size_t Base = Bytes.size() >= 14 && Bytes[0] == 'B' && Bytes[1] == 'M' ? 14 : 0;
  if (Bytes.size() < Base + 12) return 0;
  const uint8_t* h = Bytes.data() + Base;
  if (U32(h) == 12)
    return int64_t{U16(h + 4)} * std::abs(int64_t{static_cast<int16_t>(U16(h + 6))});
  // Sizes are widened to 64 bits before abs, since the lowest 32-bit value has no positive
  // counterpart there. The product of two such sizes still fits.
  if (Bytes.size() < Base + 16) return 0;
  return std::abs(int64_t{static_cast<int32_t>(U32(h + 4))}) *
         std::abs(int64_t{static_cast<int32_t>(U32(h + 8))});
}

// Reads a bitmap stored in a form; Reader (null when the stream is no form's) charges its
// pixels to the form's budget first.
void ReadBitmapData(TBitmap* Bitmap, TStream* Stream, TReader* Reader) {
  uint8_t b[4];
  Stream->ReadBuffer(b, 4);
  const uint32_t size = U32(b);
  // Compared with what the stream has left before the buffer is allocated, so a wrong length
  // cannot ask for up to 4 GiB.
  if (size > Stream->Size() - Stream->Position())
    throw EInvalidGraphic("Bitmap data is shorter than its size");
  // A length of zero stands for an empty bitmap.
  if (size == 0) {
    Bitmap->Assign(nullptr);
    return;
  }
  std::vector<uint8_t> bytes(size);
  Stream->ReadBuffer(bytes.data(), size);
  // Charged from the header alone, before decoding, so that a form over its budget stops before
  // the picture's memory is taken.
  if (Reader != nullptr && !Reader->ChargePixels(StatedDibPixels(bytes)))
    throw EInvalidGraphic("the form's pictures take more than its budget of " +
                          IntToStr(Reader->PixelBudget()) + " pixels");
  Bitmap->LoadFromDIB(bytes);
}

}  // namespace

// Filer may be reading or writing; the cast gives null unless it is a TReader, and then no budget
// applies. The last argument keeps an empty bitmap out of the form.
void TBitmap::DefineProperties(TFiler* Filer) {
  TGraphic::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      "Data", [this, Filer](TStream* S) { ReadBitmapData(this, S, dynamic_cast<TReader*>(Filer)); },
      [this](TStream* S) { WriteBitmapData(this, S); }, !Empty());
}

// The data starts with a length byte and a class name, 7 and "TBitmap", followed by the bitmap's
// own data. An empty name clears the graphic.
void TPicture::DefineProperties(TFiler* Filer) {
  TPersistent::DefineProperties(Filer);
  auto read = [this, Filer](TStream* S) {
    uint8_t len = 0;
    S->ReadBuffer(&len, 1);
    std::string name(len, '\0');
    S->ReadBuffer(name.data(), len);
    if (name.empty()) {
      FGraphic.reset();
    } else if (SameText(name, "TBitmap")) {
      // Read into a new bitmap and moved in at the end, so data that fails to load leaves the old
      // graphic in place.
      auto bitmap = std::make_unique<TBitmap>();
      ReadBitmapData(bitmap.get(), S, dynamic_cast<TReader*>(Filer));
      FGraphic = std::move(bitmap);
    } else {
      throw EInvalidGraphic("Unknown picture format " + name);
    }
  };
  auto write = [this](TStream* S) {
    const std::string name = FGraphic->ClassName();
    const uint8_t len = static_cast<uint8_t>(name.size());
    S->WriteBuffer(&len, 1);
    S->WriteBuffer(name.data(), len);
    // The cast holds because the condition given to DefineBinaryProperty offers the data for
    // writing only when the graphic is a TBitmap.
    WriteBitmapData(static_cast<TBitmap*>(FGraphic.get()), S);
  };
  Filer->DefineBinaryProperty(
      "Data", read, write,
      FGraphic && !FGraphic->Empty() && dynamic_cast<TBitmap*>(FGraphic.get()));
}

// ---- TPicture ------------------------------------------------------------------------

namespace {

// Ext must come in lower case and with its dot; LoadFromFile sees to both.
bool KnownPictureExtension(const std::string& Ext) {
  static const char* const known[] = {".bmp", ".dib", ".png", ".jpg", ".jpeg", ".gif",
                                      ".ico", ".xpm", ".xbm", ".ppm", ".pgm",  ".pbm"};
  for (const char* k : known)
    if (Ext == k) return true;
  return false;
}

}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

// Stores a copy, so Value stays the caller's. The copy is cheap, as Assign shares the pixels until
// one side paints.
void TPicture::SetGraphic(TGraphic* Value) {
  if (Value == FGraphic.get()) return;
  if (Value == nullptr) {
    FGraphic.reset();
    return;
  }
  if (dynamic_cast<TBitmap*>(Value) == nullptr)
    throw EConvertError("Cannot assign a " + Value->ClassName() + " to a TPicture");
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(Value);
  FGraphic = std::move(copy);
}

int TPicture::Width() const { return FGraphic ? FGraphic->Width() : 0; }
int TPicture::Height() const { return FGraphic ? FGraphic->Height() : 0; }

// The extension only decides whether the file is tried at all. The contents choose the decoder: a
// file named .png that begins with "BM" is read as a bitmap.
void TPicture::LoadFromFile(const std::string& FileName) {
  const std::string ext = LowerCase(ExtractFileExt(FileName));
  if (!KnownPictureExtension(ext))
    throw EInvalidGraphic("Unknown picture file extension (" + ext + "): " + FileName);
  TPixelFormat format = pf32bit;
  QImage img = DecodeFile(FileName, "picture", format);
  auto bitmap = std::make_unique<TBitmap>();
  *ImageOf(bitmap.get()) = std::move(img);
  bitmap->SetPixelFormat(format);
  // Replaces the old graphic last, after everything that can fail; pointers obtained from it
  // earlier become invalid.
  FGraphic = std::move(bitmap);
}

void TPicture::SaveToFile(const std::string& FileName) const {
  if (!FGraphic) throw EInvalidGraphic("Cannot save an empty picture to " + FileName);
  FGraphic->SaveToFile(FileName);
}

// Gives a bitmap to work on in any case, putting an empty one in place when the picture holds
// none. The picture keeps ownership, and a later load or assignment can destroy it.
TBitmap* TPicture::Bitmap() {
  auto* b = dynamic_cast<TBitmap*>(FGraphic.get());
  if (b == nullptr) {
    FGraphic = std::make_unique<TBitmap>();
    b = static_cast<TBitmap*>(FGraphic.get());
  }
  return b;
}

// A picture passes on its graphic, which may be null and then clears this one; a graphic is copied
// by SetGraphic.
void TPicture::Assign(TPersistent* Source) {
  if (Source == this) return;
  if (Source == nullptr) {
    FGraphic.reset();
  } else if (auto* pic = dynamic_cast<TPicture*>(Source)) {
    SetGraphic(pic->Graphic());
  } else if (auto* g = dynamic_cast<TGraphic*>(Source)) {
    SetGraphic(g);
  } else {
    TPersistent::Assign(Source);
  }
}

}  // namespace vcl
