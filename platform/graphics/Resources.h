#pragma once
// Named resources: the bytes that a module carries with it (bitmaps, raw data). Each module
// has a table of (type, name, bytes) generated at build time from its resource files (see
// resources/OrvikResources.cmake) and registers it here: a statically linked library when
// the program starts, a loaded package through the package loader. The platform itself
// carries no resource and names no module's table.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

// One resource. The table that holds it lives for the whole program.
struct TResource {
  // "BITMAP" (a device-independent bitmap without file header), "RCDATA", "ICON" (an icon
  // file), "VERSION" (a version record)
  const char* Type;
  const char* Name;  // "STANDARD_CB_ON"
  const std::uint8_t* Data;
  std::size_t Size;
};

inline constexpr const char* RT_BITMAP = "BITMAP";
inline constexpr const char* RT_RCDATA = "RCDATA";
inline constexpr const char* RT_ICON = "ICON";
inline constexpr const char* RT_VERSION = "VERSION";

// Looks a resource up by type and name (both compared without regard to ASCII case) in
// the modules registered with RegisterResources, the last registered first. Returns null
// when there is none.
const TResource* FindResource(const std::string& Type, const std::string& Name);

// Adds another module's table (for instance one that an application generates with
// orvik_add_resources). Table must stay valid for the rest of the program; registering the
// same table twice has no further effect.
void RegisterResources(const TResource* Table, std::size_t Count);
// Takes a table that RegisterResources added out again (a package being unloaded).
void UnRegisterResources(const TResource* Table);

// A registered table, as RegisterResources got it.
struct TResourceTable {
  const TResource* Table;
  std::size_t Count;
};
// The registered tables, the last registered first (the order FindResource searches).
std::vector<TResourceTable> RegisteredResources();

}  // namespace vcl
