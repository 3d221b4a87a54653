// Starting programs: the words of a command line, absolute paths, the hook that stands in
// for a start, and real starts (arguments and folder as given, failures reported, no
// child left behind).

#include "platform/core/Process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

using namespace vcl;
namespace fs = std::filesystem;

namespace {

// Tests program starts at two levels. One fixture swaps the real start for a recorder, so the
// editor tests compare only the program, arguments and folder handed over, each kept in a Start
// record. The other lets /bin/sh and /bin/true really run and judges them by the files they leave
// and by what waitpid says. Both touch state of the whole process (the hook, an environment
// variable, the list of children), so TearDown puts it back or checks it.
struct Start {
  std::string Program;
  std::vector<std::string> Arguments;
  std::string Folder;
};

// The variables that say where the desktop keeps its association lists and entries.
const char* const DesktopVariables[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",
                                        "XDG_DATA_DIRS"};

// Puts a hook in place that records every start, and takes it (and ORVIK_TEXT_EDITOR)
// away again. The desktop's folders are an empty folder of the test's own (Desktop), so
// that no handler of the machine's desktop takes part unless a test writes one there.
class ProcessHook : public testing::Test {
protected:
  void SetUp() override {
    for (const char* V : {"ORVIK_TEXT_EDITOR", DesktopVariables[0], DesktopVariables[1],
                          DesktopVariables[2], DesktopVariables[3]})
      if (const char* E = std::getenv(V)) FSaved.emplace_back(V, E);
      else FSaved.emplace_back(V, std::nullopt);
    Desktop = fs::temp_directory_path() / ("orvik-desktop-" + std::to_string(getpid()));
    fs::remove_all(Desktop);
    fs::create_directories(Desktop / "config");
    fs::create_directories(Desktop / "data" / "applications");
    setenv("XDG_CONFIG_HOME", (Desktop / "config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (Desktop / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (Desktop / "data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (Desktop / "data").c_str(), 1);
    SetStartProgramHook([this](const std::string& P, const std::vector<std::string>& A,
                               const std::string& F, std::string&) {
      FStarts.push_back({P, A, F});
      return true;
    });
  }
  void TearDown() override {
    SetStartProgramHook(nullptr);
    for (const auto& [Name, Value] : FSaved)
      if (Value) setenv(Name, Value->c_str(), 1);
      else unsetenv(Name);
    fs::remove_all(Desktop);
  }
  // Writes Text into the file Name under the test's desktop folder.
  void Write(const fs::path& Name, const std::string& Text) {
    fs::create_directories((Desktop / Name).parent_path());
    std::ofstream(Desktop / Name) << Text;
  }
  std::vector<Start> FStarts;
  std::vector<std::pair<const char*, std::optional<std::string>>> FSaved;
  fs::path Desktop;
};

std::string CurrentFolder() { return fs::current_path().string(); }

}  // namespace

TEST(CommandWords, SplitWithoutAShell) {
  struct Case {
    const char* Line;
    std::vector<std::string> Words;
  };
  // Blanks outside quotes separate words. Quotes of either kind are dropped, and a quoted part
  // joins whatever touches it: --title="a b"c becomes the single word --title=a bc. A bare pair of
  // quotes still makes a word, an unclosed quote runs to the end of the line, and $, ;, * and the
  // backslash are plain characters.
  const Case Cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"gedit", {"gedit"}},
      {"  kate   -n\t--new ", {"kate", "-n", "--new"}},
      {"'/opt/My Editor/edit' -n", {"/opt/My Editor/edit", "-n"}},
      {"\"/opt/My Editor/edit\" --line=1", {"/opt/My Editor/edit", "--line=1"}},
      {"ed --title=\"a b\"c", {"ed", "--title=a bc"}},
      {"ed '' x", {"ed", "", "x"}},
      {"ed 'it\"s'", {"ed", "it\"s"}},
      {"ed $HOME;rm *", {"ed", "$HOME;rm", "*"}},
      {"ed 'open to the end", {"ed", "open to the end"}},
      {"ed \\ x", {"ed", "\\", "x"}},
  };
  for (const Case& C : Cases) EXPECT_EQ(SplitCommandWords(C.Line), C.Words) << C.Line;
}

TEST(AbsolutePathTest, RelativePathsJoinTheCurrentFolder) {
  EXPECT_EQ(AbsolutePath(""), "");
  EXPECT_EQ(AbsolutePath("/tmp/a.csv"), "/tmp/a.csv");
  // Joined to the folder, a name with a leading dash starts with a slash, so a program cannot take
  // it for an option.
  EXPECT_EQ(AbsolutePath("-x.csv"), CurrentFolder() + "/-x.csv");
  EXPECT_EQ(AbsolutePath("data/a b.csv"), CurrentFolder() + "/data/a b.csv");
}

