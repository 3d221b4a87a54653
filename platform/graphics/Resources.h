#pragma once
// Named resources: the bytes that a module carries with it (bitmaps, raw data). Each module
// has a table of (type, name, bytes) generated at build time from its resource files; the
// package's own table comes from resources/ (see resources/OrvikResources.cmake).

#include <cstddef>
#include <cstdint>
#include <string>

namespace vcl {

// One resource. The table that holds it lives for the whole program.
struct TResource {
  // "BITMAP" (a device-independent bitmap without file header), "RCDATA", "ICON" (an icon
  // file), "VERSION" (a version record)
  const char* Type;
  const char* Name;     // "STANDARD_CB_ON"
  const std::uint8_t* Data;
  std::size_t Size;
};

inline constexpr const char* RT_BITMAP = "BITMAP";
inline constexpr const char* RT_RCDATA = "RCDATA";
inline constexpr const char* RT_ICON = "ICON";
inline constexpr const char* RT_VERSION = "VERSION";

// Looks a resource up by type and name (both compared without regard to ASCII case) in
// the modules registered with RegisterResources, the last registered first, and then in
// the package's own table. Returns null when there is none.
const TResource* FindResource(const std::string& Type, const std::string& Name);

// Adds another module's table (for instance one that an application generates with
// orvik_add_resources). Table must stay valid for the rest of the program; registering the
// same table twice has no further effect.
void RegisterResources(const TResource* Table, std::size_t Count);
// Takes a table that RegisterResources added out again (a package being unloaded).
void UnRegisterResources(const TResource* Table);

// The package's own table, generated from resources/ into the orvik_resources library.
const TResource* PackageResources(std::size_t& Count);

}  // namespace vcl
