// The cell data file: LoadCells, SaveCells and ClearCells.
//
// Reading takes the whole file into memory with as few reads as its size allows (the
// platform's file reader) and walks it: the line parser (DataFileParser.cpp) splits it
// into rows and fields in the same pass. A large file is cut into blocks of whole lines
// that helper threads count and then parse into their rows, each through a store writer of
// its own; the loading thread then attaches the pictures in file order. Whatever a helper
// cannot finish as the one-thread load would (an error, a row holding an application's
// object, a picture that fails to load) makes the loading thread take over from that
// line on, one line after the other, after putting the rows from there back as
// ClearCells left them; so the result, errors included, is the one-thread load's.
//
// Writing puts whole rows into large blocks and writes each, while the next is filled, through
// the platform's safe writer, which replaces the target only once everything has been written
// and synced, so a failed save leaves the old file as it was.

#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <future>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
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

// The size of the blocks of lines that the helpers take one after the other.
constexpr size_t kBlockBytes = size_t{512} << 10;
// From this size on, the helpers also fault the file's buffer in and count the lines:
// below it, each of those is done faster than a round of threads is started.
constexpr size_t kHelpersReadFrom = size_t{16} << 20;
// The processors a load needs before it takes helpers, when its plan sets no thread bound.
constexpr unsigned kHelpersFromProcessors = 3;
// The size of each of the two blocks that a save fills and writes in turn.
constexpr size_t kSaveBlockBytes = size_t{8} << 20;

// Copies the N bytes at From to To. Most cell texts are short: those are copied in two
// overlapping moves of a word (or less), without a call, reading and writing only the N
// bytes.
inline void CopyText(char* To, const char* From, size_t N) {
  if (N >= 16) {
    std::memcpy(To, From, N);
  } else if (N >= 8) {
    uint64_t A, B;
    std::memcpy(&A, From, 8);
    std::memcpy(&B, From + N - 8, 8);
    std::memcpy(To, &A, 8);
    std::memcpy(To + N - 8, &B, 8);
  } else if (N >= 4) {
    uint32_t A, B;
    std::memcpy(&A, From, 4);
    std::memcpy(&B, From + N - 4, 4);
    std::memcpy(To, &A, 4);
    std::memcpy(To + N - 4, &B, 4);
  } else if (N != 0) {
    To[0] = From[0];
    To[N / 2] = From[N / 2];
    To[N - 1] = From[N - 1];
  }
}

// Threads for a load of Size bytes under Plan.
unsigned LoadThreads(size_t Size, const TLoadPlan& Plan) {
  if (Size < Plan.ParallelFrom) return 1;
  unsigned Cores = std::thread::hardware_concurrency();
  cpu_set_t Set;
  CPU_ZERO(&Set);
  if (::sched_getaffinity(0, sizeof Set, &Set) == 0) Cores = static_cast<unsigned>(CPU_COUNT(&Set));
  // With the processors' count as the plan (no bound of its own), two are not enough: the
  // helpers' own steps (counting the lines apart, writing through writers of their own,
  // attaching the pictures afterwards) cost about what the second processor gives, and a
  // busy second processor makes the load slower than one thread alone.
  if (Plan.MaxThreads == 0 && Cores < kHelpersFromProcessors) return 1;
  if (Plan.MaxThreads != 0) Cores = std::min(Cores, Plan.MaxThreads);
  const size_t ByBytes = Size / std::max<size_t>(1, Plan.BytesPerThread);
  return static_cast<unsigned>(std::max<size_t>(1, std::min<size_t>(std::max(1u, Cores), ByBytes)));
}

