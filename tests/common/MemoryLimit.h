#pragma once
// Runs a piece of a test in a child process whose address space is limited, so that an
// allocation inside it fails as it does on a machine out of memory; the child reports
// through its exit code (the parent's test checks it). A build with AddressSanitizer
// reserves far more address space than any such limit leaves, so there the limit cannot
// be used and AddressLimitWorks is false.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>

namespace orvik_test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool AddressLimitWorks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool AddressLimitWorks = false;
#else
inline constexpr bool AddressLimitWorks = true;
#endif
#else
inline constexpr bool AddressLimitWorks = true;
#endif

// Bytes of address space the process has mapped now (VmSize in /proc/self/status).
inline size_t MappedBytes() {
  std::ifstream Status("/proc/self/status");
  std::string Key;
  while (Status >> Key) {
    if (Key == "VmSize:") {
      size_t KiB = 0;
      Status >> KiB;
      return KiB * 1024;
    }
    std::getline(Status, Key);
  }
  return 0;
}

// Exit codes a child gives for faults the body did not catch.
inline constexpr int ChildEscapedException = 98;
inline constexpr int ChildSignalled = 97;

// Runs Body (returning an int) in a child whose address space is what the process has
// mapped plus Extra bytes, and returns the child's exit code: Body's result, or one of the
// codes above.
template <class F>
int RunWithAddressLimit(size_t Extra, F Body) {
  std::fflush(nullptr);
  const pid_t Pid = ::fork();
  if (Pid < 0) return -1;
  if (Pid == 0) {
    int Code = ChildEscapedException;
    rlimit Limit{};
    Limit.rlim_cur = Limit.rlim_max = MappedBytes() + Extra;
    if (::setrlimit(RLIMIT_AS, &Limit) == 0) {
      try {
        Code = Body();
      } catch (...) {
        Code = ChildEscapedException;
      }
    }
    // No destructors and no exit handlers: the parent owns everything the child shares.
    ::_exit(Code);
  }
  int Status = 0;
  if (::waitpid(Pid, &Status, 0) != Pid) return -1;
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : ChildSignalled;
}

}  // namespace orvik_test
