// Reads a form file holding a TOrvikGrid through the installed package, naming no class
// of the library: every class in the form is found by name in the class registry, which
// the package fills whenever it is linked. Prints each component with a few of its
// published properties.

#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "platform/core/Classes.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/TypInfo.h"

namespace {

void Print(vcl::TComponent* C, int Depth) {
  std::cout << std::string(static_cast<size_t>(Depth) * 2, ' ') << C->Name() << ": "
            << C->ClassName();
  for (const char* Name :
       {"ColCount", "RowCount", "Version", "Align", "SimpleText", "BevelOuter"}) {
    if (const vcl::TPropInfo* P = vcl::GetPropInfo(C, Name))
      std::cout << ", " << P->Name << " " << vcl::GetPropValue(C, *P);
  }
  std::cout << "\n";
  for (int i = 0; i < C->ComponentCount(); ++i) Print(C->Components(i), Depth + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: form_reader FORM\n";
    return 2;
  }
  try {
    std::unique_ptr<vcl::TComponent> Form(vcl::ReadComponentFromFile(argv[1]));
    Print(Form.get(), 0);
  } catch (const std::exception& E) {
    std::cerr << E.what() << "\n";
    return 1;
  }
  return 0;
}
