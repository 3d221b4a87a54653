// The standard controls, dialogs' filters, message dialogs and reading forms from form
// files.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/controls/ComCtrls.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Grids.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Windows.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/Streams.h"
#include "platform/streaming/TypInfo.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;

// Setting the text from the program also sets it in the widget, and the widget's own change signal
// must not be counted as a second change.
TEST(Edit, OnChangeFiresOnceForEachChangeByProgramOrUser) {
  TForm Form(nullptr);
  auto* E = new TEdit(&Form);
  E->SetParent(&Form);
  int Changes = 0;
  E->SetOnChange([&](TObject*) { ++Changes; });
  E->SetText("abc");
  EXPECT_EQ(Changes, 1);
  // The same text again is no change, so the count stays at 1.
  E->SetText("abc");
  EXPECT_EQ(Changes, 1);
  auto* Q = static_cast<QLineEdit*>(WidgetOf(E));
  EXPECT_EQ(Q->text().toStdString(), "abc");
  Q->setFocus();
  // The cursor is at the end after the text was set, so the letter is appended and "abc" becomes
  // "abcd".
  Q->insert("d");  // as typing does
  EXPECT_EQ(E->Text(), "abcd");
  EXPECT_EQ(Changes, 2);
}

TEST(Button, ClickFiresOnClickAndSetsTheModalResultOfItsForm) {
  TForm Form(nullptr);
  auto* B = new TButton(&Form);
  B->SetParent(&Form);
  B->SetCaption("&OK");
  B->SetModalResult(mrOk);
  int Clicks = 0;
  B->SetOnClick([&](TObject*) { ++Clicks; });
  // ShowModal does not return until the form closes, so the click has to be arranged beforehand. A
  // zero timer started in OnShow runs once the event loop gets its turn, when the form is already
  // modal.
  Form.SetOnShow([&](TObject*) {
    QTimer::singleShot(0, [&] { static_cast<QPushButton*>(WidgetOf(B))->click(); });
  });
  // The call returns only because the click set a modal result; that value is what comes back.
  EXPECT_EQ(Form.ShowModal(), mrOk);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(static_cast<QPushButton*>(WidgetOf(B))->text().toStdString(), "&OK");
}

// The form owns all three controls, but by parent the button sits in Inner, Inner in Outer and
// Outer in the form. The result has to get past both panels, and the form need not be shown for
// that.
TEST(Button, ModalResultReachesTheFormThroughTheControlsBetween) {
  TForm Form(nullptr);
  auto* Outer = new TPanel(&Form);
  Outer->SetParent(&Form);
  auto* Inner = new TPanel(&Form);
  Inner->SetParent(Outer);
  auto* B = new TButton(&Form);
  B->SetParent(Inner);
  B->SetModalResult(mrCancel);
  B->Click();
  EXPECT_EQ(Form.ModalResult(), mrCancel);

  // Without a form above it the result goes nowhere.
  TPanel Lone(nullptr);
  auto* Orphan = new TButton(&Lone);
  Orphan->SetParent(&Lone);
  Orphan->SetModalResult(mrOk);
  // The topmost parent is a panel without a parent, so the search for a form must end there
  // quietly.
  EXPECT_NO_THROW(Orphan->Click());
}

// OnClick reports a change of the checked state, whether the program or the user made it. The
// second SetChecked(true) changes nothing and so fires nothing.
TEST(CheckBox, CheckedChangesFireOnClickOnce) {
  TForm Form(nullptr);
  auto* C = new TCheckBox(&Form);
  C->SetParent(&Form);
  int Clicks = 0;
  C->SetOnClick([&](TObject*) { ++Clicks; });
  C->SetChecked(true);
  C->SetChecked(true);
  EXPECT_EQ(Clicks, 1);
  auto* Q = static_cast<QCheckBox*>(WidgetOf(C));
  EXPECT_TRUE(Q->isChecked());
  Q->click();  // the user unticks it
  EXPECT_FALSE(C->Checked());
  EXPECT_EQ(Clicks, 2);
}

