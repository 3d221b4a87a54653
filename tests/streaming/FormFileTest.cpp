// Whole forms in files: written and read back in both encodings, what a failed save leaves,
// and names that are no form file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/streaming/Filer.h"
#include "tests/common/FileTestUtil.h"
#include "tests/streaming/TestComponents.h"

using namespace vcl;
using namespace streamtest;

namespace {

// An item whose own data raises when it is written, part-way through the form.
class TFailingItem : public TItem {
public:
  using TItem::TItem;
  void DefineProperties(TFiler* Filer) override {
    TItem::DefineProperties(Filer);
    Filer->DefineProperty(
        "Extra", [](TReader*) {}, [](TWriter*) { throw EWriteError("the item cannot be written"); },
        true);
  }
};

struct TFormFileCase {
  const char* Name;
  TStreamOriginalFormat Format;
};

class FormFileSaveTest : public ::testing::TestWithParam<TFormFileCase> {
protected:
  void SetUp() override { RegisterTestClasses(); }
  std::string File(const std::string& Name) const { return Dir.File(Name); }
  static std::string Get(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }
  // A form with one item holding Lines lines of text.
  static std::unique_ptr<TTestForm> MakeForm(const std::string& Caption, int Lines = 1) {
    auto F = std::make_unique<TTestForm>(nullptr);
    F->SetName("Form1");
    auto* A = new TItem(F.get());
    A->SetName("First");
    A->SetParentComponent(F.get());
    A->SetCaption(Caption);
    for (int i = 0; i < Lines; ++i) A->Lines()->Add("line " + std::to_string(i));
    return F;
  }
  testcommon::TTempDir Dir{"orvik-form"};
};

}  // namespace

TEST_P(FormFileSaveTest, WrittenFileReadsBack) {
  auto Form = MakeForm("saved");
  WriteComponentToFile(File("form"), Form.get(), GetParam().Format);
  TMemoryStream Expected;
  WriteComponentToStream(&Expected, Form.get(), GetParam().Format);
  EXPECT_EQ(Get(File("form")), Expected.Data());
  EXPECT_EQ(Dir.EntryCount(), 1);

  TTestForm Read(nullptr);
  ReadComponentFromFile(File("form"), &Read);
  ASSERT_EQ(Read.ComponentCount(), 1);
  EXPECT_EQ(static_cast<TItem*>(Read.Components(0))->Caption(), "saved");
}

// A component that raises while the form is written: the save fails and the old form
// file stays byte for byte, with no temporary file left beside it.
TEST_P(FormFileSaveTest, SaveThatFailsMidwayKeepsTheOldFile) {
  RegisterClass<TFailingItem>();
  WriteComponentToFile(File("form"), MakeForm("old").get(), GetParam().Format);
  const std::string Old = Get(File("form"));
  auto Form = MakeForm("new");
  auto* Bad = new TFailingItem(Form.get());
  Bad->SetName("Bad");
  Bad->SetParentComponent(Form.get());
  EXPECT_THROW(WriteComponentToFile(File("form"), Form.get(), GetParam().Format), EWriteError);
  EXPECT_EQ(Get(File("form")), Old);
  EXPECT_EQ(Dir.EntryCount(), 1);
}

// A save that the file system stops part-way (here the file-size limit) keeps the old file.
TEST_P(FormFileSaveTest, InterruptedSaveKeepsTheOldFile) {
  WriteComponentToFile(File("form"), MakeForm("old").get(), GetParam().Format);
  const std::string Old = Get(File("form"));
  auto Big = MakeForm("new", 2000);
  int Code = 0;
  {
    const testcommon::TFileSizeLimit Limit(4096);
    ASSERT_TRUE(Limit.Active());
    try {
      WriteComponentToFile(File("form"), Big.get(), GetParam().Format);
    } catch (const EInOutError& E) {
      Code = E.ErrorCode();
    }
  }
  EXPECT_EQ(Code, EFBIG);
  EXPECT_EQ(Get(File("form")), Old);
  EXPECT_EQ(Dir.EntryCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Encodings, FormFileSaveTest,
                         ::testing::Values(TFormFileCase{"Binary", sofBinary},
                                           TFormFileCase{"Text", sofText}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Names that are no regular file are refused on reading and on writing, without blocking
// on a pipe or reading a device without end.
TEST(FormFileNames, NoRegularFileIsRefused) {
  RegisterTestClasses();
  const testcommon::TTempDir Dir("orvik-form");
  const std::string Pipe = Dir.File("pipe");
  ASSERT_EQ(::mkfifo(Pipe.c_str(), 0644), 0);
  for (const std::string& Name : {Pipe, std::string("/dev/zero"), Dir.Path()}) {
    TTestForm Read(nullptr);
    EXPECT_THROW(ReadComponentFromFile(Name, &Read), EInOutError) << Name;
  }
  auto Form = std::make_unique<TTestForm>(nullptr);
  for (const std::string& Name : {Pipe, std::string("/dev/null"), Dir.Path()})
    EXPECT_THROW(WriteComponentToFile(Name, Form.get()), EInOutError) << Name;
}
