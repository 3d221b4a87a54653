// The platform's file reader and safe writer: what they read and write, what they refuse,
// and what a failure leaves behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/FileIO.h"
#include "platform/core/SafeWriter.h"
#include "platform/core/SysUtils.h"
#include "tests/common/FileTestUtil.h"

namespace {

// A folder made for one test and removed with everything in it afterwards.
class FileIOTest : public ::testing::Test {
protected:
  std::string File(const std::string& Name) const { return Dir.File(Name); }
  // The names in the folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> Names;
    for (const auto& E : std::filesystem::directory_iterator(Dir.Path()))
      Names.push_back(E.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
  }
  static void Put(const std::string& Path, const std::string& Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    ASSERT_TRUE(Out.good()) << Path;
  }
  static std::string Get(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }
  static mode_t ModeOf(const std::string& Path) {
    struct stat St {};
    EXPECT_EQ(::stat(Path.c_str(), &St), 0) << Path;
    return St.st_mode & 07777;
  }
  // Runs F and returns the error code of the EInOutError it raises (0 for none); the
  // message must name Name.
  template <class F>
  static int ErrorOf(F&& Run, const std::string& Name) {
    try {
      Run();
    } catch (const vcl::EInOutError& E) {
      EXPECT_NE(E.Message().find("\"" + Name + "\""), std::string::npos) << E.Message();
      return E.ErrorCode();
    }
    return 0;
  }
  testcommon::TTempDir Dir{"orvik-fileio"};
};

// Contents of every size class the reader handles: empty, one byte, one short read, and
// one large enough for a mapped block.
TEST_F(FileIOTest, ReadsTheWholeFileByteForByte) {
  std::string Large(size_t{5} << 20, '\0');
  for (size_t i = 0; i < Large.size(); ++i) Large[i] = static_cast<char>(i * 131 + i / 7);
  const std::string Cases[] = {"", "x", std::string("a\0b\r\n\x1a\xff", 7), Large};
  for (const std::string& Bytes : Cases) {
    Put(File("f"), Bytes);
    EXPECT_EQ(vcl::ReadFileToString(File("f")), Bytes) << Bytes.size();
    vcl::TFileBytes Block;
    vcl::ReadFileBytes(File("f"), Block);
    Block.Pad(16);
    ASSERT_EQ(Block.Size(), Bytes.size());
    EXPECT_EQ(std::string(Block.Data() != nullptr ? Block.Data() : "", Block.Size()), Bytes);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(Block.Data()[Block.Size() + i], '\0');
  }
}

TEST_F(FileIOTest, ReadAppendsToWhatTheBlockHolds) {
  Put(File("a"), "first,");
  Put(File("b"), "second");
  vcl::TFileBytes Block;
  vcl::ReadFileBytes(File("a"), Block);
  vcl::ReadFileBytes(File("b"), Block);
  EXPECT_EQ(std::string(Block.Data(), Block.Size()), "first,second");
}

// A pipe with no writer, an endless device and a folder are refused at once, naming the
// file; a missing file or folder gives the system's error.
TEST_F(FileIOTest, ReadRefusesWhatIsNoRegularFile) {
  ASSERT_EQ(::mkfifo(File("pipe").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(File("folder").c_str(), 0755), 0);
  struct {
    std::string Name;
    int Code;
  } Cases[] = {{File("pipe"), EINVAL},
               {"/dev/zero", EINVAL},
               {File("folder"), EISDIR},
               {File("missing"), ENOENT},
               {File("missing/x"), ENOENT}};
  for (const auto& C : Cases) {
    EXPECT_EQ(ErrorOf([&] { vcl::ReadFileToString(C.Name, "the data file"); }, C.Name), C.Code)
        << C.Name;
  }
  try {
    vcl::ReadFileToString(File("pipe"), "the form file");
    ADD_FAILURE() << "no error";
  } catch (const vcl::EInOutError& E) {
    EXPECT_EQ(E.Message(),
              "Cannot read the form file \"" + File("pipe") + "\": Not a regular file");
  }
}

TEST_F(FileIOTest, SaveCreatesWithTheUsualPermissions) {
  const mode_t Mask = ::umask(027);
  vcl::SaveFileSafely(File("new"), "bytes");
  ::umask(Mask);
  EXPECT_EQ(Get(File("new")), "bytes");
  EXPECT_EQ(ModeOf(File("new")), 0640u);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"new"}));
}

