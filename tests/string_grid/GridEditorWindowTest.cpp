// The in-place editor on a cell too long for a line edit to lay out on every key: it
// edits a window of the text around the cursor and keeps the rest itself. Each script of
// keys runs on a ten-megabyte cell and on a short cell, and both must end as the same
// keys do on a plain model of a line of text; the short cell, edited by the line edit
// alone, keeps the model honest.

#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/Grids.h"
#include "platform/controls/grids/private/GridPrivate.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;

std::u32string Decode(const std::string& S) { return QString::fromStdString(S).toStdU32String(); }
std::string Encode(const std::u32string& S) { return QString::fromStdU32String(S).toStdString(); }

// One-, two-, three- and four-byte code points, so that a window cut at a byte count
// lands inside a sequence again and again.
const std::string Pattern = "ab\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

std::string Repeat(const std::string& S, size_t Bytes) {
  std::string R;
  R.reserve(Bytes + S.size());
  while (R.size() < Bytes) R += S;
  return R;
}

enum class TOp {
  Type,
  Backspace,
  Delete,
  Left,
  Right,
  ShiftLeft,
  ShiftRight,
  Home,
  End,
  ShiftHome,
  ShiftEnd,
  SelectAll,
  Copy,
  Cut,
  Paste
};

struct TStep {
  TOp Op;
  int Times = 1;
  std::string Text = {};  // typed or pasted
};

// A line of text with a cursor and a selection anchor, edited as a line edit does.
struct TModel {
  std::u32string S;
  size_t Cursor = 0;
  std::optional<size_t> Anchor;

  bool HasSelection() const { return Anchor && *Anchor != Cursor; }
  size_t Lo() const { return HasSelection() ? std::min(Cursor, *Anchor) : Cursor; }
  size_t Hi() const { return HasSelection() ? std::max(Cursor, *Anchor) : Cursor; }
  std::u32string Selected() const { return S.substr(Lo(), Hi() - Lo()); }
  void Replace(const std::u32string& With) {
    const size_t L = Lo();
    S.replace(L, Hi() - L, With);
    Cursor = L + With.size();
    Anchor.reset();
  }
  void Extend(size_t To) {
    if (!Anchor) Anchor = Cursor;
    Cursor = To;
    if (*Anchor == Cursor) Anchor.reset();
  }
  void Move(size_t To) {
    Cursor = To;
    Anchor.reset();
  }
  // Step pressed Times times; a run of Backspace or Delete goes in one erase, as a
  // key at a time would move megabytes each.
  void Apply(const TStep& Step, int Times) {
    if (Step.Op == TOp::Backspace || Step.Op == TOp::Delete) {
      if (HasSelection()) {
        Replace({});
        --Times;
      }
      Anchor.reset();
      const size_t N = static_cast<size_t>(std::max(Times, 0));
      if (Step.Op == TOp::Backspace) {
        const size_t K = std::min(N, Cursor);
        S.erase(Cursor - K, K);
        Cursor -= K;
      } else {
        S.erase(Cursor, std::min(N, S.size() - Cursor));
      }
      return;
    }
    for (int I = 0; I < Times; ++I) Apply(Step);
  }
  void Apply(const TStep& Step) {
    switch (Step.Op) {
      case TOp::Type:
      case TOp::Paste: Replace(Decode(Step.Text)); break;
      case TOp::Backspace:
      case TOp::Delete: Apply(Step, 1); break;
      case TOp::Left: Move(Cursor > 0 ? Cursor - 1 : 0); break;
      case TOp::Right: Move(std::min(Cursor + 1, S.size())); break;
      case TOp::ShiftLeft: Extend(Cursor > 0 ? Cursor - 1 : 0); break;
      case TOp::ShiftRight: Extend(std::min(Cursor + 1, S.size())); break;
      case TOp::Home: Move(0); break;
      case TOp::End: Move(S.size()); break;
      case TOp::ShiftHome: Extend(0); break;
      case TOp::ShiftEnd: Extend(S.size()); break;
      case TOp::SelectAll:
        Anchor = 0;
        Cursor = S.size();
        break;
      case TOp::Copy: break;
      case TOp::Cut: Replace({}); break;
    }
  }
};

class GridEditorWindow : public ::testing::Test {
protected:
  void SetUp() override {
    Grid = std::make_unique<TStringGrid>(nullptr);
    Grid->SetBounds(0, 0, 400, 300);
    Grid->SetScrollBars(ssNone);
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->SetCol(2);
    Grid->SetRow(2);
    WidgetOf(Grid.get())->show();
  }
  QLineEdit* Editor() const { return WidgetOf(Grid.get())->findChild<QLineEdit*>(); }

