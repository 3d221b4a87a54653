// The peer: filling a QComboBox with a million decimal items.

#include <QComboBox>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

#include "bench/column_editor/ColumnEditorBench.h"

namespace coleditorbench {

namespace {
// Keeps one combo box across fills and times making the number list together with adding it, so
// each timed part starts with an empty box that already exists.
std::unique_ptr<QComboBox> Combo;
}

void PeerBuild() {
  if (!Combo) Combo = std::make_unique<QComboBox>();
}

void PeerFree() { Combo.reset(); }

double PeerFill(int Items) {
  PeerBuild();
  Combo->clear();
  const auto Start = std::chrono::steady_clock::now();
  QStringList List;
  List.reserve(Items);
  for (int i = 0; i < Items; ++i) List << QString::number(i);
  Combo->addItems(List);
  // The clock stops before List is destroyed, so that cleanup is not counted.
  const auto End = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(End - Start).count();
}

}  // namespace coleditorbench
