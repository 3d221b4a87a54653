// Speed buttons, push buttons' Default, Cancel and ModalResult, label accelerators and
// the form features they rely on (keys offered to the form's controls, popup forms, the
// fixed dialog frame, title-bar buttons), with real Qt events sent to the widgets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Buttons.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/Streams.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;

// Drives buttons, labels and forms with QTest events sent to their widgets and checks the
// handlers, focus, pixels and streamed properties that result. Click and Key aim at one control;
// Activate must come after Show and before tests that rely on focus. The fixtures log each click
// as text, so one comparison checks which handlers ran and in what order. Further tests write
// forms to streams and read them back in both encodings. Popup tests send presses to the native
// window instead, since a press outside the popup has no widget of its own.
void Click(TControl* C, Qt::MouseButton Button = Qt::LeftButton) {
  QTest::mouseClick(WidgetOf(C), Button, Qt::NoModifier, QPoint(C->Width() / 2, C->Height() / 2));
}

// Offscreen windows become active only when asked; focus follows activation.
void Activate(TForm* F) {
  WidgetOf(F)->activateWindow();
  // A failed ASSERT leaves only this helper: the calling test is marked as failed but goes on.
  ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(F)));
}

void Key(TControl* C, Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) {
  QTest::keyClick(WidgetOf(C), K, M);
}

// A shown form holding two panels, each a parent of speed buttons; every click is logged
// with the Down state the handler saw.
class SpeedButtons : public ::testing::Test {
protected:
  void SetUp() override {
    Form.SetBounds(10, 10, 300, 200);
    // A braced list would copy the pointers. Through std::ref the loop variable binds to the
    // members themselves, so the assignment fills Left and Right.
    for (TPanel*& P : {std::ref(Left), std::ref(Right)}) {
      P = new TPanel(&Form);
      P->SetParent(&Form);
    }
    // Moves the second panel clear of the first, so that clicks in one cannot land in the other.
    Right->SetLeft(150);
    Form.Show();
    Activate(&Form);
  }
  TSpeedButton* Add(TPanel* Parent, int GroupIndex, const std::string& Name) {
    auto* B = new TSpeedButton(&Form);
    B->SetName(Name);
    B->SetParent(Parent);
    // The button already counts among the parent's controls, so the first sits at 25, the second
    // at 50 and so on, beside each other.
    B->SetLeft(Parent->ControlCount() * 25);
    B->SetGroupIndex(GroupIndex);
    B->SetOnClick([this](TObject* S) {
      auto* Self = static_cast<TSpeedButton*>(S);
      // Down is read inside the handler, so the log shows whether the state changed before or
      // after OnClick ran.
      Log.push_back(Self->Name() + (Self->Down() ? " down" : " up"));
    });
    return B;
  }
  TForm Form{nullptr};
  TPanel* Left = nullptr;
  TPanel* Right = nullptr;
  std::vector<std::string> Log;
};

TEST_F(SpeedButtons, AGroupIsPerParentAndAClickPutsTheButtonDownBeforeOnClick) {
  TSpeedButton* A = Add(Left, 1, "A");
  TSpeedButton* B = Add(Left, 1, "B");
  TSpeedButton* C = Add(Left, 2, "C");   // another group under the same parent
  TSpeedButton* D = Add(Right, 1, "D");  // the same index under another parent
  // A, C and D are all down at once, which shows three separate groups. The click on B may then
  // put up only A, the one that shares both its parent and its index.
  A->SetDown(true);
  C->SetDown(true);
  D->SetDown(true);
  Click(B);
  EXPECT_EQ(Log, (std::vector<std::string>{"B down"}));
  EXPECT_FALSE(A->Down());
  EXPECT_TRUE(B->Down());
  EXPECT_TRUE(C->Down());
  EXPECT_TRUE(D->Down());
  // Without AllowAllUp the down button stays down, and the click still fires.
  Click(B);
  EXPECT_TRUE(B->Down());
  // The state did not change, yet the second click is logged as well.
  EXPECT_EQ(Log.size(), 2u);
}

