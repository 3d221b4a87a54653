#pragma once
// The standard file, font and colour dialogs, the message dialogs and their scripted
// answers.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"

namespace vcl {

enum TOpenOption : uint8_t {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofShowHelp,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofShareAware,
  ofNoReadOnlyReturn,
  ofNoTestFileCreate,
  ofNoNetworkButton,
  ofNoLongNames,
  ofOldStyleDialog,
  ofNoDereferenceLinks,
  ofEnableIncludeNotify,
  ofEnableSizing
};
using TOpenOptions = Set<TOpenOption, 32>;

// A file-open dialog. Filter is "Description|masks|Description|masks" with masks joined
// by ';' ("Text files (*.txt)|*.txt|All files (*.*)|*.*"); a mask matches names in any
// letter case ("*.CSV" shows a.csv). FilterIndex counts from 1. FileName is the name the
// dialog starts with (its folder, unless InitialDir is set, and the file selected).
// Execute shows the dialog modally and returns true when the user chose a file, which is
// then in FileName as an absolute path with '/' between folders (and FilterIndex holds
// the filter chosen). DefaultExt (without the dot) is added to a name typed without an
// extension. The choice must pass the options: with ofPathMustExist its folder must
// exist, with ofFileMustExist the file itself too; without them any name is taken. A
// choice that fails is refused with a message box and the dialog asks again.
// Execute first offers the request to the application's dialog hook (TDialogScript);
// without a hook's answer and without a display it shows nothing and returns false.
// Defaults: Options [ofHideReadOnly], FilterIndex 1.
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
  // A name as the user typed it: joined to InitialDir (or the current folder) when it is
  // relative, with DefaultExt added when it has no extension.
  std::string TypedName(const std::string& Name) const;
  // Whether the options take the absolute Name; a refusal shows its message box. A save
  // asks before an existing file is replaced when AskOverwrite is set.
  bool Accepts(const std::string& Name, bool Save, bool AskOverwrite) const;

private:
  std::string FFileName, FFilter, FInitialDir, FTitle, FDefaultExt;
  int FFilterIndex = 1;
  TOpenOptions FOptions{ofHideReadOnly};
};

// A file-save dialog: as TOpenDialog, and with ofOverwritePrompt (set by default) it asks
// before a file is overwritten.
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
enum TMsgDlgBtn : uint8_t {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp
};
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

// A font dialog. Font is the font the dialog starts with and, after a confirmed Execute,
// the font chosen. Execute edits a copy of Font and assigns the copy back (one OnChange
// of Font) only when the user confirms with OK, and then returns true; a cancelled dialog
// leaves Font as it was and returns false. The dialog offers the screen's font families,
// the size in points, bold, italic, underline and strike-out, and the colour from the
// platform's named colours. Execute first offers the request to the application's dialog
// hook (TDialogScript); without a hook's answer and without a display it shows nothing
// and returns false.
class TFontDialog : public TComponent {
public:
  explicit TFontDialog(TComponent* AOwner);
  ~TFontDialog() override;
  virtual bool Execute();

  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }

private:
  std::unique_ptr<TFont> FFont;
};

// A colour dialog (ColorDialog.cpp). Color is the colour the dialog starts with and, after
// a confirmed Execute, the colour chosen (as RGB; a system colour it starts with is shown
// as what it looks like now). Execute returns true when the user confirmed with OK; a
// cancelled dialog leaves Color as it was and returns false. Execute first offers the
// request to the application's dialog hook (TDialogScript); without a hook's answer and
// without a display it shows nothing and returns false. Default: Color clBlack.
class TColorDialog : public TComponent {
public:
  explicit TColorDialog(TComponent* AOwner);
  ~TColorDialog() override;
  virtual bool Execute();

  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }

private:
  TColor FColor = clBlack;
};

