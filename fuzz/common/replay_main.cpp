// Feeds each file of the given folders (or the given files) to LLVMFuzzerTestOneInput
// once, for the normal build's CTest run over the seed corpus.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/FileIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> Files;
  for (int I = 1; I < argc; ++I) {
    fs::path P = argv[I];
    if (fs::is_directory(P)) {
      for (const auto& E : fs::directory_iterator(P))
        if (E.is_regular_file()) Files.push_back(E.path());
    } else {
      Files.push_back(P);
    }
  }
  std::sort(Files.begin(), Files.end());
  if (Files.empty()) {
    std::fprintf(stderr, "no corpus files\n");
    return 1;
  }
  for (const fs::path& F : Files) {
    const std::string Data = vcl::ReadFileToString(F.string());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(Data.data()), Data.size());
  }
  std::printf("%zu inputs replayed\n", Files.size());
  return 0;
}