TEST_F(SpeedButtons, AllowAllUpLetsTheDownButtonGoUpAndAppliesToTheGroup) {
  TSpeedButton* A = Add(Left, 3, "A");
  TSpeedButton* B = Add(Left, 3, "B");
  // Set on one button and read from the other: the property belongs to the group as a whole.
  A->SetAllowAllUp(true);
  EXPECT_TRUE(B->AllowAllUp());
  Click(B);
  Click(B);
  // Both entries come from the same button: the first click puts it down and the second puts it
  // up, each before its handler runs.
  EXPECT_EQ(Log, (std::vector<std::string>{"B down", "B up"}));
  EXPECT_FALSE(A->Down());
  EXPECT_FALSE(B->Down());
}

TEST_F(SpeedButtons, WithoutAGroupTheButtonNeverStaysDown) {
  TSpeedButton* A = Add(Left, 0, "A");
  // Index 0 means no group, so the request is ignored, and the later click also finds the button
  // up in its handler.
  A->SetDown(true);
  EXPECT_FALSE(A->Down());
  Click(A);
  EXPECT_EQ(Log, (std::vector<std::string>{"A up"}));
}

TEST_F(SpeedButtons, DownFromCodeFiresNothingAndPutsTheOthersUp) {
  TSpeedButton* A = Add(Left, 1, "A");
  TSpeedButton* B = Add(Left, 1, "B");
  A->SetDown(true);
  B->SetDown(true);
  EXPECT_FALSE(A->Down());
  EXPECT_TRUE(B->Down());
  // The down button of a group without AllowAllUp cannot be put up alone.
  B->SetDown(false);
  EXPECT_TRUE(B->Down());
  // State changes from code must not call OnClick, or a handler that sets Down would trigger
  // itself or its neighbours.
  EXPECT_TRUE(Log.empty());
}

