// The grid's in-place editor: a line edit over the current cell while EditorMode is on.

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <limits>

#include "platform/controls/Grids.h"
#include "platform/controls/private/QtForwarder.h"
#include "platform/controls/grids/private/GridPrivate.h"

namespace vcl {

namespace {

// A frameless line edit that hands Enter, Escape and the cell-moving keys (Tab too with
// goTabs) back to its grid's KeyDown and keeps every other key. No exception leaves its
// event handler. The grid deletes it before the grid goes.
class TGridEdit : public QLineEdit {
public:
  TGridEdit(TCustomGrid* AGrid, QWidget* Parent) : QLineEdit(Parent), FGrid(AGrid) {
    setFrame(false);
    // A cell may hold any length of text; a line edit would cut it at 32767 characters
    // and the cut text would be stored back.
    setMaxLength(std::numeric_limits<int>::max());
  }
  bool Typed = false;  // started by typing a character: the text counts as changed

protected:
  void keyPressEvent(QKeyEvent* E) override {
    uint16_t Key = VirtualKeyFromQt(E->key(), E->modifiers());
    switch (Key) {
      case VK_RETURN:
      case VK_ESCAPE:
      case VK_UP:
      case VK_DOWN:
      case VK_PRIOR:
      case VK_NEXT: break;
      case VK_TAB:
        if (!FGrid->Options().Contains(goTabs)) Key = 0;
        break;
      default: Key = 0; break;
    }
    if (Key == 0) {
      QLineEdit::keyPressEvent(E);
      return;
    }
    E->accept();
    TShiftState Shift = ShiftFromQt(E->modifiers(), Qt::NoButton);
    if (E->key() == Qt::Key_Backtab) Shift.Include(ssShift);
    // Enter commits, Escape cancels, moving on commits.
    CallGuarded(FGrid, [&] { FGrid->KeyDown(Key, Shift); });
  }

private:
  TCustomGrid* FGrid;
};

}  // namespace

void TCustomGridPrivate::PlaceEditor() {
  if (!Editor) return;
  const TRect R = G.CellRect(EditCol, EditRow);
  if (IsRectEmpty(R)) {
    Editor->hide();
    return;
  }
  Editor->setGeometry(R.Left, R.Top, R.Width(), R.Height());
  Editor->show();
}

void TCustomGridPrivate::ShowEditor(bool SelectAll, const std::string* Initial) {
  if (!G.CanEditShow()) return;
  if (EditorShown && (EditCol != G.FCurrent.X || EditRow != G.FCurrent.Y)) HideEditor(true);
  const std::string Text = Initial ? *Initial : G.GetEditText(G.FCurrent.X, G.FCurrent.Y);
  if (!Editor) Editor = new TGridEdit(&G, WidgetOf(&G));
  TGridEdit* E = static_cast<TGridEdit*>(Editor);
  EditCol = G.FCurrent.X;
  EditRow = G.FCurrent.Y;
  // The grid's font, and the alignment the cell's text is drawn with.
  E->setFont(QFontFromFont(*G.Font()));
  const TAlignment A = G.GetEditAlignment(EditCol, EditRow);
  E->setAlignment((A == taRightJustify ? Qt::AlignRight
                   : A == taCenter     ? Qt::AlignHCenter
                                       : Qt::AlignLeft) |
                  Qt::AlignVCenter);
  E->setText(QString::fromStdString(Text));
  E->setModified(false);
  E->Typed = Initial != nullptr;
  EditorShown = true;
  PlaceEditor();
  if (SelectAll)
    E->selectAll();
  else
    E->end(false);
  E->setFocus();
}

void TCustomGridPrivate::HideEditor(bool Commit) {
  if (!EditorShown) return;
  EditorShown = false;
  TGridEdit* E = static_cast<TGridEdit*>(Editor);
  const bool HadFocus = E->hasFocus();
  const bool Changed = E->Typed || E->isModified();
  const std::string Text = E->text().toStdString();
  E->hide();
  if (HadFocus && WidgetOf(&G)) WidgetOf(&G)->setFocus();
  if (Commit && Changed) G.SetEditText(EditCol, EditRow, Text);
  G.InvalidateCell(EditCol, EditRow);
}

void TCustomGridPrivate::DestroyEditor() {
  EditorShown = false;
  delete Editor;
  Editor = nullptr;
}

bool TCustomGrid::EditorMode() const { return FImpl->EditorShown; }

void TCustomGrid::SetEditorMode(bool Value) {
  if (Value == FImpl->EditorShown) return;
  if (Value) {
    if (CanEditShow()) FImpl->ShowEditor(true, nullptr);
  } else {
    FImpl->HideEditor(true);
  }
}

}  // namespace vcl