TEST(Panel, PaintsRaisedBevelAndLaysChildrenOutInside) {
  TPanel P(nullptr);
  P.SetBounds(0, 0, 30, 20);
  P.SetColor(clBtnFace);
  P.SetBorderWidth(2);
  auto* C = new TPanel(&P);
  // The alignment is set before there is a parent, so it has to take effect when SetParent is
  // called.
  C->SetAlign(alClient);
  C->SetParent(&P);
  // The inset of 3 is one pixel of bevel plus the border width of 2. In a panel of 30 by 20 this
  // leaves 3 to 27 across and 3 to 17 down.
  EXPECT_EQ(C->BoundsRect(), Rect(3, 3, 27, 17));
  TBitmap Bmp;
  // Hidden so that the child does not paint over the middle of the panel, where a pixel is checked
  // below.
  C->Hide();
  P.PaintTo(&Bmp);
  // A raised bevel is light at the top left and dark at the bottom right. It is one pixel wide, so
  // the pixel at 1, 1 already has the panel's colour.
  EXPECT_EQ(Bmp.Pixel(0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Bmp.Pixel(29, 19), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Bmp.Pixel(1, 1), ColorToRGB(clBtnFace));
  EXPECT_EQ(Bmp.Pixel(15, 10), ColorToRGB(clBtnFace));
}

// Bevels and borders up to the end of the int range paint what fits and leave no room
// for the caption; nothing in the sums overflows (the sanitizer build checks that).
TEST(Panel, BevelsAndBordersAtTheEndOfTheIntRangePaint) {
  const int Most = std::numeric_limits<int>::max();
  struct Case {
    int Bevel, Border;
    TBevelCut Inner;
  } Cases[] = {{Most, 0, bvNone}, {1, Most, bvNone}, {Most, Most, bvLowered}, {Most, Most, bvNone}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Bevel) + " / " + std::to_string(C.Border));
    TPanel P(nullptr);
    P.SetBounds(0, 0, 30, 20);
    P.SetCaption("Caption");
    P.SetBevelWidth(C.Bevel);
    P.SetBorderWidth(C.Border);
    P.SetBevelInner(C.Inner);
    TBitmap Bmp;
    P.PaintTo(&Bmp);
    EXPECT_EQ(Bmp.Pixel(0, 0), ColorToRGB(clBtnHighlight));
  }
}

// Text drawn in rectangles that span the int range, or are turned inside out at its ends.
TEST(DrawTextRange, RectanglesAtTheEndsOfTheIntRange) {
  const int Least = std::numeric_limits<int>::min(), Most = std::numeric_limits<int>::max();
  TBitmap Bmp;
  Bmp.SetSize(40, 20);
  const TRect Rects[] = {Rect(Least, Least, Most, Most), Rect(Most, Most, Least, Least),
                         Rect(Most - 1, 0, Most, 20), Rect(Least, 0, Least + 1, 20)};
  for (const TRect& R : Rects)
    for (uint32_t Flags :
         {DT_SINGLELINE | DT_VCENTER | DT_CENTER, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT,
          DT_WORDBREAK | DT_CENTER, DT_CALCRECT | DT_SINGLELINE, DT_NOCLIP | DT_RIGHT}) {
      TRect Into = R;
      DrawText(Bmp.Canvas()->Handle(), "Some &text\nand more", Into, Flags);
    }
}

// The peak of the resident memory, in KiB, since the last ResetPeakMemory.
long PeakMemoryKiB() {
  std::ifstream Status("/proc/self/status");
  std::string Key;
  while (Status >> Key) {
    if (Key == "VmHWM:") {
      long KiB = 0;
      Status >> KiB;
      return KiB;
    }
    std::getline(Status, Key);
  }
  return -1;
}
bool ResetPeakMemory() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

