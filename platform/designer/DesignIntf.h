#pragma once
// The designer interface: what a form designer and the packages it loads share.
//
// - Property editors: TPropertyEditor edits one published property of a list of
//   components for a designer; base editors for the basic kinds; RegisterPropertyEditor
//   and GetEditorClass choose the editor of a property.
// - The component palette: RegisterComponents puts classes on named pages; each class's
//   glyph is the bitmap resource named after the class in upper case, in the module that
//   registered it.
// - Registrations can be watched in order (SetRegistrationHook, TRecordingDesigner).
// - Packages: shared libraries with an exported entry point, loaded by LoadPackage.
//
// Everything here runs on the user-interface thread. The registries live in the platform,
// so a host and every package it loads share them (and the class registry, and the
// application object).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Resources.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

class TPackage;

// ---- The designer -----------------------------------------------------------------------

// What a property editor and a package need of the form designer. A host implements it
// for each form it designs.
class IDesigner {
public:
  virtual ~IDesigner() = default;
  // Marks the designed form as changed (it must be saved again).
  virtual void Modified() = 0;
  // The form being designed: the root that owns the designed components.
  virtual TComponent* GetRoot() = 0;
};

// ---- Property editors -------------------------------------------------------------------

enum TPropertyAttribute : uint8_t {
  paValueList,      // GetValues lists the values the property may take
  paSubProperties,  // the value is an object whose own properties can be edited
  paDialog,         // Edit opens a dialog (the designer shows an ellipsis button)
  paMultiSelect,    // the editor works on several selected components at once
  paAutoUpdate,     // SetValue on every change of the text, not only when it is accepted
  paSortList,       // the designer sorts the list of GetValues
  paReadOnly,       // the value cannot be typed
  paRevertable,     // the value can be set back to the inherited one
  paCheckBox,       // False or True, shown as a check box that a click toggles
};
using TPropertyAttributes = Set<TPropertyAttribute, 16>;

// The type of an edited property: its kind and, for objects and components, the class
// name of the property's type ("TColumns"); for the other kinds a name of the kind
// ("Integer", "Boolean", "string", "TColor", "Enumeration", "Set", "Method"), or the
// integer type the property table names ("TCursor").
struct TPropTypeInfo {
  TTypeKind Kind = tkInteger;
  std::string Name;
};

class TPropertyEditor;
// Receives the sub-property editors one by one; it owns them from then on.
using TGetPropEditProc = std::function<void(std::unique_ptr<TPropertyEditor> Editor)>;

// Edits one published property of a list of components (the designer's selection), for a
// designer. The components are not owned; they outlive the editor. The base reads and
// writes the value as the text form of a form file shows it, from component 0 and into
// all of them; descendants refine what the designer offers.
class TPropertyEditor {
public:
  // Raises EPropertyError when Components is empty or Prop is null.
  TPropertyEditor(IDesigner* ADesigner, std::vector<TPersistent*> Components,
                  const TPropInfo* Prop);
  virtual ~TPropertyEditor() = default;
  TPropertyEditor(const TPropertyEditor&) = delete;
  TPropertyEditor& operator=(const TPropertyEditor&) = delete;

  IDesigner* Designer() const { return FDesigner; }
  // Component i of the selection; EListError on a bad index.
  TPersistent* GetComponent(int Index) const;
  int PropCount() const { return static_cast<int>(FComponents.size()); }
  const TPropInfo* GetPropInfo() const { return FProp; }
  // The property's name, "Columns".
  virtual std::string GetName() const;
  TPropTypeInfo GetPropType() const;

  // The base: paRevertable, and paMultiSelect.
  virtual TPropertyAttributes GetAttributes();
  // The value of component 0 as text; SetValue sets it in every component and tells the
  // designer. A text the property cannot take raises the conversion error.
  virtual std::string GetValue();
  virtual void SetValue(const std::string& Value);
  // Called for a paDialog editor when the developer presses the ellipsis button or
  // double-clicks the value. The base does nothing.
  virtual void Edit();
  // Calls Proc for each value the property may take (paValueList). The base lists none.
  virtual void GetValues(const TGetStrProc& Proc);
  // For a paSubProperties editor: one editor per sub-property, in order (an object's own
  // published properties but its events; a set's members). The base hands out none.
  virtual void GetProperties(const TGetPropEditProc& Proc);
  // Paints the value into Rect of Canvas (the designer has filled it and set the font
  // colour for Selected). The base writes GetValue, vertically centred, 2 pixels in.
  virtual void PropDrawValue(TCanvas* Canvas, const TRect& Rect, bool Selected);

