#pragma once
// The application, the screen and forms (top-level windows).

#include <functional>
#include <memory>
#include <string>

#include "platform/controls/AppServices.h"
#include "platform/controls/Controls.h"

namespace vcl {

class TForm;
class TMainMenu;

// MessageBox flags and results, numbered as on the platform.
constexpr uint32_t MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
                   MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_ICONERROR = 0x10, MB_ICONSTOP = 0x10,
                   MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
                   MB_ICONEXCLAMATION = 0x30, MB_ICONINFORMATION = 0x40, MB_ICONASTERISK = 0x40,
                   MB_DEFBUTTON2 = 0x100;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// Stands in for every message box and dialog of the application when set (tests,
// scripted runs): gets what the box or dialog is about to ask and returns true when it
// has answered in Answer; false leaves the request to the box or dialog itself. The
// request and answer are described in Dialogs.h, with TDialogScript, the hook for tests.
struct TDialogRequest;
struct TDialogAnswer;
using TDialogHook = std::function<bool(const TDialogRequest& Request, TDialogAnswer& Answer)>;
// A hook for message boxes only: gets what the box would show and returns the ID of the
// button "pressed".
using TMessageBoxHook =
    std::function<int(const std::string& Text, const std::string& Caption, uint32_t Flags)>;

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

// The running application. Exists from start-up (the global Application) and installs
// itself as the application of AppServices.h, so that controls and library code below
// this unit reach its HandleException. Initialize() (or the first control created)
// starts the Qt application; with no display (neither DISPLAY nor WAYLAND_DISPLAY set,
// and no QT_QPA_PLATFORM) it uses Qt's offscreen platform, so programs, tools and tests
// run headless.
class TApplication : public TComponent, public TApplicationServices {
public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Creates the QApplication. Raises Exception when a Qt application without widgets
  // (a QGuiApplication or QCoreApplication) was started first.
  void Initialize();
  bool Initialized() const;
  // True when windows can be shown to a person (a real display platform).
  bool HasDisplay() const;
  void Run();              // runs the event loop until Terminate or the main form closes
  void ProcessMessages();  // handles pending events and returns
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // Reports E: calls OnException when set; otherwise shows the message in a modal
  // message box when a display is there, and writes it to standard error when headless.
  void HandleException(TObject* Sender, const std::exception& E) override;
  void ShowException(const std::exception& E);

  const TExceptionEvent& OnException() const { return FOnException; }
  void SetOnException(TExceptionEvent Value) { FOnException = std::move(Value); }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  // A modal message box with Text and Caption; Flags as the platform's MB_ constants;
  // returns the ID of the button pressed. The dialog hook answers first; without its
  // answer and without a display the text goes to standard error and the box answers as
  // its Escape key would (IDCANCEL where there is a Cancel button, IDNO for Yes/No,
  // IDABORT for Abort/Retry/Ignore, IDOK for OK), so a headless run never agrees to a
  // question nobody saw.
  int MessageBox(const std::string& Text, const std::string& Caption, uint32_t Flags = 0);
  // The one hook for every message box and dialog (see TDialogHook).
  const TDialogHook& OnDialog() const { return FOnDialog; }
  void SetOnDialog(TDialogHook Value) { FOnDialog = std::move(Value); }
  // Shorthand: makes the dialog hook one that answers every message box through Value
  // and leaves the dialogs alone (an empty Value removes the hook).
  void SetOnMessageBox(TMessageBoxHook Value);

  // The form whose closing ends Run: the first form made by CreateForm, unless one was
  // set. A form merely owned by the application (a dialog) is no main form.
  TForm* MainForm() const { return FMainForm; }
  void SetMainForm(TForm* Value) { FMainForm = Value; }
  // Makes a form of class T owned by the application and stores it in Reference.
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = new T(this);
    if (!FMainForm) FMainForm = Reference;
  }

private:
  friend class TForm;
  bool FTerminated = false;
  TExceptionEvent FOnException;
  TDialogHook FOnDialog;
  std::string FTitle;
  TForm* FMainForm = nullptr;
  struct TRunLoop;
  TRunLoop* FRunLoop = nullptr;  // the loop of Run while it runs
};

