// The cell data file: LoadCells, SaveCells, ClearCells and the line parser.
//
// Reading takes the whole file into memory with as few reads as its size allows, splits it
// at CR, LF and CR LF, and walks each line once. A field that is one unbroken stretch of
// the line (the common case, quoted or not) is stored straight from the file's bytes; only
// a field broken by quotes is gathered in a reusable buffer. Writing goes to a temporary
// file beside the target, in large blocks, and replaces the target only once everything
// has been written and flushed, so a failed save leaves the old file as it was.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cerrno>
#include <unordered_map>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "grid/OrvikGrd.h"
#include "platform/controls/Forms.h"
#include "platform/core/SysUtils.h"

namespace orvik {

namespace {

constexpr bool IsBlank(char C) { return C == ' ' || C == '\t'; }

std::string_view StripLeading(std::string_view S) {
  size_t i = 0;
  while (i < S.size() && IsBlank(S[i])) ++i;
  return S.substr(i);
}

std::string_view StripTrailing(std::string_view S) {
  size_t n = S.size();
  while (n > 0 && IsBlank(S[n - 1])) --n;
  return S.substr(0, n);
}

[[noreturn]] void RaiseInOut(const std::string& What, const std::string& FileName, int Code) {
  throw vcl::EInOutError(What + " \"" + FileName + "\": " + std::strerror(Code), Code);
}

// A file descriptor closed when it goes out of scope.
class TFileHandle {
public:
  explicit TFileHandle(int Fd) : FFd(Fd) {}
  ~TFileHandle() {
    if (FFd >= 0) ::close(FFd);
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  int Get() const { return FFd; }
  // Closes now and reports the result; the handle is empty afterwards.
  int Close() {
    int Result = ::close(FFd);
    FFd = -1;
    return Result;
  }

private:
  int FFd;
};

// The bytes of a file, in a block that is not cleared before it is read into.
class TFileBytes {
public:
  TFileBytes() = default;
  ~TFileBytes() { std::free(FData); }
  TFileBytes(const TFileBytes&) = delete;
  TFileBytes& operator=(const TFileBytes&) = delete;
  const char* Data() const { return FData; }
  size_t Size() const { return FSize; }
  // Room for at least Room more bytes after the current end.
  char* Reserve(size_t Room) {
    if (FCapacity - FSize < Room) {
      size_t NewCapacity = std::max(FSize + Room, FCapacity + FCapacity / 2);
      auto* P = static_cast<char*>(std::realloc(FData, NewCapacity));
      if (P == nullptr) throw std::bad_alloc();
      FData = P;
      FCapacity = NewCapacity;
    }
    return FData + FSize;
  }
  size_t Room() const { return FCapacity - FSize; }
  void Grow(size_t N) { FSize += N; }

private:
  char* FData = nullptr;
  size_t FSize = 0;
  size_t FCapacity = 0;
};

// Reads the whole file. The block is sized from the file's length and grows only as far
// as the file really goes, so memory stays in proportion to what the file holds.
void ReadWholeFile(const std::string& FileName, TFileBytes& Bytes) {
  TFileHandle File(::open(FileName.c_str(), O_RDONLY | O_CLOEXEC));
  if (File.Get() < 0) RaiseInOut("Cannot open the data file", FileName, errno);
  struct stat St {};
  if (::fstat(File.Get(), &St) != 0) RaiseInOut("Cannot read the data file", FileName, errno);
  if (S_ISDIR(St.st_mode)) RaiseInOut("Cannot read the data file", FileName, EISDIR);
  // A regular file is read in one go (plus one read that finds its end); anything else,
  // or a file that grows while it is read, in blocks.
  const size_t First = S_ISREG(St.st_mode) && St.st_size > 0
                           ? static_cast<size_t>(St.st_size) + 1
                           : size_t{64} * 1024;
  Bytes.Reserve(First);
  for (;;) {
    if (Bytes.Room() == 0) Bytes.Reserve(64 * 1024);
    char* At = Bytes.Reserve(1);
    ssize_t Got = ::read(File.Get(), At, Bytes.Room());
    if (Got < 0) {
      if (errno == EINTR) continue;
      RaiseInOut("Cannot read the data file", FileName, errno);
    }
    if (Got == 0) break;
    Bytes.Grow(static_cast<size_t>(Got));
  }
  if (File.Close() != 0) RaiseInOut("Cannot close the data file", FileName, errno);
}

// A field's text, gathered from one or more stretches of the line. While the stretches are
// back to back the field is a view of the line; a break (a quote in the middle of a field)
// copies it into the reusable buffer.
class TFieldText {
public:
  explicit TFieldText(std::string& Buffer) : FBuffer(Buffer) {}
  void Append(const char* P, size_t N) {
    if (N == 0) return;
    if (!FInBuffer) {
      if (FLength == 0) {
        FStart = P;
        FLength = N;
        return;
      }
      if (FStart + FLength == P) {
        FLength += N;
        return;
      }
      FBuffer.assign(FStart, FLength);
      FInBuffer = true;
    }
    FBuffer.append(P, N);
  }
  std::string_view View() const {
    return FInBuffer ? std::string_view(FBuffer) : std::string_view(FStart, FLength);
  }
  void Clear() {
    FStart = nullptr;
    FLength = 0;
    FInBuffer = false;
  }

private:
  std::string& FBuffer;
  const char* FStart = nullptr;
  size_t FLength = 0;
  bool FInBuffer = false;
};

// The first position at or after Pos whose byte is one of A, B, C, D; Length when none.
// Sixteen bytes at a time while a whole block lies inside the line.
template <char A, char B, char C, char D>
inline size_t ScanFor(const char* Line, size_t Pos, size_t Length) {
#if defined(__SSE2__)
  const __m128i VA = _mm_set1_epi8(A), VB = _mm_set1_epi8(B), VC = _mm_set1_epi8(C),
                VD = _mm_set1_epi8(D);
  while (Pos + 16 <= Length) {
    const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Line + Pos));
    const __m128i Hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(V, VA), _mm_cmpeq_epi8(V, VB)),
                                     _mm_or_si128(_mm_cmpeq_epi8(V, VC), _mm_cmpeq_epi8(V, VD)));
    const int Mask = _mm_movemask_epi8(Hit);
    if (Mask != 0) return Pos + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(Mask)));
    Pos += 16;
  }
