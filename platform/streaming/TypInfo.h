#pragma once
// Published properties, published methods and the class registry.
//
// Each class declares its published properties once, in one table, from its own .cpp:
//
//   // a unit's .cpp (the string grid's: platform/controls/grids/GridPublished.cpp)
//   static const bool RegisteredGrid = [] {
//     vcl::RegisterPublished<TStringGrid, TCustomGrid>(vcl::TPropList{
//       vcl::IntProp("ColCount", &TStringGrid::ColCount, &TStringGrid::SetColCount, 5),
//       vcl::SetProp("Options", &TStringGrid::Options, &TStringGrid::SetOptions,
//                    {"goFixedVertLine", "goFixedHorzLine", ...},
//                    TGridOptions{goFixedVertLine, goFixedHorzLine}),
//       vcl::ObjectProp("Font", [](TControl* C) { return C->Font(); }),
//       vcl::EventProp("OnClick", &TControl::OnClick, &TControl::SetOnClick),
//     });
//     vcl::RegisterClass<TStringGrid>();  // the form reader may create it by name
//     return true;
//   }();
//
// The table is the single source for the form writer, the form reader and the object
// inspector. A class's properties follow its parent's (the second template argument of
// RegisterPublished; parents may be registered in any order, they are looked up when
// first needed). A class registered without a table publishes its parent's properties.
//
// Getters and setters are member function pointers (&T::Width, &T::SetWidth) or
// callables taking the object pointer ([](TFoo* F) { return F->Width(); },
// [](TFoo* F, int V) { F->SetWidth(V); }). Overloaded member functions cannot be taken
// by address: use a lambda. A setter may be nullptr for a read-only property (the writer
// skips read-only properties other than objects, whose contents are written).
//
// Kinds, and how a form file holds them:
//   IntProp      integer, in the smallest encoding that holds it     Width = 64
//   BoolProp     Boolean                                             Visible = False
//   StrProp      string (UTF-8)                                      Caption = 'OK'
//   EnumProp     enumeration, by member name                         Align = alClient
//   SetProp      set (vcl::Set), by member names                     Options = [goEditing]
//   ColorProp    colour, by its ColorToString name, else a number    Color = clBtnFace
//   ObjectProp   a persistent object the instance owns; its own published properties
//                and DefineProperties are written with dotted names  Font.Height = -13
//                (a TStrings writes its lines as Name.Strings = ('a' 'b'))
//   ComponentProp a reference to another component, by name, or as   FocusControl = NameEdit
//                Owner.Name when it lives in another root; nil (the
//                default) is not written                 ActiveControl = Form2.OkButton
//   EventProp    event (std::function), by published method name    OnClick = OKButtonClick
//
// Defaults: the writer writes a property only when its value differs from the default.
// A property without a default is always written, except a string, which is then written
// when it is not empty, and an object, whose own properties decide. An object that a
// reader finds holding another object's values rather than the defaults (ReadStartsAs: a
// control's font starts as its parent's) also has what differs from those values written.
//
// Component references are resolved once the whole form is read, so a reference may name
// a component that the form holds further down. A name that then names no component (of
// the root, of the root itself, or "Owner.Name": a component of another root owned by the
// reading root's owner) is a read error naming it, and so is a component of another class
// than the property's.
//
// Published fields: a form class registers its member pointers to the components of its
// layout, from its own .cpp:
//   vcl::PublishField<TMainForm>("OkButton", &TMainForm::OkButton);
// Each component that reading finds or creates in the root, with the field's name, is
// stored in the root's field (a component of another class is a read error); a read that
// fails sets the fields back. ReleaseFieldReferences clears the fields that hold a
// component being removed; a root calls it from its Notification.
//
// Events are bound by name. The root of a form (a form class) publishes methods:
//   vcl::PublishMethod<TMainForm>("OKButtonClick", &TMainForm::OKButtonClick);
// Reading "OnClick = OKButtonClick" makes an event of the property's exact type that
// calls the method on the root being read; an unknown name or a method of another
// signature is a read error naming it. The event remembers the name (see MethodName), so
// writing writes the name back. A handler assigned in code has no name and is not written.

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/core/Colors.h"
#include "platform/core/SysUtils.h"

