// Loads the installed package as a designer host does and prints its registrations.

#include <exception>
#include <iostream>

#include "platform/designer/DesignIntf.h"

int main() {
  try {
    vcl::TRecordingDesigner Designer;
    vcl::TPackage* Package = vcl::LoadPackage(ORVIK_PACKAGE);
    std::cout << "Package " << Package->Name() << "\n";
    for (const vcl::TRegistration& R : Designer.Registrations())
      std::cout << R.Module << ": " << R.ToString() << "\n";
    vcl::UnloadPackage(Package);
  } catch (const std::exception& E) {
    std::cerr << "shared_host: " << E.what() << "\n";
    return 1;
  }
  return 0;
}
