// The OrvikGrid gallery: a window holding every control a dialog uses, read from the
// text form that ships inside the program (GalleryForm.frm). Each event shows in the
// status line as "Sender.Event: detail".
//
//   gallery                        shows the window
//   gallery --render FILE.png      paints the window without a display, with the title
//                                  picker's drop-down open: the drop-down's own window is
//                                  painted into the same picture where it opens, below
//                                  the picker's button
//   gallery --status-file FILE     appends every text the status line shows to FILE, one
//                                  line each (FILE is emptied at start)
//   gallery --print-geometry       once the window shows, prints the screen rectangle of
//                                  each colour picker: "pick NAME LEFT TOP WIDTH HEIGHT"
//
// The last two are for scripts (the real-window test reads them).

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "apps/gallery/GalleryForm.h"
#include "platform/graphics/Graphics.h"

namespace fs = std::filesystem;
using orvik_gallery::TGalleryForm;

namespace {

const char* const Usage =
    "usage: gallery [--render FILE.png] [--status-file FILE] [--print-geometry]\n";

int Render(TGalleryForm* Form, const std::string& FileName) {
  vcl::TBitmap Window;
  Form->PaintTo(&Window);
  // The drop-down where it opens, in the window's client coordinates.
  vcl::TForm* Drop = Form->OpenDropDown(Form->TitlePick);
  const vcl::TPoint Origin = Form->ClientToScreen(vcl::Point(0, 0));
  vcl::TBitmap DropDown;
  Drop->PaintTo(&DropDown);
  Window.Canvas()->Draw(Drop->Left() - Origin.X, Drop->Top() - Origin.Y, &DropDown);
  Drop->Hide();
  Window.SaveToFile(FileName);
  std::cout << "Wrote " << FileName << " (" << Window.Width() << " x " << Window.Height()
            << ", drop-down at " << (Drop->Left() - Origin.X) << "," << (Drop->Top() - Origin.Y)
            << ")\n";
  return 0;
}

void PrintGeometry(TGalleryForm* Form) {
  // Let the window system map the window and place it before asking where it is.
  for (int i = 0; i < 20; ++i) {
    vcl::Application->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  for (orvik::TColorPick* P : {Form->TitlePick, Form->BodyPick}) {
    const vcl::TPoint At = P->ClientToScreen(vcl::Point(0, 0));
    std::cout << "pick " << P->Name() << ' ' << At.X << ' ' << At.Y << ' ' << P->Width() << ' '
              << P->Height() << std::endl;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string RenderFile, StatusFile;
  bool Geometry = false;
  for (int i = 1; i < argc; ++i) {
    const std::string A = argv[i];
    if (A == "--render" && i + 1 < argc) {
      RenderFile = fs::absolute(argv[++i]).string();
    } else if (A == "--status-file" && i + 1 < argc) {
      StatusFile = argv[++i];
    } else if (A == "--print-geometry") {
      Geometry = true;
    } else if (A == "--help" || A == "-h") {
      std::cout << Usage;
      return 0;
    } else {
      std::cerr << "gallery: unknown argument '" << A << "'\n" << Usage;
      return 2;
    }
  }
  try {
    vcl::Application->Initialize();
    vcl::Application->SetTitle("OrvikGrid gallery");
    TGalleryForm* Form = nullptr;
    vcl::Application->CreateForm(Form);
    orvik_gallery::LoadGalleryForm(Form);
    if (!RenderFile.empty()) return Render(Form, RenderFile);
    if (!vcl::Application->HasDisplay()) {
      std::cout << "No display: run `gallery --render out.png` to paint the window into a PNG.\n";
      return 0;
    }
    std::unique_ptr<std::ofstream> Status;
    if (!StatusFile.empty()) {
      Status = std::make_unique<std::ofstream>(StatusFile, std::ios::trunc);
      if (!*Status) {
        std::cerr << "gallery: cannot write " << StatusFile << "\n";
        return 1;
      }
      Form->OnStatus = [&Status](const std::string& Text) { *Status << Text << std::endl; };
    }
    Form->Show();
    if (Geometry) PrintGeometry(Form);
    vcl::Application->Run();
    Form->OnStatus = nullptr;
  } catch (const std::exception& E) {
    std::cerr << "gallery: " << E.what() << "\n";
    return 1;
  }
  return 0;
}