namespace vcl {

enum TTypeKind : uint8_t {
  tkInteger,
  tkBoolean,
  tkString,
  tkEnumeration,
  tkSet,
  tkColor,
  tkClass,
  tkMethod,
  tkComponent
};

// One published property. The accessors work on any instance of the class that
// published it (or of a descendant); those a kind does not use are empty.
struct TPropInfo {
  std::string Name;
  TTypeKind Kind = tkInteger;
  // Enumeration and set member names, by ordinal value.
  std::vector<std::string> Names;
  // The default: for ordinal kinds (integer, Boolean, enumeration, colour, set bits) in
  // OrdDefault, for strings in StrDefault.
  bool HasDefault = false;
  int64_t OrdDefault = 0;
  std::string StrDefault;

  // Ordinal kinds: integer value, 0/1, ordinal, colour, or the set's bits.
  std::function<int64_t(TPersistent*)> GetOrd;
  std::function<void(TPersistent*, int64_t)> SetOrd;  // raises EConvertError when out of range
  std::function<std::string(TPersistent*)> GetStr;
  std::function<void(TPersistent*, const std::string&)> SetStr;
  std::function<TPersistent*(TPersistent*)> GetObject;
  std::function<void(TPersistent*, TPersistent*)> SetObject;  // optional: copies in
  // Object and component properties: the class name of the property's type, "TColumns"
  // (a designer shows "(TColumns)"). An integer property of a type of its own names it
  // ("TCursor", see TypedAs), so that a designer offers that type's editor; "" otherwise.
  std::string TypeName;
  // Component references. SetComponent raises EConvertError for a component that is not
  // of the property's class; AcceptsComponent tells beforehand (nullptr is accepted).
  std::function<TComponent*(TPersistent*)> GetComponent;
  std::function<void(TPersistent*, TComponent*)> SetComponent;
  std::function<bool(const TComponent*)> AcceptsComponent;
  // Events: the exact std::function type of the event, its bound method name ("" when
  // unassigned or assigned in code), whether it is assigned, and a setter taking a
  // std::any that holds a value of EventType (an empty std::any clears the event).
  const std::type_info* EventType = nullptr;
  std::function<std::string(TPersistent*)> GetMethodName;
  std::function<bool(TPersistent*)> IsAssigned;
  std::function<void(TPersistent*, const std::any&)> SetMethod;
  // Optional: when set and false for an instance, the property is not written.
  std::function<bool(TPersistent*)> IsStored;
  // Objects, optional: the object of the same class whose values the instance's object
  // already holds when a reader comes to it (a control's font is its parent's until its
  // own is read), or null. Its properties are then also written where they equal their
  // defaults but differ from that object's, so that they read back as they were.
  std::function<TPersistent*(TPersistent*)> GetReadStart;

