/*
 * Keeps one process-wide list of resource tables and answers lookups by scanning it linearly.
 * Registering appends to the list and lookups walk it backwards, so a later table hides an equal
 * type and name in an earlier one. Only pointers are stored, so resource bytes are never copied.
 */
#include "platform/graphics/Resources.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace vcl {

namespace {

struct Module {
  const TResource* Table;
  std::size_t Count;
};

// Built on the first call, so static initialisers in other source files can register tables in
// whatever order they run.
std::vector<Module>& Registered() {
  static std::vector<Module> modules;
  return modules;
}

// Bytes outside A-Z must match exactly, whatever the locale.
bool SameAscii(const char* A, const std::string& B) {
  std::size_t n = std::strlen(A);
  if (n != B.size()) return false;
  for (std::size_t i = 0; i < n; ++i) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    if (lower(static_cast<unsigned char>(A[i])) != lower(static_cast<unsigned char>(B[i])))
      return false;
  }
  return true;
}

const TResource* FindIn(const TResource* Table, std::size_t Count, const std::string& Type,
                        const std::string& Name) {
  for (std::size_t i = 0; i < Count; ++i)
    if (SameAscii(Table[i].Name, Name) && SameAscii(Table[i].Type, Type)) return &Table[i];
  return nullptr;
}

}  // namespace

const TResource* FindResource(const std::string& Type, const std::string& Name) {
  const auto& modules = Registered();
  for (auto it = modules.rbegin(); it != modules.rend(); ++it)
    if (const TResource* r = FindIn(it->Table, it->Count, Type, Name)) return r;
  return nullptr;
}

void RegisterResources(const TResource* Table, std::size_t Count) {
  if (Table == nullptr || Count == 0) return;
  auto& modules = Registered();
  // Identity is the table's address alone: registering it again keeps its first position and
  // Count.
  bool known = std::any_of(modules.begin(), modules.end(),
                           [Table](const Module& m) { return m.Table == Table; });
  if (!known) modules.push_back({Table, Count});
}

void UnRegisterResources(const TResource* Table) {
  // An unknown table leaves the list unchanged.
  std::erase_if(Registered(), [Table](const Module& m) { return m.Table == Table; });
}

std::vector<TResourceTable> RegisteredResources() {
  const auto& modules = Registered();
  // A snapshot, unaffected by later registrations.
  std::vector<TResourceTable> tables;
  for (auto it = modules.rbegin(); it != modules.rend(); ++it)
    tables.push_back({it->Table, it->Count});
  return tables;
}

}  // namespace vcl
