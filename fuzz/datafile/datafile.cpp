// Fuzz target for the cell data-file reader: the input is the data file, byte for byte.
// Each input is loaded under every combination of StripLeading, StripTrailing and AddRows,
// into a grid with a check-box column, and must never crash, hang or leave the grid
// inconsistent; a load may fail only with the platform's own errors (a picture reference
// to a file that is no picture). The loaded cells are then saved and the written bytes
// checked against the cells. Each load runs twice, on one thread with the byte-at-a-time
// scanner and cut into blocks for several helper threads with a build of the scanner that
// the input picks, and both must leave the same grid and raise the same error.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "grid/OrvikGrd.h"
#include "grid/private/DataFileScan.h"
#include "platform/controls/Forms.h"
#include "platform/core/FileIO.h"
#include "platform/core/SysUtils.h"

namespace {

int DataFd = -1;       // memory file that holds the input
std::string DataPath;  // its name for the grid
std::string SaveDir;   // a private folder for the saved file
std::string SavePath;

void Die(const char* What) {
  std::perror(What);
  std::abort();
}

void Check(bool Condition, const char* What) {
  if (!Condition) {
    std::fprintf(stderr, "datafile fuzz: %s\n", What);
    std::abort();
  }
}

// Number of lines the reader sees: CR, LF and CR LF end a line, the last needs no end.
size_t CountLines(const uint8_t* Data, size_t Size) {
  size_t Lines = 0;
  size_t i = 0;
  while (i < Size) {
    while (i < Size && Data[i] != '\r' && Data[i] != '\n') ++i;
    ++Lines;
    if (i < Size && Data[i] == '\r' && i + 1 < Size && Data[i + 1] == '\n') ++i;
    ++i;
  }
  return Lines;
}

class TFuzzGrid : public orvik::TOrvikGrid {
public:
  TFuzzGrid() : orvik::TOrvikGrid(nullptr) {}
  using orvik::TOrvikGrid::SetLoadThreads;
};

// What a load left: its error, the row count and every cell's text and object kind.
std::vector<std::string> Outcome(const orvik::TOrvikGrid& Grid, const std::string& Error) {
  std::vector<std::string> Out{Error, std::to_string(Grid.RowCount())};
  for (int r = 0; r < Grid.RowCount(); ++r)
    for (int c = 0; c < Grid.ColCount(); ++c) {
      const vcl::TObject* Object = Grid.Objects(c, r);
      std::string Kind = "other";
      if (Object == nullptr) Kind = "-";
      else if (dynamic_cast<const orvik::TOrvikCheckBoxState*>(Object) != nullptr) Kind = "box";
      else if (dynamic_cast<const vcl::TPicture*>(Object) != nullptr) Kind = "picture";
      Out.push_back(Kind + ":" + std::string(Grid.CellView(c, r)));
    }
  return Out;
}

// Threads 1 loads on the calling thread alone; more cut the input into that many blocks
// (as far as there are processors).
std::vector<std::string> LoadOnce(const uint8_t* Data, size_t Size, bool Leading, bool Trailing,
                                  bool AddRows, unsigned Threads) {
  TFuzzGrid Grid;
  if (Threads > 1) Grid.SetLoadThreads(0, 1, Threads);
  else Grid.SetLoadThreads(static_cast<size_t>(-1), 1, 1);
  Grid.SetColCount(4);
  Grid.SetRowCount(3);
  auto Plain = std::make_unique<orvik::TColumn>();
  auto Box = std::make_unique<orvik::TColumn>();
  Box->SetControlType(orvik::ctCheckBox);
  Box->SetChecked(true);
  Grid.Columns()->Add(Plain.get());
  Grid.Columns()->Add(Box.get());
  Grid.Loaded();
  Grid.Columns()->SetStripLeading(Leading);
  Grid.Columns()->SetStripTrailing(Trailing);
  Grid.Columns()->SetAddRows(AddRows);
  Grid.Columns()->SetDataFileName(DataPath);
  const int RowsBefore = Grid.RowCount();

  bool Failed = false;
  std::string Error;
  try {
    Grid.LoadCells();
  } catch (const vcl::EInvalidGraphic& E) {
    Failed = true;  // a picture reference to a file that is no picture
    Error = E.Message();
  }
  std::vector<std::string> Result = Outcome(Grid, Error);
  Grid.CheckStore();

  const size_t Lines = CountLines(Data, Size);
  const int Body = Grid.RowCount() - Grid.FixedRows();
  if (!AddRows) Check(Grid.RowCount() == RowsBefore, "rows added with AddRows off");
  else if (!Failed)
    Check(static_cast<size_t>(Body) == std::max<size_t>(Lines, RowsBefore - 1),
          "body rows differ from the file's lines");
  for (int r = Grid.FixedRows(); r < Grid.RowCount(); ++r) {
    auto* State = dynamic_cast<orvik::TOrvikCheckBoxState*>(Grid.Objects(1, r));
    Check(State != nullptr && State->Checked, "check-box state lost");
    Check(!Grid.CellView(1, r).empty(), "check-box cell without text");
    for (int c = 0; c < Grid.ColCount(); ++c) {
      std::string_view Text = Grid.CellView(c, r);
      Check(Text.find('\r') == std::string_view::npos && Text.find('\n') == std::string_view::npos,
            "line end inside a cell");
      Check(Text.find('\0') == std::string_view::npos, "zero character inside a cell");
      if (Leading && Grid.Objects(c, r) == nullptr)
        Check(Text.empty() || (Text[0] != ' ' && Text[0] != '\t'), "not stripped");
    }
  }

  // The written form is the cells, quoted, with commas and a CR per row.
  std::string Expected;
  for (int r = Grid.FixedRows(); r < Grid.RowCount(); ++r) {
    for (int c = 0; c < Grid.ColCount(); ++c) {
      Expected += '"';
      Expected += Grid.CellView(c, r);
      Expected += '"';
      if (c + 1 < Grid.ColCount()) Expected += ',';
    }
    Expected += '\r';
  }
  Grid.Columns()->SetDataFileName(SavePath);
  Grid.SaveCells();
  Check(vcl::ReadFileToString(SavePath) == Expected, "saved bytes differ from the cells");
  return Result;
}

// Made once, on the first input (the corpus replay of the normal build has no separate
// initialisation step).
void Initialize() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  vcl::Application->Initialize();
  DataFd = ::memfd_create("orvik-datafile", MFD_CLOEXEC);
  if (DataFd < 0) Die("memfd_create");
  DataPath = "/proc/self/fd/" + std::to_string(DataFd);
  char Pattern[] = "/tmp/orvik-datafile-fuzz-XXXXXX";
  if (::mkdtemp(Pattern) == nullptr) Die("mkdtemp");
  SaveDir = Pattern;
  SavePath = SaveDir + "/saved.txt";
  std::atexit([] {
    ::unlink(SavePath.c_str());
    ::rmdir(SaveDir.c_str());
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  Initialize();
  if (::ftruncate(DataFd, 0) != 0) Die("ftruncate");
  size_t Done = 0;
  while (Done < Size) {
    ssize_t Put = ::pwrite(DataFd, Data + Done, Size - Done, static_cast<off_t>(Done));
    if (Put <= 0) Die("pwrite");
    Done += static_cast<size_t>(Put);
  }
  const unsigned Threads = 2 + (Size > 0 ? Data[Size / 2] % 7u : 0u);
  // The sequential load scans one byte at a time; the parallel one with a build of the
  // scanner that the input picks among those the processor runs.
  const orvik::TScanPath Paths[] = {orvik::TScanPath::Plain, orvik::TScanPath::Sse2,
                                    orvik::TScanPath::Avx2};
  orvik::TScanPath Other = Paths[Size > 0 ? Data[0] % 3u : 2u];
  if (!orvik::ScanPathRuns(Other)) Other = orvik::TScanPath::Plain;
  for (int Mode = 0; Mode < 8; ++Mode) {
    const bool Leading = (Mode & 1) != 0, Trailing = (Mode & 2) != 0, AddRows = (Mode & 4) != 0;
    orvik::SetScanPath(orvik::TScanPath::Plain);
    const std::vector<std::string> Sequential = LoadOnce(Data, Size, Leading, Trailing, AddRows, 1);
    orvik::SetScanPath(Other);
    Check(Sequential == LoadOnce(Data, Size, Leading, Trailing, AddRows, Threads),
          "the parallel load differs from the sequential one");
  }
  return 0;
}
