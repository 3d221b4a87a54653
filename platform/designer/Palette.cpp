// Modules and the component palette.

#include <algorithm>

#include "platform/designer/DesignIntf.h"
#include "platform/designer/private/DesignerState.h"

namespace vcl {

namespace {

// Returned by reference because SetCurrentModule assigns through it. Null means no module has been
// set, and CurrentModule then answers with the program.
const TModule*& Current() {
  static const TModule* Module = nullptr;
  return Module;
}

// A local static is built on first use, so a registration that runs during static initialisation
// still finds a constructed list.
std::vector<TPalettePage>& Pages() {
  static std::vector<TPalettePage> ThePages;
  return ThePages;
}

}  // namespace

namespace {

// Both names compare without regard to case and the first match wins. The result points into
// Table, so it lives as long as that table.
const TResource* FindIn(const TResource* Table, std::size_t Count, const std::string& Type,
                        const std::string& Name) {
  for (std::size_t i = 0; i < Count; ++i)
    if (SameText(Table[i].Type, Type) && SameText(Table[i].Name, Name)) return &Table[i];
  return nullptr;
}

bool IsPackageTable(const TResource* Table) {
  for (const TPackage* P : LoadedPackages())
    if (P->Module().Resources == Table) return true;
  return false;
}

}  // namespace

// A package looks only in its own table, so its glyphs cannot be confused with those of another
// module.
const TResource* TModule::FindResource(const std::string& Type, const std::string& Name) const {
  if (this != ProgramModule()) return FindIn(Resources, ResourceCount, Type, Name);
  // The program's resources are the tables its own modules registered (a library it
  // links registers its table when the program starts): every table but a package's.
  for (const TResourceTable& T : RegisteredResources())
    if (!IsPackageTable(T.Table))
      if (const TResource* R = FindIn(T.Table, T.Count, Type, Name)) return R;
  return nullptr;
}

// FindResource recognises the program by this address, so a copy of the object would be searched
// as if it were a package.
const TModule* ProgramModule() {
  static const TModule Program = [] {
    TModule M;
    M.Name = "(program)";
    return M;
  }();
  return &Program;
}

const TModule* CurrentModule() { return Current() ? Current() : ProgramModule(); }

// The bitmap is looked up under the class name in upper case: a class TButton uses the resource
// TBUTTON.
const TResource* TPaletteEntry::Glyph() const {
  if (ComponentClass == nullptr || Module == nullptr) return nullptr;
  return Module->FindResource(RT_BITMAP, UpperCase(ComponentClass->ClassName()));
}

void RegisterComponents(const std::string& Page, const std::vector<const TClassInfo*>& Classes) {
  if (Page.empty()) throw EComponentError("RegisterComponents needs a page name");
  // Checked before anything is placed, so a bad list places nothing.
  for (const TClassInfo* C : Classes) {
    if (C == nullptr) throw EComponentError("RegisterComponents got a nil class for " + Page);
    if (!C->IsComponentClass())
      throw EComponentError("Class " + C->ClassName() + " is no registered component class");
  }
  auto& All = Pages();
  auto It = std::find_if(All.begin(), All.end(),
                         [&](const TPalettePage& P) { return SameText(P.Name, Page); });
  // The page keeps the spelling it was first registered with. Taking insert's result matters,
  // because growing the vector invalidates the old iterator.
  if (It == All.end()) It = All.insert(All.end(), TPalettePage{Page, {}});
  const TModule* Module = CurrentModule();
  TRegistration R;
  R.Kind = rkComponents;
  R.Module = Module->Name;
  R.Page = It->Name;
  for (const TClassInfo* C : Classes) {
    R.ClassNames.push_back(C->ClassName());
    // A class already on some page is not placed again, though R still lists it. Entries are added
    // as the loop runs, so a class repeated within Classes is caught too.
    if (FindPaletteEntry(C->ClassName()) == nullptr) It->Entries.push_back({C, Module});
  }
  designer_detail::Announce(R);
}

std::vector<TPalettePage> PalettePages() { return Pages(); }

// The pointer leads into the page's vector; adding or removing entries can leave it dangling, so
// use it at once.
const TPaletteEntry* FindPaletteEntry(const std::string& ClassName) {
  for (const TPalettePage& P : Pages())
    for (const TPaletteEntry& E : P.Entries)
      if (SameText(E.ComponentClass->ClassName(), ClassName)) return &E;
  return nullptr;
}

namespace designer_detail {

// Returning the old module lets calls nest: the caller hands it back when its package has finished
// registering.
const TModule* SetCurrentModule(const TModule* Module) {
  const TModule* Old = Current();
  Current() = Module;
  return Old;
}

// A page keeps its place while it has entries; one left empty goes.
void RemovePaletteEntriesOf(const TModule* Module) {
  auto& All = Pages();
  for (TPalettePage& P : All)
    std::erase_if(P.Entries, [Module](const TPaletteEntry& E) { return E.Module == Module; });
  std::erase_if(All, [](const TPalettePage& P) { return P.Entries.empty(); });
}

}  // namespace designer_detail

}  // namespace vcl
