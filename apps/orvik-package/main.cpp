// orvik-package info LIB: what a package is and what it registers, without a window.
// Loads LIB as a designer host would (through a recording designer, so every registration
// of its Register is listed), prints its package information, its resources with their
// types and sizes, and unloads it again.
//
// Exit status: 0 when everything was printed, 1 when the package was refused or standard
// output could not be written, 2 for a wrong command line.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "apps/common/ToolOutput.h"
#include "platform/designer/DesignIntf.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: orvik-package info LIB\n");
  return 2;
}

std::string Join(const std::vector<std::string>& Items) {
  std::string S;
  for (const std::string& I : Items) S += (S.empty() ? "" : ", ") + I;
  return S.empty() ? "(none)" : S;
}

// A UTF-16LE text up to its first zero character; characters beyond ASCII as '?'.
std::string Utf16Text(const std::uint8_t* Data, std::size_t Size) {
  std::string S;
  for (std::size_t i = 0; i + 1 < Size; i += 2) {
    unsigned C = Data[i] | (Data[i + 1] << 8);
    if (C == 0) break;
    S += C < 0x80 ? static_cast<char>(C) : '?';
  }
  return S;
}

std::uint32_t Word32(const std::uint8_t* P) {
  return P[0] | (P[1] << 8) | (P[2] << 16) | (static_cast<std::uint32_t>(P[3]) << 24);
}

// The file version of a version record and its first translation; "" when it holds none.
std::string VersionText(const vcl::TResource& R) {
  const std::uint8_t Signature[] = {0xBD, 0x04, 0xEF, 0xFE};
  std::string Text;
  for (std::size_t i = 0; i + 52 <= R.Size; i += 4)
    if (std::memcmp(R.Data + i, Signature, 4) == 0) {
      std::uint32_t Ms = Word32(R.Data + i + 8), Ls = Word32(R.Data + i + 12);
      Text = std::to_string(Ms >> 16) + "." + std::to_string(Ms & 0xFFFF) + "." +
             std::to_string(Ls >> 16) + "." + std::to_string(Ls & 0xFFFF);
      break;
    }
  const char Key[] = "Translation";
  for (std::size_t i = 0; i + sizeof(Key) * 2 + 4 <= R.Size; i += 2) {
    bool Match = true;
    for (std::size_t k = 0; k < sizeof(Key) && Match; ++k)
      Match = R.Data[i + 2 * k] == static_cast<std::uint8_t>(Key[k]) && R.Data[i + 2 * k + 1] == 0;
    if (!Match) continue;
    std::size_t Value = (i + sizeof(Key) * 2 + 3) & ~std::size_t(3);
    if (Value + 4 > R.Size) break;
    char Buf[64];
    std::snprintf(Buf, sizeof Buf, ", language %04X, code page %u",
                  R.Data[Value] | (R.Data[Value + 1] << 8),
                  R.Data[Value + 2] | (R.Data[Value + 3] << 8));
    Text += Buf;
    break;
  }
  return Text;
}

int Info(const std::string& Lib) {
  vcl::TRecordingDesigner Designer;
  vcl::TPackage* Package = vcl::LoadPackage(Lib);
  const vcl::TPackageInfo& Info = Package->Info();
  std::printf("Package %s (%s)\n", Package->Name().c_str(), Lib.c_str());
  std::printf("Build: %s\n", vcl::PlatformBuildTag());
  std::printf("Usage: %s\n", Info.Usage.empty() ? "(not given)" : Info.Usage.c_str());
  std::printf("Units: %s\n", Join(Info.Units).c_str());
  std::printf("Requires: %s\n", Join(Info.Requires).c_str());
  std::printf("Classes: %s\n", Join(Package->ClassNames()).c_str());
  if (const vcl::TResource* D = Package->Module().FindResource(vcl::RT_RCDATA, "DESCRIPTION"))
    std::printf("Description: %s\n", Utf16Text(D->Data, D->Size).c_str());
  if (const vcl::TResource* V = Package->Module().FindResource(vcl::RT_VERSION, "1"))
    std::printf("Version: %s\n", VersionText(*V).c_str());
  std::printf("Resources:\n");
  for (const vcl::TResource* R : Package->Resources())
    std::printf("  %-8s %-20s %zu bytes\n", R->Type, R->Name, R->Size);
  std::printf("Registers:\n");
  for (const vcl::TRegistration& R : Designer.Registrations())
    std::printf("  %s\n", R.ToString().c_str());
  vcl::UnloadPackage(Package);
  return 0;
}

// Status, unless what was printed could not all be written: then 1, with a message.
int Finish(int Status) {
  int Error = 0;
  if (tool::FlushStandardOutput(Error)) return Status;
  std::fprintf(stderr, "orvik-package: cannot write to standard output%s%s\n",
               Error != 0 ? ": " : "", Error != 0 ? std::strerror(Error) : "");
  return Status != 0 ? Status : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf("usage: orvik-package info LIB\n");
    return 0;
  }
  if (argc != 3 || std::strcmp(argv[1], "info") != 0) return Usage();
  try {
    return Finish(Info(argv[2]));
  } catch (const std::exception& E) {
    std::fprintf(stderr, "orvik-package: %s\n", tool::Printable(E.what()).c_str());
    return Finish(1);
  }
}
