// The program's own resource table in the shared platform library: empty. Packages bring
// their resources with them and the loader registers them (see platform/designer).

#include <cstddef>

#include "platform/graphics/Resources.h"

namespace vcl {

const TResource* PackageResources(std::size_t& Count) {
  Count = 0;
  return nullptr;
}

}  // namespace vcl
