// What a data file's pictures may cost: one file named under many spellings is decoded once
// per load, the decoded pictures of a load stay within their budget, a picture beyond the
// platform's limit stops the load with a clear error, and a load that runs out of memory
// raises EOutOfMemory and leaves a consistent grid.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "grid/OrvikGrd.h"
#include "grid/private/DataFileParser.h"
#include "platform/controls/Forms.h"
#include "tests/common/MemoryLimit.h"
#include "tests/common/PictureHeaders.h"
#include "tests/orvik_grid/GridTestUtil.h"

using namespace orvik;
using namespace orvik_test;

namespace {

class PictureLimitsTest : public ::testing::Test {
protected:
  void SetUp() override {
    vcl::Application->Initialize();
    std::filesystem::create_directory(Dir.File("pics"));
    MakePicture(Dir.File("pics/x.png"), 50, 40);
  }
  // Loads Path through Files into a fresh picture and returns it.
  std::unique_ptr<vcl::TPicture> Load(TPictureFiles& Files, const std::string& Path) {
    auto P = std::make_unique<vcl::TPicture>();
    EXPECT_TRUE(Files.IsPictureFile(Path)) << Path;
    Files.LoadPicture(P.get(), Path);
    return P;
  }
  TTempDir Dir;
};

}  // namespace

TEST_F(PictureLimitsTest, OneFileUnderManySpellingsIsDecodedOnce) {
  const std::string X = Dir.File("pics/x.png");
  std::filesystem::create_symlink(X, Dir.File("link.png"));
  std::filesystem::create_hard_link(X, Dir.File("hard.png"));
  std::vector<std::string> Spellings = {X, Dir.Path() + "//pics//x.png",
                                        Dir.File("pics/../pics/x.png"), Dir.File("link.png"),
                                        Dir.File("hard.png")};
  std::string Dots = Dir.Path() + "/pics/";
  for (int I = 0; I < 40; ++I) Spellings.push_back((Dots += "./") + "x.png");
  TPictureFiles Files;
  for (const std::string& S : Spellings) {
    const auto P = Load(Files, S);
    EXPECT_EQ(P->Width(), 50) << S;
    EXPECT_EQ(P->Height(), 40) << S;
  }
  EXPECT_EQ(Files.DecodedPixels(), 50 * 40);
  // Another file is another picture.
  MakePicture(Dir.File("pics/y.png"), 10, 10);
  EXPECT_EQ(Load(Files, Dir.File("pics/y.png"))->Width(), 10);
  EXPECT_EQ(Files.DecodedPixels(), 50 * 40 + 10 * 10);
}

// A picture that would take the load past its budget is refused from its header; what the
// load decoded before stays usable.
TEST_F(PictureLimitsTest, ThePicturesOfALoadStayWithinTheirBudget) {
  MakePicture(Dir.File("pics/y.png"), 50, 40);
  MakePicture(Dir.File("pics/z.png"), 50, 40);
  TPictureFiles Files(2 * 50 * 40 + 10);
  Load(Files, Dir.File("pics/x.png"));
  Load(Files, Dir.File("pics/y.png"));
  vcl::TPicture Z;
  ASSERT_TRUE(Files.IsPictureFile(Dir.File("pics/z.png")));
  try {
    Files.LoadPicture(&Z, Dir.File("pics/z.png"));
    FAIL();
  } catch (const vcl::EInvalidGraphic& E) {
    EXPECT_EQ(E.Message(), "Cannot load picture " + Dir.File("pics/z.png") +
                               ": the data file's pictures would take more than 4010 pixels");
  }
  EXPECT_EQ(Z.Graphic(), nullptr);
  EXPECT_EQ(Files.DecodedPixels(), 2 * 50 * 40);
  EXPECT_EQ(Load(Files, Dir.File("pics/./x.png"))->Width(), 50);  // decoded before: no cost
  EXPECT_EQ(Files.DecodedPixels(), 2 * 50 * 40);
}

// Through a load: the cells of every spelling get their pictures; a picture whose header
// states more than the platform decodes stops the load as an undecodable one does, its cell
// keeping an empty picture and the rows before it loaded.
TEST_F(PictureLimitsTest, ALoadNamingOnePictureManyWaysAndOneTooLarge) {
  TTestGrid Grid;
  Grid.SetColCount(2);
  Grid.SetRowCount(5);
  const std::string Huge = Dir.File("pics/huge.bmp");
  WriteFile(Huge, BmpHeader(9000, 9000));
  WriteFile(Dir.File("data.csv"), "{" + Dir.File("pics/x.png") + "}a,{" + Dir.File("pics/./x.png") +
                                      "}b\r{" + Huge + "}c\rd\r");
  Grid.Columns()->SetDataFileName(Dir.File("data.csv"));
  try {
    Grid.LoadCells();
    FAIL();
  } catch (const vcl::EInvalidGraphic& E) {
    EXPECT_EQ(E.Message(), Dir.File("data.csv") + ", line 2: Cannot load picture " + Huge +
                               ": Bitmap image is not valid: the picture is 9000 x 9000 pixels, "
                               "beyond the limit of 67108864 pixels");
  }
  for (int c = 0; c < 2; ++c) {
    ASSERT_NE(PictureAt(Grid, c, 1), nullptr);
    EXPECT_EQ(PictureAt(Grid, c, 1)->Width(), 50);
  }
  EXPECT_EQ(Grid.Cells(1, 1), "b");
  ASSERT_NE(PictureAt(Grid, 0, 2), nullptr);
  EXPECT_EQ(PictureAt(Grid, 0, 2)->Graphic(), nullptr);
  EXPECT_EQ(Grid.Cells(0, 3), "");
  Grid.CheckStore();
}

// A load whose row texts the memory left cannot hold: EOutOfMemory naming the file, the
// rows added for the file's lines taken away again, the store consistent.
TEST_F(PictureLimitsTest, ALoadWithoutMemoryIsEOutOfMemory) {
  if (!AddressLimitWorks)
    GTEST_SKIP() << "an address-space limit cannot work beside AddressSanitizer's shadow memory";
  TTestGrid Grid;
  Grid.SetColCount(2);
  Grid.SetRowCount(3);
  Grid.Columns()->SetAddRows(true);
  const std::string File = Dir.File("big.csv");
  WriteFile(File, "a,b\r" + std::string(size_t{48} << 20, 'x') + ",y\rlast\r");
  Grid.Columns()->SetDataFileName(File);
  // Codes: 0 as expected, 1 no error, 2 another error, 3 a wrong message, 4 rows left,
  // 5 an inconsistent store.
  const int Code = RunWithAddressLimit(size_t{64} << 20, [&]() -> int {
    try {
      Grid.LoadCells();
      return 1;
    } catch (const vcl::EOutOfMemory& E) {
      if (E.Message() != "Not enough memory to load the data file \"" + File + "\"") return 3;
    } catch (...) {
      return 2;
    }
    if (Grid.RowCount() > 3) return 4;
    try {
      Grid.CheckStore();
    } catch (...) {
      return 5;
    }
    return 0;
  });
  EXPECT_EQ(Code, 0);
}
