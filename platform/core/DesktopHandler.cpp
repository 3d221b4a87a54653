// The desktop's handler for plain text: the default application for "text/plain" that the
// desktop's association lists name, started from its desktop entry's Exec line.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Process.h"

namespace vcl {

namespace {

constexpr const char* kPlainText = "text/plain";

std::string Env(const char* Name) {
  const char* V = std::getenv(Name);
  return V ? V : "";
}

// The folders of a colon-separated list; Fallback when the variable is unset or empty.
std::vector<std::string> Folders(const char* Name, const std::string& Fallback) {
  std::string List = Env(Name);
  if (List.empty()) List = Fallback;
  std::vector<std::string> Result;
  size_t Start = 0;
  while (Start <= List.size()) {
    size_t End = List.find(':', Start);
    if (End == std::string::npos) End = List.size();
    // Only absolute folders count, as the base-directory rules say.
    if (End > Start && List[Start] == '/') Result.push_back(List.substr(Start, End - Start));
    Start = End + 1;
  }
  return Result;
}

std::string Home(const char* Name, const char* UnderHome) {
  std::string H = Env(Name);
  if (!H.empty() && H[0] == '/') return H;
  const std::string HomeDir = Env("HOME");
  return HomeDir.empty() ? std::string() : HomeDir + "/" + UnderHome;
}

// The folders that hold desktop entries, most important first.
std::vector<std::string> ApplicationFolders() {
  std::vector<std::string> Result;
  const std::string DataHome = Home("XDG_DATA_HOME", ".local/share");
  if (!DataHome.empty()) Result.push_back(DataHome + "/applications");
  for (const std::string& D : Folders("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
    Result.push_back(D + "/applications");
  return Result;
}

// The association lists, most important first.
std::vector<std::string> AssociationLists() {
  std::vector<std::string> Result;
  const std::string ConfigHome = Home("XDG_CONFIG_HOME", ".config");
  if (!ConfigHome.empty()) Result.push_back(ConfigHome + "/mimeapps.list");
  for (const std::string& D : Folders("XDG_CONFIG_DIRS", "/etc/xdg"))
    Result.push_back(D + "/mimeapps.list");
  for (const std::string& D : ApplicationFolders()) Result.push_back(D + "/mimeapps.list");
  return Result;
}

std::string Trimmed(const std::string& S) {
  const size_t B = S.find_first_not_of(" \t\r");
  if (B == std::string::npos) return "";
  return S.substr(B, S.find_last_not_of(" \t\r") - B + 1);
}

// The values of Key in group Group of a key file (a desktop entry, an association list).
// A missing file or key gives nothing.
std::vector<std::string> Values(const std::string& File, const std::string& Group,
                                const std::string& Key) {
  std::ifstream In(File);
  std::string Line, Current;
  std::vector<std::string> Result;
  while (std::getline(In, Line)) {
    Line = Trimmed(Line);
    if (Line.empty() || Line[0] == '#') continue;
    if (Line.front() == '[' && Line.back() == ']') {
      Current = Line.substr(1, Line.size() - 2);
      continue;
    }
    if (Current != Group) continue;
    const size_t Eq = Line.find('=');
    if (Eq == std::string::npos || Trimmed(Line.substr(0, Eq)) != Key) continue;
    Result.push_back(Trimmed(Line.substr(Eq + 1)));
  }
  return Result;
}

std::string Value(const std::string& File, const std::string& Group, const std::string& Key) {
  const std::vector<std::string> V = Values(File, Group, Key);
  return V.empty() ? std::string() : V.front();
}

std::vector<std::string> SplitList(const std::string& S) {
  std::vector<std::string> Result;
  size_t Start = 0;
  while (Start < S.size()) {
    size_t End = S.find(';', Start);
    if (End == std::string::npos) End = S.size();
    const std::string Item = Trimmed(S.substr(Start, End - Start));
    if (!Item.empty()) Result.push_back(Item);
    Start = End + 1;
  }
  return Result;
}

bool IsFile(const std::string& Path) {
  struct stat St {};
  return stat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode);
}

// The file of a desktop entry's id ("org.gnome.gedit.desktop"; a '-' may stand for a
// folder), or empty.
std::string EntryFile(const std::string& Id) {
  for (const std::string& Folder : ApplicationFolders()) {
    if (IsFile(Folder + "/" + Id)) return Folder + "/" + Id;
    std::string Nested = Id;
    for (size_t I = 0; I < Nested.size(); ++I) {
      if (Nested[I] != '-') continue;
      Nested[I] = '/';
      if (IsFile(Folder + "/" + Nested)) return Folder + "/" + Nested;
    }
  }
  return "";
}

bool OnPath(const std::string& Program) {
  if (Program.empty()) return false;
  if (Program.find('/') != std::string::npos) return access(Program.c_str(), X_OK) == 0;
  for (const std::string& D : Folders("PATH", "/usr/local/bin:/usr/bin:/bin"))
    if (access((D + "/" + Program).c_str(), X_OK) == 0) return true;
  return false;
}

// The words of an Exec line: blanks separate them, double quotes keep blanks, and inside
// quotes a backslash keeps the next character ('"', '`', '$', '\').
std::vector<std::string> ExecWords(const std::string& Exec) {
  std::vector<std::string> Words;
  std::string Word;
  bool InWord = false, Quoted = false;
  for (size_t I = 0; I < Exec.size(); ++I) {
    const char C = Exec[I];
    if (Quoted) {
      if (C == '"') Quoted = false;
      else if (C == '\\' && I + 1 < Exec.size()) Word += Exec[++I];
      else Word += C;
    } else if (C == ' ' || C == '\t') {
      if (InWord) Words.push_back(Word);
      Word.clear();
      InWord = false;
    } else if (C == '"') {
      Quoted = InWord = true;
    } else {
      Word += C;
      InWord = true;
    }
  }
  if (InWord) Words.push_back(Word);
  return Words;
}

// The command of desktop entry File for one file, or false when the entry cannot start it
// (hidden, no Exec, its program missing, a terminal program without a terminal).
bool EntryCommand(const std::string& File, const std::string& Target,
                  std::vector<std::string>& Command) {
  const std::string G = "Desktop Entry";
  if (Value(File, G, "Hidden") == "true" || Value(File, G, "Type") != "Application") return false;
  const std::string TryExec = Value(File, G, "TryExec");
  if (!TryExec.empty() && !OnPath(TryExec)) return false;
  std::vector<std::string> Words = ExecWords(Value(File, G, "Exec"));
  if (Words.empty() || !OnPath(Words.front())) return false;
  Command.clear();
  if (Value(File, G, "Terminal") == "true") {
    if (!OnPath("x-terminal-emulator")) return false;
    Command = {"x-terminal-emulator", "-e"};
  }
  bool FileGiven = false;
  for (const std::string& W : Words) {
    // Field codes: the file for %f %F %u %U, a word of its own; %i, %c, %k and the
    // deprecated ones are dropped; %% is a percent sign.
    if (W == "%f" || W == "%F" || W == "%u" || W == "%U") {
      if (!FileGiven) Command.push_back(Target);
      FileGiven = true;
      continue;
    }
    std::string Out;
    for (size_t I = 0; I < W.size(); ++I) {
      if (W[I] != '%' || I + 1 == W.size()) {
        Out += W[I];
        continue;
      }
      const char Code = W[++I];
      if (Code == '%') Out += '%';
      else if (Code == 'f' || Code == 'F' || Code == 'u' || Code == 'U') {
        Out += Target;
        FileGiven = true;
      }
    }
    if (!Out.empty()) Command.push_back(Out);
  }
  if (!FileGiven) Command.push_back(Target);
  return true;
}

}  // namespace

bool PlainTextHandler(const std::string& FileName, std::vector<std::string>& Command) {
  std::vector<std::string> Ids;
  // The defaults the user and the system chose, then every application that says it
  // opens plain text, as the desktop's own cache lists them.
  for (const std::string& List : AssociationLists())
    for (const std::string& V : Values(List, "Default Applications", kPlainText))
      for (const std::string& Id : SplitList(V)) Ids.push_back(Id);
  for (const std::string& List : AssociationLists())
    for (const std::string& V : Values(List, "Added Associations", kPlainText))
      for (const std::string& Id : SplitList(V)) Ids.push_back(Id);
  for (const std::string& Folder : ApplicationFolders())
    for (const std::string& V : Values(Folder + "/mimeinfo.cache", "MIME Cache", kPlainText))
      for (const std::string& Id : SplitList(V)) Ids.push_back(Id);
  for (const std::string& Id : Ids) {
    const std::string File = EntryFile(Id);
    if (!File.empty() && EntryCommand(File, FileName, Command)) return true;
  }
  return false;
}

}  // namespace vcl
