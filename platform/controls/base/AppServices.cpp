/*
 * Routes exceptions from event handlers to one installed service object, or to stderr when none is
 * installed, and creates the Qt widgets application that controls need. StartApplication can be
 * called repeatedly: a running QApplication is kept, while a Qt application of another kind raises
 * an Exception.
 */
#include "platform/controls/AppServices.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

#include "platform/graphics/private/QtApp.h"

namespace vcl {

namespace {

// Set during static initialisation by the application's constructor, before any event.
TApplicationServices* Installed = nullptr;

}  // namespace

void InstallApplicationServices(TApplicationServices* Services) { Installed = Services; }

void ApplicationHandleException(TObject* Sender, const std::exception& E) {
  if (Installed) {
    Installed->HandleException(Sender, E);
    return;
  }
  std::fprintf(stderr, "%s\n", E.what());
  std::fflush(stderr);
}

void StartApplication() {
  if (QCoreApplication* App = QCoreApplication::instance()) {
    if (qobject_cast<QApplication*>(App)) return;
    throw Exception(
        "A Qt application without widgets is already running; call "
        "Application->Initialize() before anything paints, measures text or makes a bitmap");
  }
  // Must precede the constructor, because Qt picks its platform plugin there.
  SelectHeadlessPlatform();
  // QApplication keeps references to these, so they are static.
  static int Argc = 1;
  static char Name[] = "orvik";
  static char* Argv[] = {Name, nullptr};
  // Lives until the program ends.
  new QApplication(Argc, Argv);
}

bool ApplicationStarted() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace vcl