// A button or a combo box stored huge paints what can be seen, in memory bounded by what
// is seen (the styles cache a frame image of the control's whole size: 1.2 GB for this
// button): the peak of the paint stays far below a frame of the whole controls, and their
// frames are there.
TEST(NativeControls, StoredHugeTheyPaintWhatCanBeSeen) {
  TForm Form(nullptr);
  Form.SetClientWidth(300);
  Form.SetClientHeight(200);
  Form.SetColor(clBtnFace);
  auto* Button = new TButton(&Form);
  Button->SetParent(&Form);
  Button->SetBounds(10, 10, 75, 4000000);
  Button->SetCaption("OK");
  auto* Combo = new TComboBox(&Form);
  Combo->SetParent(&Form);
  Combo->SetBounds(150, 10, 100, 1000000);
  Form.Handle();
  TBitmap Warm;
  Form.PaintTo(&Warm);  // fonts and style caches of a first paint
  if (!ResetPeakMemory() || PeakMemoryKiB() < 0) GTEST_SKIP() << "no peak memory to read";
  const long Before = PeakMemoryKiB();
  TBitmap Bmp;
  Form.PaintTo(&Bmp);
  EXPECT_LT(PeakMemoryKiB() - Before, 100 * 1024);
  const TColor Face = Bmp.Pixel(5, 100);
  EXPECT_NE(Bmp.Pixel(10, 100), Face);
  EXPECT_NE(Bmp.Pixel(150, 100), Face);
}

TEST(StatusBar, SitsAlongTheBottom) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 200, 100);
  auto* S = new TStatusBar(&Form);
  S->SetParent(&Form);
  S->SetSimpleText("Ready");
  // The bar keeps its height of 19 and takes the full width, so its top is at 100 - 19 = 81.
  EXPECT_EQ(S->BoundsRect(), Rect(0, 81, 200, 100));
  TBitmap Bmp;
  S->PaintTo(&Bmp);
  // Column 150 lies well to the right of the short text, so the pixel shows the background.
  EXPECT_EQ(Bmp.Pixel(150, 10), ColorToRGB(clBtnFace));
}

// A filter is a row of description and mask pairs split by bars. Masks split by semicolons become
// a list split by spaces, and *.* becomes *. A description that already ends in its masks does not
// get them twice, but "Mixed (*.a)" names another mask and so gets (*.b) added. A description
// without masks matches everything, and an empty filter gives no entries.
TEST(Dialogs, FiltersConvertToNameFilters) {
  struct Case {
    const char* Filter;
    std::vector<std::string> Qt;
  };
  const Case Cases[] = {
      {"Text files (*.txt)|*.txt|All files (*.*)|*.*", {"Text files (*.txt)", "All files (*)"}},
      {"Data|*.csv;*.txt", {"Data (*.csv *.txt)"}},
      {"Pictures (*.bmp;*.png)|*.bmp;*.png", {"Pictures (*.bmp *.png)"}},
      {"Mixed (*.a)|*.b", {"Mixed (*.a) (*.b)"}},
      {"", {}},
      {"Odd", {"Odd (*)"}},
  };
  for (const Case& C : Cases) EXPECT_EQ(FilterToNameFilters(C.Filter), C.Qt) << C.Filter;
}

// With no display to show a dialog on, Execute must return at once as if cancelled, and leave the
// file name alone.
TEST(Dialogs, ExecuteWithoutADisplayReturnsFalseAndKeepsTheName) {
  TOpenDialog D(nullptr);
  D.SetFileName("/tmp/x.txt");
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.FileName(), "/tmp/x.txt");
  TSaveDialog S(nullptr);
  EXPECT_TRUE(S.Options().Contains(ofOverwritePrompt));
  EXPECT_FALSE(S.Execute());
}

