/*
 * Implements a label, a push button, a line edit and a check box on top of Qt widgets. The
 * controls keep their state in their own fields, so properties can be set before a widget exists;
 * setters update the widget only once it is allocated, and CreateWidget or the later
 * CaptionChanged call carries the stored state over. User input comes back the other way: a Qt
 * signal goes through Dispatch to the control's Click, SetChecked or TEditAccess::Edited. The edit
 * and the check box compare old and new values on both paths, so that a change does not echo
 * between control and widget.
 */
#include "platform/controls/StdCtrls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/controls/AppServices.h"
#include "platform/controls/private/QtForwarder.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

// Each case adds AlignTop because QLabel centres its text vertically by default.
Qt::Alignment QtAlignment(TAlignment A) {
  switch (A) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case taCenter: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
  }
}

}  // namespace

void RegisterStdCtrlsClasses() {
  // Local, because this runs during static initialisation.
  const std::vector<std::string> AlignmentNames = {"taLeftJustify", "taRightJustify", "taCenter"};
  RegisterPublished<TLabel, TControl>(TPropList{
      EnumProp("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, AlignmentNames,
               taLeftJustify),
      BoolProp("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true),
      BoolProp("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false),
  });
  RegisterPublished<TButton, TWinControl>(TPropList{
      BoolProp("TabStop", &TButton::TabStop, &TButton::SetTabStop, true),
      BoolProp("Cancel", &TButton::Cancel, &TButton::SetCancel, false),
      BoolProp("Default", &TButton::Default, &TButton::SetDefault, false),
      IntProp("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0),
  });
  // The defaults for Color and TabStop repeat what the constructor sets; change them together.
  RegisterPublished<TEdit, TWinControl>(TPropList{
      // The text is the caption; it is written once, as Text.
      StrProp("Caption", &TEdit::Caption, &TEdit::SetCaption).StoredWhen([](TEdit*) { return false; }),
      ColorProp("Color", &TEdit::Color, &TEdit::SetColor, clWindow),
      BoolProp("TabStop", &TEdit::TabStop, &TEdit::SetTabStop, true),
      StrProp("Text", [](TEdit* E) { return E->Text(); },
              [](TEdit* E, const std::string& S) { E->SetText(S); }),
      IntProp("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength, 0),
      BoolProp("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false),
      EventProp("OnChange", &TEdit::OnChange, &TEdit::SetOnChange),
  });
  RegisterPublished<TCheckBox, TWinControl>(TPropList{
      BoolProp("TabStop", &TCheckBox::TabStop, &TCheckBox::SetTabStop, true),
      EnumProp("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment, AlignmentNames,
               taRightJustify),
      BoolProp("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false),
  });
  RegisterClasses<TLabel, TButton, TEdit, TCheckBox>();
}

// ---- TLabel --------------------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) { SetBounds(0, 0, 65, 17); }

HWND TLabel::CreateWidget() {
  auto* L = new TQtForwarder<QLabel>(this, ffSynthClick);
  L->setAutoFillBackground(false);
  L->setFocusPolicy(Qt::NoFocus);
  // Without this QLabel guesses the format and would render a caption that looks like HTML as rich
  // text.
  L->setTextFormat(Qt::PlainText);
  return HandleOf(L);
}

void TLabel::ApplyLabel() {
  if (!HandleAllocated()) return;
  auto* L = static_cast<QLabel*>(WidgetOf(this));
  L->setText(QString::fromStdString(Caption()));
  L->setAlignment(QtAlignment(FAlignment));
  L->setWordWrap(FWordWrap);
}

void TLabel::AdjustSize() {
  if (!FAutoSize) return;
  // Qt needs its application object before fonts can be measured. The size comes from the font,
  // not the widget, so it works before the widget is made.
  StartApplication();
  const QFontMetrics M(QFontFromFont(*Font()));
  const QString T = QString::fromStdString(Caption());
  if (FWordWrap) {
    // With wrapping the width is kept and only the height follows the text; 100000 stands for no
    // limit, and the width is at least 1 so that an empty label still gives a usable rectangle.
    const QRect R = M.boundingRect(QRect(0, 0, std::max(1, Width()), 100000),
                                   Qt::TextWordWrap, T);
    SetBounds(Left(), Top(), Width(), R.height());
  } else {
    const QRect R = M.boundingRect(QRect(0, 0, 100000, 100000), 0, T);
    // An empty caption measures no height, so the label keeps at least one line's height while its
    // width shrinks to 0.
    SetBounds(Left(), Top(), R.width(), std::max(R.height(), M.height()));
  }
}

void TLabel::CaptionChanged() {
  ApplyLabel();
  AdjustSize();
}

void TLabel::FontChanged() {
  TControl::FontChanged();
  AdjustSize();
}

void TLabel::ColorChanged() {
  TControl::ColorChanged();
  // The widget starts without a background of its own, so a colour shows only once filling is
  // turned on.
  if (HandleAllocated()) WidgetOf(this)->setAutoFillBackground(true);
}

void TLabel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  ApplyLabel();
}

void TLabel::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  AdjustSize();
}

void TLabel::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  ApplyLabel();
  AdjustSize();
}

// ---- TButton -------------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

HWND TButton::CreateWidget() {
  auto* B = new TQtForwarder<QPushButton>(this, ffNativeInput);
  // Otherwise Qt could make the button a dialog's default when it gets the focus; only FDefault is
  // to decide that.
  B->setAutoDefault(false);
  B->setDefault(FDefault);
  QObject::connect(B, &QPushButton::clicked, B, [B] { B->Dispatch([](TControl* C) { C->Click(); }); });
  return HandleOf(B);
}

void TButton::CaptionChanged() {
  if (HandleAllocated()) static_cast<QPushButton*>(WidgetOf(this))->setText(QString::fromStdString(Caption()));
}

void TButton::SetDefault(bool Value) {
  FDefault = Value;
  if (HandleAllocated()) static_cast<QPushButton*>(WidgetOf(this))->setDefault(Value);
}

void TButton::Click() {
  TWinControl::Click();
  // Passed on after the click handler has run, so a result the handler sets or clears counts. 0
  // means that the button ends nothing.
  if (FModalResult != 0 && Parent()) Parent()->ChildModalResult(FModalResult);
}

void TButton::KeyDown(uint16_t& Key, TShiftState Shift) { TWinControl::KeyDown(Key, Shift); }

// ---- TEdit ---------------------------------------------------------------------------

struct TEditAccess {
  static void Edited(TEdit* E, const QString& Text) {
    const std::string T = Text.toStdString();
    // The widget already holds the typed text, so the CaptionChanged that SetCaption leads to
    // finds it equal and returns without firing; the Change below is then the one event for the
    // edit.
    if (T == E->Caption()) return;
    E->SetCaption(T);
    E->Change();
  }
};

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetColor(clWindow);
}

HWND TEdit::CreateWidget() {
  auto* E = new TQtForwarder<QLineEdit>(this, ffNativeInput | ffSynthClick);
  E->setText(QString::fromStdString(Caption()));
  // 0 means no limit of the control's own; the widget then gets 32767, the default of QLineEdit.
  E->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
  E->setReadOnly(FReadOnly);
  if (FPasswordChar) E->setEchoMode(QLineEdit::Password);
  // textEdited fires for the user's edits but not for setText, so text set by the program does not
  // come back through here.
  QObject::connect(E, &QLineEdit::textEdited, E, [E](const QString& T) {
    E->Dispatch([&](TControl* C) { TEditAccess::Edited(static_cast<TEdit*>(C), T); });
  });
  return HandleOf(E);
}

// Also runs once when the widget is made; the text is the same then and nothing fires.
void TEdit::CaptionChanged() {
  if (HandleAllocated()) {
    auto* E = static_cast<QLineEdit*>(WidgetOf(this));
    const QString T = QString::fromStdString(Caption());
    // Besides preventing a second Change, this leaves the cursor where the user is typing; setText
    // would move it to the end.
    if (E->text() == T) return;
    E->setText(T);
  }
  if (!ComponentState().Contains(csLoading)) Change();
}

void TEdit::ColorChanged() {
  if (!HandleAllocated()) return;
  QPalette P = WidgetOf(this)->palette();
  // Base is the palette role a line edit fills its background with.
  P.setColor(QPalette::Base, QColorFromColor(Color()));
  WidgetOf(this)->setPalette(P);
}

void TEdit::Change() {
  if (FOnChange) FOnChange(this);
}

void TEdit::SetMaxLength(int Value) {
  // A negative limit is stored as 0: -5 reads back as 0 and the widget gets 32767.
  FMaxLength = Value < 0 ? 0 : Value;
  if (HandleAllocated())
    static_cast<QLineEdit*>(WidgetOf(this))->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
}

void TEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (HandleAllocated()) static_cast<QLineEdit*>(WidgetOf(this))->setReadOnly(Value);
}

void TEdit::SetPasswordChar(char Value) {
  FPasswordChar = Value;
  // Only whether the character is zero matters to the widget; the mask shown is Qt's own.
  if (HandleAllocated())
    static_cast<QLineEdit*>(WidgetOf(this))->setEchoMode(Value ? QLineEdit::Password : QLineEdit::Normal);
}

void TEdit::SelectAll() {
  if (HandleAllocated()) static_cast<QLineEdit*>(WidgetOf(this))->selectAll();
}

// ---- TCheckBox -----------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

HWND TCheckBox::CreateWidget() {
  auto* B = new TQtForwarder<QCheckBox>(this, ffNativeInput);
  // Set before toggled is connected, so that making the widget for a checked box fires no click.
  B->setChecked(FChecked);
  // Right-to-left layout puts the caption to the left of the box.
  B->setLayoutDirection(FAlignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
  QObject::connect(B, &QCheckBox::toggled, B, [B](bool On) {
    B->Dispatch([&](TControl* C) { static_cast<TCheckBox*>(C)->SetChecked(On); });
  });
  return HandleOf(B);
}

void TCheckBox::CaptionChanged() {
  if (HandleAllocated()) static_cast<QCheckBox*>(WidgetOf(this))->setText(QString::fromStdString(Caption()));
}

void TCheckBox::SetChecked(bool Value) {
  if (Value == FChecked) return;
  // Stored before Click, so a handler reads the new state and setting the same value again there
  // ends at the test above.
  FChecked = Value;
  if (HandleAllocated()) {
    auto* B = static_cast<QCheckBox*>(WidgetOf(this));
    // After a user's toggle the widget already agrees and is left alone; for a change from code
    // the signal is blocked, so toggled does not call back into SetChecked.
    if (B->isChecked() != Value) {
      const QSignalBlocker Block(B);
      B->setChecked(Value);
    }
  }
  // A change from code fires Click just as the user's does; only loading is silent.
  if (!ComponentState().Contains(csLoading)) Click();
}

void TCheckBox::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  if (HandleAllocated())
    WidgetOf(this)->setLayoutDirection(Value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

}  // namespace vcl
