// Checking a package's file before it is opened as a library (see private/PackageFile.h).

#include "platform/designer/private/PackageFile.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/designer/DesignIntf.h"

// The designer library's own ELF header, which the linker provides: a package must match
// its class, byte order and machine.
extern "C" const ElfW(Ehdr) __ehdr_start __attribute__((visibility("hidden")));

namespace vcl::designer_detail {

namespace {

// A note segment or section longer than this is not read for the tag.
constexpr std::uint64_t MaxNoteBytes = 1 << 20;

// Holds the package file open, so that every read goes to the same file even if its name is
// pointed elsewhere meanwhile. Copying is ruled out because two objects would close one
// descriptor.
class TPackageFile {
public:
  explicit TPackageFile(const std::string& FileName) : FName(FileName) {
    // Without blocking: a name that turned into a FIFO must not stop the host.
    FHandle = open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (FHandle < 0) Fail("it cannot be opened (" + std::string(std::strerror(errno)) + ")");
    struct stat St {};
    if (fstat(FHandle, &St) != 0 || !S_ISREG(St.st_mode)) Fail("it is no regular file");
    FSize = static_cast<std::uint64_t>(St.st_size);
  }
  ~TPackageFile() {
    if (FHandle >= 0) close(FHandle);
  }
  TPackageFile(const TPackageFile&) = delete;
  TPackageFile& operator=(const TPackageFile&) = delete;

  std::uint64_t Size() const { return FSize; }

  // Reads Count bytes at Offset; refuses a range that leaves the file.
  void Read(std::uint64_t Offset, void* Buffer, std::uint64_t Count, const std::string& What) {
    // Subtracting after the first test avoids the sum Offset + Count, which could wrap for values
    // taken from a damaged header. With a size of 100, offset 90 and count 20, 20 > 10 is refused.
    if (Offset > FSize || Count > FSize - Offset)
      Fail("its " + What + " ends past the end of the file (file cut short?)");
    auto* Out = static_cast<char*>(Buffer);
    while (Count > 0) {
      // One call may return fewer bytes than asked, so the loop advances by what it got.
      ssize_t N = pread(FHandle, Out, Count, static_cast<off_t>(Offset));
      if (N < 0 && errno == EINTR) continue;
      // Zero means end of file, reached here if the file shrank after its size was taken; going on
      // would loop forever.
      if (N <= 0) Fail("its " + What + " cannot be read");
      Out += N;
      Offset += static_cast<std::uint64_t>(N);
      Count -= static_cast<std::uint64_t>(N);
    }
  }

  [[noreturn]] void Fail(const std::string& Why) const {
    throw EPackageError("Package " + FName + " cannot be loaded: " + Why);
  }

private:
  std::string FName;
  int FHandle = -1;
  std::uint64_t FSize = 0;
};

// The build tag in a block of notes; empty when none of them is ours.
std::string TagInNotes(const std::vector<char>& Notes) {
  std::size_t Pos = 0;
  // Name and description are each padded to a multiple of 4: 5 becomes 8, 8 stays 8.
  auto Align4 = [](std::size_t N) { return (N + 3) & ~std::size_t(3); };
  const std::size_t OwnerSize = std::strlen(BuildNoteOwner) + 1;
  // Pos must not exceed the size here, or the unsigned difference would wrap to a huge number; the
  // check that ends the loop body keeps this true.
  while (Notes.size() - Pos >= sizeof(ElfW(Nhdr))) {
    ElfW(Nhdr) Header;
    std::memcpy(&Header, Notes.data() + Pos, sizeof Header);
    Pos += sizeof Header;
    std::size_t NameAt = Pos;
    if (Header.n_namesz > Notes.size() - Pos) break;
    Pos += Align4(Header.n_namesz);
    // The name may fit while its padding does not, so Pos is tested before it is subtracted.
    if (Pos > Notes.size() || Header.n_descsz > Notes.size() - Pos) break;
    std::size_t TextAt = Pos;
    Pos += Align4(Header.n_descsz);
    // The stored name size counts the terminating zero, which is why OwnerSize is the length plus
    // one.
    if (Header.n_type == BuildNoteType && Header.n_namesz == OwnerSize &&
        std::memcmp(Notes.data() + NameAt, BuildNoteOwner, OwnerSize) == 0) {
      // A note of ours with an unusable length ends the search; later notes in the block are not
      // tried.
      if (Header.n_descsz == 0 || Header.n_descsz > MaxBuildTagLength) return {};
      std::string Tag(Notes.data() + TextAt, Header.n_descsz);
      if (Tag.back() == '\0') Tag.pop_back();
      return Tag;
    }
    // The last description may lack its padding, which puts Pos past the end: 12 header bytes, 4
    // of name and 5 of text make 21, but Pos is 24.
    if (Pos > Notes.size()) break;
  }
  return {};
}

}  // namespace

// Returns the build tag, which LoadPackage compares with the platform's before it calls dlopen.
// Each step relies on the one before it, and any failure throws EPackageError.
std::string CheckPackageFile(const std::string& FileName) {
  TPackageFile File(FileName);
  ElfW(Ehdr) Header;
  if (File.Size() < sizeof Header) File.Fail("it is no shared library (too short)");
  File.Read(0, &Header, sizeof Header, "ELF header");
  if (std::memcmp(Header.e_ident, ELFMAG, SELFMAG) != 0) File.Fail("it is no ELF file");
  // Class and byte order come before the wider fields are used, since those are read in this
  // program's own layout.
  if (Header.e_ident[EI_CLASS] != __ehdr_start.e_ident[EI_CLASS] ||
      Header.e_ident[EI_DATA] != __ehdr_start.e_ident[EI_DATA] ||
      Header.e_machine != __ehdr_start.e_machine)
    File.Fail("it is built for another machine");
  if (Header.e_type != ET_DYN) File.Fail("it is no shared library");
  // The table is read as an array of Phdr, so the entry size must match exactly. PN_XNUM says the
  // real count is stored elsewhere, and such files are refused.
  if (Header.e_phentsize != sizeof(ElfW(Phdr)) || Header.e_phnum == 0 || Header.e_phnum == PN_XNUM)
    File.Fail("its program header table is malformed");

  std::vector<ElfW(Phdr)> Segments(Header.e_phnum);
  File.Read(Header.e_phoff, Segments.data(), Segments.size() * sizeof(ElfW(Phdr)),
            "program header table");
  std::string Tag;
  for (std::size_t i = 0; i < Segments.size(); ++i) {
    const ElfW(Phdr)& S = Segments[i];
    if (S.p_filesz == 0) continue;
    // Checked for every segment, even once the tag is found: touching a mapped page that lies
    // wholly past the end of the file would stop the program with a bus error.
    if (S.p_offset > File.Size() || S.p_filesz > File.Size() - S.p_offset)
      File.Fail("its segment " + std::to_string(i) +
                " ends past the end of the file (file "
                "cut short?)");
    // The first tag found is kept. An oversized note segment is passed over, not refused, so a tag
    // in another one still counts.
    if (S.p_type == PT_NOTE && Tag.empty() && S.p_filesz <= MaxNoteBytes) {
      std::vector<char> Notes(S.p_filesz);
      File.Read(S.p_offset, Notes.data(), Notes.size(), "note segment");
      Tag = TagInNotes(Notes);
    }
  }
  if (Tag.empty())
    File.Fail("it carries no build tag note: it was not built as a package of this platform");
  return Tag;
}

}  // namespace vcl::designer_detail
