// The cell data file: LoadCells, SaveCells, ClearCells and the line parser.
//
// Reading takes the whole file into memory with as few reads as its size allows and walks
// it once: the field scanner stops at the bytes that matter (comma, quote, brace, the zero
// character, CR and LF), sixteen at a time, so a line is split into rows and into fields in
// the same pass. A field that is one unbroken stretch of the file (the common case, quoted
// or not) is kept as a view of the file's bytes; only a field broken by quotes is gathered
// in a string of its own. Each line then goes into its row with one row write. Writing
// puts whole rows into a large block, writes it in large pieces to a temporary file beside
// the target, and replaces the target only once everything has been written and flushed,
// so a failed save leaves the old file as it was.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "grid/OrvikGrd.h"
#include "platform/controls/AppServices.h"
#include "platform/core/SysUtils.h"

namespace orvik {

namespace {

constexpr bool IsBlank(char C) { return C == ' ' || C == '\t'; }

// Zero bytes after the end of a buffer that the scanners walk: every scan stops at a zero
// character at the latest, and reads up to 15 bytes past the byte it stops at.
constexpr size_t kPadding = 64;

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

// The bytes of a file, in a block that is not cleared before it is read into. A large block
// is mapped memory that the system may back with huge pages, so that reading a large file
// costs few page faults.
class TFileBytes {
public:
  TFileBytes() = default;
  ~TFileBytes() {
    if (FMapped)
      ::munmap(FData, FCapacity);
    else
      std::free(FData);
  }
  TFileBytes(const TFileBytes&) = delete;
  TFileBytes& operator=(const TFileBytes&) = delete;
  const char* Data() const { return FData; }
  size_t Size() const { return FSize; }
  // Room for at least Room more bytes after the current end.
  char* Reserve(size_t Room) {
    if (FCapacity - FSize < Room) {
      const size_t NewCapacity = std::max(FSize + Room, FCapacity + FCapacity / 2);
      if (FData == nullptr && NewCapacity >= kMapFrom) {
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
        if (P == nullptr) throw std::bad_alloc();
        FData = P;
        FCapacity = NewCapacity;
      }
    }
    return FData + FSize;
  }
  size_t Room() const { return FCapacity - FSize; }
  void Grow(size_t N) { FSize += N; }
  // Zero bytes after the end, for the scanners (not counted in Size).
  void Pad() { std::memset(Reserve(kPadding), 0, kPadding); }

private:
  static constexpr size_t kMapFrom = size_t{4} << 20;
  static constexpr size_t kHugePage = size_t{2} << 20;
  char* FData = nullptr;
  size_t FSize = 0;
  size_t FCapacity = 0;
  bool FMapped = false;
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
  Bytes.Pad();
}

// The first byte at or after P that is one of Stops. Reads sixteen bytes at a time, so the
// bytes up to the stop byte and 15 after it must be readable; every set holds the zero
// character, which ends each buffer that is scanned.
template <char... Stops>
inline const char* ScanTo(const char* P) {
#if defined(__SSE2__)
  for (;;) {
    const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
    __m128i Hit = _mm_setzero_si128();
    ((Hit = _mm_or_si128(Hit, _mm_cmpeq_epi8(V, _mm_set1_epi8(Stops)))), ...);
    const unsigned Mask = static_cast<unsigned>(_mm_movemask_epi8(Hit));
    if (Mask != 0) return P + __builtin_ctz(Mask);
    P += 16;
  }
#else
  for (;; ++P) {
    const char C = *P;
    if (((C == Stops) || ...)) return P;
  }
#endif
}

// The end of the line on which parsing stopped at Stop: the CR or LF that ends it, or End
// (the buffer's end) for the last line. A zero character before End is text of the line.
const char* LineEnd(const char* Stop, const char* End) {
  for (;;) {
    const char C = *Stop;
    if (C == '\r' || C == '\n' || Stop == End) return Stop;
    Stop = ScanTo<'\r', '\n', '\0'>(Stop + 1);
  }
}

// The bytes of a line that the parser acts on, in order: commas, quotes, opening braces and
// every byte up to 13 (the line ends CR, LF and the zero character among them; tabs and
// other control bytes are ordinary text and skipped by the parser). Sixteen bytes are
// classified at a time, so 15 bytes past the line's end must be readable. A closing brace
// matters only inside a picture reference, which is scanned for separately (see Restart).
class TLineEvents {
public:
  explicit TLineEvents(const char* P) { Restart(P); }
  // The next event byte after the last one returned.
  const char* Next() {
    while (FMask == 0) {
      FBase += 16;
      FMask = Classify(FBase);
    }
    const char* E = FBase + __builtin_ctz(FMask);
    FMask &= FMask - 1;
    return E;
  }
  // Events from P on.
  void Restart(const char* P) {
    FBase = P;
    FMask = Classify(P);
  }

private:
  static unsigned Classify(const char* P) {
#if defined(__SSE2__)
    const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
    const __m128i Low = _mm_cmpeq_epi8(_mm_min_epu8(V, _mm_set1_epi8(13)), V);
    const __m128i Hit =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(V, _mm_set1_epi8(',')),
                                  _mm_cmpeq_epi8(V, _mm_set1_epi8('"'))),
                     _mm_or_si128(_mm_cmpeq_epi8(V, _mm_set1_epi8('{')), Low));
    return static_cast<unsigned>(_mm_movemask_epi8(Hit));
#else
    unsigned Mask = 0;
    for (unsigned i = 0; i < 16; ++i) {
      const unsigned char C = static_cast<unsigned char>(P[i]);
      if (C == ',' || C == '"' || C == '{' || C <= 13) Mask |= 1u << i;
    }
    return Mask;
#endif
  }
  const char* FBase = nullptr;
  unsigned FMask = 0;
};

