// TPropertyEditor and the base editors of the basic kinds.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "platform/designer/DesignIntf.h"

namespace vcl {

// These checks are what the other methods rely on: FProp is set, FComponents[0] exists and no
// component is null. FProp is tested first because the later messages use its name. Only the
// pointer is kept, so the property record must outlive the editor.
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

// The range is checked on the signed value; after the cast a negative index would be a huge one.
TPersistent* TPropertyEditor::GetComponent(int Index) const {
  if (Index < 0 || Index >= PropCount())
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return FComponents[static_cast<std::size_t>(Index)];
}

std::string TPropertyEditor::GetName() const { return FProp->Name; }

// Named kinds take the declared type name, an integer without one is called "Integer", and the
// remaining kinds have fixed names.
TPropTypeInfo TPropertyEditor::GetPropType() const {
  TPropTypeInfo T;
  T.Kind = FProp->Kind;
  switch (FProp->Kind) {
    case tkInteger: T.Name = FProp->TypeName.empty() ? "Integer" : FProp->TypeName; break;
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

// With several components selected this is the first one's value, whether or not the others agree.
std::string TPropertyEditor::GetValue() { return GetPropValue(FComponents[0], *FProp); }

// Writes the same text to the whole selection and reports one modification at the end, not one per
// component.
void TPropertyEditor::SetValue(const std::string& Value) {
  for (TPersistent* C : FComponents) SetPropValue(C, *FProp, Value);
  Modified();
}

void TPropertyEditor::Edit() {}

void TPropertyEditor::GetValues(const TGetStrProc& /*Proc*/) {}

void TPropertyEditor::GetProperties(const TGetPropEditProc& /*Proc*/) {}

// Centres the text vertically: in a cell 20 high, text 14 high starts 3 below the top.
void TPropertyEditor::PropDrawValue(TCanvas* Canvas, const TRect& R, bool /*Selected*/) {
  const std::string Text = GetValue();
  const int Y = R.Top + (R.Bottom - R.Top - Canvas->TextHeight(Text)) / 2;
  Canvas->TextRect(R, R.Left + 2, Y, Text);
}

// An editor may be made without a designer; a change is then simply not reported.
void TPropertyEditor::Modified() {
  if (FDesigner != nullptr) FDesigner->Modified();
}

// An empty accessor marks a property without an ordinal value, so it is tested before the call.
// Like GetValue, this reads the first component.
int64_t TPropertyEditor::GetOrdValue() const {
  if (!FProp->GetOrd) throw EPropertyError("Property " + FProp->Name + " has no ordinal value");
  return FProp->GetOrd(FComponents[0]);
}

// A missing setter means read-only. That is found out before the loop, so no component has been
// touched when the exception leaves.
void TPropertyEditor::SetOrdValue(int64_t Value) {
  if (!FProp->SetOrd) throw EPropertyError("Property " + FProp->Name + " is read-only");
  for (TPersistent* C : FComponents) FProp->SetOrd(C, Value);
  Modified();
}

std::string TPropertyEditor::GetStrValue() const {
  if (!FProp->GetStr) throw EPropertyError("Property " + FProp->Name + " has no text value");
  return FProp->GetStr(FComponents[0]);
}

// Follows SetOrdValue for text: setter checked first, the whole selection written, one
// notification.
void TPropertyEditor::SetStrValue(const std::string& Value) {
  if (!FProp->SetStr) throw EPropertyError("Property " + FProp->Name + " is read-only");
  for (TPersistent* C : FComponents) FProp->SetStr(C, Value);
  Modified();
}

// ---- Base editors ---------------------------------------------------------------------------

// The value cell shows a text as it is, where the form file quotes it.
std::string TStringProperty::GetValue() { return GetStrValue(); }
void TStringProperty::SetValue(const std::string& Value) { SetStrValue(Value); }

TPropertyAttributes TEnumProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paValueList, paSortList, paRevertable};
}

// Names come out in declaration order; paSortList among the attributes tells the list's owner that
// it may sort them.
void TEnumProperty::GetValues(const TGetStrProc& Proc) {
  for (const std::string& Name : GetPropInfo()->Names) Proc(Name);
}

void TBoolProperty::GetValues(const TGetStrProc& Proc) {
  Proc("False");
  Proc("True");
}

TPropertyAttributes TSetProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paSubProperties, paRevertable};
}

