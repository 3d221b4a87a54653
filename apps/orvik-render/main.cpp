// orvik-render FORM [--data FILE] [--size WxH] [--form] -o OUT.png
//
// Reads a form file (text or binary), and paints the first TOrvikGrid in it (or, with
// --form, the whole form) into a PNG without a display.
//
// - Relative names inside the form and the data files (the grid's data file, picture
//   paths) are taken from the form file's folder. With --data (a path as usual on a
//   command line), that data file is loaded into the grid after the form has been read.
// - The size is the grid's (default 800x600); with --form, the form keeps the size it was
//   saved with unless --size is given. Either way each side is 1 to 16384 pixels and the
//   picture at most 67108864 pixels (16384 x 4096, 8192 x 8192: the most a bitmap holds):
//   a form saved larger (a ClientWidth of 30000 takes gigabytes to paint) needs --size.
// - Event handlers named in the form belong to the program that shows it, so the tool
//   drops every event binding before reading: the picture shows what the form stores.
//
// - Messages name the form file; bytes in them that are no printable character (from a
//   file name or from the file) are written as \xNN.
//
// Exit status: 0 when the PNG was written, 1 when the form, the data file, the output or
// standard output could not be read or written, 2 for a wrong command line.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "apps/common/FormPlaces.h"
#include "apps/common/ToolOutput.h"
#include "grid/OrvikGrd.h"
#include "platform/controls/Forms.h"
#include "platform/core/FileIO.h"
#include "platform/graphics/Graphics.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/Streams.h"
#include "platform/streaming/TypInfo.h"

namespace fs = std::filesystem;

