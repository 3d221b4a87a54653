// A designer host of the shared platform loading the package: the grid's class is
// unknown before and known after, Register runs through the recording designer, host and
// package share one application object, and the loader refuses a second load, another
// build, a library without an entry point, a Register that fails, and an unload while a
// grid lives.

#include <gtest/gtest.h>

#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/controls/Forms.h"
#include "platform/designer/DesignIntf.h"

namespace {

using namespace vcl;

std::string MessageOf(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const EPackageError& E) {
    return E.Message();
  }
  return "(nothing raised)";
}

bool Contains(const std::string& Text, const std::string& Part) {
  return Text.find(Part) != std::string::npos;
}

// A file in the temporary folder named for this process, removed with the object.
struct TTempFile {
  std::filesystem::path Path;
  explicit TTempFile(const std::string& Name)
      : Path(std::filesystem::temp_directory_path() /
             ("orvik-" + std::to_string(getpid()) + "-" + Name)) {
    std::filesystem::remove(Path);
  }
  ~TTempFile() { std::filesystem::remove(Path); }
};

// Makes the grid through the registry and uses a published property: both run code of
// whichever library the registry's entries point into.
void UseTheGridsClass() {
  const TClassInfo* Info = GetClass("TOrvikGrid");
  ASSERT_NE(Info, nullptr);
  TComponent* Grid = Info->CreateComponent(nullptr);
  const TPropInfo* Author = Info->FindProperty("Author");
  ASSERT_NE(Author, nullptr);
  EXPECT_EQ(Author->GetStr(Grid), "OrvikGrid developers");
  delete Grid;
}

// Unloads whatever a test left loaded, so that each test ends with no package.
class PackageLoaderTest : public ::testing::Test {
protected:
  void TearDown() override {
    for (TPackage* P : LoadedPackages()) UnloadPackage(P);
  }
};

TEST_F(PackageLoaderTest, TheGridIsUnknownBeforeLoadingAndKnownAfter) {
  EXPECT_EQ(GetClass("TOrvikGrid"), nullptr);
  EXPECT_EQ(FindResource(RT_BITMAP, "STANDARD_CB_ON"), nullptr);
  TPackage* P = LoadPackage(ORVIK_PACKAGE_FILE);
  EXPECT_EQ(P->Name(), "OrvikGrid");
  ASSERT_NE(GetClass("TOrvikGrid"), nullptr);
  EXPECT_TRUE(GetClass("TOrvikGrid")->IsComponentClass());
  EXPECT_NE(std::find(P->ClassNames().begin(), P->ClassNames().end(), "TOrvikGrid"),
            P->ClassNames().end());
  // The grid's check-box images are found by name from the package's own table.
  const TResource* Box = FindResource(RT_BITMAP, "STANDARD_CB_ON");
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Box->Size, 208u);
  EXPECT_EQ(LoadedPackages(), std::vector<TPackage*>{P});
}

TEST_F(PackageLoaderTest, RegisterIsSeenByTheRecordingDesignerInItsOrder) {
  TRecordingDesigner Designer;
  LoadPackage(ORVIK_PACKAGE_FILE);
  const auto& R = Designer.Registrations();
  ASSERT_EQ(R.size(), 2u);
  EXPECT_EQ(R[1].ToString(), "RegisterPropertyEditor(TColumns, TOrvikGrid, \"Columns\")");
  EXPECT_EQ(R[1].Module, "OrvikGrid");
  EXPECT_EQ(R[0].ToString(), "RegisterComponents(\"Tolvan\", [TOrvikGrid])");
  EXPECT_EQ(R[0].Module, "OrvikGrid");
  const TPaletteEntry* E = FindPaletteEntry("TOrvikGrid");
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->Module->Name, "OrvikGrid");
  ASSERT_NE(E->Glyph(), nullptr);
  EXPECT_EQ(E->Glyph()->Size, 392u);
  // Registrations made after Register belong to the program again.
  EXPECT_EQ(CurrentModule(), ProgramModule());
}

TEST_F(PackageLoaderTest, HostAndPackageShareOneApplicationObject) {
  TPackage* P = LoadPackage(ORVIK_PACKAGE_FILE);
  ASSERT_NE(Application, nullptr);
  EXPECT_EQ(P->Entry().Application, static_cast<const void*>(Application));
  EXPECT_STREQ(P->Entry().BuildTag, PlatformBuildTag());
  // A grid made through the class registry joins the host's application object.
  int Before = Application->ComponentCount();
  TComponent* Grid = GetClass("TOrvikGrid")->CreateComponent(Application);
  EXPECT_EQ(Grid->Owner(), Application);
  EXPECT_EQ(Grid->ClassName(), "TOrvikGrid");
  EXPECT_EQ(Application->ComponentCount(), Before + 1);
  delete Grid;
  EXPECT_EQ(Application->ComponentCount(), Before);
}

