// The data-file line parser.
//
// The field scanner stops at the bytes that matter (comma, quote, brace, the zero
// character, CR and LF), classified 64 at a time. A field that is one unbroken stretch of the
// line (the common case, quoted or not) is kept as a view of the line's bytes; only a field
// broken by quotes is gathered in a string of its own. The line then goes into its row with
// one row write.

#include "grid/private/DataFileParser.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "grid/OrvikGrd.h"
#include "grid/private/DataFileScan.h"
#include "platform/core/SysUtils.h"

namespace orvik {

namespace {

// A field broken by quotes: its bytes so far, Start..Start+Length, go into the next free
// string of Slots, which keeps them in place until the row has been written.
[[gnu::noinline]] std::string* BreakField(std::deque<std::string>& Slots, size_t& Used,
                                          const char* Start, size_t Length) {
  if (Used == Slots.size()) Slots.emplace_back();
  std::string* Buffer = &Slots[Used++];
  Buffer->assign(Start, Length);
  return Buffer;
}

// A picture path must name a regular file: a device or a pipe named in a data file would
// make the picture loader read without end. (A regular file is one that exists and is no
// folder.)
bool IsRegularFile(const std::string& Path) {
  struct stat St {};
  return !Path.empty() && ::stat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode);
}

}  // namespace

// ---- TPictureFiles ----------------------------------------------------------------------

TPictureFiles::TPictureFiles(int64_t Budget) : FBudget(Budget) {}
TPictureFiles::~TPictureFiles() = default;

const TPictureFiles::TFileLookup& TPictureFiles::Lookup(const std::string& Path) {
  auto It = FFiles.find(Path);
  if (It == FFiles.end()) {
    TFileLookup L;
    struct stat St {};
    if (!Path.empty() && ::stat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode)) {
      L.Regular = true;
      L.Id = {static_cast<uint64_t>(St.st_dev), static_cast<uint64_t>(St.st_ino)};
    }
    It = FFiles.emplace(Path, L).first;
  }
  return It->second;
}

bool TPictureFiles::IsPictureFile(const std::string& Path) {
  const size_t Slash = Path.rfind('/');
  if (Slash != std::string::npos && Slash > 0 && IsMissingFolder(Path.substr(0, Slash)))
    return false;
  return Lookup(Path).Regular;
}

// Nothing can be found inside a folder that does not exist or is no folder.
bool TPictureFiles::IsMissingFolder(const std::string& Folder) {
  auto It = FMissingFolders.find(Folder);
  if (It == FMissingFolders.end()) {
    struct stat St {};
    bool Missing;
    if (::stat(Folder.c_str(), &St) == 0) Missing = !S_ISDIR(St.st_mode);
    else Missing = errno == ENOENT || errno == ENOTDIR;
    It = FMissingFolders.emplace(Folder, Missing).first;
  }
  return It->second;
}

void TPictureFiles::LoadPicture(vcl::TPicture* Picture, const std::string& Path) {
  const TFileLookup& File = Lookup(Path);
  auto It = File.Regular ? FPictures.find(File.Id) : FPictures.end();
  if (It != FPictures.end()) {
    Picture->Assign(It->second.get());
    return;
  }
  // The header's size decides before the decoding; a picture whose size no header states
  // is counted once it is decoded (and is held to the platform's limit meanwhile).
  int Width = 0, Height = 0;
  if (vcl::PictureFileSize(Path, Width, Height) &&
      FDecodedPixels + int64_t{Width} * Height > FBudget)
    throw vcl::EInvalidGraphic("Cannot load picture " + Path +
                               ": the data file's pictures would take more than " +
                               std::to_string(FBudget) + " pixels");
  Picture->LoadFromFile(Path);
  FDecodedPixels += int64_t{Picture->Width()} * Picture->Height();
  if (!File.Regular) return;
  auto Copy = std::make_unique<vcl::TPicture>();
  Copy->Assign(Picture);
  FPictures.emplace(File.Id, std::move(Copy));
}

// ---- TDataFileParser --------------------------------------------------------------------

[[gnu::noinline]] void TDataFileParser::AttachPicture(int ACol, int ARow, std::string_view Field,
                                                      const std::string_view*& Old) {
  std::string Path(vcl::StripBlanks(Field));
  const bool IsFile =
      FPictureFiles != nullptr ? FPictureFiles->IsPictureFile(Path) : IsRegularFile(Path);
  if (!IsFile || FGrid.StoredObject(ACol, ARow) != nullptr) return;
  if (FWriter != nullptr) {
    HandOverPicture(ACol, ARow, std::move(Path), Old);
    return;
  }
  // What the line has set so far goes into the row now: a picture that fails to load must
  // leave the row as the line had set it up to this cell, and putting an object into the
  // row may move the row's texts, which Old and FRowTexts may view.
  const size_t Col = static_cast<size_t>(ACol);
  int Count = ACol;
  if (Old[Col].empty()) {
    FRowTexts[Col] = " ";
    Count = ACol + 1;
  }
  FGrid.SetRowTexts(ARow, FRowTexts.data(), Count);
  auto* Picture = new vcl::TPicture();
  FGrid.SetObjects(ACol, ARow, Picture);
  FGrid.GetRowTexts(ARow, FOldTexts);
  std::copy_n(FOldTexts.begin(), Col + 1, FRowTexts.begin());
  Old = FOldTexts.data();
  // On failure the empty picture stays in the cell, which owns it.
  if (FPictureFiles != nullptr) FPictureFiles->LoadPicture(Picture, Path);
  else Picture->LoadFromFile(Path);
}

