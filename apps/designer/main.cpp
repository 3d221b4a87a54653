// The OrvikGrid designer: designs forms with the components of the loaded packages.
//
//   designer [FORM] [--package LIB]... [--render FILE.png] [--print-geometry]
//
// FORM is opened (either encoding); without it the designer starts with a new form. The
// platform's standard package (liborvikstd.so) and the library's own package
// (liborvikgrid.so), beside the designer's platform libraries, are loaded first, then
// every LIB named. --render paints the designer window with the form
// into FILE.png without a display and ends. --print-geometry prints, once the windows
// show, where a script clicks (screen points, one a line: "NAME X Y"): "palette" the
// palette button of TOrvikGrid, "palette-tabs" the palette's first tab, "form" the
// designed form's client origin, "ellipsis" the inspector's ellipsis button, "file-menu"
// the File menu of the designer's menu bar; and one line "component CLASS PAGE X Y" for
// each palette button, with the index of its page. Then "value-line X Y" (the inspector's
// value line), "tree X Y ROWHEIGHT" (the component tree's first line) and, every time
// the selection or the form changes, "rows N" (N counts up) followed by "row NAME INDEX
// X Y" for each property row of the inspector (the point of its value, "- -" for a row
// scrolled out of sight) and "rows-end".

#include <chrono>
#include <functional>
#include <filesystem>
#include <iostream>
#include <thread>
#include <string>
#include <vector>

#include "apps/designer/DesignerWindow.h"
#include "platform/designer/DesignIntf.h"

namespace fs = std::filesystem;

namespace {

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
    return Shown->ClientToScreen(vcl::Point(B->Left() + B->Width() / 2, B->Top() + B->Height() / 2));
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
        std::cout << "component " << E.ComponentClass->ClassName() << ' ' << I << ' ' << At.X
                  << ' ' << At.Y << std::endl;
      }
  PrintPoint("form", Window->Surface()->Form(), 0, 0);
  // The ellipsis button sits at the right end of the value line, shown or not.
  vcl::TButton* E = Window->Inspector()->EllipsisButton();
  vcl::TWinControl* Line = E->Parent();
  PrintPoint("ellipsis", Line, Line->Width() - E->Width() / 2, Line->Height() / 2);
  // The menu bar lies above the client area; "File" is its first entry.
  const vcl::TPoint Client = Window->ClientToScreen(vcl::Point(0, 0));
  const int Bar = Window->Height() - Window->ClientHeight();
  std::cout << "file-menu " << Client.X + 16 << ' ' << Client.Y - Bar / 2 << std::endl;
  vcl::TComboBox* Value = Window->Inspector()->ValueBox();
  PrintPoint("value-line", Value, Value->Width() / 2, Value->Height() / 2);
  vcl::TListBox* Tree = Window->Tree()->List();
  const vcl::TRect First = Tree->ItemRect(0);
  const vcl::TPoint At = Tree->ClientToScreen(vcl::Point(First.Left + 40, (First.Top + First.Bottom) / 2));
  std::cout << "tree " << At.X << ' ' << At.Y << ' ' << First.Height() << std::endl;
}

// The inspector's rows where a script clicks them, after every change of the selection.
void PrintRows(orvik_designer::TDesignerWindow* Window) {
  static int Serial = 0;
  vcl::TStringGrid* G = Window->Inspector()->PropertyGrid();
  std::cout << "rows " << ++Serial << std::endl;
  for (int R = 0; R < G->RowCount(); ++R) {
    std::cout << "row " << G->Cells(0, R) << ' ' << R;
    const vcl::TRect Cell = G->CellRect(1, R);
    const bool Shown = R >= G->TopRow() && R < G->TopRow() + G->VisibleRowCount() &&
                       Cell.Bottom > Cell.Top;
    if (Shown) {
      const vcl::TPoint At = G->ClientToScreen(vcl::Point(Cell.Left + 8, (Cell.Top + Cell.Bottom) / 2));
      std::cout << ' ' << At.X << ' ' << At.Y;
    } else {
      std::cout << " - -";
    }
    std::cout << std::endl;
  }
  std::cout << "rows-end" << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  std::string FormFile, RenderFile;
  bool Geometry = false;
  std::vector<std::string> Packages{ORVIK_STANDARD_PACKAGE, ORVIK_DEFAULT_PACKAGE};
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
    Window->UseSettings(orvik_designer::TDesignerSettings::DefaultSettingsFile());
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
    if (Geometry) {
      PrintGeometry(Window);
      orvik_designer::TFormSurface* Surface = Window->Surface();
      for (std::function<void()>* Event : {&Surface->OnSelectionChange, &Surface->OnChange}) {
        *Event = [Old = *Event, Window] {
          if (Old) Old();
          PrintRows(Window);
        };
      }
      PrintRows(Window);
    }
    vcl::Application->Run();
  } catch (const std::exception& E) {
    std::cerr << "designer: " << E.what() << "\n";
    return 1;
  }
  return 0;
}
