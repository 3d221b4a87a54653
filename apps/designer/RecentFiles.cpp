/*
 * Reads and writes a small ini-style text file holding a recent-files list, options and the lines
 * of other sections. Load replaces everything in memory and Save writes it all back, so changes
 * made by AddRecent, RemoveRecent or SetIntValue reach the disk only through Save, and a Save
 * without an earlier Load drops what the file held.
 */
#include "apps/designer/RecentFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/SafeWriter.h"

namespace fs = std::filesystem;

namespace orvik_designer {

namespace {

std::string Trimmed(std::string S) {
  while (!S.empty() && (S.back() == '\r' || S.back() == ' ' || S.back() == '\t')) S.pop_back();
  size_t A = 0;
  while (A < S.size() && (S[A] == ' ' || S[A] == '\t')) ++A;
  return S.substr(A);
}

// Tidied as text, without resolving links: "/a/./b/../c.frm" becomes "/a/c.frm". When no absolute
// path can be formed the name is kept as given.
std::string Absolute(const std::string& FileName) {
  std::error_code Ignored;
  const fs::path P = fs::absolute(FileName, Ignored);
  return P.empty() ? FileName : P.lexically_normal().string();
}

}  // namespace

TDesignerSettings::TDesignerSettings(std::string FileName)
    : FFileName(FileName.empty() ? DefaultSettingsFile() : std::move(FileName)) {}

std::string TDesignerSettings::DefaultSettingsFile() {
  fs::path Base;
  // A relative XDG_CONFIG_HOME is ignored, as an empty one is; without HOME too, the temporary
  // folder serves.
  if (const char* X = std::getenv("XDG_CONFIG_HOME"); X && *X && fs::path(X).is_absolute())
    Base = X;
  else if (const char* H = std::getenv("HOME"); H && *H) Base = fs::path(H) / ".config";
  else Base = fs::temp_directory_path();
  return (Base / "orvikgrid" / "designer.ini").string();
}

void TDesignerSettings::Load() {
  FRecent.clear();
  FOptions.clear();
  FOther.clear();
  std::ifstream In(FFileName, std::ios::binary);
  std::string Line, Section;
  while (std::getline(In, Line)) {
    const std::string T = Trimmed(Line);
    if (T.size() >= 2 && T.front() == '[' && T.back() == ']') {
      Section = T.substr(1, T.size() - 2);
      // The header is kept along with the lines after it, so an unknown section comes back whole
      // when Save writes FOther in order.
      if (Section != "Recent" && Section != "Options") FOther.push_back(T);
      continue;
    }
    const size_t Eq = T.find('=');
    if (Section == "Recent" && Eq != std::string::npos) {
      // The key is ignored: the order of the lines gives the order of the list. Empty, repeated or
      // surplus names are skipped.
      const std::string Value = T.substr(Eq + 1);
      if (!Value.empty() && FRecent.size() < MaxRecent &&
          std::find(FRecent.begin(), FRecent.end(), Value) == FRecent.end())
        FRecent.push_back(Value);
    } else if (Section == "Options" && Eq != std::string::npos) {
      FOptions[Trimmed(T.substr(0, Eq))] = Trimmed(T.substr(Eq + 1));
    } else if (Section != "Recent" && Section != "Options" && !T.empty()) {
      FOther.push_back(T);
    }
  }
}

void TDesignerSettings::Save() const {
  std::ostringstream Out;
  Out << "[Recent]\n";
  for (size_t I = 0; I < FRecent.size(); ++I) Out << "File" << I + 1 << '=' << FRecent[I] << '\n';
  Out << "[Options]\n";
  for (const auto& [Key, Value] : FOptions) Out << Key << '=' << Value << '\n';
  for (const std::string& L : FOther) Out << L << '\n';
  std::error_code Ignored;
  fs::create_directories(fs::path(FFileName).parent_path(), Ignored);
  vcl::SaveFileSafely(FFileName, Out.str(), "the designer's settings file");
}

void TDesignerSettings::AddRecent(const std::string& FileName) {
  const std::string Name = Absolute(FileName);
  // Taking the name out first moves a known file to the front instead of listing it twice; past
  // the limit the oldest falls off.
  FRecent.erase(std::remove(FRecent.begin(), FRecent.end(), Name), FRecent.end());
  FRecent.insert(FRecent.begin(), Name);
  if (FRecent.size() > MaxRecent) FRecent.resize(MaxRecent);
}

void TDesignerSettings::RemoveRecent(const std::string& FileName) {
  const std::string Name = Absolute(FileName);
  FRecent.erase(std::remove(FRecent.begin(), FRecent.end(), Name), FRecent.end());
}

int TDesignerSettings::IntValue(const std::string& Key, int Default) const {
  const auto It = FOptions.find(Key);
  if (It == FOptions.end()) return Default;
  // stoi throws on text without a number and on overflow. It accepts "8px" with Used at 1 of 3
  // characters, which the length check turns into Default.
  try {
    size_t Used = 0;
    const int V = std::stoi(It->second, &Used);
    return Used == It->second.size() ? V : Default;
  } catch (const std::exception&) {
    return Default;
  }
}

void TDesignerSettings::SetIntValue(const std::string& Key, int Value) {
  FOptions[Key] = std::to_string(Value);
}

}  // namespace orvik_designer