TEST(Dialogs, MessageDlgGoesThroughTheMessageBox) {
  std::vector<std::string> Seen;
  Application->SetOnMessageBox(
      [&](const std::string& Text, const std::string& Caption, uint32_t F) {
        Seen.push_back(Caption + "|" + Text + "|" + IntToStr(static_cast<int>(F)));
        return IDNO;
      });
  EXPECT_EQ(MessageDlg("Save changes?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel}),
            mrNo);
  MessageDlg("Bad width", mtError, TMsgDlgButtons{mbOK});
  Application->SetOnMessageBox(nullptr);
  EXPECT_EQ(Seen, (std::vector<std::string>{
                      "Confirm|Save changes?|" + IntToStr(MB_YESNOCANCEL | MB_ICONQUESTION),
                      "Error|Bad width|" + IntToStr(MB_OK | MB_ICONERROR)}));
}

// Two objects are named Top and Name, like properties of the controls, so the reader must keep
// object names and property names apart. The shortcut 16463 is 16384 + 79, where 79 is the letter
// O, and it reads back as Ctrl+O.
const char* const FormText =
    "object MainForm: TForm\n"
    "  Left = 10\n"
    "  Top = 20\n"
    "  Caption = 'Orvik demo'\n"
    "  ClientHeight = 200\n"
    "  ClientWidth = 300\n"
    "  Color = clBtnFace\n"
    "  Position = poScreenCenter\n"
    "  object Top: TPanel\n"
    "    Left = 0\n"
    "    Top = 0\n"
    "    Width = 300\n"
    "    Height = 41\n"
    "    Align = alTop\n"
    "    BevelOuter = bvLowered\n"
    "    Caption = 'Head'\n"
    "    object Name: TEdit\n"
    "      Left = 8\n"
    "      Top = 8\n"
    "      Width = 100\n"
    "      Height = 21\n"
    "      Text = 'abc'\n"
    "      TabOrder = 0\n"
    "    end\n"
    "  end\n"
    "  object Status: TStatusBar\n"
    "    Left = 0\n"
    "    Top = 181\n"
    "    Width = 300\n"
    "    Height = 19\n"
    "    SimpleText = 'Ready'\n"
    "  end\n"
    "  object Menu: TMainMenu\n"
    "    object FileMenu: TMenuItem\n"
    "      Caption = '&File'\n"
    "      object OpenItem: TMenuItem\n"
    "        Caption = '&Open...'\n"
    "        ShortCut = 16463\n"
    "      end\n"
    "    end\n"
    "  end\n"
    "end\n";

TEST(FormFile, ReadsControlsIntoTheirParentsAndWritesThemBackTheSame) {
  TForm Form(nullptr);
  TStringStream In(FormText);
  ReadComponentFromStream(&In, &Form);
  EXPECT_EQ(Form.Name(), "MainForm");
  EXPECT_EQ(Form.Caption(), "Orvik demo");
  EXPECT_EQ(Form.Position(), poScreenCenter);
  auto* Top = dynamic_cast<TPanel*>(Form.FindComponent("Top"));
  auto* Name = dynamic_cast<TEdit*>(Form.FindComponent("Name"));
  auto* Status = dynamic_cast<TStatusBar*>(Form.FindComponent("Status"));
  auto* Open = dynamic_cast<TMenuItem*>(Form.FindComponent("OpenItem"));
  ASSERT_TRUE(Top && Name && Status && Open);
  EXPECT_EQ(Top->Parent(), &Form);
  EXPECT_EQ(Name->Parent(), Top);
  EXPECT_EQ(Name->Text(), "abc");
  EXPECT_EQ(Status->SimpleText(), "Ready");
  EXPECT_EQ(Top->BevelOuter(), bvLowered);
  EXPECT_EQ(ShortCutToText(Open->ShortCut()), "Ctrl+O");
  ASSERT_NE(Form.Menu(), nullptr);  // the form took the main menu it owns
  // The item's parent is the File item, whose own parent is the root item that the main menu
  // holds.
  EXPECT_EQ(Open->Parent()->Parent(), Form.Menu()->Items());

  // The two outputs are compared with each other and not with FormText, which is written by hand
  // and may list properties in another order than the writer does.
  TStringStream Out1;
  WriteComponentToStream(&Out1, &Form, sofText);
  TForm Again(nullptr);
  TStringStream In2(Out1.DataString());
  ReadComponentFromStream(&In2, &Again);
  TStringStream Out2;
  WriteComponentToStream(&Out2, &Again, sofText);
  EXPECT_EQ(Out1.DataString(), Out2.DataString());
  // Two outputs that both lacked the edit would still be equal, so its name and text are looked
  // for as well.
  EXPECT_NE(Out1.DataString().find("object Name: TEdit"), std::string::npos);
  EXPECT_NE(Out1.DataString().find("Text = 'abc'"), std::string::npos);
}

// The reader creates objects from the class names in a form file, so a class missing here could
// not be loaded from one.
TEST(FormFile, ClassesAreRegisteredByName) {
  for (const char* Name : {"TForm", "TPanel", "TLabel", "TButton", "TEdit", "TCheckBox",
                           "TStatusBar", "TMainMenu", "TMenuItem", "TOpenDialog", "TSaveDialog"})
    EXPECT_NE(GetClass(Name), nullptr) << Name;
  const TClassInfo* Info = GetClass("TButton");
  ASSERT_NE(Info, nullptr);
  // The list mixes plain values, an object (Font) and an event (OnClick), and all of them must be
  // found by name on the button's class.
  for (const char* Prop : {"Left", "Caption", "Font", "OnClick", "TabStop", "ModalResult"})
    EXPECT_NE(Info->FindProperty(Prop), nullptr) << Prop;
}

// Each class states its own defaults: a new instance writes none of them, a changed value
// is written.
TEST(FormFile, EachClassStoresWhatDiffersFromItsOwnDefault) {
  struct Case {
    const char* Class;
    const char* Prop;
    int64_t Changed;
  };
  const Case Cases[] = {
      {"TPanel", "Color", clWindow},     {"TPanel", "TabStop", 1},
      {"TEdit", "Color", clBtnFace},     {"TEdit", "TabStop", 0},
      {"TButton", "Color", clWindow},    {"TButton", "TabStop", 0},
      {"TCheckBox", "TabStop", 0},       {"TStringGrid", "Color", clBtnFace},
      {"TStringGrid", "TabStop", 0},     {"TLabel", "Visible", 0},
      {"TStatusBar", "Color", clWindow}, {"TForm", "Visible", 1},
      {"TForm", "ParentFont", 1},
  };
  TForm Root(nullptr);
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Class) + "." + C.Prop);
    const TClassInfo* Info = GetClass(C.Class);
    ASSERT_NE(Info, nullptr);
    TComponent* X = Info->CreateComponent(&Root);
    const TPropInfo* P = GetPropInfo(X, C.Prop);
    ASSERT_NE(P, nullptr);
    EXPECT_FALSE(IsStoredProp(X, *P));
    P->SetOrd(X, C.Changed);
    EXPECT_TRUE(IsStoredProp(X, *P));
    if (auto* F = dynamic_cast<TForm*>(X)) F->Hide();
  }
  // An edit's caption is its text, written once as Text.
  TEdit Edit(nullptr);
  Edit.SetText("abc");
  EXPECT_FALSE(IsStoredProp(&Edit, *GetPropInfo(&Edit, "Caption")));
  EXPECT_TRUE(IsStoredProp(&Edit, *GetPropInfo(&Edit, "Text")));
}

