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
// Writing puts whole rows into blocks that stay in the cache and writes each, while the next is
// filled, through the platform's safe writer, which replaces the target only once everything has
// been written and synced, so a failed save leaves the old file as it was.

#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "grid/OrvikGrd.h"
#include "grid/private/DataFileParser.h"
#include "grid/private/DataFileScan.h"
#include "platform/controls/AppServices.h"
#include "platform/controls/grids/store/CellStore.h"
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
constexpr size_t kSaveBlockBytes = size_t{1} << 20;

// Writes blocks through a safe writer on a thread of its own, in the order they are handed
// over, so that the caller fills the next blocks meanwhile: a ring of kSaveBlocks blocks,
// each handed over when full and refilled once the thread has written it. Block() gives
// the block to fill next, waiting for its write to be done; Submit(Bytes) hands it over.
// An error of a write is raised by the next call to Block() or Finish(), which waits for
// every write. Where no thread can be had, Submit writes at once. The destructor stops the
// thread, so no write outlives the blocks or the writer.
class TBlockWriter {
public:
  explicit TBlockWriter(vcl::TSafeWriter& Writer) : FWriter(Writer) {
    for (std::vector<char>& B : FBlocks) B.resize(kSaveBlockBytes);
    try {
      FThread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
    }
  }
  ~TBlockWriter() {
    if (!FThread.joinable()) return;
    {
      std::lock_guard<std::mutex> Lock(FMutex);
      FQuit = true;
    }
    FWake.notify_all();
    FThread.join();
  }
  TBlockWriter(const TBlockWriter&) = delete;
  TBlockWriter& operator=(const TBlockWriter&) = delete;

  // The block to fill next, with room for at least Need bytes.
  std::vector<char>& Block(size_t Need) {
    {
      std::unique_lock<std::mutex> Lock(FMutex);
      FDone.wait(Lock, [this] { return FError || FWritten + kSaveBlocks > FSubmitted; });
      if (FError) std::rethrow_exception(FError);
    }
    std::vector<char>& B = FBlocks[FSubmitted % kSaveBlocks];
    if (B.size() < Need) B.resize(Need);
    return B;
  }
  // Hands the block that Block() gave over, its first Bytes bytes to be written.
  void Submit(size_t Bytes) {
    const size_t At = FSubmitted % kSaveBlocks;
    FBytes[At] = Bytes;
    if (!FThread.joinable()) {
      FWriter.Write(FBlocks[At].data(), Bytes);
      ++FSubmitted;
      ++FWritten;
      return;
    }
    {
      std::lock_guard<std::mutex> Lock(FMutex);
      ++FSubmitted;
    }
    FWake.notify_one();
  }
  // Waits for every write handed over; raises the error of a write that failed.
  void Finish() {
    std::unique_lock<std::mutex> Lock(FMutex);
    FDone.wait(Lock, [this] { return FError || FWritten == FSubmitted; });
    if (FError) std::rethrow_exception(FError);
  }

private:
  static constexpr size_t kSaveBlocks = 4;
  void Run() {
    std::unique_lock<std::mutex> Lock(FMutex);
    for (;;) {
      FWake.wait(Lock, [this] { return FWritten < FSubmitted || FQuit; });
      if (FWritten == FSubmitted || FError) return;
      const size_t At = FWritten % kSaveBlocks;
      Lock.unlock();
      std::exception_ptr Error;
      try {
        FWriter.Write(FBlocks[At].data(), FBytes[At]);
      } catch (...) {
        Error = std::current_exception();
      }
      Lock.lock();
      FError = Error;
      ++FWritten;
      FDone.notify_all();
      if (FError) return;
    }
  }
  vcl::TSafeWriter& FWriter;
  std::vector<char> FBlocks[kSaveBlocks];
  size_t FBytes[kSaveBlocks] = {};
  std::mutex FMutex;
  std::condition_variable FWake, FDone;
  size_t FSubmitted = 0;  // blocks handed over so far
  size_t FWritten = 0;    // blocks the thread is done with so far
  bool FQuit = false;
  std::exception_ptr FError;
  std::thread FThread;
};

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
    ReadCells();
  } catch (const std::exception& E) {
    if (!ComponentState().Contains(vcl::csDesigning)) throw;
    vcl::ApplicationHandleException(this, E);
  }
}

