// The peers of our paint: a QTableView over a QStandardItemModel, and the plain QPainter
// floor.

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTableView>
#include <memory>
#include <vector>

#include "bench/paint/PaintBench.h"

namespace paintbench {

namespace {

QFont BenchFont() { return QFont(QString::fromLatin1(FontName), FontSize); }

// A gradient with no file behind it: 15 * 17 = 255, so red and green run over their full range
// across the 16 pixels. QPixmap needs a running GUI application, so this must not be called before
// StartApplication.
QPixmap Picture() {
  QImage img(16, 16, QImage::Format_RGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) img.setPixel(x, y, qRgb(x * 17, y * 17, 128));
  return QPixmap::fromImage(img);
}

// Members are destroyed in reverse order, so the view goes before the model. QTableView::setModel
// does not take ownership, which makes this order of declaration matter.
struct Peer {
  std::unique_ptr<QStandardItemModel> Model;
  std::unique_ptr<QTableView> View;
  QImage Image{Width, Height, QImage::Format_ARGB32_Premultiplied};
};
std::unique_ptr<Peer> ThePeer;

QString Q(const std::string& S) {
  return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size()));
}

}  // namespace

void PeerBuild(int BodyRows) {
  // Built in a local and handed to ThePeer at the end, so the other Peer functions see either the
  // old peer or a complete new one.
  auto p = std::make_unique<Peer>();
  p->Model = std::make_unique<QStandardItemModel>(BodyRows, Columns);
  const QPixmap pic = Picture();
  QStringList titles;
  for (int c = 0; c < Columns; ++c) titles << Q(Title(c));
  p->Model->setHorizontalHeaderLabels(titles);
  for (int r = 0; r < BodyRows; ++r) {
    for (int c = 0; c < Columns; ++c) {
      auto* item = new QStandardItem(Q(CellText(c, r)));
      if (c == CheckColumn) {
        item->setCheckable(true);
        item->setCheckState(IsChecked(r) ? Qt::Checked : Qt::Unchecked);
      } else if (c == PictureColumn && HasPicture(r)) {
        item->setData(pic, Qt::DecorationRole);
      }
      // The model takes ownership of the item, so nothing here deletes it.
      p->Model->setItem(r, c, item);
    }
  }
  p->View = std::make_unique<QTableView>();
  p->View->setFont(BenchFont());
  p->View->setModel(p->Model.get());
  p->View->setWordWrap(true);  // the view's default: wraps wherever the text is too wide
  p->View->setTextElideMode(Qt::ElideRight);
  p->View->verticalHeader()->hide();
  p->View->verticalHeader()->setMinimumSectionSize(1);
  // The section includes the grid line: 24 + 1 = 25 pixels. ColumnPitch already counts its line,
  // so the column size below gets no extra pixel.
  p->View->verticalHeader()->setDefaultSectionSize(RowHeight + 1);
  p->View->horizontalHeader()->setMinimumSectionSize(1);
  p->View->horizontalHeader()->setDefaultSectionSize(ColumnPitch);
  p->View->resize(Width, Height);
  p->View->show();
  // Handles the events that show() posted, so that this work is not left to fall into a timed
  // render.
  QApplication::processEvents();
  ThePeer = std::move(p);
}

void PeerFree() { ThePeer.reset(); }

// Needs a peer from PeerBuild. The image is reused from frame to frame, so no allocation of it is
// measured.
void PeerPaint() { ThePeer->View->render(&ThePeer->Image); }

void PeerScroll() {
  QScrollBar* bar = ThePeer->View->verticalScrollBar();
  bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + 1);
  ThePeer->View->render(&ThePeer->Image);
}

bool PeerSave(const std::string& File) { return ThePeer->Image.save(Q(File)); }

namespace {
QImage FloorImage(Width, Height, QImage::Format_ARGB32_Premultiplied);
// The texts of the visible cells, row by row, as UTF-8 like the grid's cell store holds
// them; the loop converts them as any painter of those texts must.
std::vector<std::string> FloorTexts;
// Rounds up to count the partly visible last row: (1080 + 24) / 25 = 44. Row 43 starts at y = 1075
// and shows 5 pixels.
constexpr int FloorRows = (Height + RowHeight) / (RowHeight + 1);
}  // namespace

void FloorPaint() {
  QPainter p(&FloorImage);
  p.setFont(BenchFont());
  const QColor title(0xF0, 0xF0, 0xF0), body(Qt::white);
  // Filled by the first call and kept: 44 * 10 = 440 texts. Row 0 holds the titles, so painted row
  // r shows body row r - 1.
  if (FloorTexts.empty())
    for (int r = 0; r < FloorRows; ++r)
      for (int c = 0; c < Columns; ++c)
        FloorTexts.push_back(r == 0 ? Title(c) : CellText(c, r - 1));
  for (int r = 0; r < FloorRows; ++r) {
    const int y = r * (RowHeight + 1);
    for (int c = 0; c < Columns; ++c) {
      // One pixel less than the pitch, here and in the height, leaves the grid lines unpainted:
      // 191 x 24 in a step of 192 x 25.
      const QRect cell(c * ColumnPitch, y, ColumnPitch - 1, RowHeight);
      // Replaces the clip of the previous cell, and is set before the text so that a long one
      // cannot run into its neighbour.
      p.setClipRect(cell);
      p.fillRect(cell, r == 0 ? title : body);
      p.drawText(cell.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop,
                 Q(FloorTexts[static_cast<size_t>(r * Columns + c)]));
    }
  }
}

bool FloorSave(const std::string& File) { return FloorImage.save(Q(File)); }

}  // namespace paintbench