// Runs Work(Worker, Item) for every Item of 0..Items-1 on Workers threads, this one and
// Workers-1 of their own (fewer when no thread can be started), and returns once all are
// done. Each thread takes the next item that none has taken, so a thread that the system
// holds back holds back only the item it has. Worker tells the threads apart (0 is this
// one). A thread whose Work fails takes no more items; the first error is raised here.
template <class TWork>
void RunWorkers(unsigned Workers, size_t Items, const TWork& Work) {
  std::atomic<size_t> Next{0};
  std::vector<std::exception_ptr> Errors(Workers);
  auto Run = [&](unsigned Worker) {
    try {
      for (size_t Item; (Item = Next.fetch_add(1, std::memory_order_relaxed)) < Items;)
        Work(Worker, Item);
    } catch (...) {
      Errors[Worker] = std::current_exception();
    }
  };
  std::vector<std::thread> Threads;
  for (unsigned Worker = 1; Worker < Workers; ++Worker) {
    try {
      Threads.emplace_back(Run, Worker);
    } catch (...) {
      break;  // the threads there are do the work
    }
  }
  Run(0);
  for (std::thread& T : Threads) T.join();
  for (const std::exception_ptr& E : Errors)
    if (E) std::rethrow_exception(E);
}

// One block of whole lines and what its helper made of it.
struct TLoadBlock {
  const char* Begin = nullptr;  // the first line's start
  const char* End = nullptr;    // the start of the next block's first line
  size_t Lines = 0;
  int FirstRow = 0;
  // The helper wrote rows FirstRow..StopRow-1; when it stopped short, StopAt is the start
  // of the line for StopRow, which it left alone.
  int StopRow = 0;
  const char* StopAt = nullptr;
  bool Stopped = false;
  std::vector<TPictureRef> Pictures;
};

// Fresh memory costs a page fault per page on first touch, which for a large file is much
// of the reading; the helpers take those faults in parallel, ahead of the one read.
void PrepareBuffer(vcl::TFileBytes& Data, const std::string& FileName, const TLoadPlan& Plan) {
  struct stat St {};
  if (::stat(FileName.c_str(), &St) != 0 || !S_ISREG(St.st_mode) || St.st_size <= 0) return;
  const size_t Size = static_cast<size_t>(St.st_size) + 1 + kPadding;
  const unsigned Threads = LoadThreads(Size, Plan);
  if (Threads <= 1 || Size < kHelpersReadFrom) return;
  char* Bytes = Data.Reserve(Size);
  constexpr size_t kPage = 4096, kPart = size_t{2} << 20;
  RunWorkers(Threads, (Size + kPart - 1) / kPart, [&](unsigned, size_t Part) {
    const size_t To = std::min(Size, (Part + 1) * kPart);
    for (size_t At = Part * kPart; At < To; At += kPage) Bytes[At] = 0;
  });
}

// Whether row ARow holds an object that the grid's helpers leave to the loading thread:
// anything but a control state (after ClearCells no picture is left).
bool HoldsOtherObject(const TOrvikGrid& Grid, const vcl::TCellStore& Store, int ARow) {
  if (!Grid.RowHasObjects(ARow)) return false;
  for (int c = 0; c < Grid.ColCount(); ++c) {
    vcl::TObject* Object = Store.Object(c, ARow);
    if (Object != nullptr && dynamic_cast<TOrvikControlState*>(Object) == nullptr) return true;
  }
  return false;
}

// Puts body row r back as ClearCells leaves it. The objects are read from Store, the
// grid's, so that no shared check-box state is handed out as a cell's own.
void ClearBodyRow(TOrvikGrid& Grid, const vcl::TCellStore& Store, int r) {
  if (!Grid.RowHasObjects(r)) {
    if (Grid.RowHasText(r)) Grid.ClearRowTexts(r);
    return;
  }
  for (int c = 0; c < Grid.ColCount(); ++c) {
    vcl::TObject* Object = Store.Object(c, r);
    if (Object == nullptr) {
      if (!Grid.CellView(c, r).empty()) Grid.SetCells(c, r, std::string_view());
    } else if (dynamic_cast<vcl::TPicture*>(Object) != nullptr) {
      Grid.SetObjects(c, r, nullptr);
      delete Object;
      Grid.SetCells(c, r, std::string_view());
    } else if (dynamic_cast<TOrvikControlState*>(Object) != nullptr) {
      if (Grid.CellView(c, r) != " ") Grid.SetCells(c, r, " ");
    }
  }
}

// Where the loading thread goes on after the helpers: the row and the start of its line
// (null: the helpers did the whole file), and the end of the rows the helpers wrote.
struct TParallelStop {
  int Row;
  const char* Line;
  int Written;
};