// Gives one editor per set member, and hands each the full selection, so changing a member applies
// to every selected component. Proc receives ownership of the editor.
void TSetProperty::GetProperties(const TGetPropEditProc& Proc) {
  std::vector<TPersistent*> Components;
  for (int i = 0; i < PropCount(); ++i) Components.push_back(GetComponent(i));
  // The set is held in a 64-bit value with one bit per member. The element editor's constructor
  // refuses index 64 and above, so the loop stops before it.
  const int Members = static_cast<int>(std::min<std::size_t>(GetPropInfo()->Names.size(), 64));
  for (int i = 0; i < Members; ++i)
    Proc(std::make_unique<TSetElementProperty>(Designer(), Components, GetPropInfo(), i));
}

// The base constructor has already rejected a null Prop by the time its names are counted here.
TSetElementProperty::TSetElementProperty(IDesigner* ADesigner, std::vector<TPersistent*> Components,
                                         const TPropInfo* Prop, int Element)
    : TPropertyEditor(ADesigner, std::move(Components), Prop), FElement(Element) {
  if (Element < 0 || Element >= static_cast<int>(Prop->Names.size()) || Element >= 64)
    throw EPropertyError("Set " + Prop->Name + " has no member " + IntToStr(Element));
}

std::string TSetElementProperty::GetName() const {
  return GetPropInfo()->Names[static_cast<std::size_t>(FElement)];
}

TPropertyAttributes TSetElementProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paValueList, paCheckBox};
}

// Member n is bit n. For the value 5 (binary 101) members 0 and 2 read "True" and member 1 reads
// "False". The unsigned cast keeps the sign out of the shift when member 63 is set.
std::string TSetElementProperty::GetValue() {
  return (static_cast<uint64_t>(GetOrdValue()) >> FElement) & 1 ? "True" : "False";
}

// Spaces around the word and its case do not matter. The text is parsed before anything is
// written, so a bad one changes no component.
void TSetElementProperty::SetValue(const std::string& Value) {
  bool On;
  if (SameText(Trim(Value), "True")) On = true;
  else if (SameText(Trim(Value), "False")) On = false;
  else throw EPropertyError("'" + Value + "' is not a valid Boolean value");
  const TPropInfo* P = GetPropInfo();
  if (!P->SetOrd) throw EPropertyError("Property " + P->Name + " is read-only");
  // The one must be 64 bits wide: shifting a plain int by 32 or more is undefined.
  const uint64_t Bit = uint64_t{1} << FElement;
  // Each component keeps its other members.
  for (int i = 0; i < PropCount(); ++i) {
    // Read per component, since their sets may differ. From 5, switching member 1 on gives 7 and
    // switching member 0 off gives 4.
    const uint64_t Old = static_cast<uint64_t>(P->GetOrd(GetComponent(i)));
    P->SetOrd(GetComponent(i), static_cast<int64_t>(On ? Old | Bit : Old & ~Bit));
  }
  Modified();
}

void TSetElementProperty::GetValues(const TGetStrProc& Proc) {
  Proc("False");
  Proc("True");
}

// Leaves the canvas with another brush and pen colour, so a caller that goes on drawing has to
// restore what it needs.
static void DrawCheckBox(TCanvas* Canvas, const TRect& R, bool Checked) {
  const int Size = 13;
  const int X = R.Left + 2, Y = R.Top + (R.Bottom - R.Top - Size) / 2;
  const TRect Box = Bounds(X, Y, Size, Size);
  Canvas->Brush()->SetColor(clWindow);
  Canvas->FillRect(Box);
  Canvas->Brush()->SetColor(clBtnShadow);
  Canvas->FrameRect(Box);
  if (Checked) {
    // A tick, two pixels thick.
    Canvas->Pen()->SetColor(clWindowText);
    // The same stroke is drawn twice, the second time one pixel lower, which gives the thickness.
    for (int D = 0; D < 2; ++D) {
      Canvas->MoveTo(X + 3, Y + 6 + D);
      Canvas->LineTo(X + 5, Y + 8 + D);
      Canvas->LineTo(X + 10, Y + 3 + D);
    }
  }
}

