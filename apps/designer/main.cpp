// The OrvikGrid designer: designs forms with the components of the loaded packages.
//
//   designer [FORM] [--package LIB]... [--render FILE.png] [--print-geometry]
//
// FORM is opened (either encoding); without it the designer starts with a new form. The
// library's own package (liborvikgrid.so beside the designer's platform libraries) is
// loaded first, then every LIB named. --render paints the designer window with the form
// into FILE.png without a display and ends. --print-geometry prints, once the windows
// show, where a script clicks (screen points, one a line: "NAME X Y"): "palette" the
// first palette button, "form" the designed form's client origin, "ellipsis" the
// inspector's ellipsis button, "file-menu" the File menu of the designer's menu bar.

#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>
#include <string>
#include <vector>

#include "apps/designer/DesignerWindow.h"
#include "platform/designer/DesignIntf.h"

namespace fs = std::filesystem;

namespace {

// The library's own package: ORVIK_PACKAGE_FILE (liborvikgrid.so with its version) in the
// folder of the designer's platform library ORVIK_DESIGNER_LIBRARY, which the dynamic
// linker found through the program's run path: the build tree's lib/ or the installed one.
std::string DefaultPackage() {
  if (void* Handle = dlopen(ORVIK_DESIGNER_LIBRARY, RTLD_LAZY | RTLD_NOLOAD)) {
    link_map* Map = nullptr;
    std::string Folder;
    if (dlinfo(Handle, RTLD_DI_LINKMAP, &Map) == 0 && Map && Map->l_name && *Map->l_name)
      Folder = fs::path(Map->l_name).parent_path().string();
    dlclose(Handle);
    if (!Folder.empty()) return (fs::path(Folder) / ORVIK_PACKAGE_FILE).string();
  }
  return ORVIK_PACKAGE_FILE;
}

void PrintPoint(const char* Name, vcl::TControl* C, int X, int Y) {
  const vcl::TPoint At = C->ClientToScreen(vcl::Point(X, Y));
  std::cout << Name << ' ' << At.X << ' ' << At.Y << std::endl;
}

void PrintGeometry(orvik_designer::TDesignerWindow* Window) {
  // Let the window system map the windows and place them before asking where they are.
  for (int i = 0; i < 20; ++i) {
    vcl::Application->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (vcl::TSpeedButton* B = Window->Palette()->ButtonOf("TOrvikGrid"))
    PrintPoint("palette", B, B->Width() / 2, B->Height() / 2);
  PrintPoint("form", Window->Surface()->Form(), 0, 0);
  // The ellipsis button sits at the right end of the value line, shown or not.
  vcl::TButton* E = Window->Inspector()->EllipsisButton();
  vcl::TWinControl* Line = E->Parent();
  PrintPoint("ellipsis", Line, Line->Width() - E->Width() / 2, Line->Height() / 2);
  // The menu bar lies above the client area; "File" is its first entry.
  const vcl::TPoint Client = Window->ClientToScreen(vcl::Point(0, 0));
  const int Bar = Window->Height() - Window->ClientHeight();
  std::cout << "file-menu " << Client.X + 16 << ' ' << Client.Y - Bar / 2 << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  std::string FormFile, RenderFile;
  bool Geometry = false;
  std::vector<std::string> Packages{DefaultPackage()};
  for (int i = 1; i < argc; ++i) {
    const std::string A = argv[i];
    if (A == "--package" && i + 1 < argc) {
      Packages.push_back(fs::absolute(argv[++i]).string());
    } else if (A == "--render" && i + 1 < argc) {
      RenderFile = argv[++i];
    } else if (A == "--print-geometry") {
      Geometry = true;
    } else if (A == "--help" || A == "-h") {
      std::cout << "usage: designer [FORM] [--package LIB]... [--render FILE.png] "
                   "[--print-geometry]\n";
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
    if (Geometry) PrintGeometry(Window);
    vcl::Application->Run();
  } catch (const std::exception& E) {
    std::cerr << "designer: " << E.what() << "\n";
    return 1;
  }
  return 0;
}
