// Writing a file through a temporary file beside it.

#include "platform/core/SafeWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/core/FileIO.h"
#include "platform/core/SysUtils.h"

namespace vcl {

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;
// Room for the temporary name's dot and suffix within a file name of NAME_MAX bytes.
constexpr size_t kMaxTempBase = NAME_MAX - 32;
// A temporary file of the target that nobody holds is a dead writer's once it is this
// many seconds old: a live writer holds its file from just after creating it.
constexpr time_t kDeadAfter = 2;

// FileName with its symbolic links followed, as far as they lead. A link whose target does
// not exist yet yields that target, so that the file is created where the link points.
std::string FollowLinks(const std::string& FileName, const std::string& What) {
  std::string Path = FileName;
  for (int Links = 0;; ++Links) {
    struct stat St {};
    if (::lstat(Path.c_str(), &St) != 0 || !S_ISLNK(St.st_mode)) return Path;
    if (Links == kMaxLinks) RaiseFileError("Cannot create", What, FileName, ELOOP);
    std::vector<char> Buffer(static_cast<size_t>(St.st_size > 0 ? St.st_size : PATH_MAX) + 1);
    const ssize_t N = ::readlink(Path.c_str(), Buffer.data(), Buffer.size());
    if (N < 0) RaiseFileError("Cannot create", What, FileName, errno);
    if (static_cast<size_t>(N) >= Buffer.size())
      RaiseFileError("Cannot create", What, FileName, ENAMETOOLONG);
    std::string Link(Buffer.data(), static_cast<size_t>(N));
    if (Link.empty()) RaiseFileError("Cannot create", What, FileName, ENOENT);
    if (Link[0] != '/') {
      const size_t Slash = Path.rfind('/');
      if (Slash != std::string::npos) Link = Path.substr(0, Slash + 1) + Link;
    }
    Path = std::move(Link);
  }
}

}  // namespace