  // Tells the designer the form changed (nothing without a designer).
  void Modified();

protected:
  int64_t GetOrdValue() const;
  void SetOrdValue(int64_t Value);
  std::string GetStrValue() const;
  void SetStrValue(const std::string& Value);

private:
  IDesigner* FDesigner;
  std::vector<TPersistent*> FComponents;
  const TPropInfo* FProp;
};

class EPropertyError : public Exception {
  using Exception::Exception;
};

// A whole number; the value cell takes digits.
class TIntegerProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
};
// Text, written as typed (no quotes in the value cell).
class TStringProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  std::string GetValue() override;
  void SetValue(const std::string& Value) override;
};
// An enumeration: its member names, in order, as the value list.
class TEnumProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& Proc) override;
};
// False and True.
class TBoolProperty : public TEnumProperty {
public:
  using TEnumProperty::TEnumProperty;
  void GetValues(const TGetStrProc& Proc) override;
};
// A set, shown and typed as "[goEditing, goTabs]"; each member is a sub-property
// (TSetElementProperty).
class TSetProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  void GetProperties(const TGetPropEditProc& Proc) override;
};
// One member of a set: named as the member ("goEditing"), True while the set holds it,
// shown as a check box. Setting it includes or excludes that member alone in every
// selected component and tells the designer once.
class TSetElementProperty : public TPropertyEditor {
public:
  TSetElementProperty(IDesigner* ADesigner, std::vector<TPersistent*> Components,
                      const TPropInfo* Prop, int Element);
  int Element() const { return FElement; }
  std::string GetName() const override;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  // "True" or "False" (any letter case); anything else raises EPropertyError.
  void SetValue(const std::string& Value) override;
  void GetValues(const TGetStrProc& Proc) override;
  void PropDrawValue(TCanvas* Canvas, const TRect& Rect, bool Selected) override;

private:
  int FElement;
};
// A colour: the named-colour table as the value list (clBtnFace ...); other colours as
// "$00123456". Shown with a swatch; Edit opens the colour dialog (TColorDialog) on it.
class TColorProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& Proc) override;
  void Edit() override;
  void PropDrawValue(TCanvas* Canvas, const TRect& Rect, bool Selected) override;
};
// A mouse cursor (TCursor): shown and listed by name ("crDefault", "crIBeam"); a name or
// a number is taken.
class TCursorProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& Value) override;
  void GetValues(const TGetStrProc& Proc) override;
};
// The platform's cursor names and back; a cursor without a name is its number.
std::string CursorToString(int Cursor);
// Raises EPropertyError for a text that is neither a cursor's name nor a number.
int StringToCursor(const std::string& Text);
// An object the component owns: shown as "(TFont)", edited through its own properties.
class TClassProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  void GetProperties(const TGetPropEditProc& Proc) override;
  std::string GetValue() override;
  void SetValue(const std::string& Value) override;  // raises EPropertyError
};
// A reference to another component, by name; the value list names the designer's root
// and the components it owns that the property takes (of the property's class).
class TComponentProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& Value) override;
  void GetValues(const TGetStrProc& Proc) override;
};
// An event: the name of the root's published method it is bound to ("" when none).
// Listing the root's methods of the event's type is the host's business.
class TMethodProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
};

// Makes an editor of some class for a designer, a selection and a property.
using TPropertyEditorClass = std::function<std::unique_ptr<TPropertyEditor>(
    IDesigner* ADesigner, std::vector<TPersistent*> Components, const TPropInfo* Prop)>;

// The factory of editor class E.
template <class E>
TPropertyEditorClass PropertyEditorClass() {
  return [](IDesigner* D, std::vector<TPersistent*> C, const TPropInfo* P) {
    return std::unique_ptr<TPropertyEditor>(std::make_unique<E>(D, std::move(C), P));
  };
}

// The type a property editor is registered for: a class name of an object or component
// property's type ("TColumns"), or, when TypeName is empty, every property of Kind.
struct TPropertyType {
  TTypeKind Kind = tkClass;
  std::string TypeName;
};
// The type of properties whose type is class T (an object or component property).
template <class T>
TPropertyType PropertyTypeOf() {
  return {tkClass, ClassNameOf(typeid(T))};
}

