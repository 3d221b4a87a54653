/*
 * Publishes the test components' properties, fields and handler methods under the names a layout
 * uses, and implements a form that fills itself from layout text. The form's constructor registers
 * the classes first, then reads the layout into itself. Loaded and the click handler write to the
 * form's Log, so a test can see what ran and in which order.
 */
#include "tests/streaming/TestComponents.h"

#include "platform/streaming/Filer.h"

namespace streamtest {

void RegisterTestClasses() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  using namespace vcl;
  // The trailing default values repeat TItem's initial field values, and the name lists follow the
  // order of the enumerators; change them together.
  RegisterPublished<TItem, TComponent>(TPropList{
      IntProp("Count", &TItem::Count, &TItem::SetCount, 0),
      IntProp("Big", &TItem::Big, &TItem::SetBig, 0),
      BoolProp("Flag", &TItem::Flag, &TItem::SetFlag, false),
      StrProp("Caption", &TItem::Caption, &TItem::SetCaption),
      EnumProp("Shape", &TItem::Shape, &TItem::SetShape, {"shCircle", "shSquare", "shTriangle"},
               shCircle),
      SetProp("Traits", &TItem::Traits, &TItem::SetTraits, {"trRed", "trBig", "trRound", "trLoud"},
              TTraits{trRound}),
      ColorProp("Color", &TItem::Color, &TItem::SetColor, clWindow),
      ObjectProp("Font", &TItem::Font),
      ObjectProp("Lines", &TItem::Lines),
      EventProp("OnClick", &TItem::OnClick, &TItem::SetOnClick),
      EventProp("OnCell", &TItem::OnCell, &TItem::SetOnCell),
      ComponentProp("FocusControl", &TItem::FocusControl, &TItem::SetFocusControl),
      StrProp("Version", &TItem::Version, &TItem::SetVersion),
  });
  RegisterPublished<TTestForm, TItem>(TPropList{
      ComponentProp("ActiveControl", &TTestForm::ActiveControl, &TTestForm::SetActiveControl),
  });
  RegisterPublished<TLayoutForm, TTestForm>();
  // TLayoutForm is not in this list; its constructor needs a layout as well as an owner.
  RegisterClasses<TItem, TTestForm>();
  PublishField<TTestForm>("First", &TTestForm::First);
  PublishField<TTestForm>("Second", &TTestForm::Second);
  PublishField<TTestForm>("Nested", &TTestForm::Nested);
  PublishMethod<TLayoutForm>("LogClick", &TLayoutForm::LogClick);
  PublishMethod<TTestForm>("OKButtonClick", &TTestForm::OKButtonClick);
  PublishMethod<TTestForm>("CellInfo", &TTestForm::CellInfo);
}

}  // namespace streamtest

namespace streamtest {

TLayoutForm::TLayoutForm(vcl::TComponent* AOwner, const std::string& Layout) : TTestForm(AOwner) {
  RegisterTestClasses();
  vcl::TStringStream S(Layout);
  // Called from the constructor body, so virtual calls reach TLayoutForm's overrides but not those
  // of a class derived from it.
  vcl::ReadComponentInto(&S, this);
}

void TLayoutForm::LogClick(vcl::TObject* Sender) {
  // A null Sender, or one that is not a component, is logged as "?".
  auto* C = dynamic_cast<vcl::TComponent*>(Sender);
  Log->Add(C ? C->Name() : std::string("?"));
}

void TLayoutForm::Loaded() {
  TTestForm::Loaded();
  FieldsSetAtLoaded = First != nullptr && Second != nullptr;
  Log->Add("Loaded");
}

}  // namespace streamtest
