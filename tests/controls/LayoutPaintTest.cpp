// Bounds, alignment, visibility and headless painting.

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;

// Checks where controls end up and what they paint, comparing the bounds a control reports with
// its Qt widget's geometry, and painting into bitmaps with no window shown. TCounted stands in for
// an ordinary custom control and counts its Resize calls, so a test can tell a real size change
// from a move or a repeated call. The tests build a form on the stack and hang heap controls on
// it; the form owns them, so nothing is deleted by hand except where deletion is what is tested.
// Some tests depend on whether the widget exists yet, and there the place of the WidgetOf call
// matters.
class TCounted : public TCustomControl {
public:
  explicit TCounted(TComponent* AOwner) : TCustomControl(AOwner) {}
  int Resizes = 0;
  void Resize() override {
    ++Resizes;
    TCustomControl::Resize();
  }
};

TEST(Bounds, SetBoundsMovesTheWidgetAndResizesOncePerRealChange) {
  TForm Form(nullptr);
  auto* C = new TCounted(&Form);
  C->SetParent(&Form);
  C->SetBounds(5, 6, 70, 80);
  EXPECT_EQ(C->Resizes, 1);
  EXPECT_EQ(WidgetOf(C)->geometry(), QRect(5, 6, 70, 80));
  C->SetBounds(5, 6, 70, 80);
  EXPECT_EQ(C->Resizes, 1);  // nothing changed
  C->SetLeft(9);
  EXPECT_EQ(C->Resizes, 1);  // a move is no resize
  EXPECT_EQ(WidgetOf(C)->geometry(), QRect(9, 6, 70, 80));
  C->SetWidth(71);
  EXPECT_EQ(C->Resizes, 2);
  // Rect takes edges where QRect takes a position and a size: left 9 plus width 71 gives right 80,
  // top 6 plus height 80 gives bottom 86.
  EXPECT_EQ(C->BoundsRect(), Rect(9, 6, 80, 86));
  // Negative extents are stored as zero, not kept and not refused.
  C->SetBounds(0, 0, -5, -1);
  EXPECT_EQ(C->Width(), 0);
  EXPECT_EQ(C->Height(), 0);
}

TEST(Bounds, WidgetsMadeLaterGetTheBoundsSetBefore) {
  TForm Form(nullptr);
  auto* C = new TCounted(&Form);
  C->SetBounds(3, 4, 50, 60);
  C->SetParent(&Form);
  EXPECT_FALSE(C->HandleAllocated());  // made with the form's window
  // Called for its side effect: asking for the form's widget makes the form's window, and the
  // child's widget along with it.
  WidgetOf(&Form);
  ASSERT_TRUE(C->HandleAllocated());
  EXPECT_EQ(WidgetOf(C)->geometry(), QRect(3, 4, 50, 60));
  EXPECT_EQ(WidgetOf(C)->parentWidget(), ContainerWidgetOf(&Form));
}