#endif
  while (Pos < Length) {
    const char X = Line[Pos];
    if (X == A || X == B || X == C || X == D) return Pos;
    ++Pos;
  }
  return Pos;
}

// Bytes that end a stretch of field text: outside quotes a comma, a quote, an opening
// brace; inside quotes a quote; inside a picture reference a closing brace; and the zero
// character everywhere.
inline size_t ScanText(const char* L, size_t P, size_t N) { return ScanFor<',', '"', '{', '\0'>(L, P, N); }
inline size_t ScanQuoted(const char* L, size_t P, size_t N) { return ScanFor<'"', '\0', '"', '\0'>(L, P, N); }
inline size_t ScanPicture(const char* L, size_t P, size_t N) { return ScanFor<'}', '\0', '}', '\0'>(L, P, N); }

// Number of lines in Data as the reader splits it: every CR ends a line, every LF that
// does not follow a CR ends one, and a last line needs no end.
size_t CountLines(const char* Data, size_t Size) {
  if (Size == 0) return 0;
  size_t Ends = 0;
  size_t i = 0;
  if (Data[0] == '\r' || Data[0] == '\n') ++Ends;
  i = 1;
#if defined(__SSE2__)
  const __m128i CR = _mm_set1_epi8('\r'), LF = _mm_set1_epi8('\n');
  for (; i + 16 <= Size; i += 16) {
    const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Data + i));
    const __m128i Prev = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Data + i - 1));
    const __m128i IsCR = _mm_cmpeq_epi8(V, CR);
    const __m128i LoneLF = _mm_andnot_si128(_mm_cmpeq_epi8(Prev, CR), _mm_cmpeq_epi8(V, LF));
    Ends += static_cast<size_t>(
        __builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(IsCR, LoneLF)))));
  }