  void Key(int QtKey, Qt::KeyboardModifiers Modifiers = Qt::NoModifier, const QString& Text = {}) {
    QKeyEvent Press(QEvent::KeyPress, QtKey, Modifiers, Text);
    QApplication::sendEvent(Editor(), &Press);
    QKeyEvent Release(QEvent::KeyRelease, QtKey, Modifiers, Text);
    QApplication::sendEvent(Editor(), &Release);
  }
  void Ctrl(int QtKey) { Key(QtKey, Qt::ControlModifier, QString(QChar(QtKey - Qt::Key_A + 1))); }

  // Sends Step's keys to the open editor; Copy and Cut also check what reached the
  // clipboard against Model (before it applies Step).
  void Send(const TStep& Step, const TModel& Model) {
    QClipboard* Clip = QApplication::clipboard();
    switch (Step.Op) {
      case TOp::Type: Key(0, Qt::NoModifier, QString::fromStdString(Step.Text)); break;
      case TOp::Backspace: Key(Qt::Key_Backspace); break;
      case TOp::Delete: Key(Qt::Key_Delete); break;
      case TOp::Left: Key(Qt::Key_Left); break;
      case TOp::Right: Key(Qt::Key_Right); break;
      case TOp::ShiftLeft: Key(Qt::Key_Left, Qt::ShiftModifier); break;
      case TOp::ShiftRight: Key(Qt::Key_Right, Qt::ShiftModifier); break;
      case TOp::Home: Key(Qt::Key_Home); break;
      case TOp::End: Key(Qt::Key_End); break;
      case TOp::ShiftHome: Key(Qt::Key_Home, Qt::ShiftModifier); break;
      case TOp::ShiftEnd: Key(Qt::Key_End, Qt::ShiftModifier); break;
      case TOp::SelectAll: Ctrl(Qt::Key_A); break;
      case TOp::Copy:
      case TOp::Cut:
        Clip->setText("untouched");
        Ctrl(Step.Op == TOp::Copy ? Qt::Key_C : Qt::Key_X);
        EXPECT_EQ(Clip->text().toStdU32String(),
                  Model.HasSelection() ? Model.Selected() : U"untouched");
        break;
      case TOp::Paste:
        Clip->setText(QString::fromStdString(Step.Text));
        Ctrl(Qt::Key_V);
        break;
    }
  }

  // Opens the editor on Text (all of it selected, as a click on the current cell does),
  // plays Steps and ends with Enter or Escape; returns the cell's text then. The model
  // plays the same steps; the line edit never holds more than a window's bound.
  std::string Play(const std::string& Text, const std::vector<TStep>& Steps, bool Cancel,
                   TModel& Model) {
    Grid->SetCells(2, 2, Text);
    Model = TModel{Decode(Text), 0, std::nullopt};
    Model.Apply(TStep{TOp::SelectAll});
    Grid->SetEditorMode(true);
    EXPECT_TRUE(Grid->EditorMode());
    if (!Editor()) return {};
    const bool Windowed = Text.size() > TGridEditText::LargeText;
    for (const TStep& Step : Steps) {
      // Copy and Cut check the clipboard against the model as it is before each press.
      const bool PerPress = Step.Op == TOp::Copy || Step.Op == TOp::Cut;
      for (int I = 0; I < Step.Times; ++I) {
        Send(Step, Model);
        if (PerPress) Model.Apply(Step);
        if (Windowed && Editor()->text().size() > TGridEditText::MaxWindowChars) {
          ADD_FAILURE() << "the line edit holds " << Editor()->text().size() << " units";
          return {};
        }
      }
      if (!PerPress) Model.Apply(Step, Step.Times);
    }
    Key(Cancel ? Qt::Key_Escape : Qt::Key_Return);
    EXPECT_FALSE(Grid->EditorMode());
    return std::string(Grid->CellView(2, 2));
  }

  std::unique_ptr<TStringGrid> Grid;
};

// A window as it is cut holds at most WindowBytes code points: that many presses of a
// cursor key starting at its end or its start always take the cursor out of it.
constexpr int PastAWindow = static_cast<int>(TGridEditText::WindowBytes);

struct TScript {
  const char* Name;
  std::vector<TStep> Steps;
  bool Cancel = false;
};