TEST(Bounds, BoundsBeyondTheToolkitsRangeAreKeptAndTheWidgetGetsThemClamped) {
  TForm Form(nullptr);
  auto* C = new TCounted(&Form);
  C->SetParent(&Form);
  WidgetOf(&Form);
  // The smallest int is written as a subtraction because 2147483648 does not fit an int as a
  // literal. The control keeps these extremes as set; only the widget's geometry is limited,
  // position and size alike, to QWIDGETSIZE_MAX.
  C->SetBounds(2147483647, -2147483647 - 1, 2147483647, 2147483647);
  EXPECT_EQ(C->Left(), 2147483647);
  EXPECT_EQ(C->Top(), -2147483647 - 1);
  EXPECT_EQ(C->Width(), 2147483647);
  EXPECT_EQ(WidgetOf(C)->geometry(),
            QRect(QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST(Align, ParentLaysOutTopBottomLeftRightClient) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 400, 300);
  // Size and alignment are set before the parent, so the control enters the form with the extent
  // that its alignment keeps: the height for top and bottom, the width for left and right.
  auto Make = [&](TAlign A, int W, int H) {
    auto* C = new TCounted(&Form);
    C->SetBounds(0, 0, W, H);
    C->SetAlign(A);
    C->SetParent(&Form);
    return C;
  };
  TControl* Top = Make(alTop, 10, 30);
  TControl* Bottom = Make(alBottom, 10, 20);
  TControl* Left = Make(alLeft, 50, 10);
  TControl* Right = Make(alRight, 40, 10);
  TControl* Client = Make(alClient, 1, 1);
  TControl* Free = Make(alNone, 11, 12);
  // In 400 by 300, top takes 30 and bottom 20 across the full width, leaving 30 to 280. Left and
  // right then take 50 and 40 of that band, and the client gets 50 to 360, whatever its own 1 by 1
  // size was.
  EXPECT_EQ(Top->BoundsRect(), Rect(0, 0, 400, 30));
  EXPECT_EQ(Bottom->BoundsRect(), Rect(0, 280, 400, 300));
  EXPECT_EQ(Left->BoundsRect(), Rect(0, 30, 50, 280));
  EXPECT_EQ(Right->BoundsRect(), Rect(360, 30, 400, 280));
  EXPECT_EQ(Client->BoundsRect(), Rect(50, 30, 360, 280));
  EXPECT_EQ(Free->BoundsRect(), Rect(0, 0, 11, 12));

  // The parent's resize lays the children out again.
  Form.SetBounds(0, 0, 500, 400);
  EXPECT_EQ(Bottom->BoundsRect(), Rect(0, 380, 500, 400));
  EXPECT_EQ(Client->BoundsRect(), Rect(50, 30, 460, 380));

  // A hidden control gives its room away; an aligned control's new height moves the rest.
  Left->Hide();
  // With the left control's 50 gone, the client starts at 0; its right edge stays at 500 - 40 =
  // 460.
  EXPECT_EQ(Client->BoundsRect(), Rect(0, 30, 460, 380));
  Top->SetHeight(50);
  EXPECT_EQ(Top->BoundsRect(), Rect(0, 0, 500, 50));
  EXPECT_EQ(Client->BoundsRect(), Rect(0, 50, 460, 380));
}

TEST(Align, TwoTopControlsStackInTheirOrder) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 200, 200);
  auto* A = new TCounted(&Form);
  A->SetBounds(0, 0, 10, 20);
  A->SetAlign(alTop);
  A->SetParent(&Form);
  auto* B = new TCounted(&Form);
  // B starts at 100, below A, so the order of the tops and the order of joining the form agree. B
  // keeps its height of 30 and lands right under A, from 20 to 50.
  B->SetBounds(0, 100, 10, 30);
  B->SetAlign(alTop);
  B->SetParent(&Form);
  EXPECT_EQ(A->BoundsRect(), Rect(0, 0, 200, 20));
  EXPECT_EQ(B->BoundsRect(), Rect(0, 20, 200, 50));
}

TEST(Parent, ChildrenListFollowsSetParentAndDestruction) {
  TForm Form(nullptr);
  auto* P = new TCustomControl(&Form);
  P->SetParent(&Form);
  auto* A = new TCounted(&Form);
  A->SetParent(P);
  ASSERT_EQ(P->ControlCount(), 1);
  EXPECT_EQ(P->Controls(0), A);
  A->SetParent(&Form);
  EXPECT_EQ(P->ControlCount(), 0);
  EXPECT_EQ(Form.ControlCount(), 2);
  EXPECT_THROW(P->Controls(0), EListError);
  EXPECT_THROW(Form.SetParent(P), EInvalidOperation);  // would make a cycle
  A->SetParent(P);
  // The form owns both P and A, while P is only A's parent. Deleting P takes A with it, and both
  // must leave the owner's list, hence two fewer. A must not be used after this.
  const int Owned = Form.ComponentCount();
  delete P;  // a windowed control deletes the controls it holds
  EXPECT_EQ(Form.ComponentCount(), Owned - 2);
  EXPECT_EQ(Form.ControlCount(), 0);
}