#endif
  for (; i < Size; ++i)
    if (Data[i] == '\r' || (Data[i] == '\n' && Data[i - 1] != '\r')) ++Ends;
  const char Last = Data[Size - 1];
  return Ends + (Last == '\r' || Last == '\n' ? 0 : 1);
}

// A picture path must name a regular file: a device or a pipe named in a data file would
// make the picture loader read without end. (A regular file is one that exists and is no
// folder.)
bool IsPictureFile(const std::string& Path) {
  struct stat St {};
  return !Path.empty() && ::stat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode);
}

}  // namespace

void StripLeadingBlanks(std::string& S) {
  size_t i = 0;
  while (i < S.size() && IsBlank(S[i])) ++i;
  S.erase(0, i);
}

void StripTrailingBlanks(std::string& S) {
  size_t n = S.size();
  while (n > 0 && IsBlank(S[n - 1])) --n;
  S.resize(n);
}

// What one LoadCells call remembers of the picture files it has met: whether a path names
// a regular file, and each picture it has decoded, so that a file that many cells name is
// read and decoded once per load. Every cell still gets a picture of its own.
struct TOrvikGrid::TLoadContext {
  std::unordered_map<std::string, bool> Files;
  std::unordered_map<std::string, std::unique_ptr<vcl::TPicture>> Pictures;

  bool IsPictureFile(const std::string& Path) {
    auto It = Files.find(Path);
    if (It == Files.end()) It = Files.emplace(Path, orvik::IsPictureFile(Path)).first;
    return It->second;
  }
  void LoadPicture(vcl::TPicture* Picture, const std::string& Path) {
    auto It = Pictures.find(Path);
    if (It != Pictures.end()) {
      Picture->Assign(It->second.get());
      return;
    }
    Picture->LoadFromFile(Path);
    auto Copy = std::make_unique<vcl::TPicture>();
    Copy->Assign(Picture);
    Pictures.emplace(Path, std::move(Copy));
  }
};

void TOrvikGrid::ClearCells() {
  const int Cols = ColCount();
  for (int r = FixedRows(); r < RowCount(); ++r) {
    if (!RowHasObjects(r)) {
      if (RowHasText(r)) ClearRowTexts(r);
      continue;
    }
    for (int c = 0; c < Cols; ++c) {
      vcl::TObject* Object = Objects(c, r);
      if (Object == nullptr) {
        if (!CellView(c, r).empty()) SetCells(c, r, std::string_view());
      } else if (dynamic_cast<vcl::TPicture*>(Object) != nullptr) {
        SetObjects(c, r, nullptr);
        delete Object;
        SetCells(c, r, std::string_view());
      } else if (dynamic_cast<TOrvikControlState*>(Object) != nullptr) {
        if (CellView(c, r) != " ") SetCells(c, r, " ");
      }
    }
  }
}

