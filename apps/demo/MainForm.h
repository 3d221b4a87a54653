#pragma once
// The demo's main window: a form read from the form file that ships with the demo,
// holding a TOrvikGrid (Grid), a status line (StatusBar) and a menu bar (MainMenu).
//
// The form file binds the grid's events and the menu commands by name to the methods
// this class publishes (see MainForm.cpp). Reading the form (LoadFromForm) sets the
// pointers below; until then they are null. The grid is editable (goEditing), except for
// its check boxes, which Space toggles as a click does.

#include <functional>
#include <memory>
#include <string>

#include "grid/OrvikGrd.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/Graphics.h"
#include "platform/streaming/Streams.h"

namespace orvik_demo {

class TMainForm : public vcl::TForm {
public:
  explicit TMainForm(vcl::TComponent* AOwner);
  ~TMainForm() override;

  // Reads the form (text or binary) into this form and finds its parts; raises the
  // reader's error for a bad form and vcl::Exception when a part is missing.
  void LoadFromForm(vcl::TStream* Stream);

  orvik::TOrvikGrid* Grid() const { return FGrid; }
  vcl::TStatusBar* StatusBar() const { return FStatusBar; }
  vcl::TMainMenu* MainMenu() const { return FMainMenu; }

  // The status line's text; also handed to OnStatus (the window test reads it). A text
  // wider than the status line is shown cut at a character with "…" at its end
  // (ElideText), again whenever the status line changes its size; StatusText keeps the
  // whole text.
  void SetStatus(const std::string& Text);
  const std::string& StatusText() const { return FStatusText; }
  std::function<void(const std::string&)> OnStatus;

  // File > Open after the dialog: loads FileName into the grid and reports the number of
  // lines read. When the load fails (a file that cannot be read, a picture that cannot be
  // decoded) the grid's cells, pictures, row count and data-file name stay as they were
  // before, the status line says so and the error is shown.
  void LoadDataFile(const std::string& FileName);

  // Handlers the form file names.
  void GridGetCellCanvasInfo(vcl::TObject* Sender, int ACol, int ARow, vcl::TBrush* Brush,
                             vcl::TPen* Pen, vcl::TFont* Font, vcl::TGridDrawState AState);
  void GridCheckBoxClick(vcl::TObject* Sender, int ACol, int ARow, bool IsChecked);
  void OpenItemClick(vcl::TObject* Sender);
  void SaveItemClick(vcl::TObject* Sender);
  void ExitItemClick(vcl::TObject* Sender);
  void InsertRowItemClick(vcl::TObject* Sender);
  void DeleteRowItemClick(vcl::TObject* Sender);

  // The first line of the column's title ("Active"); "Column N" without a title.
  std::string ColumnTitle(int ACol) const;

  // True when the grid holds what its data file does not: a cell text edited or pasted,
  // a row inserted or deleted, since the cells were last loaded or saved. Check states
  // are no part of a data file and count for nothing.
  bool Modified() const { return FModified; }

  // The form's OnClose: closing with unsaved cells (File > Exit, Ctrl+Q, the window's
  // close button) asks whether to save them first; Yes runs File > Save data file as...
  // and closes only when the cells were saved, No closes, Cancel keeps the window open.
  void FormClose(vcl::TObject* Sender, int& Action);

  // What a data file keeps, said where the user saves (the save dialog's title, the
  // status line after a save).
  static constexpr const char* SavedContents =
      "cell texts only; pictures and check states are not written";

private:
  // Puts FStatusText into the status line, cut to its width.
  void ShowStatus();
  // Closes an open in-place editor and stores its text, before a file or row command: a
  // save must include what was typed, and a load or a row command must not have it stored
  // later into whatever cell then stands at the editor's place.
  void EndEditing();

  orvik::TOrvikGrid* FGrid = nullptr;
  vcl::TStatusBar* FStatusBar = nullptr;
  vcl::TMainMenu* FMainMenu = nullptr;
  std::string FStatusText;
  bool FModified = false;
  // The cell whose in-place editor opened last, and its text then.
  int FEditCol = -1, FEditRow = -1;
  std::string FEditText;
  std::unique_ptr<vcl::TCanvas> FMeasure;  // text metrics in the status line's font
};

// Text as it fits in Width pixels in Canvas's font: Text itself when it fits, else its
// longest start (whole code points, trailing blanks dropped) followed by "…" that fits,
// and "…" alone when nothing more fits.
std::string ElideText(const std::string& Text, const vcl::TCanvas& Canvas, int Width);

// True when Text, without surrounding blanks, is a whole decimal number below zero
// ("-3.2", " -12 "); "-0", "-", "-3x" and the empty text are not.
bool IsNegativeNumber(const std::string& Text);

// Makes the class known to the registry (published methods, creatable by name). Safe to
// call more than once.
void RegisterMainForm();

}  // namespace orvik_demo
