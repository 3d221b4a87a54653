// LoadCells on helper threads against LoadCells on the calling thread alone: for every file
// of a table of awkward ones and every grid set-up, both must leave the same grid (row
// count, texts, check-box states, pictures, the application's objects) and raise the same
// error. The parallel loads cut even these small files into blocks at many places, so
// that block edges fall inside quotes, between a CR and its LF, inside picture references
// and on empty lines.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "grid/OrvikGrd.h"
#include "grid/private/DataFileScan.h"
#include "platform/controls/Forms.h"
#include "tests/orvik_grid/GridTestUtil.h"

using namespace orvik;
using namespace orvik_test;

namespace {

class TLoadGrid : public TTestGrid {
public:
  using TOrvikGrid::SetLoadThreads;
};

// An object of the application's own in a cell: the load leaves it and its text alone.
class TAppObject : public vcl::TObject {};

// Everything a load leaves that the two paths must agree on.
struct TOutcome {
  std::string Error;  // the error's message, empty when none
  int RowCount = 0;
  std::vector<std::string> Cells;  // per cell: text, then what its object slot holds

  bool operator==(const TOutcome&) const = default;
};

std::string ObjectKind(const TOrvikGrid& Grid, int c, int r, const vcl::TObject* App) {
  const vcl::TObject* Object = Grid.Objects(c, r);
  if (Object == nullptr) return "";
  if (Object == App) return " [app]";
  if (const auto* State = dynamic_cast<const TOrvikCheckBoxState*>(Object))
    return State->Checked ? " [on]" : " [off]";
  if (const auto* Picture = dynamic_cast<const vcl::TPicture*>(Object))
    return Picture->Graphic() == nullptr ? " [empty picture]"
                                         : " [picture " + std::to_string(Picture->Width()) + "x" +
                                               std::to_string(Picture->Height()) + "]";
  return " [other]";
}

// The grid set-ups: columns, rows, settings and cell contents before the load.
struct TSetup {
  const char* Name;
  bool CheckBoxes;  // column 1 is a check-box column
  bool AddRows;
  bool Strip;  // both strip settings
  int RowCount;
  bool AppObject;  // row 5 holds an application's object in column 3, with text
};

const TSetup Setups[] = {
    {"plain, rows added", false, true, true, 3, false},
    {"plain, fixed rows", false, false, true, 40, false},
    {"check boxes, rows added", true, true, true, 2, false},
    {"check boxes, no strip", true, true, false, 12, false},
    {"application object", true, true, true, 30, true},
    {"application object, fixed rows", false, false, false, 9, true},
};

class ParallelLoadTest : public ::testing::Test {
protected:
  void SetUp() override { vcl::Application->Initialize(); }
  // Loads Bytes into a fresh grid set up as S, with the load plan given, and returns what
  // it leaves.
  TOutcome Load(const TSetup& S, const std::string& Bytes, bool Parallel, unsigned Threads) {
    WriteFile(Dir.File("data.txt"), Bytes);
    TLoadGrid Grid;
    Grid.SetColCount(4);
    Grid.SetRowCount(S.RowCount);
    if (S.CheckBoxes) AddColumns(Grid, {{ctNone, false}, {ctCheckBox, true}});
    Grid.Loaded();
    Grid.Columns()->SetAddRows(S.AddRows);
    Grid.Columns()->SetStripLeading(S.Strip);
    Grid.Columns()->SetStripTrailing(S.Strip);
    Grid.Columns()->SetDataFileName(Dir.File("data.txt"));
    for (int r = 1; r < Grid.RowCount(); ++r) Grid.SetCells(2, r, "before");
    auto App = std::make_unique<TAppObject>();
    if (S.AppObject && Grid.RowCount() > 5) {
      Grid.SetObjects(3, 5, App.get());
      Grid.SetCells(3, 5, "app text");
    }
    if (Parallel) Grid.SetLoadThreads(0, 1, Threads);
    else Grid.SetLoadThreads(static_cast<size_t>(-1), 1, 1);
    TOutcome Out;
    try {
      Grid.LoadCells();
    } catch (const vcl::Exception& E) {
      Out.Error = E.Message();
    }
    Grid.CheckStore();
    Out.RowCount = Grid.RowCount();
    for (int r = 0; r < Grid.RowCount(); ++r)
      for (int c = 0; c < Grid.ColCount(); ++c)
        Out.Cells.push_back(std::to_string(c) + "," + std::to_string(r) + ": " + Grid.Cells(c, r) +
                            ObjectKind(Grid, c, r, App.get()));
    // The grid frees pictures and check-box states; the application frees its own.
    for (int r = 0; r < Grid.RowCount(); ++r)
      if (Grid.Objects(3, r) == App.get()) Grid.SetObjects(3, r, nullptr);
    return Out;
  }

