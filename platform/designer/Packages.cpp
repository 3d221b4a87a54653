// Loading and unloading packages: shared libraries with an exported entry point.

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>
#include <utility>

#include "platform/controls/Forms.h"
#include "platform/designer/DesignIntf.h"
#include "platform/designer/private/DesignerState.h"
#include "platform/designer/private/PackageFile.h"

#ifndef ORVIK_BUILD_TAG
#error "ORVIK_BUILD_TAG names the build; the designer layer's CMakeLists defines it"
#endif

namespace vcl {

// Opens package libraries, checks what they hand over, installs their resources and registrations,
// and undoes it all on unloading or a failed load. LoadPackage adds a package to the loaded list
// only after its Register has succeeded; before that, failures go through Refuse. Refuse and
// UnloadPackage both end in Forget, which empties the registries before closing the library,
// because entries there can point into its code and data. TPackageAccess is the friend through
// which the free functions reach a package's private fields.
struct TPackageAccess {
  static TPackage* New() { return new TPackage(); }
  static void*& Handle(TPackage* P) { return P->FHandle; }
  static const TPackageEntry*& Entry(TPackage* P) { return P->FEntry; }
  static TModule& Module(TPackage* P) { return P->FModule; }
  static TPackageInfo& Info(TPackage* P) { return P->FInfo; }
  static std::vector<std::string>& ClassNames(TPackage* P) { return P->FClassNames; }
  static std::string& FileName(TPackage* P) { return P->FFileName; }
  static void SetIdentity(TPackage* P, std::uint64_t Device, std::uint64_t Inode) {
    P->FDevice = Device;
    P->FInode = Inode;
  }
  static bool SameFile(const TPackage* P, std::uint64_t Device, std::uint64_t Inode) {
    return P->FDevice == Device && P->FInode == Inode;
  }
};

namespace {

// The loaded packages, in load order. The list owns their records: a package still loaded
// when the program ends has its record freed then (its library stays mapped to the end).
struct TLoadedList {
  std::vector<TPackage*> Packages;
  ~TLoadedList() {
    for (TPackage* P : Packages) delete P;
  }
};

std::vector<TPackage*>& Loaded() {
  static TLoadedList List;
  return List.Packages;
}

// Names Module as the one whose code registers classes (SetRegisteringModule) while it
// lives: every class record the package's code makes or registers into is then its own.
class TRegisteringModule {
public:
  explicit TRegisteringModule(const TModule* Module) : FBefore(SetRegisteringModule(Module)) {}
  ~TRegisteringModule() { SetRegisteringModule(FBefore); }
  TRegisteringModule(const TRegisteringModule&) = delete;
  TRegisteringModule& operator=(const TRegisteringModule&) = delete;

private:
  const void* FBefore;
};

std::set<std::string> RegisteredClassNames() {
  std::set<std::string> Names;
  for (const TClassInfo* C : RegisteredClasses()) Names.insert(C->ClassName());
  return Names;
}

// Takes out whatever the library put into the platform's registries, and closes it.
// Module is the package's from before its library opened, so its classes are known even
// when the package is refused before it registers anything else.
void Forget(void* Handle, const TModule* Module) {
  designer_detail::RemovePaletteEntriesOf(Module);
  designer_detail::RemovePropertyEditorsOf(Module);
  if (Module->Resources != nullptr) UnRegisterResources(Module->Resources);
  UnRegisterClasses([Module](const TClassInfo& C) { return C.Module() == Module; });
  dlclose(Handle);
}

// Message is a finished string by the time this runs, so it may quote text from the library, such
// as its build tag, even though Forget closes it.
[[noreturn]] void Refuse(void* Handle, const TModule* Module, const std::string& Message) {
  Forget(Handle, Module);
  throw EPackageError(Message);
}

}  // namespace

const char* PlatformBuildTag() { return ORVIK_BUILD_TAG; }

std::vector<std::string> PlatformPackages() { return {"vcl40", "Vclx40"}; }

TPackageInfo ParsePackageInfo(const std::string& Text) {
  TPackageInfo Info;
  std::istringstream In(Text);
  std::string Line;
  int Number = 0;
  while (std::getline(In, Line)) {
    // Counts blank and comment lines too, so the number in an error is the line's place in the
    // text.
    ++Number;
    std::string L = Trim(Line);
    if (L.empty() || L[0] == '#') continue;
    // Splits at the first colon, so a value may contain more of them: "Unit: A:B" gives the key
    // "Unit" and the value "A:B".
    std::size_t Colon = L.find(':');
    std::string Key = Colon == std::string::npos ? L : Trim(L.substr(0, Colon));
    std::string Value = Colon == std::string::npos ? std::string() : Trim(L.substr(Colon + 1));
    if (Colon == std::string::npos || Value.empty())
      throw EPackageError("Package information line " + IntToStr(Number) + " has no value: " + L);
    // A repeated Package or Usage line replaces the earlier value, while Unit and Requires lines
    // add up in order.
    if (SameText(Key, "Package")) Info.Name = Value;
    else if (SameText(Key, "Usage")) Info.Usage = Value;
    else if (SameText(Key, "Unit")) Info.Units.push_back(Value);
    else if (SameText(Key, "Requires")) Info.Requires.push_back(Value);
    else
      throw EPackageError("Package information line " + IntToStr(Number) + " has an unknown key " +
                          Key);
  }
  return Info;
}

std::vector<const TResource*> TPackage::Resources() const {
  std::vector<const TResource*> Result;
  for (std::size_t i = 0; i < FModule.ResourceCount; ++i) Result.push_back(&FModule.Resources[i]);
  return Result;
}

TPackage* LoadPackage(const std::string& FileName) {
  struct stat St {};
  if (stat(FileName.c_str(), &St) != 0 || !S_ISREG(St.st_mode))
    throw EPackageError("Package " + FileName + " is no file");
  for (TPackage* P : Loaded())
    if (TPackageAccess::SameFile(P, St.st_dev, St.st_ino))
      throw EPackageError("Package " + FileName + " is loaded already (as " + P->FileName() + ")");

  // What can be checked from the file is checked before the library is opened: opening
  // it maps its segments and runs its code.
  std::string Tag = designer_detail::CheckPackageFile(FileName);
  if (Tag != PlatformBuildTag())
    throw EPackageError("Package " + FileName + " was built for another platform build (" + Tag +
                        ", this is " + PlatformBuildTag() + "): rebuild it");
  // A library the program has open already (the same file under another name, or one
  // rebuilt where a loaded package was) is the loaded one: opening it again would hand
  // back that library, and refusing it would take the other's classes out.
  if (void* Open = dlopen(FileName.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD)) {
    dlclose(Open);
    throw EPackageError("Package " + FileName +
                        " is loaded already (as a library of this "
                        "program)");
  }

  // The package's record comes first: its module names the classes that the library's
  // static registrations make while it opens.
  auto Package = std::unique_ptr<TPackage>(TPackageAccess::New());
  TModule& Module = TPackageAccess::Module(Package.get());
  std::set<std::string> Before = RegisteredClassNames();
  std::size_t RefusedBefore = RefusedClasses().size();
  dlerror();
  void* Handle = nullptr;
  {
    TRegisteringModule Registering(&Module);
    Handle = dlopen(FileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  if (Handle == nullptr) {
    const char* Why = dlerror();
    UnRegisterClasses([&Module](const TClassInfo& C) { return C.Module() == &Module; });
    throw EPackageError("Package " + FileName + " cannot be loaded: " + (Why ? Why : "unknown"));
  }
  // Its classes must be new: a class the registry has from elsewhere (a second copy of a
  // loaded package) was refused while the library opened, and so is the package.
  std::vector<const TClassInfo*> Refused = RefusedClasses();
  if (Refused.size() > RefusedBefore) {
    std::string Names;
    for (std::size_t i = RefusedBefore; i < Refused.size() && i < RefusedBefore + 3; ++i)
      Names += (Names.empty() ? "" : ", ") + Refused[i]->ClassName();
    if (Refused.size() > RefusedBefore + 3) Names += ", ...";
    Refuse(Handle, &Module,
           "Package " + FileName + " defines classes that are registered already (" + Names +
               "): is it a copy of a loaded package?");
  }
  using TEntryPoint = const TPackageEntry* (*)();
  auto Point = reinterpret_cast<TEntryPoint>(dlsym(Handle, PackageEntryName));
  if (Point == nullptr)
    Refuse(Handle, &Module,
           "File " + FileName + " is no package: it exports no " + PackageEntryName);
  const TPackageEntry* Entry = Point();
  if (Entry == nullptr || Entry->Size != sizeof(TPackageEntry))
    Refuse(Handle, &Module, "Package " + FileName + " has an entry record of another layout");
  if (Entry->BuildTag == nullptr || std::strcmp(Entry->BuildTag, PlatformBuildTag()) != 0)
    Refuse(Handle, &Module,
           "Package " + FileName + " was built for another platform build (" +
               (Entry->BuildTag ? Entry->BuildTag : "none") + ", this is " + PlatformBuildTag() +
               "): rebuild it");
  for (TPackage* P : Loaded())
    if (Entry->Name != nullptr && SameText(P->Name(), Entry->Name))
      Refuse(Handle, &Module,
             "Package " + FileName + " is named " + Entry->Name + ", as the loaded package " +
                 P->FileName() + ": it is loaded already");
  if (Entry->Application != static_cast<const void*>(Application))
    Refuse(Handle, &Module,
           "Package " + FileName +
               " carries a platform of its own: it must use the platform's "
               "shared libraries");

  TPackageAccess::FileName(Package.get()) = FileName;
  TPackageAccess::Handle(Package.get()) = Handle;
  TPackageAccess::Entry(Package.get()) = Entry;
  TPackageAccess::SetIdentity(Package.get(), St.st_dev, St.st_ino);
  Module.Name = Entry->Name ? Entry->Name : FileName;
  Module.Resources = Entry->Resources;
  Module.ResourceCount = Entry->Resources ? Entry->ResourceCount : 0;

  try {
    TRegisteringModule Registering(&Module);
    TPackageInfo& Info = TPackageAccess::Info(Package.get());
    if (const TResource* R = Module.FindResource(RT_RCDATA, "PACKAGEINFO")) {
      Info = ParsePackageInfo(std::string(reinterpret_cast<const char*>(R->Data), R->Size));
      std::vector<std::string> Provided = PlatformPackages();
      for (const std::string& Needed : Info.Requires)
        if (std::none_of(Provided.begin(), Provided.end(),
                         [&](const std::string& P) { return SameText(P, Needed); }))
          throw EPackageError("it requires " + Needed + ", which this platform does not provide");
    }
    for (const std::string& Name : RegisteredClassNames())
      if (!Before.count(Name)) TPackageAccess::ClassNames(Package.get()).push_back(Name);
    if (Module.Resources != nullptr) RegisterResources(Module.Resources, Module.ResourceCount);
    if (Entry->Load) Entry->Load();
    const TModule* Old = designer_detail::SetCurrentModule(&Module);
    try {
      if (Entry->Register) Entry->Register();
    } catch (...) {
      designer_detail::SetCurrentModule(Old);
      throw;
    }
    designer_detail::SetCurrentModule(Old);
  } catch (const std::exception& E) {
    Refuse(Handle, &Module, "Package " + FileName + " cannot be installed: " + E.what());
  } catch (...) {
    Refuse(Handle, &Module, "Package " + FileName + " cannot be installed: its Register failed");
  }
  Loaded().push_back(Package.get());
  return Package.release();
}

void UnloadPackage(TPackage* Package) {
  auto& All = Loaded();
  auto It = std::find(All.begin(), All.end(), Package);
  if (It == All.end()) throw EPackageError("UnloadPackage got a package that is not loaded");
  void* Handle = TPackageAccess::Handle(Package);
  const TModule* Module = &Package->Module();
  std::vector<const TClassInfo*> Classes;
  for (const std::string& Name : Package->ClassNames())
    if (const TClassInfo* C = GetClass(Name)) Classes.push_back(C);
  // A component lives on the package's code when its class (or the nearest class of it
  // that the registry knows) is the package's, or when its class descends from one of the
  // package's classes.
  int Count = 0;
  std::string Example;
  ForEachComponent([&](TComponent* C) {
    const TClassInfo* Class = GetClassInfo(C);
    bool Ours = (Class != nullptr && Class->Module() == Module) ||
                std::any_of(Classes.begin(), Classes.end(),
                            [C](const TClassInfo* K) { return K->IsInstance(C); });
    if (!Ours) return;
    if (Count++ == 0) Example = C->ClassName();
  });
  if (Count > 0)
    throw EPackageError("Package " + Package->Name() + " cannot be unloaded: " + IntToStr(Count) +
                        (Count == 1 ? " component" : " components") + " of its classes (" +
                        Example + ") still exist");
  const TPackageEntry* Entry = TPackageAccess::Entry(Package);
  if (Entry->Unload) Entry->Unload();
  All.erase(It);
  Forget(Handle, &Package->Module());
  delete Package;
}

// Returns a copy, so a caller can unload packages while going through it.
std::vector<TPackage*> LoadedPackages() { return Loaded(); }

}  // namespace vcl
