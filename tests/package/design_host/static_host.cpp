// Links the package's design time statically and prints what its Register registers.

#include <exception>
#include <iostream>

#include "platform/designer/DesignIntf.h"
#include "registration/Orvik32.h"

int main() {
  try {
    vcl::TRecordingDesigner Designer;
    orvik::Register();
    for (const vcl::TRegistration& R : Designer.Registrations())
      std::cout << R.Module << ": " << R.ToString() << "\n";
  } catch (const std::exception& E) {
    std::cerr << "static_host: " << E.what() << "\n";
    return 1;
  }
  return 0;
}
