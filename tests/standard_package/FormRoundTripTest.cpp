// Every form file of the repository through the designer: it opens (the gallery's and the
// column editor dialog's layouts are made of the standard controls and the library's),
// the designed form paints as the form an application reads from the same file, and
// saving gives back the bytes read, in the encoding they were read in.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/designer/DesignerWindow.h"
#include "platform/core/FileIO.h"
#include "platform/designer/DesignFiler.h"
#include "platform/streaming/Streams.h"
#include "tests/standard_package/StandardHost.h"

namespace fs = std::filesystem;
using namespace vcl;
using orvik_designer::TDesignerWindow;

namespace {

// The form files of the source tree, as the build found them.
std::vector<std::string> FormFiles() {
  std::vector<std::string> Files;
  std::stringstream In(ORVIK_FORM_FILES);
  std::string File;
  while (std::getline(In, File, '|'))
    if (!File.empty()) Files.push_back(File);
  return Files;
}

std::string BinaryOf(const std::string& Text) {
  TStringStream In(Text);
  TMemoryStream Bin;
  ObjectTextToBinary(&In, &Bin);
  return Bin.Data();
}

bool IsBinary(const std::string& Bytes) {
  TStringStream S(Bytes);
  return TestStreamFormat(&S) == sofBinary;
}

// Where Saved first differs from Original: "byte N" with a few bytes of each.
std::string FirstDifference(const std::string& Original, const std::string& Saved) {
  size_t I = 0;
  while (I < Original.size() && I < Saved.size() && Original[I] == Saved[I]) ++I;
  auto Near = [I](const std::string& S) { return "'" + S.substr(I, 40) + "'"; };
  return "byte " + std::to_string(I) + ": " + Near(Original) + " became " + Near(Saved);
}

// The number of pixels in which two pictures differ; -1 when their sizes do.
int DifferentPixels(TBitmap& A, TBitmap& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return -1;
  int N = 0;
  for (int Y = 0; Y < A.Height(); ++Y)
    for (int X = 0; X < A.Width(); ++X)
      if (A.Canvas()->PixelAt(X, Y) != B.Canvas()->PixelAt(X, Y)) ++N;
  return N;
}

class FormRoundTrip : public ::testing::TestWithParam<std::string> {
protected:
  void SetUp() override {
    standard_host::LoadDesignerPackages();
    Dir = standard_host::WorkFolder("form_round_trip");
  }
  void TearDown() override { fs::remove_all(Dir); }
  fs::path Dir;
};

// The list comes from the source tree; the project's own forms must all be in it.
TEST(FormFiles, TheListHoldsTheProjectsForms) {
  std::vector<std::string> Names;
  for (const std::string& F : FormFiles()) Names.push_back(fs::path(F).filename().string());
  for (const char* Expected :
       {"MainForm.frm", "GalleryForm.frm", "TEDITCOLUMNSDIALOG.dfm", "parts.frm"})
    EXPECT_NE(std::find(Names.begin(), Names.end(), Expected), Names.end()) << Expected;
}

// The form in both encodings, opened from a copy of its folder (so the names it holds, a
// data file, resolve as beside the original), never shown and shown on the offscreen
// screen: the designer opens it unchanged and saves the bytes it read; the designed form,
// painted before its window shows (so that no focus differs), is the picture of the form
// an application reads from the same bytes in the same folder.
TEST_P(FormRoundTrip, OpensShowsAsItRunsAndSavesByteForByte) {
  const fs::path Source = GetParam();
  const std::string Text = ReadFileToString(Source.string());
  const fs::path Folder = Dir / "form";
  fs::copy(Source.parent_path(), Folder, fs::copy_options::recursive);
  for (const std::string& Original : {Text, BinaryOf(Text)}) {
    for (bool Shown : {false, true}) {
      SCOPED_TRACE(std::string(IsBinary(Original) ? "binary" : "text") +
                   (Shown ? ", shown" : ", never shown"));
      const fs::path In = Folder / Source.filename(), Saved = Dir / "Saved.frm";
      std::ofstream(In, std::ios::binary | std::ios::trunc) << Original;
      TDesignerWindow Window(nullptr);
      ASSERT_TRUE(Window.OpenForm(In.string()));
      if (Shown) Window.ShowAll();
      QCoreApplication::processEvents();
      EXPECT_FALSE(Window.Surface()->IsModified()) << "opening changed nothing";
      if (!Shown) {
        TForm Running(nullptr);
        const fs::path Here = fs::current_path();
        fs::current_path(Folder);
        ReadRunningCopy(Original, &Running);
        fs::current_path(Here);
        TBitmap Designed, AsRun;
        Window.Surface()->Form()->PaintTo(&Designed);
        Running.PaintTo(&AsRun);
        EXPECT_EQ(DifferentPixels(Designed, AsRun), 0)
            << "pixels differ between the designed form (" << Designed.Width() << " x "
            << Designed.Height() << ") and the one an application reads (" << AsRun.Width() << " x "
            << AsRun.Height() << ")";
      }
      ASSERT_TRUE(Window.SaveFormAs(Saved.string()));
      const std::string Bytes = ReadFileToString(Saved.string());
      EXPECT_EQ(IsBinary(Bytes), IsBinary(Original)) << "saved in the encoding read";
      EXPECT_TRUE(Bytes == Original)
          << "the saved form differs at " << FirstDifference(Original, Bytes);
    }
  }
}

std::string FormTestName(const ::testing::TestParamInfo<std::string>& Info) {
  std::string Name = fs::path(Info.param).filename().string();
  std::replace_if(
      Name.begin(), Name.end(), [](char C) { return !std::isalnum(static_cast<unsigned char>(C)); },
      '_');
  return Name;
}

INSTANTIATE_TEST_SUITE_P(Repository, FormRoundTrip, ::testing::ValuesIn(FormFiles()), FormTestName);

}  // namespace