TEST(Parent, ParentFontFollowsUntilTheChildSetsItsOwn) {
  TForm Form(nullptr);
  auto* C = new TCounted(&Form);
  C->SetParent(&Form);
  Form.Font()->SetSize(14);
  EXPECT_EQ(C->Font()->Size(), 14);
  EXPECT_TRUE(C->ParentFont());
  // Changing one attribute cuts the whole font loose from the parent: the size stays at the 14 it
  // had followed to, and the form's later 20 no longer arrives.
  C->Font()->SetName("Serif");
  EXPECT_FALSE(C->ParentFont());
  Form.Font()->SetSize(20);
  EXPECT_EQ(C->Font()->Size(), 14);
}

TEST(Coordinates, ClientToScreenAndBack) {
  TForm Form(nullptr);
  Form.SetBounds(100, 50, 300, 200);
  auto* C = new TCounted(&Form);
  C->SetParent(&Form);
  C->SetBounds(10, 20, 50, 50);
  Form.Show();
  const TPoint S = C->ClientToScreen(Point(3, 4));
  // The same spot seen from the form: the child sits at (10, 20), so its (3, 4) is the form's (13,
  // 24).
  const TPoint F = Form.ClientToScreen(Point(13, 24));
  EXPECT_EQ(S, F);
  EXPECT_EQ(C->ScreenToClient(S), Point(3, 4));
}

// The base custom control fills itself with Color; PaintTo paints it with no window.
TEST(Painting, PaintToFillsWithColor) {
  TCustomControl C(nullptr);
  C.SetBounds(0, 0, 12, 7);
  C.SetColor(clRed);
  TBitmap Bmp;
  C.PaintTo(&Bmp);
  // PaintTo gives the empty bitmap the control's size, so (11, 6) is its last pixel.
  ASSERT_EQ(Bmp.Width(), 12);
  ASSERT_EQ(Bmp.Height(), 7);
  EXPECT_EQ(Bmp.Pixel(0, 0), clRed);
  EXPECT_EQ(Bmp.Pixel(11, 6), clRed);
  C.SetColor(clWindow);
  C.PaintTo(&Bmp);
  // clWindow is a system colour; the bitmap holds the actual RGB value, so the expectation has to
  // be resolved first.
  EXPECT_EQ(Bmp.Pixel(5, 3), ColorToRGB(clWindow));
}

TEST(Painting, PaintToPaintsChildrenAtTheirPlace) {
  class TSquare : public TCustomControl {
  public:
    using TCustomControl::TCustomControl;
    void Paint() override {
      Canvas()->Brush()->SetColor(clBlue);
      // The right and bottom edges are exclusive, so this fills pixels 0 and 1 both ways. Placed
      // at (5, 6) in the parent, that is 5 to 6 across and 6 to 7 down.
      Canvas()->FillRect(Rect(0, 0, 2, 2));
    }
  };
  TCustomControl Outer(nullptr);
  Outer.SetBounds(0, 0, 20, 20);
  Outer.SetColor(clLime);
  auto* In = new TSquare(&Outer);
  In->SetParent(&Outer);
  In->SetBounds(5, 6, 4, 4);
  auto* Hidden = new TSquare(&Outer);
  Hidden->SetParent(&Outer);
  Hidden->SetBounds(15, 15, 4, 4);
  Hidden->Hide();
  TBitmap Bmp;
  Outer.PaintTo(&Bmp);
  EXPECT_EQ(Bmp.Pixel(4, 6), clLime);
  EXPECT_EQ(Bmp.Pixel(5, 6), clBlue);
  EXPECT_EQ(Bmp.Pixel(6, 7), clBlue);
  EXPECT_EQ(Bmp.Pixel(7, 8), clLime);  // the square paints only its corner
  // The hidden square would have turned this pixel blue had it been painted.
  EXPECT_EQ(Bmp.Pixel(15, 15), clLime);
}

TEST(Painting, PaintToOfAFormPaintsItsColorAndChildren) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 40, 30);
  Form.SetColor(clYellow);
  auto* C = new TCustomControl(&Form);
  C->SetParent(&Form);
  C->SetBounds(10, 10, 5, 5);
  C->SetColor(clNavy);
  TBitmap Bmp;
  Form.PaintTo(&Bmp);
  EXPECT_EQ(Bmp.Pixel(1, 1), clYellow);
  EXPECT_EQ(Bmp.Pixel(12, 12), clNavy);
}

}  // namespace
