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
// "demo.csv" and the data file names its pictures "flags/xx.png", both relative), then
// goes back to the folder it was started in and removes the temporary one: the grid holds
// its pictures in memory from then on.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "apps/demo/MainForm.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Resources.h"
#include "platform/streaming/Streams.h"

namespace vcl {
// The demo's own resource table, generated from the files CMakeLists.txt names.
const TResource* DemoResources(std::size_t& Count);
}  // namespace vcl

namespace fs = std::filesystem;

namespace {

const char* const Usage =
    "usage: demo [--render FILE.png | --print-cell-geometry COL,ROW]\n";

// A private folder holding the unpacked files; current while it lives.
class TUnpackedFiles {
public:
  TUnpackedFiles() {
    const char* Tmp = std::getenv("TMPDIR");
    std::string Pattern = std::string(Tmp && *Tmp ? Tmp : "/tmp") + "/orvik-demo-XXXXXX";
    if (!mkdtemp(Pattern.data()))
      throw vcl::Exception("Cannot create a temporary folder from " + Pattern + ": " +
                           std::strerror(errno));
    FDir = Pattern;
    FOld = fs::current_path();
    std::size_t Count = 0;
    const vcl::TResource* Table = vcl::DemoResources(Count);
    for (std::size_t i = 0; i < Count; ++i) {
      const vcl::TResource& R = Table[i];
      std::string Name = R.Name;
      if (Name == "MAINFORM") continue;
      fs::path Target = FDir / Name;
      fs::create_directories(Target.parent_path());
      std::ofstream Out(Target, std::ios::binary);
      Out.write(reinterpret_cast<const char*>(R.Data), static_cast<std::streamsize>(R.Size));
      if (!Out) throw vcl::Exception("Cannot write " + Target.string());
    }
    fs::current_path(FDir);
  }
  ~TUnpackedFiles() {
    std::error_code Ignored;
    fs::current_path(FOld, Ignored);
    fs::remove_all(FDir, Ignored);
  }
  TUnpackedFiles(const TUnpackedFiles&) = delete;
  TUnpackedFiles& operator=(const TUnpackedFiles&) = delete;

private:
  fs::path FDir, FOld;
};

orvik_demo::TMainForm* CreateMainForm() {
  std::size_t Count = 0;
  const vcl::TResource* Table = vcl::DemoResources(Count);
  vcl::RegisterResources(Table, Count);
  const vcl::TResource* Form = vcl::FindResource(vcl::RT_RCDATA, "MAINFORM");
  if (!Form) throw vcl::Exception("The demo carries no form resource MAINFORM");
  orvik_demo::TMainForm* MainForm = nullptr;
  vcl::Application->CreateForm(MainForm);
  TUnpackedFiles Files;
  vcl::TMemoryStream Stream;
  Stream.Write(Form->Data, static_cast<int64_t>(Form->Size));
  Stream.Seek(0, vcl::soBeginning);
  MainForm->LoadFromForm(&Stream);
  return MainForm;
}

int Render(orvik_demo::TMainForm* Form, const std::string& FileName) {
  vcl::TBitmap Bitmap;
  Form->PaintTo(&Bitmap);
  Bitmap.SaveToFile(FileName);
  std::cout << "Wrote " << FileName << " (" << Bitmap.Width() << " x " << Bitmap.Height()
            << ")\n";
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
  return std::sscanf(Text.c_str(), "%d,%d%c", &ACol, &ARow, &Tail) == 2 && ACol >= 0 &&
         ARow >= 0;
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
        std::cerr << "demo: --print-cell-geometry takes COL,ROW (two numbers), not '"
                  << argv[i] << "'\n";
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
    orvik_demo::TMainForm* Form = CreateMainForm();
    if (!RenderFile.empty()) return Render(Form, RenderFile);
    if (!vcl::Application->HasDisplay()) {
      std::cout << "No display: run `demo --render out.png` to paint the window into a PNG.\n";
      return 0;
    }
    const char* Echo = std::getenv("ORVIK_DEMO_STATUS_TO_STDOUT");
    if (Echo && std::string(Echo) == "1")
      Form->OnStatus = [](const std::string& Text) { std::cout << "status: " << Text << std::endl; };
    Form->Show();
    if (Geometry) PrintCellGeometry(Form, GeoCol, GeoRow);
    vcl::Application->Run();
  } catch (const std::exception& E) {
    std::cerr << "demo: " << E.what() << "\n";
    return 1;
  }
  return 0;
}
