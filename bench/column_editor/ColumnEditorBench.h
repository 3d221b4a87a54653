#pragma once
// The two sides of the column-editor comparison: ours (ColumnEditorSide.cpp, the platform's
// API only) and the Qt combo box it is measured against (PeerCombo.cpp, Qt only). Every
// function returns the seconds its timed part took.

namespace coleditorbench {

// Ours. Build makes a grid of Rows body rows (one fixed row) and Columns defined columns
// with a grid column each; Free frees it.
void StartApplication();
void OursBuild(int Rows, int Columns);
void OursFree();
// Opens the column editor on the grid as its property editor does (the grid's widths into
// its definitions, the dialog made with a working copy and shown: FormShow fills it);
// the dialog stays open. CloseDialog hides and frees it (not timed).
double OursOpen();
void OursClose();
// One Apply on the open dialog, without a data file (ApplyButtonClick after a change).
double OursApply();
// SetColumns with a copy of the grid's definitions (one width changed) on the shown grid,
// while it is being designed (Designing) or at run time, and the events it posts.
double OursSetColumns(bool Designing);

// The peer: a QComboBox filled with Items items "0", "1", ... as one addItems of a list
// made in the timed part; the combo is emptied, untimed, before each fill.
void PeerBuild();
void PeerFree();
double PeerFill(int Items);

}  // namespace coleditorbench
