// The platform string grid as its users meet it, through real Qt events sent to its
// widget: the focus frame, the wheel, sizing zero-width columns and rows, moving rows,
// the in-place editor's font, alignment and length, the clipboard, and giant cells.

#include <QtGui/QClipboard>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/Grids.h"
#include "platform/core/Colors.h"
#include "platform/graphics/Graphics.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;

// A string grid that fills its body cells with CellColor, as a descendant that paints
// its own colours does, and records the moves and edits the grid reports.
class TUserGrid : public TStringGrid {
public:
  explicit TUserGrid(TComponent* AOwner = nullptr) : TStringGrid(AOwner) {}
  TColor CellColor = clNone;
  std::vector<std::pair<int, int>> RowMoves;
  std::vector<std::string> Edits;           // "col,row=text"
  std::vector<std::pair<int, int>> Locked;  // cells CanEditCell refuses
  TAlignment Alignment = taLeftJustify;

protected:
  void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override {
    if (CellColor != clNone && !AState.Contains(gdFixed)) {
      Canvas()->Brush()->SetColor(CellColor);
      Canvas()->FillRect(ARect);
    }
    TStringGrid::DrawCell(ACol, ARow, ARect, AState);
  }
  void RowMoved(int FromIndex, int ToIndex) override {
    RowMoves.emplace_back(FromIndex, ToIndex);
    TStringGrid::RowMoved(FromIndex, ToIndex);
  }
  void SetEditText(int ACol, int ARow, const std::string& Value) override {
    Edits.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + "=" + Value);
    TStringGrid::SetEditText(ACol, ARow, Value);
  }
  bool CanEditCell(int ACol, int ARow) const override {
    if (std::find(Locked.begin(), Locked.end(), std::make_pair(ACol, ARow)) != Locked.end())
      return false;
    return TStringGrid::CanEditCell(ACol, ARow);
  }
  TAlignment GetEditAlignment(int, int) const override { return Alignment; }
};

// A grid in a shown window of its own, with helpers that send it real Qt events.
class GridUser : public ::testing::Test {
protected:
  void SetUp() override {
    Grid = std::make_unique<TUserGrid>();
    Grid->SetBounds(0, 0, 400, 300);
    Grid->SetScrollBars(ssNone);
    Widget()->show();
  }
  void TearDown() override { Widget()->hide(); }

  QWidget* Widget() const { return WidgetOf(Grid.get()); }

  // Puts the grid on a shown form and gives it the keyboard focus.
  void Focus() {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 500, 400);
    Grid->SetParent(Form.get());
    Form->Show();
    WidgetOf(Form.get())->activateWindow();
    QApplication::processEvents();
    Grid->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Grid->Focused());
  }

  void Mouse(QEvent::Type Type, Qt::MouseButton Button, Qt::MouseButtons Held, int X, int Y) {
    const QPointF At(X, Y);
    QMouseEvent E(Type, At, Widget()->mapToGlobal(At), Button, Held, Qt::NoModifier);
    QApplication::sendEvent(Widget(), &E);
  }
  // A left-button drag from (X1, Y1) to (X2, Y2) by way of one move.
  void Drag(int X1, int Y1, int X2, int Y2) {
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, X1, Y1);
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, X2, Y2);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, X2, Y2);
  }
  void Wheel(int AngleX, int AngleY, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    const QPointF At(100, 100);
    QWheelEvent E(At, Widget()->mapToGlobal(At), QPoint(), QPoint(AngleX, AngleY), Qt::NoButton,
                  Modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Widget(), &E);
  }
  void Key(QWidget* To, int QtKey, Qt::KeyboardModifiers Modifiers = Qt::NoModifier,
           const QString& Text = {}) {
    QKeyEvent Press(QEvent::KeyPress, QtKey, Modifiers, Text);
    QApplication::sendEvent(To, &Press);
    QKeyEvent Release(QEvent::KeyRelease, QtKey, Modifiers, Text);
    QApplication::sendEvent(To, &Release);
  }
  void Ctrl(int QtKey) {
    Key(Widget(), QtKey, Qt::ControlModifier, QString(QChar(QtKey - Qt::Key_A + 1)));
  }
  QLineEdit* Editor() const { return Widget()->findChild<QLineEdit*>(); }

  std::unique_ptr<TForm> Form;  // made by Focus; goes after the grid
  std::unique_ptr<TUserGrid> Grid;
};

