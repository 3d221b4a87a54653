/*
 * Shows the file dialogs and message boxes by translating the controls' own settings into the
 * toolkit's terms and the user's answer back. Open and save dialogs share DoExecute, which fills a
 * QFileDialog from the fields, runs it modally and writes the fields back only after a confirmed
 * choice. Filter strings pass through FilterToNameFilters on the way, and the order of its entries
 * ties the toolkit's selected filter to FilterIndex. Message boxes end in Application->MessageBox;
 * MessageDlg only works out the flags and caption for it.
 */
#include "platform/controls/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/controls/QtForwarder.h"

namespace vcl {

namespace {

// Empty parts are kept, so "a||b" gives three parts and an empty string gives one. The caller
// pairs descriptions with masks by position and relies on this.
std::vector<std::string> SplitAt(const std::string& S, char Sep) {
  std::vector<std::string> Parts;
  std::string Cur;
  for (char Ch : S) {
    if (Ch == Sep) {
      Parts.push_back(Cur);
      Cur.clear();
    } else {
      Cur += Ch;
    }
  }
  Parts.push_back(Cur);
  return Parts;
}

}  // namespace

std::vector<std::string> FilterToNameFilters(const std::string& Filter) {
  std::vector<std::string> Result;
  if (Filter.empty()) return Result;
  const std::vector<std::string> Parts = SplitAt(Filter, '|');
  for (size_t I = 0; I < Parts.size(); I += 2) {
    const std::string Desc = Trim(Parts[I]);
    std::string Masks;
    for (std::string M : SplitAt(I + 1 < Parts.size() ? Parts[I + 1] : "*.*", ';')) {
      M = Trim(M);
      // Blank masks are dropped, so ";;" leaves Masks empty and the entry falls back to "*" below.
      if (M.empty()) continue;
      if (M == "*.*") M = "*";
      if (!Masks.empty()) Masks += ' ';
      Masks += M;
    }
    if (Masks.empty()) Masks = "*";
    // The toolkit reads the masks from the last parenthesised group of the entry. A
    // description that ends in the masks already ("Text files (*.txt)") gets them in the
    // toolkit's spelling; any other gets them appended.
    std::string Entry = Desc;
    const size_t Open = Desc.rfind('(');
    bool Replaced = false;
    if (Open != std::string::npos && !Desc.empty() && Desc.back() == ')') {
      std::string Inner;
      // The length drops both parentheses. "Text (*.txt;*.csv)" with masks "*.txt;*.csv" yields
      // Inner "*.txt *.csv", which equals Masks, so the group is rewritten instead of the masks
      // showing twice.
      for (std::string M : SplitAt(Desc.substr(Open + 1, Desc.size() - Open - 2), ';')) {
        M = Trim(M);
        if (M == "*.*") M = "*";
        if (!Inner.empty()) Inner += ' ';
        Inner += M;
      }
      if (Inner == Masks) {
        Entry = Desc.substr(0, Open) + "(" + Masks + ")";
        Replaced = true;
      }
    }
    if (!Replaced) Entry = (Desc.empty() ? std::string() : Desc + " ") + "(" + Masks + ")";
    Result.push_back(Entry);
  }
  return Result;
}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}
TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::Execute() { return DoExecute(false); }