int64_t TOrvikGrid::ReadCells() {
  try {
    int Row = FixedRows();
    const int FirstRow = Row;
    const std::string FileName = FColumns->DataFileName();
    // A missing file is no error; a name that is there but no regular file (a folder, a
    // pipe, a device) is refused by the reader.
    if (!vcl::FileExists(FileName) && !vcl::DirectoryExists(FileName)) return 0;
    vcl::TFileBytes Data;
    PrepareBuffer(Data, FileName, FParser->Plan);
    vcl::ReadFileBytes(FileName, Data, kWhat);
    Data.Pad(kPadding);
    const char* Begin = Data.Data();
    const size_t Size = Data.Size();
    if (Size == 0) return 0;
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
        if (i + 1 == Count) At = End;
        else if (Share > At) At = NextLineStart(Share, End);
        Blocks[i].End = At;
      }
      auto CountBlock = [&](unsigned, size_t i) {
        Blocks[i].Lines = CountLineEnds(Blocks[i].Begin, Blocks[i].End);
      };
      if (Size >= kHelpersReadFrom) RunWorkers(Threads, Count, CountBlock);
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
      else Lines = CountLines(Begin, Size);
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
      // The rows to come take their blocks from large chunks, as many as they need at
      // most: the bytes left (the text of a line is no longer than the line) and a block's
      // bookkeeping per line. The reservation ends with the loop, however it ends.
      struct TReservation {
        vcl::TCellStore& Store;
        ~TReservation() { Store.ReserveRowBytes(0); }
      } Reservation{RowStore()};
      if (P < End && Row < Rows) {
        const size_t Lines =
            std::min(static_cast<size_t>(Rows - Row), static_cast<size_t>(End - P));
        RowStore().ReserveRowBytes(static_cast<size_t>(End - P) +
                                   Lines * (32 + 4 * static_cast<size_t>(ColCount())));
      }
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
    // Without AddRows the lines beyond the last row are not read; a parallel load's last
    // blocks may start beyond it.
    return int64_t{std::min(Row, RowCount())} - FirstRow;
  } catch (const std::bad_alloc&) {
    // The memory that the load held is free again once it has unwound.
    throw vcl::EOutOfMemory("Not enough memory to load the data file \"" +
                            FColumns->DataFileName() + "\"");
  }
}

void TOrvikGrid::SaveCells() {
  try {
    const std::string FileName = FColumns->DataFileName();
    if (FileName.empty())
      throw vcl::EInOutError("Cannot save the cells: no data file name is set", ENOENT);
    vcl::TSafeWriter Writer(FileName, kWhat);

    // Whole rows go into a block, which is handed to a thread of the save's own to write
    // whenever the next row does not fit, so that the disk's time and the gathering
    // overlap. The blocks are few, small enough to stay in the processor's cache, and
    // reused: the gathering touches no fresh memory.
    TBlockWriter Thread(Writer);
    std::vector<char>* Filling = &Thread.Block(0);
    char* Out = Filling->data();
    char* Limit = Out + Filling->size();
    // Room for Need more bytes in the block, handing it over first when they do not fit.
    auto MakeRoom = [&](size_t Need) {
      if (static_cast<size_t>(Limit - Out) >= Need) return;
      Thread.Submit(static_cast<size_t>(Out - Filling->data()));
      Filling = &Thread.Block(Need);
      Out = Filling->data();
      Limit = Out + Filling->size();
    };
    const int Cols = ColCount();
    const int Rows = RowCount();
    const vcl::TCellStore& Store = RowStore();
    // A row without text: every cell written as "" .
    std::string EmptyRow;
    for (int c = 0; c < Cols; ++c) EmptyRow += c + 1 < Cols ? "\"\"," : "\"\"\r";
    for (int r = FixedRows(); r < Rows; ++r) {
      // The texts straight from the row's block: they lie back to back, each ending where
      // the next begins.
      const vcl::TCellStore::TRowView Row = Store.RowView(r);
      const uint32_t Held = std::min(Row.NCols, static_cast<uint32_t>(Cols));
      const uint32_t TextBytes = Held != 0 ? Row.Ends[Held - 1] : 0;
      if (TextBytes == 0) {
        MakeRoom(EmptyRow.size());
        std::memcpy(Out, EmptyRow.data(), EmptyRow.size());
        Out += EmptyRow.size();
        continue;
      }
      // Two quotes and a comma (a CR after the last) per cell.
      MakeRoom(3 * static_cast<size_t>(Cols) + TextBytes);
      uint32_t From = 0;
      for (uint32_t c = 0; c < Held; ++c) {
        const uint32_t To = Row.Ends[c];
        *Out++ = '"';
        vcl::CopyCellText(Out, Row.Text + From, To - From);
        Out += To - From;
        *Out++ = '"';
        *Out++ = ',';
        From = To;
      }
      for (uint32_t c = Held; c < static_cast<uint32_t>(Cols); ++c) {
        std::memcpy(Out, "\"\",", 3);
        Out += 3;
      }
      Out[-1] = '\r';
    }
    Thread.Submit(static_cast<size_t>(Out - Filling->data()));
    Thread.Finish();
    Writer.Commit();
  } catch (const std::exception& E) {
    if (!ComponentState().Contains(vcl::csDesigning)) throw;
    vcl::ApplicationHandleException(this, E);
  }
}

}  // namespace orvik
