/*
 * Gives the demo form a real folder to read its embedded files from, although they exist only in a
 * resource table inside the program. A scope object writes the table's entries to a fresh
 * temporary folder and makes it current, so relative file names resolve there. LoadDemoForm
 * registers the table, copies the form resource into a memory stream and reads the form while that
 * object lives; InDemoFiles runs a callback in the same setting. The current folder belongs to the
 * whole process, so lifetimes of this object should not overlap between threads.
 */
#include "apps/demo/DemoFiles.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/SysUtils.h"
#include "platform/graphics/Resources.h"
#include "platform/streaming/Streams.h"

namespace vcl {
// The demo's own resource table, generated from the files CMakeLists.txt names.
const TResource* DemoResources(std::size_t& Count);
}  // namespace vcl

namespace orvik_demo {

namespace fs = std::filesystem;

namespace {

const char* const FormResource = "MAINFORM";

// A private folder holding the unpacked files; current while it lives.
class TUnpackedFiles {
public:
  TUnpackedFiles() {
    const char* Tmp = std::getenv("TMPDIR");
    // mkdtemp overwrites the six X characters in place, so Pattern must be a writable string;
    // afterwards it holds the real folder name. An empty TMPDIR counts as unset.
    std::string Pattern = std::string(Tmp && *Tmp ? Tmp : "/tmp") + "/orvik-demo-XXXXXX";
    if (!mkdtemp(Pattern.data()))
      throw vcl::Exception("Cannot create a temporary folder from " + Pattern + ": " +
                           std::strerror(errno));
    FDir = Pattern;
    FOld = fs::current_path();
    try {
      std::size_t Count = 0;
      const vcl::TResource* Table = vcl::DemoResources(Count);
      for (std::size_t i = 0; i < Count; ++i) {
        const vcl::TResource& R = Table[i];
        if (std::string(R.Name) == FormResource) continue;
        fs::path Target = FDir / R.Name;
        fs::create_directories(Target.parent_path());
        std::ofstream Out(Target, std::ios::binary);
        Out.write(reinterpret_cast<const char*>(R.Data), static_cast<std::streamsize>(R.Size));
        if (!Out) throw vcl::Exception("Cannot write " + Target.string());
      }
      fs::current_path(FDir);
    } catch (...) {
      // A constructor that throws gets no destructor call, so the half-filled folder is removed
      // here.
      Remove();
      throw;
    }
  }
  ~TUnpackedFiles() { Remove(); }
  TUnpackedFiles(const TUnpackedFiles&) = delete;
  TUnpackedFiles& operator=(const TUnpackedFiles&) = delete;

private:
  void Remove() {
    std::error_code Ignored;
    // Leaves the folder before deleting it. The error_code overloads report failure without
    // throwing, as the destructor needs.
    fs::current_path(FOld, Ignored);
    fs::remove_all(FDir, Ignored);
  }
  fs::path FDir, FOld;
};

}  // namespace

void LoadDemoForm(TMainForm* Form) {
  std::size_t Count = 0;
  const vcl::TResource* Table = vcl::DemoResources(Count);
  vcl::RegisterResources(Table, Count);
  const vcl::TResource* R = vcl::FindResource(vcl::RT_RCDATA, FormResource);
  if (!R) throw vcl::Exception(std::string("The demo carries no form resource ") + FormResource);
  vcl::TMemoryStream Stream;
  Stream.Write(R->Data, static_cast<int64_t>(R->Size));
  // Writing left the position at the end; reading starts from the beginning.
  Stream.Seek(0, vcl::soBeginning);
  TUnpackedFiles Files;
  Form->LoadFromForm(&Stream);
}

void InDemoFiles(const std::function<void()>& Work) {
  TUnpackedFiles Files;
  Work();
}

}  // namespace orvik_demo