TEST_F(ProcessHook, TheEditorIsTheSettingOrTheDesktopHandler) {
  // Keeps a setting from the surrounding environment from deciding the first check.
  unsetenv("ORVIK_TEXT_EDITOR");
  TTextEditorCommand C = TextEditorCommand();
  EXPECT_EQ(C.Program, "xdg-open");
  EXPECT_TRUE(C.Arguments.empty());
  // A setting of blanks holds no words, hence no program, so the desktop handler is used as if
  // nothing were set.
  setenv("ORVIK_TEXT_EDITOR", "  ", 1);
  EXPECT_EQ(TextEditorCommand().Program, "xdg-open");
  // The first word becomes the program and the remaining ones its leading arguments; the quotes
  // keep the blank inside the path.
  setenv("ORVIK_TEXT_EDITOR", "'/opt/My Editor/edit' -n", 1);
  C = TextEditorCommand();
  EXPECT_EQ(C.Program, "/opt/My Editor/edit");
  EXPECT_EQ(C.Arguments, std::vector<std::string>{"-n"});
}

TEST_F(ProcessHook, EveryPathIsOneAbsoluteArgumentInItsFolder) {
  // 5 + 291 + 4 = 300 characters. No such file has to exist, since the recorder stands in for the
  // start.
  const std::string Long = "/tmp/" + std::string(291, 'n') + ".csv";
  ASSERT_EQ(Long.size(), 300u);
  struct Case {
    std::string Path, Argument, Folder;
  };
  // Shell characters, quotes and blanks must come through untouched, because the path travels as
  // one element of the argument list. The folder is the parent of the absolute path, and for
  // /top.csv that is the root itself.
  const Case Cases[] = {
      {"/tmp/with space/a b.csv", "/tmp/with space/a b.csv", "/tmp/with space"},
      {"/tmp/x;$(rm -rf ~)`id`.csv", "/tmp/x;$(rm -rf ~)`id`.csv", "/tmp"},
      {"/tmp/'quoted' \"too\".csv", "/tmp/'quoted' \"too\".csv", "/tmp"},
      {"-leading.csv", CurrentFolder() + "/-leading.csv", CurrentFolder()},
      {"/top.csv", "/top.csv", "/"},
      {Long, Long, "/tmp"},
  };
  for (const char* Editor : {"", "kate -n"}) {
    setenv("ORVIK_TEXT_EDITOR", Editor, 1);
    for (const Case& C : Cases) {
      // The recorder appends, so without this the count below would be wrong from the second case
      // on.
      FStarts.clear();
      std::string Error = "stale";
      EXPECT_TRUE(OpenInTextEditor(C.Path, &Error)) << C.Path;
      EXPECT_EQ(Error, "");
      // Asserted rather than expected, because the next line reads element 0.
      ASSERT_EQ(FStarts.size(), 1u);
      const Start& S = FStarts[0];
      if (*Editor) {
        EXPECT_EQ(S.Program, "kate");
        // The path goes last, after the options from the setting.
        EXPECT_EQ(S.Arguments, (std::vector<std::string>{"-n", C.Argument})) << C.Path;
      } else {
        EXPECT_EQ(S.Program, "xdg-open");
        EXPECT_EQ(S.Arguments, std::vector<std::string>{C.Argument}) << C.Path;
      }
      EXPECT_EQ(S.Folder, C.Folder) << C.Path;
    }
  }
}

