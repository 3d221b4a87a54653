// TColorPick: the open drop-down's pixels and place on the screen, real mouse and key
// events sent to its widgets (also while a modal form runs), its colours, its glyph and
// its form file in both encodings.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include "colour_picker/colorpik.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/Streams.h"
#include "platform/streaming/TypInfo.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;
using orvik::TColorPick;

// A TColor holds red in its low byte, then green, then blue, so 0x0000FFFF is full red plus full
// green: yellow. These are plain RGB values and can be compared with a painted pixel without
// ColorToRGB.
constexpr TColor Blue = 0x00FF0000, Yellow = 0x0000FFFF, Green = 0x00008000;

// The cell of a colour name: the names fill the grid row by row, six to a row.
TPoint CellOf(const std::string& Name) {
  // Index counts the names in the order they are listed, and index 8 becomes column 2, row 1.
  // Found stays -1 for a name that is not listed, which gives the cell (-1, 0), outside the grid.
  int Index = 0, Found = -1;
  GetColorValues([&](const std::string& S) {
    if (S == Name) Found = Index;
    ++Index;
  });
  return Point(Found % 6, Found / 6);
}

// The picker's children, found through ownership.
struct TParts {
  // Sorts the picker's own components by class. The member initialisers below have run before this
  // body, so a part that is not found stays null for the caller to check.
  explicit TParts(TColorPick* P) {
    for (int I = 0; I < P->ComponentCount(); ++I) {
      TComponent* C = P->Components(I);
      if (auto* F = dynamic_cast<TForm*>(C)) DropDown = F;
      else if (auto* B = dynamic_cast<TSpeedButton*>(C)) Button = B;
      else if (auto* S = dynamic_cast<TPanel*>(C)) Sample = S;
    }
    // This second pass reads through DropDown, so the picker must own a form by now.
    for (int I = 0; I < DropDown->ComponentCount(); ++I) {
      TComponent* C = DropDown->Components(I);
      // Two kinds of panel can turn up here: one placed directly on the form is passed over, and
      // one placed deeper is taken as the name strip.
      if (auto* G = dynamic_cast<TStringGrid*>(C)) Grid = G;
      else if (auto* Panel = dynamic_cast<TPanel*>(C); Panel && Panel->Parent() != DropDown)
        Name = Panel;
    }
  }
  // Borrowed pointers: the parts belong to the picker and its drop-down, and dangle once the
  // picker is deleted.
  TPanel* Sample = nullptr;
  TSpeedButton* Button = nullptr;
  TForm* DropDown = nullptr;
  TPanel* Name = nullptr;
  TStringGrid* Grid = nullptr;
};