// Registers EditorClass for properties of PropertyType; ComponentClass (null: any class)
// narrows it to properties of that class and its descendants, PropertyName (empty: any
// name, case-insensitive otherwise) to properties of that name. The most specific match
// wins: class and name, then name, then class, then type alone; among registrations of
// equal rank the one for the nearer ancestor of the component's class, and among those
// the later one. A type given by name matches object and component properties of that
// class name and integer properties of that type name (TPropInfo::TypeName); a type given by kind
// matches every property of the kind, but less specifically than a name. Raises EPropertyError for
// an empty EditorClass.
void RegisterPropertyEditor(const TPropertyType& PropertyType, const TClassInfo* ComponentClass,
                            const std::string& PropertyName, TPropertyEditorClass EditorClass);
// The same with the type given by the class name alone ("TColumns").
void RegisterPropertyEditor(const std::string& PropertyTypeName, const TClassInfo* ComponentClass,
                            const std::string& PropertyName, TPropertyEditorClass EditorClass);

// The editor class for Prop of Component's class: the best registration, else the base
// editor of the property's kind (TCursorProperty for a TCursor). Never empty.
TPropertyEditorClass GetEditorClass(const TPersistent* Component, const TPropInfo* Prop);
// Makes the editor for the property named PropName of Components[0]'s class; raises
// EPropertyError when that class publishes no such property.
std::unique_ptr<TPropertyEditor> CreatePropertyEditor(IDesigner* ADesigner,
                                                      std::vector<TPersistent*> Components,
                                                      const std::string& PropName);

// ---- Modules and the component palette ---------------------------------------------------

// A module that registers with the designer: the program itself, or a loaded package. Its
// resource table is where the glyphs of the classes it registers are looked up.
struct TModule {
  std::string Name;  // "OrvikGrid"; the program's own module is "(program)"
  const TResource* Resources = nullptr;
  std::size_t ResourceCount = 0;
  // The resource of Type and Name in this module's own table (ASCII case ignored); null
  // when it has none. The program's own module has no table of its own: its resources are
  // those of every table registered with RegisterResources that is no loaded package's.
  const TResource* FindResource(const std::string& Type, const std::string& Name) const;
};
// The program's own module (its resources are the ones linked into it). Registrations
// made outside LoadPackage belong to it.
const TModule* ProgramModule();
// The module whose registrations are being made: the package whose Register runs, else
// the program.
const TModule* CurrentModule();

struct TPaletteEntry {
  const TClassInfo* ComponentClass = nullptr;
  const TModule* Module = nullptr;
  // The glyph: the BITMAP resource named after the class in upper case ("TORVIKGRID")
  // in the registering module; null when the module has none (the host draws a default).
  const TResource* Glyph() const;
};
struct TPalettePage {
  std::string Name;
  std::vector<TPaletteEntry> Entries;  // in registration order
};

// Puts Classes on the palette page Page (made at its first use; pages keep the order of
// their first registration). A class already on the palette stays where it is. Raises
// EComponentError for an empty page name or a class that is null or no creatable
// component class (RegisterClass makes one).
void RegisterComponents(const std::string& Page, const std::vector<const TClassInfo*>& Classes);
// The palette, pages in order.
std::vector<TPalettePage> PalettePages();
// The entry of the class named ClassName (case-insensitive); null when it is on no page.
const TPaletteEntry* FindPaletteEntry(const std::string& ClassName);

// ---- Watching registrations -------------------------------------------------------------

enum TRegistrationKind : uint8_t { rkComponents, rkPropertyEditor };

// One registration, as it was made.
struct TRegistration {
  TRegistrationKind Kind = rkComponents;
  std::string Module;                   // the registering module's name
  std::string Page;                     // rkComponents
  std::vector<std::string> ClassNames;  // rkComponents
  TPropertyType PropertyType;           // rkPropertyEditor
  std::string ComponentClass;           // rkPropertyEditor; "" for any class
  std::string PropertyName;             // rkPropertyEditor; "" for any name
  // One line for a listing: RegisterComponents("Tolvan", [TOrvikGrid]) and
  // RegisterPropertyEditor(TColumns, TOrvikGrid, "Columns").
  std::string ToString() const;
};

using TRegistrationHook = std::function<void(const TRegistration&)>;
// Hook is called after each registration, in order (an empty hook removes it). Returns the
// hook it replaces.
TRegistrationHook SetRegistrationHook(TRegistrationHook Hook);