// The property lines of the object Name in a form text, without its children's.
std::string OwnLines(const std::string& Text, const std::string& Name) {
  std::istringstream In(Text);
  std::string Line, Result;
  bool Inside = false;
  while (std::getline(In, Line)) {
    const std::string Trimmed = Line.substr(std::min(Line.find_first_not_of(' '), Line.size()));
    if (Inside && (Trimmed.rfind("object ", 0) == 0 || Trimmed == "end")) break;
    if (Inside) Result += Trimmed + "\n";
    if (Trimmed.rfind("object " + Name + ":", 0) == 0) Inside = true;
  }
  return Result;
}

// Root written in Format, and the text form of what was written.
std::string Written(TComponent* Root, TStreamOriginalFormat Format, std::string* Text = nullptr) {
  TStringStream Out;
  WriteComponentToStream(&Out, Root, Format);
  if (Text && Format == sofText) *Text = Out.DataString();
  if (Text && Format == sofBinary) {
    TStringStream Bin(Out.DataString()), AsText;
    ObjectBinaryToText(&Bin, &AsText);
    *Text = AsText.DataString();
  }
  return Out.DataString();
}

void ReadInto(const std::string& Bytes, TForm* Form) {
  TStringStream In(Bytes);
  ReadComponentFromStream(&In, Form);
}