TSafeWriter::TSafeWriter(const std::string& FileName, const std::string& What)
    : FFileName(FileName), FWhat(What) {
  if (FileName.empty()) RaiseFileError("Cannot create", What, FileName, ENOENT);
  FTarget = FollowLinks(FileName, What);

  struct stat St {};
  const bool Exists = ::stat(FTarget.c_str(), &St) == 0;
  if (Exists) {
    if (!S_ISREG(St.st_mode))
      RaiseNotRegularFile("Cannot create", What, FileName, S_ISDIR(St.st_mode));
    if (::faccessat(AT_FDCWD, FTarget.c_str(), W_OK, AT_EACCESS) != 0)
      RaiseFileError("Cannot create", What, FileName, errno);
    // The process may be allowed to write any file; a file marked read-only still is not
    // the user's to replace.
    if ((St.st_mode & 0222) == 0) RaiseFileError("Cannot create", What, FileName, EACCES);
  }

  const size_t Slash = FTarget.rfind('/');
  FFolder = Slash == std::string::npos ? std::string() : FTarget.substr(0, Slash + 1);
  std::string Base = Slash == std::string::npos ? FTarget : FTarget.substr(Slash + 1);
  if (Base.size() > kMaxTempBase) Base.resize(kMaxTempBase);
  FTempPrefix = "." + Base + ".orvik-tmp-";
  // An unnamed file in the target's folder, where the file system has them: a writer
  // killed before Commit leaves nothing behind. Else a named one, as the fallback.
  FFd = ::open(FFolder.empty() ? "." : FFolder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (FFd >= 0) {
    FUnnamed = true;
  } else {
    FTempName = FFolder + FTempPrefix + "XXXXXX";
    FFd = ::mkostemp(FTempName.data(), O_CLOEXEC);
    if (FFd < 0) RaiseFileError("Cannot create a temporary file for", What, FileName, errno);
  }
  // Held until the writer closes the file or dies: a temporary file of this target that
  // nobody holds belongs to a dead writer.
  (void)::flock(FFd, LOCK_EX | LOCK_NB);

  // From here on a failure removes the temporary file again (the destructor does not run
  // for a constructor that raises).
  try {
    mode_t Mode;
    if (Exists) {
      // Owner and group first: changing them may clear the set-id bits that the mode sets.
      // Either one is kept only where the process may set it.
      if (::fchown(FFd, St.st_uid, St.st_gid) != 0)
        (void)::fchown(FFd, static_cast<uid_t>(-1), St.st_gid);
      Mode = St.st_mode & 07777;
    } else {
      const mode_t Mask = ::umask(0);
      ::umask(Mask);
      Mode = 0666 & ~Mask;
    }
    if (::fchmod(FFd, Mode) != 0) RaiseFileError("Cannot create", What, FileName, errno);
  } catch (...) {
    ::close(FFd);
    if (!FTempName.empty()) ::unlink(FTempName.c_str());
    throw;
  }
  RemoveDeadTemporaries();
}

TSafeWriter::~TSafeWriter() {
  if (FFd >= 0) ::close(FFd);
  if (!FCommitted && !FTempName.empty()) ::unlink(FTempName.c_str());
}

void TSafeWriter::RemoveDeadTemporaries() const {
  DIR* Folder = ::opendir(FFolder.empty() ? "." : FFolder.c_str());
  if (Folder == nullptr) return;
  const std::string Own = FTempName.substr(std::min(FTempName.size(), FFolder.size()));
  const time_t Now = ::time(nullptr);
  while (const dirent* E = ::readdir(Folder)) {
    const std::string Name = E->d_name;
    if (Name.size() != FTempPrefix.size() + 6 ||
        Name.compare(0, FTempPrefix.size(), FTempPrefix) != 0 || Name == Own)
      continue;
    const int Fd =
        ::openat(::dirfd(Folder), Name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (Fd < 0) continue;
    struct stat Open {
    }, AtName{};
    // A writer that is alive holds its file's lock. One that has just created its file
    // may not hold it yet: a file is left alone in its first seconds.
    if (::fstat(Fd, &Open) == 0 && S_ISREG(Open.st_mode) && Now - Open.st_mtime >= kDeadAfter &&
        ::flock(Fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(::dirfd(Folder), Name.c_str(), &AtName, AT_SYMLINK_NOFOLLOW) == 0 &&
        AtName.st_dev == Open.st_dev && AtName.st_ino == Open.st_ino)
      ::unlinkat(::dirfd(Folder), Name.c_str(), 0);
    ::close(Fd);
  }
  ::closedir(Folder);
}

void TSafeWriter::LinkUnnamed() {
  // A name beside the target for the unnamed file, then the usual rename over it: a name
  // cannot be linked over an existing file. The name lives only between the two calls.
  const std::string Proc = "/proc/self/fd/" + std::to_string(FFd);
  static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int Attempt = 0; Attempt < 100; ++Attempt) {
    unsigned char Random[6];
    if (::getrandom(Random, sizeof Random, 0) != static_cast<ssize_t>(sizeof Random))
      for (unsigned char& R : Random) R = static_cast<unsigned char>(std::rand());
    std::string Name = FFolder + FTempPrefix;
    for (unsigned char R : Random) Name += Letters[R % (sizeof Letters - 1)];
    int Linked = ::linkat(AT_FDCWD, Proc.c_str(), AT_FDCWD, Name.c_str(), AT_SYMLINK_FOLLOW);
    if (Linked != 0 && errno != EEXIST)
      Linked = ::linkat(FFd, "", AT_FDCWD, Name.c_str(), AT_EMPTY_PATH);
    if (Linked == 0) {
      FTempName = std::move(Name);
      return;
    }
    if (errno != EEXIST) RaiseFileError("Cannot write", FWhat, FFileName, errno);
  }
  RaiseFileError("Cannot write", FWhat, FFileName, EEXIST);
}

void TSafeWriter::Write(const char* Data, size_t Size) {
  if (FFd < 0) RaiseFileError("Cannot write", FWhat, FFileName, EBADF);
  const char* P = Data;
  size_t Left = Size;
  while (Left > 0) {
    const ssize_t Put = ::write(FFd, P, Left);
    if (Put < 0) {
      if (errno == EINTR) continue;
      RaiseFileError("Cannot write", FWhat, FFileName, errno);
    }
    P += Put;
    Left -= static_cast<size_t>(Put);
  }
  if (Size > 0)
    ::sync_file_range(FFd, static_cast<off_t>(FWritten), static_cast<off_t>(Size),
                      SYNC_FILE_RANGE_WRITE);
  FWritten += static_cast<long long>(Size);
}

void TSafeWriter::Commit() {
  if (FFd < 0) RaiseFileError("Cannot write", FWhat, FFileName, EBADF);
  if (::fdatasync(FFd) != 0) RaiseFileError("Cannot write", FWhat, FFileName, errno);
  if (FUnnamed && FTempName.empty()) LinkUnnamed();
  const int Fd = FFd;
  FFd = -1;
  if (::close(Fd) != 0) RaiseFileError("Cannot close", FWhat, FFileName, errno);
  if (::rename(FTempName.c_str(), FTarget.c_str()) != 0)
    RaiseFileError("Cannot replace", FWhat, FFileName, errno);
  FCommitted = true;
}

void SaveFileSafely(const std::string& FileName, std::string_view Bytes, const std::string& What) {
  TSafeWriter Writer(FileName, What);
  Writer.Write(Bytes);
  Writer.Commit();
}

}  // namespace vcl
