// The package's resource table in a program that links the library: registered with the
// platform's resource lookup when the program starts, so the grid finds its check-box
// images by name and the platform never names this table.

#include <cstddef>

#include "platform/graphics/Resources.h"

namespace vcl {
// Generated from this folder's files (see CMakeLists.txt).
const TResource* OrvikGridResources(std::size_t& Count);
}  // namespace vcl

namespace {

void RegisterOrvikGridResources() {
  std::size_t Count = 0;
  const vcl::TResource* Table = vcl::OrvikGridResources(Count);
  vcl::RegisterResources(Table, Count);
}

// Registered while the program starts: the layer is linked whole, so this unit is in every
// program that links it.
const bool ResourcesRegistered = (RegisterOrvikGridResources(), true);

}  // namespace