TEST_F(ProcessHook, WithoutASettingTheDesktopsPlainTextHandlerStartsNotTheOpener) {
  unsetenv("ORVIK_TEXT_EDITOR");
  // Programs that exist: an entry whose program is missing is passed over.
  const std::string Sh = "/bin/sh";
  Write("config/mimeapps.list",
        "[Default Applications]\n"
        "text/csv=sheet.desktop\n"
        "text/plain=gone.desktop;terminal.desktop;writer.desktop;\n");
  Write("data/applications/gone.desktop",
        "[Desktop Entry]\nType=Application\nExec=/no/such/editor %F\n");
  Write("data/applications/terminal.desktop", "[Desktop Entry]\nType=Application\nExec=" + Sh +
                                                  " %F\nTerminal=true\n"
                                                  "TryExec=/no/such/terminal-editor\n");
  Write("data/applications/writer.desktop",
        "# an editor\n[Desktop Entry]\nType=Application\nName=Writer\n"
        "Exec=\"" +
            Sh +
            "\" --title \"a \\\"b\\\"\" --line=%%1 %U %i\n"
            "[Desktop Action New]\nExec=" +
            Sh + " --new\n");
  std::vector<std::string> Command;
  ASSERT_TRUE(PlainTextHandler("/tmp/d.csv", Command));
  EXPECT_EQ(Command,
            (std::vector<std::string>{Sh, "--title", "a \"b\"", "--line=%1", "/tmp/d.csv"}));
  ASSERT_TRUE(OpenInTextEditor("/tmp/a b.csv"));
  ASSERT_EQ(FStarts.size(), 1u);
  EXPECT_EQ(FStarts[0].Program, Sh);
  EXPECT_EQ(FStarts[0].Arguments.back(), "/tmp/a b.csv");
  EXPECT_EQ(FStarts[0].Folder, "/tmp");

  // No default: an application that says it opens plain text; an Exec without a field
  // code gets the file last.
  fs::remove(Desktop / "config/mimeapps.list");
  Write("data/applications/mimeinfo.cache",
        "[MIME Cache]\ntext/plain=gone.desktop;tools-pad.desktop;\n");
  Write("data/applications/tools/pad.desktop",
        "[Desktop Entry]\nType=Application\nExec=" + Sh + " -e\n");
  ASSERT_TRUE(PlainTextHandler("/tmp/d.csv", Command));
  EXPECT_EQ(Command, (std::vector<std::string>{Sh, "-e", "/tmp/d.csv"}));

  // Nothing that opens plain text: the opener, on the file.
  fs::remove(Desktop / "data/applications/mimeinfo.cache");
  EXPECT_FALSE(PlainTextHandler("/tmp/d.csv", Command));
  FStarts.clear();
  ASSERT_TRUE(OpenInTextEditor("/tmp/d.csv"));
  ASSERT_EQ(FStarts.size(), 1u);
  EXPECT_EQ(FStarts[0].Program, "xdg-open");
  EXPECT_EQ(FStarts[0].Arguments, std::vector<std::string>{"/tmp/d.csv"});

  // The setting comes before the desktop.
  Write("config/mimeapps.list", "[Default Applications]\ntext/plain=writer.desktop\n");
  setenv("ORVIK_TEXT_EDITOR", "kate -n", 1);
  FStarts.clear();
  ASSERT_TRUE(OpenInTextEditor("/tmp/d.csv"));
  EXPECT_EQ(FStarts[0].Program, "kate");
}

TEST_F(ProcessHook, TheHookDecidesAndReportsItsError) {
  SetStartProgramHook([](const std::string&, const std::vector<std::string>&, const std::string&,
                         std::string& Error) {
    Error = "no editor here";
    return false;
  });
  std::string Error;
  EXPECT_FALSE(StartProgram("/bin/true", {}, "", &Error));
  EXPECT_EQ(Error, "no editor here");
  // The previous hook comes back from the next call.
  EXPECT_TRUE(static_cast<bool>(SetStartProgramHook(nullptr)));
  EXPECT_FALSE(static_cast<bool>(SetStartProgramHook(nullptr)));
}

// Real starts. Each test ends with no child of this process left: the program is
// detached and the process in between has been reaped.
class RealStart : public testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time apart; remove_all then clears
    // what an earlier process with the same id may have left.
    FDir = fs::temp_directory_path() / ("orvik-process-" + std::to_string(getpid()));
    fs::remove_all(FDir);
    fs::create_directories(FDir / "a folder");
  }
  void TearDown() override {
    // Reset first, so that an ECHILD from an earlier call cannot satisfy the check below.
    errno = 0;
    // Only -1 with ECHILD means there is no child at all. A 0 would mean one is still running, a
    // positive id one that had ended but was not reaped.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child was left behind";
    EXPECT_EQ(errno, ECHILD);
    fs::remove_all(FDir);
  }
  // Waits for a file that the started program writes in one step (it renames it into
  // place); empty when it does not come.
  static std::string AwaitFile(const fs::path& P) {
    // 500 rounds of 20 ms give the program about ten seconds before the wait is given up.
    for (int I = 0; I < 500 && !fs::exists(P); ++I)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream In(P);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }
  fs::path FDir;
};