TEST_F(SpeedButtons, APressReleasedOutsideOrOnADisabledButtonIsNoClick) {
  TSpeedButton* A = Add(Left, 1, "A");
  QTest::mousePress(WidgetOf(A), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  // Five pixels beyond the right edge. The press began inside, so only the place of the release
  // keeps this from being a click.
  QTest::mouseRelease(WidgetOf(A), Qt::LeftButton, Qt::NoModifier, QPoint(A->Width() + 5, 5));
  A->SetEnabled(false);
  Click(A);
  EXPECT_TRUE(Log.empty());
  EXPECT_FALSE(A->Down());
}

TEST_F(SpeedButtons, NeverTakesTheFocus) {
  auto* Edit = new TEdit(&Form);
  Edit->SetParent(&Form);
  Edit->SetTop(100);
  Edit->SetFocus();
  TSpeedButton* A = Add(Left, 0, "A");
  Click(A);
  EXPECT_EQ(Log.size(), 1u);
  EXPECT_TRUE(Edit->Focused());
  // The policy keeps the toolkit from moving the focus on a click, so the edit is not left when a
  // button is used.
  EXPECT_EQ(WidgetOf(A)->focusPolicy(), Qt::NoFocus);
}

TEST_F(SpeedButtons, TheAcceleratorOfTheCaptionClicksIt) {
  TSpeedButton* A = Add(Left, 4, "A");
  A->SetAllowAllUp(true);
  A->SetCaption("&Bold");
  auto* Edit = new TEdit(&Form);
  Edit->SetParent(&Form);
  Edit->SetTop(100);
  Edit->SetFocus();
  // The key goes to the focused edit, which has no use for it; the form then offers it to the
  // button whose caption marks that letter.
  Key(Edit, Qt::Key_B, Qt::AltModifier);
  EXPECT_EQ(Log, (std::vector<std::string>{"A down"}));
  Key(Edit, Qt::Key_X, Qt::AltModifier);  // no button has it
  EXPECT_EQ(Log.size(), 1u);
}

TEST_F(SpeedButtons, NothingFiresOnceTheFormIsBeingDestroyed) {
  TSpeedButton* A = Add(Left, 0, "A");
  Form.Destroying();
  // Called directly, not through an event, so it is the button's own click that must stay silent
  // once its form is going.
  A->Click();
  EXPECT_TRUE(Log.empty());
}

// Renders a button and reads its pixels.
std::unique_ptr<TBitmap> Render(TControl* C) {
  auto B = std::make_unique<TBitmap>();
  // The control paints itself into the bitmap, so pixels are addressed in its own coordinates from
  // (0, 0) at the top left.
  C->PaintTo(B.get());
  return B;
}

TEST_F(SpeedButtons, PaintsARaisedFrameUpAndASunkenOneDown) {
  TSpeedButton* A = Add(Left, 1, "A");
  // With a size of 20 x 20 the bottom-right corner is pixel (19, 19), and (10, 10) lies on the
  // plain face.
  A->SetBounds(0, 0, 20, 20);
  struct Case {
    bool Down;
    TColor TopLeft, BottomRight;
  };
  // Light comes from the top left: the raised frame is bright there and dark opposite, the sunken
  // one the reverse. The up case has to come first, because the down button of a group without
  // AllowAllUp cannot be put up again.
  for (const Case& C :
       {Case{false, clBtnHighlight, clWindowFrame}, Case{true, clBtnShadow, clBtnHighlight}}) {
    A->SetDown(C.Down);
    auto B = Render(A);
    EXPECT_EQ(B->Pixel(0, 0), ColorToRGB(C.TopLeft)) << C.Down;
    EXPECT_EQ(B->Pixel(19, 19), ColorToRGB(C.BottomRight)) << C.Down;
    EXPECT_EQ(B->Pixel(10, 10), ColorToRGB(clBtnFace)) << C.Down;
  }
}

TEST_F(SpeedButtons, ADisabledGlyphIsDrawnGreyedAndTheGlyphIsACopy) {
  TSpeedButton* A = Add(Left, 0, "A");
  A->SetBounds(0, 0, 24, 24);
  // A 4 x 4 glyph: white (transparent, from the bottom-left pixel) around a red 2 x 2.
  TBitmap G;
  G.SetSize(4, 4);
  G.Canvas()->Brush()->SetColor(clWhite);
  G.Canvas()->FillRect(Rect(0, 0, 4, 4));
  G.Canvas()->Brush()->SetColor(clRed);
  // The right and bottom edges are excluded, so the red covers pixels 1 and 2 in each direction
  // and leaves a white border one pixel wide.
  G.Canvas()->FillRect(Rect(1, 1, 3, 3));
  // The button copies the bitmap here; the blue painted over G afterwards must not show up.
  A->SetGlyph(&G);
  G.Canvas()->Brush()->SetColor(clBlue);
  G.Canvas()->FillRect(Rect(0, 0, 4, 4));  // the button keeps what it was given
  // Centred: the glyph's top-left at (10, 10).
  auto Up = Render(A);
  // The 4 x 4 glyph starts at (24 - 4) / 2 = 10, so (11, 11) is its pixel (1, 1), which is red,
  // and (10, 10) is its white corner.
  EXPECT_EQ(Up->Pixel(11, 11), ColorToRGB(clRed));
  EXPECT_EQ(Up->Pixel(10, 10), ColorToRGB(clBtnFace));  // transparent
  A->SetEnabled(false);
  auto Off = Render(A);
  EXPECT_EQ(Off->Pixel(11, 11), ColorToRGB(clBtnShadow));
  // This is glyph pixel (3, 3), outside the red. It is bright because the engraving draws the
  // shape a second time, one pixel down and to the right, covering 2 to 3.
  EXPECT_EQ(Off->Pixel(13, 13), ColorToRGB(clBtnHighlight));  // the engraving's edge
  A->SetGlyph(nullptr);
  // Clearing leaves an empty bitmap, not a null pointer.
  EXPECT_TRUE(A->Glyph()->Empty());
}

// The glyphs of one form share its pixel budget: each is charged from its header before
// it is decoded, and the one that passes the budget fails the read, naming it.
TEST(SpeedButtonForm, GlyphsShareTheFormsPixelBudget) {
  TForm Written(nullptr);
  for (const char* Name : {"A", "B", "C"}) {
    auto* Button = new TSpeedButton(&Written);
    Button->SetName(Name);
    Button->SetParent(&Written);
    TBitmap G;
    // Each glyph costs 8 x 8 = 64 pixels, so the three together need 192.
    G.SetSize(8, 8);
    Button->SetGlyph(&G);
  }
  TMemoryStream Form;
  WriteComponentToStream(&Form, &Written, sofBinary);
  EXPECT_EQ(TReader::MaxFormPixels, int64_t{1} << 27);
  struct Case {
    int64_t Budget;
    // The budget may be used up exactly: 192 passes. With 191 the third glyph goes over, at 192,
    // and with 64 the second does, at 128.
    bool Reads;
  } Cases[] = {{192, true}, {191, false}, {64, false}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Budget);
    // The same stream serves every case and is left somewhere past its start by the case before.
    Form.SetPosition(0);
    TForm Into(nullptr);
    TReader Reader(&Form);
    // Must be set before reading starts, since glyphs are charged while the form is read.
    Reader.SetPixelBudget(C.Budget);
    try {
      Reader.ReadRootComponent(&Into);
      // Reached only when nothing was thrown, so a budget that should have failed is reported
      // here.
      EXPECT_TRUE(C.Reads);
      // C is the last glyph to be charged; its width shows that it was really loaded and not
      // skipped.
      EXPECT_EQ(dynamic_cast<TSpeedButton*>(Into.FindComponent("C"))->Glyph()->Width(), 8);
    } catch (const EReadError& E) {
      EXPECT_FALSE(C.Reads) << E.Message();
      EXPECT_NE(E.Message().find("the form's pictures take more than its budget of " +
                                 std::to_string(C.Budget) + " pixels"),
                std::string::npos)
          << E.Message();
    }
  }
}

