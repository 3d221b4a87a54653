#pragma once
// StdReg: the platform's standard controls on the designer's palette.

namespace vcl {

// Called by the designer when it installs the standard package. Puts the platform's
// visual controls on three palette pages, in this order:
//   "Standard"    TLabel, TEdit, TMemo, TButton, TCheckBox, TListBox, TComboBox;
//   "Additional"  TSpeedButton, TStringGrid, TDrawGrid, TTrackBar, TStatusBar;
//   "Containers"  TPanel, TGroupBox, TNotebook, TTabbedNotebook.
// The pages a notebook makes for itself (TPage, TTabPage), forms, menus and dialogs are
// on no page. Each class's glyph is the package's bitmap named after it in upper case.
void RegisterStandardComponents();

}  // namespace vcl
