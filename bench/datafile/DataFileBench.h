#pragma once
// The data-file comparison: our loader and saver (GridSide.cpp) and their peers
// (Baselines.cpp), driven by Driver.cpp. Every timing is wall-clock seconds of one run.

#include <cstddef>
#include <string>
#include <vector>

namespace dfbench {

using Rows = std::vector<std::vector<std::string>>;

// Resident memory of this process in bytes (/proc/self/statm).
size_t ResidentBytes();
double Now();  // seconds on a steady clock
double Median(std::vector<double> V);

// The floor: read() the file in 1 MiB blocks and count its line feeds with memchr.
size_t CountLines(const std::string& File);
// getline and split at commas into a vector of rows. A double quote toggles quoted mode
// (where a comma is text) and is dropped; nothing else is interpreted: no picture
// references, no blank stripping, no 2048-character limit.
Rows GetlineSplit(const std::string& File);
// The texts that the grid stores for the file: the fields as the grid's loader splits
// them (quotes, picture references removed, blanks stripped; a picture cell whose file
// exists and that has no caption holds " "). Used to fill the peer widget with the same
// texts.
Rows GridTexts(const std::string& File);
// Writes Bytes to File with one fwrite (create or truncate, write, close); with Sync, the
// file is flushed to the disk (fsync) before it is closed, as SaveCells does.
void OneWrite(const std::string& File, const std::string& Bytes, bool Sync = false);
std::string ReadAll(const std::string& File);

// The peer widget: resident-memory growth of a QTableWidget of Texts.size() rows and 10
// columns filled with setItem(new QTableWidgetItem(text)) for every non-empty text.
size_t TableWidgetGrowth(int argc, char** argv, const Rows& Texts);

// Our side (GridSide.cpp): a TOrvikGrid with ColCount 10, FixedRows 1, AddRows on.
struct OursLoad {
  double Seconds = 0;
  size_t BodyRows = 0;
  size_t TextBytes = 0;  // sum of the loaded cell text lengths, as a check
};
void StartApplication();
// Loads File into a fresh, empty grid; only LoadCells is timed: on as many threads as
// LoadCells chooses, on the calling thread alone, or on threads also below the size from
// which LoadCells uses them (to measure that size).
enum class TThreads { AsChosen, One, AtAnySize };
OursLoad OursLoadOnce(const std::string& File, TThreads Threads = TThreads::AsChosen);
// Processors this process may run on (the most threads LoadCells uses).
unsigned UsableProcessors();
struct OursSave {
  std::vector<double> SaveSeconds;
  std::vector<double> OneWriteSeconds;
  std::vector<double> OneWriteSyncSeconds;
  size_t Bytes = 0;
  bool SameBytes = false;  // SaveCells wrote exactly the bytes that the one write wrote
};
// Loads File once, then alternates Reps runs of SaveCells to OutFile and Reps one-write
// runs of the same bytes to OneFile, without and with fsync.
OursSave OursSaveRuns(const std::string& File, const std::string& OutFile,
                      const std::string& OneFile, int Reps);
// Resident-memory growth of LoadCells of File into an empty grid; Cells gets the number
// of body cells.
size_t OursGrowth(const std::string& File, size_t& Cells);

}  // namespace dfbench
