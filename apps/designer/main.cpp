// The OrvikGrid designer: designs forms with the components of the loaded packages.
//
//   designer [FORM] [--package LIB]... [--render FILE.png]
//
// FORM is opened (either encoding); without it the designer starts with a new form. The
// library's own package (liborvikgrid.so beside the designer's platform libraries) is
// loaded first, then every LIB named. --render paints the designer window with the form
// into FILE.png without a display and ends.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "apps/designer/DesignerWindow.h"
#include "platform/designer/DesignIntf.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::string FormFile, RenderFile;
  std::vector<std::string> Packages{ORVIK_DEFAULT_PACKAGE};
  for (int i = 1; i < argc; ++i) {
    const std::string A = argv[i];
    if (A == "--package" && i + 1 < argc) {
      Packages.push_back(fs::absolute(argv[++i]).string());
    } else if (A == "--render" && i + 1 < argc) {
      RenderFile = argv[++i];
    } else if (A == "--help" || A == "-h") {
      std::cout << "usage: designer [FORM] [--package LIB]... [--render FILE.png]\n";
      return 0;
    } else if (!A.empty() && A[0] != '-' && FormFile.empty()) {
      FormFile = A;
    } else {
      std::cerr << "designer: unknown argument '" << A << "'\n";
      return 2;
    }
  }
  try {
    vcl::Application->Initialize();
    vcl::Application->SetTitle("OrvikGrid designer");
    for (const std::string& P : Packages) vcl::LoadPackage(P);
    orvik_designer::TDesignerWindow* Window = nullptr;
    vcl::Application->CreateForm(Window);
    if (!FormFile.empty() && !Window->OpenForm(FormFile)) return 1;
    if (!RenderFile.empty()) {
      vcl::TBitmap Picture;
      Window->PaintDesigner(&Picture);
      Picture.SaveToFile(RenderFile);
      std::cout << "Wrote " << RenderFile << " (" << Picture.Width() << " x "
                << Picture.Height() << ")\n";
      return 0;
    }
    if (!vcl::Application->HasDisplay()) {
      std::cout << "No display: run `designer FORM --render out.png` to paint the designer "
                   "into a PNG.\n";
      return 0;
    }
    Window->ShowAll();
    vcl::Application->Run();
  } catch (const std::exception& E) {
    std::cerr << "designer: " << E.what() << "\n";
    return 1;
  }
  return 0;
}