// Both encodings: the group state arrives as written and is written back.
TEST(SpeedButtonForm, DownInAGroupIsReadAndWrittenInBothEncodings) {
  // A leaves out Down and B sets it inside a group, since without a group the state would not
  // hold. AllowAllUp, Flat and NumGlyphs differ from A, so a lost property shows.
  const char* const Text =
      "object F: TForm\n"
      "  object A: TSpeedButton\n"
      "    GroupIndex = 1\n"
      "    Caption = 'A'\n"
      "  end\n"
      "  object B: TSpeedButton\n"
      "    AllowAllUp = True\n"
      "    GroupIndex = 2\n"
      "    Down = True\n"
      "    Flat = True\n"
      "    NumGlyphs = 2\n"
      "  end\n"
      "end\n";
  for (TStreamOriginalFormat Format : {sofText, sofBinary}) {
    TStringStream TextIn(Text);
    TStringStream Source;
    // The binary form is made from the same text, so both passes describe an identical form.
    if (Format == sofBinary) ObjectTextToBinary(&TextIn, &Source);
    else Source.WriteString(Text);
    // Writing left the position at the end, and reading starts wherever the stream stands.
    Source.SetPosition(0);
    TForm F(nullptr);
    ReadComponentFromStream(&Source, &F);
    TStringStream Out;
    WriteComponentToStream(&Out, &F, Format);
    Out.SetPosition(0);
    TForm Again(nullptr);
    ReadComponentFromStream(&Out, &Again);
    // The first form shows that the source was read correctly, the second that nothing was lost in
    // writing it back.
    for (TForm* Read : {&F, &Again}) {
      auto* A = dynamic_cast<TSpeedButton*>(Read->FindComponent("A"));
      auto* B = dynamic_cast<TSpeedButton*>(Read->FindComponent("B"));
      ASSERT_TRUE(A && B);
      EXPECT_EQ(A->GroupIndex(), 1);
      EXPECT_FALSE(A->Down());
      EXPECT_EQ(A->Caption(), "A");
      EXPECT_TRUE(B->Down());
      EXPECT_TRUE(B->AllowAllUp());
      EXPECT_TRUE(B->Flat());
      EXPECT_EQ(B->NumGlyphs(), 2);
    }
  }
}

