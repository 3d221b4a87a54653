#pragma once
// Reading a file that a user names: the one way the platform and the library read a data
// file, a form file or a picture file into memory.
//
// Only a regular file is read. A folder, a named pipe, a device or a socket is refused
// with EInOutError before a byte is read: a pipe would block the read until someone
// writes to it, a device such as /dev/zero never ends, and a folder has no bytes. The
// file is opened without blocking (a pipe with no writer does not hold the open either)
// and closed on every path out.
//
// Errors are EInOutError with the system's error number and a message that names the step,
// what the file is to the caller and the file, then the system's text:
//   Cannot open the data file "/x/y.txt": No such file or directory
//   Cannot read the form file "/tmp/p": Not a regular file
// What is the caller's name for the file ("the data file", "the form file").

#include <cstddef>
#include <string>

namespace vcl {

// A growing block of bytes that is not cleared before it is read into. A large block is
// mapped memory that the system may back with huge pages, so that reading a large file
// costs few page faults. The block owns its memory.
class TFileBytes {
public:
  TFileBytes() = default;
  ~TFileBytes();
  TFileBytes(const TFileBytes&) = delete;
  TFileBytes& operator=(const TFileBytes&) = delete;

  const char* Data() const { return FData; }
  size_t Size() const { return FSize; }
  // Room for at least Room more bytes after the current end; returns the end. Raises
  // std::bad_alloc when the memory cannot be had.
  char* Reserve(size_t Room);
  // Bytes that fit after the end without growing.
  size_t Room() const { return FCapacity - FSize; }
  // Counts N more bytes, written after the end, as part of the block.
  void Grow(size_t N) { FSize += N; }
  // Count zero bytes after the end, not counted in Size (for scanners that read ahead).
  void Pad(size_t Count);

private:
  char* FData = nullptr;
  size_t FSize = 0;
  size_t FCapacity = 0;
  bool FMapped = false;
};

// Appends the whole of the regular file FileName to Bytes. The block is sized from the
// file's length and grows only as far as the file really goes (a file that grows while it
// is read is read to its end).
void ReadFileBytes(const std::string& FileName, TFileBytes& Bytes,
                   const std::string& What = "the file");
// The whole of the regular file FileName.
std::string ReadFileToString(const std::string& FileName, const std::string& What = "the file");

// Raises EInOutError "<Step> <What> "<FileName>": <the system's text for Code>", with
// ErrorCode Code.
[[noreturn]] void RaiseFileError(const std::string& Step, const std::string& What,
                                 const std::string& FileName, int Code);
// Raises the error for a name that is no regular file: EISDIR for a folder, otherwise
// EINVAL with the text "Not a regular file".
[[noreturn]] void RaiseNotRegularFile(const std::string& Step, const std::string& What,
                                      const std::string& FileName, bool IsFolder);

}  // namespace vcl