// A form file holds a label's Caption before its AutoSize and WordWrap: the label is fitted
// once it has been read, with all three known. One that does not size itself keeps the
// size it was stored with, a word-wrapped one that does keeps its width and takes the
// height of its lines, and one stored with any other size is fitted to its caption.
TEST(FormFile, ALabelIsFittedToItsCaptionOnceReadAndOnlyWhenItSizesItself) {
  const std::string Caption = "A caption long enough to break into several lines";
  const std::string Text =
      "object F: TForm\n"
      "  object Fixed: TLabel\n    Width = 280\n    Height = 40\n"
      "    Caption = '" +
      Caption +
      "'\n    AutoSize = False\n    WordWrap = True\n  end\n"
      "  object Wrapped: TLabel\n    Width = 60\n    Height = 5\n"
      "    Caption = '" +
      Caption +
      "'\n    WordWrap = True\n  end\n"
      "  object Fitted: TLabel\n    Width = 3\n    Height = 2\n"
      "    Caption = '" +
      Caption +
      "'\n  end\n"
      "end\n";
  // The sizes the labels take when made in code.
  TForm Made(nullptr);
  auto* Line = new TLabel(&Made);
  Line->SetParent(&Made);
  Line->SetCaption(Caption);
  auto* Lines = new TLabel(&Made);
  Lines->SetParent(&Made);
  Lines->SetWordWrap(true);
  Lines->SetWidth(60);
  Lines->SetCaption(Caption);
  ASSERT_GT(Lines->Height(), Line->Height());

  TForm F(nullptr);
  ReadInto(Text, &F);
  for (TStreamOriginalFormat Format : {sofText, sofBinary}) {
    SCOPED_TRACE(Format == sofText ? "read back from text" : "read back from binary");
    TForm Again(nullptr);
    ReadInto(Written(&F, Format), &Again);
    for (TForm* Form : {&F, &Again}) {
      auto* Fixed = dynamic_cast<TLabel*>(Form->FindComponent("Fixed"));
      auto* Wrapped = dynamic_cast<TLabel*>(Form->FindComponent("Wrapped"));
      auto* Fitted = dynamic_cast<TLabel*>(Form->FindComponent("Fitted"));
      ASSERT_TRUE(Fixed && Wrapped && Fitted);
      EXPECT_EQ(Fixed->BoundsRect(), Rect(0, 0, 280, 40));
      EXPECT_EQ(Wrapped->BoundsRect(), Rect(0, 0, 60, Lines->Height()));
      EXPECT_EQ(Fitted->BoundsRect(), Line->BoundsRect());
    }
  }
}