constexpr bool IsLineEnd(char C) { return C == '\0' || C == '\r' || C == '\n'; }

// A field broken by quotes: its bytes so far, Start..Start+Length, go into the next free
// string of Slots, which keeps them in place until the row has been written.
[[gnu::noinline]] std::string* BreakField(std::deque<std::string>& Slots, size_t& Used,
                                          const char* Start, size_t Length) {
  if (Used == Slots.size()) Slots.emplace_back();
  std::string* Buffer = &Slots[Used++];
  Buffer->assign(Start, Length);
  return Buffer;
}

// Number of lines in Data as the reader splits it: every CR ends a line, every LF that
// does not follow a CR ends one, and a last line needs no end. Data[Size] is a zero byte
// followed by at least 15 readable bytes.
[[gnu::noinline]] size_t CountLines(const char* Data, size_t Size) {
  if (Size == 0) return 0;
  size_t Ends = 0;
#if defined(__SSE2__)
  const __m128i CR = _mm_set1_epi8('\r'), LF = _mm_set1_epi8('\n');
  unsigned CarryCR = 0;  // a CR in the last byte of the block before
  for (size_t i = 0; i < Size; i += 16) {
    const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Data + i));
    const unsigned IsCR = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(V, CR)));
    const unsigned IsLF = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(V, LF)));
    // Bytes past Size are zero, so they add nothing; line ends are far apart, so one step
    // per set bit is cheap.
    for (unsigned M = IsCR | (IsLF & ~((IsCR << 1) | CarryCR)); M != 0; M &= M - 1) ++Ends;
    CarryCR = IsCR >> 15;
  }
#else
  for (size_t i = 0; i < Size; ++i)
    if (Data[i] == '\r' || (Data[i] == '\n' && (i == 0 || Data[i - 1] != '\r'))) ++Ends;
#endif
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
// a regular file, which folders are missing, and each picture it has decoded, so that a
// file that many cells name is read and decoded once per load, and the files of a missing
// folder cost one look-up of the folder. Every cell still gets a picture of its own.
struct TOrvikGrid::TLoadContext {
  std::unordered_map<std::string, bool> Files;
  std::unordered_map<std::string, bool> MissingFolders;
  std::unordered_map<std::string, std::unique_ptr<vcl::TPicture>> Pictures;

