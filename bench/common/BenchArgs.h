#pragma once
// The command line the comparison programs share: --sizes=N,M (row counts), --quick (fewer
// repetitions), options a program handles itself, and the rest for Google Benchmark.

#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace benchargs {

struct Args {
  std::vector<int> Sizes;
  bool Quick = false;
  std::vector<char*> Rest;  // argv[0] and what Google Benchmark reads
};

// Own(arg) returns true for an option the program takes itself.
inline Args Parse(int argc, char** argv, std::vector<int> DefaultSizes,
                  const std::function<bool(const char*)>& Own = {}) {
  Args a;
  a.Sizes = std::move(DefaultSizes);
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--sizes=", 8) == 0) {
      a.Sizes.clear();
      std::stringstream ss(argv[i] + 8);
      std::string part;
      while (std::getline(ss, part, ',')) a.Sizes.push_back(std::atoi(part.c_str()));
    } else if (std::strcmp(argv[i], "--quick") == 0) {
      a.Quick = true;
    } else if (!(i > 0 && Own && Own(argv[i]))) {
      a.Rest.push_back(argv[i]);
    }
  }
  return a;
}

}  // namespace benchargs
