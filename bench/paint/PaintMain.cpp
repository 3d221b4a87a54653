// orvik_bench_paint: a full repaint and a one-row scroll of a 1920 x 1080 grid, ours
// against a QTableView over a QStandardItemModel and a plain QPainter floor, at 1,000 and
// 1,000,000 body rows; prints Google Benchmark's results, then a table of medians and
// ratios from this one run.
//
//   orvik_bench_paint [--sizes=1000,1000000] [--quick] [--images=DIR] [Google Benchmark flags]
//   orvik_bench_paint --frame=ours|ours_bare|floor|qtableview [--sizes=N]
//
// --images=DIR saves the first image that each painter made at each size, to look at.
// --frame paints one frame of that painter at each size after a first one that warms the
// caches (fonts, glyphs, the ellipsis cache), and runs no benchmark: for counting one
// frame's instructions, with valgrind --tool=callgrind --toggle-collect='paintbench::OneFrame*'.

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

#include "bench/paint/PaintBench.h"

using namespace paintbench;

using benchargs::Ratio;

namespace {

int OursSize = 0, PeerSize = 0;
std::string ImageDir;

void Save(const char* who, int n, bool (*save)(const std::string&)) {
  if (ImageDir.empty()) return;
  const std::string file = ImageDir + "/" + who + "_" + std::to_string(n) + ".png";
  if (!save(file)) std::fprintf(stderr, "cannot save %s\n", file.c_str());
}

// Builds what a benchmark of size n needs; a painter of another size is freed first, so
// one size lives at a time.
void EnsureOurs(int n) {
  if (OursSize == n) return;
  OursFree();
  PeerFree();
  PeerSize = 0;
  OursBuild(n);
  OursSize = n;
  OursPaint();
  Save("ours", n, OursSave);
}

void EnsurePeer(int n) {
  if (PeerSize == n) return;
  PeerFree();
  OursFree();
  OursSize = 0;
  PeerBuild(n);
  PeerSize = n;
  PeerPaint();
  Save("qtableview", n, PeerSave);
}

// Filled while the benchmarks run; the tables read the medians from it.
benchargs::MedianReporter* Reporter = nullptr;

void Register(const std::string& key, int n, int reps, std::function<void(int)> prepare,
              std::function<void()> op) {
  benchmark::RegisterBenchmark((key + "/" + std::to_string(n)).c_str(),
                               [n, prepare, op](benchmark::State& state) {
                                 prepare(n);
                                 for (auto _ : state) op();
                               })
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond)
      ->MinTime(0.2)
      ->Repetitions(reps)
      ->ReportAggregatesOnly(true);
}

std::string Ms(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f ms", s * 1e3);
  return buf;
}

double Get(int n, const char* key) { return Reporter->Get(n, key); }

void PrintTable(const std::vector<int>& sizes) {
  std::printf("\nPaint: full repaint of %d x %d, medians (each against its peer in this run)\n",
              Width, Height);
  std::printf("%-10s %-12s %-12s %-12s %-16s %-12s\n", "rows", "ours", "QTableView", "floor",
              "ours/QTableView", "ours/floor");
  for (int n : sizes) {
    const double o = Get(n, "ours_paint"), q = Get(n, "qtableview_paint"),
                 f = Get(n, "floor_paint");
    std::printf("%-10d %-12s %-12s %-12s %-16s %-12s\n", n, Ms(o).c_str(), Ms(q).c_str(),
                Ms(f).c_str(), Ratio(o, q).c_str(), Ratio(o, f).c_str());
  }
  std::printf("goals: ours/QTableView <= 0.5, ours/floor <= 1.2\n");
  std::printf(
      "\nThe same grid without its scroll bars (their gradients are filled on Qt's "
      "painting threads)\n");
  std::printf("%-10s %-12s %-12s %-12s\n", "rows", "ours bare", "floor", "bare/floor");
  for (int n : sizes) {
    const double b = Get(n, "ours_bare_paint"), f = Get(n, "floor_paint");
    std::printf("%-10d %-12s %-12s %-12s\n", n, Ms(b).c_str(), Ms(f).c_str(), Ratio(b, f).c_str());
  }
  std::printf("\nScroll by one row, then repaint\n");
  std::printf("%-10s %-12s %-12s %-16s\n", "rows", "ours", "QTableView", "ours/QTableView");
  for (int n : sizes) {
    const double o = Get(n, "ours_scroll"), q = Get(n, "qtableview_scroll");
    std::printf("%-10d %-12s %-12s %-16s\n", n, Ms(o).c_str(), Ms(q).c_str(), Ratio(o, q).c_str());
  }
  if (sizes.size() >= 2) {
    const int a = sizes.front(), b = sizes.back();
    std::printf(
        "\nRow count: ours at %d / ours at %d: repaint %s, scroll %s "
        "(goal <= 1.10); QTableView: repaint %s, scroll %s\n",
        b, a, Ratio(Get(b, "ours_paint"), Get(a, "ours_paint")).c_str(),
        Ratio(Get(b, "ours_scroll"), Get(a, "ours_scroll")).c_str(),
        Ratio(Get(b, "qtableview_paint"), Get(a, "qtableview_paint")).c_str(),
        Ratio(Get(b, "qtableview_scroll"), Get(a, "qtableview_scroll")).c_str());
  }
}

}  // namespace

