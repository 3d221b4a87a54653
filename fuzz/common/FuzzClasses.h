/*
 * Gives the form fuzz targets one component class whose published properties cover many value
 * kinds, so that a fuzzed form can reach many paths of the streaming code. RegisterFuzzClasses
 * ties the accessors of the class to property names, and has to run before a form is read that
 * names the class. The parent link is stored only in the child; GetChildren finds the children
 * again from the root's components.
 */
#pragma once
// The classes a fuzzed form may name: a root with a published method and a published
// field (Target) and a component that publishes a column list, a font, lines, an
// enumeration, a set, events and a reference to another holder.

#include <memory>

#include "column_model/OrvikCol.h"
#include "platform/streaming/TypInfo.h"

namespace fuzzing {

// The name lists in RegisterFuzzClasses follow this order, and TModes repeats the count, so a new
// enumerator has to be added in all of these places.
enum TMode : uint8_t { mdOne, mdTwo, mdThree };
using TModes = vcl::Set<TMode, 3>;

class TFuzzHolder : public vcl::TComponent {
public:
  using TComponent::TComponent;
  // Columns, Font and Lines are published without a setter: a form changes the contents of the
  // object the holder owns and cannot replace it.
  orvik::TColumns* Columns() const { return FColumns.get(); }
  vcl::TFont* Font() const { return FFont.get(); }
  vcl::TStringList* Lines() const { return FLines.get(); }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& V) { FCaption = V; }
  TMode Mode() const { return FMode; }
  void SetMode(TMode V) { FMode = V; }
  TModes Modes() const { return FModes; }
  void SetModes(TModes V) { FModes = V; }
  vcl::TColor Color() const { return FColor; }
  void SetColor(vcl::TColor V) { FColor = V; }
  bool Flag() const { return FFlag; }
  void SetFlag(bool V) { FFlag = V; }
  const vcl::TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(vcl::TNotifyEvent V) { FOnClick = std::move(V); }
  // Does nothing; it exists so that a form's OnClick has a published method to name.
  void Clicked(vcl::TObject*) {}
  TFuzzHolder* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TFuzzHolder* V) { FFocusControl = V; }
  TFuzzHolder* Target = nullptr;
  bool HasParent() const override { return FParent != nullptr; }
  vcl::TComponent* GetParentComponent() const override { return FParent; }
  void SetParentComponent(vcl::TComponent* Value) override { FParent = Value; }
  void GetChildren(const std::function<void(vcl::TComponent*)>& Proc,
                   vcl::TComponent* Root) override {
    // Scans the components of Root and reports those whose parent is this holder, in Root's order.
    // A null Root reports nothing.
    for (int I = 0; Root && I < Root->ComponentCount(); ++I)
      if (Root->Components(I)->GetParentComponent() == this) Proc(Root->Components(I));
  }

private:
  std::unique_ptr<orvik::TColumns> FColumns = std::make_unique<orvik::TColumns>();
  std::unique_ptr<vcl::TFont> FFont = std::make_unique<vcl::TFont>();
  std::unique_ptr<vcl::TStringList> FLines = std::make_unique<vcl::TStringList>();
  std::string FCaption;
  // The start values of FMode, FModes, FColor and FFlag match the defaults in the property table;
  // keep them equal, since a value equal to its default may be left out of a written form.
  TMode FMode = mdOne;
  TModes FModes;
  vcl::TColor FColor = vcl::clWindow;
  bool FFlag = false;
  vcl::TNotifyEvent FOnClick;
  vcl::TComponent* FParent = nullptr;
  TFuzzHolder* FFocusControl = nullptr;
};

inline void RegisterFuzzClasses() {
  // A static local is initialised once, so the fuzz targets can call this for each input without
  // registering twice.
  static const bool Done = [] {
    using namespace vcl;
    RegisterPublished<TFuzzHolder, TComponent>(TPropList{
        ObjectProp("Columns", &TFuzzHolder::Columns),
        ObjectProp("Font", &TFuzzHolder::Font),
        ObjectProp("Lines", &TFuzzHolder::Lines),
        StrProp("Caption", &TFuzzHolder::Caption, &TFuzzHolder::SetCaption),
        EnumProp("Mode", &TFuzzHolder::Mode, &TFuzzHolder::SetMode, {"mdOne", "mdTwo", "mdThree"},
                 mdOne),
        SetProp("Modes", &TFuzzHolder::Modes, &TFuzzHolder::SetModes, {"mdOne", "mdTwo", "mdThree"},
                TModes{}),
        ColorProp("Color", &TFuzzHolder::Color, &TFuzzHolder::SetColor, clWindow),
        BoolProp("Flag", &TFuzzHolder::Flag, &TFuzzHolder::SetFlag, false),
        EventProp("OnClick", &TFuzzHolder::OnClick, &TFuzzHolder::SetOnClick),
        ComponentProp("FocusControl", &TFuzzHolder::FocusControl, &TFuzzHolder::SetFocusControl),
    });
    PublishField<TFuzzHolder>("Target", &TFuzzHolder::Target);
    RegisterClass<TFuzzHolder>();
    PublishMethod<TFuzzHolder>("Clicked", &TFuzzHolder::Clicked);
    return true;
  }();
  (void)Done;
}

}  // namespace fuzzing
