#include "platform/core/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace vcl {

namespace {

TStartProgramHook& Hook() {
  static TStartProgramHook H;
  return H;
}

bool IsDirectory(const std::string& Path) {
  struct stat St {};
  return stat(Path.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

bool IsRegularFile(const std::string& Path) {
  struct stat St {};
  return stat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode);
}

bool IsExecutableFile(const std::string& Path) {
  return IsRegularFile(Path) && access(Path.c_str(), X_OK) == 0;
}

std::string Quoted(const std::string& S) { return "\"" + S + "\""; }

// The file that Program names: itself when it holds a folder separator, otherwise the
// first executable file of that name in PATH. Empty, with Error set, when there is none.
std::string ResolveProgram(const std::string& Program, std::string& Error) {
  if (Program.empty()) {
    Error = "No program was given.";
    return {};
  }
  if (Program.find('/') != std::string::npos) {
    if (IsExecutableFile(Program)) return AbsolutePath(Program);
    Error = IsRegularFile(Program) ? "The program " + Quoted(Program) + " is not executable."
                                   : "The program " + Quoted(Program) + " was not found.";
    return {};
  }
  const char* Env = std::getenv("PATH");
  const std::string Path = Env ? Env : "/usr/local/bin:/usr/bin:/bin";
  bool FoundButNotExecutable = false;
  size_t Start = 0;
  while (Start <= Path.size()) {
    size_t End = Path.find(':', Start);
    if (End == std::string::npos) End = Path.size();
    std::string Dir = Path.substr(Start, End - Start);
    if (Dir.empty()) Dir = ".";  // an empty entry stands for the current folder
    const std::string Candidate = Dir + "/" + Program;
    if (IsExecutableFile(Candidate)) return AbsolutePath(Candidate);
    if (IsRegularFile(Candidate)) FoundButNotExecutable = true;
    Start = End + 1;
  }
  Error = FoundButNotExecutable ? "The program " + Quoted(Program) + " is not executable."
                                : "The program " + Quoted(Program) + " was not found.";
  return {};
}

// What the started process writes back through the pipe when it cannot run the program.
struct StartFailure {
  int Stage;  // 0 fork, 1 chdir, 2 exec, 3 ended at once (Errno: the wait status)
  int Errno;
};

[[noreturn]] void Fail(int Fd, int Stage) {
  const StartFailure F{Stage, errno};
  ssize_t Ignored = write(Fd, &F, sizeof F);
  (void)Ignored;
  _exit(127);
}

}  // namespace

TStartProgramHook SetStartProgramHook(TStartProgramHook NewHook) {
  TStartProgramHook Old = std::move(Hook());
  Hook() = std::move(NewHook);
  return Old;
}

bool StartProgram(const std::string& Program, const std::vector<std::string>& Arguments,
                  const std::string& Folder, std::string* Error, int WatchMilliseconds) {
  std::string Err;
  auto Report = [&](bool Ok) {
    if (Error) *Error = Ok ? std::string() : Err;
    return Ok;
  };
  if (Hook()) return Report(Hook()(Program, Arguments, Folder, Err));

  if (!Folder.empty() && !IsDirectory(Folder)) {
    Err = "The folder " + Quoted(Folder) + " does not exist.";
    return Report(false);
  }
  const std::string File = ResolveProgram(Program, Err);
  if (File.empty()) return Report(false);

  // Everything the new process needs is made before fork: after fork, in a program that
  // runs other threads, the child may only call functions that are safe in a signal
  // handler (no allocation).
  std::vector<char*> Argv;
  Argv.reserve(Arguments.size() + 2);
  Argv.push_back(const_cast<char*>(Program.c_str()));
  for (const std::string& A : Arguments) Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  const char* Dir = Folder.empty() ? nullptr : Folder.c_str();
  sigset_t NoSignals;
  sigemptyset(&NoSignals);

  int Pipe[2];
  if (pipe2(Pipe, O_CLOEXEC) != 0) {
    Err = "The program " + Quoted(Program) + " could not be started: " + std::strerror(errno);
    return Report(false);
  }
  // Two forks: the middle process exits at once and is reaped here, so the program is
  // handed to the system's reaper and never waited for. The pipe closes when the program
  // has been loaded (close on exec) or carries the reason why it was not.
  const pid_t Middle = fork();
  if (Middle < 0) {
    const int E = errno;
    close(Pipe[0]);
    close(Pipe[1]);
    Err = "The program " + Quoted(Program) + " could not be started: " + std::strerror(E);
    return Report(false);
  }
  if (Middle == 0) {
    close(Pipe[0]);
    const pid_t Grandchild = fork();
    if (Grandchild < 0) Fail(Pipe[1], 0);
    if (Grandchild > 0) {
      // The middle process watches the program for its first moment (only calls that are
      // safe after fork): one that ends with a failure then is reported through the pipe.
      for (int Waited = 0; Waited < WatchMilliseconds; Waited += 10) {
        int S = 0;
        const pid_t R = waitpid(Grandchild, &S, WNOHANG);
        if (R == Grandchild) {
          if (!(WIFEXITED(S) && WEXITSTATUS(S) == 0)) {
            const StartFailure F{3, S};
            ssize_t Ignored = write(Pipe[1], &F, sizeof F);
            (void)Ignored;
          }
          break;
        }
        if (R < 0 && errno != EINTR) break;
        const struct timespec Step { 0, 10 * 1000 * 1000 };
        nanosleep(&Step, nullptr);
      }
      _exit(0);
    }
    setsid();  // not killed with the caller's terminal or process group
    sigprocmask(SIG_SETMASK, &NoSignals, nullptr);
    if (Dir && chdir(Dir) != 0) Fail(Pipe[1], 1);
    execv(File.c_str(), Argv.data());
    Fail(Pipe[1], 2);
  }
  close(Pipe[1]);
  int Status = 0;
  // ECHILD: the application ignores SIGCHLD, so the system reaped the middle process.
  while (waitpid(Middle, &Status, 0) < 0 && errno == EINTR) {
  }
  StartFailure F{};
  ssize_t N;
  size_t Got = 0;
  while (Got < sizeof F) {
    N = read(Pipe[0], reinterpret_cast<char*>(&F) + Got, sizeof F - Got);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) break;
    Got += static_cast<size_t>(N);
  }
  close(Pipe[0]);
  if (Got == 0) return Report(true);
  if (Got < sizeof F) F = StartFailure{2, EIO};
  if (F.Stage == 3) {
    Err = WIFEXITED(F.Errno)
              ? "The program " + Quoted(Program) + " ended at once with exit status " +
                    std::to_string(WEXITSTATUS(F.Errno)) + "."
              : "The program " + Quoted(Program) + " ended at once by signal " +
                    std::to_string(WIFSIGNALED(F.Errno) ? WTERMSIG(F.Errno) : 0) + ".";
    return Report(false);
  }
  Err = F.Stage == 1
            ? "The folder " + Quoted(Folder) + " cannot be entered: " + std::strerror(F.Errno)
            : "The program " + Quoted(Program) + " could not be started: " + std::strerror(F.Errno);
  return Report(false);
}

