// TPropertyEditor and the base editors of the basic kinds.

#include <utility>

#include "platform/designer/DesignIntf.h"

namespace vcl {

// The checks read the members, since the component list has been moved out of its parameter. The
// property is tested first because the later messages use its name. The designer may be null.
TPropertyEditor::TPropertyEditor(IDesigner* ADesigner, std::vector<TPersistent*> Components,
                                 const TPropInfo* Prop)
    : FDesigner(ADesigner), FComponents(std::move(Components)), FProp(Prop) {
  if (FProp == nullptr) throw EPropertyError("A property editor needs a property");
  if (FComponents.empty())
    throw EPropertyError("A property editor for " + FProp->Name + " needs a component");
  for (TPersistent* C : FComponents)
    if (C == nullptr)
      throw EPropertyError("A property editor for " + FProp->Name + " got a nil component");
}

// Valid indexes run from 0 to PropCount() - 1.
TPersistent* TPropertyEditor::GetComponent(int Index) const {
  if (Index < 0 || Index >= PropCount())
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return FComponents[static_cast<std::size_t>(Index)];
}

std::string TPropertyEditor::GetName() const { return FProp->Name; }

// Simple kinds get a fixed name, while class and component properties carry the type name stored
// with the property.
TPropTypeInfo TPropertyEditor::GetPropType() const {
  TPropTypeInfo T;
  T.Kind = FProp->Kind;
  switch (FProp->Kind) {
    case tkInteger: T.Name = "Integer"; break;
    case tkBoolean: T.Name = "Boolean"; break;
    case tkString: T.Name = "string"; break;
    case tkEnumeration: T.Name = "Enumeration"; break;
    case tkSet: T.Name = "Set"; break;
    case tkColor: T.Name = "TColor"; break;
    case tkMethod: T.Name = "Method"; break;
    case tkClass:
    case tkComponent: T.Name = FProp->TypeName; break;
  }
  return T;
}

TPropertyAttributes TPropertyEditor::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paRevertable};
}

// With several components selected, the first one alone supplies the value shown.
std::string TPropertyEditor::GetValue() { return GetPropValue(FComponents[0], *FProp); }

// Every selected component gets the same text, and the designer hears of it once, after the last
// write.
void TPropertyEditor::SetValue(const std::string& Value) {
  for (TPersistent* C : FComponents) SetPropValue(C, *FProp, Value);
  Modified();
}

void TPropertyEditor::Edit() {}

void TPropertyEditor::GetValues(const TGetStrProc& /*Proc*/) {}

// An editor made without a designer still works, with nobody to tell.
void TPropertyEditor::Modified() {
  if (FDesigner != nullptr) FDesigner->Modified();
}

// The accessor is tested before the call, so a property without an ordinal form gives an error
// that names it. As in GetValue, the first component answers for all.
int64_t TPropertyEditor::GetOrdValue() const {
  if (!FProp->GetOrd) throw EPropertyError("Property " + FProp->Name + " has no ordinal value");
  return FProp->GetOrd(FComponents[0]);
}

// A missing setter is what makes a property read-only here. It is tested before the loop, so no
// component is touched in that case.
void TPropertyEditor::SetOrdValue(int64_t Value) {
  if (!FProp->SetOrd) throw EPropertyError("Property " + FProp->Name + " is read-only");
  for (TPersistent* C : FComponents) FProp->SetOrd(C, Value);
  Modified();
}

// Text counterpart of GetOrdValue: it reads the raw string, with none of the conversion
// GetPropValue may do.
std::string TPropertyEditor::GetStrValue() const {
  if (!FProp->GetStr) throw EPropertyError("Property " + FProp->Name + " has no text value");
  return FProp->GetStr(FComponents[0]);
}

void TPropertyEditor::SetStrValue(const std::string& Value) {
  if (!FProp->SetStr) throw EPropertyError("Property " + FProp->Name + " is read-only");
  for (TPersistent* C : FComponents) FProp->SetStr(C, Value);
  Modified();
}

// ---- Base editors ---------------------------------------------------------------------------

// The value cell shows a text as it is, where the form file quotes it.
std::string TStringProperty::GetValue() { return GetStrValue(); }
void TStringProperty::SetValue(const std::string& Value) { SetStrValue(Value); }

// paValueList goes together with GetValues below, which supplies the names for the list.
TPropertyAttributes TEnumProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paValueList, paSortList, paRevertable};
}

void TEnumProperty::GetValues(const TGetStrProc& Proc) {
  for (const std::string& Name : GetPropInfo()->Names) Proc(Name);
}

void TBoolProperty::GetValues(const TGetStrProc& Proc) {
  Proc("False");
  Proc("True");
}

// The set as a whole is marked read-only, and its sub-properties are offered for editing instead.
TPropertyAttributes TSetProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paSubProperties, paReadOnly, paRevertable};
}

// Asks for both a dialog and a list, but not for sorting, unlike the enumeration and component
// editors.
TPropertyAttributes TColorProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paDialog, paValueList, paRevertable};
}

void TColorProperty::GetValues(const TGetStrProc& Proc) { GetColorValues(Proc); }

TPropertyAttributes TClassProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paSubProperties, paReadOnly};
}

// Shows the type and not a value: a property of type TFont reads "(TFont)".
std::string TClassProperty::GetValue() { return "(" + GetPropType().Name + ")"; }

// Matches the paReadOnly attribute above: a caller that passes text anyway gets an error, and the
// object stays as it was.
void TClassProperty::SetValue(const std::string& /*Value*/) {
  throw EPropertyError("Property " + GetName() + " cannot be typed; edit its own properties");
}

TPropertyAttributes TComponentProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paValueList, paSortList, paRevertable};
}

std::string TComponentProperty::GetValue() {
  const TPropInfo* P = GetPropInfo();
  // A missing getter and an unset reference both give empty text, which SetValue takes back as
  // nil.
  TComponent* Value = P->GetComponent ? P->GetComponent(GetComponent(0)) : nullptr;
  if (Value == nullptr) return {};
  // The reference is worded relative to the designer's root. Without a designer the root is null.
  TComponent* Root = Designer() ? Designer()->GetRoot() : nullptr;
  return ComponentReference(Value, Root);
}

// The text is resolved to a component before any selected component is written, so an unknown name
// changes none of them.
void TComponentProperty::SetValue(const std::string& Value) {
  const TPropInfo* P = GetPropInfo();
  if (!P->SetComponent) throw EPropertyError("Property " + P->Name + " is read-only");
  TComponent* Target = nullptr;
  // Empty text leaves Target null and clears the reference. Other text needs a root to search
  // from, so without a designer it is refused.
  if (!Value.empty()) {
    TComponent* Root = Designer() ? Designer()->GetRoot() : nullptr;
    Target = Root ? FindComponentReference(Root, Value) : nullptr;
    if (Target == nullptr) throw EPropertyError("Invalid property value " + Value);
  }
  for (int i = 0; i < PropCount(); ++i) P->SetComponent(GetComponent(i), Target);
  Modified();
}

// Unlike the enumeration and component editors, this one does not offer paRevertable.
TPropertyAttributes TMethodProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paValueList, paSortList};
}

}  // namespace vcl