// The helpers' part of a parallel load: Blocks parsed into their rows of Grid (whose
// store is Store), then their pictures attached on this thread in file order.
TParallelStop LoadInParallel(TOrvikGrid& Grid, vcl::TCellStore& Store, unsigned Threads,
                             std::vector<TLoadBlock>& Blocks, const char* End,
                             TPictureFiles& Pictures) {
  const int Rows = Grid.RowCount();
  std::vector<std::unique_ptr<vcl::TCellStore::TRowWriter>> Writers;
  std::vector<std::unique_ptr<TDataFileParser>> Parsers;
  std::vector<std::unique_ptr<TPictureFiles>> Files;
  for (unsigned i = 0; i < Threads; ++i) {
    Writers.push_back(std::make_unique<vcl::TCellStore::TRowWriter>(Store));
    Parsers.push_back(std::make_unique<TDataFileParser>(Grid));
    Files.push_back(std::make_unique<TPictureFiles>());
  }
  // Each helper only reads the grid and writes the rows of its blocks; a helper that meets
  // what it must not do stops its block there, and the loading thread goes on from that
  // line.
  RunWorkers(Threads, Blocks.size(), [&](unsigned Worker, size_t Item) {
    TLoadBlock& Block = Blocks[Item];
    TDataFileParser& Parser = *Parsers[Worker];
    Parser.SetHelper(Writers[Worker].get(), Files[Worker].get(), &Block.Pictures);
    const char* P = Block.Begin;
    int Row = Block.FirstRow;
    try {
      while (P < Block.End && Row < Rows) {
        if (HoldsOtherObject(Grid, Store, Row)) break;
        const char* LineEnds = LineEnd(Parser.ParseRow(P, Row), End);
        ++Row;
        P = LineEnds + (LineEnds[0] == '\r' && LineEnds[1] == '\n' ? 2 : 1);
      }
    } catch (...) {
    }
    Block.StopRow = Row;
    Block.StopAt = P;
    Block.Stopped = P < Block.End && Row < Rows;
  });
  // The writers keep the blocks their rows replaced until now (the parsers' views of the
  // old texts may point into them).
  Parsers.clear();
  Writers.clear();
  int Written = 0;
  for (const TLoadBlock& Block : Blocks) Written = std::max(Written, Block.StopRow);
  if (Written > 0) Grid.Invalidate();

  // The pictures, in file order; a picture that fails, or a helper that stopped short,
  // hands the rest to the loading thread.
  for (const TLoadBlock& Block : Blocks) {
    for (const TPictureRef& Ref : Block.Pictures) {
      if (Ref.Row >= Block.StopRow) break;
      auto* Picture = new vcl::TPicture();
      Grid.SetObjects(Ref.Col, Ref.Row, Picture);
      try {
        Pictures.LoadPicture(Picture, Ref.Path);
      } catch (...) {
        return TParallelStop{Ref.Row, Ref.Line, Written};
      }
    }
    if (Block.Stopped) return TParallelStop{Block.StopRow, Block.StopAt, Written};
  }
  return TParallelStop{Blocks.back().StopRow, nullptr, Written};
}

// How an error of one line of the data file FileName begins: "cells.csv, line 12: ".
std::string AtLine(const std::string& FileName, int64_t Line) {
  return FileName + ", line " + std::to_string(Line) + ": ";
}

// The line of the data file whose row is the first beyond what Grid can take when a load
// that starts at row FirstRow asks for Needed rows: beyond the row limit, or beyond the
// budget (the largest row count within it, found by halving, since the cost grows with the
// rows).
int64_t FirstLineBeyond(const TOrvikGrid& Grid, int FirstRow, int RowsBefore, int64_t Needed) {
  int64_t Fits = RowsBefore, Beyond = std::min<int64_t>(Needed, vcl::MaxGridRowCount + int64_t{1});
  const auto Takes = [&](int64_t Rows) {
    return Rows <= vcl::MaxGridRowCount &&
           Grid.CellCost(Grid.ColCount(), static_cast<int>(Rows)) <= Grid.CellBudget();
  };
  if (Takes(Beyond)) return Needed - FirstRow;  // not the grid's limits: the last line
  while (Beyond - Fits > 1) {
    const int64_t Mid = Fits + (Beyond - Fits) / 2;
    (Takes(Mid) ? Fits : Beyond) = Mid;
  }
  return Beyond - FirstRow;  // Beyond - 1 is the first row that does not fit
}

}  // namespace

