/*
 * Implements a label that paints its own text, and a button, a line edit and a check box that each
 * wrap a Qt widget. The controls keep their state in their own fields, so properties can be set
 * before a widget exists; CreateWidget copies state in, and later setters touch the widget only
 * once HandleAllocated says it is there. User input returns through Qt signals and Dispatch, and
 * comparisons with the stored value stop a change from being reported twice. Accelerators arrive
 * through DialogChar, and Enter and Escape for a form's buttons through DialogKey. Published
 * properties are registered during static initialisation.
 */
#include "platform/controls/StdCtrls.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/controls/AppServices.h"
#include "platform/controls/private/Accessibility.h"
#include "platform/controls/private/QtForwarder.h"
#include "platform/controls/private/StyledSize.h"
#include "platform/graphics/Windows.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

void RegisterStdCtrlsClasses() {
  // Local, because this runs during static initialisation.
  const std::vector<std::string> AlignmentNames = {"taLeftJustify", "taRightJustify", "taCenter"};
  RegisterPublished<TLabel, TControl>(TPropList{
      EnumProp("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, AlignmentNames,
               taLeftJustify),
      BoolProp("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true),
      BoolProp("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false),
      ComponentProp("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl),
      BoolProp("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, true),
  });
  RegisterPublished<TButton, TWinControl>(TPropList{
      BoolProp("TabStop", &TButton::TabStop, &TButton::SetTabStop, true),
      BoolProp("Cancel", &TButton::Cancel, &TButton::SetCancel, false),
      BoolProp("Default", &TButton::Default, &TButton::SetDefault, false),
      IntProp("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0),
  });
  RegisterPublished<TEdit, TWinControl>(TPropList{
      // The text is the caption; it is written once, as Text.
      StrProp("Caption", &TEdit::Caption, &TEdit::SetCaption).StoredWhen([](TEdit*) {
        return false;
      }),
      ColorProp("Color", &TEdit::Color, &TEdit::SetColor, clWindow),
      BoolProp("TabStop", &TEdit::TabStop, &TEdit::SetTabStop, true),
      StrProp(
          "Text", [](TEdit* E) { return E->Text(); },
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

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool StdCtrlsRegistered = (RegisterStdCtrlsClasses(), true);

}  // namespace

// ---- TLabel --------------------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {
  SetBounds(0, 0, 65, 17);
}

// The focus control may outlive the label, so the label withdraws its notification request;
// otherwise that control would later notify a destroyed object.
TLabel::~TLabel() {
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = nullptr;
}

HWND TLabel::CreateWidget() {
  auto* L = new TWidgetForwarder(this, ffCustomPaint | ffSynthClick);
  // Tells Qt not to erase the area before painting, which obliges Paint to fill the whole client
  // rectangle itself.
  L->setAttribute(Qt::WA_OpaquePaintEvent);
  L->setAutoFillBackground(false);
  L->setFocusPolicy(Qt::NoFocus);
  return HandleOf(L);
}

// Shared by AdjustSize and Paint, so that the text is measured under the same wrapping and prefix
// rules it is drawn with. Left alignment needs no flag, because DT_LEFT is zero.
uint32_t TLabel::TextFlags() const {
  uint32_t F = FWordWrap ? DT_WORDBREAK : 0;
  if (FAlignment == taCenter) F |= DT_CENTER;
  else if (FAlignment == taRightJustify) F |= DT_RIGHT;
  if (!FShowAccelChar) F |= DT_NOPREFIX;
  return F;
}

void TLabel::AdjustSize() {
  // While it is read, the Caption comes before AutoSize and WordWrap: Loaded measures it
  // once they are all known, so that a label that does not size itself keeps its size.
  if (!FAutoSize || ComponentState().Contains(csLoading)) return;
  // Qt needs its application object before it can measure fonts, and a label can be sized before
  // it has a widget.
  StartApplication();
  // Measured as painted: an accelerator's '&' takes no room.
  TCanvas Measure;
  Measure.SetFont(Font());
  // Wrapped text is measured against the present width, kept at 1 or more so that there is a width
  // to break at; unwrapped text starts from an empty rectangle that the measurement widens.
  TRect R = Rect(0, 0, FWordWrap ? std::max(1, Width()) : 0, 0);
  // DT_CALCRECT only writes the needed size into R and draws nothing.
  DrawText(Measure.Handle(), Caption(), R, TextFlags() | DT_CALCRECT);
  // With wrapping the width is the caller's and only the height follows: a label 65 wide whose
  // text breaks into three lines of 13 pixels becomes 65 by 39. Without wrapping both sides follow
  // the text.
  if (FWordWrap) SetBounds(Left(), Top(), Width(), R.Height());
  else SetBounds(Left(), Top(), R.Width(), R.Height());
}

// The inherited call comes first, because AdjustSize returns at once while csLoading is still set.
void TLabel::Loaded() {
  TControl::Loaded();
  AdjustSize();
}

void TLabel::PaintWindow(HDC DC) {
  TPaintScope Scope(FCanvas.get(), PainterOf(DC));
  Paint();
}

void TLabel::Paint() {
  TCanvas* C = FCanvas.get();
  const TRect Client = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(Client);
  C->SetFont(Font());
  // The text must go over the fill without a background of its own; in the disabled case a solid
  // brush would let the second pass wipe out the highlight drawn by the first.
  C->Brush()->SetStyle(bsClear);
  TRect R = Client;
  if (Enabled()) {
    DrawText(C->Handle(), Caption(), R, TextFlags());
    return;
  }
  // Disabled: engraved, the highlight a pixel down and right under the shadow.
  OffsetRect(R, 1, 1);
  C->Font()->SetColor(clBtnHighlight);
  DrawText(C->Handle(), Caption(), R, TextFlags());
  // Back to the unshifted rectangle, so the shadow text lands on top, one pixel up and left of the
  // highlight.
  R = Client;
  C->Font()->SetColor(clBtnShadow);
  DrawText(C->Handle(), Caption(), R, TextFlags());
}

// The explicit repaint is needed even with AutoSize, since a new caption may measure exactly as
// large as the old one.
void TLabel::CaptionChanged() {
  AdjustSize();
  Invalidate();
  AccessibleTextChanged(FFocusControl);  // a screen reader names it after this label
}

void TLabel::FontChanged() {
  TControl::FontChanged();
  AdjustSize();
}

void TLabel::ColorChanged() { Invalidate(); }

// Alignment moves the text inside the bounds but does not change its measured size, so a repaint
// is enough.
void TLabel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

// Turning this on fits the label at once; turning it off leaves the last size in place, because
// AdjustSize then does nothing.
void TLabel::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  AdjustSize();
}

void TLabel::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  AdjustSize();
  Invalidate();
}

// Affects the size as well as the look: with the option off, the '&' in "&Name" is an ordinary
// character and takes up width.
void TLabel::SetShowAccelChar(bool Value) {
  if (Value == FShowAccelChar) return;
  FShowAccelChar = Value;
  AdjustSize();
  Invalidate();
}

// Either side may be null. The old control is remembered because both have to be refreshed after
// the switch: one loses this label as its name, the other gains it.
void TLabel::SetFocusControl(TWinControl* Value) {
  if (Value == FFocusControl) return;
  TWinControl* Old = FFocusControl;
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (FFocusControl) FFocusControl->FreeNotification(this);
  AccessibleTextChanged(Old);
  AccessibleTextChanged(FFocusControl);
}

// Clears the pointer when the focus control goes away, so that DialogChar and the destructor do
// not use a dead object. This depends on the FreeNotification request made in SetFocusControl.
void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

// A label cannot take the focus, so its accelerator passes it to the focus control. False means
// the key was not used here, which includes a focus control that cannot take the focus now.
bool TLabel::DialogChar(char32_t Key) {
  if (!FShowAccelChar || !FFocusControl || !IsAccel(Key, Caption())) return false;
  if (!FFocusControl->CanFocus()) return false;
  FFocusControl->SetFocus();
  return true;
}

// ---- TButton -------------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

namespace {

// A push button whose frame is painted over what can be seen (private/StyledSize.h).
class TButtonWidget : public TQtForwarder<QPushButton> {
public:
  using TQtForwarder<QPushButton>::TQtForwarder;

protected:
  void paintEvent(QPaintEvent* E) override {
    const QRect Frame = StyledRect(rect(), E->rect());
    // When the styled frame is the full button, Qt's normal painting serves; the two-part drawing
    // below is for a frame that differs.
    if (Frame == rect()) {
      TQtForwarder<QPushButton>::paintEvent(E);
      return;
    }
    QStylePainter P(this);
    QStyleOptionButton Opt;
    initStyleOption(&Opt);
    // Only the copy gets the changed rectangle. The label is drawn with the original option, so
    // the caption is placed by the button's full bounds.
    QStyleOptionButton Bevel = Opt;
    Bevel.rect = Frame;
    P.drawControl(QStyle::CE_PushButtonBevel, Bevel);
    P.drawControl(QStyle::CE_PushButtonLabel, Opt);
  }
};

}  // namespace

HWND TButton::CreateWidget() {
  auto* B = new TButtonWidget(this, ffNativeInput | ffFocusMark);
  // Qt would otherwise let a button in a dialog become the default by itself; here FDefault alone
  // decides.
  B->setAutoDefault(false);
  B->setDefault(FDefault);
  QObject::connect(B, &QPushButton::clicked, B,
                   [B] { B->Dispatch([](TControl* C) { C->Click(); }); });
  return HandleOf(B);
}

void TButton::CaptionChanged() {
  if (!HandleAllocated()) return;
  auto* B = static_cast<QPushButton*>(WidgetOf(this));
  // Setting a text that contains '&' makes Qt install a shortcut, so the shortcut has to be
  // cleared after this call, each time the caption changes.
  B->setText(QString::fromStdString(Caption()));
  // The form presses the button for its accelerator (DialogChar); the toolkit's own
  // shortcut for the '&' would be a second way in.
  B->setShortcut(QKeySequence());
}

void TButton::SetDefault(bool Value) {
  FDefault = Value;
  if (HandleAllocated()) static_cast<QPushButton*>(WidgetOf(this))->setDefault(Value);
}

// The meeting point for mouse clicks, Enter, accelerators and default or cancel keys. The modal
// result is read after the inherited Click, so a click handler can still change it, or set it to 0
// so that nothing is passed to the parent.
void TButton::Click() {
  if (ComponentState().Contains(csDestroying) || ComponentState().Contains(csLoading)) return;
  TWinControl::Click();
  if (FModalResult != 0 && Parent()) Parent()->ChildModalResult(FModalResult);
}

// The inherited call runs first and receives Key by reference, so if it clears or replaces the
// key, the button is not pressed. Enter with a modifier held is left alone.
void TButton::KeyDown(uint16_t& Key, TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  // A focused button presses itself on Enter, as on Space.
  if (Key == VK_RETURN && Shift.Empty()) {
    Key = 0;
    Click();
  }
}

bool TButton::DialogChar(char32_t Key) {
  if (!IsAccel(Key, Caption()) || !CanFocus()) return false;
  SetFocus();
  Click();
  return true;
}

// Enter serves the default button and Escape the cancel button. A button that cannot take the
// focus returns false and leaves the key unused.
bool TButton::DialogKey(uint16_t Key) {
  if (!((Key == VK_RETURN && FDefault) || (Key == VK_ESCAPE && FCancel))) return false;
  if (!CanFocus()) return false;
  // Enter moves the focus first, so that the control being left can finish its input before the
  // press. Escape presses without moving the focus, so cancelling does not depend on that.
  if (Key == VK_RETURN) {
    SetFocus();
    // The control left refused what was typed (its OnExit kept the focus): no press.
    QWidget* W = WidgetOf(this);
    // True although nothing was pressed: the key counts as used.
    if (W->window()->focusWidget() != W) return true;
  }
  Click();
  return true;
}

// ---- TEdit ---------------------------------------------------------------------------

struct TEditAccess {
  // Handles typing only, as textEdited is not emitted for setText. When "a" becomes "ab",
  // SetCaption stores "ab", CaptionChanged finds the widget already showing it and returns, and
  // the single Change comes from here.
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

HWND TEdit::CreateWidget() {
  auto* E = new TQtForwarder<QLineEdit>(this, ffNativeInput | ffSynthClick);
  E->setText(QString::fromStdString(Caption()));
  // Zero stands for no limit of the control's own; 32767 is the default maximum of QLineEdit.
  E->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
  E->setReadOnly(FReadOnly);
  if (FPasswordChar) E->setEchoMode(QLineEdit::Password);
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
    if (E->text() == T) return;
    E->setText(T);
  }
  // Reached when the program assigns a new text, with or without a widget. Values read in with a
  // form do not count as changes.
  if (!ComponentState().Contains(csLoading)) Change();
}

void TEdit::ColorChanged() {
  if (!HandleAllocated()) return;
  QPalette P = WidgetOf(this)->palette();
  // Base is the palette role a line edit fills its text area with.
  P.setColor(QPalette::Base, QColorFromColor(Color()));
  WidgetOf(this)->setPalette(P);
}

void TEdit::Change() {
  if (FOnChange) FOnChange(this);
}

// Negative values are stored as 0: -5 becomes 0, and the widget then gets 32767.
void TEdit::SetMaxLength(int Value) {
  FMaxLength = Value < 0 ? 0 : Value;
  if (HandleAllocated())
    static_cast<QLineEdit*>(WidgetOf(this))->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
}

void TEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (HandleAllocated()) static_cast<QLineEdit*>(WidgetOf(this))->setReadOnly(Value);
}

// Only zero or nonzero matters to the widget: any nonzero character turns on Qt's password
// display, which picks its own mask character.
void TEdit::SetPasswordChar(char Value) {
  FPasswordChar = Value;
  if (HandleAllocated())
    static_cast<QLineEdit*>(WidgetOf(this))
        ->setEchoMode(Value ? QLineEdit::Password : QLineEdit::Normal);
}

// Without a widget there is no selection to set, and the request is not remembered for later.
void TEdit::SelectAll() {
  if (HandleAllocated()) static_cast<QLineEdit*>(WidgetOf(this))->selectAll();
}

// ---- TCheckBox -----------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

HWND TCheckBox::CreateWidget() {
  auto* B = new TQtForwarder<QCheckBox>(this, ffNativeInput | ffFocusMark);
  B->setChecked(FChecked);
  // Right-to-left layout puts the box to the right of its caption, which is what taLeftJustify
  // means here.
  B->setLayoutDirection(FAlignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
  QObject::connect(B, &QCheckBox::toggled, B, [B](bool On) {
    B->Dispatch([&](TControl* C) { static_cast<TCheckBox*>(C)->SetChecked(On); });
  });
  return HandleOf(B);
}

void TCheckBox::CaptionChanged() {
  if (!HandleAllocated()) return;
  auto* B = static_cast<QCheckBox*>(WidgetOf(this));
  B->setText(QString::fromStdString(Caption()));
  // The form offers the accelerator (DialogChar), in its order; the toolkit's own shortcut
  // for the '&' would take it first.
  B->setShortcut(QKeySequence());
}

// The accelerator counts as used even if the focus did not arrive and the state stays as it was.
bool TCheckBox::DialogChar(char32_t Key) {
  if (!IsAccel(Key, Caption()) || !CanFocus()) return false;
  SetFocus();
  // The control left refused what was typed (its OnExit kept the focus): no toggle.
  QWidget* W = WidgetOf(this);
  if (W->window()->focusWidget() == W) SetChecked(!Checked());
  return true;
}

// Serves both directions. After a user's click the widget already has the new state, so only the
// field is updated; after an assignment in code the widget is brought into line with its signals
// blocked. Either way one change gives one Click, so code that sets Checked also runs the click
// handler, except while loading.
void TCheckBox::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  if (HandleAllocated()) {
    auto* B = static_cast<QCheckBox*>(WidgetOf(this));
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
    WidgetOf(this)->setLayoutDirection(Value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

}  // namespace vcl