const std::vector<TScript>& Scripts() {
  static const std::vector<TScript> S{
      {"type at the end", {{TOp::End}, {TOp::Type, 1, "y"}, {TOp::Type, 1, "\xC3\xA9"}}},
      {"type at the start", {{TOp::Home}, {TOp::Type, 1, "y"}, {TOp::Type, 1, "z"}}},
      {"type past the first window", {{TOp::Home}, {TOp::Right, PastAWindow}, {TOp::Type, 2, "q"}}},
      {"type before the last window",
       {{TOp::End},
        {TOp::Left, PastAWindow},
        {TOp::Type, 1, "q"},
        {TOp::Right, 3},
        {TOp::Type, 1, "w"}}},
      {"Backspace across the window's edge",
       {{TOp::End}, {TOp::Left, 100}, {TOp::Backspace, PastAWindow}, {TOp::Type, 1, "k"}}},
      {"Delete across the window's edge",
       {{TOp::Home}, {TOp::Right, 50}, {TOp::Delete, PastAWindow}, {TOp::Type, 1, "k"}}},
      {"edits on both sides of a window move",
       {{TOp::End},
        {TOp::Type, 300, "m"},
        {TOp::Left, PastAWindow},
        {TOp::Type, 1, "n"},
        {TOp::End},
        {TOp::Backspace, 2}}},
      {"Home and End, then type",
       {{TOp::Home},
        {TOp::Type, 1, "<"},
        {TOp::End},
        {TOp::Type, 1, ">"},
        {TOp::Home},
        {TOp::Type, 1, "["}}},
      {"the opening selection replaced by typing", {{TOp::Type, 1, "z"}, {TOp::Type, 1, "w"}}},
      {"select all, then type",
       {{TOp::Home}, {TOp::Right, 10}, {TOp::SelectAll}, {TOp::Type, 1, "z"}}},
      {"select all, then Backspace",
       {{TOp::End}, {TOp::SelectAll}, {TOp::Backspace}, {TOp::Type, 1, "z"}}},
      {"Shift+Home, then type",
       {{TOp::End}, {TOp::Left, 20}, {TOp::ShiftHome}, {TOp::Type, 1, "z"}}},
      {"Shift+End, then Delete", {{TOp::Home}, {TOp::Right, 20}, {TOp::ShiftEnd}, {TOp::Delete}}},
      {"Shift+End, shrunk, then type",
       {{TOp::Home}, {TOp::Right, 20}, {TOp::ShiftEnd}, {TOp::ShiftLeft, 30}, {TOp::Type, 1, "z"}}},
      {"Shift+Home, then Left and Right step from the cursor",
       {{TOp::End},
        {TOp::Left, 5},
        {TOp::ShiftHome},
        {TOp::Right},
        {TOp::Type, 1, "r"},
        {TOp::ShiftHome},
        {TOp::Left},
        {TOp::Type, 1, "l"}}},
      {"a selection carried across a window move",
       {{TOp::Home}, {TOp::Right, 10}, {TOp::ShiftRight, PastAWindow}, {TOp::Type, 1, "s"}}},
      {"copy inside the window",
       {{TOp::End}, {TOp::Left, 3}, {TOp::ShiftLeft, 5}, {TOp::Copy}, {TOp::Right}, {TOp::Copy}}},
      {"cut and paste inside the window",
       {{TOp::End},
        {TOp::Left, 3},
        {TOp::ShiftLeft, 5},
        {TOp::Cut},
        {TOp::Home},
        {TOp::Paste, 1, "pasted"}}},
      {"copy and cut a wide selection",
       {{TOp::Home},
        {TOp::Right, 7},
        {TOp::ShiftEnd},
        {TOp::ShiftLeft, 2},
        {TOp::Copy},
        {TOp::Cut},
        {TOp::Type, 1, "c"}}},
      {"pastes that grow the window past its bound",
       {{TOp::End},
        {TOp::Left, 2},
        {TOp::Paste, 1, Repeat("pq", 6000)},
        {TOp::Paste, 1, Repeat("rs", 6000)},
        {TOp::Backspace, 3}}},
      {"paste over all", {{TOp::SelectAll}, {TOp::Paste, 1, "short"}}},
      {"Escape cancels", {{TOp::End}, {TOp::Type, 3, "y"}, {TOp::Home}, {TOp::Delete, 3}}, true},
  };
  return S;
}

