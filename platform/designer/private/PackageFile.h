#pragma once
// What the package loader checks in a package's file before it opens it as a library,
// and the note that carries a package's build tag in the file itself.
//
// Opening a library maps its segments and runs its initialisers: a file cut short maps
// pages past its end (SIGBUS in the system loader), and a package of another build (one
// with the sanitizers, say) can end a plain host before its entry record is read. So the
// loader first reads the file: an ELF shared object of the host's class, byte order and
// machine, every segment inside the file, and a build-tag note equal to the host's.

#include <string>

namespace vcl::designer_detail {

// The note every package carries (PackageBuildNote.cpp, added by orvik_package_note in
// cmake/OrvikShared.cmake): owner "Orvik", type 1, the build tag as its text.
inline constexpr const char* BuildNoteOwner = "Orvik";
inline constexpr unsigned BuildNoteType = 1;
// A note's text longer than this is no build tag.
inline constexpr unsigned MaxBuildTagLength = 1024;

// Checks FileName as described above and returns its build tag. Raises EPackageError
// naming the file and what is wrong: "Package F cannot be loaded: its segment 3 ends past
// the end of the file (file cut short?)".
std::string CheckPackageFile(const std::string& FileName);

}  // namespace vcl::designer_detail
