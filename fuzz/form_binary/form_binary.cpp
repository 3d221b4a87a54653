// Binary form files: conversion to text must be stable (binary -> text -> binary -> text
// gives the same text), and reading must fail only with the platform's errors.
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
    vcl::TStringStream Bin(In), Text;
    vcl::ObjectBinaryToText(&Bin, &Text);
    Text.SetPosition(0);
    vcl::TStringStream Bin2, Text2;
    vcl::ObjectTextToBinary(&Text, &Bin2);
    Bin2.SetPosition(0);
    vcl::ObjectBinaryToText(&Bin2, &Text2);
    if (Text.DataString() != Text2.DataString()) __builtin_trap();
  } catch (const vcl::Exception&) {
  }
  fuzzing::ReadAndWriteBack(In);
#ifdef ORVIK_FUZZ_PAINT
  fuzzing::ReadAndPaint(In);
#endif
  return 0;
}
