// The grid's in-place editor: a line edit over the current cell while EditorMode is on.
// A long text is edited through a window of it (TGridEditText): a line edit lays out its
// whole text on every change, which would make each key take time in proportion to the
// cell's length.

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/controls/Grids.h"
#include "platform/controls/grids/private/GridPrivate.h"
#include "platform/controls/private/QtForwarder.h"

namespace vcl {

namespace {

using TText = TGridEditText;

// Bytes [From, To) of S as a QString, and its length in UTF-16 units.
QString Part(const std::string& S, size_t From, size_t To) {
  return QString::fromUtf8(S.data() + From, static_cast<qsizetype>(To - From));
}
int Units(const std::string& S, size_t From, size_t To) {
  return static_cast<int>(Part(S, From, To).size());
}

// Steps back from byte B of S to the start of the code point it lies in.
size_t CodePointStart(const std::string& S, size_t B) {
  while (B > 0 && B < S.size() && (static_cast<unsigned char>(S[B]) & 0xC0) == 0x80) --B;
  return B;
}

bool MatchesAny(QKeyEvent* E, std::initializer_list<QKeySequence::StandardKey> Keys) {
  return std::any_of(Keys.begin(), Keys.end(),
                     [E](QKeySequence::StandardKey K) { return E->matches(K); });
}

// A frameless line edit that hands Enter, Escape and the cell-moving keys (Tab too with
// goTabs) back to its grid's KeyDown and keeps every other key. No exception leaves its
// event handler. The grid deletes it before the grid goes.
class TGridEdit : public QLineEdit {
public:
  TGridEdit(TCustomGridPrivate& AImpl, QWidget* Parent)
      : QLineEdit(Parent), FGrid(&AImpl.G), T(AImpl.EditText) {
    setFrame(false);
    // A cell may hold any length of text; a line edit would cut it at 32767 characters
    // and the cut text would be stored back.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, [this] { T.Edited = true; });
  }
  bool Typed = false;  // started by typing a character: the text counts as changed

  // Shows Text, all of it selected or with the cursor at its end.
  void Load(std::string Text, bool SelectAll) {
    T = TText{};
    if (Text.size() <= TText::LargeText) {
      setText(QString::fromStdString(Text));
      setModified(false);
      if (SelectAll) selectAll();
      else end(false);
      return;
    }
    T.Windowed = true;
    T.Full = std::move(Text);
    ShowWindow(T.Full.size(), SelectAll ? std::optional<size_t>(0) : std::nullopt);
  }

  bool Changed() const { return Typed || isModified() || T.Changed; }

  // The whole text as edited; the editor is left empty.
  std::string Take() {
    std::string S;
    if (T.Windowed) {
      Flush();
      S = std::move(T.Full);
    } else {
      S = text().toStdString();
    }
    T = TText{};
    return S;
  }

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
      bool Done = false;
      CallGuarded(FGrid, [&] { Done = WindowKey(E); });
      if (Done) {
        E->accept();
        return;
      }
      QLineEdit::keyPressEvent(E);
      CallGuarded(FGrid, [&] { Sync(); });
      return;
    }
    E->accept();
    TShiftState Shift = ShiftFromQt(E->modifiers(), Qt::NoButton);
    if (E->key() == Qt::Key_Backtab) Shift.Include(ssShift);
    // Enter commits, Escape cancels, moving on commits.
    CallGuarded(FGrid, [&] { FGrid->KeyDown(Key, Shift); });
  }
  // The window follows the cursor once a click or a drag is done, not during the drag.
  void mouseReleaseEvent(QMouseEvent* E) override {
    QLineEdit::mouseReleaseEvent(E);
    CallGuarded(FGrid, [&] { Sync(); });
  }
  void mouseDoubleClickEvent(QMouseEvent* E) override {
    QLineEdit::mouseDoubleClickEvent(E);
    CallGuarded(FGrid, [&] { Sync(); });
  }
  void inputMethodEvent(QInputMethodEvent* E) override {
    QLineEdit::inputMethodEvent(E);
    CallGuarded(FGrid, [&] { Sync(); });
  }
  void dropEvent(QDropEvent* E) override {
    QLineEdit::dropEvent(E);
    CallGuarded(FGrid, [&] { Sync(); });
  }
  void contextMenuEvent(QContextMenuEvent* E) override {
    QLineEdit::contextMenuEvent(E);
    CallGuarded(FGrid, [&] { Sync(); });
  }

private:
  // Bytes in the first N units of the line edit's text.
  size_t BytesOf(int N) const {
    return static_cast<size_t>(QStringView(text()).left(N).toUtf8().size());
  }
  int AnchorUnits() const {
    if (!hasSelectedText()) return cursorPosition();
    return cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
  }
  // The cursor and the selection's anchor as offsets in Full; valid before and after a
  // Flush, as both lie in the window or (a wide anchor) are kept up to date by it.
  size_t CursorInFull() const { return T.WinStart + BytesOf(cursorPosition()); }
  std::optional<size_t> AnchorInFull() const {
    if (T.WideAnchor) return T.WideAnchor;
    if (!hasSelectedText()) return std::nullopt;
    return T.WinStart + BytesOf(AnchorUnits());
  }

