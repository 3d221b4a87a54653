#pragma once
// Helpers for the tests that read and write real files: a temporary folder per test, and
// a file-size limit that makes a write fail part-way.

#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testcommon {

// A folder made for one test and removed with everything in it afterwards. Its name
// starts with Prefix.
class TTempDir {
public:
  explicit TTempDir(const std::string& Prefix = "orvikgrid-test") {
    std::string Pattern = (std::filesystem::temp_directory_path() / (Prefix + "-XXXXXX")).string();
    if (::mkdtemp(Pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    FPath = Pattern;
  }
  ~TTempDir() {
    std::error_code Ignored;
    std::filesystem::remove_all(FPath, Ignored);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  const std::string& Path() const { return FPath; }
  std::string File(const std::string& Name) const { return FPath + "/" + Name; }
  // Number of entries in the folder.
  int EntryCount() const {
    int N = 0;
    for ([[maybe_unused]] const auto& E : std::filesystem::directory_iterator(FPath)) ++N;
    return N;
  }

private:
  std::string FPath;
};

// While it lives, this process cannot make a file longer than Bytes: a write past it
// fails with EFBIG (the signal the system would send instead is ignored meanwhile).
// Active tells whether the limit could be set; the old limit and signal handling come
// back when it goes.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t Bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &FSaved) != 0) return;
    FOldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit Limit = FSaved;
    Limit.rlim_cur = Bytes;
    FActive = ::setrlimit(RLIMIT_FSIZE, &Limit) == 0;
    FSignalSet = true;
  }
  ~TFileSizeLimit() {
    if (FActive) ::setrlimit(RLIMIT_FSIZE, &FSaved);
    if (FSignalSet) ::signal(SIGXFSZ, FOldHandler);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
  bool Active() const { return FActive; }

private:
  struct rlimit FSaved {};
  void (*FOldHandler)(int) = SIG_DFL;
  bool FSignalSet = false;
  bool FActive = false;
};

}  // namespace testcommon