// A cancelled dialog returns before any field is written, so FFileName and FFilterIndex keep their
// values.
bool TOpenDialog::DoExecute(bool Save) {
  Application->Initialize();
  // Must come before the QFileDialog is built, since a widget cannot exist without a GUI
  // application.
  if (!Application->HasDisplay()) return false;
  QFileDialog D;
  D.setWindowTitle(QString::fromStdString(FTitle));
  D.setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (Save) {
    D.setFileMode(QFileDialog::AnyFile);
    D.setOption(QFileDialog::DontConfirmOverwrite, false);
  } else {
    D.setFileMode(FOptions.Contains(ofAllowMultiSelect) ? QFileDialog::ExistingFiles
                                                          : QFileDialog::ExistingFile);
  }
  QStringList Filters;
  for (const std::string& F : FilterToNameFilters(FFilter)) Filters << QString::fromStdString(F);
  if (!Filters.isEmpty()) {
    D.setNameFilters(Filters);
    // FFilterIndex counts from 1, the list from 0: with two filters, 0 selects entry 0 and 5
    // selects entry 1. The check for an empty list keeps the upper bound at 1 or more, as clamp
    // requires.
    const int I = std::clamp(FFilterIndex, 1, static_cast<int>(Filters.size())) - 1;
    D.selectNameFilter(Filters[I]);
  }
  std::string Ext = FDefaultExt;
  if (!Ext.empty() && Ext[0] == '.') Ext.erase(0, 1);
  if (!Ext.empty()) D.setDefaultSuffix(QString::fromStdString(Ext));
  QString Dir = QString::fromStdString(FInitialDir);
  const QFileInfo Current(QString::fromStdString(FFileName));
  // A bare file name resolves against the current folder here.
  if (Dir.isEmpty() && !FFileName.empty()) Dir = Current.absolutePath();
  if (!Dir.isEmpty()) D.setDirectory(Dir);
  if (!FFileName.empty()) D.selectFile(Current.fileName());
  if (D.exec() != QDialog::Accepted) return false;
  const QStringList Files = D.selectedFiles();
  if (Files.isEmpty()) return false;
  FFileName = QDir::toNativeSeparators(Files.first()).toStdString();
  // indexOf gives -1 when there are no filters, and the old index then stays; of two identical
  // entries the first is reported.
  const int Chosen = static_cast<int>(Filters.indexOf(D.selectedNameFilter()));
  if (Chosen >= 0) FFilterIndex = Chosen + 1;
  return true;
}

TSaveDialog::TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {
  // Adds to the inherited defaults, so ofHideReadOnly stays set.
  SetOptions(Options() + TOpenOptions{ofOverwritePrompt});
}

bool TSaveDialog::Execute() { return DoExecute(true); }

void ShowMessage(const std::string& Msg) {
  std::string Caption = Application->Title();
  if (Caption.empty()) {
    Application->Initialize();
    Caption = QCoreApplication::applicationName().toStdString();
  }
  Application->MessageBox(Msg, Caption, MB_OK);
}

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int) {
  uint32_t Flags = MB_OK;
  const bool Yes = Buttons.Contains(mbYes), No = Buttons.Contains(mbNo),
             Cancel = Buttons.Contains(mbCancel), Ok = Buttons.Contains(mbOK);
  // The first matching branch wins, and the box shows that whole combination: mbYes with mbCancel
  // gives Yes, No and Cancel. A set that matches no branch keeps the single OK button.
  if (Yes || No) Flags = Cancel ? MB_YESNOCANCEL : MB_YESNO;
  else if (Buttons.Contains(mbAbort) || Buttons.Contains(mbIgnore)) Flags = MB_ABORTRETRYIGNORE;
  else if (Buttons.Contains(mbRetry)) Flags = MB_RETRYCANCEL;
  else if (Ok && Cancel) Flags = MB_OKCANCEL;
  std::string Caption;
  // The icon bits are OR-ed in after the buttons are settled, because the branches above assign
  // Flags outright.
  switch (DlgType) {
    case mtWarning: Flags |= MB_ICONWARNING; Caption = "Warning"; break;
    case mtError: Flags |= MB_ICONERROR; Caption = "Error"; break;
    case mtInformation: Flags |= MB_ICONINFORMATION; Caption = "Information"; break;
    case mtConfirmation: Flags |= MB_ICONQUESTION; Caption = "Confirm"; break;
    default: Caption = Application->Title(); break;
  }
  // The message box IDs and the modal results are numbered alike.
  return Application->MessageBox(Msg, Caption, Flags);
}

}  // namespace vcl