// The screen: size, the installed font names.
class TScreen : public TComponent {
public:
  explicit TScreen(TComponent* AOwner);
  ~TScreen() override;
  int Width() const;
  int Height() const;
  int PixelsPerInch() const { return 96; }
  TStrings* Fonts();  // sorted font family names
  // The work area (the screen less its panels) of the monitor that shows P, or of the
  // monitor nearest to P when none does.
  TRect WorkAreaRectAt(TPoint P) const;
  // The cursor shown over every window; crDefault lets each control show its own.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

private:
  std::unique_ptr<TStringList> FFonts;
  TCursor FCursor = crDefault;
  bool FOverride = false;
};

extern TApplication* Application;
extern TScreen* Screen;

enum TModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7
};
enum TFormBorderStyle : uint8_t {
  bsNone,
  bsSingle,
  bsSizeable,
  bsDialog,
  bsToolWindow,
  bsSizeToolWin
};
enum TPosition : uint8_t { poDesigned, poDefault, poScreenCenter, poMainFormCenter };
enum TCloseAction : int { caNone, caHide, caFree, caMinimize };
enum TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = Set<TBorderIcon, 8>;

// True when Caption marks Key (a letter or digit, either case) as its accelerator: the
// character after a single '&' ("&&" is a plain ampersand).
bool IsAccel(char32_t Key, const std::string& Caption);

// A control that answers keys its form handles before the focused control gets them:
// Alt with a letter or digit (accelerators), Enter and Escape. The form asks every
// visible, enabled control in its tree, front to back, and stops at the first that
// takes the key.
class TDialogKeyTarget {
public:
  virtual ~TDialogKeyTarget() = default;
  // Alt+Key was pressed (Key an upper-case letter or a digit): true when taken.
  virtual bool DialogChar(char32_t Key) {
    (void)Key;
    return false;
  }
  // Enter (VK_RETURN) or Escape (VK_ESCAPE) was pressed: true when taken.
  virtual bool DialogKey(uint16_t Key) {
    (void)Key;
    return false;
  }
  // True when this control, having the focus, handles Key itself (a focused button
  // presses itself on Enter), so that the form leaves it alone.
  virtual bool WantsDialogKey(uint16_t Key) const {
    (void)Key;
    return false;
  }
};
// Action starts as caHide; caNone keeps the form open, caFree deletes it once the event
// has returned.
using TCloseEvent = std::function<void(TObject* Sender, int& Action)>;

// A top-level window. A form is the root of the components read from a form file; it
// publishes the methods that the form's events are bound to by name. A form starts
// hidden (Visible false), 320 x 240; Width and Height include the menu bar, the client
// area lies below it. Defaults: BorderStyle bsSizeable, BorderIcons biSystemMenu,
// biMinimize and biMaximize, Position poDesigned, ParentFont false (a form keeps its own
// font, and its form file stores it).
//
// A form owned by a control belongs to that control's window: it stays above it, and a
// modal form does not block it when the control sits in the modal form. A popup form
// (SetPopup) is a drop-down: frameless, it closes on Escape and on a press outside it,
// firing OnDeactivate first, and it is hidden when the control that owns it is hidden.
//
// Keys: before the focused control gets a key, the form offers Alt+letter, Enter and
// Escape to its controls (TDialogKeyTarget): accelerators, the Default and the Cancel
// button.
//
// A form being designed (csDesigning) keeps Visible as a property of the form alone: its
// window belongs to the designer, which shows it with Show and hides it with Close. Neither
// changes Visible, a Visible read or set leaves the window as it is, and Position does not
// move the window: it stands where the form was designed.
class TForm : public TWinControl {
public:
  explicit TForm(TComponent* AOwner);
  void DescribeAccessible(TAccessibleDescription& D) const override {
    TWinControl::DescribeAccessible(D);
    D.Role = FBorderStyle == bsDialog ? arDialog : arWindow;
    D.CaptionNames = true;
  }
  ~TForm() override;