TEST_F(FileIOTest, SaveReplacesAndKeepsTheMode) {
  Put(File("f"), "a much longer old content");
  ASSERT_EQ(::chmod(File("f").c_str(), 0604), 0);
  vcl::SaveFileSafely(File("f"), "new");
  EXPECT_EQ(Get(File("f")), "new");
  EXPECT_EQ(ModeOf(File("f")), 0604u);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"f"}));
}

// Owner and group can only be given away by a privileged process.
TEST_F(FileIOTest, SaveKeepsOwnerAndGroupWhereItMay) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a process that may change a file's owner";
  Put(File("f"), "old");
  ASSERT_EQ(::chown(File("f").c_str(), 4321, 8765), 0);
  vcl::SaveFileSafely(File("f"), "new");
  struct stat St {};
  ASSERT_EQ(::stat(File("f").c_str(), &St), 0);
  EXPECT_EQ(St.st_uid, 4321u);
  EXPECT_EQ(St.st_gid, 8765u);
}

// Links are followed to the file at their end, whether relative, chained or pointing at a
// file that does not exist yet; the links themselves stay.
TEST_F(FileIOTest, SaveFollowsSymbolicLinks) {
  ASSERT_EQ(::mkdir(File("sub").c_str(), 0755), 0);
  Put(File("sub/real"), "old");
  ASSERT_EQ(::symlink("sub/real", File("rel").c_str()), 0);  // relative to its folder
  ASSERT_EQ(::symlink(File("rel").c_str(), File("chain").c_str()), 0);
  ASSERT_EQ(::symlink("later", File("sub/dangling").c_str()), 0);
  struct {
    std::string Link, Real;
  } Cases[] = {{File("rel"), File("sub/real")},
               {File("chain"), File("sub/real")},
               {File("sub/dangling"), File("sub/later")}};
  for (const auto& C : Cases) {
    vcl::TSafeWriter Writer(C.Link);
    EXPECT_EQ(Writer.Target(), C.Real);
    Writer.Write("via " + C.Link);
    Writer.Commit();
    struct stat St {};
    ASSERT_EQ(::lstat(C.Link.c_str(), &St), 0);
    EXPECT_TRUE(S_ISLNK(St.st_mode)) << C.Link;
    EXPECT_EQ(Get(C.Real), "via " + C.Link);
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{"chain", "rel", "sub"}));
}

TEST_F(FileIOTest, SaveRefusesALinkCycle) {
  ASSERT_EQ(::symlink(File("b").c_str(), File("a").c_str()), 0);
  ASSERT_EQ(::symlink(File("a").c_str(), File("b").c_str()), 0);
  EXPECT_EQ(ErrorOf([&] { vcl::SaveFileSafely(File("a"), "x"); }, File("a")), ELOOP);
}

// Targets that are no regular file, or a file marked read-only: refused before anything
// is written, and left as they are.
TEST_F(FileIOTest, SaveRefusesWhatItMayNotReplace) {
  ASSERT_EQ(::mkfifo(File("pipe").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(File("folder").c_str(), 0755), 0);
  Put(File("readonly"), "keep");
  ASSERT_EQ(::chmod(File("readonly").c_str(), 0444), 0);
  struct {
    std::string Name;
    int Code;
  } Cases[] = {{File("pipe"), EINVAL},
               {"/dev/null", EINVAL},
               {File("folder"), EISDIR},
               {File("readonly"), EACCES},
               {File("missing/x"), ENOENT}};
  for (const auto& C : Cases)
    EXPECT_EQ(ErrorOf([&] { vcl::SaveFileSafely(C.Name, "new", "the data file"); }, C.Name), C.Code)
        << C.Name;
  EXPECT_EQ(Get(File("readonly")), "keep");
  EXPECT_EQ(ModeOf(File("readonly")), 0444u);
  struct stat St {};
  ASSERT_EQ(::stat(File("pipe").c_str(), &St), 0);
  EXPECT_TRUE(S_ISFIFO(St.st_mode));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"folder", "pipe", "readonly"}));
}