void TOrvikGrid::ClearCells() {
  const vcl::TCellStore& Store = RowStore();
  for (int r = FixedRows(); r < RowCount(); ++r) ClearBodyRow(*this, Store, r);
}

void TOrvikGrid::SetLoadThreads(size_t ParallelFrom, size_t BytesPerThread, unsigned MaxThreads) {
  FParser->Plan = TLoadPlan{ParallelFrom, std::max<size_t>(1, BytesPerThread), MaxThreads};
}

void TOrvikGrid::ParseLine(const char* Line, size_t Length, int ARow) {
  FParser->ParseLine(Line, Length, ARow);
}

void TOrvikGrid::LoadCells() {
  ClearCells();
  try {
    int Row = FixedRows();
    const int FirstRow = Row;
    const std::string FileName = FColumns->DataFileName();
    // A missing file is no error; a name that is there but no regular file (a folder, a
    // pipe, a device) is refused by the reader.
    if (!vcl::FileExists(FileName) && !vcl::DirectoryExists(FileName)) return;
    vcl::TFileBytes Data;
    PrepareBuffer(Data, FileName, FParser->Plan);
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
    // Blocks of whole lines for the helpers, their lines counted in parallel.
    const unsigned Threads = LoadThreads(Size, FParser->Plan);
    std::vector<TLoadBlock> Blocks;
    if (Threads > 1) {
      // Several blocks per thread, so that the threads that run take over the blocks of
      // one that the system holds back.
      const size_t Count =
          std::min(Size, std::max<size_t>(size_t{Threads} * 4, Size / kBlockBytes));
      Blocks.resize(Count);
      // Each block ends at the first line start at or after its share of the bytes; a
      // share that ends inside a block before it (a line longer than a share) makes an
      // empty block, without a scan, so the scans never cover a byte twice.
      const char* At = Begin;
      for (size_t i = 0; i < Count; ++i) {
        Blocks[i].Begin = At;
        const char* Share = Begin + Size / Count * (i + 1);
        if (i + 1 == Count)
          At = End;
        else if (Share > At)
          At = NextLineStart(Share, End);
        Blocks[i].End = At;
      }
      auto CountBlock = [&](unsigned, size_t i) {
        Blocks[i].Lines = CountLineEnds(Blocks[i].Begin, Blocks[i].End);
      };
      if (Size >= kHelpersReadFrom)
        RunWorkers(Threads, Count, CountBlock);
      else
        for (size_t i = 0; i < Count; ++i) CountBlock(0, i);
      const char Last = End[-1];
      if (Last != '\r' && Last != '\n') ++Blocks.back().Lines;
      int64_t First = Row;
      for (TLoadBlock& Block : Blocks) {
        Block.FirstRow = static_cast<int>(std::min<int64_t>(First, INT_MAX));
        First += static_cast<int64_t>(Block.Lines);
      }
    }
    if (FColumns->AddRows()) {
      size_t Lines = 0;
      if (Threads > 1)
        for (const TLoadBlock& Block : Blocks) Lines += Block.Lines;
      else
        Lines = CountLines(Begin, Size);
      const int64_t Needed = static_cast<int64_t>(Row) + static_cast<int64_t>(Lines);
      if (Needed > INT_MAX)
        throw vcl::EInOutError("The data file \"" + FileName + "\" has too many lines", EFBIG);
      if (Needed > RowsBefore) {
        try {
          SetRowCount(static_cast<int>(Needed));
        } catch (vcl::EInvalidGridOperation& E) {
          // A row count beyond the limit or the budget: the line of the first row that the
          // grid cannot take is named.
          E.SetMessage(AtLine(FileName, FirstLineBeyond(*this, Row, RowsBefore, Needed)) +
                       E.Message());
          throw;
        }
      }
    }

    TPictureFiles Pictures;
    FParser->SetPictureFiles(&Pictures);
    try {
      const char* P = Begin;
      if (Threads > 1) {
        const TParallelStop Stop =
            LoadInParallel(*this, RowStore(), Threads, Blocks, End, Pictures);
        P = Stop.Line != nullptr ? Stop.Line : End;
        Row = Stop.Row;
        if (P < End) {
          // Row Row and the rows written after it go back to what ClearCells left.
          for (int r = Row; r < Stop.Written; ++r) ClearBodyRow(*this, RowStore(), r);
        }
      }
      const int Rows = RowCount();
      while (P < End && Row < Rows) {
        const char* LineEnds = LineEnd(FParser->ParseRow(P, Row), End);
        ++Row;
        // A CR LF pair is one line end; End is followed by zero bytes.
        P = LineEnds + (LineEnds[0] == '\r' && LineEnds[1] == '\n' ? 2 : 1);
      }
    } catch (...) {
      FParser->SetPictureFiles(nullptr);
      try {
        throw;
      } catch (vcl::Exception& E) {
        E.SetMessage(AtLine(FileName, int64_t{Row} - FirstRow + 1) + E.Message());
      } catch (...) {
      }
      // Line by line, the grid would have grown only up to the row that failed. Lowering
      // the count frees the check-box states of the rows taken away.
      const int Reached = std::max(RowsBefore, Row + 1);
      if (RowCount() > Reached) SetRowCount(Reached);
      throw;
    }
    FParser->SetPictureFiles(nullptr);
  } catch (const std::bad_alloc&) {
    // The memory that the load held is free again once it has unwound.
    const vcl::EOutOfMemory E("Not enough memory to load the data file \"" +
                              FColumns->DataFileName() + "\"");
    if (!ComponentState().Contains(vcl::csDesigning)) throw E;
    vcl::ApplicationHandleException(this, E);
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

    // Whole rows go into a block, which is written whenever the next row does not fit. Two
    // blocks take turns: one is written on a thread of its own while the rows go into the
    // other, so that the disk's time and the gathering overlap. The write of the block
    // before is waited for (and its error raised) before that block is filled again; a
    // pending write is always waited for before the blocks or the writer go away.
    vcl::TFileBytes Blocks[2];
    int Filling = 0;
    std::future<void> Pending;  // the other block's write, when one runs
    struct TWaitPending {
      std::future<void>& F;
      ~TWaitPending() {
        if (F.valid()) F.wait();
      }
    } WaitOnExit{Pending};
    char* Out = Blocks[0].Reserve(kSaveBlockBytes);
    char* Limit = Out + Blocks[0].Room();
    auto WaitForPending = [&]() {
      if (Pending.valid()) Pending.get();
    };
    // Starts the write of the block being filled and goes on in the other (More: with room).
    auto Flush = [&](bool More) {
      vcl::TFileBytes& Full = Blocks[Filling];
      const size_t Bytes = static_cast<size_t>(Out - Full.Data());
      WaitForPending();
      if (Bytes != 0) {
        try {
          Pending = std::async(std::launch::async,
                               [&Writer, &Full, Bytes]() { Writer.Write(Full.Data(), Bytes); });
        } catch (const std::system_error&) {
          Writer.Write(Full.Data(), Bytes);  // no thread to be had: written here
        }
      }
      Filling = 1 - Filling;
      if (!More) return;
      vcl::TFileBytes& Next = Blocks[Filling];
      Out = Next.Reserve(kSaveBlockBytes);
      Limit = Out + Next.Room();
    };
    // Room for Need more bytes in the block, flushing it first when they do not fit.
    auto MakeRoom = [&](size_t Need) {
      if (static_cast<size_t>(Limit - Out) >= Need) return;
      Flush(true);
      if (static_cast<size_t>(Limit - Out) < Need) {  // a row larger than the block
        Out = Blocks[Filling].Reserve(Need);
        Limit = Out + Blocks[Filling].Room();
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
        CopyText(Out, Text.data(), Text.size());
        Out += Text.size();
        *Out++ = '"';
        *Out++ = ',';
      }
      Out[-1] = '\r';
    }
    Flush(false);
    WaitForPending();
    Writer.Commit();
  } catch (const std::exception& E) {
    if (!ComponentState().Contains(vcl::csDesigning)) throw;
    vcl::ApplicationHandleException(this, E);
  }
}

}  // namespace orvik