// The colours are saved first because DrawCheckBox changes the brush, and the inherited drawing of
// the text should see the cell's own.
void TSetElementProperty::PropDrawValue(TCanvas* Canvas, const TRect& R, bool Selected) {
  const TColor Text = Canvas->Font()->Color();
  const TColor Back = Canvas->Brush()->Color();
  DrawCheckBox(Canvas, R, GetValue() == "True");
  Canvas->Brush()->SetColor(Back);
  Canvas->Font()->SetColor(Text);
  // The text's area starts at 18: a margin of 2, the box of 13 and a gap of 3.
  TPropertyEditor::PropDrawValue(Canvas, Rect(R.Left + 18, R.Top, R.Right, R.Bottom), Selected);
}

TPropertyAttributes TColorProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paDialog, paValueList, paRevertable};
}

void TColorProperty::GetValues(const TGetStrProc& Proc) { GetColorValues(Proc); }

// The dialog starts from the first component's colour. Only an accepted choice is written, and
// then to the whole selection.
void TColorProperty::Edit() {
  TColorDialog Dialog(nullptr);
  Dialog.SetColor(static_cast<TColor>(GetOrdValue()));
  if (Dialog.Execute()) SetOrdValue(Dialog.Color());
}

// Draws a sample of the colour before its name. The brush fills and frames the sample, so its old
// colour is put back before the text is drawn.
void TColorProperty::PropDrawValue(TCanvas* Canvas, const TRect& R, bool Selected) {
  const TColor Back = Canvas->Brush()->Color();
  const int Size = 12;
  // In a cell 18 high the sample of 12 starts 3 below the top.
  const TRect Swatch = Bounds(R.Left + 2, R.Top + (R.Bottom - R.Top - Size) / 2, Size, Size);
  Canvas->Brush()->SetColor(static_cast<TColor>(GetOrdValue()));
  Canvas->FillRect(Swatch);
  Canvas->Brush()->SetColor(clWindowText);
  Canvas->FrameRect(Swatch);
  Canvas->Brush()->SetColor(Back);
  TPropertyEditor::PropDrawValue(Canvas, Rect(R.Left + 18, R.Top, R.Right, R.Bottom), Selected);
}

// ---- Cursors ----------------------------------------------------------------------------

namespace {

// One table serves writing, reading and listing, so a name offered in the list is also one that
// StringToCursor accepts.
struct TCursorName {
  int Cursor;
  const char* Name;
};
// The platform's cursors (TCursor in Controls.h), in the order a list shows them.
constexpr TCursorName CursorNames[] = {
    {crDefault, "crDefault"},     {crArrow, "crArrow"},   {crCross, "crCross"},
    {crIBeam, "crIBeam"},         {crSizeNS, "crSizeNS"}, {crSizeWE, "crSizeWE"},
    {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},     {crNoDrop, "crNoDrop"},
    {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
};

}  // namespace

// A cursor without a name is shown as its number, which StringToCursor can read back within its
// 16-bit range.
std::string CursorToString(int Cursor) {
  for (const TCursorName& C : CursorNames)
    if (C.Cursor == Cursor) return C.Name;
  return IntToStr(Cursor);
}

// Names are tried before numbers, without regard to case or outer spaces: " crhsplit " gives
// crHSplit.
int StringToCursor(const std::string& Text) {
  const std::string T = Trim(Text);
  for (const TCursorName& C : CursorNames)
    if (SameText(C.Name, T)) return C.Cursor;
  int32_t Value = 0;
  // Numbers must fit a signed 16-bit value: 32767 is taken, while 40000 parses but is refused.
  if (TryStrToInt(T, Value) && Value >= INT16_MIN && Value <= INT16_MAX) return Value;
  throw EPropertyError("'" + Text + "' is no cursor");
}

TPropertyAttributes TCursorProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paValueList, paRevertable};
}

std::string TCursorProperty::GetValue() { return CursorToString(static_cast<int>(GetOrdValue())); }

