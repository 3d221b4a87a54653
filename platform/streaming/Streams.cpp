// The stream classes.

#include "platform/streaming/Streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vcl {

namespace {

// Moves bytes between callers and either a growable memory buffer or a POSIX file descriptor,
// behind one stream interface. The derived classes supply Read, Write and Seek; exact transfers,
// sizing, copying, loading and saving are built on those three. Reading and writing share one
// position, kept in FPosition for memory and in the descriptor for files. Loading from a stream
// rewinds the source first, while saving writes at the destination's current position.
std::string Reason(int Err) { return std::strerror(Err); }

}  // namespace

// ---- TStream ----------------------------------------------------------------------------

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
  // A short count raises too: with 3 bytes left and 4 asked for, the 3 have already been consumed
  // when the exception leaves.
  if (Count < 0 || Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
  if (Count < 0 || Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

int64_t TStream::Size() {
  int64_t Pos = Seek(0, soCurrent);
  int64_t End = Seek(0, soEnd);
  // Measuring moved the position to the end; without this step the next read would start there.
  Seek(Pos, soBeginning);
  return End;
}

void TStream::SetSize(int64_t /*NewSize*/) { throw EStreamError("Stream size cannot be changed"); }

int64_t TStream::CopyFrom(TStream* Source, int64_t Count) {
  if (Count == 0) {
    Source->SetPosition(0);
    Count = Source->Size();
  }
  char Buf[65536];
  int64_t Left = Count;
  while (Left > 0) {
    // Blocks of at most 65536 bytes: 150000 bytes move as 65536, 65536 and 18928. If Source ends
    // early, ReadBuffer raises with the earlier blocks already written.
    int64_t N = std::min<int64_t>(Left, sizeof Buf);
    Source->ReadBuffer(Buf, N);
    WriteBuffer(Buf, N);
    Left -= N;
  }
  return Count;
}

// ---- TMemoryStream ----------------------------------------------------------------------

int64_t TMemoryStream::Read(void* Buffer, int64_t Count) {
  int64_t Size = static_cast<int64_t>(FData.size());
  // Seek allows a position past the end, so it has to read as end of data here; otherwise Size -
  // FPosition would go negative.
  if (Count <= 0 || FPosition >= Size) return 0;
  int64_t N = std::min(Count, Size - FPosition);
  std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(N));
  FPosition += N;
  return N;
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  size_t End = static_cast<size_t>(FPosition + Count);
  // Growing fills with zero bytes. With 10 bytes held, position 15 and Count 5, the size becomes
  // 20 and bytes 10 to 14 are zero.
  if (End > FData.size()) FData.resize(End);
  std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition += Count;
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t Base = Origin == soBeginning ? 0
                 : Origin == soCurrent ? FPosition
                                       : static_cast<int64_t>(FData.size());
  int64_t NewPos = Base + Offset;
  // Only the lower bound is checked, and before FPosition changes, so a refused seek leaves the
  // position as it was.
  if (NewPos < 0) throw EStreamError("Invalid stream position " + IntToStr(NewPos));
  FPosition = NewPos;
  return FPosition;
}

void TMemoryStream::SetSize(int64_t NewSize) {
  if (NewSize < 0) throw EStreamError("Invalid stream size " + IntToStr(NewSize));
  FData.resize(static_cast<size_t>(NewSize));
  if (FPosition > NewSize) FPosition = NewSize;
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

void TMemoryStream::Adopt(std::string Bytes) {
  FData = std::move(Bytes);
  FPosition = 0;
}

std::string TMemoryStream::Release() {
  std::string Bytes = std::move(FData);
  // A moved-from string has unspecified contents, so it is emptied explicitly and the position
  // reset with it.
  Clear();
  return Bytes;
}

void TMemoryStream::LoadFromStream(TStream* Stream) {
  Stream->SetPosition(0);
  int64_t N = Stream->Size();
  std::string Data(static_cast<size_t>(N), '\0');
  // Reading into a local string keeps the old contents and position intact if the read raises.
  Stream->ReadBuffer(Data.data(), N);
  FData = std::move(Data);
  FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream* Stream) {
  // The whole buffer is written whatever FPosition is, and FPosition does not move.
  Stream->WriteBuffer(FData.data(), static_cast<int64_t>(FData.size()));
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  TFileStream F(FileName, fmOpenRead);
  LoadFromStream(&F);
}

void TMemoryStream::SaveToFile(const std::string& FileName) {
  TFileStream F(FileName, fmCreate);
  SaveToStream(&F);
}

// ---- TFileStream ------------------------------------------------------------------------

TFileStream::TFileStream(const std::string& FileName, uint16_t Mode) : FFileName(FileName) {
  // fmCreate must be tested whole before the mask below: 0xFF00 & 3 is 0, which would pass for
  // fmOpenRead.
  if (Mode == fmCreate) {
    FHandle = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (FHandle < 0)
      throw EFCreateError("Cannot create file \"" + FileName + "\". " + Reason(errno));
    return;
  }
  int Flags = (Mode & 3) == fmOpenWrite       ? O_WRONLY
              : (Mode & 3) == fmOpenReadWrite ? O_RDWR
                                              : O_RDONLY;
  FHandle = ::open(FileName.c_str(), Flags | O_CLOEXEC);
  if (FHandle < 0) throw EFOpenError("Cannot open file \"" + FileName + "\". " + Reason(errno));
  struct stat St {};
  // A directory can be opened read-only without an error, so it is refused here. The descriptor is
  // closed by hand because the destructor does not run when a constructor throws.
  if (::fstat(FHandle, &St) == 0 && S_ISDIR(St.st_mode)) {
    ::close(FHandle);
    FHandle = -1;
    throw EFOpenError("Cannot open file \"" + FileName + "\". " + Reason(EISDIR));
  }
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

int64_t TFileStream::Read(void* Buffer, int64_t Count) {
  int64_t Done = 0;
  while (Done < Count) {
    ssize_t N =
        ::read(FHandle, static_cast<char*>(Buffer) + Done, static_cast<size_t>(Count - Done));
    // A signal interrupted the call before any byte moved, so it is simply repeated.
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) throw EReadError("Cannot read file \"" + FFileName + "\". " + Reason(errno));
    if (N == 0) break;
    Done += N;
  }
  return Done;
}

int64_t TFileStream::Write(const void* Buffer, int64_t Count) {
  int64_t Done = 0;
  while (Done < Count) {
    // write may accept only part of the data; the loop goes on from Done until all of it is out.
    ssize_t N = ::write(FHandle, static_cast<const char*>(Buffer) + Done,
                        static_cast<size_t>(Count - Done));
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) throw EWriteError("Cannot write file \"" + FFileName + "\". " + Reason(errno));
    Done += N;
  }
  return Done;
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int Whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
  off_t R = ::lseek(FHandle, static_cast<off_t>(Offset), Whence);
  if (R < 0) throw EStreamError("Cannot seek in file \"" + FFileName + "\". " + Reason(errno));
  return R;
}

void TFileStream::SetSize(int64_t NewSize) {
  if (::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0)
    throw EWriteError("Cannot resize file \"" + FFileName + "\". " + Reason(errno));
  // ftruncate leaves the file offset alone, so an offset past the new end is pulled back to it.
  if (Position() > NewSize) SetPosition(NewSize);
}

// ---- TStringStream ----------------------------------------------------------------------

TStringStream::TStringStream(const std::string& AString) {
  WriteString(AString);
  // WriteString left the position at the end; rewinding lets the first read return the string.
  SetPosition(0);
}

std::string TStringStream::ReadString(int64_t Count) {
  int64_t Left = Size() - Position();
  // Left is negative when the position is past the end, hence the floor of 0. Size 10, position 8
  // and Count 5 give 2 bytes; position 12 gives an empty string.
  int64_t N = std::max<int64_t>(0, std::min(Count, Left));
  std::string S(static_cast<size_t>(N), '\0');
  Read(S.data(), N);
  return S;
}

void TStringStream::WriteString(const std::string& AString) {
  Write(AString.data(), static_cast<int64_t>(AString.size()));
}

}  // namespace vcl
