// A component holding 1,000 column definitions, written and read in both encodings.
// Binary and text run side by side in one program, so each is read against the other;
// "Convert" isolates the text conversion from the filer work. ReadOwnedComponents reads
// a root owning many components at two counts: where the time per component differs,
// reading costs more than linear time.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "column_model/OrvikCol.h"
#include "platform/streaming/Filer.h"

using namespace vcl;
using namespace orvik;

namespace {

// The streaming root of the benchmarks: it owns one column collection for its whole life and
// publishes it as a property. Columns() lends the pointer; the holder keeps ownership.
class TBenchHolder : public TComponent {
public:
  using TComponent::TComponent;
  TColumns* Columns() const { return FColumns.get(); }

private:
  std::unique_ptr<TColumns> FColumns = std::make_unique<TColumns>();
};

// Runs as a static initialiser, before main starts a benchmark, so the class and its property are
// registered by the first write or read. The property has a getter only, so the holder's
// collection object is not replaced through it.
const bool Registered = [] {
  RegisterPublished<TBenchHolder, TComponent>(
      TPropList{ObjectProp("Columns", &TBenchHolder::Columns)});
  RegisterClass<TBenchHolder>();
  return true;
}();

constexpr int Definitions = 1000;

std::unique_ptr<TBenchHolder> MakeHolder() {
  auto H = std::make_unique<TBenchHolder>(nullptr);
  H->SetName("Grid1");
  for (int I = 0; I < Definitions; ++I) {
    // C is gone at the end of each pass, so this loop relies on Add not keeping the pointer it is
    // given.
    TColumn C;
    C.Lines()->Add("Column " + std::to_string(I));
    if (I % 3 == 0) C.Lines()->Add("second line");
    C.SetTitleAlignment(static_cast<TAlignment>(I % 3));
    // Even columns each get a colour of their own: column 2 has 0x00102032, column 998 has
    // 0x00102416. Odd columns share clWindow.
    C.SetColumnColor(I % 2 ? clWindow : static_cast<TColor>(0x00102030 + I));
    C.TitleFont()->SetStyle(TFontStyles{fsBold});
    C.SetInnerBevel(bvLowered);
    C.SetControlType(I % 4 == 0 ? ctCheckBox : ctNone);
    H->Columns()->Add(&C);
  }
  return H;
}

std::string BinaryForm(TComponent* Root) {
  TMemoryStream M;
  M.WriteComponent(Root);
  return M.Data();
}

std::string TextForm(TComponent* Root) {
  TStringStream S;
  WriteComponentToStream(&S, Root, sofText);
  return S.DataString();
}

void BM_WriteBinary(benchmark::State& State) {
  auto H = MakeHolder();
  size_t Bytes = 0;
  for (auto _ : State) {
    // A new stream for each pass starts empty, so Bytes is the size of one form and not a running
    // total; making and freeing it is part of the measured time.
    TMemoryStream M;
    M.WriteComponent(H.get());
    Bytes = M.Data().size();
    benchmark::DoNotOptimize(M.Memory());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Bytes));
  State.counters["bytes"] = static_cast<double>(Bytes);
}

void BM_WriteText(benchmark::State& State) {
  auto H = MakeHolder();
  size_t Bytes = 0;
  for (auto _ : State) {
    TStringStream S;
    WriteComponentToStream(&S, H.get(), sofText);
    Bytes = S.DataString().size();
    benchmark::DoNotOptimize(S.Memory());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Bytes));
  State.counters["bytes"] = static_cast<double>(Bytes);
}

// Reads the 1,000 definitions back from a form written by MakeForm.
void ReadForm(benchmark::State& State, std::string (*MakeForm)(TComponent*)) {
  std::string Data = MakeForm(MakeHolder().get());
  // One holder takes every pass. If a read added to the columns already there, two passes would
  // leave 2,000 and the check after the loop would report an error.
  TBenchHolder Into(nullptr);
  for (auto _ : State) {
    TStringStream S(Data);
    ReadComponentFromStream(&S, &Into);
    benchmark::DoNotOptimize(Into.Columns()->Count());
  }
  if (Into.Columns()->Count() != Definitions) State.SkipWithError("wrong count");
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Data.size()));
}

void BM_ReadBinary(benchmark::State& State) { ReadForm(State, BinaryForm); }
void BM_ReadText(benchmark::State& State) { ReadForm(State, TextForm); }

void BM_ConvertBinaryToText(benchmark::State& State) {
  std::string Data = BinaryForm(MakeHolder().get());
  for (auto _ : State) {
    TStringStream In(Data), Out;
    ObjectBinaryToText(&In, &Out);
    benchmark::DoNotOptimize(Out.Memory());
  }
  // The rate counts input bytes only. Here that is the binary form, in the opposite benchmark the
  // text form, so compare the two by time rather than by rate.
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Data.size()));
}

void BM_ConvertTextToBinary(benchmark::State& State) {
  std::string Data = TextForm(MakeHolder().get());
  for (auto _ : State) {
    TStringStream In(Data), Out;
    ObjectTextToBinary(&In, &Out);
    benchmark::DoNotOptimize(Out.Memory());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Data.size()));
}

// A root owning N named components, read from its binary form. Names are found by index;
// each insertion still tells every component the root owns (the platform's notification
// of an insert), which grows with N.
void BM_ReadOwnedComponents(benchmark::State& State) {
  const int Count = static_cast<int>(State.range(0));
  std::string Text = "object Root: TBenchHolder\n";
  for (int I = 0; I < Count; ++I)
    Text += "  object Part" + std::to_string(I) + ": TComponent\n  end\n";
  Text += "end\n";
  TStringStream In(Text), Binary;
  ObjectTextToBinary(&In, &Binary);
  for (auto _ : State) {
    TBenchHolder Into(nullptr);
    TStringStream S(Binary.DataString());
    ReadComponentFromStream(&S, &Into);
    if (Into.ComponentCount() != Count) State.SkipWithError("wrong count");
  }
  State.SetItemsProcessed(State.iterations() * Count);
}

BENCHMARK(BM_ReadOwnedComponents)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBinary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBinary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertBinaryToText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertTextToBinary)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