TEST_F(RealStart, TrueStartsAndLeavesNoChild) {
  std::string Error = "stale";
  EXPECT_TRUE(StartProgram("/bin/true", {}, "", &Error));
  EXPECT_EQ(Error, "");
  EXPECT_TRUE(StartProgram("true", {"ignored"}, FDir.string()));  // found in PATH
}

TEST_F(RealStart, ArgumentsAndFolderArriveUnchanged) {
  const std::vector<std::string> Args = {"a b", ";$(id)`id`", "-n", "'q' \"q\"",
                                         std::string(300, 'x')};
  // The trailing sh becomes $0 of the script, so Args start at $1 and "$@" prints exactly them,
  // one per line after the folder. The braces send both outputs into the same file.
  std::vector<std::string> Command = {
      "-c", "{ pwd; printf '%s\\n' \"$@\"; } > out.tmp && mv out.tmp out", "sh"};
  Command.insert(Command.end(), Args.begin(), Args.end());
  const fs::path Folder = FDir / "a folder";
  ASSERT_TRUE(StartProgram("/bin/sh", Command, Folder.string()));
  std::string Expected = Folder.string() + "\n";
  for (const std::string& A : Args) Expected += A + "\n";
  EXPECT_EQ(AwaitFile(Folder / "out"), Expected);
}

TEST_F(RealStart, AProgramThatRunsOnIsNotWaitedFor) {
  // The program runs until this test creates "go" (or ten seconds have passed), so
  // StartProgram can only return at once if it does not wait for the program's end.
  ASSERT_TRUE(
      StartProgram("/bin/sh",
                   {"-c",
                    "i=0; while [ ! -e go ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done; "
                    "if [ -e go ]; then echo go > ended.tmp; else echo waited > ended.tmp; fi; "
                    "mv ended.tmp ended"},
                   FDir.string()));
  EXPECT_FALSE(fs::exists(FDir / "ended"));
  std::ofstream(FDir / "go") << "go\n";
  EXPECT_EQ(AwaitFile(FDir / "ended"), "go\n");
}

TEST_F(RealStart, FailuresAreReported) {
  const fs::path Plain = FDir / "plain.sh";
  std::ofstream(Plain) << "#!/bin/sh\n";
  // Readable but without any execute bit, which must give a different message from a missing file.
  chmod(Plain.c_str(), 0644);
  const fs::path Garbage = FDir / "garbage";  // executable, but no program the system can load
  std::ofstream(Garbage) << "\x01\x02 no program\n";
  chmod(Garbage.c_str(), 0755);
  struct Case {
    std::string Program, Folder, Error;
  };
  // A folder given as the program counts as not found, and a missing start folder is blamed on the
  // folder, not on the program. The garbage file passes the check for being executable and fails
  // only when the system tries to load it, so its message ends in the system's own text.
  const Case Cases[] = {
      {"/no/such/program", "", "The program \"/no/such/program\" was not found."},
      {"orvik-no-such-program", "", "The program \"orvik-no-such-program\" was not found."},
      {Plain.string(), "", "The program \"" + Plain.string() + "\" is not executable."},
      {FDir.string(), "", "The program \"" + FDir.string() + "\" was not found."},
      {"/bin/true", (FDir / "missing").string(),
       "The folder \"" + (FDir / "missing").string() + "\" does not exist."},
      {Garbage.string(), "",
       "The program \"" + Garbage.string() + "\" could not be started: Exec format error"},
      {"", "", "No program was given."},
  };
  for (const Case& C : Cases) {
    std::string Error;
    EXPECT_FALSE(StartProgram(C.Program, {}, C.Folder, &Error)) << C.Program;
    EXPECT_EQ(Error, C.Error);
  }
}

TEST_F(RealStart, AWatchedProgramThatFailsAtOnceIsAFailure) {
  struct Case {
    const char* Script;
    bool Started;
    std::string Error;
  };
  const Case Cases[] = {
      {"exit 3", false, "The program \"/bin/sh\" ended at once with exit status 3."},
      {"kill -9 $$", false, "The program \"/bin/sh\" ended at once by signal 9."},
      {"exit 0", true, ""},
      // Still running when the watch ends: started, and not waited for.
      {"sleep 2; exit 1", true, ""},
  };
  for (const Case& C : Cases) {
    std::string Error = "stale";
    EXPECT_EQ(StartProgram("/bin/sh", {"-c", C.Script}, "", &Error, 300), C.Started) << C.Script;
    EXPECT_EQ(Error, C.Error) << C.Script;
  }
  // Unwatched, a failure after the start is not seen.
  EXPECT_TRUE(StartProgram("/bin/sh", {"-c", "exit 3"}));
}