// While the writer works the new bytes sit in a temporary file: unnamed where the file
// system has such files, else named for its target; the target shows the old bytes until
// Commit.
TEST_F(FileIOTest, TemporaryFileNamesItsTarget) {
  Put(File("data.txt"), "old");
  vcl::TSafeWriter Writer(File("data.txt"));
  Writer.Write("new");
  const std::vector<std::string> During = Entries();
  if (Writer.Unnamed()) {
    EXPECT_EQ(During, (std::vector<std::string>{"data.txt"}));
  } else {
    ASSERT_EQ(During.size(), 2u);
    EXPECT_EQ(During[0].rfind(".data.txt.orvik-tmp-", 0), 0u) << During[0];
    EXPECT_EQ(During[0].size(), std::string(".data.txt.orvik-tmp-XXXXXX").size());
  }
  EXPECT_EQ(Get(File("data.txt")), "old");
  Writer.Commit();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"data.txt"}));
  EXPECT_EQ(Get(File("data.txt")), "new");
}

// A writer killed part-way (kill -9: no destructor runs) leaves the old file, and leaves no
// temporary file where the file system has unnamed ones; where it has not, the next save
// of the same file removes the dead writer's one.
TEST_F(FileIOTest, AWriterKilledPartWayLeavesNothingBehind) {
  Put(File("f"), "old");
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    vcl::TSafeWriter Writer(File("f"));
    Writer.Write(std::string(100000, 'n'));
    ::kill(::getpid(), SIGKILL);
    ::_exit(0);
  }
  int Status = 0;
  ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
  ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL);
  EXPECT_EQ(Get(File("f")), "old");
  bool Unnamed = vcl::TSafeWriter(File("probe")).Unnamed();
  if (Unnamed) {
    EXPECT_EQ(Entries(), (std::vector<std::string>{"f"}));
  }
  vcl::SaveFileSafely(File("f"), "new");
  EXPECT_EQ(Get(File("f")), "new");
}

// The next writer of a file removes temporaries of it that no writer holds and that are
// past their first seconds; it leaves a live writer's, a fresh one and other files' ones.
TEST_F(FileIOTest, DeadWritersTemporariesAreRemovedByTheNextSave) {
  Put(File("f"), "old");
  auto Stale = [&](const std::string& Name, bool Old) {
    Put(File(Name), "left behind");
    if (!Old) return;
    const timespec Times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, File(Name).c_str(), Times, 0), 0);
  };
  Stale(".f.orvik-tmp-dead01", true);
  Stale(".f.orvik-tmp-fresh1", false);
  Stale(".f.orvik-tmp-held01", true);
  Stale(".g.orvik-tmp-other1", true);
  Stale(".f.orvik-tmp-toolong", true);
  const int Held = ::open(File(".f.orvik-tmp-held01").c_str(), O_RDONLY);
  ASSERT_GE(Held, 0);
  ASSERT_EQ(::flock(Held, LOCK_EX), 0);  // as a live writer holds its file
  vcl::SaveFileSafely(File("f"), "new");
  ::close(Held);
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{".f.orvik-tmp-fresh1", ".f.orvik-tmp-held01",
                                      ".f.orvik-tmp-toolong", ".g.orvik-tmp-other1", "f"}));
  EXPECT_EQ(Get(File("f")), "new");
}

TEST_F(FileIOTest, AbandonedWriteLeavesTheOldFile) {
  Put(File("f"), "old");
  {
    vcl::TSafeWriter Writer(File("f"));
    Writer.Write("half of the new");
  }
  EXPECT_EQ(Get(File("f")), "old");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"f"}));
}

// A write that the file-size limit stops part-way raises with the system's code, leaves
// the old file byte for byte and removes the temporary file.
TEST_F(FileIOTest, FailedWriteLeavesTheOldFile) {
  const std::string Old(1000, 'o');
  Put(File("f"), Old);
  int Code = 0;
  {
    const testcommon::TFileSizeLimit Limit(4096);
    ASSERT_TRUE(Limit.Active());
    Code = ErrorOf([&] { vcl::SaveFileSafely(File("f"), std::string(10000, 'n')); }, File("f"));
  }
  EXPECT_EQ(Code, EFBIG);
  EXPECT_EQ(Get(File("f")), Old);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"f"}));
}

// Replacing gives the name a new file: another hard link keeps the old contents.
TEST_F(FileIOTest, ReplacingBreaksHardLinks) {
  Put(File("f"), "old");
  ASSERT_EQ(::link(File("f").c_str(), File("g").c_str()), 0);
  vcl::SaveFileSafely(File("f"), "new");
  EXPECT_EQ(Get(File("f")), "new");
  EXPECT_EQ(Get(File("g")), "old");
}

}  // namespace
