// Forms: the top-level window, its menu bar, its border, modal showing and the keys a
// form takes before its controls.

#include "platform/controls/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>

#include "platform/controls/Dialogs.h"
#include "platform/controls/Menus.h"
#include "platform/controls/private/MenusImpl.h"
#include "platform/controls/private/QtForwarder.h"
#include "platform/graphics/Resources.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

void RegisterFormsClasses() {
  // Local, because this runs during static initialisation.
  const std::vector<std::string> BorderStyleNames = {"bsNone",   "bsSingle",     "bsSizeable",
                                                     "bsDialog", "bsToolWindow", "bsSizeToolWin"};
  const std::vector<std::string> PositionNames = {"poDesigned", "poDefault", "poScreenCenter",
                                                  "poMainFormCenter"};
  RegisterPublished<TForm, TWinControl>(TPropList{
      // A form stores the size of its client area only: the window's size follows from it
      // and from the menu bar, whose height the form learns only once its menu is attached
      // (in Loaded) and which differs between machines. Writing both would let a file read
      // back grow by the menu bar, or hold two sizes that contradict each other.
      IntProp("Width", &TForm::Width, &TForm::SetWidth).StoredWhen([](TForm*) { return false; }),
      IntProp("Height", &TForm::Height, &TForm::SetHeight).StoredWhen([](TForm*) { return false; }),
      // A form starts hidden.
      BoolProp("Visible", &TForm::Visible, &TForm::SetVisible, false),
      // A form has no parent to take a font from: it keeps, and stores, its own.
      BoolProp("ParentFont", &TForm::ParentFont, &TForm::SetParentFont, false),
      IntProp("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth),
      IntProp("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight),
      EnumProp("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle, BorderStyleNames,
               bsSizeable),
      SetProp("BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons,
              {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"},
              TBorderIcons{biSystemMenu, biMinimize, biMaximize}),
      EnumProp("Position", &TForm::Position, &TForm::SetPosition, PositionNames, poDesigned),
      ComponentProp("ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl),
      EventProp("OnCreate", &TForm::OnCreate, &TForm::SetOnCreate),
      EventProp("OnShow", &TForm::OnShow, &TForm::SetOnShow),
      EventProp("OnHide", &TForm::OnHide, &TForm::SetOnHide),
      EventProp("OnClose", &TForm::OnClose, &TForm::SetOnClose),
      EventProp("OnActivate", &TForm::OnActivate, &TForm::SetOnActivate),
      EventProp("OnDeactivate", &TForm::OnDeactivate, &TForm::SetOnDeactivate),
  });
  RegisterClass<TForm>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool FormsRegistered = (RegisterFormsClasses(), true);

}  // namespace
// ---- TForm ---------------------------------------------------------------------------

namespace {

// The window of a form: closing asks the form, activation reaches OnActivate and
// OnDeactivate; a press outside a popup form dismisses it.
class TFormWindow : public TWidgetForwarder {
public:
  explicit TFormWindow(TForm* Form) : TWidgetForwarder(Form, 0), FForm(Form) {}
  // Hands a key to the form before the focused control; true when the form took it.
  bool FormKey(QKeyEvent* K, bool NativePart) {
    const uint16_t Key = VirtualKeyFromQt(K->key(), K->modifiers());
    if (Key == 0 || !FControl) return false;
    const TShiftState S = ShiftFromQt(K->modifiers(), Qt::NoButton);
    bool Taken = false;
    Dispatch([&](TControl*) { Taken = FForm->FormKey(Key, S, NativePart); });
    return Taken;
  }

protected:
  void mousePressEvent(QMouseEvent* E) override {
    // A popup receives every press while it is open, also those outside it.
    if (FControl && FForm->Popup() && !rect().contains(E->position().toPoint())) {
      E->accept();
      Dispatch([&](TControl*) { FForm->PopupDismissed(); });
      return;
    }
    TWidgetForwarder::mousePressEvent(E);
  }
  void closeEvent(QCloseEvent* E) override {
    E->ignore();
    if (!FControl) return;
    Dispatch([&](TControl*) { FForm->WindowCloseRequested(); });
  }
  void changeEvent(QEvent* E) override {
    TWidgetForwarder::changeEvent(E);
    if (E->type() == QEvent::ActivationChange && FControl) {
      const bool Active = isActiveWindow();
      Dispatch([&](TControl*) { FForm->WindowActivationChanged(Active); });
    }
  }

private:
  TForm* FForm;
};

// Offers each key press to the form of the widget it is meant for, before the widget gets
// it: the accelerators, the Default and the Cancel button. One filter serves every form.
class TFormKeyFilter : public QObject {
protected:
  bool eventFilter(QObject* Target, QEvent* E) override {
    if (E->type() != QEvent::KeyPress || !Target->isWidgetType()) return false;
    auto* W = static_cast<QWidget*>(Target);
    auto* Window = dynamic_cast<TFormWindow*>(W->window());
    if (!Window) return false;
    // A key that its receiver ignored travels on to the parents; the form looks at it once,
    // at the first receiver (the focused widget).
    if (QWidget* Focus = QApplication::focusWidget(); Focus && Focus != W && W->isAncestorOf(Focus))
      return false;
    // A native part of a control (an in-place editor) handles Enter and Escape itself.
    const bool NativePart = dynamic_cast<TForwarderBase*>(W) == nullptr;
    // A multi-line text editor (a memo) takes Enter as a line break.
    auto* K = static_cast<QKeyEvent*>(E);
    if ((K->key() == Qt::Key_Return || K->key() == Qt::Key_Enter) &&
        (qobject_cast<QPlainTextEdit*>(W) || qobject_cast<QTextEdit*>(W)))
      return false;
    if (Window->FormKey(K, NativePart)) return true;
    // Alt with a letter or digit is an accelerator, never text: a memo drops one that no
    // control takes, as a one-line edit does, instead of typing the letter.
    const bool AltOnly = (K->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
    return AltOnly && K->text().size() == 1 && K->text().front().isLetterOrNumber() &&
           (qobject_cast<QPlainTextEdit*>(W) || qobject_cast<QTextEdit*>(W));
  }
};

void InstallFormKeyFilter() {
  static TFormKeyFilter* Filter = nullptr;
  if (Filter) return;
  Filter = new TFormKeyFilter();
  QCoreApplication::instance()->installEventFilter(Filter);
}

// Hides a popup form when the control it belongs to is hidden or destroyed (the control
// hidden itself, or a window it sits in).
class TOwnerWatch : public QObject {
public:
  TOwnerWatch(TForm* Form, QWidget* Watched) : FForm(Form), FWatched(Watched) {
    Watched->installEventFilter(this);
    connect(Watched, &QObject::destroyed, this, [this] {
      FWatched = nullptr;
      Close();
    });
  }
  ~TOwnerWatch() override {
    if (FWatched) FWatched->removeEventFilter(this);
  }
  QWidget* Watched() const { return FWatched; }

protected:
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() == QEvent::Hide) Close();
    return false;
  }

private:
  void Close() {
    if (FForm->Popup() && FForm->Visible()) CallGuarded(FForm, [&] { FForm->Hide(); });
  }
  TForm* FForm;
  QPointer<QWidget> FWatched;
};

}  // namespace

struct TForm::TWindowParts {
  QWidget* Client = nullptr;    // child of the window; the children's widgets sit in it
  QMenuBar* MenuBar = nullptr;  // child of the window
  QEventLoop* ModalLoop = nullptr;
  // A popup's owning control, watched from the popup's last showing on (a hidden popup
  // ignores it; the watch is not dropped on hiding, which may run inside its own filter).
  std::unique_ptr<TOwnerWatch> OwnerWatch;
  bool FixedSize = false;  // the window's size is fixed (bsDialog)
};

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner), FParts(std::make_unique<TWindowParts>()) {
  SetVisible(false);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
  IncludeState(csDestroying);
  if (Application->FMainForm == this) Application->FMainForm = nullptr;
  if (FParts->ModalLoop) FParts->ModalLoop->quit();
  FParts->OwnerWatch.reset();
  if (FMenu) {
    FMenu->SetChangeHook(nullptr);
    FMenu->RemoveFreeNotification(this);
    FMenu = nullptr;
  }
  if (FActiveControl) FActiveControl->RemoveFreeNotification(this);
  FActiveControl = nullptr;
}

HWND TForm::CreateWidget() {
  auto* W = new TFormWindow(this);
  W->setAutoFillBackground(true);
  W->setFocusPolicy(Qt::NoFocus);
  W->setAttribute(Qt::WA_DeleteOnClose, false);
  InstallFormKeyFilter();
  auto* Client = new TWidgetForwarder(this, ffSynthClick, W);
  Client->setFocusPolicy(Qt::NoFocus);
  FParts->Client = Client;
  FParts->MenuBar = new QMenuBar(W);
  FParts->MenuBar->setNativeMenuBar(false);
  return HandleOf(W);
}

void TForm::WidgetCreated() { RebuildMenuBar(); }

HWND TForm::ContainerHandle() const {
  Handle();
  return HandleOf(FParts->Client);
}

int TForm::MenuHeight() const {
  if (!FMenu || FMenu->Items()->Count() == 0) return 0;
  if (FParts->MenuBar) return FParts->MenuBar->sizeHint().height();
  Application->Initialize();
  QMenuBar Probe;
  Probe.addMenu(QStringLiteral("&File"));
  return Probe.sizeHint().height();
}

TPoint TForm::ClientOffset() const { return Point(0, MenuHeight()); }

int TForm::ClientWidth() const { return Width(); }

int TForm::ClientHeight() const { return std::max(0, Height() - MenuHeight()); }

void TForm::SetClientWidth(int Value) { SetWidth(Value); }

void TForm::SetClientHeight(int Value) { SetHeight(Value + MenuHeight()); }

void TForm::UpdateWidgetBounds() {
  if (HandleAllocated()) {
    // A fixed frame holds the window at the form's size; the size limits are set first,
    // so that they never hold the window at an older size.
    QWidget* W = WidgetOf(this);
    const bool Fixed = FBorderStyle == bsDialog && !FPopup;
    if (Fixed) {
      W->setFixedSize(Width(), Height());
    } else if (FParts->FixedSize) {
      W->setMinimumSize(0, 0);
      W->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    FParts->FixedSize = Fixed;
  }
  TWinControl::UpdateWidgetBounds();
  if (!HandleAllocated()) return;
  const int M = MenuHeight();
  if (FParts->MenuBar) {
    FParts->MenuBar->setGeometry(0, 0, Width(), M);
    FParts->MenuBar->setVisible(M > 0);
  }
  FParts->Client->setGeometry(0, M, Width(), std::max(0, Height() - M));
}

bool TForm::WindowShown() const {
  return ComponentState().Contains(csDesigning) ? FDesignWindowShown : Visible();
}

void TForm::VisibleChanged() {
  if (!HandleAllocated()) return;
  QWidget* W = WidgetOf(this);
  if (WindowShown()) {
    if (W->isVisible()) return;
    ApplyBorderStyle();
    ApplyOwnerWindow();
    FDeactivated = false;
    // A form being designed is shown where it was designed.
    const bool Designed = ComponentState().Contains(csDesigning);
    if (!Designed && (FPosition == poScreenCenter ||
                      (FPosition == poMainFormCenter && !Application->MainForm()))) {
      if (QScreen* S = QGuiApplication::primaryScreen()) {
        const QRect G = S->availableGeometry();
        SetBounds(G.x() + (G.width() - Width()) / 2, G.y() + (G.height() - Height()) / 2, Width(),
                  Height());
      }
    } else if (!Designed && FPosition == poMainFormCenter && Application->MainForm() != this) {
      TForm* M = Application->MainForm();
      SetBounds(M->Left() + (M->Width() - Width()) / 2, M->Top() + (M->Height() - Height()) / 2,
                Width(), Height());
    }
    if (FOnShow) FOnShow(this);
    UpdateWidgetBounds();
    W->show();
    if (FActiveControl && FActiveControl->CanFocus()) FActiveControl->SetFocus();
  } else {
    if (!W->isVisible()) return;
    W->hide();
    if (FOnHide) FOnHide(this);
  }
}

void TForm::ApplyBorderStyle() {
  if (!HandleAllocated()) return;
  QWidget* W = WidgetOf(this);
  Qt::WindowFlags F = Qt::Window;
  switch (FBorderStyle) {
    case bsNone: F = Qt::Window | Qt::FramelessWindowHint; break;
    case bsDialog: F = Qt::Dialog; break;
    case bsToolWindow:
    case bsSizeToolWin: F = Qt::Tool; break;
    default: break;
  }
  const TBorderIcons AllIcons{biSystemMenu, biMinimize, biMaximize};
  if (FBorderStyle != bsNone && (FBorderStyle == bsDialog || !(FBorderIcons == AllIcons))) {
    // Only the title-bar buttons asked for.
    F |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (FBorderIcons.Contains(biSystemMenu))
      F |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (FBorderIcons.Contains(biMinimize)) F |= Qt::WindowMinimizeButtonHint;
    if (FBorderIcons.Contains(biMaximize) && FBorderStyle != bsDialog)
      F |= Qt::WindowMaximizeButtonHint;
    if (FBorderIcons.Contains(biHelp)) F |= Qt::WindowContextHelpButtonHint;
  }
  if (FPopup) F = Qt::Popup | Qt::FramelessWindowHint;
  if (W->windowFlags() != F) {
    const bool WasVisible = W->isVisible();
    W->setWindowFlags(F);
    UpdateWidgetBounds();
    if (WasVisible) W->show();
  }
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  ApplyBorderStyle();
  UpdateWidgetBounds();
}

void TForm::SetBorderIcons(TBorderIcons Value) {
  if (Value == FBorderIcons) return;
  FBorderIcons = Value;
  ApplyBorderStyle();
}

void TForm::SetPopup(bool Value) {
  if (Value == FPopup) return;
  FPopup = Value;
  ApplyBorderStyle();
  UpdateWidgetBounds();
}

// A form owned by a control is transient for that control's window: the window system
// keeps it above that window, and a modal form does not block it when the control sits
// inside the modal form. Only the native windows are linked, so that the control's
// window never owns (and never deletes) the form's.
void TForm::ApplyOwnerWindow() {
  auto* OwnerControl = dynamic_cast<TControl*>(Owner());
  QWidget* W = WidgetOf(this);
  QWidget* OwnerWindow = OwnerControl ? WidgetOf(OwnerControl)->window() : nullptr;
  W->winId();
  if (OwnerWindow && OwnerWindow != W) {
    OwnerWindow->winId();
    W->windowHandle()->setTransientParent(OwnerWindow->windowHandle());
  } else {
    W->windowHandle()->setTransientParent(nullptr);
  }
  if (FPopup && OwnerControl)
    FParts->OwnerWatch = std::make_unique<TOwnerWatch>(this, WidgetOf(OwnerControl));
  else FParts->OwnerWatch.reset();
}

void TForm::Show() {
  if (ComponentState().Contains(csDesigning)) FDesignWindowShown = true;
  Handle();
  if (Visible() || ComponentState().Contains(csDesigning)) VisibleChanged();
  else SetVisible(true);
  if (Application->HasDisplay()) {
    WidgetOf(this)->raise();
    WidgetOf(this)->activateWindow();
  }
}

int TForm::ShowModal() {
  if (Visible()) throw EInvalidOperation("Cannot make a visible window modal");
  if (FParts->ModalLoop) throw EInvalidOperation("Form '" + Name() + "' is modal already");
  FModalResult = mrNone;
  QWidget* W = WidgetOf(this);
  W->setWindowModality(Qt::ApplicationModal);
  QEventLoop Loop;
  FParts->ModalLoop = &Loop;
  QPointer<QWidget> Guard(W);
  try {
    Show();
    while (FModalResult == mrNone && !ComponentState().Contains(csDestroying)) Loop.exec();
  } catch (...) {
    FParts->ModalLoop = nullptr;
    throw;
  }
  FParts->ModalLoop = nullptr;
  if (Guard) {
    SetVisible(false);
    W->setWindowModality(Qt::NonModal);
  }
  return FModalResult;
}

void TForm::SetModalResult(int Value) {
  FModalResult = Value;
  if (FParts->ModalLoop && Value != mrNone) {
    int Action = caHide;
    if (FOnClose) FOnClose(this, Action);
    if (Action == caNone) {
      FModalResult = mrNone;
      return;
    }
    FParts->ModalLoop->quit();
  }
}

void TForm::Close() {
  if (FParts->ModalLoop) {
    SetModalResult(mrCancel);
    return;
  }
  int Action = caHide;
  if (FOnClose) FOnClose(this, Action);
  if (Action == caNone) return;
  if (Action == caMinimize) {
    if (HandleAllocated()) WidgetOf(this)->showMinimized();
    return;
  }
  if (ComponentState().Contains(csDesigning)) {
    FDesignWindowShown = false;
    VisibleChanged();
  } else {
    Hide();
  }
  if (Application->MainForm() == this) Application->Terminate();
  if (Action == caFree) {
    // Deleted once the current event has returned; a form deleted before then takes the
    // pending deletion with its window.
    QTimer::singleShot(0, WidgetOf(this), [this] { delete this; });
  }
}

void TForm::WindowCloseRequested() { Close(); }

void TForm::WindowActivationChanged(bool Active) {
  if (Active) {
    FDeactivated = false;
    if (FOnActivate) FOnActivate(this);
  } else if (!FDeactivated && Visible()) {
    FDeactivated = true;
    if (FOnDeactivate) FOnDeactivate(this);
  }
}

void TForm::PopupDismissed() {
  if (!Visible()) return;
  WindowActivationChanged(false);
  // The handler may have closed the form already, or freed it with its owner.
  if (Visible()) Hide();
}

bool IsAccel(char32_t Key, const std::string& Caption) {
  const auto Upper = [](char32_t C) { return C >= 'a' && C <= 'z' ? C - 'a' + 'A' : C; };
  for (size_t I = 0; I + 1 < Caption.size(); ++I) {
    if (Caption[I] != '&') continue;
    if (Caption[I + 1] == '&') {
      ++I;
      continue;
    }
    return Upper(static_cast<unsigned char>(Caption[I + 1])) == Upper(Key);
  }
  return false;
}

namespace {

// Offers Ask to the visible, enabled controls under Parent, front to back (the last
// control of a parent lies on top), children before their parent's later siblings.
bool OfferDialogKey(TWinControl* Parent, const std::function<bool(TDialogKeyTarget*)>& Ask) {
  for (int I = Parent->ControlCount() - 1; I >= 0; --I) {
    TControl* C = Parent->Controls(I);
    if (!C->Visible() || !C->Enabled()) continue;
    if (auto* T = dynamic_cast<TDialogKeyTarget*>(C); T && Ask(T)) return true;
    if (auto* W = dynamic_cast<TWinControl*>(C); W && OfferDialogKey(W, Ask)) return true;
  }
  return false;
}

}  // namespace

bool TForm::FormKey(uint16_t Key, TShiftState Shift, bool FocusIsNativePart) {
  if (!Enabled() || ComponentState().Contains(csDestroying)) return false;
  if (Shift.Empty() && (Key == VK_RETURN || Key == VK_ESCAPE)) {
    if (FocusIsNativePart) return false;
    if (auto* F = dynamic_cast<TDialogKeyTarget*>(ActiveControl()); F && F->WantsDialogKey(Key))
      return false;
    if (OfferDialogKey(this, [Key](TDialogKeyTarget* T) { return T->DialogKey(Key); })) return true;
    if (Key == VK_ESCAPE && FPopup) {
      PopupDismissed();
      return true;
    }
    return false;
  }
  const bool Letter = (Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9');
  if (Letter && Shift == TShiftState{ssAlt})
    return OfferDialogKey(this, [Key](TDialogKeyTarget* T) { return T->DialogChar(Key); });
  return false;
}

TControl* TForm::ActiveControl() const {
  // A form being designed keeps the control it was given: where the designer's focus
  // happens to be is no property of the form, and is never written.
  if (HandleAllocated() && !ComponentState().Contains(csDesigning)) {
    for (QWidget* F = WidgetOf(this)->focusWidget(); F && F != WidgetOf(this);
         F = F->parentWidget()) {
      if (auto* Fwd = dynamic_cast<TForwarderBase*>(F)) {
        if (Fwd->Control() && Fwd->Control() != this) return Fwd->Control();
      }
    }
  }
  return FActiveControl;
}

void TForm::SetActiveControl(TWinControl* Control) {
  if (Control == FActiveControl) return;
  if (FActiveControl) FActiveControl->RemoveFreeNotification(this);
  FActiveControl = Control;
  if (Control) {
    Control->FreeNotification(this);
    if (Visible() && HandleAllocated() && WidgetOf(this)->isVisible()) Control->SetFocus();
  }
}

void TForm::SetMenu(TMainMenu* Value) {
  if (Value == FMenu) return;
  if (FMenu) {
    FMenu->SetChangeHook(nullptr);
    FMenu->RemoveFreeNotification(this);
  }
  FMenu = Value;
  if (FMenu) {
    FMenu->FreeNotification(this);
    FMenu->SetChangeHook([this] { RebuildMenuBar(); });
  }
  RebuildMenuBar();
}

void TForm::RebuildMenuBar() {
  if (HandleAllocated() && FParts->MenuBar) {
    FParts->MenuBar->clear();
    if (FMenu) {
      TMenuItem* Root = FMenu->Items();
      for (int I = 0; I < Root->Count(); ++I) {
        TMenuItem* Item = Root->Items(I);
        if (Item->IsLine()) continue;
        if (Item->Count() > 0) FParts->MenuBar->addMenu(MenuOf(Item));
        else FParts->MenuBar->addAction(ActionOf(Item));
      }
    }
    UpdateWidgetBounds();
  }
  Realign();
}

void TForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FActiveControl) FActiveControl = nullptr;
  ReleaseFieldReferences(this, AComponent);
  if (AComponent == FMenu) {
    FMenu = nullptr;
    if (!ComponentState().Contains(csDestroying)) RebuildMenuBar();
  }
}

void TForm::DoCreate() {
  if (FOnCreate) FOnCreate(this);
}

void TForm::Loaded() {
  TWinControl::Loaded();
  // A form file does not name the form's menu; a form takes the first main menu it owns. The client
  // area keeps the size read, the window grows by the menu bar.
  if (!FMenu)
    for (int I = 0; I < ComponentCount(); ++I)
      if (auto* M = dynamic_cast<TMainMenu*>(Components(I))) {
        const int H = ClientHeight();
        SetMenu(M);
        SetClientHeight(H);
        break;
      }
  DoCreate();
}

void TForm::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  TWinControl::GetChildren(Proc, Root);
  if (Root != this) return;
  for (int I = 0; I < ComponentCount(); ++I) {
    TComponent* C = Components(I);
    // A form inside another control (a form read inside a form) has no parent component,
    // yet the control it sits in lists it already.
    auto* Control = dynamic_cast<TControl*>(C);
    if (!C->HasParent() && !(Control && Control->Parent())) Proc(C);
  }
}

void ReadFormResource(TComponent* Form, const std::string& ResName) {
  const TResource* R = FindResource(RT_RCDATA, ResName);
  if (R == nullptr) throw EResNotFound("Resource " + ResName + " not found");
  TMemoryStream S;
  S.WriteBuffer(R->Data, static_cast<int64_t>(R->Size));
  S.SetPosition(0);
  ReadComponentInto(&S, Form);
}

void TForm::PaintWindow(HDC DC) {
  QPainter* Painter = PainterOf(DC);
  Handle();
  if (FParts->MenuBar && MenuHeight() > 0)
    FParts->MenuBar->render(Painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  Painter->fillRect(0, MenuHeight(), Width(), ClientHeight(), QColorFromColor(Color()));
}

}  // namespace vcl