  // Every set-up, every build of the byte scanner that this processor runs, every thread
  // count: the load leaves what the sequential load with the one-byte-at-a-time scanner
  // does.
  void ExpectSameAsSequential(const std::string& Bytes,
                              std::initializer_list<unsigned> ThreadCounts = {2u, 3u, 4u, 7u,
                                                                              16u}) {
    const TScanPath Before = SetScanPath(TScanPath::Plain);
    for (const TSetup& S : Setups) {
      SetScanPath(TScanPath::Plain);
      const TOutcome Sequential = Load(S, Bytes, false, 1);
      for (const TScanPath Path : {TScanPath::Plain, TScanPath::Sse2, TScanPath::Avx2}) {
        if (!ScanPathRuns(Path)) continue;
        SetScanPath(Path);
        for (unsigned Threads : ThreadCounts) {
          if (Threads == 1 && Path == TScanPath::Plain) continue;
          const TOutcome Other = Load(S, Bytes, Threads > 1, Threads);
          const std::string Where = std::string(S.Name) + ", " + PathName(Path) + ", " +
                                    std::to_string(Threads) + " threads";
          EXPECT_EQ(Other.Error, Sequential.Error) << Where;
          EXPECT_EQ(Other.RowCount, Sequential.RowCount) << Where;
          EXPECT_EQ(Other.Cells, Sequential.Cells) << Where;
        }
      }
    }
    SetScanPath(Before);
  }

  static const char* PathName(TScanPath Path) {
    return Path == TScanPath::Plain ? "plain" : Path == TScanPath::Sse2 ? "SSE2" : "AVX2";
  }

