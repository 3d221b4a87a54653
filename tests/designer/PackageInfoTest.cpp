// The package information text: keys, comments, order kept, and what it refuses.

#include <gtest/gtest.h>

#include <string>

#include "platform/designer/DesignIntf.h"

namespace {

using namespace vcl;

// Parses small literal texts, then the PACKAGEINFO resource found in the program, and checks the
// fields ParsePackageInfo fills in. Here usage: matches despite its lower case, blanks around its
// value go, the carriage return is dropped, and the units come out as B, A, C although a Requires
// line stands between them.
TEST(PackageInfoTest, ReadsUnitsAndRequirementsInOrder) {
  TPackageInfo I = ParsePackageInfo(
      "# comment\n\nPackage: OrvikGrid\r\nusage:  design and run \nUnit: B\nUnit: A\n"
      "Requires: vcl40\nUnit: C\n");
  EXPECT_EQ(I.Name, "OrvikGrid");
  EXPECT_EQ(I.Usage, "design and run");
  EXPECT_EQ(I.Units, (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_EQ(I.Requires, std::vector<std::string>{"vcl40"});
}

TEST(PackageInfoTest, RefusesLinesItCannotRead) {
  // One text for each refusal: no colon, a key with no value, an unknown key after a good line.
  const char* Bad[] = {"Unit B\n", "Unit:\n", "Package: P\nColour: red\n"};
  for (const char* Text : Bad) {
    SCOPED_TRACE(Text);
    EXPECT_THROW(ParsePackageInfo(Text), EPackageError);
  }
  try {
    ParsePackageInfo("Package: P\nColour: red\n");
  } catch (const EPackageError& E) {
    EXPECT_EQ(E.Message(), "Package information line 2 has an unknown key Colour");
  }
}

TEST(PackageInfoTest, ThePackagesOwnInformationNamesItsUnitsAndPlatformLibraries) {
  const TResource* R = FindResource(RT_RCDATA, "PACKAGEINFO");
  ASSERT_NE(R, nullptr);
  // The size goes with the pointer, so the text needs no terminating zero.
  TPackageInfo I = ParsePackageInfo(std::string(reinterpret_cast<const char*>(R->Data), R->Size));
  EXPECT_EQ(I.Name, "OrvikGrid");
  EXPECT_EQ(I.Usage, "design and run");
  EXPECT_EQ(I.Units, (std::vector<std::string>{"OrvikGrid", "OrvikGrd", "SysInit", "OrvikCol",
                                               "OrvikDlg", "colorpik", "Orvik32"}));
  EXPECT_EQ(I.Requires, PlatformPackages());
}

}  // namespace