// A control that follows its parent's font stores none: read back, it follows the parent
// again. A control with a font of its own stores it, with ParentFont False; a form, which
// has no parent to follow, stores its font and no ParentFont.
TEST(FormFile, AFontIsStoredOnlyWhereItIsTheControlsOwn) {
  TForm F(nullptr);
  F.SetName("F");
  F.Font()->SetName("Serif");
  F.Font()->SetHeight(-15);
  auto* Follows = new TPanel(&F);
  Follows->SetName("Follows");
  Follows->SetParent(&F);
  auto* Own = new TPanel(&F);
  Own->SetName("Own");
  Own->SetParent(&F);
  Own->Font()->SetHeight(-20);
  for (TStreamOriginalFormat Format : {sofText, sofBinary}) {
    SCOPED_TRACE(Format == sofText ? "text" : "binary");
    std::string Text;
    const std::string Bytes = Written(&F, Format, &Text);
    EXPECT_EQ(OwnLines(Text, "Follows").find("Font"), std::string::npos) << Text;
    EXPECT_NE(OwnLines(Text, "Own").find("Font.Height = -20\n"), std::string::npos) << Text;
    EXPECT_NE(OwnLines(Text, "Own").find("ParentFont = False\n"), std::string::npos) << Text;
    EXPECT_NE(OwnLines(Text, "F").find("Font.Name = 'Serif'\n"), std::string::npos) << Text;
    EXPECT_EQ(OwnLines(Text, "F").find("ParentFont"), std::string::npos) << Text;

    TForm Again(nullptr);
    ReadInto(Bytes, &Again);
    auto* Follower = dynamic_cast<TPanel*>(Again.FindComponent("Follows"));
    auto* Owner = dynamic_cast<TPanel*>(Again.FindComponent("Own"));
    ASSERT_TRUE(Follower && Owner);
    EXPECT_FALSE(Again.ParentFont());
    EXPECT_EQ(Again.Font()->Name(), "Serif");
    EXPECT_TRUE(Follower->ParentFont());
    EXPECT_FALSE(Owner->ParentFont());
    EXPECT_EQ(Owner->Font()->Height(), -20);
    Again.Font()->SetHeight(-18);
    EXPECT_EQ(Follower->Font()->Height(), -18) << "it follows its parent again";
    EXPECT_EQ(Owner->Font()->Height(), -20);
  }
  // A form told to follow a parent it does not have keeps its font, and stores it.
  F.SetParentFont(true);
  std::string Text;
  TForm Again(nullptr);
  ReadInto(Written(&F, sofText, &Text), &Again);
  EXPECT_NE(OwnLines(Text, "F").find("Font.Name = 'Serif'\n"), std::string::npos) << Text;
  EXPECT_EQ(Again.Font()->Name(), "Serif");
  EXPECT_TRUE(Again.ParentFont());
}

// A control with a font of its own is read over its parent's font: a plain, black label in
// a bold, red group box writes its empty style and its default colour, and reads back
// plain and black. A font read over the defaults (the form's) or over a plain parent's
// writes no style or colour that is the default.
TEST(FormFile, AFontOfItsOwnReadsBackOverItsParentsFont) {
  TForm F(nullptr);
  F.SetName("F");
  auto* Box = new TGroupBox(&F);
  Box->SetName("Box");
  Box->SetParent(&F);
  Box->Font()->SetStyle(TFontStyles{fsBold});
  Box->Font()->SetColor(clRed);
  auto* Plain = new TLabel(&F);
  Plain->SetName("Plain");
  Plain->SetParent(Box);
  Plain->Font()->SetStyle(TFontStyles{});
  Plain->Font()->SetColor(clWindowText);
  auto* Big = new TLabel(&F);
  Big->SetName("Big");
  Big->SetParent(&F);
  Big->Font()->SetHeight(-20);
  for (TStreamOriginalFormat Format : {sofText, sofBinary}) {
    SCOPED_TRACE(Format == sofText ? "text" : "binary");
    std::string Text;
    const std::string Bytes = Written(&F, Format, &Text);
    EXPECT_NE(OwnLines(Text, "Plain").find("Font.Style = []\n"), std::string::npos) << Text;
    EXPECT_NE(OwnLines(Text, "Plain").find("Font.Color = clWindowText\n"), std::string::npos);
    for (const char* Name : {"F", "Big"}) {
      EXPECT_EQ(OwnLines(Text, Name).find("Font.Style"), std::string::npos) << Name;
      EXPECT_EQ(OwnLines(Text, Name).find("Font.Color"), std::string::npos) << Name;
    }

    TForm Again(nullptr);
    ReadInto(Bytes, &Again);
    auto* ReadBox = dynamic_cast<TGroupBox*>(Again.FindComponent("Box"));
    auto* ReadPlain = dynamic_cast<TLabel*>(Again.FindComponent("Plain"));
    ASSERT_TRUE(ReadBox && ReadPlain);
    EXPECT_EQ(ReadBox->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(ReadPlain->Font()->Style(), TFontStyles{});
    EXPECT_EQ(ReadPlain->Font()->Color(), clWindowText);
    EXPECT_EQ(Written(&Again, Format), Bytes);
  }
}

}  // namespace