// The text is converted before SetOrdValue runs, so an unknown cursor raises with the components
// unchanged.
void TCursorProperty::SetValue(const std::string& Value) { SetOrdValue(StringToCursor(Value)); }

void TCursorProperty::GetValues(const TGetStrProc& Proc) {
  for (const TCursorName& C : CursorNames) Proc(C.Name);
}

// The value itself cannot be typed, which agrees with SetValue raising; editing goes through the
// sub-properties.
TPropertyAttributes TClassProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paSubProperties, paReadOnly};
}

// Moves one level down: from the selected components to the objects they hold in this property,
// and then offers editors for those objects' own properties.
void TClassProperty::GetProperties(const TGetPropEditProc& Proc) {
  const TPropInfo* P = GetPropInfo();
  if (!P->GetObject) return;
  std::vector<TPersistent*> Objects;
  for (int i = 0; i < PropCount(); ++i)
    if (TPersistent* O = P->GetObject(GetComponent(i))) Objects.push_back(O);
  // Components without an object were skipped above, so the counts differ if even one lacks it.
  // With three components and two objects nothing is offered, since a sub-editor could not act on
  // the whole selection.
  if (Objects.empty() || static_cast<int>(Objects.size()) != PropCount()) return;
  // The first object decides which properties are listed and which editor class serves each; the
  // editor then works on all the objects.
  for (const TPropInfo* Sub : GetPropList(Objects[0])) {
    // Method properties are left out of the expanded list.
    if (Sub->Kind == tkMethod) continue;
    Proc(GetEditorClass(Objects[0], Sub)(Designer(), Objects, Sub));
  }
}

// The cell shows only the type in brackets, such as "(TFont)" for the type name TFont.
std::string TClassProperty::GetValue() { return "(" + GetPropType().Name + ")"; }

void TClassProperty::SetValue(const std::string& /*Value*/) {
  throw EPropertyError("Property " + GetName() + " cannot be typed; edit its own properties");
}

TPropertyAttributes TComponentProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paValueList, paSortList, paRevertable};
}

// No reference gives an empty text, which SetValue takes as clearing it. The designer's root is
// passed along so that the reference can be expressed relative to it.
std::string TComponentProperty::GetValue() {
  const TPropInfo* P = GetPropInfo();
  TComponent* Value = P->GetComponent ? P->GetComponent(GetComponent(0)) : nullptr;
  if (Value == nullptr) return {};
  TComponent* Root = Designer() ? Designer()->GetRoot() : nullptr;
  return ComponentReference(Value, Root);
}

// An empty text clears the reference. Any other must be found from the designer's root, so without
// a root it is refused. Target is settled before the loop, and a wrong name therefore changes
// nothing.
void TComponentProperty::SetValue(const std::string& Value) {
  const TPropInfo* P = GetPropInfo();
  if (!P->SetComponent) throw EPropertyError("Property " + P->Name + " is read-only");
  TComponent* Target = nullptr;
  if (!Value.empty()) {
    TComponent* Root = Designer() ? Designer()->GetRoot() : nullptr;
    Target = Root ? FindComponentReference(Root, Value) : nullptr;
    if (Target == nullptr) throw EPropertyError("Invalid property value " + Value);
  }
  for (int i = 0; i < PropCount(); ++i) P->SetComponent(GetComponent(i), Target);
  Modified();
}

// Offers the root itself and then the components in its own list. Unnamed ones are skipped, having
// no name to refer to, as are those the property's filter turns down; a property without a filter
// accepts any named component.
void TComponentProperty::GetValues(const TGetStrProc& Proc) {
  TComponent* Root = Designer() ? Designer()->GetRoot() : nullptr;
  if (Root == nullptr) return;
  const TPropInfo* P = GetPropInfo();
  auto Offer = [&](TComponent* C) {
    if (!C->Name().empty() && (!P->AcceptsComponent || P->AcceptsComponent(C)))
      Proc(ComponentReference(C, Root));
  };
  Offer(Root);
  for (int i = 0; i < Root->ComponentCount(); ++i) Offer(Root->Components(i));
}

TPropertyAttributes TMethodProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paValueList, paSortList};
}

}  // namespace vcl
