// The colour dialog: the toolkit's own colour chooser, with the platform's named colours
// offered as its custom colours.

#include <QColorDialog>

#include "platform/controls/Dialogs.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

void RegisterColorDialogClasses() {
  RegisterPublished<TColorDialog, TComponent>(TPropList{
      ColorProp("Color", &TColorDialog::Color, &TColorDialog::SetColor, clBlack),
  });
  RegisterClass<TColorDialog>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool ColorDialogRegistered = (RegisterColorDialogClasses(), true);

}  // namespace

namespace {

QColor ToQColor(TColor C) {
  const TColor Rgb = ColorToRGB(C);
  return QColor(GetRValue(Rgb), GetGValue(Rgb), GetBValue(Rgb));
}

}  // namespace

TColorDialog::TColorDialog(TComponent* AOwner) : TComponent(AOwner) {}

TColorDialog::~TColorDialog() = default;

bool TColorDialog::Execute() {
  TDialogRequest Request;
  Request.Kind = dkColorDialog;
  Request.Caption = "Colour";
  Request.Text = ColorToString(FColor);
  TDialogAnswer Answer;
  if (Application->OnDialog() && Application->OnDialog()(Request, Answer)) {
    if (Answer.Result != IDOK) return false;
    FColor = Answer.Color;
    return true;
  }
  Application->Initialize();
  if (!Application->HasDisplay()) return false;
  QColorDialog D(ToQColor(FColor));
  D.setOption(QColorDialog::DontUseNativeDialog, true);
  D.setWindowTitle("Colour");
  // The first named colours that are no system colours, as the chooser's custom colours.
  int Custom = 0;
  GetColorValues([&](const std::string& Name) {
    TColor C = clNone;
    if (Custom < QColorDialog::customCount() && IdentToColor(Name, C) && C >= 0 && C <= 0xFFFFFF)
      QColorDialog::setCustomColor(Custom++, ToQColor(C));
  });
  if (D.exec() != QDialog::Accepted) return false;
  const QColor Chosen = D.selectedColor();
  if (!Chosen.isValid()) return false;
  FColor = RGB(static_cast<uint8_t>(Chosen.red()), static_cast<uint8_t>(Chosen.green()),
               static_cast<uint8_t>(Chosen.blue()));
  return true;
}

}  // namespace vcl