std::string AbsolutePath(const std::string& Path) {
  if (Path.empty() || Path[0] == '/') return Path;
  std::string Cwd;
  std::vector<char> Buf(4096);
  while (!getcwd(Buf.data(), Buf.size())) {
    if (errno != ERANGE) return Path;
    Buf.resize(Buf.size() * 2);
  }
  Cwd = Buf.data();
  if (Cwd.empty() || Cwd.back() != '/') Cwd += '/';
  return Cwd + Path;
}

std::vector<std::string> SplitCommandWords(const std::string& CommandLine) {
  std::vector<std::string> Words;
  std::string Word;
  bool InWord = false;
  char Quote = 0;
  for (char Ch : CommandLine) {
    if (Quote) {
      if (Ch == Quote) Quote = 0;
      else Word += Ch;
    } else if (Ch == ' ' || Ch == '\t') {
      if (InWord) Words.push_back(Word);
      Word.clear();
      InWord = false;
    } else if (Ch == '\'' || Ch == '"') {
      Quote = Ch;
      InWord = true;  // '' is an empty word
    } else {
      Word += Ch;
      InWord = true;
    }
  }
  if (InWord) Words.push_back(Word);
  return Words;
}

TTextEditorCommand TextEditorCommand() {
  const char* Env = std::getenv("ORVIK_TEXT_EDITOR");
  std::vector<std::string> Words = SplitCommandWords(Env ? Env : "");
  if (Words.empty()) return {"xdg-open", {}};
  TTextEditorCommand C;
  C.Program = Words.front();
  C.Arguments.assign(Words.begin() + 1, Words.end());
  return C;
}

bool OpenInTextEditor(const std::string& FileName, std::string* Error) {
  const std::string File = AbsolutePath(FileName);
  TTextEditorCommand C = TextEditorCommand();
  const char* Own = std::getenv("ORVIK_TEXT_EDITOR");
  std::vector<std::string> Handler;
  if (SplitCommandWords(Own ? Own : "").empty() && PlainTextHandler(File, Handler)) {
    // The desktop's text editor, not the opener: xdg-open on a data file named ".csv"
    // would start a spreadsheet.
    C.Program = Handler.front();
    C.Arguments.assign(Handler.begin() + 1, Handler.end());
  } else {
    C.Arguments.push_back(File);
  }
  const size_t Slash = File.rfind('/');
  const std::string Folder = Slash == std::string::npos ? std::string()
                             : Slash == 0               ? std::string("/")
                                                        : File.substr(0, Slash);
  return StartProgram(C.Program, C.Arguments, Folder, Error, TextEditorWatchMilliseconds);
}

}  // namespace vcl
