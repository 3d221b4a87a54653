// OrvikStandard: the standard package's main unit. It hands the loader the package's entry
// record. The controls it registers live in the platform's own libraries, so loading and
// unloading it set up and tear down nothing.

#include <cstddef>

#include "platform/controls/Forms.h"
#include "platform/designer/DesignIntf.h"
#include "platform/standard_package/StdReg.h"

#ifndef ORVIK_BUILD_TAG
#error "ORVIK_BUILD_TAG names the build; platform/standard_package/CMakeLists.txt defines it"
#endif

namespace vcl {
// The package's resource table (palette glyphs, description, package information),
// generated from this folder into the library.
const TResource* OrvikStandardResources(std::size_t& Count);
}  // namespace vcl

namespace {

void LoadPackage() {}
void UnloadPackage() {}

}  // namespace

extern "C" __attribute__((visibility("default"))) const vcl::TPackageEntry* OrvikPackageEntry() {
  static const vcl::TPackageEntry Entry = [] {
    vcl::TPackageEntry E{};
    E.Size = sizeof(vcl::TPackageEntry);
    E.BuildTag = ORVIK_BUILD_TAG;
    E.Name = "OrvikStandard";
    E.Application = vcl::Application;
    E.Resources = vcl::OrvikStandardResources(E.ResourceCount);
    E.Load = &LoadPackage;
    E.Unload = &UnloadPackage;
    E.Register = &vcl::RegisterStandardComponents;
    return E;
  }();
  return &Entry;
}