int Luma(TColor C) {
  const TColor RGB = ColorToRGB(C);
  return ((RGB & 0xFF) * 299 + ((RGB >> 8) & 0xFF) * 587 + ((RGB >> 16) & 0xFF) * 114) / 1000;
}

// ---- the focus frame ----------------------------------------------------------------------

// With the focus, the current cell keeps its own colour and carries a frame whose every
// pixel, on all four sides, stands out from that colour: at every row height from 13 to
// 40, odd and even column widths, on light, dark and middle colours.
TEST_F(GridUser, FocusFrameIsWholeAndStandsOutOnEverySide) {
  Focus();
  const TColor Colors[] = {clWindow, clNone,  clNavy,           clYellow,
                           clGray,   clBlack, TColor(0x7F7F7F), TColor(0x808080)};
  for (TColor Cell : Colors) {
    Grid->CellColor = Cell;
    const TColor Fill = Cell == clNone ? clWindow : Cell;
    for (int Width : {40, 41, 64, 65}) {
      Grid->SetColWidths(1, Width);
      for (int Height = 13; Height <= 40; ++Height) {
        SCOPED_TRACE("colour " + ColorToString(Fill) + ", width " + std::to_string(Width) +
                     ", height " + std::to_string(Height));
        Grid->SetDefaultRowHeight(Height);
        TBitmap Bmp;
        Bmp.SetSize(400, 300);
        Grid->PaintTo(&Bmp);
        const TRect R = Grid->CellRect(1, 1);
        ASSERT_EQ(R.Width(), Width);
        ASSERT_EQ(R.Height(), Height);
        auto StandsOut = [&](int X, int Y) {
          return std::abs(Luma(Bmp.Pixel(X, Y)) - Luma(Fill)) >= 100;
        };
        int Faint[4] = {0, 0, 0, 0};  // top, bottom, left, right
        for (int X = R.Left; X < R.Right; ++X) {
          Faint[0] += !StandsOut(X, R.Top);
          Faint[1] += !StandsOut(X, R.Bottom - 1);
        }
        for (int Y = R.Top; Y < R.Bottom; ++Y) {
          Faint[2] += !StandsOut(R.Left, Y);
          Faint[3] += !StandsOut(R.Right - 1, Y);
        }
        EXPECT_EQ(Faint[0], 0) << "top";
        EXPECT_EQ(Faint[1], 0) << "bottom";
        EXPECT_EQ(Faint[2], 0) << "left";
        EXPECT_EQ(Faint[3], 0) << "right";
        // Inside the frame the cell keeps its colour; the cell beside it has no frame.
        EXPECT_EQ(Bmp.Pixel(R.Left + 1, R.Top + 1), ColorToRGB(Fill));
        EXPECT_EQ(Bmp.Pixel(R.Right - 2, R.Bottom - 2), ColorToRGB(Fill));
        const TRect Next = Grid->CellRect(2, 1);
        EXPECT_EQ(Bmp.Pixel(Next.Left, Next.Bottom - 1), ColorToRGB(Fill));
      }
    }
  }
}

// With goDrawFocusSelected the focused cell is highlighted, and its frame stands out from
// the highlight; without the focus there is no frame, only the highlight.
TEST_F(GridUser, FocusFrameOnTheHighlightAndNoneWithoutFocus) {
  Grid->SetOptions(Grid->Options() + TGridOptions{goDrawFocusSelected});
  Focus();
  TBitmap Bmp;
  Bmp.SetSize(400, 300);
  Grid->PaintTo(&Bmp);
  const TRect R = Grid->CellRect(1, 1);
  EXPECT_EQ(Bmp.Pixel(R.Left + 5, R.Top + 5), ColorToRGB(clHighlight));
  for (TPoint P : {Point(R.Left + 7, R.Top), Point(R.Left + 7, R.Bottom - 1),
                   Point(R.Left, R.Top + 7), Point(R.Right - 1, R.Top + 7)})
    EXPECT_GE(std::abs(Luma(Bmp.Pixel(P.X, P.Y)) - Luma(clHighlight)), 100) << P.X << ", " << P.Y;

  Widget()->clearFocus();
  ASSERT_FALSE(Grid->Focused());
  Grid->PaintTo(&Bmp);
  for (TPoint P : {Point(R.Left + 7, R.Top), Point(R.Left + 7, R.Bottom - 1),
                   Point(R.Left, R.Top + 7), Point(R.Right - 1, R.Top + 7)})
    EXPECT_EQ(Bmp.Pixel(P.X, P.Y), ColorToRGB(clHighlight)) << P.X << ", " << P.Y;
}