  // Splices an edited window into Full.
  void Flush() {
    if (!T.Windowed || !isModified()) return;
    const std::string W = text().toStdString();
    const size_t Old = T.WinEnd - T.WinStart;
    if (T.WideAnchor && *T.WideAnchor >= T.WinEnd) *T.WideAnchor = *T.WideAnchor - Old + W.size();
    T.Full.replace(T.WinStart, Old, W);
    T.WinEnd = T.WinStart + W.size();
    T.Changed = true;
    setModified(false);
  }

  // Cuts a new window from a flushed Full around the cursor at byte Cursor and selects
  // from Anchor to it, when there is an anchor.
  void ShowWindow(size_t Cursor, std::optional<size_t> Anchor) {
    const size_t N = T.Full.size();
    const size_t Half = TText::WindowBytes / 2;
    size_t S = Cursor > Half ? Cursor - Half : 0;
    const size_t E = std::min(N, S + TText::WindowBytes);
    if (E - S < TText::WindowBytes) S = E > TText::WindowBytes ? E - TText::WindowBytes : 0;
    T.WinStart = CodePointStart(T.Full, S);
    T.WinEnd = CodePointStart(T.Full, E);
    setText(Part(T.Full, T.WinStart, T.WinEnd));
    setModified(false);
    T.Edited = false;
    T.WideAnchor.reset();
    const int C = Units(T.Full, T.WinStart, Cursor);
    if (!Anchor || *Anchor == Cursor) {
      setCursorPosition(C);
      return;
    }
    int A;
    if (*Anchor >= T.WinStart && *Anchor <= T.WinEnd) {
      A = Units(T.Full, T.WinStart, *Anchor);
    } else {
      T.WideAnchor = Anchor;
      A = *Anchor < T.WinStart ? 0 : static_cast<int>(text().size());
    }
    setSelection(A, C - A);
  }

  // Moves the cursor to byte P of the text, extending the selection when Extend.
  void Go(size_t P, bool Extend) {
    const size_t Cursor = CursorInFull();
    std::optional<size_t> Anchor = AnchorInFull();
    Flush();
    if (T.WideAnchor) Anchor = T.WideAnchor;
    ShowWindow(P, Extend ? std::optional<size_t>(Anchor.value_or(Cursor)) : std::nullopt);
  }
  void GoToEnd(bool Extend) {
    Flush();
    Go(T.Full.size(), Extend);
  }

  void EnterWindowed() {
    T.Full = text().toStdString();
    T.WinStart = 0;
    T.WinEnd = T.Full.size();
    T.Windowed = true;
    T.WideAnchor.reset();
    T.Changed = T.Changed || isModified();
    setModified(false);
  }

  // Replaces the selection (or inserts at the cursor) with With, in Full.
  void ReplaceSelection(const std::string& With) {
    if (!T.Windowed) EnterWindowed();
    const size_t Cursor = CursorInFull();
    std::optional<size_t> Anchor = AnchorInFull();
    Flush();
    if (T.WideAnchor) Anchor = T.WideAnchor;
    const size_t Lo = std::min(Cursor, Anchor.value_or(Cursor));
    const size_t Hi = std::max(Cursor, Anchor.value_or(Cursor));
    T.Full.replace(Lo, Hi - Lo, With);
    T.Changed = true;
    ShowWindow(Lo + With.size(), std::nullopt);
  }

