// Small packages that the loader must refuse, built from this one file:
//   TEST_PACKAGE_TAG        the build tag it carries (another build's)
//   TEST_PACKAGE_NO_ENTRY   it exports no entry point at all
//   TEST_PACKAGE_FAILS      its Register raises
// (and one built without the build-tag note). The one of another build ends the program
// as soon as it is opened, as a package built with the sanitizers does in a plain host:
// the loader must refuse it from its file alone.
// Each registers a class of its own while it is opened, as any package does, which the
// loader must forget again when it refuses the package.

#include <cstdlib>

#include "platform/controls/Forms.h"
#include "platform/designer/DesignIntf.h"
#include "platform/streaming/TypInfo.h"

namespace {

class TTestPackageThing : public vcl::TComponent {
public:
  using vcl::TComponent::TComponent;
};

const bool Registered = [] {
#ifdef TEST_PACKAGE_TAG
  std::abort();
#endif
  vcl::RegisterPublished<TTestPackageThing, vcl::TComponent>();
  vcl::RegisterClass<TTestPackageThing>();
  return true;
}();

[[maybe_unused]] void Register() {
#ifdef TEST_PACKAGE_FAILS
  vcl::RegisterComponents("Refused", {vcl::ClassInfoOf<TTestPackageThing>()});
  throw vcl::Exception("no room on the palette");
#endif
}

}  // namespace

#ifndef TEST_PACKAGE_NO_ENTRY
extern "C" __attribute__((visibility("default"))) const vcl::TPackageEntry* OrvikPackageEntry() {
  static const vcl::TPackageEntry Entry = [] {
    vcl::TPackageEntry E{};
    E.Size = sizeof(vcl::TPackageEntry);
#ifdef TEST_PACKAGE_TAG
    E.BuildTag = TEST_PACKAGE_TAG;
#else
    E.BuildTag = vcl::PlatformBuildTag();
#endif
    E.Name = "TestPackage";
    E.Application = vcl::Application;
    E.Register = &Register;
    return E;
  }();
  return &Entry;
}
#endif
