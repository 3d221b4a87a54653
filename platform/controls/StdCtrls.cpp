#include "platform/controls/StdCtrls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/controls/Forms.h"
#include "platform/controls/QtForwarder.h"

namespace vcl {

namespace {

Qt::Alignment QtAlignment(TAlignment A) {
  switch (A) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case taCenter: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
  }
}

TForm* ParentFormOf(TControl* C) {
  for (TControl* P = C; P; P = P->Parent())
    if (auto* F = dynamic_cast<TForm*>(P)) return F;
  return nullptr;
}

}  // namespace

// ---- TLabel --------------------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) { SetBounds(0, 0, 65, 17); }

QWidget* TLabel::CreateWidget() {
  auto* L = new TQtForwarder<QLabel>(this, ffSynthClick);
  L->setAutoFillBackground(false);
  L->setFocusPolicy(Qt::NoFocus);
  L->setTextFormat(Qt::PlainText);
  return L;
}

void TLabel::ApplyLabel() {
  if (!HandleAllocated()) return;
  auto* L = static_cast<QLabel*>(Widget());
  L->setText(QString::fromStdString(Caption()));
  L->setAlignment(QtAlignment(FAlignment));
  L->setWordWrap(FWordWrap);
}

void TLabel::AdjustSize() {
  if (!FAutoSize) return;
  Application->Initialize();
  const QFontMetrics M(QFontFromFont(*Font()));
  const QString T = QString::fromStdString(Caption());
  if (FWordWrap) {
    const QRect R = M.boundingRect(QRect(0, 0, std::max(1, Width()), 100000),
                                   Qt::TextWordWrap, T);
    SetBounds(Left(), Top(), Width(), R.height());
  } else {
    const QRect R = M.boundingRect(QRect(0, 0, 100000, 100000), 0, T);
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
  if (HandleAllocated()) Widget()->setAutoFillBackground(true);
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

QWidget* TButton::CreateWidget() {
  auto* B = new TQtForwarder<QPushButton>(this, ffNativeInput);
  B->setAutoDefault(false);
  B->setDefault(FDefault);
  QObject::connect(B, &QPushButton::clicked, B, [B] { B->Dispatch([](TControl* C) { C->Click(); }); });
  return B;
}

void TButton::CaptionChanged() {
  if (HandleAllocated()) static_cast<QPushButton*>(Widget())->setText(QString::fromStdString(Caption()));
}

void TButton::SetDefault(bool Value) {
  FDefault = Value;
  if (HandleAllocated()) static_cast<QPushButton*>(Widget())->setDefault(Value);
}

void TButton::Click() {
  TWinControl::Click();
  if (FModalResult != mrNone)
    if (TForm* F = ParentFormOf(this)) F->SetModalResult(FModalResult);
}

void TButton::KeyDown(uint16_t& Key, TShiftState Shift) { TWinControl::KeyDown(Key, Shift); }

// ---- TEdit ---------------------------------------------------------------------------

struct TEditAccess {
  static void Edited(TEdit* E, const QString& Text) {
    const std::string T = Text.toStdString();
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

QWidget* TEdit::CreateWidget() {
  auto* E = new TQtForwarder<QLineEdit>(this, ffNativeInput | ffSynthClick);
  E->setText(QString::fromStdString(Caption()));
  E->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
  E->setReadOnly(FReadOnly);
  if (FPasswordChar) E->setEchoMode(QLineEdit::Password);
  QObject::connect(E, &QLineEdit::textEdited, E, [E](const QString& T) {
    E->Dispatch([&](TControl* C) { TEditAccess::Edited(static_cast<TEdit*>(C), T); });
  });
  return E;
}

// Also runs once when the widget is made; the text is the same then and nothing fires.
void TEdit::CaptionChanged() {
  if (HandleAllocated()) {
    auto* E = static_cast<QLineEdit*>(Widget());
    const QString T = QString::fromStdString(Caption());
    if (E->text() == T) return;
    E->setText(T);
  }
  if (!ComponentState().Contains(csLoading)) Change();
}

void TEdit::ColorChanged() {
  if (!HandleAllocated()) return;
  QPalette P = Widget()->palette();
  P.setColor(QPalette::Base, QColorFromColor(Color()));
  Widget()->setPalette(P);
}

void TEdit::Change() {
  if (FOnChange) FOnChange(this);
}

void TEdit::SetMaxLength(int Value) {
  FMaxLength = Value < 0 ? 0 : Value;
  if (HandleAllocated())
    static_cast<QLineEdit*>(Widget())->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
}

void TEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (HandleAllocated()) static_cast<QLineEdit*>(Widget())->setReadOnly(Value);
}

void TEdit::SetPasswordChar(char Value) {
  FPasswordChar = Value;
  if (HandleAllocated())
    static_cast<QLineEdit*>(Widget())->setEchoMode(Value ? QLineEdit::Password : QLineEdit::Normal);
}

void TEdit::SelectAll() {
  if (HandleAllocated()) static_cast<QLineEdit*>(Widget())->selectAll();
}

// ---- TCheckBox -----------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

QWidget* TCheckBox::CreateWidget() {
  auto* B = new TQtForwarder<QCheckBox>(this, ffNativeInput);
  B->setChecked(FChecked);
  B->setLayoutDirection(FAlignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
  QObject::connect(B, &QCheckBox::toggled, B, [B](bool On) {
    B->Dispatch([&](TControl* C) { static_cast<TCheckBox*>(C)->SetChecked(On); });
  });
  return B;
}

void TCheckBox::CaptionChanged() {
  if (HandleAllocated()) static_cast<QCheckBox*>(Widget())->setText(QString::fromStdString(Caption()));
}

void TCheckBox::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  if (HandleAllocated()) {
    auto* B = static_cast<QCheckBox*>(Widget());
    if (B->isChecked() != Value) {
      const QSignalBlocker Block(B);
      B->setChecked(Value);
    }
  }
  if (!ComponentState().Contains(csLoading)) Click();
}

void TCheckBox::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  if (HandleAllocated())
    Widget()->setLayoutDirection(Value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

}  // namespace vcl
