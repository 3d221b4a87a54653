// The package's build-tag note (see PackageFile.h), compiled into every package with the
// build tag of the platform it was built for.

#include <cstdint>

#ifndef ORVIK_PACKAGE_TAG
#error "ORVIK_PACKAGE_TAG names the build; orvik_package_note defines it"
#endif

namespace {

constexpr std::uint32_t Align4(std::uint32_t N) { return (N + 3) & ~3u; }

// An ELF note: sizes and type, then the owner's name and the text, each padded to four.
struct TBuildNote {
  std::uint32_t NameSize = sizeof("Orvik");
  std::uint32_t TextSize = sizeof(ORVIK_PACKAGE_TAG);
  std::uint32_t Type = 1;
  char Name[Align4(sizeof("Orvik"))] = "Orvik";
  char Text[Align4(sizeof(ORVIK_PACKAGE_TAG))] = ORVIK_PACKAGE_TAG;
};

__attribute__((section(".note.orvik.build"), used, aligned(4))) const TBuildNote BuildNote{};

}  // namespace
