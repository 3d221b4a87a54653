// Form files painted, as orvik-render paints them: the input (a text or a binary form) is
// read with every class of the platform and the grid, and the root, when it is a control,
// is painted into a bitmap at the size it was saved with, limited to 256 x 256 so that
// a large form costs no more than a small one. Reading may fail only with the platform's
// errors; painting must not fail at all.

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

namespace {

void Initialize() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  vcl::Application->Initialize();
  // Referenced so that the grid's classes (registered from its own files) are linked in.
  static orvik::TOrvikGrid Keep(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  Initialize();
  std::unique_ptr<vcl::TComponent> Root;
  try {
    vcl::TStringStream S(std::string(reinterpret_cast<const char*>(Data), Size));
    Root.reset(vcl::ReadComponentFromStream(&S));
  } catch (const vcl::Exception&) {
    return 0;
  }
  auto* Control = dynamic_cast<vcl::TControl*>(Root.get());
  if (Control == nullptr) return 0;
  const int W = std::clamp(Control->Width(), 1, 256);
  const int H = std::clamp(Control->Height(), 1, 256);
  Control->SetBounds(0, 0, W, H);
  vcl::TBitmap Bitmap;
  Control->PaintTo(&Bitmap);
  if (Bitmap.Width() != W || Bitmap.Height() != H) __builtin_trap();
  return 0;
}
