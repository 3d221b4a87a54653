// The standard controls, dialogs' filters, message dialogs and reading forms from form
// files.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

#include "platform/controls/ComCtrls.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Grids.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/Streams.h"
#include "platform/streaming/TypInfo.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;

TEST(Edit, OnChangeFiresOnceForEachChangeByProgramOrUser) {
  TForm Form(nullptr);
  auto* E = new TEdit(&Form);
  E->SetParent(&Form);
  int Changes = 0;
  E->SetOnChange([&](TObject*) { ++Changes; });
  E->SetText("abc");
  EXPECT_EQ(Changes, 1);
  E->SetText("abc");
  EXPECT_EQ(Changes, 1);
  auto* Q = static_cast<QLineEdit*>(WidgetOf(E));
  EXPECT_EQ(Q->text().toStdString(), "abc");
  Q->setFocus();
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
  Form.SetOnShow([&](TObject*) {
    QTimer::singleShot(0, [&] { static_cast<QPushButton*>(WidgetOf(B))->click(); });
  });
  EXPECT_EQ(Form.ShowModal(), mrOk);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(static_cast<QPushButton*>(WidgetOf(B))->text().toStdString(), "&OK");
}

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
  EXPECT_NO_THROW(Orphan->Click());
}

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
  C->SetAlign(alClient);
  C->SetParent(&P);
  EXPECT_EQ(C->BoundsRect(), Rect(3, 3, 27, 17));
  TBitmap Bmp;
  C->Hide();
  P.PaintTo(&Bmp);
  EXPECT_EQ(Bmp.Pixel(0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Bmp.Pixel(29, 19), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Bmp.Pixel(1, 1), ColorToRGB(clBtnFace));
  EXPECT_EQ(Bmp.Pixel(15, 10), ColorToRGB(clBtnFace));
}

TEST(StatusBar, SitsAlongTheBottom) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 200, 100);
  auto* S = new TStatusBar(&Form);
  S->SetParent(&Form);
  S->SetSimpleText("Ready");
  EXPECT_EQ(S->BoundsRect(), Rect(0, 81, 200, 100));
  TBitmap Bmp;
  S->PaintTo(&Bmp);
  EXPECT_EQ(Bmp.Pixel(150, 10), ColorToRGB(clBtnFace));
}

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
  Application->SetOnMessageBox([&](const std::string& Text, const std::string& Caption, uint32_t F) {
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
  EXPECT_EQ(Open->Parent()->Parent(), Form.Menu()->Items());

  TStringStream Out1;
  WriteComponentToStream(&Out1, &Form, sofText);
  TForm Again(nullptr);
  TStringStream In2(Out1.DataString());
  ReadComponentFromStream(&In2, &Again);
  TStringStream Out2;
  WriteComponentToStream(&Out2, &Again, sofText);
  EXPECT_EQ(Out1.DataString(), Out2.DataString());
  EXPECT_NE(Out1.DataString().find("object Name: TEdit"), std::string::npos);
  EXPECT_NE(Out1.DataString().find("Text = 'abc'"), std::string::npos);
}

TEST(FormFile, ClassesAreRegisteredByName) {
  for (const char* Name : {"TForm", "TPanel", "TLabel", "TButton", "TEdit", "TCheckBox",
                           "TStatusBar", "TMainMenu", "TMenuItem", "TOpenDialog", "TSaveDialog"})
    EXPECT_NE(GetClass(Name), nullptr) << Name;
  const TClassInfo* Info = GetClass("TButton");
  ASSERT_NE(Info, nullptr);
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
      {"TPanel", "Color", clWindow},      {"TPanel", "TabStop", 1},
      {"TEdit", "Color", clBtnFace},      {"TEdit", "TabStop", 0},
      {"TButton", "Color", clWindow},     {"TButton", "TabStop", 0},
      {"TCheckBox", "TabStop", 0},        {"TStringGrid", "Color", clBtnFace},
      {"TStringGrid", "TabStop", 0},      {"TLabel", "Visible", 0},
      {"TStatusBar", "Color", clWindow},  {"TForm", "Visible", 1},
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

}  // namespace
