// Text form files: text -> binary -> text -> binary must give the same bytes, errors are
// EParserError with a line and column inside the text, and reading fails only with the
// platform's errors.
// Where the build has the Qt layers, the input is also read with every class and painted
// (fuzz/common/PaintForm.h).

#include <cstdint>
#include <string>

#include "fuzz/common/FormChecks.h"
#ifdef ORVIK_FUZZ_PAINT
#include "fuzz/common/PaintForm.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
#ifdef ORVIK_FUZZ_PAINT
  fuzzing::StartPainting();  // before anything reads a control or a grid
#endif
  fuzzing::RegisterFuzzClasses();
  std::string In(reinterpret_cast<const char*>(Data), Size);
  try {
    vcl::TStringStream Text(In), Bin;
    vcl::ObjectTextToBinary(&Text, &Bin);
    Bin.SetPosition(0);
    vcl::TStringStream Text2, Bin2;
    vcl::ObjectBinaryToText(&Bin, &Text2);
    Text2.SetPosition(0);
    vcl::ObjectTextToBinary(&Text2, &Bin2);
    if (Bin.DataString() != Bin2.DataString()) __builtin_trap();
  } catch (const vcl::EParserError& E) {
    if (E.Line() < 1 || E.Column() < 1 || E.Line() > static_cast<int>(Size) + 1) __builtin_trap();
  } catch (const vcl::Exception&) {
  }
  fuzzing::ReadAndWriteBack(In);
#ifdef ORVIK_FUZZ_PAINT
  fuzzing::ReadAndPaint(In);
#endif
  return 0;
}
