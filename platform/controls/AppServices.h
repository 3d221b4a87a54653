#pragma once
// What the units below Forms.h need of the running application: starting it, and its
// exception handler. The application object (TApplication, Forms.h) installs itself here
// when it is made; controls, menus, the string grid and library code call these functions
// and so need not know forms.

#include <exception>

#include "platform/core/Classes.h"

namespace vcl {

// The exception handler of the application, as the units below Forms.h see it.
class TApplicationServices {
public:
  virtual ~TApplicationServices() = default;
  // Reports E (raised in an event handler, or by an operation that reports instead of
  // raising); see TApplication::HandleException.
  virtual void HandleException(TObject* Sender, const std::exception& E) = 0;
};

// Installs the application (TApplication does this from its constructor); null removes it.
void InstallApplicationServices(TApplicationServices* Services);

// Hands E to the installed application's HandleException. With none installed (a program
// that links no forms), writes E's message to standard error.
void ApplicationHandleException(TObject* Sender, const std::exception& E);

// Makes sure the Qt widget application runs: when there is no Qt application yet, applies
// the headless rule (Qt's offscreen platform when there is no display) and starts one that
// lives until the program ends. Raises Exception when a Qt application without widgets (a
// QGuiApplication or QCoreApplication) was started first. Cheap after the first call.
void StartApplication();
// True once the Qt widget application runs.
bool ApplicationStarted();

}  // namespace vcl
