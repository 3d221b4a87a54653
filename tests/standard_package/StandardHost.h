#pragma once
// The designer host as the designer program starts it: the standard package and the
// library's package loaded once for the whole test program, in the designer's order.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/controls/Forms.h"
#include "platform/designer/DesignIntf.h"

namespace standard_host {

inline void LoadDesignerPackages() {
  static bool Loaded = [] {
    vcl::Application->Initialize();
    vcl::LoadPackage(ORVIK_STANDARD_PACKAGE);
    vcl::LoadPackage(ORVIK_PACKAGE_FILE);
    return true;
  }();
  (void)Loaded;
}

// A fresh folder of this test program's own under the temporary folder.
inline std::filesystem::path WorkFolder(const std::string& Name) {
  const auto Dir =
      std::filesystem::temp_directory_path() / (Name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(Dir);
  std::filesystem::create_directories(Dir);
  return Dir;
}

}  // namespace standard_host
