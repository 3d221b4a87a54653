#pragma once
// Start-up of the Qt application that painting and text metrics need.
//
// Private to the platform. The controls layer owns the application: StartApplication
// (platform/controls/AppServices.h) creates a QApplication when the first control is made
// or Application->Initialize() runs, and it must do so before anything paints or measures
// text. The graphics layer itself links Qt
// Gui only, so when a program uses just the graphics layer (a render tool, the graphics
// tests) EnsureGuiApplication starts a QGuiApplication instead. Once a QGuiApplication
// exists, a QApplication can no longer be created in the same process: a program that
// uses controls starts them first.

namespace vcl {

// Applies the headless rule: when neither DISPLAY nor WAYLAND_DISPLAY is set and
// QT_QPA_PLATFORM is unset, sets QT_QPA_PLATFORM=offscreen. Call it before creating any
// Qt application object.
void SelectHeadlessPlatform();

// Makes sure a Qt GUI application object exists. When there is no QCoreApplication yet,
// applies SelectHeadlessPlatform and creates a QGuiApplication that lives until the
// program ends. Raises EOutOfResources when a QCoreApplication without GUI support is
// running (fonts and painting cannot work then). Cheap after the first call.
void EnsureGuiApplication();

}  // namespace vcl