// The loading thread attaches the picture later, when the row has been written: what the
// grid's own parser would have done until then is done here, as if the cell had its
// picture (a second reference in the same cell is skipped).
[[gnu::noinline]] void TDataFileParser::HandOverPicture(int ACol, int ARow, std::string Path,
                                                        const std::string_view*& Old) {
  if (ACol == FPictureCol) return;
  FPictureCol = ACol;
  const size_t Col = static_cast<size_t>(ACol);
  if (Old[Col].empty()) {
    // From now on the cell's text before the line reads " ", as once the grid's own
    // parser has written it.
    if (Old != FOldTexts.data()) FOldTexts.assign(Old, Old + FRowTexts.size());
    FOldTexts[Col] = " ";
    Old = FOldTexts.data();
    FRowTexts[Col] = " ";
    FMinCount = ACol + 1;
  }
  FRefs->push_back(TPictureRef{ARow, ACol, std::move(Path), FLine});
}

template <class TScan>
inline const char* TDataFileParser::ParseRowWith(const char* Line, int ARow) {
  FLine = Line;
  FPictureCol = -1;
  FMinCount = 0;
  const int Cols = FGrid.ColCount();
  const size_t NCols = static_cast<size_t>(Cols);
  if (FRowTexts.size() != NCols) FRowTexts.resize(NCols);
  // The row's texts before the line: a field that is empty after stripping leaves its cell
  // as it is. A row without text reads all empty.
  const std::string_view* Old;
  if (FGrid.RowHasText(ARow)) {
    FGrid.GetRowTexts(ARow, FOldTexts);
    Old = FOldTexts.data();
  } else {
    if (FNoTexts.size() < NCols) FNoTexts.resize(NCols);
    Old = FNoTexts.data();
  }
  std::string_view* Texts = FRowTexts.data();
  FAssembledUsed = 0;
  const bool Leading = FGrid.Columns()->StripLeading();
  const bool Trailing = FGrid.Columns()->StripTrailing();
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

  TLineEvents<TScan> Events(Line);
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
      if (Buffer != nullptr) Put(Col, Buffer->data(), Buffer->data() + Buffer->size());
      else Put(Col, Start, Start + Length);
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
        AttachPicture(
            Col, ARow,
            Buffer != nullptr ? std::string_view(*Buffer) : std::string_view(Start, Length), Old);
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

const char* TDataFileParser::Finish(int ARow, const char* Stop, int Count) {
  if (FWriter != nullptr) FWriter->SetRowTexts(ARow, FRowTexts.data(), std::max(Count, FMinCount));
  else FGrid.SetRowTexts(ARow, FRowTexts.data(), Count);
  return Stop;
}

const char* TDataFileParser::ParseRow(const char* Line, int ARow) {
  switch (ScanPath()) {
#if ORVIK_SCAN_X86
    case TScanPath::Avx2: return ParseRowAvx2(Line, ARow);
    case TScanPath::Sse2: return ParseRowSse2(Line, ARow);
#endif
    default: return ParseRowPlain(Line, ARow);
  }
}

// Each build gets the whole of the row parser inlined, the scanner's 64-byte steps among
// it, so that the AVX2 build's steps run in a function built for AVX2.
const char* TDataFileParser::ParseRowPlain(const char* Line, int ARow) {
  return ParseRowWith<TScanPlain>(Line, ARow);
}

#if ORVIK_SCAN_X86
const char* TDataFileParser::ParseRowSse2(const char* Line, int ARow) {
  return ParseRowWith<TScanSse2>(Line, ARow);
}

[[gnu::target("avx2"), gnu::flatten]] const char* TDataFileParser::ParseRowAvx2(const char* Line,
                                                                                int ARow) {
  return ParseRowWith<TScanAvx2>(Line, ARow);
}
#else
const char* TDataFileParser::ParseRowSse2(const char* Line, int ARow) {
  return ParseRowPlain(Line, ARow);
}
const char* TDataFileParser::ParseRowAvx2(const char* Line, int ARow) {
  return ParseRowPlain(Line, ARow);
}
#endif

void TDataFileParser::ParseLine(const char* Line, size_t Length, int ARow) {
  if (ARow < 0 || ARow >= FGrid.RowCount()) return;
  FLineCopy.assign(Line, Length);
  FLineCopy.append(kPadding, '\0');
  ParseRow(FLineCopy.data(), ARow);
}

}  // namespace orvik