namespace paintbench {

// The frame that --frame counts; kept out of line so that callgrind can find it.
[[gnu::noinline]] void OneFrame(void (*Paint)()) {
  Paint();
  __asm__ volatile("" ::: "memory");
}

}  // namespace paintbench

namespace {

int PaintFrames(const std::string& who, const std::vector<int>& sizes) {
  StartApplication();
  for (int n : sizes) {
    void (*paint)() = nullptr;
    if (who == "ours" || who == "ours_bare") {
      EnsureOurs(n);  // builds and paints the first frame
      if (who == "ours_bare") {
        OursShowScrollBars(false);
        OursPaint();
      }
      paint = OursPaint;
    } else if (who == "qtableview") {
      EnsurePeer(n);
      paint = PeerPaint;
    } else if (who == "floor") {
      FloorPaint();
      paint = FloorPaint;
    } else {
      std::fprintf(stderr, "--frame takes ours, ours_bare, floor or qtableview\n");
      return 2;
    }
    OneFrame(paint);
    std::printf("painted one %s frame at %d rows\n", who.c_str(), n);
  }
  OursFree();
  PeerFree();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string frame;
  benchargs::Args parsed = benchargs::Parse(argc, argv, {1000, 1000000}, [&frame](const char* a) {
    if (std::strncmp(a, "--frame=", 8) == 0) {
      frame = a + 8;
      return true;
    }
    if (std::strncmp(a, "--images=", 9) != 0) return false;
    ImageDir = a + 9;
    return true;
  });
  if (!frame.empty()) return PaintFrames(frame, parsed.Sizes);
  const std::vector<int>& sizes = parsed.Sizes;
  const bool quick = parsed.Quick;
  std::vector<char*>& args = parsed.Rest;
  int nargs = static_cast<int>(args.size());
  StartApplication();
  for (int n : sizes) {
    const int reps = quick ? 1 : (n >= 1000000 ? 3 : 5);
    auto none = [](int) {};
    Register("floor_paint", n, reps, none, FloorPaint);
    auto ours = [](int m) {
      EnsureOurs(m);
      OursShowScrollBars(true);
    };
    Register("ours_paint", n, reps, ours, OursPaint);
    Register(
        "ours_bare_paint", n, reps,
        [](int m) {
          EnsureOurs(m);
          OursShowScrollBars(false);
        },
        OursPaint);
    Register("ours_scroll", n, reps, ours, OursScroll);
    Register("qtableview_paint", n, reps, EnsurePeer, PeerPaint);
    Register("qtableview_scroll", n, reps, EnsurePeer, PeerScroll);
  }
  benchmark::Initialize(&nargs, args.data());
  benchargs::MedianReporter reporter;
  Reporter = &reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (!ImageDir.empty()) {
    FloorPaint();
    Save("floor", 0, FloorSave);
  }
  OursFree();
  PeerFree();
  PrintTable(sizes);
  return 0;
}
