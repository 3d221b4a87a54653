// orvik-form: converts form files between the binary and the text encoding and checks
// that a form reads with every registered class.
//
//   orvik-form to-text IN [OUT]    the text form of IN (either encoding), to OUT or stdout
//   orvik-form to-binary IN OUT    the binary form of IN (either encoding)
//   orvik-form check IN            reads the form, prints its component tree
//
// check reads a form whose root names a class no linked library registers (an
// application's own form class, "TMainForm") as the designer does: into a form of the
// platform that keeps the class name (printed for the root), with its events' method
// names kept and not bound; every other component must be of a registered class.
//
// Every class of the libraries linked into the tool is registered: the build links them
// whole, so the static registrations in their .cpp files run (see CMakeLists.txt).
//
// Messages (and the tree of check) write bytes that are no printable character as \xNN.
// Exit status: 0 on success, 1 when a file or standard output could not be read or
// written, 2 for a wrong command line.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <string>

#include "apps/common/ToolOutput.h"
#include "platform/controls/Forms.h"
#include "platform/core/FileIO.h"
#include "platform/core/SafeWriter.h"
#include "platform/designer/DesignFiler.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/TypInfo.h"

using namespace vcl;

namespace {

const char* const UsageText =
    "usage: orvik-form to-text IN [OUT]\n"
    "       orvik-form to-binary IN OUT\n"
    "       orvik-form check IN\n";

int Usage() {
  std::cerr << UsageText;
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

void PrintTree(TComponent* C, TComponent* Root, int Depth, const std::string& RootClass) {
  const std::string Class = C == Root && !RootClass.empty() ? RootClass : C->ClassName();
  std::cout << std::string(static_cast<size_t>(Depth) * 2, ' ')
            << (C->Name().empty() ? "(unnamed)" : tool::Printable(C->Name())) << ": "
            << tool::Printable(Class) << "\n";
  C->GetChildren([&](TComponent* Child) { PrintTree(Child, Root, Depth + 1, RootClass); }, Root);
}

// The class the root of the binary form Bin names.
std::string RootClassOf(const std::string& Bin) {
  const size_t At = sizeof(FilerSignature);
  if (Bin.size() <= At) return {};
  const size_t Length = static_cast<unsigned char>(Bin[At]);
  return Bin.size() > At + Length ? Bin.substr(At + 1, Length) : std::string();
}

int Run(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << UsageText;
    return 0;
  }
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
      tool::WriteStandardOutput(Text.DataString());  // a failure is reported by main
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
    TMemoryStream Bin;
    LoadBinary(In, Bin);
    const TClassInfo* Class = GetClass(RootClassOf(Bin.Data()));
    if (Class != nullptr && Class->IsComponentClass()) {
      std::unique_ptr<TComponent> Root(ReadComponentFromFile(In));
      PrintTree(Root.get(), Root.get(), 0, "");
      return 0;
    }
    // An application's own form class: a form of the platform stands in for it.
    auto Form = std::make_unique<TForm>(nullptr);
    TDesignEventTable Events;
    const TDesignedFormInfo Info = ReadDesignedForm(Bin.Data(), Form.get(), Events);
    PrintTree(Form.get(), Form.get(), 0, Info.ClassName);
    return 0;
  }
  return Usage();
}

}  // namespace

// A run that printed to standard output succeeds only when that output was written.
int Finish(int Status) {
  int Error = 0;
  if (tool::FlushStandardOutput(Error)) return Status;
  std::cerr << "orvik-form: cannot write to standard output"
            << (Error != 0 ? std::string(": ") + std::strerror(Error) : std::string()) << "\n";
  return Status != 0 ? Status : 1;
}

int main(int argc, char** argv) {
  const std::string File = argc > 2 ? tool::Printable(argv[2]) : std::string();
  try {
    return Finish(Run(argc, argv));
  } catch (const Exception& E) {
    std::cerr << "orvik-form: " << File << ": " << tool::Printable(E.Message()) << "\n";
  } catch (const std::bad_alloc&) {
    std::cerr << "orvik-form: " << File << ": there is not enough memory\n";
  } catch (const std::exception& E) {
    std::cerr << "orvik-form: " << tool::Printable(E.what()) << "\n";
  }
  return Finish(1);
}
