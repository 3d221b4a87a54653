// The application object: its run loop, its exception handler and its message box; the
// application and screen objects that exist from start-up.

#include "platform/controls/Forms.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

#include "platform/controls/Dialogs.h"
#include "platform/controls/private/QtForwarder.h"

namespace vcl {

// Both exist from start-up and live until the program ends; they are never destroyed, so
// that no window outlives Qt's own clean-up at exit.
TApplication* Application = new TApplication(nullptr);
TScreen* Screen = new TScreen(nullptr);
// ---- TApplication --------------------------------------------------------------------

struct TApplication::TRunLoop {
  QEventLoop Loop;
};

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  InstallApplicationServices(this);
}

TApplication::~TApplication() {
  if (Application == this) InstallApplicationServices(nullptr);
}

void TApplication::Initialize() { StartApplication(); }

bool TApplication::Initialized() const { return ApplicationStarted(); }

// False until the application has started, and on Qt's "offscreen" and "minimal" platforms, where
// nobody could see or close a modal window.
bool TApplication::HasDisplay() const {
  if (!Initialized()) return false;
  const QString P = QGuiApplication::platformName();
  return P != QLatin1String("offscreen") && P != QLatin1String("minimal");
}

void TApplication::Run() {
  Initialize();
  if (FTerminated) return;
  if (FMainForm && !WidgetOf(FMainForm)->isVisible()) FMainForm->Show();
  TRunLoop Loop;
  // Points to a local object, so it is set only while Run is active and cleared before that object
  // goes away.
  FRunLoop = &Loop;
  // Tested again because showing the main form can run code that calls Terminate before there is a
  // loop to quit.
  if (!FTerminated) Loop.Loop.exec();
  FRunLoop = nullptr;
}

void TApplication::ProcessMessages() {
  Initialize();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // processEvents leaves deleteLater requests waiting, so they are delivered explicitly here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The flag covers calls made while no loop exists: Run then returns without entering one.
void TApplication::Terminate() {
  FTerminated = true;
  if (FRunLoop) FRunLoop->Loop.quit();
}

void TApplication::HandleException(TObject* Sender, const std::exception& E) {
  if (FOnException) {
    if (auto* VE = dynamic_cast<const Exception*>(&E)) {
      FOnException(Sender, *VE);
    } else {
      // The handler takes an Exception, so other standard exceptions are wrapped with their text.
      // The wrapper lasts only for this call; a handler must not keep a reference to it.
      const Exception Wrapped(E.what());
      FOnException(Sender, Wrapped);
    }
    return;
  }
  ShowException(E);
}

void TApplication::ShowException(const std::exception& E) {
  MessageBox(E.what(), FTitle.empty() ? "Error" : FTitle, MB_OK | MB_ICONERROR);
}

namespace {

// The answer when no button was chosen: Cancel where the set has it, otherwise No or Abort, and OK
// for a box with nothing to decline.
int EscapeAnswer(uint32_t Buttons) {
  switch (Buttons) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
  }
}

}  // namespace

// Shares its slot with the general dialog hook, so setting or clearing it replaces whatever
// SetOnDialog installed. Requests of other kinds are declined and go on to their real dialogs.
void TApplication::SetOnMessageBox(TMessageBoxHook Value) {
  if (!Value) {
    FOnDialog = nullptr;
    return;
  }
  FOnDialog = [Box = std::move(Value)](const TDialogRequest& Request, TDialogAnswer& Answer) {
    if (Request.Kind != dkMessageBox) return false;
    Answer.Result = Box(Request.Text, Request.Caption, Request.Flags);
    return true;
  };
}

// Tries the hook, then standard error, then a Qt box. It does not start the application itself, so
// before Initialize an unanswered message is printed.
int TApplication::MessageBox(const std::string& Text, const std::string& Caption, uint32_t Flags) {
  if (FOnDialog) {
    TDialogRequest Request;
    Request.Kind = dkMessageBox;
    Request.Caption = Caption;
    Request.Text = Text;
    Request.Flags = Flags;
    TDialogAnswer Answer;
    if (FOnDialog(Request, Answer)) return Answer.Result;
  }
  // The low four bits select the buttons and the next four the icon, so each is masked out before
  // comparing.
  const uint32_t Buttons = Flags & 0x0F;
  if (!HasDisplay()) {
    std::fprintf(stderr, "%s\n", Text.c_str());
    std::fflush(stderr);
    return EscapeAnswer(Buttons);
  }
  QMessageBox Box;
  Box.setWindowTitle(QString::fromStdString(Caption));
  Box.setText(QString::fromStdString(Text));
  switch (Flags & 0xF0) {
    case MB_ICONERROR: Box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: Box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: Box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: Box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct B {
    QMessageBox::StandardButton Qt;
    int Id;
  };
  // Pairs Qt's buttons with the IDs callers expect. The order matters, since the default button is
  // picked by position.
  std::vector<B> List;
  switch (Buttons) {
    case MB_OKCANCEL: List = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
      List = {{QMessageBox::Abort, IDABORT},
              {QMessageBox::Retry, IDRETRY},
              {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      List = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO: List = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL:
      List = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    default: List = {{QMessageBox::Ok, IDOK}}; break;
  }
  QMessageBox::StandardButtons Set;
  for (const B& X : List) Set |= X.Qt;
  Box.setStandardButtons(Set);
  // MB_DEFBUTTON2 makes the second entry the default, such as No in a Yes/No box; with a lone OK
  // button it has no effect.
  const size_t Default = (Flags & MB_DEFBUTTON2) && List.size() > 1 ? 1 : 0;
  Box.setDefaultButton(List[Default].Qt);
  const int R = Box.exec();
  for (const B& X : List)
    if (X.Qt == R) return X.Id;
  // Reached when the result matches no listed button.
  return EscapeAnswer(Buttons);
}

}  // namespace vcl