namespace {

// What went wrong, as a sentence: a failed allocation says so instead of its type name.
std::string ReasonOf(const std::exception& E) {
  if (dynamic_cast<const std::bad_alloc*>(&E) != nullptr) return "there is not enough memory";
  return E.what();
}

const char* const Usage =
    "usage: orvik-render FORM [--data FILE] [--size WxH] [--form] -o OUT.png\n"
    "  paints the first TOrvikGrid of the form file FORM (or the whole form with --form)\n"
    "  into OUT.png; --data loads a cell data file into the grid; --size defaults to\n"
    "  800x600 for a grid and to the form's own size for --form; each side is 1 to\n"
    "  16384 pixels, and WIDTH x HEIGHT at most 67108864 (8192x8192, 16384x4096)\n";

// The largest side of a picture, for --size and for a form's own size; the area is
// bounded by what a bitmap may hold.
constexpr int MaxSide = 16384;
constexpr int64_t MaxPixels = vcl::MaxPicturePixels;

bool PaintableSize(int W, int H) {
  return W >= 1 && H >= 1 && W <= MaxSide && H <= MaxSide && int64_t{W} * H <= MaxPixels;
}

struct TOptions {
  std::string Form, Data, Out;
  std::optional<std::pair<int, int>> Size;
  bool WholeForm = false;
};

class EUsage : public vcl::Exception {
  using vcl::Exception::Exception;
};

std::pair<int, int> ParseSize(const std::string& Text) {
  int W = 0, H = 0;
  char Tail = 0;
  if (std::sscanf(Text.c_str(), "%dx%d%c", &W, &H, &Tail) != 2 || !PaintableSize(W, H))
    throw EUsage("bad size '" + Text + "': expected WIDTHxHEIGHT, each 1 to " +
                 std::to_string(MaxSide) + " and at most " + std::to_string(MaxPixels) +
                 " pixels in all, e.g. 800x600");
  return {W, H};
}

TOptions ParseOptions(int argc, char** argv) {
  TOptions O;
  for (int i = 1; i < argc; ++i) {
    std::string A = argv[i];
    auto Value = [&]() -> std::string {
      if (i + 1 >= argc) throw EUsage(A + " needs a value");
      return argv[++i];
    };
    if (A == "-o" || A == "--output") O.Out = Value();
    else if (A == "--data") O.Data = Value();
    else if (A == "--size") O.Size = ParseSize(Value());
    else if (A == "--form") O.WholeForm = true;
    else if (A == "-h" || A == "--help") throw EUsage("");
    else if (!A.empty() && A[0] == '-') throw EUsage("unknown option " + A);
    else if (O.Form.empty()) O.Form = A;
    else throw EUsage("more than one form file: " + O.Form + " and " + A);
  }
  if (O.Form.empty()) throw EUsage("no form file given");
  if (O.Out.empty()) throw EUsage("no output file given (-o OUT.png)");
  return O;
}

bool IsEventName(const std::string& Name) {
  size_t Dot = Name.rfind('.');
  std::string Last = Dot == std::string::npos ? Name : Name.substr(Dot + 1);
  return Last.size() > 2 && Last[0] == 'O' && Last[1] == 'n' && Last[2] >= 'A' && Last[2] <= 'Z';
}

// Copies one object of a binary form from Reader to Out, leaving out every property that
// binds an event to a method (an "On..." name with an identifier value).
// Returns the object's class name.
// Each piece copied is recorded in Places, so that an error in the copy names the place in
// the file.
std::string CopyObject(vcl::TReader& Reader, const std::string& In, std::string& Out,
                       tool::TFormPlaces& Places, int Depth) {
  if (Depth > vcl::MaxFormNesting) throw vcl::EReadError("Objects nested too deeply");
  auto Copy = [&](int64_t From) {
    Places.Piece(static_cast<int64_t>(Out.size()), From);
    Out.append(In, static_cast<size_t>(From), static_cast<size_t>(Reader.Position() - From));
  };
  int64_t Start = Reader.Position();
  std::string Class = Reader.ReadStr();
  Reader.ReadStr();  // the component's name
  Copy(Start);
  while (!Reader.EndOfList()) {
    int64_t PropStart = Reader.Position();
    std::string Name = Reader.ReadStr();
    vcl::TValueType Kind = Reader.NextValue();
    Reader.SkipValue();
    if (Kind == vcl::vaIdent && IsEventName(Name)) continue;
    Copy(PropStart);
  }
  int64_t End = Reader.Position();
  Reader.ReadValue();
  Copy(End);
  while (!Reader.EndOfList()) CopyObject(Reader, In, Out, Places, Depth + 1);
  End = Reader.Position();
  Reader.ReadValue();
  Copy(End);
  return Class;
}

// The form file as a binary form without event bindings; also the root's class name and
// where the bytes of that copy stood in the file.
std::string ReadFormWithoutEvents(const std::string& FileName, std::string& RootClass,
                                  tool::TFormPlaces& Places) {
  vcl::TMemoryStream File;
  try {
    File.Adopt(vcl::ReadFileToString(FileName, "the form file"));
  } catch (const std::exception& E) {
    throw vcl::Exception("cannot read " + FileName + ": " + ReasonOf(E));
  }
  const vcl::TStreamOriginalFormat Format = vcl::TestStreamFormat(&File);
  if (Format != vcl::sofBinary && Format != vcl::sofText)
    throw vcl::Exception(FileName + " is no form file (neither a binary nor a text form)");
  // A parse error or a broken binary form: the message says where, the prefix in which file.
  try {
    vcl::TMemoryStream Converted;
    vcl::TMemoryStream* Binary = &File;
    if (Format == vcl::sofText) {
      vcl::TTextFormPositions Positions;
      vcl::ObjectTextToBinary(&File, &Converted, Positions);
      Places.SetText(std::move(Positions));
      File.Clear();
      Binary = &Converted;
    }
    Binary->Seek(0, vcl::soBeginning);
    const std::string& In = Binary->Data();
    vcl::TReader Reader(Binary);
    Reader.SetPositionDescriber([&Places](int64_t Offset) { return Places.Describe(Offset); });
    Reader.ReadSignature();
    std::string Out(In, 0, static_cast<size_t>(Reader.Position()));
    RootClass = CopyObject(Reader, In, Out, Places, 0);
    return Out;
  } catch (const vcl::Exception& E) {
    throw vcl::Exception(FileName + ": " + E.Message());
  }
}

orvik::TOrvikGrid* FirstGrid(vcl::TComponent* Root) {
  if (auto* G = dynamic_cast<orvik::TOrvikGrid*>(Root)) return G;
  for (int i = 0; i < Root->ComponentCount(); ++i)
    if (auto* G = FirstGrid(Root->Components(i))) return G;
  return nullptr;
}

int Run(const TOptions& O) {
  const fs::path FormFile = fs::absolute(O.Form);
  const fs::path OutFile = fs::absolute(O.Out);
  const fs::path DataFile = O.Data.empty() ? fs::path() : fs::absolute(O.Data);

  vcl::Application->Initialize();
  std::string RootClass;
  tool::TFormPlaces Places;
  std::string Form = ReadFormWithoutEvents(FormFile.string(), RootClass, Places);

  // A root of a class the registry can make (a grid, a form) is made as that class;
  // a form of a program's own form class is read into a plain form.
  std::unique_ptr<vcl::TComponent> Root;
  const vcl::TClassInfo* Info = vcl::GetClass(RootClass);
  if (!Info || !Info->IsComponentClass()) Root = std::make_unique<vcl::TForm>(nullptr);
  vcl::TMemoryStream Stream;
  Stream.Adopt(std::move(Form));
  const fs::path Old = fs::current_path();
  fs::current_path(FormFile.parent_path());
  try {
    // An error names its place in the file, as for a form read straight from it.
    vcl::TReader Reader(&Stream);
    Reader.SetPositionDescriber([&Places](int64_t Offset) { return Places.Describe(Offset); });
    vcl::TComponent* Read = Reader.ReadRootComponent(Root.get());
    if (!Root) Root.reset(Read);
  } catch (const std::exception& E) {
    throw vcl::Exception("cannot read the form " + FormFile.string() + ": " + ReasonOf(E));
  }

  orvik::TOrvikGrid* Grid = FirstGrid(Root.get());
  if (!DataFile.empty()) {
    if (!Grid) throw vcl::Exception(FormFile.string() + " holds no TOrvikGrid to load --data into");
    if (!fs::exists(DataFile)) throw vcl::Exception("no data file " + DataFile.string());
    Grid->Columns()->SetDataFileName(DataFile.string());
    Grid->LoadCells();
  }
  fs::current_path(Old);

  vcl::TControl* Target = nullptr;
  if (O.WholeForm) {
    Target = dynamic_cast<vcl::TControl*>(Root.get());
    if (!Target) throw vcl::Exception(FormFile.string() + " holds no form or control");
    if (O.Size) {
      Target->SetBounds(Target->Left(), Target->Top(), O.Size->first, O.Size->second);
    } else if (!PaintableSize(Target->Width(), Target->Height())) {
      throw vcl::Exception(FormFile.string() + ": the form is " + std::to_string(Target->Width()) +
                           " x " + std::to_string(Target->Height()) +
                           " pixels; orvik-render paints each side from 1 to " +
                           std::to_string(MaxSide) + ", at most " + std::to_string(MaxPixels) +
                           " pixels in all (give --size WxH)");
    }
  } else {
    if (!Grid)
      throw vcl::Exception(FormFile.string() +
                           " holds no TOrvikGrid (use --form to render the whole form)");
    auto [W, H] = O.Size.value_or(std::pair<int, int>{800, 600});
    Grid->SetAlign(vcl::alNone);
    Grid->SetBounds(0, 0, W, H);
    Target = Grid;
  }
  vcl::TBitmap Bitmap;
  Target->PaintTo(&Bitmap);
  try {
    Bitmap.SaveToFile(OutFile.string());
  } catch (const std::exception& E) {
    throw vcl::Exception("cannot write " + OutFile.string() + ": " + ReasonOf(E));
  }
  std::cout << "orvik-render: wrote " << tool::Printable(OutFile.string()) << " (" << Bitmap.Width()
            << " x " << Bitmap.Height() << ")\n";
  return 0;
}

// A run that printed to standard output succeeds only when that output was written.
int Finish(int Status) {
  int Error = 0;
  if (tool::FlushStandardOutput(Error)) return Status;
  std::cerr << "orvik-render: cannot write to standard output"
            << (Error != 0 ? std::string(": ") + std::strerror(Error) : std::string()) << "\n";
  return Status != 0 ? Status : 1;
}

}  // namespace

int main(int argc, char** argv) {
  TOptions O;
  try {
    O = ParseOptions(argc, argv);
  } catch (const EUsage& E) {
    if (E.Message().empty()) {
      std::cout << Usage;
      return Finish(0);
    }
    std::cerr << "orvik-render: " << tool::Printable(E.Message()) << "\n" << Usage;
    return 2;
  }
  try {
    return Finish(Run(O));
  } catch (const std::exception& E) {
    std::cerr << "orvik-render: " << tool::Printable(ReasonOf(E)) << "\n";
    return Finish(1);
  }
}
