/*
 * Asks the user for file names and shows messages, with a scripted substitute that can answer in
 * the user's place. Open and save share DoExecute, which first asks the hook in
 * Application->OnDialog() and builds a Qt window only when the hook is unset or declines and there
 * is a display. Either way a name gets the default extension and must pass Accepts before it lands
 * in FFileName. The message helpers turn their arguments into flags for Application->MessageBox,
 * which consults the same hook. TDialogScript installs itself as that hook, answers from a queue
 * per dialog kind, and passes a request to the earlier hook when its queue is empty.
 */
#include "platform/controls/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/controls/private/FileDialogs.h"
#include "platform/controls/private/QtForwarder.h"
#include "platform/core/Process.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

void RegisterDialogsClasses() {
  // Local, because this runs during static initialisation.
  const std::vector<std::string> OpenOptionNames = {
      "ofReadOnly",         "ofOverwritePrompt",    "ofHideReadOnly",        "ofNoChangeDir",
      "ofShowHelp",         "ofNoValidate",         "ofAllowMultiSelect",    "ofExtensionDifferent",
      "ofPathMustExist",    "ofFileMustExist",      "ofCreatePrompt",        "ofShareAware",
      "ofNoReadOnlyReturn", "ofNoTestFileCreate",   "ofNoNetworkButton",     "ofNoLongNames",
      "ofOldStyleDialog",   "ofNoDereferenceLinks", "ofEnableIncludeNotify", "ofEnableSizing"};
  RegisterPublished<TOpenDialog, TComponent>(TPropList{
      StrProp("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt),
      StrProp("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName),
      StrProp("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter),
      IntProp("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex, 1),
      StrProp("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir),
      SetProp("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions, OpenOptionNames),
      StrProp("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle),
  });
  // TSaveDialog publishes nothing of its own; naming TOpenDialog as its parent is what ties it to
  // the properties above.
  RegisterPublished<TSaveDialog, TOpenDialog>();
  RegisterClasses<TOpenDialog, TSaveDialog>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool DialogsRegistered = (RegisterDialogsClasses(), true);

}  // namespace

namespace {

// Empty parts are kept and the result has at least one part: "a||b" gives "a", "" and "b", and an
// empty string gives one empty part. FilterToNameFilters relies on this to keep descriptions and
// masks in step.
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

// Turns "description|masks" pairs into the toolkit's entries: "Text files (*.txt)|*.txt|All|*.*"
// becomes "Text files (*.txt)" and "All (*)". A pair yields an entry even when its parts are
// blank, so positions in the result still match FilterIndex.
std::vector<std::string> FilterToNameFilters(const std::string& Filter) {
  std::vector<std::string> Result;
  if (Filter.empty()) return Result;
  const std::vector<std::string> Parts = SplitAt(Filter, '|');
  for (size_t I = 0; I < Parts.size(); I += 2) {
    const std::string Desc = Trim(Parts[I]);
    std::string Masks;
    // A last description without masks is treated as if "*.*" followed it.
    for (std::string M : SplitAt(I + 1 < Parts.size() ? Parts[I + 1] : "*.*", ';')) {
      M = Trim(M);
      if (M.empty()) continue;
      // In Qt's wildcards "*.*" asks for a dot in the name, which would hide files such as
      // "Makefile"; "*" shows them all.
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
      // The length leaves out both parentheses. The masks found inside are trimmed and joined just
      // as Masks was, so the comparison below ignores differences in spacing and separators.
      for (std::string M : SplitAt(Desc.substr(Open + 1, Desc.size() - Open - 2), ';')) {
        M = Trim(M);
        if (M == "*.*") M = "*";
        if (!Inner.empty()) Inner += ' ';
        Inner += M;
      }
      // With masks "*.bmp;*.jpg", "Pictures (*.bmp;*.jpg)" becomes "Pictures (*.bmp *.jpg)".
      // "Pictures (old)" does not match, so it keeps its text and becomes "Pictures (old) (*.bmp
      // *.jpg)".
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

namespace {

// The error_code form makes a missing or unreadable path answer false instead of throwing.
bool IsFolder(const std::string& Path) {
  std::error_code E;
  return std::filesystem::is_directory(Path, E);
}

// Whatever exists and is not a directory counts as a file, devices included.
bool IsFile(const std::string& Path) {
  std::error_code E;
  return std::filesystem::exists(Path, E) && !std::filesystem::is_directory(Path, E);
}

// "a.txt" gives ".", "/a.txt" gives "/" and "/docs/a.txt" gives "/docs", so the result is never
// empty and can be tested as a folder.
std::string FolderOf(const std::string& Path) {
  const size_t Slash = Path.rfind('/');
  if (Slash == std::string::npos) return ".";
  return Slash == 0 ? "/" : Path.substr(0, Slash);
}

// Path with the default extension Ext when its name has none: in the spelling of a file
// that exists (as given, lower case, upper case, any other mix of cases), else in lower
// case, so that "data" next to "data.txt" finds that file on a file system that tells
// cases apart.
std::string WithDefaultExt(const std::string& Path, std::string Ext) {
  // The extension may be set as "txt" or ".txt"; both mean the same from here on.
  if (!Ext.empty() && Ext[0] == '.') Ext.erase(0, 1);
  const size_t Slash = Path.rfind('/');
  const std::string Part = Path.substr(Slash == std::string::npos ? 0 : Slash + 1);
  // A dot anywhere in the last part counts as an extension, so "data.v2" stays as it is, while the
  // dot in "/a.b/data" does not count because it belongs to a folder.
  if (Ext.empty() || Part.empty() || Part.find('.') != std::string::npos) return Path;
  std::string Lower = Ext, Upper = Ext;
  for (char& C : Lower) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  for (char& C : Upper) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  // The three likely spellings are tried directly, in this order, before the folder has to be read
  // for a mix such as "data.Txt".
  for (const std::string& E : {Ext, Lower, Upper})
    if (IsFile(Path + "." + E)) return Path + "." + E;
  std::error_code Error;
  const std::string Folder = Slash == std::string::npos ? "." : Path.substr(0, Slash + 1);
  // A folder that cannot be read ends the loop through Error, and the lower-case spelling below is
  // used.
  for (std::filesystem::directory_iterator It(Folder, Error), End; !Error && It != End;
       It.increment(Error)) {
    const std::string Name = It->path().filename().string();
    // The base name must match exactly; case is ignored in the extension alone. For "data" and
    // "txt" the name must have 4 + 1 + 3 = 8 characters, and that length test also keeps the index
    // of the dot within the name.
    if (Name.size() != Part.size() + 1 + Ext.size() || Name.compare(0, Part.size(), Part) != 0 ||
        Name[Part.size()] != '.')
      continue;
    std::string Found = Name.substr(Part.size() + 1);
    for (char& C : Found) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    const std::string Candidate = Path + Name.substr(Part.size());
    if (Found == Lower && IsFile(Candidate)) return Candidate;
  }
  return Path + "." + Lower;
}

}  // namespace

// Completes a name from the hook as if it had been typed: a relative one is taken from FInitialDir
// when that is set. With "/docs" and the extension "txt", "a" becomes "/docs/a.txt" unless a file
// with another case of the extension exists.
std::string TOpenDialog::TypedName(const std::string& Name) const {
  std::string Result = Name;
  if (!Result.empty() && Result[0] != '/' && !FInitialDir.empty()) {
    Result = AbsolutePath(FInitialDir);
    if (Result.back() != '/') Result += '/';
    Result += Name;
  }
  return WithDefaultExt(AbsolutePath(Result), FDefaultExt);
}

// Says whether Name may be taken, and tells the user why not. Its messages go through
// Application->MessageBox and so reach the OnDialog hook as requests of their own, even while
// DoExecute is working through a hook's answer.
bool TOpenDialog::Accepts(const std::string& Name, bool Save, bool AskOverwrite) const {
  const std::string Caption = !FTitle.empty() ? FTitle : Save ? "Save As" : "Open";
  std::string Refusal;
  const size_t Slash = Name.rfind('/');
  // Without a slash, Slash + 1 wraps to 0, which equals the size only for an empty name, so a bare
  // name passes. A name ending in a slash is refused.
  if (Name.empty() || Slash + 1 == Name.size()) {
    Refusal = "No file name was given.";
  } else if ((FOptions.Contains(ofPathMustExist) || FOptions.Contains(ofFileMustExist)) &&
             !IsFolder(FolderOf(Name))) {
    Refusal = "The folder \"" + FolderOf(Name) + "\" does not exist.";
  } else if (FOptions.Contains(ofFileMustExist) && !IsFile(Name)) {
    Refusal = "The file \"" + Name + "\" does not exist.";
  }
  if (!Refusal.empty()) {
    Application->MessageBox(Refusal, Caption, MB_OK | MB_ICONWARNING);
    return false;
  }
  // Reached only when nothing was refused. An answer other than Yes keeps the existing file,
  // including the No that MessageBox gives when it has neither a hook's answer nor a display.
  if (Save && AskOverwrite && FOptions.Contains(ofOverwritePrompt) && IsFile(Name))
    return Application->MessageBox("\"" + Name + "\" already exists.\nDo you want to replace it?",
                                   Caption, MB_YESNO | MB_ICONWARNING) == IDYES;
  return true;
}

TFileDialogWidget::TFileDialogWidget(const TOpenDialog& Dialog, bool Save) {
  // Our own widgets, so that accept can refuse a name.
  setOption(QFileDialog::DontUseNativeDialog, true);
  setWindowTitle(QString::fromStdString(Dialog.Title()));
  setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  const TOpenOptions Options = Dialog.Options();
  if (Save) {
    setFileMode(QFileDialog::AnyFile);
    // The toolkit asks about overwriting in this window, which is why DoExecute tells Accepts not
    // to ask again.
    setOption(QFileDialog::DontConfirmOverwrite, !Options.Contains(ofOverwritePrompt));
  } else if (Options.Contains(ofAllowMultiSelect)) {
    setFileMode(QFileDialog::ExistingFiles);
  } else {
    // The existence of the file is the options' business, not the toolkit's.
    setFileMode(Options.Contains(ofFileMustExist) ? QFileDialog::ExistingFile
                                                  : QFileDialog::AnyFile);
  }
  // Without the case-sensitive flag, "*.txt" lists "A.TXT" too.
  setFilter(filter() & ~QDir::CaseSensitive);
  QStringList Filters;
  for (const std::string& F : FilterToNameFilters(Dialog.Filter()))
    Filters << QString::fromStdString(F);
  if (!Filters.isEmpty()) {
    setNameFilters(Filters);
    // FilterIndex counts from 1 and may be out of range: with three filters, 0 selects the first
    // and 9 the third.
    const int I = std::clamp(Dialog.FilterIndex(), 1, static_cast<int>(Filters.size())) - 1;
    selectNameFilter(Filters[I]);
  }
  // The default extension is added by the dialog's owner (WithDefaultExt), in the case
  // that finds the file; the toolkit would add it as written.
  QString Dir = QString::fromStdString(Dialog.InitialDir());
  // InitialDir wins over the folder of FileName. The directory is set before the file is selected
  // because selectFile gets the bare name.
  const QFileInfo Current(QString::fromStdString(Dialog.FileName()));
  if (Dir.isEmpty() && !Dialog.FileName().empty()) Dir = Current.absolutePath();
  if (!Dir.isEmpty()) setDirectory(Dir);
  if (!Dialog.FileName().empty()) selectFile(Current.fileName());
}

// Not calling the base method is what keeps the window open after a refusal, so the user can
// correct the name.
void TFileDialogWidget::accept() {
  const QStringList Files = selectedFiles();
  bool Take = true;
  // A folder typed or picked is entered by the toolkit, not taken.
  if (Check && !(Files.size() == 1 && QFileInfo(Files.first()).isDir())) {
    CallGuarded(nullptr, [&] {
      // After the first refusal the other names are not checked, so the user sees one message at a
      // time.
      for (const QString& F : Files)
        if (Take && !Check(F)) Take = false;
    });
  }
  if (Take) QFileDialog::accept();
}

// Returns true only after storing a name; a cancelled dialog leaves FFileName and FFilterIndex
// unchanged.
bool TOpenDialog::DoExecute(bool Save) {
  TDialogRequest Request;
  Request.Kind = Save ? dkSaveDialog : dkOpenDialog;
  Request.Caption = FTitle;
  Request.Text = FFileName;
  // A hook answers as the user would type: a name the options refuse is refused with its
  // message, and the dialog asks again. A hook that keeps giving refused names has
  // cancelled in the end.
  for (int Attempt = 0; Application->OnDialog(); ++Attempt) {
    if (Attempt == 100) return false;
    TDialogAnswer Answer;
    // A hook that returns false has declined the request, and the real window takes over.
    if (!Application->OnDialog()(Request, Answer)) break;
    if (Answer.Result != IDOK) return false;
    const std::string Name = TypedName(Answer.FileName);
    if (Accepts(Name, Save, true)) {
      FFileName = Name;
      return true;
    }
  }
  Application->Initialize();
  if (!Application->HasDisplay()) return false;
  TFileDialogWidget D(*this, Save);
  // Used for both the check and the stored result, so the name that was accepted is completed in
  // the same way when it is stored.
  auto Chosen = [&](const QString& F) {
    return WithDefaultExt(QDir::fromNativeSeparators(F).toStdString(), FDefaultExt);
  };
  D.Check = [&](const QString& F) { return Accepts(Chosen(F), Save, false); };
  if (D.exec() != QDialog::Accepted) return false;
  const QStringList Files = D.selectedFiles();
  if (Files.isEmpty()) return false;
  FFileName = Chosen(Files.first());
  // Converts back to counting from 1: the second filter has index 1 and is stored as 2. Without
  // filters the index is -1 and FFilterIndex stays.
  const int Filter = static_cast<int>(D.nameFilters().indexOf(D.selectedNameFilter()));
  if (Filter >= 0) FFilterIndex = Filter + 1;
  return true;
}

TSaveDialog::TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {
  // Adds to the inherited options; a caller can still remove the prompt afterwards.
  SetOptions(Options() + TOpenOptions{ofOverwritePrompt});
}

bool TSaveDialog::Execute() { return DoExecute(true); }

void ShowMessage(const std::string& Msg) {
  std::string Caption = Application->Title();
  // An untitled application falls back on Qt's application name, read once the application has
  // been started.
  if (Caption.empty()) {
    Application->Initialize();
    Caption = QCoreApplication::applicationName().toStdString();
  }
  Application->MessageBox(Msg, Caption, MB_OK);
}

// Picks the standard button set closest to Buttons, so the box may show more than was asked for:
// mbYes alone gives Yes and No. The tests run in order, and Yes or No outranks the rest. The last
// argument is ignored.
int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int) {
  uint32_t Flags = MB_OK;
  const bool Yes = Buttons.Contains(mbYes), No = Buttons.Contains(mbNo),
             Cancel = Buttons.Contains(mbCancel), Ok = Buttons.Contains(mbOK);
  if (Yes || No) Flags = Cancel ? MB_YESNOCANCEL : MB_YESNO;
  else if (Buttons.Contains(mbAbort) || Buttons.Contains(mbIgnore)) Flags = MB_ABORTRETRYIGNORE;
  else if (Buttons.Contains(mbRetry)) Flags = MB_RETRYCANCEL;
  else if (Ok && Cancel) Flags = MB_OKCANCEL;
  std::string Caption;
  switch (DlgType) {
    case mtWarning:
      Flags |= MB_ICONWARNING;
      Caption = "Warning";
      break;
    case mtError:
      Flags |= MB_ICONERROR;
      Caption = "Error";
      break;
    case mtInformation:
      Flags |= MB_ICONINFORMATION;
      Caption = "Information";
      break;
    case mtConfirmation:
      Flags |= MB_ICONQUESTION;
      Caption = "Confirm";
      break;
    default: Caption = Application->Title(); break;
  }
  // The message box IDs and the modal results are numbered alike.
  return Application->MessageBox(Msg, Caption, Flags);
}

// ---- TDialogScript ---------------------------------------------------------------------

TDialogScript::TDialogScript() : FPrevious(Application->OnDialog()) {
  // The hook holds a pointer to this script, so the script must stay in place until its destructor
  // puts the earlier hook back.
  Application->SetOnDialog([this](const TDialogRequest& Request, TDialogAnswer& Reply) {
    return Answer(Request, Reply);
  });
}

// Nested scripts must be destroyed in reverse order. If the outer one went first, the inner one
// would later reinstall a hook that points to a destroyed script.
TDialogScript::~TDialogScript() { Application->SetOnDialog(std::move(FPrevious)); }

void TDialogScript::AnswerMessageBox(int Result) {
  TDialogAnswer A;
  A.Result = Result;
  FQueues[dkMessageBox].push_back(A);
}

void TDialogScript::AnswerOpen(const std::string& FileName) {
  TDialogAnswer A;
  A.Result = IDOK;
  A.FileName = FileName;
  FQueues[dkOpenDialog].push_back(A);
}

// The name is checked like a typed one. If the file exists and the overwrite prompt is on, an
// answer for the message box is needed as well; after a No, the next queued save answer is used.
void TDialogScript::AnswerSave(const std::string& FileName) {
  TDialogAnswer A;
  A.Result = IDOK;
  A.FileName = FileName;
  FQueues[dkSaveDialog].push_back(A);
}

// Queues a copy, so later changes to the caller's font do not alter the answer.
void TDialogScript::AnswerFont(const TFont& Font) {
  auto Copy = std::make_shared<TFont>();
  Copy->Assign(const_cast<TFont*>(&Font));
  TDialogAnswer A;
  A.Result = IDOK;
  A.Font = std::move(Copy);
  FQueues[dkFontDialog].push_back(A);
}

void TDialogScript::AnswerColor(TColor Color) {
  TDialogAnswer A;
  A.Result = IDOK;
  A.Color = Color;
  FQueues[dkColorDialog].push_back(A);
}

void TDialogScript::Cancel(TDialogKind Kind) {
  TDialogAnswer A;
  A.Result = IDCANCEL;
  FQueues[Kind].push_back(A);
}

// Counts answers not yet used, across all dialog kinds; a value above zero at the end means an
// expected dialog did not appear.
size_t TDialogScript::Pending() const {
  size_t N = 0;
  for (const auto& Q : FQueues) N += Q.size();
  return N;
}

// Records the request before looking for an answer, so FAsked includes unanswered ones.
// FUnanswered counts an empty queue even if the earlier hook then replies. False sends the dialog
// on as if no hook were set.
bool TDialogScript::Answer(const TDialogRequest& Request, TDialogAnswer& Reply) {
  FAsked.push_back(Request);
  std::deque<TDialogAnswer>& Queue = FQueues[Request.Kind];
  if (Queue.empty()) {
    ++FUnanswered;
    return FPrevious && FPrevious(Request, Reply);
  }
  Reply = std::move(Queue.front());
  Queue.pop_front();
  return true;
}

}  // namespace vcl
