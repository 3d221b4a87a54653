#pragma once
// Painting a fuzzed form, as orvik-render paints one: the input (a text or a binary form)
// is read with every registered class of the platform and the grid, and the root, when it
// is a control, is painted into a bitmap at the size it was saved with, limited to
// 256 x 256 so that a large form costs no more than a small one. Reading may fail only with
// the platform's errors; painting must not fail at all. Every form target runs its inputs
// through this where the build has the Qt layers, so that the sanitizers see the sums
// that painting a stored value makes.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "grid/OrvikGrd.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Graphics.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/Streams.h"

namespace fuzzing {

// A form that asks for more cells than this is refused by the grid's budget, as a larger
// one is in a program: the fuzzer then spends its time on what a form says rather than
// on allocating rows.
constexpr size_t kFuzzCellBudget = size_t{64} << 20;

inline void StartPainting() {
  static const bool Done = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vcl::Application->Initialize();
    orvik::TOrvikGrid::SetDefaultCellBudget(kFuzzCellBudget);
    // Referenced so that the grid's classes (registered from its own files) are linked in.
    static orvik::TOrvikGrid Keep(nullptr);
    return true;
  }();
  (void)Done;
}

inline void ReadAndPaint(const std::string& Data) {
  StartPainting();
  std::unique_ptr<vcl::TComponent> Root;
  try {
    vcl::TStringStream S(Data);
    Root.reset(vcl::ReadComponentFromStream(&S));
  } catch (const vcl::Exception&) {
    return;
  } catch (...) {
    __builtin_trap();
  }
  auto* Control = dynamic_cast<vcl::TControl*>(Root.get());
  if (Control == nullptr) return;
  const int W = std::clamp(Control->Width(), 1, 256);
  const int H = std::clamp(Control->Height(), 1, 256);
  Control->SetBounds(0, 0, W, H);
  vcl::TBitmap Bitmap;
  try {
    Control->PaintTo(&Bitmap);
  } catch (...) {
    __builtin_trap();
  }
  if (Bitmap.Width() != W || Bitmap.Height() != H) __builtin_trap();
}

}  // namespace fuzzing