void TOrvikGrid::ParseLine(const char* Line, size_t Length, int ARow) {
  const int Cols = ColCount();
  const bool Leading = FColumns->StripLeading();
  const bool Trailing = FColumns->StripTrailing();
  TFieldText Field(FFieldBuffer);
  TParseState State = psText;
  int Col = 0;
  size_t Pos = 0;
  while (State != psLineEnd && Col < Cols) {
    if (State == psFieldEnd || State == psPictureEnd) State = psText;
    bool EndedByZero = false;
    // Collect the run of ordinary bytes up to the next byte that changes the state, then
    // take that byte (the zero character when the line's bytes are used up).
    switch (State) {
      case psText: {
        size_t Stop = ScanText(Line, Pos, Length);
        Field.Append(Line + Pos, Stop - Pos);
        Pos = Stop;
        char C = Pos < Length ? Line[Pos] : '\0';
        if (C == '\0') State = psLineEnd;
        else if (C == '"') State = psQuoted;
        else if (C == ',') State = psFieldEnd;
        else State = psPicture;
        break;
      }
      case psQuoted: {
        size_t Stop = ScanQuoted(Line, Pos, Length);
        Field.Append(Line + Pos, Stop - Pos);
        Pos = Stop;
        char C = Pos < Length ? Line[Pos] : '\0';
        State = C == '\0' ? psLineEnd : psText;
        break;
      }
      case psPicture: {
        size_t Stop = ScanPicture(Line, Pos, Length);
        Field.Append(Line + Pos, Stop - Pos);
        Pos = Stop;
        EndedByZero = Pos >= Length || Line[Pos] == '\0';
        State = psPictureEnd;
        break;
      }
      default:
        break;
    }
    if (State == psFieldEnd || State == psLineEnd) {
      std::string_view Text = Field.View();
      if (Leading) Text = StripLeading(Text);
      if (Trailing) Text = StripTrailing(Text);
      if (!Text.empty()) SetCells(Col, ARow, Text);
      ++Col;
      Field.Clear();
    } else if (State == psPictureEnd) {
      std::string Path(StripTrailing(StripLeading(Field.View())));
      Field.Clear();
      const bool IsFile = FLoadContext != nullptr ? FLoadContext->IsPictureFile(Path)
                                                  : IsPictureFile(Path);
      if (IsFile && Objects(Col, ARow) == nullptr) {
        if (CellView(Col, ARow).empty()) SetCells(Col, ARow, " ");
        auto* Picture = new vcl::TPicture();
        SetObjects(Col, ARow, Picture);
        // On failure the empty picture stays in the cell, which owns it.
        if (FLoadContext != nullptr)
          FLoadContext->LoadPicture(Picture, Path);
        else
          Picture->LoadFromFile(Path);
      }
      if (EndedByZero) break;
    }
    ++Pos;
  }
}

void TOrvikGrid::LoadCells() {
  ClearCells();
  try {
    int Row = FixedRows();
    const std::string FileName = FColumns->DataFileName();
    if (!vcl::FileExists(FileName)) return;
    TFileBytes Data;
    ReadWholeFile(FileName, Data);
    const char* Begin = Data.Data();
    const size_t Size = Data.Size();
    if (Size == 0) return;

    // With AddRows on, the rows that the file's lines need are added in one step rather
    // than one per line; each gets its check-box states from the size-change step as
    // before. Should the load fail part-way, the rows that line-by-line growth would not
    // have reached yet are taken away again (below).
    const int RowsBefore = RowCount();
    if (FColumns->AddRows()) {
      const size_t Lines = CountLines(Begin, Size);
      const int64_t Needed = static_cast<int64_t>(Row) + static_cast<int64_t>(Lines);
      if (Needed > INT_MAX)
        throw vcl::EInOutError("The data file \"" + FileName + "\" has too many lines", EFBIG);
      if (Needed > RowsBefore) SetRowCount(static_cast<int>(Needed));
    }

    TLoadContext Context;
    FLoadContext = &Context;
    try {
      // The next carriage return and the next line feed at or after the current position,
      // Size when there is none; each is searched for again only once it has been passed.
      auto Find = [Begin, Size](char C, size_t From) {
        const void* P = std::memchr(Begin + From, C, Size - From);
        return P != nullptr ? static_cast<size_t>(static_cast<const char*>(P) - Begin) : Size;
      };
      size_t CR = Find('\r', 0);
      size_t LF = Find('\n', 0);
      size_t Pos = 0;
      while (Pos < Size && Row < RowCount()) {
        if (CR < Pos) CR = Find('\r', Pos);
        if (LF < Pos) LF = Find('\n', Pos);
        const size_t End = std::min(CR, LF);
        ParseLine(Begin + Pos, End - Pos, Row);
        ++Row;
        if (End + 1 < Size && Begin[End] == '\r' && Begin[End + 1] == '\n')
          Pos = End + 2;
        else
          Pos = End + 1;
      }
    } catch (...) {
      FLoadContext = nullptr;
      // Line by line, the grid would have grown only up to the row that failed.
      const int Reached = std::max(RowsBefore, Row + 1);
      if (RowCount() > Reached) {
        for (int r = Reached; r < RowCount(); ++r) {
          if (!RowHasObjects(r)) continue;
          for (int c = 0; c < ColCount(); ++c) {
            vcl::TObject* Object = Objects(c, r);
            if (Object == nullptr) continue;
            SetObjects(c, r, nullptr);
            delete Object;
          }
        }
        SetRowCount(Reached);
      }
      throw;
    }
    FLoadContext = nullptr;
  } catch (const std::exception& E) {
    if (!ComponentState().Contains(vcl::csDesigning)) throw;
    vcl::Application->HandleException(this, E);
  }
}