TEST_F(PackageLoaderTest, ASecondLoadOfTheSameFileIsRefused) {
  TPackage* P = LoadPackage(ORVIK_PACKAGE_FILE);
  EXPECT_TRUE(Contains(MessageOf([] { LoadPackage(ORVIK_PACKAGE_FILE); }), "is loaded already"));
  // Under another name: the same file all the same.
  std::filesystem::path Link =
      std::filesystem::temp_directory_path() / ("orvik-link-" + std::to_string(getpid()) + ".so");
  std::filesystem::remove(Link);
  std::filesystem::create_symlink(std::filesystem::absolute(ORVIK_PACKAGE_FILE), Link);
  std::string Message = MessageOf([&] { LoadPackage(Link.string()); });
  std::filesystem::remove(Link);
  EXPECT_TRUE(Contains(Message, "is loaded already")) << Message;
  EXPECT_TRUE(Contains(Message, ORVIK_PACKAGE_FILE)) << Message;
  EXPECT_EQ(LoadedPackages(), std::vector<TPackage*>{P});
}

// A copy of the loaded package is another library with the same classes: its
// registrations must not replace the first's, and it is refused. A package rebuilt where a
// loaded one was (another file at the same name) is refused too.
TEST_F(PackageLoaderTest, ACopyOfALoadedPackageIsRefusedAndTheFirstKeepsWorking) {
  TPackage* P = LoadPackage(ORVIK_PACKAGE_FILE);
  TTempFile Copy("copy.so");
  std::filesystem::copy_file(ORVIK_PACKAGE_FILE, Copy.Path);
  std::string Message = MessageOf([&] { LoadPackage(Copy.Path.string()); });
  EXPECT_TRUE(Contains(Message, "defines classes that are registered already (")) << Message;
  EXPECT_TRUE(Contains(Message, "TOrvikGrid")) << Message;
  EXPECT_EQ(LoadedPackages(), std::vector<TPackage*>{P});
  EXPECT_TRUE(RefusedClasses().empty());
  UseTheGridsClass();

  UnloadPackage(P);
  TPackage* First = LoadPackage(Copy.Path.string());
  TTempFile Rebuilt("rebuilt.so");
  std::filesystem::copy_file(ORVIK_PACKAGE_FILE, Rebuilt.Path);
  std::filesystem::rename(Rebuilt.Path, Copy.Path);
  Message = MessageOf([&] { LoadPackage(Copy.Path.string()); });
  EXPECT_TRUE(Contains(Message, "is loaded already")) << Message;
  EXPECT_EQ(LoadedPackages(), std::vector<TPackage*>{First});
  UseTheGridsClass();
}

// A package cut short is refused from its file, before the system loader maps it (which
// ends the program with SIGBUS).
TEST_F(PackageLoaderTest, APackageCutShortIsRefusedBeforeItIsOpened) {
  std::ifstream In(ORVIK_PACKAGE_FILE, std::ios::binary);
  std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  // Where the last loadable byte ends (debug information may follow, which the system
  // loader does not read).
  ElfW(Ehdr) Header;
  std::memcpy(&Header, Bytes.data(), sizeof Header);
  std::size_t LoadEnd = 0;
  for (int i = 0; i < Header.e_phnum; ++i) {
    ElfW(Phdr) S;
    std::memcpy(&S, Bytes.data() + Header.e_phoff + i * sizeof S, sizeof S);
    if (S.p_type == PT_LOAD) LoadEnd = std::max<std::size_t>(LoadEnd, S.p_offset + S.p_filesz);
  }
  ASSERT_GT(LoadEnd, 4096u);
  struct Case {
    std::size_t Size;
    const char* Message;
  } Cases[] = {
      {LoadEnd / 4, "ends past the end of the file (file cut short?)"},
      {LoadEnd - 1, "ends past the end of the file (file cut short?)"},
      {40, "is no shared library (too short)"},
      {0, "is no shared library (too short)"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Size);
    TTempFile Cut("cut.so");
    std::ofstream(Cut.Path, std::ios::binary)
        .write(Bytes.data(), static_cast<std::streamsize>(C.Size));
    std::string Message = MessageOf([&] { LoadPackage(Cut.Path.string()); });
    EXPECT_TRUE(Contains(Message, "Package " + Cut.Path.string() + " cannot be loaded: "))
        << Message;
    EXPECT_TRUE(Contains(Message, C.Message)) << Message;
    EXPECT_TRUE(LoadedPackages().empty());
  }
}

