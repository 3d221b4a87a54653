#pragma once
// The row comparison: our InsertRow/DeleteRow (GridRows.cpp) against QTableWidget's
// insertRow/removeRow and one move of a row table (PeerRows.cpp). Each operation returns
// the seconds of the timed step alone; the step that keeps the row count steady (the
// opposite operation, with the row's texts put back) runs untimed after it.

namespace rowsbench {

constexpr int Columns = 10;
// Column 9 is a check-box column in both: our grid's definition has ControlType
// ctCheckBox, the widget's items are checkable.
constexpr int CheckColumn = 9;

// Starts the Qt application (through our platform) before anything else.
void StartApplication();

// Our grid: one fixed row and BodyRows body rows of short texts.
void OursBuild(int BodyRows);
void OursFree();
int OursFixedRows();
int OursRowCount();
double OursDelete(int ARow);  // DeleteRow(ARow), then InsertRow and texts untimed
double OursInsert(int ARow);  // InsertRow(ARow), then DeleteRow untimed

// The peer: a QTableWidget of BodyRows rows with the same texts.
void PeerBuild(int BodyRows);
void PeerFree();
int PeerRowCount();
double PeerRemove(int Row);  // removeRow(Row), then insertRow and items untimed
double PeerInsert(int Row);  // insertRow(Row), then removeRow untimed

// The reference: std::memmove of a vector<void*> of Entries pointers by one slot, towards
// the end (what an insertion at the top needs) or towards the start (a deletion).
double TableMove(int Entries);
double TableMoveUp(int Entries);

// The short text of cell (Col, Row) of the body, Row counted from 0.
void CellText(char* Buffer, int Col, int Row);

}  // namespace rowsbench