// ---- the wheel ------------------------------------------------------------------------------

// Turns of the wheel, as angle deltas (x, y), and where TopRow and LeftCol end up, from
// TopRow 1 and LeftCol 1 of a 30 x 100 grid, three rows to a notch.
TEST_F(GridUser, WheelScrollsRowsVerticallyAndColumnsHorizontally) {
  struct Turn {
    int X, Y;
  };
  struct Case {
    const char* Name;
    std::vector<Turn> Turns;
    Qt::KeyboardModifiers Modifiers;
    int TopRow, LeftCol;
  };
  const Case Cases[] = {
      {"one notch down", {{0, -120}}, Qt::NoModifier, 4, 1},
      {"two notches down, one up", {{0, -120}, {0, -120}, {0, 120}}, Qt::NoModifier, 4, 1},
      {"a touchpad's small steps add up", {{0, -20}}, Qt::NoModifier, 1, 1},
      {"six small steps make one notch",
       {{0, -20}, {0, -20}, {0, -20}, {0, -20}, {0, -20}, {0, -20}},
       Qt::NoModifier,
       4,
       1},
      {"a step back forgets what was left over",
       {{0, -30}, {0, 30}, {0, -30}},
       Qt::NoModifier,
       1,
       1},
      {"horizontal to the right", {{-120, 0}}, Qt::NoModifier, 1, 4},
      {"horizontal right, then left", {{-240, 0}, {120, 0}}, Qt::NoModifier, 1, 4},
      {"horizontal small steps", {{-40, 0}, {-40, 0}}, Qt::NoModifier, 1, 3},
      {"diagonal moves both", {{-120, -120}}, Qt::NoModifier, 4, 4},
      {"shift turns the vertical wheel horizontal", {{0, -120}}, Qt::ShiftModifier, 1, 4},
      {"past the top stays at the top", {{0, 360}}, Qt::NoModifier, 1, 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid = std::make_unique<TUserGrid>();
    Grid->SetBounds(0, 0, 400, 300);
    Grid->SetScrollBars(ssNone);
    Grid->SetColCount(30);
    Grid->SetRowCount(100);
    for (const Turn& T : C.Turns) Wheel(T.X, T.Y, C.Modifiers);
    EXPECT_EQ(Grid->TopRow(), C.TopRow);
    EXPECT_EQ(Grid->LeftCol(), C.LeftCol);
  }
}

TEST_F(GridUser, WheelFollowsTheDesktopsLinesPerNotch) {
  Grid->SetRowCount(100);
  const int Saved = QApplication::wheelScrollLines();
  QApplication::setWheelScrollLines(5);
  Wheel(0, -120);
  EXPECT_EQ(Grid->TopRow(), 6);
  Wheel(0, -24);  // a fifth of a notch: one row
  EXPECT_EQ(Grid->TopRow(), 7);
  QApplication::setWheelScrollLines(Saved);
}

// ---- sizing zero-width columns and rows ----------------------------------------------------

// Column 2 dragged to zero width by the mouse comes back by a drag on its own line; a
// press just before that line widens column 1 instead.
TEST_F(GridUser, ZeroWidthColumnIsSizedFromItsOwnLine) {
  Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing});
  const TRect C2 = Grid->CellRect(2, 0);
  Drag(C2.Right, 10, C2.Left - 20, 10);  // further than its width: it stops at zero
  ASSERT_EQ(Grid->ColWidths(2), 0);
  EXPECT_EQ(Grid->ColWidths(1), 64);

  const int Line = Grid->CellRect(2, 0).Right;  // on column 2's line
  ASSERT_EQ(Line, Grid->CellRect(1, 0).Right + 1);
  struct Case {
    const char* Name;
    int PressAt, Sized;
  } Cases[] = {
      {"on the zero-width column's line", Line, 2},
      {"just past that line", Line + 2, 2},
      {"on the neighbour's line", Line - 1, 1},
      {"just before the neighbour's line", Line - 3, 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid->SetColWidths(1, 64);
    Grid->SetColWidths(2, 0);
    Drag(C.PressAt, 10, C.PressAt + 30, 10);
    EXPECT_EQ(Grid->ColWidths(C.Sized), (C.Sized == 1 ? 64 : 0) + 30);
    EXPECT_EQ(Grid->ColWidths(C.Sized == 1 ? 2 : 1), C.Sized == 1 ? 0 : 64);
  }
}

