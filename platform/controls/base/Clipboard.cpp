// The system clipboard through the toolkit's.
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "platform/controls/AppServices.h"
#include "platform/controls/Clipbrd.h"

namespace vcl {

namespace {

// Qt's clipboard needs a running QGuiApplication, so the methods below go through here and work
// before any control exists.
QClipboard* Board() {
  StartApplication();
  return QGuiApplication::clipboard();
}

}  // namespace

std::string TClipboard::AsText() const { return Board()->text().toStdString(); }

void TClipboard::SetAsText(const std::string& Value) {
  Board()->setText(QString::fromStdString(Value));
}

// Looks at text only: a clipboard that holds just an image answers false.
bool TClipboard::HasText() const { return !Board()->text().isEmpty(); }

void TClipboard::Clear() { Board()->clear(); }

TClipboard* Clipboard() {
  static TClipboard Instance;
  return &Instance;
}

}  // namespace vcl
