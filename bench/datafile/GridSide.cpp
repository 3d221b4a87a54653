// Our side of the data-file comparison: TOrvikGrid's LoadCells and SaveCells.

#include <sched.h>

#include <memory>
#include <string>
#include <thread>

#include "bench/datafile/DataFileBench.h"
#include "grid/OrvikGrd.h"
#include "platform/controls/Forms.h"

namespace dfbench {

namespace {

// Times a TOrvikGrid loading and saving a data file and measures the memory a load takes. Each
// measurement gets a fresh grid from MakeGrid; the derived class makes SetLoadThreads callable
// from here. OursLoadOnce times one load, OursSaveRuns loads once and then times repeated saves
// beside plain writes of a byte string built from the cells, and OursGrowth reads resident memory
// on both sides of a load.
class TBenchGrid : public orvik::TOrvikGrid {
public:
  TBenchGrid() : orvik::TOrvikGrid(nullptr) {}
  using orvik::TOrvikGrid::SetLoadThreads;
};

// An empty grid as the comparison uses it: 10 columns, one fixed row, rows added while
// loading.
std::unique_ptr<TBenchGrid> MakeGrid(const std::string& File) {
  auto grid = std::make_unique<TBenchGrid>();
  grid->SetColCount(10);
  grid->SetRowCount(2);
  grid->SetFixedRows(1);
  grid->Columns()->SetAddRows(true);
  grid->Columns()->SetDataFileName(File);
  return grid;
}

}  // namespace

// Counts the processors in this process's affinity mask, so a process pinned to 4 of 16 gets 4. If
// the mask cannot be read, the fallback is hardware_concurrency, which may return 0.
unsigned UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return std::thread::hardware_concurrency();
  return static_cast<unsigned>(CPU_COUNT(&set));
}

void StartApplication() { vcl::Application->Initialize(); }

OursLoad OursLoadOnce(const std::string& File, TThreads Threads) {
  auto grid = MakeGrid(File);
  // Any other TThreads value passes both tests and leaves the grid's own thread settings in force.
  if (Threads == TThreads::One) grid->SetLoadThreads(static_cast<size_t>(-1), 1, 1);
  if (Threads == TThreads::AtAnySize) grid->SetLoadThreads(0, size_t{256} << 10, 0);
  OursLoad result;
  const double t0 = Now();
  grid->LoadCells();
  result.Seconds = Now() - t0;
  result.BodyRows = static_cast<size_t>(grid->RowCount() - grid->FixedRows());
  // Runs after the clock has stopped, so walking the cells adds nothing to Seconds.
  for (int r = grid->FixedRows(); r < grid->RowCount(); ++r)
    for (int c = 0; c < grid->ColCount(); ++c) result.TextBytes += grid->CellView(c, r).size();
  return result;
}

OursSave OursSaveRuns(const std::string& File, const std::string& OutFile,
                      const std::string& OneFile, int Reps) {
  auto grid = MakeGrid(File);
  grid->LoadCells();
  // The bytes SaveCells writes: every text quoted, commas between, a CR after each row.
  std::string bytes;
  for (int r = grid->FixedRows(); r < grid->RowCount(); ++r) {
    for (int c = 0; c < grid->ColCount(); ++c) {
      if (c) bytes += ',';
      bytes += '"';
      bytes += grid->CellView(c, r);
      bytes += '"';
    }
    bytes += '\r';
  }
  // Switched only after the load: File is the input, and the saves below go to OutFile.
  grid->Columns()->SetDataFileName(OutFile);
  OursSave result;
  result.Bytes = bytes.size();
  for (int i = 0; i < Reps; ++i) {
    double t0 = Now();
    grid->SaveCells();
    result.SaveSeconds.push_back(Now() - t0);
    t0 = Now();
    OneWrite(OneFile, bytes);
    result.OneWriteSeconds.push_back(Now() - t0);
    t0 = Now();
    OneWrite(OneFile, bytes, true);
    result.OneWriteSyncSeconds.push_back(Now() - t0);
  }
  // Checks OutFile as the last round left it, outside all the timings.
  result.SameBytes = ReadAll(OutFile) == bytes;
  return result;
}

size_t OursGrowth(const std::string& File, size_t& Cells) {
  StartApplication();
  auto grid = MakeGrid(File);
  // Read after the grid is made, so the empty grid's own memory stays out of the growth.
  const size_t before = ResidentBytes();
  grid->LoadCells();
  const size_t after = ResidentBytes();
  Cells = static_cast<size_t>(grid->RowCount() - grid->FixedRows()) *
          static_cast<size_t>(grid->ColCount());
  // The values are unsigned: if resident memory shrank, a plain subtraction would wrap to a huge
  // number, so 0 is returned.
  return after > before ? after - before : 0;
}

}  // namespace dfbench