TEST_F(GridUser, ZeroHeightRowIsSizedFromItsOwnLine) {
  Grid->SetOptions(Grid->Options() + TGridOptions{goRowSizing});
  const TRect R2 = Grid->CellRect(0, 2);
  Drag(10, R2.Bottom, 10, R2.Top - 10);
  ASSERT_EQ(Grid->RowHeights(2), 0);
  const int Line = Grid->CellRect(0, 2).Bottom;
  Drag(10, Line, 10, Line + 17);
  EXPECT_EQ(Grid->RowHeights(2), 17);
  EXPECT_EQ(Grid->RowHeights(1), 24);
  const int Before = Grid->CellRect(0, 1).Bottom - 2;
  Drag(10, Before, 10, Before + 6);
  EXPECT_EQ(Grid->RowHeights(1), 30);
  EXPECT_EQ(Grid->RowHeights(2), 17);
}

// ---- moving rows ---------------------------------------------------------------------------

// The fixed-column cell of row 1 dragged onto row 3: one RowMoved(1, 3); texts and heights
// go along (rows 0 1 2 3 4 become 0 2 3 1 4).
TEST_F(GridUser, RowMovingByDraggingAFixedCell) {
  Grid->SetOptions(Grid->Options() + TGridOptions{goRowMoving});
  for (int R = 0; R < 5; ++R) {
    Grid->SetCells(0, R, "h" + std::to_string(R));
    Grid->SetCells(2, R, "b" + std::to_string(R));
    Grid->SetRowHeights(R, 20 + R);
  }
  const TRect From = Grid->CellRect(0, 1), To = Grid->CellRect(0, 3);
  Drag(From.Left + 5, From.Top + 5, To.Left + 5, To.Top + 5);
  EXPECT_EQ(Grid->RowMoves, (std::vector<std::pair<int, int>>{{1, 3}}));
  const int Order[] = {0, 2, 3, 1, 4};
  for (int R = 0; R < 5; ++R) {
    EXPECT_EQ(Grid->Cells(0, R), "h" + std::to_string(Order[R])) << R;
    EXPECT_EQ(Grid->Cells(2, R), "b" + std::to_string(Order[R])) << R;
    EXPECT_EQ(Grid->RowHeights(R), 20 + Order[R]) << R;
  }
  Grid->CheckStore();
  // A drag that ends on its own row moves nothing.
  const TRect Same = Grid->CellRect(0, 2);
  Drag(Same.Left + 5, Same.Top + 2, Same.Left + 5, Same.Top + 8);
  EXPECT_EQ(Grid->RowMoves.size(), 1u);
}

// ---- the in-place editor ------------------------------------------------------------------

TEST_F(GridUser, EditorTakesTheGridsFontAndTheCellsAlignment) {
  Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
  Grid->Font()->SetName("DejaVu Serif");
  Grid->Font()->SetSize(14);
  Grid->Font()->SetStyle(TFontStyles{fsBold});
  const QFont Want = QFontFromFont(*Grid->Font());
  struct Case {
    TAlignment Alignment;
    Qt::Alignment Horizontal;
  } Cases[] = {{taLeftJustify, Qt::AlignLeft},
               {taRightJustify, Qt::AlignRight},
               {taCenter, Qt::AlignHCenter}};
  for (const Case& C : Cases) {
    Grid->Alignment = C.Alignment;
    Grid->SetEditorMode(true);
    QLineEdit* E = Editor();
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(E->font().family(), Want.family());
    EXPECT_EQ(E->font().pixelSize(), Want.pixelSize());
    EXPECT_TRUE(E->font().bold());
    EXPECT_EQ(E->alignment() & Qt::AlignHorizontal_Mask, C.Horizontal) << C.Alignment;
    Grid->SetEditorMode(false);
  }
}

// ---- the clipboard ------------------------------------------------------------------------

std::string ClipboardText() { return QApplication::clipboard()->text().toStdString(); }
void SetClipboardText(const std::string& S) {
  QApplication::clipboard()->setText(QString::fromStdString(S));
}