  // The keys that must see the whole text rather than the window; true when handled.
  bool WindowKey(QKeyEvent* E) {
    if (E->matches(QKeySequence::Paste)) {
      const QString Clip = QGuiApplication::clipboard()->text();
      if (Clip.size() <= TText::MaxWindowChars) return false;
      ReplaceSelection(Clip.toStdString());
      return true;
    }
    if (!T.Windowed) return false;
    using K = QKeySequence;
    if (MatchesAny(E, {K::MoveToStartOfLine, K::MoveToStartOfBlock, K::MoveToStartOfDocument})) {
      Go(0, false);
    } else if (MatchesAny(E, {K::MoveToEndOfLine, K::MoveToEndOfBlock, K::MoveToEndOfDocument})) {
      GoToEnd(false);
    } else if (MatchesAny(
                   E, {K::SelectStartOfLine, K::SelectStartOfBlock, K::SelectStartOfDocument})) {
      Go(0, true);
    } else if (MatchesAny(E, {K::SelectEndOfLine, K::SelectEndOfBlock, K::SelectEndOfDocument})) {
      GoToEnd(true);
    } else if (E->matches(K::SelectAll)) {
      Flush();
      ShowWindow(T.Full.size(), 0);
    } else if (!T.WideAnchor) {
      return false;  // a selection inside the window is the line edit's own
    } else if (E->matches(K::Copy) || E->matches(K::Cut)) {
      Flush();
      const size_t Cursor = CursorInFull(), Anchor = *T.WideAnchor;
      const size_t Lo = std::min(Cursor, Anchor), Hi = std::max(Cursor, Anchor);
      QGuiApplication::clipboard()->setText(Part(T.Full, Lo, Hi));
      if (E->matches(K::Cut)) ReplaceSelection({});
    } else if (E->matches(K::Undo) || E->matches(K::Redo)) {
      // The line edit's history knows only the window: it undoes there, with the
      // selection dropped rather than taken for one that the undo replaced.
      T.WideAnchor.reset();
      deselect();
      return false;
    } else {
      return false;
    }
    return true;
  }

  // After the line edit handled an event: an edit over a wide selection removes the part
  // outside the window too, and the window is cut anew when the cursor came near an inner
  // edge or the window grew past its bound.
  void Sync() {
    const bool Edited = std::exchange(T.Edited, false);
    if (!T.Windowed) {
      if (!Edited || static_cast<size_t>(text().size()) <= TText::LargeText) return;
      EnterWindowed();
    }
    if (T.WideAnchor) {
      if (Edited) {
        // The line edit replaced the selection from its window edge to the cursor.
        Flush();
        const size_t A = *T.WideAnchor;
        T.WideAnchor.reset();
        if (A < T.WinStart) {
          T.Full.erase(A, T.WinStart - A);
          T.WinEnd -= T.WinStart - A;
          T.WinStart = A;
        } else if (A > T.WinEnd) {
          T.Full.erase(T.WinEnd, A - T.WinEnd);
        }
        T.Changed = true;
      } else {
        const int Edge = *T.WideAnchor < T.WinStart ? 0 : static_cast<int>(text().size());
        if (!hasSelectedText() || AnchorUnits() != Edge) T.WideAnchor.reset();
      }
    }
    const int Len = static_cast<int>(text().size()), C = cursorPosition();
    const bool NearStart = T.WinStart > 0 && C < TText::EdgeMargin;
    const bool NearEnd = T.WinEnd < T.Full.size() && Len - C < TText::EdgeMargin;
    if (NearStart || NearEnd || Len > TText::MaxWindowChars) {
      const size_t Cursor = CursorInFull();
      std::optional<size_t> Anchor = AnchorInFull();
      Flush();
      if (T.WideAnchor) Anchor = T.WideAnchor;
      ShowWindow(Cursor, Anchor);
    }
  }

  TCustomGrid* FGrid;
  TText& T;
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
  std::string Text = Initial ? *Initial : G.GetEditText(G.FCurrent.X, G.FCurrent.Y);
  if (!Editor) Editor = new TGridEdit(*this, WidgetOf(&G));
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
  E->Typed = Initial != nullptr;
  EditorShown = true;
  PlaceEditor();
  E->Load(std::move(Text), SelectAll);
  E->setFocus();
}

void TCustomGridPrivate::HideEditor(bool Commit) {
  if (!EditorShown) return;
  EditorShown = false;
  TGridEdit* E = static_cast<TGridEdit*>(Editor);
  const bool HadFocus = E->hasFocus();
  const bool Changed = E->Changed();
  const std::string Text = E->Take();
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