// A designer for tests and tools: counts Modified, and records every registration made
// while it lives (it installs a registration hook and puts the previous one back on
// destruction, passing each registration on to it).
class TRecordingDesigner : public IDesigner {
public:
  explicit TRecordingDesigner(TComponent* ARoot = nullptr);
  ~TRecordingDesigner() override;
  TRecordingDesigner(const TRecordingDesigner&) = delete;
  TRecordingDesigner& operator=(const TRecordingDesigner&) = delete;

  void Modified() override { ++FModifiedCount; }
  TComponent* GetRoot() override { return FRoot; }
  int ModifiedCount() const { return FModifiedCount; }
  const std::vector<TRegistration>& Registrations() const { return FRegistrations; }

private:
  TComponent* FRoot;
  int FModifiedCount = 0;
  std::vector<TRegistration> FRegistrations;
  TRegistrationHook FPrevious;
};

// ---- Packages -----------------------------------------------------------------------------

// The record a package hands to the loader. A package exports
//   extern "C" const vcl::TPackageEntry* OrvikPackageEntry();
// returning a record that lives as long as the package is loaded.
struct TPackageEntry {
  std::uint32_t Size;    // sizeof(TPackageEntry) as the package was built
  const char* BuildTag;  // must equal PlatformBuildTag() of the loading host
  const char* Name;      // "OrvikGrid"
  // The platform's application object as the package sees it: a package that carries a
  // copy of the platform of its own would see another one, and is refused.
  const void* Application;
  const TResource* Resources;  // the package's resource table
  std::size_t ResourceCount;
  void (*Load)();      // run after loading, before Register
  void (*Unload)();    // run before unloading
  void (*Register)();  // registers with the designer; may be null
};

// The build tag of this platform; a package must carry the same.
const char* PlatformBuildTag();
// The name of the entry point a package exports.
inline constexpr const char* PackageEntryName = "OrvikPackageEntry";

// The package information (the PACKAGEINFO resource), a text of our own:
//   lines "Key: value"; blank lines and lines starting with '#' are ignored;
//   "Package: <name>", "Usage: design and run" (or "design only", "run only"),
//   "Unit: <name>" once per unit in the package's order, "Requires: <logical name>" once
//   per platform library the package needs.
struct TPackageInfo {
  std::string Name;
  std::string Usage;
  std::vector<std::string> Units;
  std::vector<std::string> Requires;
};
// Raises EPackageError naming the line for a line without a known key.
TPackageInfo ParsePackageInfo(const std::string& Text);
// The logical names of the platform libraries this platform provides ("vcl40", "Vclx40").
std::vector<std::string> PlatformPackages();

class EPackageError : public Exception {
  using Exception::Exception;
};

// A loaded package. Made by LoadPackage, freed by UnloadPackage.
class TPackage {
public:
  const std::string& FileName() const { return FFileName; }
  const TModule& Module() const { return FModule; }
  const std::string& Name() const { return FModule.Name; }
  const TPackageInfo& Info() const { return FInfo; }
  // The record the package handed over (build tag, application object, entry points).
  const TPackageEntry& Entry() const { return *FEntry; }
  // The resources the package carries, in its table's order.
  std::vector<const TResource*> Resources() const;
  // The class names the package added to the class registry when it was loaded.
  const std::vector<std::string>& ClassNames() const { return FClassNames; }

private:
  friend struct TPackageAccess;
  TPackage() = default;
  std::string FFileName;
  void* FHandle = nullptr;
  std::uint64_t FDevice = 0, FInode = 0;
  const TPackageEntry* FEntry = nullptr;
  TModule FModule;
  TPackageInfo FInfo;
  std::vector<std::string> FClassNames;
};

// Loads the package in FileName: opens the library, checks its entry (build tag, the
// shared application object, the required platform libraries of its PACKAGEINFO), makes
// its resources findable by name (FindResource), runs its Load and then its Register with
// the package as the current module. Raises EPackageError with the reason, leaving
// nothing loaded, when the file is no package, is of another build, or is loaded already
// (the same file, under any name). The package lives until UnloadPackage. Every class
// record that the package's code makes or registers into while its library opens, loads
// and registers is recorded as the package's (TClassInfo::Module is &Module()).
TPackage* LoadPackage(const std::string& FileName);
// Unloads Package: refused (EPackageError naming the count and a class) while any
// component exists whose class (or the nearest class of it in the registry) is the
// package's or descends from one of its classes, in which case nothing changes. Otherwise
// runs its Unload, takes its palette entries, property editors, resources and classes
// out, and closes the library.
void UnloadPackage(TPackage* Package);
// The loaded packages, in loading order.
std::vector<TPackage*> LoadedPackages();

}  // namespace vcl
