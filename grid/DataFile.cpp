// The cell data file: LoadCells, SaveCells and ClearCells.
//
// Reading takes the whole file into memory with as few reads as its size allows (the
// platform's file reader) and walks it once: the line parser (DataFileParser.cpp) splits
// it into rows and fields in the same pass. Writing puts whole rows into a large block and
// writes it in large pieces through the platform's safe writer, which replaces the target
// only once everything has been written and synced, so a failed save leaves the old file
// as it was.

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "grid/OrvikGrd.h"
#include "grid/private/DataFileParser.h"
#include "grid/private/DataFileScan.h"
#include "platform/controls/AppServices.h"
#include "platform/core/FileIO.h"
#include "platform/core/SafeWriter.h"
#include "platform/core/SysUtils.h"

namespace orvik {

namespace {

const std::string kWhat = "the data file";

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
  FParser->ParseLine(Line, Length, ARow);
}

void TOrvikGrid::LoadCells() {
  ClearCells();
  try {
    int Row = FixedRows();
    const std::string FileName = FColumns->DataFileName();
    // A missing file is no error; a name that is there but no regular file (a folder, a
    // pipe, a device) is refused by the reader.
    if (!vcl::FileExists(FileName) && !vcl::DirectoryExists(FileName)) return;
    vcl::TFileBytes Data;
    vcl::ReadFileBytes(FileName, Data, kWhat);
    Data.Pad(kPadding);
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

    TPictureFiles Pictures;
    FParser->SetPictureFiles(&Pictures);
    try {
      const char* P = Begin;
      const int Rows = RowCount();
      while (P < End && Row < Rows) {
        const char* LineEnds = LineEnd(FParser->ParseRow(P, Row), End);
        ++Row;
        // A CR LF pair is one line end; End is followed by zero bytes.
        P = LineEnds + (LineEnds[0] == '\r' && LineEnds[1] == '\n' ? 2 : 1);
      }
    } catch (...) {
      FParser->SetPictureFiles(nullptr);
      // Line by line, the grid would have grown only up to the row that failed. Lowering
      // the count frees the check-box states of the rows taken away.
      const int Reached = std::max(RowsBefore, Row + 1);
      if (RowCount() > Reached) SetRowCount(Reached);
      throw;
    }
    FParser->SetPictureFiles(nullptr);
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
    vcl::TSafeWriter Writer(FileName, kWhat);

    // Whole rows go into one block, which is written whenever the next row does not fit.
    vcl::TFileBytes Block;
    char* Out = Block.Reserve(size_t{8} << 20);
    char* Limit = Out + Block.Room();
    auto Flush = [&]() {
      Writer.Write(Block.Data(), static_cast<size_t>(Out - Block.Data()));
      Out = const_cast<char*>(Block.Data());
    };
    // Room for Need more bytes in the block, flushing it first when they do not fit.
    auto MakeRoom = [&](size_t Need) {
      if (static_cast<size_t>(Limit - Out) >= Need) return;
      Flush();
      if (static_cast<size_t>(Limit - Out) < Need) {  // a row larger than the block
        Out = Block.Reserve(Need);
        Limit = Out + Block.Room();
      }
    };
    const int Cols = ColCount();
    const int Rows = RowCount();
    // A row without text: every cell written as "" .
    std::string EmptyRow;
    for (int c = 0; c < Cols; ++c) EmptyRow += c + 1 < Cols ? "\"\"," : "\"\"\r";
    std::vector<std::string_view> Texts;
    for (int r = FixedRows(); r < Rows; ++r) {
      if (!RowHasText(r)) {
        MakeRoom(EmptyRow.size());
        std::memcpy(Out, EmptyRow.data(), EmptyRow.size());
        Out += EmptyRow.size();
        continue;
      }
      GetRowTexts(r, Texts);
      // Two quotes and a comma (a CR after the last) per cell.
      size_t Need = 3 * static_cast<size_t>(Cols);
      for (std::string_view Text : Texts) Need += Text.size();
      MakeRoom(Need);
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
    Writer.Commit();
  } catch (const std::exception& E) {
    if (!ComponentState().Contains(vcl::csDesigning)) throw;
    vcl::ApplicationHandleException(this, E);
  }
}

}  // namespace orvik