TEST_F(GridUser, CtrlCCopiesTheSelectionAsTabSeparatedRows) {
  Grid->SetColCount(6);
  Grid->SetRowCount(6);
  for (int R = 0; R < 6; ++R)
    for (int C = 0; C < 6; ++C) Grid->SetCells(C, R, std::to_string(C) + std::to_string(R));
  Grid->SetCells(3, 3, "tab\there");
  Grid->SetCells(2, 4, "two\nlines");
  Grid->SetCells(3, 4, "\"quoted\" start");
  Grid->SetCells(2, 3, "");
  Grid->SetSelection(TGridRect{2, 2, 4, 4});
  SetClipboardText("old");
  Ctrl(Qt::Key_C);
  EXPECT_EQ(ClipboardText(),
            "22\t32\t42\n"
            "\t\"tab\there\"\t43\n"
            "\"two\nlines\"\t\"\"\"quoted\"\" start\"\t44");
  // Without Ctrl the key is only a letter: the clipboard stays.
  SetClipboardText("old");
  Key(Widget(), Qt::Key_C, Qt::NoModifier, "c");
  EXPECT_EQ(ClipboardText(), "old");
}

// Blocks pasted at the current cell (3, 3) of a 6 x 6 grid: what lands where, and what
// falls outside the grid.
TEST_F(GridUser, CtrlVPastesABlockAtTheCurrentCellClippedToTheGrid) {
  struct Case {
    const char* Name;
    std::string Clipboard;
    std::vector<std::string> Edits;
  };
  const std::vector<Case> Cases{
      {"one cell", "x", {"3,3=x"}},
      {"a block clipped right and below",
       "a\tb\tc\td\ne\tf\tg\nh\ni\tj\nlost",
       {"3,3=a", "4,3=b", "5,3=c", "3,4=e", "4,4=f", "5,4=g", "3,5=h"}},
      {"CR LF rows and a trailing line break",
       "a\tb\r\nc\td\r\n",
       {"3,3=a", "4,3=b", "3,4=c", "4,4=d"}},
      {"empty fields clear cells", "\tb\n\n", {"3,3=", "4,3=b", "3,4="}},
      {"quoted fields",
       "\"tab\there\"\t\"two\nlines\"\n\"\"\"q\"\"\"",
       {"3,3=tab\there", "4,3=two\nlines", "3,4=\"q\""}},
      {"a quote that opens no field is text",
       "\"open\t\"a\"b\n5\" tall",
       {"3,3=\"open", "4,3=\"a\"b", "3,4=5\" tall"}},
      {"nothing", "", {}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid = std::make_unique<TUserGrid>();
    Grid->SetBounds(0, 0, 400, 300);
    Grid->SetColCount(6);
    Grid->SetRowCount(6);
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->SetCol(3);
    Grid->SetRow(3);
    for (int R = 0; R < 6; ++R)
      for (int Col = 0; Col < 6; ++Col) Grid->SetCells(Col, R, "old");
    SetClipboardText(C.Clipboard);
    Ctrl(Qt::Key_V);
    EXPECT_EQ(Grid->Edits, C.Edits);
    for (const std::string& E : C.Edits) {
      const int Col = E[0] - '0', Row = E[2] - '0';
      EXPECT_EQ(Grid->Cells(Col, Row), E.substr(4));
    }
    EXPECT_EQ(Grid->RowCount(), 6);
    EXPECT_EQ(Grid->ColCount(), 6);
    EXPECT_EQ(Grid->Cells(2, 3), "old");
    EXPECT_EQ(Grid->Cells(3, 2), "old");
    EXPECT_FALSE(Grid->EditorMode());
    Grid->CheckStore();
  }
}

TEST_F(GridUser, PasteNeedsEditingAndSkipsCellsThatRefuseEdits) {
  Grid->SetCells(2, 1, "keep");
  SetClipboardText("a\tb\tc");
  Ctrl(Qt::Key_V);  // no goEditing
  EXPECT_TRUE(Grid->Edits.empty());
  EXPECT_EQ(Grid->Cells(1, 1), "");

  Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
  Grid->Locked = {{2, 1}};
  Ctrl(Qt::Key_V);
  EXPECT_EQ(Grid->Edits, (std::vector<std::string>{"1,1=a", "3,1=c"}));
  EXPECT_EQ(Grid->Cells(2, 1), "keep");
}

// What Ctrl+C copies, Ctrl+V gives back elsewhere, cell for cell.
TEST_F(GridUser, CopyThenPasteGivesTheSameCells) {
  Grid->SetColCount(8);
  Grid->SetRowCount(8);
  Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
  const std::string Texts[2][2] = {{"\"", "a\tb"}, {"", "x\r\ny\"z"}};
  for (int R = 0; R < 2; ++R)
    for (int C = 0; C < 2; ++C) Grid->SetCells(1 + C, 1 + R, Texts[R][C]);
  Grid->SetSelection(TGridRect{1, 1, 2, 2});
  Ctrl(Qt::Key_C);
  Grid->SetSelection(TGridRect{5, 5, 5, 5});
  Ctrl(Qt::Key_V);
  for (int R = 0; R < 2; ++R)
    for (int C = 0; C < 2; ++C) EXPECT_EQ(Grid->Cells(5 + C, 5 + R), Texts[R][C]) << C << ", " << R;
}

// While the editor is open, Ctrl+C and Ctrl+V are the editor's.
TEST_F(GridUser, ClipboardKeysInTheEditorAreTheEditors) {
  Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
  Grid->SetCells(1, 1, "text");
  Grid->SetCells(2, 1, "right");
  Grid->SetEditorMode(true);
  SetClipboardText("in\tcell");
  QLineEdit* E = Editor();
  ASSERT_NE(E, nullptr);
  E->end(false);
  Key(E, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
  EXPECT_TRUE(Grid->EditorMode());
  EXPECT_EQ(Grid->Cells(2, 1), "right");
  Key(E, Qt::Key_Return);
  EXPECT_EQ(Grid->Cells(1, 1).substr(0, 6), "textin");
}

// ---- giant cells --------------------------------------------------------------------------

TEST(CellTextThatFits, CutsAtACodePointBoundary) {
  struct Case {
    std::string Text;
    int MaxChars;
    std::string Want;
  } Cases[] = {
      {"abcdef", 3, "abc"},
      {"abc", 3, "abc"},
      {"abc", 10, "abc"},
      {"abc", 0, ""},
      {"abc", -4, ""},
      {"", 5, ""},
      {"\xC3\xA9t\xC3\xA9", 1, "\xC3\xA9"},  // e-acute is two bytes
      {"\xC3\xA9t\xC3\xA9", 3, "\xC3\xA9t\xC3\xA9"},
      {"a\xE2\x82\xAC\xF0\x9F\x98\x80z", 3, "a\xE2\x82\xAC\xF0\x9F\x98\x80"},  // 3 and 4 bytes
      {"a\xE2\x82\xAC\xF0\x9F\x98\x80z", 2, "a\xE2\x82\xAC"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(CellTextThatFits(C.Text, C.MaxChars), C.Want) << C.Text << " / " << C.MaxChars;
}

// A cell of ten million bytes paints its visible start as a short text does, and the
// editor keeps it whole: typing one character stores the whole text with that character.
TEST_F(GridUser, GiantCellPaintsItsStartAndEditsWhole) {
  const std::string Giant = "MMMM" + std::string(10'000'000, 'x');
  Grid->SetCells(2, 2, Giant);
  Grid->SetCells(3, 2, "MMMM");
  TBitmap Bmp;
  Bmp.SetSize(400, 300);
  Grid->PaintTo(&Bmp);
  const TRect G = Grid->CellRect(2, 2), S = Grid->CellRect(3, 2);
  for (int Y = 0; Y < G.Height(); ++Y)
    for (int X = 0; X < 14; ++X)
      ASSERT_EQ(Bmp.Pixel(G.Left + X, G.Top + Y), Bmp.Pixel(S.Left + X, S.Top + Y))
          << X << ", " << Y;

  Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
  Grid->SetCol(2);
  Grid->SetRow(2);
  Grid->SetEditorMode(true);
  QLineEdit* E = Editor();
  ASSERT_NE(E, nullptr);
  Key(E, Qt::Key_End);
  Key(E, Qt::Key_Y, Qt::NoModifier, "y");
  Key(E, Qt::Key_Return);
  EXPECT_EQ(Grid->CellView(2, 2).size(), Giant.size() + 1);
  EXPECT_TRUE(Grid->CellView(2, 2).ends_with("xy"));
}

}  // namespace