// A shown host form with a picker whose OnChange is counted.
class ColorPick : public ::testing::Test {
protected:
  void SetUp() override {
    Host.SetBounds(100, 100, 300, 200);
    // The constructor argument makes Host the owner; SetParent then places the picker inside
    // Host's window. Both are needed, one for lifetime and one for display.
    Pick = new TColorPick(&Host);
    Pick->SetParent(&Host);
    Pick->SetBounds(10, 10, 50, 25);
    // Counts calls, so a test can tell one change from two, and checks that the picker passes
    // itself as the sender.
    Pick->SetOnChange([this](TObject* Sender) {
      EXPECT_EQ(Sender, Pick);
      ++Changes;
    });
    Parts = std::make_unique<TParts>(Pick);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the parts
    // without null checks.
    ASSERT_TRUE(Parts->DropDown && Parts->Button && Parts->Sample && Parts->Name && Parts->Grid);
    Host.Show();
  }
  // Opens the drop-down as a user would, through the button. A failed ASSERT returns from this
  // helper alone; the calling test goes on.
  void Open() {
    QTest::mouseClick(WidgetOf(Parts->Button), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
    ASSERT_TRUE(Parts->DropDown->Visible());
  }
  // Cells are 16 pixels square and the result is relative to the grid widget: cell (2, 1) has its
  // centre at (40, 24).
  QPoint CellCentre(TPoint Cell) const { return QPoint(Cell.X * 16 + 8, Cell.Y * 16 + 8); }
  void ClickCell(const std::string& Name, Qt::MouseButton Button) {
    QTest::mouseClick(WidgetOf(Parts->Grid), Button, Qt::NoModifier, CellCentre(CellOf(Name)));
  }
  void MoveOver(TPoint Cell) {
    const QPoint P = CellCentre(Cell);
    QWidget* W = WidgetOf(Parts->Grid);
    // The event carries the position twice, in the widget's and in screen coordinates, and no
    // pressed button, so it is a plain hover. sendEvent delivers it before returning, and the
    // caption can be checked at once.
    QMouseEvent E(QEvent::MouseMove, P, W->mapToGlobal(P), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(W, &E);
  }
  // The drop-down painted headless; a cell's pixel at (DX, DY) inside the cell.
  TColor CellPixel(TPoint Cell, int DX, int DY) {
    // Each call paints into a fresh bitmap, so the pixel shows the colours set at that moment,
    // with no wait for a repaint on the screen. Pixel (15, 0) of cell (1, 0) is read at x = 2 + 16
    // + 15 = 33, y = 2.
    TBitmap B;
    Parts->DropDown->PaintTo(&B);
    // The frame's 2-pixel bevel, then the grid.
    return B.Pixel(2 + Cell.X * 16 + DX, 2 + Cell.Y * 16 + DY);
  }
  // Declared first and so destroyed last; it then frees the picker it owns, unless a test has
  // deleted that already.
  TForm Host{nullptr};
  TColorPick* Pick = nullptr;
  std::unique_ptr<TParts> Parts;
  int Changes = 0;
};

TEST_F(ColorPick, ANewPickerHasTheWindowTextOnTheButtonFaceAndAHiddenDropDown) {
  EXPECT_EQ(Pick->ForegroundColor(), clWindowText);
  EXPECT_EQ(Pick->BackgroundColor(), clBtnFace);
  EXPECT_EQ(Pick->Width(), 50);
  EXPECT_EQ(Pick->Height(), 25);
  EXPECT_FALSE(Parts->DropDown->Visible());
  EXPECT_TRUE(Parts->Button->Glyph()->Empty());
  EXPECT_EQ(Parts->Sample->Caption(), "A");
  // The grid's cells hold the colour names as text, which is why other tests can empty a swatch by
  // writing an empty string.
  EXPECT_EQ(Parts->Grid->Cells(0, 0), "clBlack");
  EXPECT_EQ(Changes, 0);
}

// One case per kind of swatch: the colours set, the swatch looked at, the ring's colours
// at its outer and inner pixels (top-left, then bottom-right), and the swatch inside.
struct TRingCase {
  const char* What;
  TColor Fore, Back;
  const char* Cell;
  TColor OuterTL, InnerTL, OuterBR, InnerBR;
};

// Opens once and changes the colours while the drop-down is up. Both colours are set anew in each
// case, so nothing carries over from the case before.
TEST_F(ColorPick, TheOpenDropDownRingsTheChosenColours) {
  const TRingCase Cases[] = {
      {"foreground", clRed, clBtnFace, "clRed", Blue, Blue, Blue, Blue},
      {"background", clRed, clBtnFace, "clBtnFace", Yellow, Yellow, Yellow, Yellow},
      {"both", clLime, clLime, "clLime", Green, Green, Green, Green},
      {"neither", clRed, clBtnFace, "clNavy", clBtnHighlight, clBtnShadow, clBtnShadow,
       clBtnHighlight},
  };
  Open();
  for (const TRingCase& C : Cases) {
    SCOPED_TRACE(C.What);
    Pick->SetForeColor(C.Fore);
    Pick->SetBackColor(C.Back);
    const TPoint Cell = CellOf(C.Cell);
    // The ring is two pixels wide in a cell numbered 0 to 15: 0 and 1 are its outer and inner
    // pixels at the top left, 15 and 14 those at the bottom right. The "neither" case needs all
    // four, since its bevel swaps highlight and shadow between them.
    EXPECT_EQ(CellPixel(Cell, 0, 0), ColorToRGB(C.OuterTL));
    EXPECT_EQ(CellPixel(Cell, 1, 1), ColorToRGB(C.InnerTL));
    EXPECT_EQ(CellPixel(Cell, 15, 15), ColorToRGB(C.OuterBR));
    EXPECT_EQ(CellPixel(Cell, 14, 14), ColorToRGB(C.InnerBR));
    // A 12-pixel swatch inside the 2-pixel frame.
    const TColor Swatch = ColorToRGB(StringToColor(C.Cell));
    // The swatch runs from pixel 2 to pixel 13, so these corners catch a ring that is too wide as
    // well as a swatch that is too small.
    EXPECT_EQ(CellPixel(Cell, 2, 2), Swatch);
    EXPECT_EQ(CellPixel(Cell, 13, 13), Swatch);
    EXPECT_EQ(CellPixel(Cell, 13, 2), Swatch);
  }
}

TEST_F(ColorPick, AnEmptyCellIsWindowColouredWithoutAFrame) {
  // Column 5, row 6 is index 41, the last cell of the six by seven grid. Emptying it by hand keeps
  // the test independent of how many names are listed.
  Parts->Grid->SetCells(5, 6, "");
  Open();
  // Walks the diagonal: 0, 1 and 15 lie where a frame would be, 2 and 8 where a swatch would be.
  for (int D : {0, 1, 2, 8, 15}) EXPECT_EQ(CellPixel(Point(5, 6), D, D), ColorToRGB(clWindow)) << D;
}

TEST_F(ColorPick, OneColourForBothLeavesNoBlueOrYellowRing) {
  Open();
  ClickCell("clTeal", Qt::LeftButton);
  // The first click made teal the foreground; this one makes it the background too, which must
  // turn its ring from blue to green.
  ClickCell("clTeal", Qt::RightButton);
  EXPECT_EQ(Changes, 2);
  for (int R = 0; R < 7; ++R)
    for (int C = 0; C < 6; ++C) {
      const TColor P = CellPixel(Point(C, R), 0, 0);
      EXPECT_NE(P, Blue);
      EXPECT_NE(P, Yellow);
      // Compares two truths, so it fails both when teal is not green and when another cell is.
      EXPECT_EQ(P == Green, Point(C, R) == CellOf("clTeal")) << C << "," << R;
    }
}

TEST_F(ColorPick, ALeftClickPicksTheForegroundOnceAndTheDropDownStaysOpen) {
  Open();
  ClickCell("clRed", Qt::LeftButton);
  EXPECT_EQ(Pick->ForegroundColor(), clRed);
  EXPECT_EQ(Pick->BackgroundColor(), clBtnFace);
  EXPECT_EQ(Changes, 1);
  EXPECT_TRUE(Parts->DropDown->Visible());
  EXPECT_EQ(Parts->Sample->Font()->Color(), clRed);
  EXPECT_EQ(CellPixel(CellOf("clRed"), 0, 0), Blue);
  // The window text colour was the foreground until the click, so its swatch must have lost the
  // blue ring and show the plain bevel's highlight again.
  EXPECT_EQ(CellPixel(CellOf("clWindowText"), 0, 0), ColorToRGB(clBtnHighlight));
}

TEST_F(ColorPick, AnyOtherButtonPicksTheBackground) {
  Open();
  struct Case {
    Qt::MouseButton Button;
    const char* Name;
  };
  int Expected = 0;
  // The right and the middle button stand for everything but the left one. Each picks a different
  // colour from the one before, so each must add exactly one change.
  for (const Case& C : {Case{Qt::RightButton, "clYellow"}, Case{Qt::MiddleButton, "clAqua"}}) {
    ClickCell(C.Name, C.Button);
    EXPECT_EQ(Pick->BackgroundColor(), StringToColor(C.Name));
    EXPECT_EQ(Parts->Sample->Color(), StringToColor(C.Name));
    EXPECT_EQ(Changes, ++Expected);
    EXPECT_EQ(CellPixel(CellOf(C.Name), 1, 1), Yellow);
  }
  EXPECT_EQ(Pick->ForegroundColor(), clWindowText);
}

TEST_F(ColorPick, TheCurrentColourAgainFiresNoChange) {
  Open();
  // Both clicks and the setter below ask for the values a new picker already has, covering the
  // mouse path for each colour and the path from code.
  ClickCell("clWindowText", Qt::LeftButton);
  ClickCell("clBtnFace", Qt::RightButton);
  Pick->SetForeColor(clWindowText);
  EXPECT_EQ(Changes, 0);
}

TEST_F(ColorPick, ASystemColourRingsOnlyTheSwatchOfItsOwnName) {
  // clBtnHighlight and clWhite look the same but are different values.
  Open();
  ClickCell("clBtnHighlight", Qt::LeftButton);
  EXPECT_EQ(CellPixel(CellOf("clBtnHighlight"), 0, 0), Blue);
  EXPECT_NE(CellPixel(CellOf("clWhite"), 0, 0), Blue);
}

TEST_F(ColorPick, AnUnlistedColourFromCodeRingsNoSwatchButChanges) {
  Open();
  // The value is set from code because no cell offers it to a click.
  Pick->SetForeColor(0x00123456);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Parts->Sample->Font()->Color(), 0x00123456);
  // Goes through the whole grid, so it also proves that the ring around the former foreground is
  // gone.
  for (int R = 0; R < 7; ++R)
    for (int C = 0; C < 6; ++C) EXPECT_NE(CellPixel(Point(C, R), 0, 0), Blue) << C << "," << R;
}

TEST_F(ColorPick, ClickingAnEmptyCellChangesNothing) {
  // Cell (0, 0) held clBlack, which differs from the current foreground, so a click that still
  // picked it would show up in both checks below.
  Parts->Grid->SetCells(0, 0, "");
  Open();
  QTest::mouseClick(WidgetOf(Parts->Grid), Qt::LeftButton, Qt::NoModifier, CellCentre(Point(0, 0)));
  EXPECT_EQ(Pick->ForegroundColor(), clWindowText);
  EXPECT_EQ(Changes, 0);
  EXPECT_TRUE(Parts->DropDown->Visible());
}

TEST_F(ColorPick, TheStripNamesTheColourUnderTheMouseElidingALongName) {
  Open();
  MoveOver(CellOf("clRed"));
  EXPECT_EQ(Parts->Name->Caption(), "clRed");
  // A name wider than the strip's text area (inside its bevel and border) is cut.
  const std::string Long = "clInactiveCaptionText";
  // Measures with the strip's own font, so the expected cut follows whatever font the machine
  // supplies.
  TCanvas Measure;
  Measure.SetFont(Parts->Name->Font());
  const int Room = Parts->Name->Width() - 4;
  MoveOver(CellOf(Long));
  const std::string Shown = Parts->Name->Caption();
  // Whether the name fits depends on that font, so both outcomes are accepted, each with its own
  // checks.
  if (Measure.TextWidth(Long) > Room) {
    ASSERT_GT(Shown.size(), 3u);
    EXPECT_EQ(Shown.substr(Shown.size() - 3), "...");
    // Drops the three dots and requires the rest to be the start of the full name: for "clInac..."
    // the first 6 characters are compared.
    EXPECT_EQ(Long.compare(0, Shown.size() - 3, Shown, 0, Shown.size() - 3), 0);
    EXPECT_LE(Measure.TextWidth(Shown), Room);
  } else {
    EXPECT_EQ(Shown, Long);
  }
  // The strip still shows the long name here, so an empty caption proves that it was cleared.
  Parts->Grid->SetCells(1, 0, "");
  MoveOver(Point(1, 0));
  EXPECT_EQ(Parts->Name->Caption(), "");
}

TEST_F(ColorPick, OpensBelowTheButtonOrAboveItAndStaysOnTheScreen) {
  const TRect Area = Screen->WorkAreaRectAt(Point(0, 0));
  struct Case {
    const char* What;
    int HostLeft, HostTop;
    bool Above, ClampedRight;
  };
  const Case Cases[] = {
      {"room below", Area.Left + 100, Area.Top + 100, false, false},
      {"no room below", Area.Left + 100, Area.Bottom - 60, true, false},
      {"at the right edge", Area.Right - 40, Area.Top + 100, false, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    // The previous case left the drop-down open; it must close first so that Open places it afresh
    // for the host's new position.
    Parts->DropDown->Hide();
    Host.SetBounds(C.HostLeft, C.HostTop, 300, 200);
    Open();
    const TPoint ButtonTop = Parts->Button->ClientToScreen(Point(0, 0));
    TForm* D = Parts->DropDown;
    EXPECT_EQ(D->Width(), 104);
    EXPECT_EQ(D->Height(), 136);
    // Compares the form's own bounds with those of the real widget, so the checks on D below hold
    // for the window on the screen too.
    EXPECT_EQ(WidgetOf(D)->geometry(), QRect(D->Left(), D->Top(), 104, 136));
    // Opened upwards, its bottom edge meets the button's top: a button at 500 puts the drop-down
    // at 364. Opened downwards, it starts where the button ends.
    EXPECT_EQ(D->Top(), C.Above ? ButtonTop.Y - 136 : ButtonTop.Y + Parts->Button->Height());
    EXPECT_EQ(D->Left(), C.ClampedRight ? Area.Right - 104 : ButtonTop.X);
    EXPECT_GE(D->Top(), Area.Top);
    EXPECT_LE(D->Top() + 136, Area.Bottom);
  }
}

TEST_F(ColorPick, TheDropDownIsAPopupOfThePickersWindow) {
  // A widget has no window handle until its native window exists, so the drop-down must be open
  // before its transient parent is asked for.
  Open();
  EXPECT_TRUE(WidgetOf(Parts->DropDown)->windowFlags().testFlag(Qt::Popup));
  EXPECT_EQ(WidgetOf(Parts->DropDown)->windowHandle()->transientParent(),
            WidgetOf(&Host)->windowHandle());
}

TEST_F(ColorPick, ClosesOnTheStripAPressOutsideEscapeAndWhenThePickerIsHidden) {
  struct Case {
    const char* What;
    std::function<void()> Close;
  };
  const Case Cases[] = {
      {"strip", [&] { QTest::mouseClick(WidgetOf(Parts->Name), Qt::LeftButton); }},
      {"outside",
       [&] {
         // The point lies 30 pixels left of the popup but is sent to the popup's window, since an
         // open popup grabs the mouse and receives presses made outside it.
         QTest::mouseClick(WidgetOf(Parts->DropDown)->windowHandle(), Qt::LeftButton,
                           Qt::NoModifier, QPoint(-30, 10));
       }},
      {"escape", [&] { QTest::keyClick(WidgetOf(Parts->Grid), Qt::Key_Escape); }},
      {"picker hidden", [&] { Pick->Hide(); }},
      {"host hidden", [&] { Host.Hide(); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    // The last two cases hide the picker or its host, so both are shown again before the button is
    // clicked.
    Host.Show();
    Pick->Show();
    Open();
    C.Close();
    // Checks the form's state and the widget's separately, because one could change without the
    // other.
    EXPECT_FALSE(Parts->DropDown->Visible());
    EXPECT_FALSE(WidgetOf(Parts->DropDown)->isVisible());
  }
  EXPECT_EQ(Changes, 0);
}

TEST_F(ColorPick, DestroyingThePickerTakesTheOpenDropDownWithIt) {
  Open();
  // A QPointer turns null when its widget is destroyed, so it can be asked safely after the
  // delete.
  QPointer<QWidget> Window(WidgetOf(Parts->DropDown));
  // From here on Parts points at destroyed objects, so the rest of the test stays away from it.
  delete Pick;
  Pick = nullptr;
  Application->ProcessMessages();
  EXPECT_TRUE(Window.isNull());
  EXPECT_EQ(Changes, 0);
}

// Counts the paint events of a widget.
class TPaintCounter : public QObject {
public:
  int Paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() == QEvent::Paint) ++Paints;
    // False lets the event go on to the widget, so counting does not stop the painting.
    return false;
  }
};

TEST_F(ColorPick, AColourSetFromCodeRepaintsTheOpenGrid) {
  Open();
  TPaintCounter Counter;
  WidgetOf(Parts->Grid)->installEventFilter(&Counter);
  // Works off the paints that opening the drop-down queued; the count then starts from zero and
  // what follows comes from the colour change.
  Application->ProcessMessages();
  Counter.Paints = 0;
  Pick->SetForeColor(clMaroon);
  Application->ProcessMessages();
  EXPECT_GT(Counter.Paints, 0);
  Counter.Paints = 0;
  Pick->SetBackColor(clOlive);
  Application->ProcessMessages();
  EXPECT_GT(Counter.Paints, 0);
}

TEST_F(ColorPick, PicksInsideAModalForm) {
  // SetUp has already shown the host; it is hidden so that ShowModal can show it again and fire
  // OnShow.
  Host.Hide();
  Host.SetOnShow([&](TObject*) {
    // The zero timer puts the clicks off until the event loop runs, which is inside ShowModal. Run
    // directly in OnShow, they would come before the modal loop had started.
    QTimer::singleShot(0, [&] {
      // Through the window system, as a user's clicks arrive.
      const QPoint ButtonAt = WidgetOf(Parts->Button)->mapTo(WidgetOf(&Host), QPoint(12, 12));
      QTest::mouseClick(WidgetOf(&Host)->windowHandle(), Qt::LeftButton, Qt::NoModifier, ButtonAt);
      QWindow* Popup = WidgetOf(Parts->DropDown)->windowHandle();
      const QPoint Grid = WidgetOf(Parts->Grid)->mapTo(WidgetOf(Parts->DropDown), QPoint(0, 0));
      QTest::mouseClick(Popup, Qt::LeftButton, Qt::NoModifier, Grid + CellCentre(CellOf("clBlue")));
      QTest::mouseClick(Popup, Qt::RightButton, Qt::NoModifier,
                        Grid + CellCentre(CellOf("clCream")));
      QTest::keyClick(WidgetOf(Parts->Grid), Qt::Key_Escape);
      // Ends the modal loop; without a result, ShowModal would not return and the test would hang.
      Host.SetModalResult(mrOk);
    });
  });
  EXPECT_EQ(Host.ShowModal(), mrOk);
  EXPECT_EQ(Pick->ForegroundColor(), clBlue);
  EXPECT_EQ(Pick->BackgroundColor(), clCream);
  EXPECT_EQ(Changes, 2);
  EXPECT_FALSE(Parts->DropDown->Visible());
}

TEST_F(ColorPick, TheGlyphIsCopiedTwiceAndANullOneEmptiesIt) {
  TBitmap G;
  G.SetSize(3, 2);
  G.Canvas()->Brush()->SetColor(clRed);
  G.Canvas()->FillRect(Rect(0, 0, 3, 2));
  Pick->SetGlyph(&G);
  // Resizing the source after the call shows that the picker kept its own copy: both widths must
  // still be 3.
  G.SetSize(8, 8);
  EXPECT_EQ(Pick->Glyph()->Width(), 3);
  EXPECT_EQ(Parts->Button->Glyph()->Width(), 3);
  // The button must hold a bitmap object of its own, not share the picker's.
  EXPECT_NE(Parts->Button->Glyph(), Pick->Glyph());
  Pick->SetGlyph(nullptr);
  EXPECT_TRUE(Pick->Glyph()->Empty());
  EXPECT_TRUE(Parts->Button->Glyph()->Empty());
  EXPECT_EQ(Changes, 0);
}

TEST(ColorPickRegistry, CreatableByNameFromAForm) {
  const TClassInfo* Info = GetClass("TColorPick");
  ASSERT_NE(Info, nullptr);
  EXPECT_TRUE(Info->IsComponentClass());
  std::vector<std::string> Names;
  for (const TPropInfo* P : Info->Properties()) Names.push_back(P->Name);
  // Its own four, in their order, after the inherited ones.
  ASSERT_GE(Names.size(), 4u);
  // Compares just the tail, so properties added to a base class do not break the test. The size
  // check above keeps end() - 4 within the vector.
  EXPECT_EQ(std::vector<std::string>(Names.end() - 4, Names.end()),
            (std::vector<std::string>{"ForegroundColor", "BackgroundColor", "Glyph", "OnChange"}));
}

// A form class whose method a picker's OnChange is bound to by name.
class TPickForm : public TForm {
public:
  explicit TPickForm(TComponent* AOwner) : TForm(AOwner) {}
  // Has the signature of a notify event, so the form reader can bind it to OnChange by its
  // published name.
  void PickChange(TObject*) { ++Changes; }
  int Changes = 0;
};

// Runs during static initialisation, before any test, so that the form text can refer to TPickForm
// and PickChange by name.
const bool PickFormRegistered = [] {
  RegisterPublished<TPickForm, TForm>();
  RegisterClass<TPickForm>();
  PublishMethod<TPickForm>("PickChange", &TPickForm::PickChange);
  return true;
}();

TEST(ColorPickForm, NoChangeWhileReadAndAllFourWrittenInBothEncodings) {
  ASSERT_TRUE(PickFormRegistered);
  // The event comes first here, so it is bound while the colours are still being read.
  const char* const Text =
      "object Host: TPickForm\n"
      "  object Pick: TColorPick\n"
      "    OnChange = PickChange\n"
      "    ForegroundColor = clRed\n"
      "    BackgroundColor = clYellow\n"
      "  end\n"
      "end\n";
  // Format governs the writing alone; the first read starts from the same text in both rounds.
  for (TStreamOriginalFormat Format : {sofText, sofBinary}) {
    TPickForm Form(nullptr);
    TStringStream In(Text);
    ReadComponentFromStream(&In, &Form);
    auto* Pick = dynamic_cast<TColorPick*>(Form.FindComponent("Pick"));
    ASSERT_NE(Pick, nullptr);
    EXPECT_EQ(Pick->ForegroundColor(), clRed);
    EXPECT_EQ(Pick->BackgroundColor(), clYellow);
    // The handler was bound before either colour was read, so a count of zero means that reading
    // itself raises no change.
    EXPECT_EQ(Form.Changes, 0);
    Pick->SetForeColor(clBlue);
    EXPECT_EQ(Form.Changes, 1);  // bound, and live once read

    TBitmap G;
    G.SetSize(4, 3);
    G.Canvas()->Brush()->SetColor(clGreen);
    G.Canvas()->FillRect(Rect(0, 0, 4, 3));
    Pick->SetGlyph(&G);
    Pick->SetBackColor(clBtnFace);  // the default colours are written all the same
    TStringStream Out;
    WriteComponentToStream(&Out, &Form, Format);
    // Writing leaves the position at the end; the conversion below reads from the start.
    Out.SetPosition(0);
    TStringStream AsText;
    // The binary form is turned into text so that one set of searches serves both encodings.
    if (Format == sofBinary) ObjectBinaryToText(&Out, &AsText);
    else AsText.WriteString(Out.DataString());
    const std::string Written = AsText.DataString();
    EXPECT_NE(Written.find("ForegroundColor = clBlue"), std::string::npos) << Written;
    EXPECT_NE(Written.find("BackgroundColor = clBtnFace"), std::string::npos) << Written;
    EXPECT_NE(Written.find("Glyph.Data"), std::string::npos) << Written;
    EXPECT_NE(Written.find("OnChange = PickChange"), std::string::npos) << Written;

    // The conversion has used up the binary stream, so it is rewound once more for the second
    // read.
    Out.SetPosition(0);
    TPickForm Again(nullptr);
    // The same call reads text and binary; it is not told which one it gets.
    ReadComponentFromStream(&Out, &Again);
    auto* Read = dynamic_cast<TColorPick*>(Again.FindComponent("Pick"));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->ForegroundColor(), clBlue);
    EXPECT_EQ(Read->BackgroundColor(), clBtnFace);
    EXPECT_EQ(Read->Glyph()->Width(), 4);
    EXPECT_EQ(Read->Glyph()->Pixel(1, 1), ColorToRGB(clGreen));
    // Loaded gave the button the glyph read.
    TParts P(Read);
    EXPECT_EQ(P.Button->Glyph()->Width(), 4);
    // Again has its own counter, so this covers the second read, binary in one of the rounds, and
    // not the change made on Form.
    EXPECT_EQ(Again.Changes, 0);
  }
}

}  // namespace

// The name strip speaks in the picker's font (the font of the form it sits in), as it is
// when the drop-down opens.
TEST_F(ColorPick, TheNameStripUsesThePickersFont) {
  // The host's font changes after the parts were built, so the strip can pass only by following
  // the change and not by keeping the font it was created with.
  Host.Font()->SetName("DejaVu Serif");
  Host.Font()->SetHeight(-13);
  // The host's font reaches the picker only while ParentFont is on; without it the checks below
  // would prove nothing.
  ASSERT_TRUE(Pick->ParentFont());
  Open();
  EXPECT_EQ(Parts->Name->Font()->Name(), "DejaVu Serif");
  EXPECT_EQ(Parts->Name->Font()->Height(), -13);
}