  TTempDir Dir;
};

// Lines of many lengths, so that block edges land everywhere within them.
std::string Lines(int Count, const std::string& End, const std::function<std::string(int)>& Line) {
  std::string Bytes;
  for (int i = 0; i < Count; ++i) Bytes += Line(i) + End;
  return Bytes;
}

struct TFileCase {
  const char* Name;
  std::function<std::string(const TTempDir&)> Bytes;
};

const TFileCase FileCases[] = {
    {"CR LF line ends",
     [](const TTempDir&) {
       return Lines(60, "\r\n", [](int i) {
         return std::to_string(i) + ",  x" + std::string(static_cast<size_t>(i % 9), 'y') + " ,z";
       });
     }},
    {"CR, LF and CR LF mixed, empty lines, no last line end",
     [](const TTempDir&) {
       std::string B;
       const char* Ends[] = {"\r", "\n", "\r\n", "\r\r", "\n\n", "\r\n\r\n"};
       for (int i = 0; i < 50; ++i) B += "a" + std::to_string(i) + ",b" + Ends[i % 6];
       return B + "last,line";
     }},
    {"quotes with commas, braces and unclosed quotes",
     [](const TTempDir&) {
       return Lines(45, "\r", [](int i) {
         switch (i % 5) {
           case 0: return std::string("\"a, b {c}\",\"d\"\"e\",f");
           case 1: return std::string("ab\"c,d\"e, \"  \" ,x");
           case 2: return std::string("\"open, to the end ") + std::to_string(i);
           case 3: return std::string(",,,,,,more,than,columns");
           default: return std::string("\"\",\"\",\"\"");
         }
       });
     }},
    {"zero characters, tabs, control bytes and long lines",
     [](const TTempDir&) {
       std::string B;
       for (int i = 0; i < 30; ++i) {
         B += "\tx" + std::to_string(i) + std::string(1, '\0') + "hidden,more\r";
         B += std::string(static_cast<size_t>(100 + 97 * i), 'L') + ",\x01\x1f," + "end\r\n";
       }
       return B;
     }},
    {"pictures, missing pictures and picture edge cases",
     [](const TTempDir& Dir) {
       MakePicture(Dir.File("p.png"), 5, 2);
       MakePicture(Dir.File("q.png"), 7, 1);
       const std::string P = Dir.File("p.png"), Q = Dir.File("q.png");
       return Lines(48, "\r\n", [&](int i) {
         switch (i % 8) {
           case 0: return "{" + P + "}caption,b";
           case 1: return "a,{" + P + "}";  // a picture alone gets " "
           case 2: return "a,{ " + P + "\t}two,{" + P + "}{" + Q + "}c";  // second in a cell
           case 3: return "{" + Dir.File("missing.png") + "}not there,b";
           case 4: return "x,y,z,{" + P;             // unclosed at the line's end
           case 5: return "before{" + P + "}after";  // the caption starts the path
           case 6: return "\"{" + P + "}\",quoted";  // no reference inside quotes
           default: return std::string("plain,") + std::to_string(i);
         }
       });
     }},
    {"a picture that fails in the middle, after one that loaded in the same line",
     [](const TTempDir& Dir) {
       MakePicture(Dir.File("p.png"));
       WriteFile(Dir.File("bad.png"), "this is no picture");
       return Lines(70, "\r", [&](int i) {
         if (i == 37) return "{" + Dir.File("p.png") + "}ok,x,{" + Dir.File("bad.png") + "}y,z";
         if (i % 6 == 0) return "{" + Dir.File("p.png") + "}r" + std::to_string(i);
         return "row " + std::to_string(i) + ",b,c,d";
       });
     }},
    {"a picture of a kind that is not known, near the start",
     [](const TTempDir& Dir) {
       WriteFile(Dir.File("picture.xyz"), "data");
       return Lines(40, "\n", [&](int i) {
         const std::string N = std::to_string(i);
         return i == 2 ? "{" + Dir.File("picture.xyz") + "}" : "n" + N + ",b,c,d" + N;
       });
     }},
    {"only line ends", [](const TTempDir&) { return std::string("\r\n\r\n\n\r\r\n\n\n\r"); }},
    {"event bytes on every side of a 64-byte step, bytes above 127",
     [](const TTempDir&) {
       // Lines of every length mod 64 put each event (and a CR before its LF) at each place
       // of a 64-byte step.
       return Lines(140, "\r\n", [](int i) {
         const std::string Pad(static_cast<size_t>(i), i % 3 == 0 ? 'a' : '\x8d');
         return Pad + ",\"q, " + Pad + "\"\"x\"," + Pad + "\xff{" + Pad + "},\x0d\x80" + Pad;
       });
     }},
    {"a long stretch of zero bytes",
     [](const TTempDir&) { return std::string(size_t{300} << 10, '\0') + "\r\nafter,zeros\r\n"; }},
    {"zero bytes only", [](const TTempDir&) { return std::string(size_t{200} << 10, '\0'); }},
    {"long lines, longer than a thread's share of the file",
     [](const TTempDir&) {
       std::string B;
       for (int i = 0; i < 5; ++i)
         B += std::string(size_t{40} << 10, static_cast<char>('a' + i)) + ",x," +
              std::string(size_t{30} << 10, ' ') + "y" + (i % 2 ? "\n" : "\r");
       return B + std::string(size_t{90} << 10, 'z');  // and no end to the last
     }},
    {"one line without an end", [](const TTempDir&) { return std::string("only, line"); }},
};

void PrintTo(const TFileCase& Case, std::ostream* Out) { *Out << Case.Name; }

class ParallelLoadFiles : public ParallelLoadTest,
                          public ::testing::WithParamInterface<TFileCase> {};

TEST_P(ParallelLoadFiles, LeavesWhatTheSequentialLoadLeaves) {
  ExpectSameAsSequential(GetParam().Bytes(Dir), {1u, 2u, 3u, 4u, 7u, 16u});
}

INSTANTIATE_TEST_SUITE_P(Files, ParallelLoadFiles, ::testing::ValuesIn(FileCases),
                         [](const ::testing::TestParamInfo<TFileCase>& Info) {
                           // The case's number and the start of its name: a test list
                           // (ctest's) stays readable in a terminal.
                           std::string Name = std::to_string(Info.index) + "_";
                           for (const char* C = Info.param.Name; *C && Name.size() < 32; ++C)
                             Name += std::isalnum(static_cast<unsigned char>(*C)) ? *C : '_';
                           return Name;
                         });

// A file large enough for the default plan (2 MiB), with pictures, loads as it does on one
// thread; a second load of it into the same grid replaces what the first left.
TEST_F(ParallelLoadTest, LargeFileWithTheDefaultPlan) {
  MakePicture(Dir.File("p.png"));
  const std::string Bytes = Lines(70000, "\r\n", [&](int i) {
    return i % 1000 == 3 ? "{" + Dir.File("p.png") + "}pic," + std::to_string(i)
                         : std::to_string(i) + ",\"quoted, text\",  blanks  ,tail";
  });
  ASSERT_GT(Bytes.size(), size_t{2} << 20);
  WriteFile(Dir.File("big.txt"), Bytes);
  TOutcome Outcomes[2];
  for (int Pass = 0; Pass < 2; ++Pass) {
    TLoadGrid Grid;
    Grid.SetColCount(4);
    Grid.SetRowCount(2);
    Grid.SetFixedRows(1);
    Grid.Columns()->SetDataFileName(Dir.File("big.txt"));
    if (Pass == 0) Grid.SetLoadThreads(static_cast<size_t>(-1), 1, 1);
    Grid.LoadCells();
    if (Pass == 1) Grid.LoadCells();
    Grid.CheckStore();
    Outcomes[Pass].RowCount = Grid.RowCount();
    for (int r = 0; r < Grid.RowCount(); ++r)
      for (int c = 0; c < Grid.ColCount(); ++c)
        Outcomes[Pass].Cells.push_back(Grid.Cells(c, r) + ObjectKind(Grid, c, r, nullptr));
  }
  EXPECT_EQ(Outcomes[0].RowCount, 70001);
  EXPECT_TRUE(Outcomes[0] == Outcomes[1]);
}

}  // namespace
