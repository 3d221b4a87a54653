#pragma once
// What both form targets check for one input.

#include <memory>
#include <string>

#include "fuzz/common/FuzzClasses.h"
#include "platform/streaming/Filer.h"

namespace fuzzing {

// Reads a form with the registered classes and writes it back; only the platform's own
// errors are expected.
inline void ReadAndWriteBack(const std::string& Data) {
  try {
    vcl::TStringStream S(Data);
    std::unique_ptr<vcl::TComponent> Root(vcl::ReadComponentFromStream(&S));
    vcl::TMemoryStream M;
    M.WriteComponent(Root.get());
    // What was written reads again.
    M.SetPosition(0);
    std::unique_ptr<vcl::TComponent> Again(vcl::ReadComponentFromStream(&M));
  } catch (const vcl::Exception&) {
  }
}

}  // namespace fuzzing
