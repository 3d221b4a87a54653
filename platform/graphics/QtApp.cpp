/*
 * Gives painting and font code a Qt GUI application to work with: EnsureGuiApplication looks for a
 * running application object and, finding none, settles the platform plugin through
 * SelectHeadlessPlatform before it creates one.
 */
#include "platform/graphics/private/QtApp.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>

#include "platform/core/SysUtils.h"

namespace vcl {

namespace {

bool EnvSet(const char* Name) {
  const char* v = std::getenv(Name);
  return v != nullptr && *v != '\0';
}

}  // namespace

void SelectHeadlessPlatform() {
  // An empty DISPLAY or WAYLAND_DISPLAY counts as unset, but an empty QT_QPA_PLATFORM counts as a
  // choice and is kept.
  if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") && std::getenv("QT_QPA_PLATFORM") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

void EnsureGuiApplication() {
  static bool checked = false;
  // The instance is tested again because the application object may have been destroyed since the
  // last check.
  if (checked && QCoreApplication::instance() != nullptr) return;
  if (QCoreApplication::instance() == nullptr) {
    SelectHeadlessPlatform();
    // Qt keeps references to argc and argv for the application's whole life.
    static int argc = 1;
    static char name[] = "orvikgrid";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives until the program ends
  } else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    throw EOutOfResources(
        "Painting needs a Qt GUI application, but a QCoreApplication without GUI is running");
  }
  checked = true;
}

}  // namespace vcl
