#pragma once
// The application, the screen and forms (top-level windows).

#include <functional>
#include <memory>
#include <string>

#include "platform/controls/Controls.h"

namespace vcl {

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

// The running application. Exists from start-up (the global Application). Initialize()
// (or the first control created) starts the Qt application; with no display (neither
// DISPLAY nor WAYLAND_DISPLAY set, and no QT_QPA_PLATFORM) it uses Qt's offscreen
// platform, so programs, tools and tests run headless.
class TApplication : public TComponent {
public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  void Initialize();
  bool Initialized() const;
  // True when windows can be shown to a person (a real display platform).
  bool HasDisplay() const;
  void Run();               // runs the event loop until Terminate or the main form closes
  void ProcessMessages();   // handles pending events and returns
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // Reports E: calls OnException when set; otherwise shows the message in a modal
  // message box when a display is there, and writes it to standard error when headless.
  void HandleException(TObject* Sender, const std::exception& E);
  void ShowException(const std::exception& E);

  const TExceptionEvent& OnException() const { return FOnException; }
  void SetOnException(TExceptionEvent Value) { FOnException = std::move(Value); }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  // A modal message box with Text and Caption; Flags as the platform's MB_ constants.
  int MessageBox(const std::string& Text, const std::string& Caption, uint32_t Flags = 0);

private:
  bool FTerminated = false;
  TExceptionEvent FOnException;
  std::string FTitle;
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
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

private:
  std::unique_ptr<TStringList> FFonts;
  TCursor FCursor = crDefault;
};

extern TApplication* Application;
extern TScreen* Screen;

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                          mrIgnore = 5, mrYes = 6, mrNo = 7 };
enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow,
                                  bsSizeToolWin };
enum TPosition : uint8_t { poDesigned, poDefault, poScreenCenter, poMainFormCenter };
using TCloseEvent = std::function<void(TObject* Sender, int& Action)>;

// A top-level window. A form is the root of the components read from a form file; it
// publishes the methods that the form's events are bound to by name.
class TForm : public TWinControl {
public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  void Show();
  int ShowModal();  // runs until ModalResult is set or the form is closed
  void Close();
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int Value);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TControl* ActiveControl() const;
  void SetActiveControl(TWinControl* Control);

  const TNotifyEvent& OnCreate() const { return FOnCreate; }
  void SetOnCreate(TNotifyEvent Value) { FOnCreate = std::move(Value); }
  const TNotifyEvent& OnShow() const { return FOnShow; }
  void SetOnShow(TNotifyEvent Value) { FOnShow = std::move(Value); }
  const TCloseEvent& OnClose() const { return FOnClose; }
  void SetOnClose(TCloseEvent Value) { FOnClose = std::move(Value); }
  const TNotifyEvent& OnDeactivate() const { return FOnDeactivate; }
  void SetOnDeactivate(TNotifyEvent Value) { FOnDeactivate = std::move(Value); }

protected:
  QWidget* CreateWidget() override;

private:
  int FModalResult = mrNone;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TPosition FPosition = poDesigned;
  TNotifyEvent FOnCreate, FOnShow, FOnDeactivate;
  TCloseEvent FOnClose;
};

}  // namespace vcl