  bool Writable() const {
    switch (Kind) {
      case tkString: return static_cast<bool>(SetStr);
      case tkClass: return true;
      case tkMethod: return static_cast<bool>(SetMethod);
      case tkComponent: return static_cast<bool>(SetComponent);
      default: return static_cast<bool>(SetOrd);
    }
  }
  // A copy with a stored predicate: IntProp(...).StoredWhen([](TFoo* F) { ... }).
  template <class F>
  TPropInfo StoredWhen(F Pred) const;
  // An object property's copy with GetReadStart:
  // ObjectProp("Font", ...).ReadStartsAs([](TControl* C) -> TPersistent* { ... }).
  template <class F>
  TPropInfo ReadStartsAs(F Getter) const;
};

using TPropList = std::vector<TPropInfo>;

// Prop, marked as holding values of the named integer type: TypedAs("TCursor", IntProp(...)).
// Reading and writing are unchanged; the name tells a designer which editor to offer.
inline TPropInfo TypedAs(std::string TypeName, TPropInfo Prop) {
  Prop.TypeName = std::move(TypeName);
  return Prop;
}

class TClassInfo;

// A method a root class publishes for the binding of events by name.
struct TMethodInfo {
  std::string Name;
  const std::type_info* EventType = nullptr;  // typeid of the std::function type
  // Makes the event bound to Root (an instance of the publishing class), as a std::any
  // holding a value of EventType.
  std::function<std::any(TComponent* Root)> Make;
};

// A member pointer of a root class to a component of its layout, set by name when the
// root's form is read.
struct TFieldInfo {
  std::string Name;
  std::string TypeName;                            // the class name of the field's type, "TButton"
  std::function<bool(const TComponent*)> Accepts;  // nullptr is accepted
  std::function<TComponent*(TComponent* Root)> Get;
  // Raises EConvertError for a component Accepts refuses.
  std::function<void(TComponent* Root, TComponent* Value)> Set;
};

// What the registry knows of one class.
class TClassInfo {
public:
  const std::string& ClassName() const { return FClassName; }
  std::type_index Type() const { return FType; }
  // The registered parent, nullptr at the top.
  const TClassInfo* Parent() const;
  // The properties the class itself publishes, in table order.
  const TPropList& OwnProperties() const { return FProps; }
  // All published properties: the parent's first, then the class's own.
  std::vector<const TPropInfo*> Properties() const;
  // Case-insensitive; nullptr when absent. Searches the class, then its parents.
  const TPropInfo* FindProperty(const std::string& Name) const;
  const TMethodInfo* FindMethod(const std::string& Name) const;
  // Published fields: the class's own, and by name (case-insensitive) in the class and
  // its parents; nullptr when absent.
  const std::vector<TFieldInfo>& OwnFields() const { return FFields; }
  const TFieldInfo* FindField(const std::string& Name) const;
  // True when RegisterClass made the class creatable by name.
  bool IsComponentClass() const { return static_cast<bool>(FCreateComponent); }
  bool IsCreatable() const { return FCreateComponent || FCreatePersistent; }
  // Creates an instance: components with their owner, other persistent classes with
  // none. Raises EClassNotFound when the class was not registered with RegisterClass.
  TComponent* CreateComponent(TComponent* Owner) const;
  TPersistent* CreatePersistent() const;
  // True when Instance is of this class or a descendant.
  bool IsInstance(const TObject* Instance) const { return FIsInstance(Instance); }
  bool InheritsFrom(const TClassInfo* Other) const;
  // The module whose code made this record or last registered into it (its table, its
  // factories, a published method or field), as SetRegisteringModule named it then;
  // nullptr for the program and the libraries it was linked with. What the record holds
  // may point into that module's code.
  const void* Module() const { return FModule; }

private:
  friend struct TRegistryAccess;
  const void* FModule = nullptr;
  std::string FClassName;
  std::type_index FType = typeid(void);
  std::optional<std::type_index> FParentType;
  TPropList FProps;
  std::vector<TMethodInfo> FMethods;
  std::vector<TFieldInfo> FFields;
  std::function<bool(const TObject*)> FIsInstance;
  std::function<TComponent*(TComponent*)> FCreateComponent;
  std::function<TPersistent*()> FCreatePersistent;
};

// ---- Registry -------------------------------------------------------------------------

// The class information of T, created on first use. These are the entry points the
// templates below use; they are safe during static initialisation.
TClassInfo* ClassInfoFor(std::type_index Type, const std::string& ClassName,
                         std::function<bool(const TObject*)> IsInstance);

// The registered class of Instance's dynamic type, or of its nearest registered
// ancestor; nullptr when none is registered.
const TClassInfo* GetClassInfo(const TObject* Instance);
template <class T>
const TClassInfo* ClassInfoOf();

// By class name, case-insensitive. GetClass returns nullptr when the name is unknown or
// the class was not registered with RegisterClass; FindClass raises EClassNotFound
// "Class TFoo not found".
const TClassInfo* GetClass(const std::string& ClassName);
const TClassInfo* FindClass(const std::string& ClassName);
// Every class registered with RegisterClass, by name.
std::vector<const TClassInfo*> RegisteredClasses();
void UnRegisterClass(const std::string& ClassName);
// Forgets every class for which Belongs is true: its name, its tables and its type. The
// package loader calls it before it closes a package whose code the tables point into.
void UnRegisterClasses(const std::function<bool(const TClassInfo&)>& Belongs);
// Names the module whose code registers classes from now on (nullptr: the program and the
// libraries it was linked with) and returns the one named before. Modules are told apart
// by their address only. The package loader names a package while its library opens (its
// static registrations run then), loads and registers, so that every class record the
// package makes or registers into is known as the package's (TClassInfo::Module).
const void* SetRegisteringModule(const void* Module);
// Registrations the registry refused rather than let them replace what is registered:
// a class defined again by another loaded object (a second copy of a library, whose
// type information equals the first's by name), or a class whose name another class
// holds. Their tables are the refused object's own and are found by nothing else; the
// package loader refuses the package they came from. UnRegisterClasses forgets them too.
std::vector<const TClassInfo*> RefusedClasses();

// Declares T's published properties (replacing an earlier table of T) and its parent.
template <class T, class TParent = void>
TClassInfo* RegisterPublished(TPropList Props = {});

// Makes T creatable by name: a TComponent descendant through new T(Owner), any other
// TPersistent through new T(). Registering a class again is harmless.
template <class T>
void RegisterClass();
template <class... T>
void RegisterClasses() {
  (RegisterClass<T>(), ...);
}

// The platform's own classes (TComponent, TFont, TBrush, TPen, TStrings) with their
// published properties. Called by the registry itself; calling it again does nothing.
void RegisterPlatformClasses();

// ---- Events bound by name -------------------------------------------------------------

// The callable that a name-bound event holds: the name and the code to run.
template <class TEvent>
struct TNamedMethod;
template <class R, class... A>
struct TNamedMethod<std::function<R(A...)>> {
  std::string Name;
  std::function<R(A...)> Code;
  R operator()(A... Args) const { return Code(std::forward<A>(Args)...); }
};

// The published method name an event was bound to; "" when it is unassigned or was
// assigned in code.
template <class TEvent>
std::string MethodName(const TEvent& Event) {
  if (!Event) return {};
  const auto* M = Event.template target<TNamedMethod<TEvent>>();
  return M ? M->Name : std::string();
}

// Publishes Method of TRoot under Name; the event type is std::function of the method's
// signature, so `void OKButtonClick(TObject* Sender)` binds to TNotifyEvent properties.
template <class TRoot, class R, class... A>
void PublishMethod(const std::string& Name, R (TRoot::*Method)(A...));

// The event of type TEvent that Root publishes under MethodName, bound to Root; raises
// EMethodNotFound naming the method when Root's class publishes no such method or one
// of another signature. The designer uses it to assign a handler by name.
std::any FindMethodAny(TComponent* Root, const std::string& MethodName,
                       const std::type_info& EventType);
template <class TEvent>
TEvent BindMethod(TComponent* Root, const std::string& MethodName) {
  return std::any_cast<TEvent>(FindMethodAny(Root, MethodName, typeid(TEvent)));
}

// ---- Published fields -----------------------------------------------------------------

// Publishes Field of TRoot under Name (the name of the component it is to hold).
template <class TRoot, class T>
void PublishField(const std::string& Name, T* TRoot::*Field);

// The field of Root's class named as Component (case-insensitive); nullptr when none.
const TFieldInfo* FindFieldFor(const TComponent* Root, const std::string& ComponentName);
// Sets every published field of Root that holds AComponent to nullptr.
void ReleaseFieldReferences(TComponent* Root, const TComponent* AComponent);

// ---- Component references ---------------------------------------------------------------

// How a form names C when LookupRoot is being written: its name when LookupRoot owns it
// or is it, else "Owner.Name" when its owner has a name, else its name ("" when C has
// none: such a component cannot be referred to).
std::string ComponentReference(const TComponent* C, const TComponent* LookupRoot);
// The component Ref names from LookupRoot: "Name" is LookupRoot itself or a component it
// owns; "Owner.Name" is a component of LookupRoot (when Owner is its name) or of a
// component that LookupRoot's owner owns. nullptr when there is none.
TComponent* FindComponentReference(TComponent* LookupRoot, const std::string& Ref);

// ---- Property access by name, for the filer and the object inspector --------------------

// Case-insensitive; nullptr when Instance's class publishes no such property.
const TPropInfo* GetPropInfo(const TPersistent* Instance, const std::string& Name);
std::vector<const TPropInfo*> GetPropList(const TPersistent* Instance);
// The member name of an ordinal, or its number when it has none; and back (raises
// EConvertError "Invalid property value Foo" for an unknown name).
std::string GetEnumName(const TPropInfo& Prop, int64_t Value);
int64_t GetEnumValue(const TPropInfo& Prop, const std::string& Name);
// A set's text, "[goEditing, goTabs]", and back (EConvertError on an unknown member).
std::string SetToString(const TPropInfo& Prop, uint64_t Bits);
uint64_t StringToSet(const TPropInfo& Prop, const std::string& Text);
// The value as the text form of a form file shows it ("64", "True", "'OK'", "alClient",
// "[goEditing]", "clBtnFace", "OKButtonClick"; "" for objects); and back.
std::string GetPropValue(TPersistent* Instance, const TPropInfo& Prop);
void SetPropValue(TPersistent* Instance, const TPropInfo& Prop, const std::string& Value);
// True when the property's value differs from its default (or it has none), i.e. the
// writer writes it.
bool IsStoredProp(TPersistent* Instance, const TPropInfo& Prop);
// The same for a property of an object that a reader finds holding the values of
// ReadStart (see GetReadStart; null: the defaults): also true when a value that equals its
// default differs from ReadStart's.
bool IsStoredProp(TPersistent* Instance, const TPropInfo& Prop, TPersistent* ReadStart);

// ---- Table helpers ----------------------------------------------------------------------

namespace detail {

template <class P>
using PlainClass = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<P>>>;

template <class F>
struct CallOp;
template <class L, class R, class P>
struct CallOp<R (L::*)(P) const> {
  using Class = PlainClass<P>;
  using Value = std::decay_t<R>;
};
template <class L, class R, class P>
struct CallOp<R (L::*)(P)> {
  using Class = PlainClass<P>;
  using Value = std::decay_t<R>;
};
template <class L, class R, class P, class A>
struct CallOp<R (L::*)(P, A) const> {
  using Class = PlainClass<P>;
  using Value = std::decay_t<A>;
};
template <class L, class R, class P, class A>
struct CallOp<R (L::*)(P, A)> {
  using Class = PlainClass<P>;
  using Value = std::decay_t<A>;
};

// Class and value type of a getter or setter.
template <class F, class = void>
struct Accessor : CallOp<decltype(&F::operator())> {};
template <class R, class C>
struct Accessor<R (C::*)() const> {
  using Class = C;
  using Value = std::decay_t<R>;
};
template <class R, class C>
struct Accessor<R (C::*)()> {
  using Class = C;
  using Value = std::decay_t<R>;
};
template <class R, class C, class A>
struct Accessor<R (C::*)(A)> {
  using Class = C;
  using Value = std::decay_t<A>;
};

template <class G>
auto Get(const G& Getter, TPersistent* Instance) {
  using C = typename Accessor<G>::Class;
  return std::invoke(Getter, static_cast<C*>(Instance));
}
template <class S, class V>
void Set(const S& Setter, TPersistent* Instance, V&& Value) {
  using C = typename Accessor<S>::Class;
  std::invoke(Setter, static_cast<C*>(Instance), std::forward<V>(Value));
}

[[noreturn]] void RaiseRange(const std::string& Prop, int64_t Value);
[[noreturn]] void RaiseComponentClass(const std::string& What, const TComponent* Value,
                                      const std::string& Expected);

template <class P>
using PointeeClass = std::remove_cv_t<std::remove_pointer_t<P>>;
template <class V>
struct ValueOf {
  using Value = V;
};

template <class V>
V CheckedOrd(const std::string& Prop, int64_t Value) {
  using L = std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>, std::type_identity<V>>;
  using U = typename L::type;
  if constexpr (std::is_same_v<U, bool>) {
    return static_cast<V>(Value != 0);
  } else {
    if (Value < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
        (Value > 0 &&
         static_cast<uint64_t>(Value) > static_cast<uint64_t>(std::numeric_limits<U>::max())))
      RaiseRange(Prop, Value);
    return static_cast<V>(static_cast<U>(Value));
  }
}

template <class G, class S>
TPropInfo OrdProp(std::string Name, TTypeKind Kind, G Getter, S Setter) {
  TPropInfo P;
  P.Name = std::move(Name);
  P.Kind = Kind;
  P.GetOrd = [Getter](TPersistent* I) -> int64_t { return static_cast<int64_t>(Get(Getter, I)); };
  if constexpr (!std::is_null_pointer_v<S>) {
    using V = typename Accessor<S>::Value;
    P.SetOrd = [Setter, N = P.Name](TPersistent* I, int64_t Value) {
      Set(Setter, I, CheckedOrd<V>(N, Value));
    };
  }
  return P;
}

TClassInfo* Register(std::type_index Type, const std::string& ClassName,
                     std::function<bool(const TObject*)> IsInstance,
                     std::optional<std::type_index> Parent, TPropList* Props);
void SetFactories(TClassInfo* Info, std::function<TComponent*(TComponent*)> CreateComponent,
                  std::function<TPersistent*()> CreatePersistent);
void AddMethod(TClassInfo* Info, TMethodInfo Method);
void AddField(TClassInfo* Info, TFieldInfo Field);

template <class T>
TClassInfo* InfoOf() {
  return ClassInfoFor(typeid(T), ClassNameOf(typeid(T)),
                      [](const TObject* O) { return dynamic_cast<const T*>(O) != nullptr; });
}

}  // namespace detail

// Integer (any integral type up to 64 bits). The setter's parameter type bounds the
// values a form may hold.
template <class G, class S>
TPropInfo IntProp(std::string Name, G Getter, S Setter, std::optional<int64_t> Default = {}) {
  TPropInfo P = detail::OrdProp(std::move(Name), tkInteger, Getter, Setter);
  if (Default) {
    P.HasDefault = true;
    P.OrdDefault = *Default;
  }
  return P;
}

template <class G, class S>
TPropInfo BoolProp(std::string Name, G Getter, S Setter, std::optional<bool> Default = {}) {
  TPropInfo P = detail::OrdProp(std::move(Name), tkBoolean, Getter, Setter);
  if (Default) {
    P.HasDefault = true;
    P.OrdDefault = *Default ? 1 : 0;
  }
  return P;
}

// Colour: written as its name where the named-colour table has one, else as a number.
template <class G, class S>
TPropInfo ColorProp(std::string Name, G Getter, S Setter, std::optional<TColor> Default = {}) {
  TPropInfo P = detail::OrdProp(std::move(Name), tkColor, Getter, Setter);
  if (Default) {
    P.HasDefault = true;
    P.OrdDefault = *Default;
  }
  return P;
}

// Enumeration: Names[i] is the member with ordinal value i.
template <class G, class S>
TPropInfo EnumProp(std::string Name, G Getter, S Setter, std::vector<std::string> Names,
                   std::optional<int64_t> Default = {}) {
  TPropInfo P = detail::OrdProp(std::move(Name), tkEnumeration, Getter, Setter);
  P.Names = std::move(Names);
  if (Default) {
    P.HasDefault = true;
    P.OrdDefault = *Default;
  }
  return P;
}

// Set: the getter returns a vcl::Set (anything with ToBits() and a static FromBits);
// Names[i] is member i. Pass the default as a set value: TGridOptions{goEditing}.
template <class G, class S, class D = std::nullopt_t>
TPropInfo SetProp(std::string Name, G Getter, S Setter, std::vector<std::string> Names,
                  D Default = std::nullopt) {
  using V = typename detail::Accessor<G>::Value;
  TPropInfo P;
  P.Name = std::move(Name);
  P.Kind = tkSet;
  P.Names = std::move(Names);
  P.GetOrd = [Getter](TPersistent* I) -> int64_t {
    return static_cast<int64_t>(V(detail::Get(Getter, I)).ToBits());
  };
  if constexpr (!std::is_null_pointer_v<S>) {
    P.SetOrd = [Setter](TPersistent* I, int64_t Bits) {
      detail::Set(Setter, I, V::FromBits(static_cast<uint64_t>(Bits)));
    };
  }
  if constexpr (!std::is_same_v<D, std::nullopt_t>) {
    P.HasDefault = true;
    P.OrdDefault = static_cast<int64_t>(V(Default).ToBits());
  }
  return P;
}

// String. Without a default it is written when it is not empty.
template <class G, class S>
TPropInfo StrProp(std::string Name, G Getter, S Setter, std::optional<std::string> Default = {}) {
  TPropInfo P;
  P.Name = std::move(Name);
  P.Kind = tkString;
  P.GetStr = [Getter](TPersistent* I) -> std::string {
    return std::string(detail::Get(Getter, I));
  };
  if constexpr (!std::is_null_pointer_v<S>) {
    P.SetStr = [Setter](TPersistent* I, const std::string& V) { detail::Set(Setter, I, V); };
  }
  if (Default) {
    P.HasDefault = true;
    P.StrDefault = *Default;
  }
  return P;
}

// A persistent object the instance owns (a font, a string list, a column list). The
// reader fills the object in place; the optional setter is for the object inspector.
template <class G, class S = std::nullptr_t>
TPropInfo ObjectProp(std::string Name, G Getter, S Setter = nullptr) {
  TPropInfo P;
  P.Name = std::move(Name);
  P.Kind = tkClass;
  P.TypeName = ClassNameOf(typeid(detail::PointeeClass<typename detail::Accessor<G>::Value>));
  P.GetObject = [Getter](TPersistent* I) -> TPersistent* { return detail::Get(Getter, I); };
  if constexpr (!std::is_null_pointer_v<S>) {
    using V = typename detail::Accessor<S>::Value;
    P.SetObject = [Setter](TPersistent* I, TPersistent* O) {
      detail::Set(Setter, I, dynamic_cast<V>(O));
    };
  }
  return P;
}

// A reference to another component: the getter returns a pointer to a TComponent
// descendant, the setter takes one; the property's type is the setter's (the getter's
// when read-only).
template <class G, class S>
TPropInfo ComponentProp(std::string Name, G Getter, S Setter) {
  using GV = typename detail::Accessor<G>::Value;
  static_assert(std::is_pointer_v<GV> && std::is_base_of_v<TComponent, detail::PointeeClass<GV>>,
                "a component property's getter returns a component pointer");
  TPropInfo P;
  P.Name = std::move(Name);
  P.Kind = tkComponent;
  P.GetComponent = [Getter](TPersistent* I) -> TComponent* {
    return const_cast<detail::PointeeClass<GV>*>(detail::Get(Getter, I));
  };
  using Type =
      std::conditional_t<std::is_null_pointer_v<S>, detail::ValueOf<GV>, detail::Accessor<S>>;
  using C = detail::PointeeClass<typename Type::Value>;
  static_assert(std::is_base_of_v<TComponent, C>, "a component property holds a component");
  P.TypeName = ClassNameOf(typeid(C));
  P.AcceptsComponent = [](const TComponent* V) {
    return V == nullptr || dynamic_cast<const C*>(V) != nullptr;
  };
  if constexpr (!std::is_null_pointer_v<S>) {
    P.SetComponent = [Setter, N = P.Name](TPersistent* I, TComponent* V) {
      C* Typed = dynamic_cast<C*>(V);
      if (V != nullptr && Typed == nullptr)
        detail::RaiseComponentClass("property " + N, V, ClassNameOf(typeid(C)));
      detail::Set(Setter, I, Typed);
    };
  }
  return P;
}

// Event: the getter returns the std::function (or a const reference to it), the setter
// takes it.
template <class G, class S>
TPropInfo EventProp(std::string Name, G Getter, S Setter) {
  using E = typename detail::Accessor<G>::Value;
  TPropInfo P;
  P.Name = std::move(Name);
  P.Kind = tkMethod;
  P.EventType = &typeid(E);
  P.GetMethodName = [Getter](TPersistent* I) { return MethodName<E>(detail::Get(Getter, I)); };
  P.IsAssigned = [Getter](TPersistent* I) { return static_cast<bool>(detail::Get(Getter, I)); };
  if constexpr (!std::is_null_pointer_v<S>) {
    P.SetMethod = [Setter](TPersistent* I, const std::any& A) {
      detail::Set(Setter, I, A.has_value() ? std::any_cast<E>(A) : E());
    };
  }
  return P;
}

template <class F>
TPropInfo TPropInfo::StoredWhen(F Pred) const {
  TPropInfo P = *this;
  P.IsStored = [Pred](TPersistent* I) -> bool { return detail::Get(Pred, I); };
  return P;
}

template <class F>
TPropInfo TPropInfo::ReadStartsAs(F Getter) const {
  TPropInfo P = *this;
  P.GetReadStart = [Getter](TPersistent* I) -> TPersistent* { return detail::Get(Getter, I); };
  return P;
}

// ---- Template definitions -------------------------------------------------------------

template <class T>
const TClassInfo* ClassInfoOf() {
  return detail::InfoOf<T>();
}

template <class T, class TParent>
TClassInfo* RegisterPublished(TPropList Props) {
  std::optional<std::type_index> Parent;
  if constexpr (!std::is_void_v<TParent>) {
    static_assert(std::is_base_of_v<TParent, T>, "the parent must be a base class");
    detail::InfoOf<TParent>();
    Parent = std::type_index(typeid(TParent));
  }
  return detail::Register(
      typeid(T), ClassNameOf(typeid(T)),
      [](const TObject* O) { return dynamic_cast<const T*>(O) != nullptr; }, Parent, &Props);
}

template <class T>
void RegisterClass() {
  static_assert(std::is_base_of_v<TPersistent, T>, "only persistent classes are registered");
  TClassInfo* Info = detail::InfoOf<T>();
  if constexpr (std::is_base_of_v<TComponent, T>) {
    detail::SetFactories(Info, [](TComponent* Owner) -> TComponent* { return new T(Owner); }, {});
  } else {
    detail::SetFactories(Info, {}, []() -> TPersistent* { return new T(); });
  }
}

template <class TRoot, class T>
void PublishField(const std::string& Name, T* TRoot::*Field) {
  static_assert(std::is_base_of_v<TComponent, TRoot> && std::is_base_of_v<TComponent, T>,
                "a published field is a component pointer of a component class");
  TFieldInfo F;
  F.Name = Name;
  F.TypeName = ClassNameOf(typeid(T));
  F.Accepts = [](const TComponent* V) {
    return V == nullptr || dynamic_cast<const T*>(V) != nullptr;
  };
  F.Get = [Field](TComponent* Root) -> TComponent* {
    TRoot* Self = dynamic_cast<TRoot*>(Root);
    return Self ? Self->*Field : nullptr;
  };
  F.Set = [Field, Name](TComponent* Root, TComponent* V) {
    TRoot* Self = dynamic_cast<TRoot*>(Root);
    if (Self == nullptr) return;
    T* Typed = dynamic_cast<T*>(V);
    if (V != nullptr && Typed == nullptr)
      detail::RaiseComponentClass("field " + Name, V, ClassNameOf(typeid(T)));
    Self->*Field = Typed;
  };
  detail::AddField(detail::InfoOf<TRoot>(), std::move(F));
}

template <class TRoot, class R, class... A>
void PublishMethod(const std::string& Name, R (TRoot::*Method)(A...)) {
  using E = std::function<R(A...)>;
  TMethodInfo M;
  M.Name = Name;
  M.EventType = &typeid(E);
  M.Make = [Method, Name](TComponent* Root) -> std::any {
    TRoot* Self = dynamic_cast<TRoot*>(Root);
    return E(TNamedMethod<E>{Name, [Self, Method](A... Args) -> R {
                               return (Self->*Method)(std::forward<A>(Args)...);
                             }});
  };
  detail::AddMethod(detail::InfoOf<TRoot>(), std::move(M));
}

}  // namespace vcl
