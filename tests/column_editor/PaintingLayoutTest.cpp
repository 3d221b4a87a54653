// The layout read from the form resource, the captions measured against their controls,
// and the pixels of the column list's items and of the colour combos' swatches.

#include <QCoreApplication>

#include <algorithm>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "platform/graphics/Graphics.h"
#include "platform/streaming/TypInfo.h"

namespace coltest {

using namespace orvik;

namespace {

// A '&' is dropped and the character after it kept, so "&Rows" becomes "Rows" and "A && B" becomes
// "A & B". A '&' at the very end has nothing to mark and stays.
std::string WithoutAccel(const std::string& S) {
  std::string R;
  for (size_t I = 0; I < S.size(); ++I) {
    if (S[I] == '&' && I + 1 < S.size()) ++I;
    R += S[I];
  }
  return R;
}

// Nothing is drawn here, so a bitmap of 4 by 4 pixels is enough to get a canvas. The width depends
// on the font assigned to that canvas, not on the size of the bitmap.
int TextWidthIn(vcl::TFont* Font, const std::string& Text) {
  vcl::TBitmap B;
  B.SetSize(4, 4);
  B.Canvas()->Font()->Assign(Font);
  return B.Canvas()->TextWidth(Text);
}

// True when the three channels average below 128 (3 * 128 = 384). A pure red pixel sums to 255 and
// so counts as dark too, which matters to any scan for text beside a red swatch.
bool Dark(vcl::TColor C) { return (C & 0xFF) + ((C >> 8) & 0xFF) + ((C >> 16) & 0xFF) < 384; }

// Red is the low byte of a colour. White fails on its green and blue, black on its red, so only
// the swatch's fill passes.
bool Red(vcl::TColor C) {
  return (C & 0xFF) > 200 && ((C >> 8) & 0xFF) < 60 && ((C >> 16) & 0xFF) < 60;
}

// The leftmost and rightmost dark pixel in rows Top to Bottom - 1 of B; -1 when none.
std::pair<int, int> InkColumns(vcl::TBitmap& B, int Top, int Bottom) {
  int L = -1, R = -1;
  // The rows are clipped to the bitmap, so a range that sticks out above or below never asks for a
  // pixel that is not there.
  for (int Y = std::max(0, Top); Y < std::min(Bottom, B.Height()); ++Y)
    for (int X = 0; X < B.Width(); ++X)
      if (Dark(B.Pixel(X, Y))) {
        // L needs the test for -1 because no column is smaller than that; R can start at -1
        // because every column is larger.
        if (L < 0 || X < L) L = X;
        if (X > R) R = X;
      }
  return {L, R};
}

}  // namespace

TEST_F(DialogTest, TheLayoutHoldsItsSettingsAndBindsTheHandlersByName) {
  Open();
  EXPECT_EQ(D->Name(), "EditColumnsDialog");
  EXPECT_EQ(D->ClientWidth(), 472);
  EXPECT_EQ(D->ClientHeight(), 390);
  EXPECT_EQ(D->BorderStyle(), vcl::bsDialog);
  EXPECT_EQ(D->BorderIcons(), (vcl::TBorderIcons{vcl::biSystemMenu, vcl::biMinimize}));
  EXPECT_EQ(D->Position(), vcl::poScreenCenter);
  // A negative height is the character height without the internal leading. 8 points at 96 dots
  // per inch give 8 * 96 / 72 = 10.7, rounded to 11.
  EXPECT_EQ(D->Font()->Height(), -11);
  EXPECT_TRUE(D->GroupBox2->Font()->Style().Contains(vcl::fsBold));
  EXPECT_FALSE(D->ColumnsListBox->Font()->Style().Contains(vcl::fsBold));
  EXPECT_EQ(D->ColumnsListBox->Style(), vcl::lbOwnerDrawFixed);
  EXPECT_EQ(D->ColumnsListBox->ItemHeight(), 13);
  EXPECT_EQ(D->Tabs->PageCount(), 3);
  EXPECT_EQ(D->Tabs->Page(2)->Caption(), "&Rows");
  EXPECT_EQ(D->CancelButton->ModalResult(), vcl::mrCancel);
  EXPECT_TRUE(D->CancelButton->Cancel());
  EXPECT_EQ(D->WidthSlider->Max(), 400);
  EXPECT_EQ(D->WidthSlider->TickStyle(), vcl::tsNone);
  EXPECT_EQ(D->HeightSlider->Max(), 400);
  EXPECT_EQ(D->OddRowColorCombo->Style(), vcl::csOwnerDrawFixed);
  EXPECT_EQ(D->OddRowColorCombo->ItemHeight(), 16);
  EXPECT_TRUE(D->TitleFontNamesCombo->Sorted());
  EXPECT_EQ(D->ColumnClipStyleCombo->DropDownCount(), 3);
  EXPECT_EQ(D->ControlOptionsNotebook->PageCount(), 2);
  EXPECT_EQ(D->ControlOptionsNotebook->Parent(), D->ControlOptionsPanel);
  EXPECT_EQ(D->CheckBoxChecked->Parent(), D->ControlOptionsNotebook->Page(1));
  EXPECT_EQ(D->NoneSelectedLabel->Caption(), "None selected");
  EXPECT_EQ(D->CheckBoxOptionsLabel->Caption(), "CheckBox options");
  // The events are compared by the name of the bound method. That name does not always follow the
  // control: ColumnColorPick is bound to TitleColorPickChange, and a row colour combo to the
  // general DrawColorCombo.
  EXPECT_EQ(vcl::MethodName(D->ColumnsListBox->OnDrawItem()), "ColumnsListBoxDrawItem");
  EXPECT_EQ(vcl::MethodName(D->ColumnsListBox->OnEndDrag()), "ColumnsListBoxEndDrag");
  EXPECT_EQ(vcl::MethodName(D->EvenRowColorCombo->OnDrawItem()), "DrawColorCombo");
  EXPECT_EQ(vcl::MethodName(D->ColumnColorPick->OnChange()), "TitleColorPickChange");
  EXPECT_EQ(vcl::MethodName(D->HeightEdit->OnChange()), "Change");
  EXPECT_EQ(vcl::MethodName(D->OnShow()), "FormShow");
  // Every speed button without a caption shows a picture; the open button a second one
  // for its disabled look.
  for (int I = 0; I < D->ComponentCount(); ++I) {
    auto* B = dynamic_cast<vcl::TSpeedButton*>(D->Components(I));
    if (B != nullptr && B->Caption().empty()) {
      EXPECT_FALSE(B->Glyph()->Empty()) << B->Name();
    }
  }
  // The pictures lie side by side in one bitmap, so two of them 16 pixels wide make a glyph 32
  // wide.
  EXPECT_EQ(D->FileOpenButton->NumGlyphs(), 2);
  EXPECT_EQ(D->FileOpenButton->Glyph()->Width(), 32);
}

TEST_F(DialogTest, EveryCaptionFitsItsControlAndEveryControlItsParent) {
  Open();
  int TabsWidth = 0;
  // Each tab is reckoned as its caption without the accelerator mark plus 12 pixels of margin, and
  // the sum has to fit into one row.
  for (int I = 0; I < D->Tabs->PageCount(); ++I)
    TabsWidth += TextWidthIn(D->Tabs->Font(), WithoutAccel(D->Tabs->Page(I)->Caption())) + 12;
  EXPECT_LE(TabsWidth, D->Tabs->Width());
  for (int I = 0; I < D->ComponentCount(); ++I) {
    auto* C = dynamic_cast<vcl::TControl*>(D->Components(I));
    // Components that are no controls, and controls without a parent, have no client area to be
    // held against.
    if (C == nullptr || C->Parent() == nullptr) continue;
    SCOPED_TRACE(C->Name() + " '" + C->Caption() + "'");
    vcl::TWinControl* P = C->Parent();
    EXPECT_GE(C->Left(), 0);
    EXPECT_GE(C->Top(), 0);
    EXPECT_LE(C->Left() + C->Width(), P->ClientWidth());
    EXPECT_LE(C->Top() + C->Height(), P->ClientHeight());
    // Pages have passed the bounds checks above but are left out of the caption check: a tab
    // page's caption is drawn on its tab, which the sum of the tab widths covers.
    if (C->Caption().empty() || dynamic_cast<vcl::TTabPage*>(C) || dynamic_cast<vcl::TPage*>(C))
      continue;
    // The control's own font is used, since a bold caption needs more room than a plain one.
    const int W = TextWidthIn(C->Font(), WithoutAccel(C->Caption()));
    int Room = C->Width();
    // The control's frame or box takes its share before the text does: a button 75 pixels wide
    // leaves 65 for its caption, a check box of that width 53.
    if (dynamic_cast<vcl::TButton*>(C)) Room -= 10;
    else if (dynamic_cast<vcl::TCheckBox*>(C)) Room -= 22;
    else if (dynamic_cast<vcl::TGroupBox*>(C)) Room -= 16;
    else if (dynamic_cast<vcl::TSpeedButton*>(C)) Room -= 4;
    else if (dynamic_cast<vcl::TLabel*>(C)) {
      // A label takes the width of its text; it must not run into a neighbour.
      Room = P->ClientWidth() - C->Left();
      // The rectangle is built from the measured text and not from the label's stored width, so a
      // caption that has outgrown its label is still caught.
      const vcl::TRect Mine = vcl::Bounds(C->Left(), C->Top(), W, C->Height());
      for (int J = 0; J < P->ControlCount(); ++J) {
        vcl::TControl* O = P->Controls(J);
        // Hidden neighbours are passed over, as they cannot collide with the text on screen.
        if (O == C || !O->Visible()) continue;
        const vcl::TRect R = O->BoundsRect();
        // The comparisons are strict, so rectangles that merely touch do not overlap: a label
        // ending at 100 may stand against a control starting at 100.
        const bool Overlap = Mine.Left < R.Right && R.Left < Mine.Right && Mine.Top < R.Bottom &&
                             R.Top < Mine.Bottom;
        EXPECT_FALSE(Overlap) << "runs into " << O->Name();
      }
    }
    EXPECT_LE(W, Room);
  }
}

// The items are empty, so the only ink in a row is the number and its " - ". The rightmost dark
// pixel then belongs to the separator and the leftmost to the first digit.
TEST_F(DialogTest, ColumnItemsAlignTheirSeparatorsAndRightAlignTheNumbers) {
  Open();
  // A list of its own with ten thousand empty items, drawn by the dialog's handler.
  vcl::TForm F(nullptr);
  auto* L = new vcl::TListBox(&F);
  L->SetParent(&F);
  // Six rows of 13 pixels, with 4 more for the frame.
  L->SetBounds(0, 0, 160, 13 * 6 + 4);
  L->SetFont(D->ColumnsListBox->Font());
  L->SetStyle(vcl::lbOwnerDrawFixed);
  L->SetItemHeight(13);
  L->Items()->BeginUpdate();
  // With 10010 items there are still eleven from 9999 on, more than the six rows, so that item too
  // can be scrolled to the top.
  for (int I = 0; I < 10010; ++I) L->Items()->Add("");
  L->Items()->EndUpdate();
  L->SetOnDrawItem([this](vcl::TWinControl* C, int I, vcl::TRect R, vcl::TOwnerDrawState S) {
    D->ColumnsListBoxDrawItem(C, I, R, S);
  });
  F.Show();
  QCoreApplication::processEvents();  // the view lays its items out
  struct Ink {
    int Index, Left, Right;
  };
  std::vector<Ink> Seen;
  // One digit twice, then two, then four, so the text width stays about the same once and grows
  // twice.
  for (int Index : {0, 9, 99, 9999}) {
    L->SetTopIndex(Index);
    vcl::TBitmap B;
    B.SetSize(L->Width(), L->Height());
    L->PaintTo(&B);
    // The client area sits inside the frame: find the item's row through the first one.
    const vcl::TRect R = L->ItemRect(Index);
    // ItemRect counts from the client area but the bitmap includes the frame. With 82 pixels
    // outside and 78 inside, the shift is 2 and rows 0 to 12 become 2 to 14.
    const int Frame = (L->Height() - L->ClientHeight()) / 2;
    const auto [Left, Right] = InkColumns(B, R.Top + Frame, R.Bottom + Frame);
    ASSERT_GE(Left, 0) << Index << " top " << L->TopIndex() << " rect " << R.Top << ".."
                       << R.Bottom;
    Seen.push_back({Index, Left, Right});
  }
  for (const Ink& I : Seen) EXPECT_EQ(I.Right, Seen[0].Right) << "separator of " << I.Index;
  vcl::TFont* Font = L->Font();
  for (const Ink& I : Seen) {
    // Each number starts as far left of the first as its text is wider.
    const int Wider = TextWidthIn(Font, vcl::IntToStr(I.Index) + " - ") - TextWidthIn(Font, "0 - ");
    // One pixel of slack allows for digits whose ink starts at a slightly different place within
    // their width.
    EXPECT_NEAR(Seen[0].Left - I.Left, Wider, 1) << I.Index;
  }
  // The first pair is left out of this ordering, because 0 and 9 have one digit each and start at
  // about the same column.
  EXPECT_LT(Seen[3].Left, Seen[2].Left);
  EXPECT_LT(Seen[2].Left, Seen[1].Left);
}

TEST_F(DialogTest, AColourItemShowsAnOutlinedSwatchAndItsName) {
  Open();
  vcl::TForm F(nullptr);
  auto* C = new vcl::TComboBox(&F);
  C->SetParent(&F);
  C->SetBounds(0, 0, 160, 22);
  C->SetStyle(vcl::csOwnerDrawFixed);
  C->SetItemHeight(16);
  C->Items()->Assign(D->ColorNames());
  C->SetOnDrawItem([this](vcl::TWinControl* W, int I, vcl::TRect R, vcl::TOwnerDrawState S) {
    D->DrawColorCombo(W, I, R, S);
  });
  // The closed combo paints its selected item, so selecting the colour is what brings its swatch
  // into the bitmap. An unknown name would give -1, which the next line stops on.
  C->SetItemIndex(C->Items()->IndexOf("clRed"));
  ASSERT_GE(C->ItemIndex(), 0);
  vcl::TBitmap B;
  B.SetSize(C->Width(), C->Height());
  C->PaintTo(&B);
  int L = -1, R = -1, T = -1, Bo = -1;
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X)
      if (Red(B.Pixel(X, Y))) {
        if (L < 0 || X < L) L = X;
        if (X > R) R = X;
        // Rows are scanned from the top, so the first red pixel fixes T and the last one leaves
        // its row in Bo.
        if (T < 0) T = Y;
        Bo = Y;
      }
  ASSERT_GE(L, 0);
  // Corners (left + 1, top + 1) and (left + 16, bottom - 1), outline included: 13 pixels
  // of colour across, inside a black frame.
  EXPECT_EQ(R - L + 1, 13);
  // The rectangle leaves out its right edge: it covers columns left + 1 to left + 15, and the red
  // inside it left + 2 to left + 14. Columns L - 1 and R + 1 are therefore the frame. The mask
  // drops the top byte, so only the three channels are compared.
  for (int Y = T; Y <= Bo; ++Y) {
    EXPECT_EQ(B.Pixel(L - 1, Y) & 0xFFFFFF, 0) << Y;
    EXPECT_EQ(B.Pixel(R + 1, Y) & 0xFFFFFF, 0) << Y;
  }
  for (int X = L; X <= R; ++X) {
    EXPECT_EQ(B.Pixel(X, T - 1) & 0xFFFFFF, 0) << X;
    EXPECT_EQ(B.Pixel(X, Bo + 1) & 0xFFFFFF, 0) << X;
  }
  // The name starts 20 pixels right of the item's left edge (2 left of the frame).
  const int ItemLeft = L - 2;
  bool TextRight = false, InkInGap = false;
  for (int Y = T; Y <= Bo; ++Y) {
    // The scan starts at R + 2 because R + 1 is the black frame, which would count as ink. It
    // covers the four columns from left + 16 to left + 19.
    for (int X = R + 2; X < ItemLeft + 20; ++X) InkInGap = InkInGap || Dark(B.Pixel(X, Y));
    for (int X = ItemLeft + 20; X < ItemLeft + 60 && X < B.Width(); ++X)
      TextRight = TextRight || Dark(B.Pixel(X, Y));
  }
  EXPECT_FALSE(InkInGap);
  EXPECT_TRUE(TextRight);
}

// The colour picks' buttons show the drop-down arrow their layout stores.
TEST_F(DialogTest, TheColourPicksShowADropDownArrow) {
  Open();
  for (orvik::TColorPick* P : {D->TitleColorPick, D->ColumnColorPick}) {
    SCOPED_TRACE(P->Name());
    // The sizes are asserted first because the loop below reads exactly 16 by 16 pixels.
    ASSERT_EQ(P->Glyph()->Width(), 16);
    ASSERT_EQ(P->Glyph()->Height(), 16);
    int Ink = 0;
    for (int Y = 0; Y < 16; ++Y)
      for (int X = 0; X < 16; ++X) Ink += P->Glyph()->Pixel(X, Y) == 0 ? 1 : 0;
    EXPECT_EQ(Ink, 25) << "the arrow's black pixels";
  }
}

}  // namespace coltest
