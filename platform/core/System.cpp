// The root class's run-time names.

#include "platform/core/System.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace vcl {

std::string ClassNameOf(const std::type_info& info) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : info.name();
  // Drop the namespace qualifiers of the class itself, not those inside template
  // arguments: "vcl::Set<vcl::TFontStyle, 4u>" keeps its arguments as they are.
  std::string::size_type limit = name.find('<');
  std::string::size_type cut = name.rfind("::", limit == std::string::npos ? name.size() : limit);
  if (cut != std::string::npos && (limit == std::string::npos || cut < limit))
    name.erase(0, cut + 2);
  return name;
}

std::string TObject::ClassName() const { return ClassNameOf(typeid(*this)); }

}  // namespace vcl
