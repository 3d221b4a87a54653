#include "platform/controls/ComCtrls.h"

#include "platform/controls/private/Accessibility.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

void RegisterComCtrlsClasses() {
  RegisterPublished<TStatusBar, TCustomControl>(TPropList{
      BoolProp("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, true),
      StrProp("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText),
  });
  RegisterClass<TStatusBar>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool ComCtrlsRegistered = (RegisterComCtrlsClasses(), true);

}  // namespace

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 200, 19);
  SetAlign(alBottom);
}

void TStatusBar::SetSimpleText(const std::string& Value) {
  if (Value == FSimpleText) return;
  FSimpleText = Value;
  Invalidate();
  AccessibleTextChanged(this);
}

void TStatusBar::SetSimplePanel(bool Value) {
  if (Value == FSimplePanel) return;
  FSimplePanel = Value;
  Invalidate();
}

void TStatusBar::Paint() {
  TCanvas* C = Canvas();
  C->Brush()->SetColor(Color());
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(ClientRect());
  // A sunken line along the top separates the bar from the client area above it.
  C->Pen()->SetColor(clBtnShadow);
  C->MoveTo(0, 0);
  C->LineTo(Width(), 0);
  if (!FSimplePanel || FSimpleText.empty()) return;
  C->SetFont(Font());
  C->Brush()->SetStyle(bsClear);
  const TRect R = Rect(3, 1, Width() - 3, Height());
  C->TextRect(R, R.Left, R.Top + (R.Height() - C->TextHeight(FSimpleText)) / 2, FSimpleText);
}

}  // namespace vcl
