// RegisterPropertyEditor and the choice of a property's editor.

#include <limits>
#include <tuple>
#include <utility>

#include "platform/designer/DesignIntf.h"
#include "platform/designer/private/DesignerState.h"

namespace vcl {

namespace {

// Keeps one list of property editor registrations and picks from it the editor for a property.
// RegisterPropertyEditor adds a record that carries the current module and announces it.
// GetEditorClass scans the list, ranks the records that fit and falls back to a built-in editor
// for the property's kind; CreatePropertyEditor looks the property up and calls the chosen
// factory. Records are matched to their module by pointer, so RemovePropertyEditorsOf has to run
// for a package before its library is closed and its TModule freed.
struct TEditorRegistration {
  TPropertyType Type;
  const TClassInfo* ComponentClass;
  std::string PropertyName;
  TPropertyEditorClass EditorClass;
  const TModule* Module;
};

// Built on the first call, so a registration made during static initialization finds a live list.
std::vector<TEditorRegistration>& Editors() {
  static std::vector<TEditorRegistration> Registrations;
  return Registrations;
}

// Steps from Info up to Ancestor; -1 when Ancestor is none of Info's classes.
int Distance(const TClassInfo* Info, const TClassInfo* Ancestor) {
  int Steps = 0;
  // The step limit ends the walk even if the parent chain were to loop. Info itself gives 0, its
  // parent 1, and a null Info gives -1.
  for (const TClassInfo* C = Info; C != nullptr && Steps < 1000; C = C->Parent(), ++Steps)
    if (C == Ancestor) return Steps;
  return -1;
}

bool TypeMatches(const TPropertyType& Type, const TPropInfo& Prop) {
  // An empty type name means the registration is by kind. With a name given, Kind is ignored.
  if (Type.TypeName.empty()) return Type.Kind == Prop.Kind;
  // Only object, component and typed integer properties carry a type name.
  return !Prop.TypeName.empty() && SameText(Type.TypeName, Prop.TypeName);
}

TPropertyEditorClass BaseEditorOf(const TPropInfo& Prop) {
  switch (Prop.Kind) {
    case tkInteger:
      // A cursor is an integer property told apart only by its type name, so this test comes
      // before the general integer editor.
      if (SameText(Prop.TypeName, "TCursor")) return PropertyEditorClass<TCursorProperty>();
      return PropertyEditorClass<TIntegerProperty>();
    case tkBoolean: return PropertyEditorClass<TBoolProperty>();
    case tkString: return PropertyEditorClass<TStringProperty>();
    case tkEnumeration: return PropertyEditorClass<TEnumProperty>();
    case tkSet: return PropertyEditorClass<TSetProperty>();
    case tkColor: return PropertyEditorClass<TColorProperty>();
    case tkClass: return PropertyEditorClass<TClassProperty>();
    case tkComponent: return PropertyEditorClass<TComponentProperty>();
    case tkMethod: return PropertyEditorClass<TMethodProperty>();
  }
  return PropertyEditorClass<TPropertyEditor>();
}

}  // namespace

void RegisterPropertyEditor(const TPropertyType& PropertyType, const TClassInfo* ComponentClass,
                            const std::string& PropertyName, TPropertyEditorClass EditorClass) {
  if (!EditorClass)
    throw EPropertyError("RegisterPropertyEditor needs an editor class for " +
                         (PropertyName.empty() ? PropertyType.TypeName : PropertyName));
  // Must not be null, as its name is read below. LoadPackage makes the package's module current
  // around its Register call.
  const TModule* Module = CurrentModule();
  Editors().push_back({PropertyType, ComponentClass, PropertyName, std::move(EditorClass), Module});
  TRegistration R;
  R.Kind = rkPropertyEditor;
  R.Module = Module->Name;
  R.PropertyType = PropertyType;
  R.ComponentClass = ComponentClass ? ComponentClass->ClassName() : std::string();
  R.PropertyName = PropertyName;
  designer_detail::Announce(R);
}

void RegisterPropertyEditor(const std::string& PropertyTypeName, const TClassInfo* ComponentClass,
                            const std::string& PropertyName, TPropertyEditorClass EditorClass) {
  // tkClass only fills the field: TypeMatches looks at the kind only when the name is empty.
  RegisterPropertyEditor(TPropertyType{tkClass, PropertyTypeName}, ComponentClass, PropertyName,
                         std::move(EditorClass));
}

TPropertyEditorClass GetEditorClass(const TPersistent* Component, const TPropInfo* Prop) {
  if (Prop == nullptr) throw EPropertyError("GetEditorClass needs a property");
  const TClassInfo* Info = GetClassInfo(Component);
  // Rank: (class and name given) > name > class > type alone; then a type named by its
  // class over one given by kind; then the nearer ancestor; then the later registration.
  using TRank = std::tuple<int, int, int, std::size_t>;
  const TEditorRegistration* Best = nullptr;
  TRank BestRank{};
  const auto& All = Editors();
  for (std::size_t i = 0; i < All.size(); ++i) {
    const TEditorRegistration& E = All[i];
    if (!TypeMatches(E.Type, *Prop)) continue;
    if (!E.PropertyName.empty() && !SameText(E.PropertyName, Prop->Name)) continue;
    // Stands for "no class given". Within one tier either all records have a class or none has, so
    // this value never competes with a real distance.
    int Steps = std::numeric_limits<int>::max();
    if (E.ComponentClass != nullptr) {
      Steps = Info ? Distance(Info, E.ComponentClass) : -1;
      if (Steps < 0) continue;
    }
    int Tier = (E.PropertyName.empty() ? 0 : 2) + (E.ComponentClass ? 1 : 0);
    // Steps is negated so that nearer ranks higher: of two class-only records with named types, at
    // 1 and 3 steps, {1, 1, -1, i} beats {1, 1, -3, j} even when j is later. The index makes every
    // rank distinct.
    TRank Rank{Tier, E.Type.TypeName.empty() ? 0 : 1, -Steps, i};
    if (Best == nullptr || Rank > BestRank) {
      Best = &E;
      BestRank = Rank;
    }
  }
  return Best ? Best->EditorClass : BaseEditorOf(*Prop);
}

std::unique_ptr<TPropertyEditor> CreatePropertyEditor(IDesigner* ADesigner,
                                                      std::vector<TPersistent*> Components,
                                                      const std::string& PropName) {
  if (Components.empty() || Components[0] == nullptr)
    throw EPropertyError("A property editor for " + PropName + " needs a component");
  // The first component alone decides the property and its editor; the others are handed to the
  // factory unchecked.
  const TPropInfo* Prop = GetPropInfo(Components[0], PropName);
  if (Prop == nullptr)
    throw EPropertyError(Components[0]->ClassName() + " has no published property " + PropName);
  TPropertyEditorClass Factory = GetEditorClass(Components[0], Prop);
  return Factory(ADesigner, std::move(Components), Prop);
}

namespace designer_detail {

void RemovePropertyEditorsOf(const TModule* Module) {
  auto& All = Editors();
  // The remaining records keep their order, so the later one still wins a tie, and an editor that
  // the module had overridden is chosen again.
  std::erase_if(All, [Module](const TEditorRegistration& E) { return E.Module == Module; });
}

}  // namespace designer_detail

}  // namespace vcl