  // Shows the form (OnShow fires first) and brings it to the front.
  void Show();
  // True while the window is shown: Visible, or for a form being designed, shown by the
  // designer.
  bool WindowShown() const;
  // Shows the form modally and runs until ModalResult is set or the form is closed;
  // returns ModalResult (mrCancel when closed). Raises EInvalidOperation for a visible form.
  int ShowModal();
  // OnClose decides: caHide hides the form (a modal form gets mrCancel), caFree also
  // deletes it later, caNone keeps it. Closing the main form ends Application->Run.
  void Close();
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int Value);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  // bsDialog: a fixed frame that the user cannot resize.
  void SetBorderStyle(TFormBorderStyle Value);
  // The buttons of the title bar: biSystemMenu (the window menu and the close button),
  // biMinimize, biMaximize.
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value);
  bool Popup() const { return FPopup; }
  void SetPopup(bool Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  // The control that has (or gets, when the form shows) the keyboard focus.
  TControl* ActiveControl() const;
  void SetActiveControl(TWinControl* Control);
  // The menu bar shown above the client area (not owned).
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* Value);
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetClientWidth(int Value);
  void SetClientHeight(int Value);

  // Fires OnCreate; Loaded calls it once the form has been read from its form file.
  void DoCreate();
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Controls first, then the owned components without a parent (menus, dialogs).
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  bool HasParent() const override { return false; }
  TComponent* GetParentComponent() const override { return nullptr; }
  HWND ContainerHandle() const override;
  TPoint ClientOffset() const override;
  void PaintWindow(HDC DC) override;
  bool IsTopLevel() const override { return true; }
  // A button of the form chose Value: it becomes the form's ModalResult.
  void ChildModalResult(int Value) override { SetModalResult(Value); }

  const TNotifyEvent& OnCreate() const { return FOnCreate; }
  void SetOnCreate(TNotifyEvent Value) { FOnCreate = std::move(Value); }
  const TNotifyEvent& OnShow() const { return FOnShow; }
  void SetOnShow(TNotifyEvent Value) { FOnShow = std::move(Value); }
  const TCloseEvent& OnClose() const { return FOnClose; }
  void SetOnClose(TCloseEvent Value) { FOnClose = std::move(Value); }
  const TNotifyEvent& OnDeactivate() const { return FOnDeactivate; }
  void SetOnDeactivate(TNotifyEvent Value) { FOnDeactivate = std::move(Value); }
  const TNotifyEvent& OnActivate() const { return FOnActivate; }
  void SetOnActivate(TNotifyEvent Value) { FOnActivate = std::move(Value); }
  const TNotifyEvent& OnHide() const { return FOnHide; }
  void SetOnHide(TNotifyEvent Value) { FOnHide = std::move(Value); }

  // For the window: the window system asked to close, or (de)activated the window; a
  // popup form was dismissed (a press outside it, Escape); a key is about to reach the
  // focused control (true: the form took it).
  void WindowCloseRequested();
  void WindowActivationChanged(bool Active);
  void PopupDismissed();
  bool FormKey(uint16_t Key, TShiftState Shift, bool FocusIsNativePart);

protected:
  HWND CreateWidget() override;
  void WidgetCreated() override;
  void VisibleChanged() override;
  void UpdateWidgetBounds() override;
  void ApplyBorderStyle();
  void ApplyOwnerWindow();
  void RebuildMenuBar();
  int MenuHeight() const;

private:
  int FModalResult = mrNone;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  bool FPopup = false;
  bool FDeactivated = false;  // OnDeactivate fired since the form was last shown or active
  TPosition FPosition = poDesigned;
  TNotifyEvent FOnCreate, FOnShow, FOnDeactivate, FOnActivate, FOnHide;
  TCloseEvent FOnClose;
  TMainMenu* FMenu = nullptr;
  TWinControl* FActiveControl = nullptr;
  // The client area and the menu bar (children of the window), and the loop of
  // ShowModal while it runs.
  struct TWindowParts;
  std::unique_ptr<TWindowParts> FParts;
  bool FPositioned = false;
  bool FDesignWindowShown = false;  // a form being designed: the designer showed its window
};

// Reads the form resource ResName (raw data, RT_RCDATA, in either encoding) into Form,
// which is not created again. A form class calls it at the end of its own constructor,
// once its own members exist: a base-class constructor would read before the derived
// object is complete, so neither its published methods nor its fields would be found.
// The events are bound to Form's methods by name, the components of the layout land in
// Form's published fields, and Loaded (OnCreate) runs once the whole form is read.
// Raises EResNotFound when there is no such resource and EReadError for a bad form.
void ReadFormResource(TComponent* Form, const std::string& ResName);

}  // namespace vcl
