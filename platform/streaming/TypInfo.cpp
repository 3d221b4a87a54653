// The class registry and the published-property tables.

#include "platform/streaming/TypInfo.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/core/GraphicsObjects.h"

namespace vcl {

// Keeps a process-wide registry of class records, found by C++ type or by upper-case name, and
// reads and writes object properties through the accessors those records hold. Registration fills
// a record in steps: ClassInfoFor finds or creates it, Register sets its parent and properties,
// and SetFactories enters it by name. Lookups start from an object's dynamic type and climb the
// parent links, so an unregistered class is served by its nearest registered ancestor. On top of
// this, property values, event handlers and component references are turned into text and back.
struct TRegistryAccess {
  static TClassInfo& New(std::type_index Type, const std::string& Name,
                         std::function<bool(const TObject*)> IsInstance) {
    // The caller must take ownership: ClassInfoFor puts the record under a unique_ptr in ByType or
    // Refused.
    auto* Info = new TClassInfo();
    Info->FModule = RegisteringModule();
    Info->FType = Type;
    Info->FClassName = Name;
    Info->FIsInstance = std::move(IsInstance);
    return *Info;
  }
  // What registers into a record while a module is named makes the record that module's.
  static void Registering(TClassInfo* I) {
    // With no module named, the record keeps the module it already had.
    if (const void* M = RegisteringModule()) I->FModule = M;
  }
  // Returns a reference so that SetRegisteringModule can swap the value in place; the value then
  // applies to each registration until the next swap.
  static const void*& RegisteringModule() {
    static const void* Module = nullptr;
    return Module;
  }
  static std::optional<std::type_index>& ParentType(TClassInfo* I) { return I->FParentType; }
  static TPropList& Props(TClassInfo* I) { return I->FProps; }
  static std::vector<TMethodInfo>& Methods(TClassInfo* I) { return I->FMethods; }
  static std::vector<TFieldInfo>& Fields(TClassInfo* I) { return I->FFields; }
  static std::function<TComponent*(TComponent*)>& CreateComponent(TClassInfo* I) {
    return I->FCreateComponent;
  }
  static std::function<TPersistent*()>& CreatePersistent(TClassInfo* I) {
    return I->FCreatePersistent;
  }
};

namespace {

// ByType and Refused own the records, while ByName and DynamicCache hold plain pointers to them.
// Code that frees a record must also drop those pointers.
struct Registry {
  std::unordered_map<std::type_index, std::unique_ptr<TClassInfo>> ByType;
  std::map<std::string, TClassInfo*> ByName;  // upper-case name, creatable classes only
  // Holds what GetClassInfo found for types without a record of their own, including null when
  // nothing matched. A new class or a changed parent can alter these answers, so registration
  // clears the map.
  std::unordered_map<std::type_index, const TClassInfo*> DynamicCache;
  // Registrations the registry refused: a class that another loaded object defines
  // again (a second copy of a library: its type information compares equal by name but
  // lives elsewhere), or a class name that another class holds already. They get tables
  // of their own, which nothing finds, so that the first object's entries keep pointing
  // into the first object's code. UnRegisterClasses forgets them with their library.
  std::vector<std::unique_ptr<TClassInfo>> Refused;
};

Registry& TheRegistry() {
  // Built on first use, so registrations that run from static initialisers in other units find it
  // ready.
  static Registry R;
  return R;
}

void EnsurePlatform() {
  static bool Done = false;
  if (Done) return;
  // Set before the call, so a class lookup made during the registration returns at once instead of
  // starting it again.
  Done = true;
  RegisterPlatformClasses();
}

// Counts the registered ancestors: 2 for TFont, which sits under TGraphicsObject and TPersistent.
// The limit of 1000 ends the walk if the parent links form a loop.
int Depth(const TClassInfo* Info) {
  int D = 0;
  for (const TClassInfo* P = Info->Parent(); P != nullptr && D < 1000; P = P->Parent()) ++D;
  return D;
}

}  // namespace

// ---- TClassInfo ---------------------------------------------------------------------------

const TClassInfo* TClassInfo::Parent() const {
  // The parent is kept as a type and looked up on each call. It may therefore be registered after
  // its child, and once it is unregistered the result is null, not a stale pointer.
  if (!FParentType) return nullptr;
  auto& R = TheRegistry();
  auto It = R.ByType.find(*FParentType);
  return It == R.ByType.end() ? nullptr : It->second.get();
}

std::vector<const TPropInfo*> TClassInfo::Properties() const {
  std::vector<const TClassInfo*> Chain;
  // The chain is gathered from this class up and then walked backwards, so ancestors' properties
  // come first. If the parent publishes A and B and the child B and C, the result is A, the
  // child's B, C. The pointers lead into the records' own tables and last only until Register
  // replaces such a table.
  for (const TClassInfo* C = this; C != nullptr && Chain.size() < 1000; C = C->Parent())
    Chain.push_back(C);
  std::vector<const TPropInfo*> Result;
  for (auto It = Chain.rbegin(); It != Chain.rend(); ++It)
    for (const TPropInfo& P : (*It)->FProps) {
      // A class may publish a property of its parent again (another default): the
      // later entry replaces the earlier one in place.
      bool Replaced = false;
      for (auto& Q : Result)
        if (SameText(Q->Name, P.Name)) {
          Q = &P;
          Replaced = true;
          break;
        }
      if (!Replaced) Result.push_back(&P);
    }
  return Result;
}

// Searches from the class upwards, ignoring case, so a property published again hides the
// ancestor's entry. That agrees with the replacement done in Properties.
const TPropInfo* TClassInfo::FindProperty(const std::string& Name) const {
  int Guard = 0;
  for (const TClassInfo* C = this; C != nullptr && Guard++ < 1000; C = C->Parent())
    for (const TPropInfo& P : C->FProps)
      if (SameText(P.Name, Name)) return &P;
  return nullptr;
}

// The nearest class wins here too: a method bound under the same name in a derived class hides the
// ancestor's.
const TMethodInfo* TClassInfo::FindMethod(const std::string& Name) const {
  int Guard = 0;
  for (const TClassInfo* C = this; C != nullptr && Guard++ < 1000; C = C->Parent())
    for (const TMethodInfo& M : C->FMethods)
      if (SameText(M.Name, Name)) return &M;
  return nullptr;
}

const TFieldInfo* TClassInfo::FindField(const std::string& Name) const {
  int Guard = 0;
  for (const TClassInfo* C = this; C != nullptr && Guard++ < 1000; C = C->Parent())
    for (const TFieldInfo& F : C->FFields)
      if (SameText(F.Name, Name)) return &F;
  return nullptr;
}

TComponent* TClassInfo::CreateComponent(TComponent* Owner) const {
  // The factory stays empty until SetFactories supplies one, so a class can have a record and
  // property tables and still not be creatable.
  if (!FCreateComponent) throw EClassNotFound("Class " + FClassName + " not found");
  return FCreateComponent(Owner);
}

TPersistent* TClassInfo::CreatePersistent() const {
  if (!FCreatePersistent) throw EClassNotFound("Class " + FClassName + " not found");
  return FCreatePersistent();
}

// Compares record addresses. A class counts as inheriting from itself, and a null Other gives
// false.
bool TClassInfo::InheritsFrom(const TClassInfo* Other) const {
  int Guard = 0;
  for (const TClassInfo* C = this; C != nullptr && Guard++ < 1000; C = C->Parent())
    if (C == Other) return true;
  return false;
}

// ---- Registry ---------------------------------------------------------------------------

TClassInfo* ClassInfoFor(std::type_index Type, const std::string& ClassName,
                         std::function<bool(const TObject*)> IsInstance) {
  auto& R = TheRegistry();
  auto It = R.ByType.find(Type);
  // The same type information object: the class's own entry. Another object with the
  // same name: the class defined a second time, by a library loaded beside the first.
  if (It != R.ByType.end() && It->first.name() == Type.name()) return It->second.get();
  // A class refused earlier gets its own record back when it registers more, instead of a second
  // one. The comparison is between name pointers, not their text, which is what tells two copies
  // of a class apart.
  for (auto& Refused : R.Refused)
    if (Refused->Type().name() == Type.name()) return Refused.get();
  // The type compares equal to a registered one but has another name pointer. The newcomer is
  // stored outside ByType, and the first entry is left untouched.
  if (It != R.ByType.end()) {
    R.Refused.emplace_back(&TRegistryAccess::New(Type, ClassName, std::move(IsInstance)));
    return R.Refused.back().get();
  }
  TClassInfo* Info = &TRegistryAccess::New(Type, ClassName, std::move(IsInstance));
  R.ByType.emplace(Type, std::unique_ptr<TClassInfo>(Info));
  // The new class may be a nearer ancestor of some type already cached.
  R.DynamicCache.clear();
  return Info;
}

namespace detail {

// Updates the record if the class has one. A missing Parent or Props leaves the present value
// alone, so a class can be registered in several calls. A given Props table is moved from and
// replaces the old table whole, which invalidates TPropInfo pointers handed out earlier.
TClassInfo* Register(std::type_index Type, const std::string& ClassName,
                     std::function<bool(const TObject*)> IsInstance,
                     std::optional<std::type_index> Parent, TPropList* Props) {
  TClassInfo* Info = ClassInfoFor(Type, ClassName, std::move(IsInstance));
  TRegistryAccess::Registering(Info);
  if (Parent) TRegistryAccess::ParentType(Info) = Parent;
  if (Props) TRegistryAccess::Props(Info) = std::move(*Props);
  // ClassInfoFor clears the cache only for a new record, but a parent set on an existing one
  // changes the depths that GetClassInfo compares.
  TheRegistry().DynamicCache.clear();
  return Info;
}

void SetFactories(TClassInfo* Info, std::function<TComponent*(TComponent*)> CreateComponent,
                  std::function<TPersistent*()> CreatePersistent) {
  TRegistryAccess::Registering(Info);
  TRegistryAccess::CreateComponent(Info) = std::move(CreateComponent);
  TRegistryAccess::CreatePersistent(Info) = std::move(CreatePersistent);
  auto& R = TheRegistry();
  bool Refused = std::any_of(R.Refused.begin(), R.Refused.end(),
                             [Info](const auto& C) { return C.get() == Info; });
  // A refused class keeps its factories but is not entered by name, so GetClass goes on returning
  // the class that came first.
  if (Refused) return;
  // emplace leaves an existing entry alone. If that entry is this same record, the class was
  // merely registered again and nothing more is needed.
  auto [It, Added] = R.ByName.emplace(UpperCase(Info->ClassName()), Info);
  if (Added || It->second == Info) return;
  // Another class holds the name: this one is refused, not put in its place.
  auto Own = R.ByType.find(Info->Type());
  if (Own == R.ByType.end() || Own->second.get() != Info) return;
  // Ownership moves to Refused before the entry is erased; erasing first would destroy the record
  // while the caller still holds Info. From here on, ByType no longer finds the class, and its
  // objects resolve to a registered ancestor.
  R.Refused.push_back(std::move(Own->second));
  R.ByType.erase(Own);
  // Types derived from this class may be cached with it as their nearest ancestor.
  R.DynamicCache.clear();
}

void AddMethod(TClassInfo* Info, TMethodInfo Method) {
  TRegistryAccess::Registering(Info);
  auto& Methods = TRegistryAccess::Methods(Info);
  // Names are unique within one record, ignoring case. Binding a name again overwrites its entry
  // in place, so repeated registration adds no duplicate.
  for (auto& M : Methods)
    if (SameText(M.Name, Method.Name)) {
      M = std::move(Method);
      return;
    }
  Methods.push_back(std::move(Method));
}

void AddField(TClassInfo* Info, TFieldInfo Field) {
  TRegistryAccess::Registering(Info);
  auto& Fields = TRegistryAccess::Fields(Info);
  // The same rule as in AddMethod: a second binding of a field name replaces the first.
  for (auto& F : Fields)
    if (SameText(F.Name, Field.Name)) {
      F = std::move(Field);
      return;
    }
  Fields.push_back(std::move(Field));
}

// Value must not be null. A TEdit named Edit1 given to PopupMenu, which expects a TMenu, reads
// "Invalid value Edit1 for PopupMenu (a TEdit, not a TMenu)"; an unnamed component appears under
// its class name.
void RaiseComponentClass(const std::string& What, const TComponent* Value,
                         const std::string& Expected) {
  throw EConvertError("Invalid value " +
                      (Value->Name().empty() ? Value->ClassName() : Value->Name()) + " for " +
                      What + " (a " + Value->ClassName() + ", not a " + Expected + ")");
}

void RaiseRange(const std::string& Prop, int64_t Value) {
  throw EConvertError("Value " + IntToStr(Value) + " is out of range for property " + Prop);
}

}  // namespace detail

const TClassInfo* GetClassInfo(const TObject* Instance) {
  if (Instance == nullptr) return nullptr;
  EnsurePlatform();
  auto& R = TheRegistry();
  // Dereferencing makes typeid yield the object's actual class, not the static type TObject.
  std::type_index T = typeid(*Instance);
  auto It = R.ByType.find(T);
  if (It != R.ByType.end()) return It->second.get();
  auto C = R.DynamicCache.find(T);
  if (C != R.DynamicCache.end()) return C->second;
  // An unregistered class: its nearest registered ancestor, the deepest one that matches.
  const TClassInfo* Best = nullptr;
  int BestDepth = -1;
  // For an unregistered descendant of TFont, TPersistent matches at depth 0, TGraphicsObject at 1
  // and TFont at 2. Keeping the deepest match yields TFont whatever order the hash map is walked
  // in.
  for (auto& [Type, Info] : R.ByType) {
    if (!Info->IsInstance(Instance)) continue;
    int D = Depth(Info.get());
    if (D > BestDepth || (D == BestDepth && Best && Info->InheritsFrom(Best))) {
      Best = Info.get();
      BestDepth = D;
    }
  }
  // A null answer is cached as well, which spares the full scan for later objects of the same
  // type.
  R.DynamicCache.emplace(T, Best);
  return Best;
}

const TClassInfo* GetClass(const std::string& ClassName) {
  EnsurePlatform();
  auto& R = TheRegistry();
  // Keys are stored in upper case, so "tfont" and "TFont" find the same record. An unknown name
  // gives null here; FindClass turns that into an exception.
  auto It = R.ByName.find(UpperCase(ClassName));
  return It == R.ByName.end() ? nullptr : It->second;
}

const TClassInfo* FindClass(const std::string& ClassName) {
  const TClassInfo* Info = GetClass(ClassName);
  if (Info == nullptr) throw EClassNotFound("Class " + ClassName + " not found");
  return Info;
}

std::vector<const TClassInfo*> RegisteredClasses() {
  EnsurePlatform();
  std::vector<const TClassInfo*> Result;
  // ByName is an ordered map, so the list comes out sorted by upper-case name.
  for (auto& [Name, Info] : TheRegistry().ByName) Result.push_back(Info);
  return Result;
}

void UnRegisterClass(const std::string& ClassName) {
  // Only the name goes. The record stays in ByType, so existing objects keep their property
  // tables, and an unknown name is ignored.
  TheRegistry().ByName.erase(UpperCase(ClassName));
}

void UnRegisterClasses(const std::function<bool(const TClassInfo&)>& Belongs) {
  auto& R = TheRegistry();
  // ByName must be filtered first, because its test dereferences records that the next two steps
  // free. The cache is emptied last since it may point at the same records.
  std::erase_if(R.ByName, [&](const auto& Entry) { return Belongs(*Entry.second); });
  std::erase_if(R.ByType, [&](const auto& Entry) { return Belongs(*Entry.second); });
  std::erase_if(R.Refused, [&](const auto& Entry) { return Belongs(*Entry); });
  R.DynamicCache.clear();
}

const void* SetRegisteringModule(const void* Module) {
  // Handing back the previous module lets a caller restore it when its registrations are done, so
  // such calls can be nested.
  return std::exchange(TRegistryAccess::RegisteringModule(), Module);
}

std::vector<const TClassInfo*> RefusedClasses() {
  std::vector<const TClassInfo*> Result;
  for (auto& C : TheRegistry().Refused) Result.push_back(C.get());
  return Result;
}

std::any FindMethodAny(TComponent* Root, const std::string& MethodName,
                       const std::type_info& EventType) {
  // A null Root has no class record and ends in the same EMethodNotFound, only without the class
  // name in the message.
  const TClassInfo* Info = GetClassInfo(Root);
  const TMethodInfo* M = Info ? Info->FindMethod(MethodName) : nullptr;
  if (M == nullptr)
    throw EMethodNotFound("Method " + MethodName + " not found" +
                          (Root ? " in " + Root->ClassName() : std::string()));
  // The signature is compared before Make binds the method to Root, so a mismatch is reported
  // under the method's name.
  if (*M->EventType != EventType)
    throw EMethodNotFound("Method " + MethodName + " has another signature than the event");
  return M->Make(Root);
}

// ---- Published fields and component references -------------------------------------------

const TFieldInfo* FindFieldFor(const TComponent* Root, const std::string& ComponentName) {
  if (ComponentName.empty()) return nullptr;
  const TClassInfo* Info = GetClassInfo(Root);
  return Info ? Info->FindField(ComponentName) : nullptr;
}

void ReleaseFieldReferences(TComponent* Root, const TComponent* AComponent) {
  if (Root == nullptr || AComponent == nullptr) return;
  int Guard = 0;
  // Fields are matched by the pointer they hold, not by name, so a component held in two fields is
  // cleared from both. The climb is needed because ancestor classes keep their fields in their own
  // records.
  for (const TClassInfo* C = GetClassInfo(Root); C != nullptr && Guard++ < 1000; C = C->Parent())
    for (const TFieldInfo& F : C->OwnFields())
      if (F.Get(Root) == AComponent) F.Set(Root, nullptr);
}

std::string ComponentReference(const TComponent* C, const TComponent* LookupRoot) {
  if (C == nullptr || C->Name().empty()) return {};
  // With Form1 as LookupRoot, a Button1 owned by Form1 is written "Button1", while a Table1 owned
  // by DataModule1 becomes "DataModule1.Table1". A component without an owner has nothing to put
  // before the dot.
  if (C == LookupRoot || C->Owner() == LookupRoot || C->Owner() == nullptr) return C->Name();
  if (C->Owner()->Name().empty()) return C->Name();
  return C->Owner()->Name() + "." + C->Name();
}

TComponent* FindComponentReference(TComponent* LookupRoot, const std::string& Ref) {
  if (LookupRoot == nullptr || Ref.empty()) return nullptr;
  const size_t Dot = Ref.find('.');
  if (Dot == std::string::npos) {
    if (SameText(Ref, LookupRoot->Name())) return LookupRoot;
    return LookupRoot->FindComponent(Ref);
  }
  const std::string OwnerName = Ref.substr(0, Dot), Name = Ref.substr(Dot + 1);
  // A reference has at most one dot, owner and component; deeper paths are not resolved.
  if (Name.find('.') != std::string::npos) return nullptr;
  TComponent* Owner = nullptr;
  if (SameText(OwnerName, LookupRoot->Name())) Owner = LookupRoot;
  else if (LookupRoot->Owner()) Owner = LookupRoot->Owner()->FindComponent(OwnerName);
  return Owner ? Owner->FindComponent(Name) : nullptr;
}

// ---- Property access --------------------------------------------------------------------

const TPropInfo* GetPropInfo(const TPersistent* Instance, const std::string& Name) {
  const TClassInfo* Info = GetClassInfo(Instance);
  return Info ? Info->FindProperty(Name) : nullptr;
}

std::vector<const TPropInfo*> GetPropList(const TPersistent* Instance) {
  const TClassInfo* Info = GetClassInfo(Instance);
  return Info ? Info->Properties() : std::vector<const TPropInfo*>{};
}

std::string GetEnumName(const TPropInfo& Prop, int64_t Value) {
  // A value outside the name table is written as its number: with the three Pitch names, 1 gives
  // "fpVariable" and 7 gives "7".
  if (Value >= 0 && Value < static_cast<int64_t>(Prop.Names.size()))
    return Prop.Names[static_cast<size_t>(Value)];
  return IntToStr(Value);
}

int64_t GetEnumValue(const TPropInfo& Prop, const std::string& Name) {
  // The index in Names is the value, so "fpFixed" gives 2. The table must list the names in
  // enumerator order, from 0 and without gaps.
  for (size_t I = 0; I < Prop.Names.size(); ++I)
    if (SameText(Prop.Names[I], Name)) return static_cast<int64_t>(I);
  throw EConvertError("Invalid property value " + Name + " for " + Prop.Name);
}

std::string SetToString(const TPropInfo& Prop, uint64_t Bits) {
  std::string S = "[";
  bool First = true;
  for (size_t I = 0; I < Prop.Names.size() && I < 64; ++I)
    if (Bits & (uint64_t{1} << I)) {
      if (!First) S += ", ";
      S += Prop.Names[I];
      First = false;
    }
  return S + "]";
}

// The reverse of SetToString: "[fsBold, fsUnderline]" sets bits 0 and 2 and returns 5. Blanks
// around the brackets and members are trimmed, and an unknown member raises through GetEnumValue.
uint64_t StringToSet(const TPropInfo& Prop, const std::string& Text) {
  std::string T = Trim(Text);
  if (T.size() < 2 || T.front() != '[' || T.back() != ']')
    throw EConvertError("Invalid property value " + Text + " for " + Prop.Name);
  uint64_t Bits = 0;
  std::string Body = T.substr(1, T.size() - 2);
  size_t Start = 0;
  // The test is <= so that the empty rest after a final comma is still looked at; Start then
  // equals the size, which substr accepts.
  while (Start <= Body.size()) {
    size_t Comma = Body.find(',', Start);
    std::string Member =
        Trim(Body.substr(Start, Comma == std::string::npos ? std::string::npos : Comma - Start));
    if (!Member.empty()) {
      int64_t V = GetEnumValue(Prop, Member);
      if (V < 64) Bits |= uint64_t{1} << V;
    } else if (Comma != std::string::npos) {
      // An empty member is refused only when a comma follows it: "[,fsBold]" raises, while "[]"
      // and "[fsBold,]" pass.
      throw EConvertError("Invalid property value " + Text + " for " + Prop.Name);
    }
    if (Comma == std::string::npos) break;
    Start = Comma + 1;
  }
  return Bits;
}

std::string GetPropValue(TPersistent* Instance, const TPropInfo& Prop) {
  switch (Prop.Kind) {
    case tkInteger: return IntToStr(Prop.GetOrd(Instance));
    case tkBoolean: return Prop.GetOrd(Instance) ? "True" : "False";
    case tkString: return Prop.GetStr(Instance);
    case tkEnumeration: return GetEnumName(Prop, Prop.GetOrd(Instance));
    case tkSet: return SetToString(Prop, static_cast<uint64_t>(Prop.GetOrd(Instance)));
    case tkColor: return ColorToString(static_cast<TColor>(Prop.GetOrd(Instance)));
    // An object has no text form of its own, so the result is empty.
    case tkClass: return "";
    case tkMethod: return Prop.GetMethodName(Instance);
    case tkComponent: {
      const TComponent* C = Prop.GetComponent(Instance);
      auto* Self = dynamic_cast<TComponent*>(Instance);
      // Names are taken relative to Instance's owner, so a component on Form1 that refers to
      // another on Form1 yields the plain name. Instance itself is the root when it owns the
      // target or has no owner.
      const TComponent* Root =
          Self && C && C->Owner() != Self && Self->Owner() ? Self->Owner() : Self;
      return ComponentReference(C, Root);
    }
  }
  return "";
}

void SetPropValue(TPersistent* Instance, const TPropInfo& Prop, const std::string& Value) {
  if (!Prop.Writable()) throw EConvertError("Property " + Prop.Name + " is read-only");
  switch (Prop.Kind) {
    case tkInteger: {
      int32_t V = 0;
      if (TryStrToInt(Value, V)) {
        Prop.SetOrd(Instance, V);
        return;
      }
      // Reached when TryStrToInt refuses the text, as for 3000000000, which does not fit 32 bits.
      // stoll throws on text without digits or beyond 64 bits, and the empty catch lets both reach
      // the EConvertError below.
      try {
        size_t Used = 0;
        long long L = std::stoll(Value, &Used, 10);
        // stoll stops at the first character it cannot use. For "12abc" Used is 2 and the size 5,
        // so the text is refused.
        if (Used == Value.size()) {
          Prop.SetOrd(Instance, L);
          return;
        }
      } catch (const std::exception&) {
      }
      throw EConvertError("'" + Value + "' is not a valid integer value");
    }
    case tkBoolean:
      if (SameText(Value, "True")) Prop.SetOrd(Instance, 1);
      else if (SameText(Value, "False")) Prop.SetOrd(Instance, 0);
      else throw EConvertError("'" + Value + "' is not a valid Boolean value");
      return;
    case tkString: Prop.SetStr(Instance, Value); return;
    case tkEnumeration: Prop.SetOrd(Instance, GetEnumValue(Prop, Value)); return;
    case tkSet: Prop.SetOrd(Instance, static_cast<int64_t>(StringToSet(Prop, Value))); return;
    case tkColor: Prop.SetOrd(Instance, StringToColor(Value)); return;
    case tkClass: throw EConvertError("Property " + Prop.Name + " holds an object");
    case tkMethod: {
      if (Value.empty()) {
        // An empty any stands for no handler and clears the event.
        Prop.SetMethod(Instance, std::any());
        return;
      }
      // Handlers are looked up in the class of the outermost owner, so the climb goes all the way
      // up. An Instance that is not a component leaves Root null, and FindMethodAny raises.
      TComponent* Root = dynamic_cast<TComponent*>(Instance);
      while (Root && Root->Owner()) Root = Root->Owner();
      Prop.SetMethod(Instance, FindMethodAny(Root, Value, *Prop.EventType));
      return;
    }
    case tkComponent: {
      if (Value.empty()) {
        Prop.SetComponent(Instance, nullptr);
        return;
      }
      // The nearest of the instance and its owners that knows the name.
      TComponent* Found = nullptr;
      // An inner match hides an outer one of the same name. An Instance that is not a component
      // has nothing to climb and ends in the exception.
      for (auto* C = dynamic_cast<TComponent*>(Instance); C && !Found; C = C->Owner())
        Found = FindComponentReference(C, Value);
      if (Found == nullptr) throw EConvertError("Component " + Value + " not found");
      Prop.SetComponent(Instance, Found);
      return;
    }
  }
}

bool IsStoredProp(TPersistent* Instance, const TPropInfo& Prop) {
  // The property's own IsStored test can only veto; when it agrees, the value still has to differ
  // from the default.
  if (Prop.IsStored && !Prop.IsStored(Instance)) return false;
  switch (Prop.Kind) {
    case tkString:
      return Prop.HasDefault ? Prop.GetStr(Instance) != Prop.StrDefault
                             : !Prop.GetStr(Instance).empty();
    case tkClass: return Prop.GetObject(Instance) != nullptr;
    case tkMethod: return !Prop.GetMethodName(Instance).empty();
    case tkComponent: return Prop.GetComponent(Instance) != nullptr;
    // Without a default an ordinal is stored whatever its value, zero included. The pen's Width,
    // registered with default 1, is left out while it is 1.
    default: return !Prop.HasDefault || Prop.GetOrd(Instance) != Prop.OrdDefault;
  }
}

// Also stores a value that equals the default but differs from ReadStart. With default 1, a
// ReadStart width of 3 and an Instance width of 1, the other overload says no; a reader that
// begins from ReadStart would then keep 3, so this one says yes.
bool IsStoredProp(TPersistent* Instance, const TPropInfo& Prop, TPersistent* ReadStart) {
  if (IsStoredProp(Instance, Prop)) return true;
  // A false from the first overload does not tell a veto from a default value, so IsStored is
  // asked again here; a veto holds whatever ReadStart contains.
  if (ReadStart == nullptr || (Prop.IsStored && !Prop.IsStored(Instance))) return false;
  // Only a property that ReadStart's class publishes as this one can be compared.
  if (GetPropInfo(ReadStart, Prop.Name) != &Prop) return false;
  switch (Prop.Kind) {
    case tkString: return Prop.GetStr(Instance) != Prop.GetStr(ReadStart);
    case tkClass:
    case tkMethod:
    case tkComponent: return false;
    default: return Prop.GetOrd(Instance) != Prop.GetOrd(ReadStart);
  }
}

// ---- The platform's own classes ---------------------------------------------------------

void RegisterPlatformClasses() {
  // Guarded separately from EnsurePlatform because this function can also be called directly. A
  // second run would replace the property tables and invalidate pointers into them.
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterPublished<TPersistent>();
  RegisterPublished<TComponent, TPersistent>(TPropList{
      IntProp("Tag", &TComponent::Tag, &TComponent::SetTag, 0),
  });
  RegisterClass<TComponent>();
  RegisterPublished<TStrings, TPersistent>();
  RegisterPublished<TStringList, TStrings>();
  RegisterClass<TStringList>();
  // TGraphicsObject needs a record although no RegisterClass call follows: without it, Parent
  // would return null for TFont, TBrush and TPen, and lookups would stop short of TPersistent.
  RegisterPublished<TGraphicsObject, TPersistent>();
  // The names for Pitch and Style must follow their enumerators' order, since GetEnumName and
  // SetToString index them by value or bit. Height and Name are given no default here.
  RegisterPublished<TFont, TGraphicsObject>(TPropList{
      ColorProp("Color", &TFont::Color, &TFont::SetColor, clWindowText),
      IntProp("Height", &TFont::Height, &TFont::SetHeight),
      StrProp("Name", &TFont::Name, &TFont::SetName),
      EnumProp("Pitch", &TFont::Pitch, &TFont::SetPitch, {"fpDefault", "fpVariable", "fpFixed"},
               fpDefault),
      SetProp("Style", &TFont::Style, &TFont::SetStyle,
              {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, TFontStyles{}),
  });
  RegisterClass<TFont>();
  RegisterPublished<TBrush, TGraphicsObject>(TPropList{
      ColorProp("Color", &TBrush::Color, &TBrush::SetColor, clWhite),
      EnumProp("Style", &TBrush::Style, &TBrush::SetStyle,
               {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
                "bsCross", "bsDiagCross"},
               bsSolid),
  });
  RegisterClass<TBrush>();
  // All four pen properties carry a default, so a black, solid pen of width 1 in pmCopy mode has
  // nothing to store.
  RegisterPublished<TPen, TGraphicsObject>(TPropList{
      ColorProp("Color", &TPen::Color, &TPen::SetColor, clBlack),
      EnumProp("Mode", &TPen::Mode, &TPen::SetMode, {"pmCopy", "pmNot", "pmXor", "pmNotXor"},
               pmCopy),
      EnumProp(
          "Style", &TPen::Style, &TPen::SetStyle,
          {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"},
          psSolid),
      IntProp("Width", &TPen::Width, &TPen::SetWidth, 1),
  });
  RegisterClass<TPen>();
}

}  // namespace vcl
