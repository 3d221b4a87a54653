// The OrvikGrid designer: designs forms with the components of the loaded packages.
//
//   designer [FORM] [--package LIB]... [--render FILE.png] [--print-geometry]
//
// FORM is opened (either encoding); without it, or when it cannot be read (a message says
// why and where), the designer starts with a new form. The designer works in the folder
// of the form it has open. The platform's standard package (liborvikstd.so) and the
// library's own package (liborvikgrid.so), beside the designer's platform libraries, are
// loaded first, then every LIB named. --render paints the designer window with the form
// into FILE.png and ends; it never waits for anybody: its messages go to standard error,
// and a form that cannot be read ends it with status 1 and no picture. --print-geometry
// prints, once the windows show, where a script clicks (screen points, one a line: "NAME X
// Y"): "palette" the palette button of TOrvikGrid, "palette-tabs" the palette's first
// tab, "form" the designed form's client origin, "filter" the inspector's filter box,
// "row" the left end of the inspector's first row under its header (Y its middle),
// "row-height" the height of a row (X and Y alike), "value" the left end of the first
// row's value cell, "value-end" the right end of the inspector's rows, "file-menu" the
// File menu of the designer's menu bar, "view-menu" the View menu, "tree X Y HEIGHT" the
// component tree's first line and the height of a line; and one line "component CLASS
// PAGE X Y" for each palette button, with the index of its page.

#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "apps/designer/DesignerWindow.h"
#include "platform/controls/Dialogs.h"
#include "platform/designer/DesignIntf.h"

namespace fs = std::filesystem;

