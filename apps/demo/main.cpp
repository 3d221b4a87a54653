// The OrvikGrid demo: a window holding a TOrvikGrid read from the form file and the data
// file that ship inside the program (see MainForm.frm and data/).
//
//   demo                          shows the window
//   demo --render FILE.png        paints the window into FILE.png without a display
//   demo --print-cell-geometry C,R
//                                 once the window shows, prints the screen rectangle of
//                                 grid cell (C, R): "cell C R LEFT TOP WIDTH HEIGHT"
//
// With ORVIK_DEMO_STATUS_TO_STDOUT=1 every text the status line shows is also printed as
// "status: TEXT". Both outputs are for scripts (the real-window test reads them).
//
// At start the demo unpacks its data file and pictures into a private temporary folder,
// makes that folder current while the form is read (the form names the data file
// "data/demo.csv" and the data file names its pictures "data/flags/xx.png", both
// relative), then goes back to the folder it was started in and removes the temporary
// one: the grid holds its pictures in memory from then on.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "apps/demo/DemoFiles.h"
#include "apps/demo/MainForm.h"
#include "platform/graphics/Graphics.h"

namespace fs = std::filesystem;

namespace {

const char* const Usage = "usage: demo [--render FILE.png | --print-cell-geometry COL,ROW]\n";

int Render(orvik_demo::TMainForm* Form, const std::string& FileName) {
  vcl::TBitmap Bitmap;
  Form->PaintTo(&Bitmap);
  Bitmap.SaveToFile(FileName);
  std::cout << "Wrote " << FileName << " (" << Bitmap.Width() << " x " << Bitmap.Height() << ")\n";
  return 0;
}

void PrintCellGeometry(orvik_demo::TMainForm* Form, int ACol, int ARow) {
  // Let the window system map the window and place it before asking where it is.
  for (int i = 0; i < 20; ++i) {
    vcl::Application->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  orvik::TOrvikGrid* Grid = Form->Grid();
  vcl::TRect R = Grid->CellRect(ACol, ARow);
  vcl::TPoint P = Grid->ClientToScreen(vcl::Point(R.Left, R.Top));
  std::cout << "cell " << ACol << ' ' << ARow << ' ' << P.X << ' ' << P.Y << ' '
            << (R.Right - R.Left) << ' ' << (R.Bottom - R.Top) << std::endl;
}

bool ParseCell(const std::string& Text, int& ACol, int& ARow) {
  char Tail = 0;
  return std::sscanf(Text.c_str(), "%d,%d%c", &ACol, &ARow, &Tail) == 2 && ACol >= 0 && ARow >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string RenderFile;
  bool Geometry = false;
  int GeoCol = 0, GeoRow = 0;
  for (int i = 1; i < argc; ++i) {
    std::string A = argv[i];
    if (A == "--render" && i + 1 < argc) {
      // Absolute now: the folder changes while the form is read.
      RenderFile = fs::absolute(argv[++i]).string();
    } else if (A == "--print-cell-geometry" && i + 1 < argc) {
      if (!ParseCell(argv[++i], GeoCol, GeoRow)) {
        std::cerr << "demo: --print-cell-geometry takes COL,ROW (two numbers), not '" << argv[i]
                  << "'\n";
        return 2;
      }
      Geometry = true;
    } else if (A == "--help" || A == "-h") {
      std::cout << Usage;
      return 0;
    } else {
      std::cerr << "demo: unknown argument '" << A << "'\n" << Usage;
      return 2;
    }
  }
  try {
    vcl::Application->Initialize();
    vcl::Application->SetTitle("OrvikGrid demo");
    orvik_demo::TMainForm* Form = nullptr;
    vcl::Application->CreateForm(Form);
    orvik_demo::LoadDemoForm(Form);
    if (!RenderFile.empty()) return Render(Form, RenderFile);
    if (!vcl::Application->HasDisplay()) {
      std::cout << "No display: run `demo --render out.png` to paint the window into a PNG.\n";
      return 0;
    }
    const char* Echo = std::getenv("ORVIK_DEMO_STATUS_TO_STDOUT");
    if (Echo && std::string(Echo) == "1")
      Form->OnStatus = [](const std::string& Text) {
        std::cout << "status: " << Text << std::endl;
      };
    Form->Show();
    if (Geometry) PrintCellGeometry(Form, GeoCol, GeoRow);
    vcl::Application->Run();
  } catch (const std::exception& E) {
    std::cerr << "demo: " << E.what() << "\n";
    return 1;
  }
  return 0;
}