  bool IsPictureFile(const std::string& Path) {
    const size_t Slash = Path.rfind('/');
    if (Slash != std::string::npos && Slash > 0 && IsMissingFolder(Path.substr(0, Slash)))
      return false;
    auto It = Files.find(Path);
    if (It == Files.end()) It = Files.emplace(Path, orvik::IsPictureFile(Path)).first;
    return It->second;
  }
  // Nothing can be found inside a folder that does not exist or is no folder.
  bool IsMissingFolder(const std::string& Folder) {
    auto It = MissingFolders.find(Folder);
    if (It == MissingFolders.end()) {
      struct stat St {};
      bool Missing;
      if (::stat(Folder.c_str(), &St) == 0)
        Missing = !S_ISDIR(St.st_mode);
      else
        Missing = errno == ENOENT || errno == ENOTDIR;
      It = MissingFolders.emplace(Folder, Missing).first;
    }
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

void TOrvikGrid::AttachPicture(int ACol, int ARow, std::string_view Field,
                               const std::string_view*& Old) {
  const std::string Path(StripTrailing(StripLeading(Field)));
  const bool IsFile =
      FLoadContext != nullptr ? FLoadContext->IsPictureFile(Path) : IsPictureFile(Path);
  if (!IsFile || Objects(ACol, ARow) != nullptr) return;
  // What the line has set so far goes into the row now: a picture that fails to load must
  // leave the row as the line had set it up to this cell, and putting an object into the
  // row may move the row's texts, which Old and FRowTexts may view.
  const size_t Col = static_cast<size_t>(ACol);
  int Count = ACol;
  if (Old[Col].empty()) {
    FRowTexts[Col] = " ";
    Count = ACol + 1;
  }
  SetRowTexts(ARow, FRowTexts.data(), Count);
  auto* Picture = new vcl::TPicture();
  SetObjects(ACol, ARow, Picture);
  GetRowTexts(ARow, FOldTexts);
  std::copy_n(FOldTexts.begin(), Col + 1, FRowTexts.begin());
  Old = FOldTexts.data();
  // On failure the empty picture stays in the cell, which owns it.
  if (FLoadContext != nullptr)
    FLoadContext->LoadPicture(Picture, Path);
  else
    Picture->LoadFromFile(Path);
}

const char* TOrvikGrid::ParseRow(const char* Line, int ARow) {
  const int Cols = ColCount();
  const size_t NCols = static_cast<size_t>(Cols);
  if (FRowTexts.size() != NCols) FRowTexts.resize(NCols);
  // The row's texts before the line: a field that is empty after stripping leaves its cell
  // as it is. A row without text reads all empty.
  const std::string_view* Old;
  if (RowHasText(ARow)) {
    GetRowTexts(ARow, FOldTexts);
    Old = FOldTexts.data();
  } else {
    if (FNoTexts.size() < NCols) FNoTexts.resize(NCols);
    Old = FNoTexts.data();
  }
  std::string_view* Texts = FRowTexts.data();
  FAssembledUsed = 0;
  const bool Leading = FColumns->StripLeading();
  const bool Trailing = FColumns->StripTrailing();
  // Stores field text B..E in column Col, stripped as the settings say.
  auto Put = [&](int Col, const char* B, const char* E) {
    if (B != E) {
      if (Leading && static_cast<unsigned char>(*B) <= ' ')
        while (B != E && IsBlank(*B)) ++B;
      if (Trailing && B != E && static_cast<unsigned char>(E[-1]) <= ' ')
        while (E != B && IsBlank(E[-1])) --E;
    }
    Texts[Col] = B != E ? std::string_view(B, static_cast<size_t>(E - B)) : Old[Col];
  };

  TLineEvents Events(Line);
  int Col = 0;
  const char* P = Line;  // start of the stretch of field text being collected
  for (;;) {
    const char* S = Events.Next();
    // The common case: a field that runs unbroken up to a comma.
    if (*S == ',') {
      Put(Col, P, S);
      if (++Col >= Cols) return Finish(ARow, S, Col);
      P = S + 1;
      continue;
    }
    // Otherwise the field is gathered stretch by stretch: a view of the line while the
    // stretches lie back to back, else the string that Buffer points to.
    const char* Start = nullptr;
    size_t Length = 0;
    std::string* Buffer = nullptr;
    auto Append = [&](const char* From, const char* To) {
      if (From == To) return;
      if (Buffer == nullptr) {
        if (Length == 0) {
          Start = From;
          Length = static_cast<size_t>(To - From);
          return;
        }
        if (Start + Length == From) {
          Length += static_cast<size_t>(To - From);
          return;
        }
        Buffer = BreakField(FAssembled, FAssembledUsed, Start, Length);
      }
      Buffer->append(From, static_cast<size_t>(To - From));
    };
    auto PutField = [&]() {
      if (Buffer != nullptr)
        Put(Col, Buffer->data(), Buffer->data() + Buffer->size());
      else
        Put(Col, Start, Start + Length);
    };
    for (;; S = Events.Next()) {
      const char C = *S;
      if (C == ',') {
        Append(P, S);
        PutField();
        break;
      }
      if (C == '"') {
        Append(P, S);
        // Inside quotes only a quote and the line's end count.
        const char* Q = Events.Next();
        while (*Q != '"' && !IsLineEnd(*Q)) Q = Events.Next();
        Append(S + 1, Q);
        if (*Q != '"') {
          PutField();
          return Finish(ARow, Q, Col + 1);
        }
        P = Q + 1;
      } else if (C == '{') {
        // Everything up to the closing brace is the path, text before the brace its
        // start; the column does not advance.
        Append(P, S);
        const char* Q = ScanTo<'}', '\0', '\r', '\n'>(S + 1);
        Append(S + 1, Q);
        AttachPicture(Col, ARow,
                      Buffer != nullptr ? std::string_view(*Buffer)
                                        : std::string_view(Start, Length),
                      Old);
        Length = 0;
        Buffer = nullptr;
        if (*Q != '}') return Finish(ARow, Q, Col);
        P = Q + 1;
        Events.Restart(P);
      } else if (IsLineEnd(C)) {
        Append(P, S);
        PutField();
        return Finish(ARow, S, Col + 1);
      }
      // Any other byte up to 13 (a tab, say) is ordinary text.
    }
    if (++Col >= Cols) return Finish(ARow, S, Col);
    P = S + 1;
  }
}

const char* TOrvikGrid::Finish(int ARow, const char* Stop, int Count) {
  SetRowTexts(ARow, FRowTexts.data(), Count);
  return Stop;
}

void TOrvikGrid::ParseLine(const char* Line, size_t Length, int ARow) {
  if (ARow < 0 || ARow >= RowCount()) return;
  FLineCopy.assign(Line, Length);
  FLineCopy.append(kPadding, '\0');
  ParseRow(FLineCopy.data(), ARow);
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
    const char* const End = Begin + Size;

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
      const char* P = Begin;
      const int Rows = RowCount();
      while (P < End && Row < Rows) {
        const char* LineEnds = LineEnd(ParseRow(P, Row), End);
        ++Row;
        // A CR LF pair is one line end; End is followed by zero bytes.
        P = LineEnds + (LineEnds[0] == '\r' && LineEnds[1] == '\n' ? 2 : 1);
      }
    } catch (...) {
      FLoadContext = nullptr;
      // Line by line, the grid would have grown only up to the row that failed. Lowering
      // the count frees the check-box states of the rows taken away.
      const int Reached = std::max(RowsBefore, Row + 1);
      if (RowCount() > Reached) SetRowCount(Reached);
      throw;
    }
    FLoadContext = nullptr;
  } catch (const std::exception& E) {
    if (!ComponentState().Contains(vcl::csDesigning)) throw;
    vcl::ApplicationHandleException(this, E);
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

      // Whole rows go into one block, which is written whenever the next row does not fit.
      TFileBytes Block;
      char* Out = Block.Reserve(size_t{8} << 20);
      char* Limit = Out + Block.Room();
      // Each block written is handed to the disk at once (a hint, no wait), so that the
      // sync at the end finds most of the file written already.
      off_t Written = 0;
      auto Flush = [&]() {
        const char* P = Block.Data();
        const size_t Bytes = static_cast<size_t>(Out - P);
        size_t Left = Bytes;
        while (Left > 0) {
          ssize_t Put = ::write(Fd, P, Left);
          if (Put < 0) {
            if (errno == EINTR) continue;
            RaiseInOut("Cannot write the data file", FileName, errno);
          }
          P += Put;
          Left -= static_cast<size_t>(Put);
        }
        if (Bytes > 0)
          ::sync_file_range(Fd, Written, static_cast<off_t>(Bytes), SYNC_FILE_RANGE_WRITE);
        Written += static_cast<off_t>(Bytes);
        Out = const_cast<char*>(Block.Data());
      };
      const int Cols = ColCount();
      const int Rows = RowCount();
      // A row without text: every cell written as "" .
      std::string EmptyRow;
      for (int c = 0; c < Cols; ++c) EmptyRow += c + 1 < Cols ? "\"\"," : "\"\"\r";
      std::vector<std::string_view> Texts;
      for (int r = FixedRows(); r < Rows; ++r) {
        if (!RowHasText(r)) {
          if (static_cast<size_t>(Limit - Out) < EmptyRow.size()) {
            Flush();
            if (static_cast<size_t>(Limit - Out) < EmptyRow.size()) {
              Out = Block.Reserve(EmptyRow.size());
              Limit = Out + Block.Room();
            }
          }
          std::memcpy(Out, EmptyRow.data(), EmptyRow.size());
          Out += EmptyRow.size();
          continue;
        }
        GetRowTexts(r, Texts);
        // Two quotes and a comma (a CR after the last) per cell.
        size_t Need = 3 * static_cast<size_t>(Cols);
        for (std::string_view Text : Texts) Need += Text.size();
        if (static_cast<size_t>(Limit - Out) < Need) {
          Flush();
          if (static_cast<size_t>(Limit - Out) < Need) {  // a row larger than the block
            Out = Block.Reserve(Need);
            Limit = Out + Block.Room();
          }
        }
        for (std::string_view Text : Texts) {
          *Out++ = '"';
          if (!Text.empty()) std::memcpy(Out, Text.data(), Text.size());
          Out += Text.size();
          *Out++ = '"';
          *Out++ = ',';
        }
        Out[-1] = '\r';
      }
      Flush();
      if (::fdatasync(Fd) != 0) RaiseInOut("Cannot write the data file", FileName, errno);
      if (File.Close() != 0) RaiseInOut("Cannot close the data file", FileName, errno);
      if (::rename(TempName.c_str(), Target.c_str()) != 0)
        RaiseInOut("Cannot replace the data file", FileName, errno);
    } catch (...) {
      ::unlink(TempName.c_str());
      throw;
    }
  } catch (const std::exception& E) {
    if (!ComponentState().Contains(vcl::csDesigning)) throw;
    vcl::ApplicationHandleException(this, E);
  }
}

}  // namespace orvik
