// orvik_bench_rows: InsertRow/DeleteRow against QTableWidget::insertRow/removeRow and
// one move of a row table, at 100,000 and 1,000,000 body rows; prints Google Benchmark's
// results, then a table of medians and ratios from this one run.
//
//   orvik_bench_rows [--sizes=100000,1000000] [--quick] [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "bench/common/BenchArgs.h"
#include "bench/common/MedianReporter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/rows/RowsBench.h"

using namespace rowsbench;

namespace {

// The body row count the grid was built for; 0 means nothing is built yet. Together with PeerBuilt
// it tells Ensure what can be reused.
int CurrentSize = 0;
bool PeerBuilt = false;

// Rebuilds on a change of size, and frees both sides first so that two sizes never live together.
// The widget is built only when a benchmark asks for it, so the grid's own benchmarks, registered
// first for each size, run without it in memory. Further calls with the same arguments do nothing.
void Ensure(int n, bool peer) {
  if (CurrentSize != n) {
    OursFree();
    PeerFree();
    PeerBuilt = false;
    OursBuild(n);
    CurrentSize = n;
  }
  if (peer && !PeerBuilt) {
    PeerBuild(n);
    PeerBuilt = true;
  }
}

// Filled while the benchmarks run; the tables read the medians from it.
benchargs::MedianReporter* Reporter = nullptr;

// A fixed number of iterations: the untimed step that restores the row count can cost far
// more than the timed one, so a minimum time would run it without end.
void Register(const std::string& key, int n, int reps, std::function<double(int)> op, bool peer) {
  const int iterations = n >= 1000000 ? 60 : 200;
  benchmark::RegisterBenchmark((key + "/" + std::to_string(n)).c_str(),
                               [n, op, peer](benchmark::State& state) {
                                 // Stands before the loop, so building the grid or the widget is
                                 // not part of an iteration.
                                 Ensure(n, peer);
                                 // The operation reports its own seconds, and UseManualTime makes
                                 // these count instead of the loop's clock. That is how the
                                 // restoring step stays out of the figures.
                                 for (auto _ : state) state.SetIterationTime(op(n));
                               })
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(iterations)
      ->Repetitions(reps)
      ->ReportAggregatesOnly(true);
}

std::string Us(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f us", s * 1e6);
  return buf;
}

void PrintTable(const std::vector<int>& sizes) {
  auto get = [](int n, const char* key) { return Reporter->Get(n, key); };
  // Gives "n/a" when either median is zero or negative, so there is no division by zero.
  auto ratio = [](double a, double b) {
    char buf[32];
    if (a <= 0 || b <= 0) return std::string("n/a");
    std::snprintf(buf, sizeof buf, "%.2f", a / b);
    return std::string(buf);
  };
  std::printf("\nRows: medians per operation (each against its peer in this run)\n");
  std::printf("%-10s %-22s %-22s %-22s %-22s %-12s %-12s\n", "rows", "DeleteRow(FixedRows)",
              "removeRow(0)", "InsertRow(FixedRows)", "insertRow(0)", "remove/Del", "insert/Ins");
  for (int n : sizes) {
    const double d = get(n, "ours_DeleteRow_first"), qd = get(n, "qtw_removeRow_first");
    const double i = get(n, "ours_InsertRow_first"), qi = get(n, "qtw_insertRow_first");
    // The ratios here are peer over ours, so larger is better for the grid: 500 us against 50 us
    // prints 10.00.
    std::printf("%-10d %-22s %-22s %-22s %-22s %-12s %-12s\n", n, Us(d).c_str(), Us(qd).c_str(),
                Us(i).c_str(), Us(qi).c_str(), ratio(qd, d).c_str(), ratio(qi, i).c_str());
  }
  std::printf(
      "goals: removeRow(0)/DeleteRow(FixedRows) >= 10; insertRow(0)/InsertRow(FixedRows) "
      "about 1 or more\n");
  std::printf("\n%-10s %-16s %-16s %-16s %-16s %-16s %-16s %-10s %-10s %-12s\n", "rows",
              "InsertRow(mid)", "DeleteRow(mid)", "table move dn", "table move up",
              "insertRow(mid)", "removeRow(mid)", "Ins/move", "Del/move", "Del(first)/up");
  for (int n : sizes) {
    const double i = get(n, "ours_InsertRow_mid"), d = get(n, "ours_DeleteRow_mid");
    const double m = get(n, "table_move"), mu = get(n, "table_move_up"),
                 qi = get(n, "qtw_insertRow_mid"), qd = get(n, "qtw_removeRow_mid");
    // These ratios are the other way round, ours over the reference move, so smaller is better.
    // Inserts are set against the move towards the end, deletes against the move towards the
    // start.
    std::printf("%-10d %-16s %-16s %-16s %-16s %-16s %-16s %-10s %-10s %-12s\n", n, Us(i).c_str(),
                Us(d).c_str(), Us(m).c_str(), Us(mu).c_str(), Us(qi).c_str(), Us(qd).c_str(),
                ratio(i, m).c_str(), ratio(d, mu).c_str(),
                ratio(get(n, "ours_DeleteRow_first"), mu).c_str());
  }
  std::printf(
      "goal: InsertRow(mid)/one table move <= ~1 (one move of all RowCount pointers by "
      "one slot: towards the end for inserts, towards the start for deletes)\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchargs::Args parsed = benchargs::Parse(argc, argv, {100000, 1000000});
  const std::vector<int>& sizes = parsed.Sizes;
  const bool quick = parsed.Quick;
  std::vector<char*>& args = parsed.Rest;
  int nargs = static_cast<int>(args.size());
  StartApplication();
  // Registration only stores the operations; they run later, in this order. The keys must match
  // those PrintTable asks for.
  for (int n : sizes) {
    const int reps = quick ? 1 : (n >= 1000000 ? 3 : 5);
    // Written as a constant because no grid exists yet at this point, and OursFixedRows would need
    // one.
    const int fixed = 1;  // our grid's FixedRows
    Register(
        "ours_DeleteRow_first", n, reps, [fixed](int) { return OursDelete(fixed); }, false);
    Register(
        "ours_InsertRow_first", n, reps, [fixed](int) { return OursInsert(fixed); }, false);
    // The middle is worked out when the operation runs, after Ensure has built the grid. For
    // 100,000 body rows it is 100,001 / 2 = 50,000.
    Register(
        "ours_InsertRow_mid", n, reps, [](int) { return OursInsert(OursRowCount() / 2); }, false);
    Register(
        "ours_DeleteRow_mid", n, reps, [](int) { return OursDelete(OursRowCount() / 2); }, false);
    // Takes its length from the grid, fixed row included, so the table has one pointer for each
    // grid row.
    Register(
        "table_move", n, reps, [](int) { return TableMove(OursRowCount()); }, false);
    Register(
        "table_move_up", n, reps, [](int) { return TableMoveUp(OursRowCount()); }, false);
    // The widget's header is not one of its rows, so its first body row is 0 where the grid's is
    // 1.
    Register(
        "qtw_removeRow_first", n, reps, [](int) { return PeerRemove(0); }, true);
    Register(
        "qtw_insertRow_first", n, reps, [](int) { return PeerInsert(0); }, true);
    Register(
        "qtw_insertRow_mid", n, reps, [](int) { return PeerInsert(PeerRowCount() / 2); }, true);
    Register(
        "qtw_removeRow_mid", n, reps, [](int) { return PeerRemove(PeerRowCount() / 2); }, true);
  }
  // Removes the flags it recognises from args and lowers nargs to match.
  benchmark::Initialize(&nargs, args.data());
  benchargs::MedianReporter reporter;
  // Set before the tables are printed, since PrintTable reads through this pointer; the reporter
  // lives until main returns.
  Reporter = &reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // Frees the grid and the widget here instead of leaving them to the destruction of globals after
  // main. The tables need only the reporter, so they can be printed afterwards.
  OursFree();
  PeerFree();
  PrintTable(sizes);
  return 0;
}
