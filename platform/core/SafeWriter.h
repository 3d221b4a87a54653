#pragma once
// Writing a file that a user saves: the one way the platform and the library write a data
// file or a form file.
//
// TSafeWriter writes into a temporary file beside the target and puts it in the target's
// place only once every byte has been written and synced to the disk; until then, and on
// any failure, the old file stays as it was and the temporary file is removed again.
//
//   - A symbolic link is followed (through a chain of links, to a target that may not
//     exist yet): the file it points to is replaced and the link stays.
//   - The target must be a regular file or not exist. A folder, a named pipe, a device or
//     a socket is refused, and so is a file the user may not write: a file marked
//     read-only (no write permission for anyone) is refused even where the process could
//     write it regardless.
//   - The new file gets the old file's permission bits and, where the process may set
//     them, its owner and group; a new file gets 0666 less the process's umask.
//   - The temporary file is unnamed where the file system allows it (O_TMPFILE): a writer
//     killed before Commit leaves nothing. Commit links it in as ".<name>.orvik-tmp-XXXXXX"
//     and renames that over the target at once. Elsewhere the temporary file has that name
//     from the start, and a writer killed before Commit leaves it behind; the next writer
//     of the same target removes it. A writer holds a lock on its temporary file while
//     it lives; one that nobody holds, and that is two seconds old (a writer locks its
//     file just after creating it), is a dead writer's.
//   - Replacing gives the target a new inode: a hard link to the old file keeps the old
//     contents, and other names of it do not see the new ones.
//
// Errors are EInOutError with the system's error number, worded as in FileIO.h:
//   Cannot create the data file "/x/y.txt": Permission denied
// What is the caller's name for the file ("the data file", "the form file").

#include <cstddef>
#include <string>
#include <string_view>

namespace vcl {

class TSafeWriter {
public:
  // Checks the target and creates the temporary file; raises when either fails.
  TSafeWriter(const std::string& FileName, const std::string& What = "the file");
  // Removes the temporary file unless Commit has replaced the target with it.
  ~TSafeWriter();
  TSafeWriter(const TSafeWriter&) = delete;
  TSafeWriter& operator=(const TSafeWriter&) = delete;

  // Appends Size bytes. Each piece is handed to the disk at once (a hint, no wait), so
  // that the sync in Commit finds most of the file written already.
  void Write(const char* Data, size_t Size);
  void Write(std::string_view Bytes) { Write(Bytes.data(), Bytes.size()); }
  // Syncs, closes and renames the temporary file over the target.
  void Commit();

  // The file that Commit replaces: FileName with its symbolic links followed.
  const std::string& Target() const { return FTarget; }
  // True when the temporary file has no name until Commit.
  bool Unnamed() const { return FUnnamed; }

private:
  void RemoveDeadTemporaries() const;
  void LinkUnnamed();

  std::string FFileName;
  std::string FWhat;
  std::string FTarget;
  std::string FFolder;      // the target's folder with its slash, "" for the current one
  std::string FTempPrefix;  // ".<name>.orvik-tmp-"
  std::string FTempName;    // empty while the temporary file is unnamed
  int FFd = -1;
  bool FUnnamed = false;
  long long FWritten = 0;
  bool FCommitted = false;
};

// Writes Bytes as the whole of FileName through a TSafeWriter.
void SaveFileSafely(const std::string& FileName, std::string_view Bytes,
                    const std::string& What = "the file");

}  // namespace vcl
