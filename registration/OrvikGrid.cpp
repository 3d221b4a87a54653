// OrvikGrid: the package's main unit. It hands the loader the package's entry record; its
// load and unload entry points have nothing to do, since no unit of the package sets
// anything up or tears anything down.

#include <cstddef>

#include "platform/controls/Forms.h"
#include "platform/designer/DesignIntf.h"
#include "registration/Orvik32.h"

#ifndef ORVIK_BUILD_TAG
#error "ORVIK_BUILD_TAG names the build; registration/CMakeLists.txt defines it"
#endif

namespace vcl {
// The package's resource table, generated from resources/ into this library.
const TResource* OrvikGridResources(std::size_t& Count);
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
    E.Name = "OrvikGrid";
    E.Application = vcl::Application;
    E.Resources = vcl::OrvikGridResources(E.ResourceCount);
    E.Load = &LoadPackage;
    E.Unload = &UnloadPackage;
    E.Register = &orvik::Register;
    return E;
  }();
  return &Entry;
}