namespace {

// A package loaded by default (liborvikstd.so, liborvikgrid.so, with their versions) in the
// folder of the designer's platform library ORVIK_DESIGNER_LIBRARY, which the dynamic
// linker found through the program's run path: the build tree's lib/ or the installed one.
std::string BesideThePlatform(const char* File) {
  if (void* Handle = dlopen(ORVIK_DESIGNER_LIBRARY, RTLD_LAZY | RTLD_NOLOAD)) {
    link_map* Map = nullptr;
    std::string Folder;
    if (dlinfo(Handle, RTLD_DI_LINKMAP, &Map) == 0 && Map && Map->l_name && *Map->l_name)
      Folder = fs::path(Map->l_name).parent_path().string();
    dlclose(Handle);
    if (!Folder.empty()) return (fs::path(Folder) / File).string();
  }
  return File;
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
  // A palette button is where its page shows it once its tab is chosen: every page lies
  // where the shown one does (a hidden page has no place on the screen of its own).
  orvik_designer::TComponentPalette* Palette = Window->Palette();
  vcl::TTabPage* Shown = Palette->Page(Palette->PageIndex());
  auto Centre = [Shown](vcl::TSpeedButton* B) {
    return Shown->ClientToScreen(
        vcl::Point(B->Left() + B->Width() / 2, B->Top() + B->Height() / 2));
  };
  if (vcl::TSpeedButton* B = Palette->ButtonOf("TOrvikGrid")) {
    const vcl::TPoint At = Centre(B);
    std::cout << "palette " << At.X << ' ' << At.Y << std::endl;
  }
  // The first tab of the palette: the mouse wheel over the tabs turns the pages.
  PrintPoint("palette-tabs", Palette, 12, Palette->TabHeight() / 2);
  const std::vector<vcl::TPalettePage> Pages = vcl::PalettePages();
  for (size_t I = 0; I < Pages.size(); ++I)
    for (const vcl::TPaletteEntry& E : Pages[I].Entries)
      if (vcl::TSpeedButton* B = Palette->ButtonOf(E.ComponentClass->ClassName())) {
        const vcl::TPoint At = Centre(B);
        std::cout << "component " << E.ComponentClass->ClassName() << ' ' << I << ' ' << At.X << ' '
                  << At.Y << std::endl;
      }
  PrintPoint("form", Window->Surface()->Form(), 0, 0);
  orvik_designer::TObjectInspector* I = Window->Inspector();
  PrintPoint("filter", I->FilterBox(), 20, I->FilterBox()->Height() / 2);
  vcl::TDrawGrid* Grid = I->PropertyGrid();
  const vcl::TRect Name = Grid->CellRect(0, 1), Value = Grid->CellRect(1, 1);
  const int Middle = (Name.Top + Name.Bottom) / 2;
  PrintPoint("row", Grid, Name.Left, Middle);
  std::cout << "row-height " << Name.Bottom - Name.Top + 1 << ' ' << Name.Bottom - Name.Top + 1
            << std::endl;
  PrintPoint("value", Grid, Value.Left, Middle);
  // The value column reaches the grid's right edge once no scroll bar is shown (a filter
  // that leaves few rows): the ellipsis button of a row sits there.
  PrintPoint("value-end", Grid, Grid->ClientWidth() - 1, Middle);
  // The menu bar lies above the client area; "File" is its first entry, "View" the third.
  const vcl::TPoint Client = Window->ClientToScreen(vcl::Point(0, 0));
  const int Bar = Window->Height() - Window->ClientHeight();
  std::cout << "file-menu " << Client.X + 16 << ' ' << Client.Y - Bar / 2 << std::endl;
  std::cout << "view-menu " << Client.X + 100 << ' ' << Client.Y - Bar / 2 << std::endl;
  vcl::TListBox* Tree = Window->Tree()->List();
  const vcl::TRect First = Tree->ItemRect(0);
  const vcl::TPoint At =
      Tree->ClientToScreen(vcl::Point(First.Left + 40, (First.Top + First.Bottom) / 2));
  std::cout << "tree " << At.X << ' ' << At.Y << ' ' << First.Height() << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  std::string FormFile, RenderFile;
  bool Geometry = false;
  std::vector<std::string> Packages{BesideThePlatform(ORVIK_STANDARD_PACKAGE_FILE),
                                    BesideThePlatform(ORVIK_PACKAGE_FILE)};
  for (int i = 1; i < argc; ++i) {
    const std::string A = argv[i];
    if (A == "--package" && i + 1 < argc) {
      Packages.push_back(fs::absolute(argv[++i]).string());
    } else if (A == "--render" && i + 1 < argc) {
      // Named from where the designer started: it works in the form's folder later.
      RenderFile = fs::absolute(argv[++i]).string();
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
    if (!RenderFile.empty()) {
      // A picture for a script: every question is answered as its Escape key would, and
      // said on standard error, also where a display could show it.
      vcl::Application->SetOnDialog(
          [](const vcl::TDialogRequest& Request, vcl::TDialogAnswer& Answer) {
            if (Request.Kind == vcl::dkMessageBox)
              std::cerr << "designer: " << Request.Text << "\n";
            const uint32_t Buttons = Request.Flags & 0xF;
            Answer.Result = Request.Kind != vcl::dkMessageBox     ? vcl::IDCANCEL
                            : Buttons == vcl::MB_OK               ? vcl::IDOK
                            : Buttons == vcl::MB_YESNO            ? vcl::IDNO
                            : Buttons == vcl::MB_ABORTRETRYIGNORE ? vcl::IDABORT
                                                                  : vcl::IDCANCEL;
            return true;
          });
    }
    for (const std::string& P : Packages) vcl::LoadPackage(P);
    orvik_designer::TDesignerWindow* Window = nullptr;
    vcl::Application->CreateForm(Window);
    // A picture for a script leaves the user's settings (the recent files) alone.
    if (RenderFile.empty())
      Window->UseSettings(orvik_designer::TDesignerSettings::DefaultSettingsFile());
    if (!FormFile.empty() && !Window->OpenForm(FormFile) && !RenderFile.empty()) return 1;
    if (!RenderFile.empty()) {
      vcl::TBitmap Picture;
      Window->PaintDesigner(&Picture);
      Picture.SaveToFile(RenderFile);
      std::cout << "Wrote " << RenderFile << " (" << Picture.Width() << " x " << Picture.Height()
                << ")\n";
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