void TOrvikGrid::SaveCells() {
  try {
    const std::string FileName = FColumns->DataFileName();
    if (FileName.empty())
      throw vcl::EInOutError("Cannot save the cells: no data file name is set", ENOENT);

    // Write beside the file that will be replaced; a symbolic link is followed, so that
    // the file it points to is the one replaced and the link stays.
    std::string Target = FileName;
    struct stat LinkSt {};
    if (::lstat(FileName.c_str(), &LinkSt) == 0 && S_ISLNK(LinkSt.st_mode)) {
      std::unique_ptr<char, decltype(&std::free)> Real(::realpath(FileName.c_str(), nullptr),
                                                       &std::free);
      if (Real) Target = Real.get();
    }
    struct stat TargetSt {};
    const bool Exists = ::stat(Target.c_str(), &TargetSt) == 0;
    if (Exists && S_ISDIR(TargetSt.st_mode))
      RaiseInOut("Cannot create the data file", FileName, EISDIR);

    std::string TempName = Target + ".XXXXXX";
    int Fd = ::mkostemp(TempName.data(), O_CLOEXEC);
    if (Fd < 0) RaiseInOut("Cannot create a temporary file for", FileName, errno);
    TFileHandle File(Fd);
    // From here on any failure removes the temporary file and leaves the target alone.
    try {
      mode_t Mode;
      if (Exists) {
        Mode = TargetSt.st_mode & 07777;
      } else {
        mode_t Mask = ::umask(0);
        ::umask(Mask);
        Mode = 0666 & ~Mask;
      }
      if (::fchmod(Fd, Mode) != 0) RaiseInOut("Cannot create the data file", FileName, errno);

      constexpr size_t BlockSize = size_t{1} << 20;
      std::string Block;
      Block.reserve(BlockSize + 4096);
      auto Flush = [&]() {
        const char* P = Block.data();
        size_t Left = Block.size();
        while (Left > 0) {
          ssize_t Put = ::write(Fd, P, Left);
          if (Put < 0) {
            if (errno == EINTR) continue;
            RaiseInOut("Cannot write the data file", FileName, errno);
          }
          P += Put;
          Left -= static_cast<size_t>(Put);
        }
        Block.clear();
      };
      const int Cols = ColCount();
      const int Rows = RowCount();
      for (int r = FixedRows(); r < Rows; ++r) {
        for (int c = 0; c < Cols; ++c) {
          std::string_view Text = CellView(c, r);
          Block.push_back('"');
          Block.append(Text);
          Block.push_back('"');
          if (c + 1 < Cols) Block.push_back(',');
        }
        Block.push_back('\r');
        if (Block.size() >= BlockSize) Flush();
      }
      Flush();
      if (::fsync(Fd) != 0) RaiseInOut("Cannot write the data file", FileName, errno);
      if (File.Close() != 0) RaiseInOut("Cannot close the data file", FileName, errno);
      if (::rename(TempName.c_str(), Target.c_str()) != 0)
        RaiseInOut("Cannot replace the data file", FileName, errno);
    } catch (...) {
      ::unlink(TempName.c_str());
      throw;
    }
  } catch (const std::exception& E) {
    if (!ComponentState().Contains(vcl::csDesigning)) throw;
    vcl::Application->HandleException(this, E);
  }
}

}  // namespace orvik
