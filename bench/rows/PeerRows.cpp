// The peers of our row operations: QTableWidget and one move of a row table.

#include <QApplication>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/rows/RowsBench.h"

namespace rowsbench {

namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<QTableWidget> Peer;
int PeerFill = 0;  // rows filled so far, to vary the texts of put-back rows

// Makes new items on every call, because a row from insertRow has none. The widget owns an item
// after setItem and deletes it with its row.
void FillPeerRow(int Row, int TextRow) {
  char buf[32];
  for (int c = 0; c < Columns; ++c) {
    auto* item = new QTableWidgetItem();
    if (c == CheckColumn) {
      item->setText(QStringLiteral(" "));
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      // The same every-third-row rule by which the grid's rows are checked when it is built.
      item->setCheckState(TextRow % 3 == 0 ? Qt::Checked : Qt::Unchecked);
    } else {
      CellText(buf, c, TextRow);
      item->setText(QString::fromLatin1(buf));
    }
    Peer->setItem(Row, c, item);
  }
}

// Kept between calls, so that the timed moves work on memory that is already allocated.
std::vector<void*> Table;

}  // namespace

// Buffer must hold 32 bytes. The column picks one of three kinds of text: (3, 10) gives 10 * 7 + 3
// = "73", (4, 12) gives word 16 % 6 = 4, "oscar 12", and (2, 5) gives word 17 % 6 = 5, "tango".
void CellText(char* Buffer, int Col, int Row) {
  static const char* const Words[] = {"alpha", "bravo", "kilo", "lima", "oscar", "tango"};
  if (Col % 3 == 0) std::snprintf(Buffer, 32, "%d", Row * 7 + Col);
  else if (Col % 3 == 1) std::snprintf(Buffer, 32, "%s %d", Words[(Row + Col) % 6], Row % 100);
  else std::snprintf(Buffer, 32, "%s", Words[(Row * 3 + Col) % 6]);
}

void PeerBuild(int BodyRows) {
  Peer = std::make_unique<QTableWidget>(BodyRows, Columns);
  for (int r = 0; r < BodyRows; ++r) FillPeerRow(r, r);
  PeerFill = BodyRows;
}

void PeerFree() { Peer.reset(); }

int PeerRowCount() { return Peer->rowCount(); }

double PeerRemove(int Row) {
  const double t0 = Now();
  Peer->removeRow(Row);
  const double t = Now() - t0;
  Peer->insertRow(Row);
  FillPeerRow(Row, PeerFill++);
  return t;
}

double PeerInsert(int Row) {
  const double t0 = Now();
  Peer->insertRow(Row);
  const double t = Now() - t0;
  Peer->removeRow(Row);
  return t;
}

double TableMove(int Entries) {
  // Any resizing is done before the clock starts. Entries must be at least 1, since size() - 1 is
  // unsigned.
  if (Table.size() != static_cast<size_t>(Entries)) Table.assign(Entries, nullptr);
  const double t0 = Now();
  // Source and destination overlap, which memmove allows and memcpy does not. With 1,000,001
  // entries, 1,000,000 pointers move.
  std::memmove(Table.data() + 1, Table.data(), (Table.size() - 1) * sizeof(void*));
  return Now() - t0;
}

double TableMoveUp(int Entries) {
  if (Table.size() != static_cast<size_t>(Entries)) Table.assign(Entries, nullptr);
  const double t0 = Now();
  std::memmove(Table.data(), Table.data() + 1, (Table.size() - 1) * sizeof(void*));
  return Now() - t0;
}

}  // namespace rowsbench