// ---- Scripted answers -----------------------------------------------------------------
//
// Every message box (Application->MessageBox, ShowMessage, MessageDlg, the exception box)
// and every dialog (TOpenDialog, TSaveDialog, TFontDialog, TColorDialog) first hands what it is
// about to ask to the application's dialog hook (TApplication::SetOnDialog). A hook that answers
// stands in for the person at the screen; one that does not leaves the request to the real box or
// dialog, or, without a display, to the headless answer: a message box answers as its Escape key
// would (IDCANCEL where there is a Cancel button, IDNO for Yes/No, IDABORT for Abort/Retry/Ignore,
// IDOK for OK) and a dialog is cancelled, so a headless run never agrees to a question nobody saw.
// TDialogScript is the hook for tests and scripted runs.

enum TDialogKind : uint8_t {
  dkMessageBox,
  dkOpenDialog,
  dkSaveDialog,
  dkFontDialog,
  dkColorDialog
};

// What a box or dialog is about to ask.
struct TDialogRequest {
  TDialogKind Kind = dkMessageBox;
  std::string Caption;  // a message box's caption; a file dialog's Title; "Font"; "Colour"
  std::string Text;     // a message box's text; the file name a file dialog starts with;
                        // the name of the font a font dialog starts with; the colour a
                        // colour dialog starts with (ColorToString)
  uint32_t Flags = 0;   // a message box's MB_ flags (buttons, icon, default button)
};

// The answer a hook gives.
struct TDialogAnswer {
  // A message box: the ID of the button pressed (IDOK, IDYES, ...; the modal results
  // mrOk, mrYes, ... are numbered alike). A dialog: IDOK when the user confirmed,
  // anything else when the dialog was cancelled.
  int Result = IDCANCEL;
  std::string FileName;               // a confirmed file dialog: the name chosen
  std::shared_ptr<const TFont> Font;  // a confirmed font dialog: the font chosen
  TColor Color = clBlack;             // a confirmed colour dialog: the colour chosen
};

// Scripted answers. While it lives, a script is the application's dialog hook; it puts
// back the hook it replaced when it goes. Answers are queued for each kind and used first
// in, first out. Every request is recorded, answered or not. A request for which no answer
// of its kind is queued goes on to the hook that was there before the script, and then to
// the real box or the headless answer; Unanswered counts those. A file name given to a
// file dialog is what the user would type: it is checked against the dialog's options
// (a refusal shows its message box, which the script records, and the dialog asks again),
// made absolute, and gets the DefaultExt.
//
//   TDialogScript Script;
//   Script.AnswerOpen("/tmp/x.csv");       // the next open dialog chooses /tmp/x.csv
//   Script.AnswerMessageBox(mrOk);         // the next message box is answered with OK
//   Script.AnswerFont(Bold);               // the next font dialog confirms this font
//   Script.AnswerColor(clRed);             // the next colour dialog confirms clRed
//   Script.Cancel(dkFontDialog);           // the one after that is cancelled
//   ... run the code under test ...
//   Script.Asked()[0].Kind == dkOpenDialog, Script.Asked()[1].Text == "...", ...
class TDialogScript {
public:
  TDialogScript();
  ~TDialogScript();
  TDialogScript(const TDialogScript&) = delete;
  TDialogScript& operator=(const TDialogScript&) = delete;

  void AnswerMessageBox(int Result);
  void AnswerOpen(const std::string& FileName);
  void AnswerSave(const std::string& FileName);
  void AnswerFont(const TFont& Font);  // a copy of Font is taken now
  void AnswerColor(TColor Color);
  // The next dialog of Kind is cancelled; the next message box gets IDCANCEL.
  void Cancel(TDialogKind Kind);

  // Every request seen, in order.
  const std::vector<TDialogRequest>& Asked() const { return FAsked; }
  // Requests for which no answer was queued.
  int Unanswered() const { return FUnanswered; }
  // Answers queued and not used yet.
  size_t Pending() const;

private:
  bool Answer(const TDialogRequest& Request, TDialogAnswer& Reply);

  std::deque<TDialogAnswer> FQueues[5];
  std::vector<TDialogRequest> FAsked;
  int FUnanswered = 0;
  TDialogHook FPrevious;
};

}  // namespace vcl