// A dialog: an edit, a Default OK button, a Cancel button and another button.
class DialogKeys : public ::testing::Test {
protected:
  void SetUp() override {
    Edit = new TEdit(&Form);
    Edit->SetParent(&Form);
    Ok = Button("&OK", 40, mrOk);
    Ok->SetDefault(true);
    Cancel = Button("Cancel", 70, mrCancel);
    Cancel->SetCancel(true);
    Other = Button("O&ther", 100, mrNone);
    // Shown only after the buttons have their roles and captions; Activate then makes the focus
    // calls of the tests effective.
    Form.Show();
    Activate(&Form);
  }
  TButton* Button(const std::string& Caption, int Top, int Result) {
    auto* B = new TButton(&Form);
    B->SetParent(&Form);
    B->SetTop(Top);
    B->SetCaption(Caption);
    B->SetModalResult(Result);
    // Caption is captured by value because the handler outlives this call. It is logged with its
    // '&', hence "&OK" and "O&ther" in the expectations.
    B->SetOnClick([this, Caption](TObject*) { Log.push_back(Caption); });
    return B;
  }
  TForm Form{nullptr};
  TEdit* Edit = nullptr;
  TButton *Ok = nullptr, *Cancel = nullptr, *Other = nullptr;
  std::vector<std::string> Log;
};

TEST_F(DialogKeys, EnterPressesTheDefaultButtonAndMovesTheFocusToIt) {
  int Exits = 0;
  Edit->SetOnExit([&](TObject*) { ++Exits; });
  Edit->SetFocus();
  Key(Edit, Qt::Key_Return);
  EXPECT_EQ(Log, (std::vector<std::string>{"&OK"}));
  // The focus moves to the button before it is pressed, so an edit that stores its text in OnExit
  // has done so when the button's handler runs.
  EXPECT_EQ(Exits, 1);  // the edit was left before the press
  EXPECT_EQ(Form.ModalResult(), mrOk);
}

TEST_F(DialogKeys, EnterPressesNothingWhenTheEditKeepsTheFocus) {
  // The edit refuses what was typed, as a handler does that checks it.
  Edit->SetOnExit([&](TObject*) { Edit->SetFocus(); });
  Edit->SetFocus();
  Key(Edit, Qt::Key_Return);
  EXPECT_TRUE(Log.empty());
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(Form.ModalResult(), mrNone);
}

TEST_F(DialogKeys, EnterOnAFocusedButtonPressesThatButton) {
  Other->SetFocus();
  // A focused button takes Enter for itself, ahead of the default button.
  Key(Other, Qt::Key_Return);
  EXPECT_EQ(Log, (std::vector<std::string>{"O&ther"}));
}

TEST_F(DialogKeys, EscapePressesTheCancelButtonEvenFromAButton) {
  Other->SetFocus();
  // Escape differs from Enter here: the focused button does not claim it, so it still reaches the
  // Cancel button.
  Key(Other, Qt::Key_Escape);
  EXPECT_EQ(Log, (std::vector<std::string>{"Cancel"}));
  EXPECT_EQ(Form.ModalResult(), mrCancel);
}

TEST_F(DialogKeys, AMemoTakesEnterAsALineBreak) {
  auto* M = new TMemo(&Form);
  M->SetParent(&Form);
  M->SetTop(130);
  M->SetFocus();
  QTest::keyClicks(WidgetOf(M), "a");
  Key(M, Qt::Key_Return);
  QTest::keyClicks(WidgetOf(M), "b");
  // The Enter was used up by the memo, which now has two lines, so it never got as far as the
  // default button.
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(M->Lines()->Count(), 2);
  Key(M, Qt::Key_Escape);  // Escape still cancels
  EXPECT_EQ(Log, (std::vector<std::string>{"Cancel"}));
}

TEST_F(DialogKeys, TheAcceleratorOfACaptionPressesItsButton) {
  Edit->SetFocus();
  // The letter after '&' counts, not the first one: "O&ther" answers to Alt+T.
  Key(Edit, Qt::Key_T, Qt::AltModifier);
  EXPECT_EQ(Log, (std::vector<std::string>{"O&ther"}));
}

TEST_F(DialogKeys, AHiddenOrDisabledDefaultButtonTakesNoKey) {
  // One button is disabled and the other hidden, so a single test covers both reasons for passing
  // over a button.
  Ok->SetEnabled(false);
  Cancel->SetVisible(false);
  Edit->SetFocus();
  Key(Edit, Qt::Key_Return);
  Key(Edit, Qt::Key_Escape);
  EXPECT_TRUE(Log.empty());
}

