#pragma once
// The designer's recent files: the forms opened or saved last, newest first, kept in a
// small settings file (designer.ini in the user's configuration folder:
// $XDG_CONFIG_HOME/orvikgrid, else ~/.config/orvikgrid). The file is plain text:
//
//   [Recent]
//   File1=/home/me/forms/main.frm
//   File2=...
//   [Options]
//   GridSize=8
//   ShowGrid=1
//   SnapToGrid=1
//
// Lines it does not know are kept when it writes the file again. A file that cannot be
// read is taken as empty; one that cannot be written raises (EInOutError) and is left
// as it was.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace orvik_designer {

class TDesignerSettings {
public:
  // FileName: the settings file; empty: the default one (DefaultSettingsFile()).
  explicit TDesignerSettings(std::string FileName = "");
  static std::string DefaultSettingsFile();
  const std::string& FileName() const { return FFileName; }

  void Load();
  void Save() const;

  // The recent files, newest first, at most MaxRecent, each once (by its absolute name).
  static constexpr size_t MaxRecent = 8;
  const std::vector<std::string>& Recent() const { return FRecent; }
  void AddRecent(const std::string& FileName);
  void RemoveRecent(const std::string& FileName);

  // The [Options] section; a missing or unreadable value gives Default.
  int IntValue(const std::string& Key, int Default) const;
  void SetIntValue(const std::string& Key, int Value);

private:
  std::string FFileName;
  std::vector<std::string> FRecent;
  std::map<std::string, std::string> FOptions;
  std::vector<std::string> FOther;  // lines of other sections, as they were
};

}  // namespace orvik_designer
