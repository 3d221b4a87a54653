// The memo: a multi-line edit over a QPlainTextEdit with live Lines.

#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "platform/controls/StdCtrls.h"
#include "platform/controls/private/ControlStrings.h"
#include "platform/controls/private/QtForwarder.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

// The widget's text holds every line followed by a line break; a final empty line is
// what the break after the last line leaves, not a line of its own.
std::vector<std::string> SplitMemoText(const std::string& Text) {
  std::vector<std::string> Lines;
  size_t Start = 0;
  for (size_t I = 0; I < Text.size(); ++I)
    if (Text[I] == '\n') {
      Lines.push_back(Text.substr(Start, I - Start));
      Start = I + 1;
    }
  if (Start < Text.size()) Lines.push_back(Text.substr(Start));
  return Lines;
}

QPlainTextEdit* EditOf(const TMemo* M) { return static_cast<QPlainTextEdit*>(WidgetOf(M)); }

}  // namespace

// Every change of the lines reaches the widget: each one at once, or all of an update
// bracket when it closes.
struct TMemo::THost : TStringsHost {
  explicit THost(TMemo* M) : Memo(M), Lines(this) {}
  void LineInserted(int, bool Updating) override { Changed(Updating); }
  void LineDeleted(int, bool Updating) override { Changed(Updating); }
  void LineChanged(int, bool Updating) override { Changed(Updating); }
  void LineMoved(int, int, bool Updating) override { Changed(Updating); }
  void LinesCleared(bool Updating) override { Changed(Updating); }
  void LinesReset() override { Memo->PushText(); }
  void Changed(bool Updating) {
    if (!Updating) Memo->PushText();
  }
  TMemo* Memo;
  TControlStrings Lines;
};

struct TMemoAccess {
  // The user changed the text.
  static void Edited(TMemo* M) {
    if (M->FPushing || EventsQuiet(M)) return;
    M->FHost->Lines.Load(SplitMemoText(EditOf(M)->toPlainText().toStdString()));
    M->FShownText = M->FHost->Lines.Text();
    M->FModified = true;
    M->Change();
  }
};

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner), FHost(std::make_unique<THost>(this)) {
  SetBounds(0, 0, 185, 89);
  SetTabStop(true);
  SetColor(clWindow);
}

TMemo::~TMemo() { IncludeState(csDestroying); }

TStrings* TMemo::Lines() const { return &FHost->Lines; }

void TMemo::SetLines(TStrings* Value) { FHost->Lines.Assign(Value); }

HWND TMemo::CreateWidget() {
  auto* E = new TQtForwarder<QPlainTextEdit>(this, ffNativeInput | ffSynthClick);
  E->setTabChangesFocus(!FWantTabs);
  E->setReadOnly(FReadOnly);
  E->setPlainText(QString::fromStdString(FHost->Lines.Text()));
  QObject::connect(E, &QPlainTextEdit::textChanged, E, [E] {
    E->Dispatch([](TControl* C) { TMemoAccess::Edited(static_cast<TMemo*>(C)); });
  });
  return HandleOf(E);
}

void TMemo::WidgetCreated() { ApplyWrap(); }

// A change that leaves the same lines (assigning equal lines) is no change.
void TMemo::PushText() {
  const std::string Lines = FHost->Lines.Text();
  if (Lines == FShownText) return;
  FShownText = Lines;
  FModified = false;
  if (HandleAllocated()) {
    QPlainTextEdit* E = EditOf(this);
    const QString T = QString::fromStdString(Lines);
    if (E->toPlainText() != T) {
      FPushing = true;
      E->setPlainText(T);
      FPushing = false;
    }
  }
  if (!EventsQuiet(this)) Change();
}

void TMemo::ApplyWrap() {
  if (!HandleAllocated()) return;
  QPlainTextEdit* E = EditOf(this);
  E->setLineWrapMode(FWordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  const bool H = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
  const bool V = FScrollBars == ssVertical || FScrollBars == ssBoth;
  E->setHorizontalScrollBarPolicy(H ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  E->setVerticalScrollBarPolicy(V ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::ColorChanged() {
  if (!HandleAllocated()) return;
  QWidget* W = WidgetOf(this);
  QPalette P = W->palette();
  P.setColor(QPalette::Base, QColorFromColor(Color()));
  W->setPalette(P);
}

void TMemo::SetScrollBars(TScrollStyle Value) {
  if (Value == FScrollBars) return;
  FScrollBars = Value;
  ApplyWrap();
}

void TMemo::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  ApplyWrap();
}

void TMemo::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  if (HandleAllocated()) EditOf(this)->setReadOnly(Value);
}

void TMemo::SetWantTabs(bool Value) {
  if (Value == FWantTabs) return;
  FWantTabs = Value;
  if (HandleAllocated()) EditOf(this)->setTabChangesFocus(!Value);
}

void TMemo::Change() {
  if (FOnChange) FOnChange(this);
}

namespace {

void RegisterMemoClasses() {
  // Local, because this runs during static initialisation.
  const std::vector<std::string> ScrollNames = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
  RegisterPublished<TMemo, TWinControl>(TPropList{
      ColorProp("Color", &TMemo::Color, &TMemo::SetColor, clWindow),
      BoolProp("TabStop", &TMemo::TabStop, &TMemo::SetTabStop, true),
      ObjectProp(
          "Lines", [](TMemo* M) { return M->Lines(); },
          [](TMemo* M, TStrings* S) { M->SetLines(S); }),
      BoolProp("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly, false),
      EnumProp("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars, ScrollNames, ssNone),
      BoolProp(
          "WantTabs", [](TMemo* M) { return M->WantTabs(); }, &TMemo::SetWantTabs, false),
      BoolProp("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, true),
      EventProp("OnChange", &TMemo::OnChange, &TMemo::SetOnChange),
  });
  RegisterClass<TMemo>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool MemoRegistered = (RegisterMemoClasses(), true);

}  // namespace

}  // namespace vcl
