// The data-file comparison driver: one operation per call, medians of in-process runs.
//
//   orvik_bench_datafile read FILE REPS [PEER]
//                                            floor, getline-and-split and LoadCells, interleaved;
//                                            with PEER (floor, getline, ours, ours1: LoadCells on
//                                            one thread, or ours-any: on threads at any size) only
//                                            that one, so that each reader starts from a fresh heap
//   orvik_bench_datafile save FILE REPS      SaveCells and one fwrite of the same bytes (also with
//                                            fsync, as SaveCells syncs), interleaved
//   orvik_bench_datafile mem-ours FILE       resident growth of LoadCells into an empty grid
//   orvik_bench_datafile mem-qtw FILE        resident growth of a QTableWidget of the same texts
//
// Each prints one line of key=value pairs. Memory is measured in a fresh process per call.
// Picture references in FILE are relative: run with the file's folder as current directory.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "bench/datafile/DataFileBench.h"

using namespace dfbench;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: orvik_bench_datafile read FILE REPS [floor|getline|ours|ours1|ours-any]\n"
               "       orvik_bench_datafile save FILE REPS\n"
               "       orvik_bench_datafile mem-ours|mem-qtw FILE\n");
  return 2;
}

int Read(const std::string& file, int reps, const std::string& peer) {
  StartApplication();
  std::vector<double> floorT, getlineT, oursT;
  size_t lines = 0, getlineRows = 0;
  OursLoad last;
  const bool all = peer.empty();
  for (int i = 0; i < reps; ++i) {
    double t0 = Now();
    if (all || peer == "floor") {
      lines = CountLines(file);
      floorT.push_back(Now() - t0);
    }
    if (all || peer == "getline") {
      t0 = Now();
      Rows rows = GetlineSplit(file);
      getlineT.push_back(Now() - t0);
      getlineRows = rows.size();
    }
    if (all || peer == "ours" || peer == "ours1" || peer == "ours-any") {
      last = OursLoadOnce(file, peer == "ours1"      ? TThreads::One
                                : peer == "ours-any" ? TThreads::AtAnySize
                                                     : TThreads::AsChosen);
      oursT.push_back(last.Seconds);
    }
  }
  if (floorT.empty()) floorT.push_back(0);
  if (getlineT.empty()) getlineT.push_back(0);
  if (oursT.empty()) oursT.push_back(0);
  std::printf(
      "floor_median_s=%.6f getline_median_s=%.6f ours_median_s=%.6f lines=%zu "
      "getline_rows=%zu ours_rows=%zu ours_text_bytes=%zu runs=%d processors=%u\n",
      Median(floorT), Median(getlineT), Median(oursT), lines, getlineRows, last.BodyRows,
      last.TextBytes, reps, UsableProcessors());
  return 0;
}

int Save(const std::string& file, int reps) {
  StartApplication();
  const OursSave s = OursSaveRuns(file, file + ".saved", file + ".onewrite", reps);
  std::printf(
      "save_median_s=%.6f onewrite_median_s=%.6f onewrite_sync_median_s=%.6f bytes=%zu "
      "same_bytes=%d runs=%d\n",
      Median(s.SaveSeconds), Median(s.OneWriteSeconds), Median(s.OneWriteSyncSeconds), s.Bytes,
      s.SameBytes ? 1 : 0, reps);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string op = argv[1], file = argv[2];
  try {
    if (op == "read" || op == "save") {
      if (argc < 4) return Usage();
      const int reps = std::max(1, std::atoi(argv[3]));
      return op == "read" ? Read(file, reps, argc > 4 ? argv[4] : "") : Save(file, reps);
    }
    if (op == "mem-ours") {
      size_t cells = 0;
      const size_t growth = OursGrowth(file, cells);
      std::printf("growth_bytes=%zu cells=%zu per_cell=%.2f\n", growth, cells,
                  cells ? double(growth) / double(cells) : 0.0);
      return 0;
    }
    if (op == "mem-qtw") {
      const Rows texts = GridTexts(file);
      const size_t growth = TableWidgetGrowth(argc, argv, texts);
      const size_t cells = texts.size() * 10;
      std::printf("growth_bytes=%zu cells=%zu per_cell=%.2f\n", growth, cells,
                  cells ? double(growth) / double(cells) : 0.0);
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvik_bench_datafile: %s\n", e.what());
    return 1;
  }
  return Usage();
}
