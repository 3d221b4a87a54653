#pragma once
// The standard file dialogs and the message dialogs.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"

namespace vcl {

enum TOpenOption : uint8_t {
  ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate,
  ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt,
  ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames,
  ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing
};
using TOpenOptions = Set<TOpenOption, 32>;

// A file-open dialog. Filter is "Description|masks|Description|masks" with masks joined
// by ';' ("Text files (*.txt)|*.txt|All files (*.*)|*.*"); FilterIndex counts from 1.
// Execute shows the dialog modally and returns true when the user chose a file, which is
// then in FileName (and FilterIndex holds the filter chosen). DefaultExt (without the
// dot) is added to a name typed without an extension. Without a display Execute shows
// nothing and returns false. Defaults: Options [ofHideReadOnly], FilterIndex 1.
class TOpenDialog : public TComponent {
public:
  explicit TOpenDialog(TComponent* AOwner);
  ~TOpenDialog() override;
  virtual bool Execute();

  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& Value) { FFilter = Value; }
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int Value) { FFilterIndex = Value; }
  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& Value) { FInitialDir = Value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  const std::string& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string& Value) { FDefaultExt = Value; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions Value) { FOptions = Value; }

protected:
  bool DoExecute(bool Save);

private:
  std::string FFileName, FFilter, FInitialDir, FTitle, FDefaultExt;
  int FFilterIndex = 1;
  TOpenOptions FOptions{ofHideReadOnly};
};

// A file-save dialog: as TOpenDialog, and it asks before a file is overwritten.
class TSaveDialog : public TOpenDialog {
public:
  explicit TSaveDialog(TComponent* AOwner);
  bool Execute() override;
};

// The filter in the toolkit's syntax: one "Description (mask mask)" entry per pair, the
// all-files mask "*.*" as "*". A filter with an odd number of parts keeps the last
// description with the all-files mask.
std::vector<std::string> FilterToNameFilters(const std::string& Filter);

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : uint8_t { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll,
                            mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = Set<TMsgDlgBtn, 16>;

// A message box with the application's title (or the program's name) and an OK button.
void ShowMessage(const std::string& Msg);
// A message box titled by its type ("Warning", "Error", "Information", "Confirm"; the
// application title for mtCustom) with the given buttons; returns the modal result of the
// button pressed (mrOk, mrCancel, mrYes, ...). It goes through Application->MessageBox,
// so the headless answer and the OnMessageBox hook apply. Buttons beyond the platform's
// standard combinations (mbAll, mbNoToAll, mbYesToAll, mbHelp) are not shown.
int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
               int HelpCtx = 0);

}  // namespace vcl
