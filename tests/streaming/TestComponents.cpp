#include "tests/streaming/TestComponents.h"

namespace streamtest {

void RegisterTestClasses() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  using namespace vcl;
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
      StrProp("Version", &TItem::Version, &TItem::SetVersion),
  });
  RegisterPublished<TTestForm, TItem>();
  RegisterClasses<TItem, TTestForm>();
  PublishMethod<TTestForm>("OKButtonClick", &TTestForm::OKButtonClick);
  PublishMethod<TTestForm>("CellInfo", &TTestForm::CellInfo);
}

}  // namespace streamtest