// A refused package leaves nothing behind: not its classes, not its palette entries.
TEST_F(PackageLoaderTest, PackagesTheLoaderMustRefuse) {
  struct Case {
    const char* File;
    const char* Message;
  } Cases[] = {
      {FOREIGN_TAG_PACKAGE, "was built for another platform build (another-build, this is "},
      {NO_ENTRY_PACKAGE, "is no package: it exports no OrvikPackageEntry"},
      {FAILING_REGISTER_PACKAGE, "cannot be installed: no room on the palette"},
      {"/nonexistent/liborvikgrid.so", "is no file"},
      {NOT_A_PACKAGE_FILE, "cannot be loaded: it is no ELF file"},
      {NO_NOTE_PACKAGE, "cannot be loaded: it carries no build tag note"},
  };
  TRecordingDesigner Designer;
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.File);
    std::string Message = MessageOf([&] { LoadPackage(C.File); });
    EXPECT_TRUE(Contains(Message, C.Message)) << Message;
    EXPECT_EQ(GetClass("TTestPackageThing"), nullptr);
    EXPECT_EQ(FindPaletteEntry("TTestPackageThing"), nullptr);
    EXPECT_TRUE(LoadedPackages().empty());
  }
  // The failing Register did register before it raised; the registration was reported.
  ASSERT_EQ(Designer.Registrations().size(), 1u);
  EXPECT_EQ(Designer.Registrations()[0].Page, "Refused");
  // A good package still loads after them.
  EXPECT_NE(LoadPackage(ORVIK_PACKAGE_FILE), nullptr);
}

// The classes whose records the package's code made are recorded as its own; the
// platform's, which it uses, stay the platform's.
TEST_F(PackageLoaderTest, TheClassesThePackageRegistersAreRecordedAsItsOwn) {
  TPackage* P = LoadPackage(ORVIK_PACKAGE_FILE);
  for (const char* Name : {"TOrvikGrid", "TColorPick"}) {
    ASSERT_NE(GetClass(Name), nullptr) << Name;
    EXPECT_EQ(GetClass(Name)->Module(), &P->Module()) << Name;
  }
  for (const char* Name : {"TStringGrid", "TPanel", "TForm", "TComponent"}) {
    ASSERT_NE(GetClass(Name), nullptr) << Name;
    EXPECT_EQ(GetClass(Name)->Module(), nullptr) << Name;
  }
}

TEST_F(PackageLoaderTest, NoUnloadWhileAGridLives) {
  TPackage* P = LoadPackage(ORVIK_PACKAGE_FILE);
  TComponent Form(nullptr);
  TComponent* Grid = GetClass("TOrvikGrid")->CreateComponent(&Form);
  std::string Message = MessageOf([&] { UnloadPackage(P); });
  EXPECT_EQ(
      Message,
      "Package OrvikGrid cannot be unloaded: 1 component of its classes (TOrvikGrid) still exist");
  // Nothing changed.
  EXPECT_EQ(LoadedPackages(), std::vector<TPackage*>{P});
  EXPECT_NE(GetClass("TOrvikGrid"), nullptr);
  EXPECT_NE(FindPaletteEntry("TOrvikGrid"), nullptr);
  delete Grid;
  UnloadPackage(P);
  EXPECT_TRUE(LoadedPackages().empty());
  EXPECT_EQ(GetClass("TOrvikGrid"), nullptr);
  EXPECT_EQ(FindPaletteEntry("TOrvikGrid"), nullptr);
  EXPECT_EQ(FindResource(RT_BITMAP, "STANDARD_CB_ON"), nullptr);
}

// Unloading really closes the library: loading it again runs its registrations again.
TEST_F(PackageLoaderTest, APackageLoadsAgainAfterItWasUnloaded) {
  for (int Round = 0; Round < 2; ++Round) {
    SCOPED_TRACE(Round);
    TRecordingDesigner Designer;
    TPackage* P = LoadPackage(ORVIK_PACKAGE_FILE);
    ASSERT_NE(GetClass("TOrvikGrid"), nullptr);
    TComponent* Grid = GetClass("TOrvikGrid")->CreateComponent(nullptr);
    delete Grid;
    EXPECT_FALSE(Designer.Registrations().empty());
    UnloadPackage(P);
    EXPECT_EQ(GetClass("TOrvikGrid"), nullptr);
  }
}

}  // namespace
