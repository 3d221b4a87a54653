// orvik-form: converts form files between the binary and the text encoding and checks
// that a form reads with every registered class.
//
//   orvik-form to-text IN [OUT]    the text form of IN (either encoding), to OUT or stdout
//   orvik-form to-binary IN OUT    the binary form of IN (either encoding)
//   orvik-form check IN            reads the form, prints its component tree
//
// Every class of the libraries linked into the tool is registered: the build links them
// whole, so the static registrations in their .cpp files run (see CMakeLists.txt).

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "platform/core/FileIO.h"
#include "platform/core/SafeWriter.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/TypInfo.h"

using namespace vcl;

namespace {

int Usage() {
  std::cerr << "usage: orvik-form to-text IN [OUT]\n"
               "       orvik-form to-binary IN OUT\n"
               "       orvik-form check IN\n";
  return 2;
}

// The input in both encodings' common currency: the binary form.
void LoadBinary(const std::string& FileName, TMemoryStream& Bin) {
  TStringStream In(ReadFileToString(FileName, "the form file"));
  switch (TestStreamFormat(&In)) {
    case sofBinary: {
      // Converting validates the whole structure before anything is written.
      TStringStream Text;
      ObjectBinaryToText(&In, &Text);
      In.SetPosition(0);
      Bin.LoadFromStream(&In);
      return;
    }
    case sofText: ObjectTextToBinary(&In, &Bin); return;
    case sofUnknown: break;
  }
  throw EReadError("Invalid stream format: neither a binary nor a text form");
}

void PrintTree(TComponent* C, TComponent* Root, int Depth) {
  std::cout << std::string(static_cast<size_t>(Depth) * 2, ' ')
            << (C->Name().empty() ? "(unnamed)" : C->Name()) << ": " << C->ClassName() << "\n";
  C->GetChildren([&](TComponent* Child) { PrintTree(Child, Root, Depth + 1); }, Root);
}

int Run(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::string Cmd = argv[1];
  std::string In = argv[2];
  if (Cmd == "to-text" && argc <= 4) {
    TMemoryStream Bin;
    LoadBinary(In, Bin);
    Bin.SetPosition(0);
    TStringStream Text;
    ObjectBinaryToText(&Bin, &Text);
    if (argc == 4) {
      SaveFileSafely(argv[3], Text.DataString(), "the form file");
    } else {
      std::fwrite(Text.DataString().data(), 1, Text.DataString().size(), stdout);
    }
    return 0;
  }
  if (Cmd == "to-binary" && argc == 4) {
    TMemoryStream Bin;
    LoadBinary(In, Bin);
    SaveFileSafely(argv[3], Bin.Data(), "the form file");
    return 0;
  }
  if (Cmd == "check" && argc == 3) {
    RegisterPlatformClasses();
    std::unique_ptr<TComponent> Root(ReadComponentFromFile(In));
    PrintTree(Root.get(), Root.get(), 0);
    return 0;
  }
  return Usage();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const EParserError& E) {
    std::cerr << "orvik-form: " << (argc > 2 ? argv[2] : "") << ": " << E.Message() << "\n";
  } catch (const Exception& E) {
    std::cerr << "orvik-form: " << (argc > 2 ? argv[2] : "") << ": " << E.Message() << "\n";
  } catch (const std::exception& E) {
    std::cerr << "orvik-form: " << E.what() << "\n";
  }
  return 1;
}