TEST(DialogKeysModal, EscapeEndsShowModalWithTheCancelButtonsResult) {
  TForm Form(nullptr);
  auto* Edit = new TEdit(&Form);
  Edit->SetParent(&Form);
  auto* Cancel = new TButton(&Form);
  Cancel->SetParent(&Form);
  Cancel->SetTop(40);
  Cancel->SetCancel(true);
  Cancel->SetModalResult(mrCancel);
  Form.SetActiveControl(Edit);
  // The key can only be sent once ShowModal's loop is running, so OnShow queues it. ShowModal then
  // returns the ModalResult that the Cancel button set.
  Form.SetOnShow([&](TObject*) { QTimer::singleShot(0, [&] { Key(Edit, Qt::Key_Escape); }); });
  EXPECT_EQ(Form.ShowModal(), mrCancel);
}

TEST(LabelAccelerator, AltWithTheMarkedLetterFocusesTheFocusControl) {
  TForm Form(nullptr);
  auto* First = new TEdit(&Form);
  First->SetParent(&Form);
  auto* Second = new TEdit(&Form);
  Second->SetParent(&Form);
  Second->SetTop(40);
  auto* L = new TLabel(&Form);
  L->SetParent(&Form);
  L->SetTop(80);
  L->SetCaption("&Name");
  // A label cannot take the focus itself; its accelerator passes it to this control.
  L->SetFocusControl(Second);
  Form.Show();
  Activate(&Form);
  First->SetFocus();
  Key(First, Qt::Key_N, Qt::AltModifier);
  EXPECT_TRUE(Second->Focused());
  First->SetFocus();
  // With the marking off, '&' is an ordinary character and the label no longer has an accelerator,
  // so the focus stays where it is.
  L->SetShowAccelChar(false);
  Key(First, Qt::Key_N, Qt::AltModifier);
  EXPECT_TRUE(First->Focused());
  // The reference is cleared when the control goes.
  delete Second;
  EXPECT_EQ(L->FocusControl(), nullptr);
  L->SetShowAccelChar(true);
  // The accelerator is active again but has no target, so the key must change nothing rather than
  // reach the deleted edit.
  Key(First, Qt::Key_N, Qt::AltModifier);
  EXPECT_TRUE(First->Focused());
}

TEST(LabelAccelerator, TheAmpersandTakesNoRoomAndIsShownOnlyWithoutShowAccelChar) {
  TLabel Marked(nullptr), Plain(nullptr), Raw(nullptr);
  Marked.SetCaption("&Name");
  Plain.SetCaption("Name");
  Raw.SetShowAccelChar(false);
  Raw.SetCaption("&Name");
  // Labels size themselves to their text, so equal widths mean the '&' is not measured. Raw shows
  // it and comes out wider.
  EXPECT_EQ(Marked.Width(), Plain.Width());
  EXPECT_GT(Raw.Width(), Plain.Width());
}

TEST(LabelAccelerator, FocusControlIsAReferenceInBothEncodings) {
  // The label names E before E itself appears, so the reference cannot be resolved on the spot and
  // has to wait until E has been read.
  const char* const Text =
      "object F: TForm\n"
      "  object L: TLabel\n"
      "    Caption = '&Name'\n"
      "    FocusControl = E\n"
      "  end\n"
      "  object E: TEdit\n"
      "    TabOrder = 0\n"
      "  end\n"
      "end\n";
  for (TStreamOriginalFormat Format : {sofText, sofBinary}) {
    TForm F(nullptr);
    TStringStream In(Text);
    ReadComponentFromStream(&In, &F);
    auto* L = dynamic_cast<TLabel*>(F.FindComponent("L"));
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(L->FocusControl(), F.FindComponent("E"));
    TStringStream Out;
    WriteComponentToStream(&Out, &F, Format);
    Out.SetPosition(0);
    TForm Again(nullptr);
    ReadComponentFromStream(&Out, &Again);
    // Compared with the edit of the same new form: the reference must be resolved again there, not
    // point back into the form that was written.
    EXPECT_EQ(dynamic_cast<TLabel*>(Again.FindComponent("L"))->FocusControl(),
              Again.FindComponent("E"));
  }
}

