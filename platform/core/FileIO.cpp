// Reading a whole file into memory.

#include "platform/core/FileIO.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "platform/core/SysUtils.h"

namespace vcl {

namespace {

// Loads a regular file whole into one growing block of memory. ReadFileBytes opens the file,
// checks its type on the open descriptor, then loops: reserve room, read into it, count the bytes
// with Grow. Reserve alone never changes the size, so bytes belong to the block only after Grow.
// ReadFileToString runs the same path and copies the result into a string.
constexpr size_t kMapFrom = size_t{4} << 20;
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kBlock = size_t{64} * 1024;

}  // namespace

void RaiseFileError(const std::string& Step, const std::string& What, const std::string& FileName,
                    int Code) {
  throw EInOutError(Step + " " + What + " \"" + FileName + "\": " + std::strerror(Code), Code);
}

void RaiseNotRegularFile(const std::string& Step, const std::string& What,
                         const std::string& FileName, bool IsFolder) {
  if (IsFolder) RaiseFileError(Step, What, FileName, EISDIR);
  throw EInOutError(Step + " " + What + " \"" + FileName + "\": Not a regular file", EINVAL);
}

// ---- TFileBytes -------------------------------------------------------------------------

TFileBytes::~TFileBytes() {
  if (FMapped) ::munmap(FData, FCapacity);
  else std::free(FData);
}

// Growing may move the block, so pointers taken earlier from Data or Reserve are stale afterwards.
char* TFileBytes::Reserve(size_t Room) {
  if (FCapacity - FSize < Room) {
    // Grows by at least half, to keep repeated small requests from copying each time: a full 64
    // KiB block asked for 64 KiB more becomes 128 KiB, not 96.
    const size_t NewCapacity = std::max(FSize + Room, FCapacity + FCapacity / 2);
    // Only a first allocation can choose mapping; a block begun on the heap stays there however
    // large it grows.
    if (FData == nullptr && NewCapacity >= kMapFrom) {
      // Rounded up to whole 2 MiB units: 5 MiB becomes 6.
      const size_t Bytes = (NewCapacity + kHugePage - 1) / kHugePage * kHugePage;
      void* P = ::mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (P == MAP_FAILED) throw std::bad_alloc();
      ::madvise(P, Bytes, MADV_HUGEPAGE);  // a hint only; without it the block still works
      FData = static_cast<char*>(P);
      FCapacity = Bytes;
      FMapped = true;
    } else if (FMapped) {
      void* P = ::mremap(FData, FCapacity, NewCapacity, MREMAP_MAYMOVE);
      if (P == MAP_FAILED) throw std::bad_alloc();
      FData = static_cast<char*>(P);
      FCapacity = NewCapacity;
    } else {
      auto* P = static_cast<char*>(std::realloc(FData, NewCapacity));
      // A failed realloc leaves the old block valid, and FData still holds it for the destructor.
      if (P == nullptr) throw std::bad_alloc();
      FData = P;
      FCapacity = NewCapacity;
    }
  }
  return FData + FSize;
}

void TFileBytes::Pad(size_t Count) { std::memset(Reserve(Count), 0, Count); }

// ---- Reading ----------------------------------------------------------------------------

namespace {

// Reads the regular file FileName through Buffer: Reserve(N) gives room for at least N more
// bytes after what was read and returns it with its size, Grow(N) counts N more read.
template <class TBuffer>
void ReadFileInto(const std::string& FileName, TBuffer& Buffer, const std::string& What) {
  const int Fd = ::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (Fd < 0) RaiseFileError("Cannot open", What, FileName, errno);
  // Closes the file on every way out; a failed close after a complete read is reported.
  struct TCloser {
    int Fd;
    ~TCloser() {
      if (Fd >= 0) ::close(Fd);
    }
  } File{Fd};
  struct stat St {};
  if (::fstat(Fd, &St) != 0) RaiseFileError("Cannot read", What, FileName, errno);
  if (!S_ISREG(St.st_mode)) RaiseNotRegularFile("Cannot read", What, FileName, S_ISDIR(St.st_mode));
  // The file is read in one go, plus one read that finds its end; a file that grows while
  // it is read, in blocks.
  Buffer.Reserve(St.st_size > 0 ? static_cast<size_t>(St.st_size) + 1 : kBlock);
  for (;;) {
    auto [At, Room] = Buffer.Reserve(1);
    const ssize_t Got = ::read(Fd, At, Room);
    if (Got < 0) {
      if (errno == EINTR) continue;
      RaiseFileError("Cannot read", What, FileName, errno);
    }
    if (Got == 0) break;
    Buffer.Grow(static_cast<size_t>(Got));
  }
  File.Fd = -1;
  if (::close(Fd) != 0) RaiseFileError("Cannot close", What, FileName, errno);
}

struct TBlockBuffer {
  TFileBytes& Bytes;
  std::pair<char*, size_t> Reserve(size_t Room) {
    if (Bytes.Room() < Room) Bytes.Reserve(Room == 1 ? kBlock : Room);
    return {Bytes.Reserve(1), Bytes.Room()};
  }
  void Grow(size_t N) { Bytes.Grow(N); }
};

// Straight into the string: a copy from a block would hold the file twice.
struct TStringBuffer {
  std::string& Text;
  size_t Size = 0;
  std::pair<char*, size_t> Reserve(size_t Room) {
    if (Text.size() - Size < Room)
      Text.resize(Room == 1 ? std::max(Size + kBlock, Text.size() + Text.size() / 2) : Size + Room);
    return {Text.data() + Size, Text.size() - Size};
  }
  void Grow(size_t N) { Size += N; }
};

}  // namespace

void ReadFileBytes(const std::string& FileName, TFileBytes& Bytes, const std::string& What) {
  TBlockBuffer Buffer{Bytes};
  ReadFileInto(FileName, Buffer, What);
}

std::string ReadFileToString(const std::string& FileName, const std::string& What) {
  std::string Text;
  TStringBuffer Buffer{Text};
  ReadFileInto(FileName, Buffer, What);
  Text.resize(Buffer.Size);
  return Text;
}

}  // namespace vcl