TEST_F(GridEditorWindow, KeysOnAGiantCellEditItAsOnAPlainLine) {
  const std::string Giant = Repeat(Pattern, 10'000'000);
  const std::string Short = Repeat(Pattern, 200);
  for (const TScript& Script : Scripts())
    for (const std::string* Text : {&Short, &Giant}) {
      SCOPED_TRACE(std::string(Script.Name) + (Text == &Giant ? ", giant" : ", short"));
      TModel Model;
      const std::string Got = Play(*Text, Script.Steps, Script.Cancel, Model);
      const std::string Want = Script.Cancel ? *Text : Encode(Model.S);
      ASSERT_EQ(Got.size(), Want.size());
      EXPECT_TRUE(Got == Want);
    }
}

// The editor opens on a window of a giant cell, not on the whole of it, and a paste
// larger than a window goes into the text without passing through the line edit.
TEST_F(GridEditorWindow, AGiantTextNeverFillsTheLineEdit) {
  const std::string Giant = Repeat(Pattern, 10'000'000);
  Grid->SetCells(2, 2, Giant);
  Grid->SetEditorMode(true);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_LE(Editor()->text().size(), static_cast<qsizetype>(TGridEditText::WindowBytes));
  EXPECT_TRUE(Editor()->hasSelectedText());
  Key(Qt::Key_Escape);

  Grid->SetCells(2, 2, "short");
  Grid->SetEditorMode(true);
  Key(Qt::Key_End);
  QApplication::clipboard()->setText(QString::fromStdString(Giant));
  Ctrl(Qt::Key_V);
  EXPECT_LE(Editor()->text().size(), TGridEditText::MaxWindowChars);
  Key(Qt::Key_Left);
  Key(0, Qt::NoModifier, "|");
  Key(Qt::Key_Return);
  const std::string Want =
      "short" + Giant.substr(0, Giant.size() - 4) + "|" + Giant.substr(Giant.size() - 4);
  EXPECT_TRUE(Grid->CellView(2, 2) == Want);
}

// A click puts the cursor where it lands in the text the line edit shows. At the end of
// a giant cell and of a short one with the same tail the line edit shows the same text,
// so the same click lands at the same distance from the end in both.
TEST_F(GridEditorWindow, AClickNearTheEndOfAGiantCellPlacesTheCursorAsOnAShortOne) {
  const std::string Giant = Repeat(Pattern, 10'000'000);
  const std::string Short = Repeat(Pattern, 200);
  ASSERT_TRUE(Giant.ends_with(Short));
  std::vector<size_t> FromEnd;
  for (const std::string* Text : {&Short, &Giant}) {
    Grid->SetCells(2, 2, *Text);
    Grid->SetEditorMode(true);
    ASSERT_NE(Editor(), nullptr);
    Key(Qt::Key_End);
    Editor()->grab();  // the line edit scrolls to its cursor when it paints
    const QPointF At(40, Editor()->height() / 2);
    for (QEvent::Type Type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent E(Type, At, Editor()->mapToGlobal(At), Qt::LeftButton,
                    Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
      QApplication::sendEvent(Editor(), &E);
    }
    Key(0, Qt::NoModifier, "|");
    Key(Qt::Key_Return);
    const std::string Got(Grid->CellView(2, 2));
    ASSERT_EQ(Got.size(), Text->size() + 1);
    const size_t Bar = Got.rfind('|');
    ASSERT_NE(Bar, std::string::npos);
    EXPECT_TRUE(Got.substr(0, Bar) + Got.substr(Bar + 1) == *Text);
    FromEnd.push_back(Got.size() - Bar);
  }
  EXPECT_EQ(FromEnd[0], FromEnd[1]);
  EXPECT_GT(FromEnd[0], 1u);  // the click did move the cursor
}

// Bytes that are not UTF-8 come back as they were when they lie outside every window
// that was edited: only an edited window passes through the line edit's text.
TEST_F(GridEditorWindow, BytesOutsideAnEditedWindowAreKeptAsTheyAre) {
  const std::string Text = "\xFF\xFE" + Repeat("abc", 1'000'000) + "\x80";
  Grid->SetCells(2, 2, Text);
  Grid->SetEditorMode(true);
  Key(Qt::Key_Home);
  for (int I = 0; I < PastAWindow; ++I) Key(Qt::Key_Right);
  Key(0, Qt::NoModifier, "z");
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Return);
  EXPECT_TRUE(Grid->CellView(2, 2) == Text);
}

}  // namespace
