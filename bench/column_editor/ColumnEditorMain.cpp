// orvik_bench_column_editor: opening the column editor on a grid of a million rows and 200
// defined columns, and one Apply without a data file, against filling a QComboBox with a
// million items in the same run; prints Google Benchmark's results, then the medians and
// their ratios.
//
//   orvik_bench_column_editor [--sizes=1000000] [--quick] [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/column_editor/ColumnEditorBench.h"
#include "bench/common/BenchArgs.h"
#include "bench/common/MedianReporter.h"

using benchargs::Ratio;

using namespace coleditorbench;

namespace {

constexpr int DefinedColumns = 200;
// Points at a local of main, set before the benchmarks run; the tables read it while that local
// still lives.
benchargs::MedianReporter* Reporter = nullptr;
// Row count of the grid that stands now; 0 until Ensure builds the first one.
int Built = 0;

// Rebuilds only when the size changes. main registers the five benchmarks of a size in a row, so
// sizes 1000,2000 cost two builds in a full run, not ten. OursBuild frees the previous grid
// itself.
void Ensure(int Rows) {
  if (Built == Rows) return;
  OursBuild(Rows, DefinedColumns);
  Built = Rows;
}

// MedianReporter splits the name "Key/Rows" at its last slash, so the tables must ask for the same
// key and size. Op times itself and returns seconds, hence the manual time; with Reps 3, three
// iterations per repetition make nine calls.
void Register(const std::string& Key, int Rows, int Reps, std::function<double()> Op) {
  benchmark::RegisterBenchmark((Key + "/" + std::to_string(Rows)).c_str(),
                               [Rows, Op](benchmark::State& State) {
                                 // Stays outside the loop, so that building the grid counts in no
                                 // iteration; a benchmark that a filter leaves out builds nothing.
                                 Ensure(Rows);
                                 for (auto _ : State) State.SetIterationTime(Op());
                               })
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3)
      ->Repetitions(Reps)
      ->ReportAggregatesOnly(true);
}

std::string Ms(double S) {
  char Buf[32];
  std::snprintf(Buf, sizeof Buf, "%.1f ms", S * 1e3);
  return Buf;
}

}  // namespace

int main(int argc, char** argv) {
  benchargs::Args Parsed = benchargs::Parse(argc, argv, {1000000});
  std::vector<char*>& Args = Parsed.Rest;
  int NArgs = static_cast<int>(Args.size());
  StartApplication();
  for (int Rows : Parsed.Sizes) {
    // A single repetition yields no median aggregate; the reporter then keeps the run itself.
    const int Reps = Parsed.Quick ? 1 : 3;
    // Comes first because it leaves the dialog open for ours_apply, which opens one, untimed, only
    // if none is there.
    Register("ours_open", Rows, Reps, [] { return OursOpen(); });
    Register("ours_apply", Rows, Reps, [] { return OursApply(); });
    Register("qt_combo_fill", Rows, Reps, [Rows] { return PeerFill(Rows); });
    Register("ours_setcolumns_shown", Rows, Reps, [] { return OursSetColumns(false); });
    Register("ours_setcolumns_designing", Rows, Reps, [] { return OursSetColumns(true); });
  }
  // Takes the flags left in Args, such as a filter, so it has to precede the run.
  benchmark::Initialize(&NArgs, Args.data());
  benchargs::MedianReporter Medians;
  Reporter = &Medians;
  benchmark::RunSpecifiedBenchmarks(&Medians);
  benchmark::Shutdown();
  OursFree();
  PeerFree();

  std::printf("\nColumn editor: medians (%d defined columns), against one QComboBox fill\n",
              DefinedColumns);
  std::printf("%-10s %-14s %-14s %-16s %-12s %-12s\n", "rows", "open dialog", "Apply",
              "QComboBox fill", "open/fill", "Apply/fill");
  for (int Rows : Parsed.Sizes) {
    // Get returns 0 for a benchmark that did not run, which Ratio shows as "n/a".
    const double Open = Reporter->Get(Rows, "ours_open"), Apply = Reporter->Get(Rows, "ours_apply"),
                 Fill = Reporter->Get(Rows, "qt_combo_fill");
    std::printf("%-10d %-14s %-14s %-16s %-12s %-12s\n", Rows, Ms(Open).c_str(), Ms(Apply).c_str(),
                Ms(Fill).c_str(), Ratio(Open, Fill).c_str(), Ratio(Apply, Fill).c_str());
  }
  std::printf(
      "goal: open/fill < 1 (the dialog opens faster than a QComboBox takes a row per item)\n");
  std::printf(
      "\nSetColumns on the shown grid (%d defined columns): at run time against while "
      "designing\n",
      DefinedColumns);
  std::printf("%-10s %-14s %-14s %-12s\n", "rows", "run time", "designing", "ratio");
  for (int Rows : Parsed.Sizes) {
    const double Shown = Reporter->Get(Rows, "ours_setcolumns_shown"),
                 Designing = Reporter->Get(Rows, "ours_setcolumns_designing");
    std::printf("%-10d %-14s %-14s %-12s\n", Rows, Ms(Shown).c_str(), Ms(Designing).c_str(),
                Ratio(Shown, Designing).c_str());
  }
  std::printf("goal: ratio <= 2 (one repaint, not one per change of the definitions)\n");
  return 0;
}
