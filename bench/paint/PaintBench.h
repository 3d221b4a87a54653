#pragma once
// The paint comparison: a full repaint of a 1920 x 1080 grid of 10 columns by our grid
// (GridPaint.cpp), by a QTableView over a QStandardItemModel holding the same contents,
// and by a plain QPainter loop that only fills each visible cell and draws its text
// (PeerPaint.cpp). Everything renders offscreen into an image of the same size.

#include <string>

namespace paintbench {

constexpr int Width = 1920, Height = 1080;
constexpr int Columns = 10;
constexpr int RowHeight = 24;     // our DefaultRowHeight; the view's section size
constexpr int ColumnPitch = 192;  // cell plus grid line: 10 columns fill the width
constexpr int CheckColumn = 8;    // check boxes
constexpr int PictureColumn = 9;  // a 16 x 16 picture in every PictureEvery-th row
constexpr int PictureEvery = 8;
constexpr const char* FontName = "DejaVu Sans";
constexpr int FontSize = 9;

// Column c's clip style in our grid: 0-2 clip, 3-5 ellipsis, 6-7 word wrap.
enum Clip { ClipPlain, ClipEllipsis, ClipWrap };
Clip ColumnClip(int Col);
// The text of body cell (Col, Row), Row counted from 0; the title of column Col.
std::string CellText(int Col, int Row);
std::string Title(int Col);
bool HasPicture(int Row);
bool IsChecked(int Row);

void StartApplication();

// Our grid with BodyRows body rows; painting goes through PaintTo into a bitmap.
void OursBuild(int BodyRows);
void OursFree();
void OursPaint();
void OursScroll();  // TopRow + 1 (back to the first row at the end), then a repaint
// Shows or hides the grid's scroll bars (shown after OursBuild). Without them a frame is
// the grid's own painting: the platform's scroll bar fills its gradients on Qt's painting
// thread pool, which an instruction count of the painting thread does not see and which a
// loaded machine makes wait.
void OursShowScrollBars(bool Show);
bool OursSave(const std::string& File);

// QTableView over a QStandardItemModel of BodyRows rows, rendered with QWidget::render.
void PeerBuild(int BodyRows);
void PeerFree();
void PeerPaint();
void PeerScroll();  // vertical scroll bar value + 1 (back to 0 at the end), then render
bool PeerSave(const std::string& File);

// The floor: fillRect and drawText with a clip rectangle for every visible cell.
void FloorPaint();
bool FloorSave(const std::string& File);

}  // namespace paintbench
