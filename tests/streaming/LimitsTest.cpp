// Hostile sizes in a form read: values beyond what the platform holds are refused before
// anything is allocated, with the property and the value named, and an allocation that
// fails inside a read is EOutOfMemory with everything the read made freed again.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/streaming/Filer.h"
#include "tests/common/MemoryLimit.h"
#include "tests/streaming/TestComponents.h"

using namespace vcl;
using namespace streamtest;
using namespace std::string_literals;

namespace {

// A stream that claims Size bytes and reads as Head followed by zero bytes, holding
// nothing more: a reader that trusted a length would allocate it.
class TClaimingStream : public TStream {
public:
  TClaimingStream(std::string Head, int64_t Size) : FHead(std::move(Head)), FSize(Size) {}
  int64_t Read(void* Buffer, int64_t Count) override {
    const int64_t N = std::max<int64_t>(0, std::min(Count, FSize - FPos));
    char* Out = static_cast<char*>(Buffer);
    for (int64_t I = 0; I < N; ++I) {
      const int64_t At = FPos + I;
      Out[I] = At < static_cast<int64_t>(FHead.size()) ? FHead[static_cast<size_t>(At)] : '\0';
    }
    FPos += N;
    return N;
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override {
    FPos = Origin == soBeginning ? Offset : Origin == soCurrent ? FPos + Offset : FSize + Offset;
    return FPos;
  }
  int64_t Size() override { return FSize; }

private:
  std::string FHead;
  int64_t FSize;
  int64_t FPos = 0;
};

std::string LittleEndian32(uint32_t V) {
  std::string B(4, '\0');
  std::memcpy(B.data(), &V, 4);
  return B;
}

}  // namespace

// The stream really is long enough for these lengths; the reader still must not take them.
TEST(ReaderLimits, StringsBeyondTheLimitAreRefusedWhateverTheStreamHolds) {
  const uint32_t Length = 0xC0000000u;  // 3 GiB
  for (const std::string& Kind : {"S"s, "B"s}) {
    TClaimingStream S(Kind + LittleEndian32(Length), int64_t{1} << 33);
    TReader R(&S);
    try {
      R.SkipValue();
      FAIL() << Kind;
    } catch (const EReadError& E) {
      EXPECT_EQ(E.Message(),
                "Invalid property value (a string of 3221225472 bytes, beyond the "
                "limit of 2147483647)")
          << Kind;
    }
  }
}

// A font height the canvas cannot hold, in a text form: the read error names the property,
// the value and where it stood; the form read into stays as it was.
TEST(ReaderLimits, AValueTheSetterRefusesNamesThePropertyAndTheValue) {
  RegisterTestClasses();
  const int LiveBefore = LiveItems();
  TStringStream S(
      "object Form1: TTestForm\n"
      "  object First: TItem\n"
      "    Font.Height = 2147483647\n"
      "  end\n"
      "end\n");
  try {
    std::unique_ptr<TComponent> Read(ReadComponentFromStream(&S));
    FAIL();
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message(),
              "Error reading First.Font.Height: Font height 2147483647 is beyond the limit of "
              "16384 pixels (line 3, column 5)");
  }
  EXPECT_EQ(LiveItems(), LiveBefore);
}

// Reading a string that the memory left cannot hold: EOutOfMemory naming the property, the
// components the read made freed, a root passed in keeping what it had.
TEST(ReaderLimits, AnAllocationThatFailsInAReadIsEOutOfMemory) {
  if (!orvik_test::AddressLimitWorks)
    GTEST_SKIP() << "an address-space limit cannot work beside AddressSanitizer's shadow memory";
  RegisterTestClasses();
  constexpr size_t Huge = size_t{96} << 20;
  std::string Form;
  {
    TTestForm F(nullptr);
    F.SetName("Form1");
    F.SetCaption("kept");
    auto* A = new TItem(&F);
    A->SetName("First");
    A->SetParentComponent(&F);
    A->SetCaption(std::string(Huge, 'x'));
    TMemoryStream M;
    M.WriteComponent(&F);
    Form = M.Data();
  }
  TStringStream S(Form);
  // Codes: 0 as expected, 1 no error, 2 another error, 3 a wrong message, 4 not freed,
  // 5 the root changed.
  const int Code = orvik_test::RunWithAddressLimit(size_t{48} << 20, [&]() -> int {
    TTestForm Root(nullptr);
    Root.SetCaption("kept");
    const int LiveBefore = LiveItems();
    try {
      TReader R(&S);
      R.ReadRootComponent(&Root);
      return 1;
    } catch (const EOutOfMemory& E) {
      if (E.Message().rfind("Not enough memory to read First.Caption (at byte ", 0) != 0) return 3;
    } catch (...) {
      return 2;
    }
    if (LiveItems() != LiveBefore) return 4;
    if (Root.Caption() != "kept" || Root.First != nullptr) return 5;
    return 0;
  });
  EXPECT_EQ(Code, 0);
}