TEST(FormFeatures, BorderIconsAndTheFixedDialogFrame) {
  TForm Form(nullptr);
  Form.SetBorderStyle(bsDialog);
  // The maximize icon is left out, and the window must lack exactly that button.
  Form.SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize});
  Form.SetBounds(0, 0, 200, 150);
  Form.Show();
  const Qt::WindowFlags F = WidgetOf(&Form)->windowFlags();
  EXPECT_TRUE(F & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(F & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(F & Qt::WindowMaximizeButtonHint);
  // The fixed frame is made by setting the smallest and largest size to the current one, so the
  // user cannot drag it.
  EXPECT_EQ(WidgetOf(&Form)->minimumSize(), QSize(200, 150));
  EXPECT_EQ(WidgetOf(&Form)->maximumSize(), QSize(200, 150));
  Form.SetWidth(220);  // the program may still resize it
  // With both limits at 200 a plain resize would be held back, so setting the width has to move
  // the limits too.
  EXPECT_EQ(WidgetOf(&Form)->width(), 220);
  Form.SetBorderStyle(bsSizeable);
  // Going back to a sizeable border must lift the limit, or the window would keep its dialog size
  // as a minimum.
  EXPECT_EQ(WidgetOf(&Form)->minimumSize(), QSize(0, 0));
}

TEST(FormFeatures, BorderIconsAreWrittenAndReadInBothEncodings) {
  for (TStreamOriginalFormat Format : {sofText, sofBinary}) {
    TForm Form(nullptr);
    Form.SetName("F");
    Form.SetBorderIcons(TBorderIcons{biSystemMenu});
    TStringStream Out;
    WriteComponentToStream(&Out, &Form, Format);
    Out.SetPosition(0);
    TForm Again(nullptr);
    ReadComponentFromStream(&Out, &Again);
    EXPECT_EQ(Again.BorderIcons(), TBorderIcons{biSystemMenu});
  }
  TForm Plain(nullptr);
  Plain.SetName("P");
  TStringStream Out;
  WriteComponentToStream(&Out, &Plain, sofText);
  // A property at its default value is not written, so its name must not occur in the text at all.
  EXPECT_EQ(Out.DataString().find("BorderIcons"), std::string::npos);  // the default
}

TEST(FormFeatures, OnDeactivateFiresEachTimeTheFormLosesActivation) {
  TForm A(nullptr), B(nullptr);
  A.SetBounds(0, 0, 100, 100);
  B.SetBounds(200, 0, 100, 100);
  int Deactivations = 0;
  A.SetOnDeactivate([&](TObject*) { ++Deactivations; });
  A.Show();
  B.Show();
  Activate(&B);
  // Showing the forms may already have activated and deactivated A, so the rounds are counted from
  // here and not from zero.
  const int Before = Deactivations;
  for (int Round = 1; Round <= 2; ++Round) {
    Activate(&A);
    Activate(&B);
    EXPECT_EQ(Deactivations, Before + Round);
  }
}

TEST(FormFeatures, ScreenCentredAndTheActiveControlFocusedWhenShown) {
  TForm Form(nullptr);
  auto* A = new TEdit(&Form);
  A->SetParent(&Form);
  auto* B = new TEdit(&Form);
  B->SetParent(&Form);
  B->SetTop(30);
  // The second edit is chosen, so a form that simply focused its first control would fail the
  // test.
  Form.SetActiveControl(B);
  Form.SetPosition(poScreenCenter);
  Form.SetBounds(0, 0, 200, 100);
  int Shows = 0;
  Form.SetOnShow([&](TObject*) { ++Shows; });
  Form.Show();
  Activate(&Form);
  const TRect Area = Screen->WorkAreaRectAt(Point(0, 0));
  // Half of the space left over goes before the form: in an area 800 wide starting at 0, Left
  // would be (800 - 200) / 2 = 300.
  EXPECT_EQ(Form.Left(), Area.Left + (Area.Width() - 200) / 2);
  EXPECT_EQ(Form.Top(), Area.Top + (Area.Height() - 100) / 2);
  EXPECT_EQ(Shows, 1);
  EXPECT_TRUE(B->Focused());
}

// A popup form owned by a control: transient for the control's window, dismissed by a
// press outside it (through the window system) and by Escape, OnDeactivate first.
class PopupForm : public ::testing::Test {
protected:
  void SetUp() override {
    Main.SetBounds(50, 50, 300, 200);
    Anchor = new TPanel(&Main);
    Anchor->SetParent(&Main);
    // The owner is a control and not the main form; through it the popup finds the window it
    // belongs to, and hiding it closes the popup.
    Popup = new TForm(Anchor);
    // Set before the first Show, so that the window is made as a popup from the start.
    Popup->SetPopup(true);
    Popup->SetBorderStyle(bsNone);
    Popup->SetBounds(100, 100, 80, 60);
    Popup->SetOnDeactivate([this](TObject*) { ++Deactivations; });
    Main.Show();
    Popup->Show();
  }
  TForm Main{nullptr};
  TPanel* Anchor = nullptr;
  TForm* Popup = nullptr;
  int Deactivations = 0;
};

TEST_F(PopupForm, BelongsToTheWindowOfItsOwningControl) {
  ASSERT_TRUE(Popup->Visible());
  // The transient parent is a property of native windows, so both forms must have been shown
  // before it can be compared.
  EXPECT_EQ(WidgetOf(Popup)->windowHandle()->transientParent(), WidgetOf(&Main)->windowHandle());
  EXPECT_TRUE(WidgetOf(Popup)->windowFlags().testFlag(Qt::Popup));
}

TEST_F(PopupForm, APressOutsideDismissesIt) {
  // Sent to the native window and not to a widget, so that it takes the path of a real press.
  // Relative to the popup at (100, 100) this is (80, 80) on the screen, outside it but over the
  // main form.
  QTest::mouseClick(WidgetOf(Popup)->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(-20, -20));
  EXPECT_FALSE(Popup->Visible());
  EXPECT_EQ(Deactivations, 1);
}

TEST_F(PopupForm, APressInsideKeepsItOpen) {
  QTest::mouseClick(WidgetOf(Popup)->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(10, 10));
  EXPECT_TRUE(Popup->Visible());
  EXPECT_EQ(Deactivations, 0);
}

TEST_F(PopupForm, EscapeDismissesIt) {
  QTest::keyClick(WidgetOf(Popup), Qt::Key_Escape);
  EXPECT_FALSE(Popup->Visible());
  EXPECT_EQ(Deactivations, 1);
}

TEST_F(PopupForm, HidingTheOwningControlOrItsWindowClosesIt) {
  // The popup is a window of its own, so hiding the panel would not hide it by itself; the form
  // has to follow its owner.
  Anchor->Hide();
  EXPECT_FALSE(Popup->Visible());
  Anchor->Show();
  Popup->Show();
  ASSERT_TRUE(Popup->Visible());
  Main.Hide();
  EXPECT_FALSE(Popup->Visible());
}

TEST_F(PopupForm, WorksInsideAModalForm) {
  TForm Dialog(nullptr);
  Dialog.SetBounds(200, 200, 200, 150);
  auto* Owner = new TPanel(&Dialog);
  Owner->SetParent(&Dialog);
  // Owned by a panel of the modal dialog, so the popup counts as part of it and still gets input
  // while other windows are blocked.
  auto* Inner = new TForm(Owner);
  Inner->SetPopup(true);
  Inner->SetBounds(220, 260, 60, 60);
  auto* Target = new TPanel(Inner);
  Target->SetParent(Inner);
  // The panel fills the popup, so the press at (30, 30), the middle of its 60 x 60, must land on
  // it.
  Target->SetAlign(alClient);
  int Clicks = 0;
  Target->SetOnClick([&](TObject*) { ++Clicks; });
  Dialog.SetOnShow([&](TObject*) {
    QTimer::singleShot(0, [&] {
      Inner->Show();
      QTest::mouseClick(WidgetOf(Inner)->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        QPoint(30, 30));
      // Ends the modal loop whether or not the click arrived; the count afterwards tells.
      Dialog.SetModalResult(mrOk);
    });
  });
  EXPECT_EQ(Dialog.ShowModal(), mrOk);
  EXPECT_EQ(Clicks, 1);
}

}  // namespace
