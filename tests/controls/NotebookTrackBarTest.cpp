// Track bars, the page and the tabbed notebook, the group box, and a form holding every
// one of these controls in both form encodings.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QSlider>
#include <QTabBar>

#include <string>
#include <vector>

#include "platform/controls/Buttons.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TabNotBk.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/Streams.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;

// Checks track bars, page notebooks, tabbed notebooks and group boxes against the Qt widgets
// behind them, then puts them together with other controls in one form and sends it through the
// streaming code. The notebook tests follow the link between page names, page objects and the page
// shown, whether the program or the user makes the change. The last test reads AllControlsForm,
// checks the controls it yields, and compares rewritten text and binary byte for byte, so an edit
// to that text can also change the values expected there.
TEST(TrackBar, PositionStaysInTheRangeAndEachMoveFiresOnce) {
  TTrackBar T(nullptr);
  T.SetRange(0, 400);
  int Changes = 0;
  T.SetOnChange([&](TObject*) { ++Changes; });
  struct Step {
    int Set;
    int Position;
    // The running total after the step, not the step's own count.
    int Changes;
  };
  // Setting 150 again fires nothing, 500 is cut to 400 and -3 to 0. The event goes by the position
  // that results, not by the value asked for.
  const Step Steps[] = {{150, 150, 1}, {150, 150, 1}, {500, 400, 2}, {-3, 0, 3}};
  for (const Step& S : Steps) {
    T.SetPosition(S.Set);
    EXPECT_EQ(T.Position(), S.Position) << S.Set;
    EXPECT_EQ(Changes, S.Changes) << S.Set;
  }
  T.SetPosition(300);
  T.SetMax(200);  // the new range moves the position in: one change
  EXPECT_EQ(T.Position(), 200);
  // Three changes from the table, the fourth from going to 300, the fifth from the new maximum
  // pulling 300 down to 200.
  EXPECT_EQ(Changes, 5);
  auto* Q = static_cast<QSlider*>(WidgetOf(&T));
  EXPECT_EQ(Q->maximum(), 200);
  EXPECT_EQ(Q->value(), 200);
}

TEST(TrackBar, SettingsReachTheSlider) {
  TTrackBar T(nullptr);
  // All four settings are made before WidgetOf, so the slider has to receive them when it is made.
  T.SetTickStyle(tsNone);
  T.SetOrientation(trVertical);
  T.SetLineSize(3);
  T.SetPageSize(25);
  auto* Q = static_cast<QSlider*>(WidgetOf(&T));
  EXPECT_EQ(Q->tickPosition(), QSlider::NoTicks);
  EXPECT_EQ(Q->orientation(), Qt::Vertical);
  EXPECT_EQ(Q->singleStep(), 3);
  EXPECT_EQ(Q->pageStep(), 25);
}

TEST(Notebook, PagesAreLiveAndOnePageShows) {
  TForm Form(nullptr);
  auto* N = new TNotebook(&Form);
  N->SetParent(&Form);
  // A new notebook already has a page, so the one added below gets index 1.
  ASSERT_EQ(N->PageCount(), 1);
  EXPECT_EQ(N->ActivePage(), "Default");
  // The list of names is the way to make pages: adding a name creates a page with that caption,
  // parented to the notebook. It works the other way too, as a new caption shows up in the list.
  N->Pages()->Add("Checkbox options");
  ASSERT_EQ(N->PageCount(), 2);
  EXPECT_EQ(N->Page(1)->Caption(), "Checkbox options");
  EXPECT_EQ(N->Page(1)->Parent(), N);
  N->SetPageIndex(1);
  EXPECT_FALSE(N->Page(0)->Visible());
  EXPECT_TRUE(N->Page(1)->Visible());
  N->SetPageIndex(7);  // ignored
  EXPECT_EQ(N->PageIndex(), 1);
  N->Page(0)->SetCaption("None");
  EXPECT_EQ(N->Pages()->Strings(0), "None");
  N->Pages()->Move(1, 0);  // the shown page moves, and stays shown
  EXPECT_EQ(N->PageIndex(), 0);
  EXPECT_EQ(N->ActivePage(), "Checkbox options");
  // This is the page being shown. The notebook has to forget it and show the one that is left,
  // which now has index 0.
  delete N->Page(0);  // a page deleted by the program leaves the list
  EXPECT_EQ(N->Pages()->Count(), 1);
  EXPECT_EQ(N->ActivePage(), "None");
  EXPECT_TRUE(N->Page(0)->Visible());
}

TEST(TabbedNotebook, OnChangeMayRefuseAUserSwitchAndOnClickFollowsOne) {
  TForm Form(nullptr);
  auto* T = new TTabbedNotebook(&Form);
  T->SetParent(&Form);
  T->Pages()->SetCommaText("&Heading,Cont&ents,&Rows");
  // Makes the widget; the tab bar can be found only once it exists.
  T->Handle();
  auto* Tabs = WidgetOf(T)->findChild<QTabBar*>();
  ASSERT_NE(Tabs, nullptr);
  EXPECT_EQ(Tabs->count(), 3);
  // The tab keeps the ampersand that marks the accelerator letter.
  EXPECT_EQ(Tabs->tabText(1).toStdString(), "Cont&ents");
  // The handler captures this by reference, so flipping it later changes the answer without
  // setting a new handler.
  bool Allow = false;
  std::vector<std::string> Log;
  T->SetOnChange([&](TObject*, int NewTab, bool& AllowChange) {
    Log.push_back("change " + IntToStr(NewTab));
    AllowChange = Allow;
  });
  T->SetOnClick([&](TObject*) { Log.push_back("click " + IntToStr(T->PageIndex())); });
  Tabs->setCurrentIndex(2);  // as a click on the tab does
  EXPECT_EQ(T->PageIndex(), 0);
  // Qt has already moved the tab bar by the time the handler refuses, so the control must move it
  // back. Doing so must not raise OnChange again: the log below holds a single entry for the
  // refused switch.
  EXPECT_EQ(Tabs->currentIndex(), 0);
  Allow = true;
  Tabs->setCurrentIndex(2);
  EXPECT_EQ(T->PageIndex(), 2);
  EXPECT_TRUE(T->Page(2)->Visible());
  EXPECT_FALSE(T->Page(0)->Visible());
  // The refused attempt leaves only its "change 2". The accepted one logs the question and then
  // the click, and "click 2" shows that PageIndex is already the new page when OnClick runs.
  EXPECT_EQ(Log, (std::vector<std::string>{"change 2", "change 2", "click 2"}));
}

TEST(TabbedNotebook, AltAndTheAcceleratorLetterSelectsAPage) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 400, 300);
  auto* T = new TTabbedNotebook(&Form);
  T->SetParent(&Form);
  T->Pages()->SetCommaText("&Heading,Cont&ents,&Rows");
  auto* E = new TEdit(&Form);
  E->SetParent(T->Page(0));
  Form.Show();
  // A widget takes the keyboard focus only in an active window, so the form is shown and activated
  // before the edit is focused.
  QApplication::setActiveWindow(WidgetOf(&Form)->window());
  E->SetFocus();
  int Clicks = 0;
  T->SetOnClick([&](TObject*) { ++Clicks; });
  // R is the letter marked in "&Rows", the page at index 2. The key goes to the edit on page 0, so
  // the notebook must catch it although another control has the focus.
  QKeyEvent Down(QEvent::KeyPress, Qt::Key_R, Qt::AltModifier, "r");
  QApplication::sendEvent(WidgetOf(E), &Down);
  EXPECT_EQ(T->PageIndex(), 2);
  EXPECT_EQ(Clicks, 1);
  Form.Hide();
}

TEST(GroupBox, ShowsItsCaptionWithTheAccelerator) {
  TGroupBox G(nullptr);
  G.SetCaption("&Columns");
  EXPECT_EQ(static_cast<QGroupBox*>(WidgetOf(&G))->title().toStdString(), "&Columns");
}

// The round trip compares this text byte for byte, so indentation, property order and number
// format must stay as the converter writes them. The pages are objects without a name. TitleLabel
// and the form itself refer to ColumnNameMemo long before it appears, and both notebooks give
// their PageIndex ahead of the pages it counts, so those values can take effect only after the
// later objects are read. The empty string among the memo's lines is deliberate content: it makes
// the count 3.
const char* const AllControlsForm =
    "object EditColumnsDialog: TForm\n"
    "  Left = 0\n"
    "  Top = 0\n"
    "  Width = 480\n"
    "  Height = 420\n"
    "  ActiveControl = ColumnNameMemo\n"
    "  object TitleLabel: TLabel\n"
    "    Left = 170\n"
    "    Top = 350\n"
    "    Width = 30\n"
    "    Height = 13\n"
    "    Caption = '&Title'\n"
    "    FocusControl = ColumnNameMemo\n"
    "  end\n"
    "  object TitleBoldButton: TSpeedButton\n"
    "    Left = 210\n"
    "    Top = 346\n"
    "    Width = 23\n"
    "    Height = 22\n"
    "    Caption = 'B'\n"
    "    AllowAllUp = True\n"
    "    GroupIndex = 1\n"
    "    Down = True\n"
    "  end\n"
    "  object GroupBox2: TGroupBox\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 150\n"
    "    Height = 300\n"
    "    Caption = 'Columns'\n"
    "    object ColumnsListBox: TListBox\n"
    "      Left = 8\n"
    "      Top = 16\n"
    "      Width = 134\n"
    "      Height = 200\n"
    "      ParentFont = False\n"
    "      TabOrder = 0\n"
    "      Style = lbOwnerDrawFixed\n"
    "      ItemHeight = 13\n"
    "      Items.Strings = (\n"
    "        'Unit'\n"
    "        'Price')\n"
    "    end\n"
    "  end\n"
    "  object Tabs: TTabbedNotebook\n"
    "    Left = 164\n"
    "    Top = 8\n"
    "    Width = 300\n"
    "    Height = 330\n"
    "    TabOrder = 1\n"
    "    PageIndex = 1\n"
    "    object TTabPage\n"
    "      Left = 4\n"
    "      Top = 24\n"
    "      Width = 292\n"
    "      Height = 302\n"
    "      Caption = '&Heading'\n"
    "      object ColumnNameMemo: TMemo\n"
    "        Left = 8\n"
    "        Top = 8\n"
    "        Width = 150\n"
    "        Height = 40\n"
    "        TabOrder = 0\n"
    "        Lines.Strings = (\n"
    "          'Unit'\n"
    "          ''\n"
    "          'Price')\n"
    "        ScrollBars = ssVertical\n"
    "        WordWrap = False\n"
    "      end\n"
    "      object WidthSlider: TTrackBar\n"
    "        Left = 8\n"
    "        Top = 60\n"
    "        Width = 150\n"
    "        Height = 30\n"
    "        Enabled = False\n"
    "        TabOrder = 1\n"
    "        Max = 400\n"
    "        Position = 64\n"
    "        TickStyle = tsNone\n"
    "      end\n"
    "    end\n"
    "    object TTabPage\n"
    "      Left = 4\n"
    "      Top = 24\n"
    "      Width = 292\n"
    "      Height = 302\n"
    "      Caption = 'Cont&ents'\n"
    "      object ColumnClipStyleCombo: TComboBox\n"
    "        Left = 8\n"
    "        Top = 8\n"
    "        Width = 145\n"
    "        Height = 21\n"
    "        TabOrder = 0\n"
    "        Style = csDropDownList\n"
    "        DropDownCount = 3\n"
    "        Items.Strings = (\n"
    "          'csClip'\n"
    "          'csEllipsis'\n"
    "          'csWordWrap')\n"
    "        Text = 'csEllipsis'\n"
    "      end\n"
    "      object ControlOptionsNotebook: TNotebook\n"
    "        Left = 8\n"
    "        Top = 40\n"
    "        Width = 200\n"
    "        Height = 100\n"
    "        TabOrder = 1\n"
    "        PageIndex = 1\n"
    "        object TPage\n"
    "          Left = 0\n"
    "          Top = 0\n"
    "          Width = 200\n"
    "          Height = 100\n"
    "          Caption = 'Default'\n"
    "        end\n"
    "        object TPage\n"
    "          Left = 0\n"
    "          Top = 0\n"
    "          Width = 200\n"
    "          Height = 100\n"
    "          Caption = 'Checkbox options'\n"
    "          object CheckBoxChecked: TCheckBox\n"
    "            Left = 8\n"
    "            Top = 8\n"
    "            Width = 97\n"
    "            Height = 17\n"
    "            Caption = 'Checked'\n"
    "            TabOrder = 0\n"
    "          end\n"
    "        end\n"
    "      end\n"
    "    end\n"
    "  end\n"
    "end\n";

TEST(FormFile, EveryNewControlWithForwardReferencesRoundTripsBothEncodings) {
  TForm Form(nullptr);
  TStringStream In(AllControlsForm);
  ReadComponentFromStream(&In, &Form);
  // The form owns the controls however deeply they are nested, so they are looked up by name on
  // the form and not on their pages. The cast gives null for a missing name as well as for a wrong
  // class.
  auto* List = dynamic_cast<TListBox*>(Form.FindComponent("ColumnsListBox"));
  auto* Tabs = dynamic_cast<TTabbedNotebook*>(Form.FindComponent("Tabs"));
  auto* Memo = dynamic_cast<TMemo*>(Form.FindComponent("ColumnNameMemo"));
  auto* Slider = dynamic_cast<TTrackBar*>(Form.FindComponent("WidthSlider"));
  auto* Combo = dynamic_cast<TComboBox*>(Form.FindComponent("ColumnClipStyleCombo"));
  auto* Book = dynamic_cast<TNotebook*>(Form.FindComponent("ControlOptionsNotebook"));
  auto* Check = dynamic_cast<TCheckBox*>(Form.FindComponent("CheckBoxChecked"));
  auto* Label = dynamic_cast<TLabel*>(Form.FindComponent("TitleLabel"));
  auto* Bold = dynamic_cast<TSpeedButton*>(Form.FindComponent("TitleBoldButton"));
  // Has to stop the test, since the checks below use these pointers.
  ASSERT_TRUE(List && Tabs && Memo && Slider && Combo && Book && Check && Label && Bold);
  // References to a control that the form holds further down resolve once it is read.
  EXPECT_EQ(Label->FocusControl(), Memo);
  EXPECT_EQ(Form.ActiveControl(), Memo);
  EXPECT_TRUE(Bold->Down());
  EXPECT_TRUE(Bold->AllowAllUp());
  EXPECT_EQ(List->Style(), lbOwnerDrawFixed);
  EXPECT_EQ(List->ItemHeight(), 13);
  EXPECT_EQ(List->Items()->CommaText(), "Unit,Price");
  EXPECT_EQ(Tabs->PageCount(), 2);  // the form's pages replaced the default one
  EXPECT_EQ(Tabs->PageIndex(), 1);
  EXPECT_EQ(Tabs->ActivePage(), "Cont&ents");
  // Parent and owner differ here: the form finds the memo by name, but the memo sits on the first
  // page.
  EXPECT_EQ(Memo->Parent(), Tabs->Page(0));
  EXPECT_EQ(Memo->Lines()->Count(), 3);
  EXPECT_EQ(Memo->ScrollBars(), ssVertical);
  EXPECT_FALSE(Memo->WordWrap());
  EXPECT_EQ(Slider->Max(), 400);
  EXPECT_EQ(Slider->Position(), 64);
  EXPECT_EQ(Slider->TickStyle(), tsNone);
  // The form text gives no index: it follows from Text, as csEllipsis is the second item.
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_EQ(Combo->DropDownCount(), 3);
  EXPECT_EQ(Book->PageCount(), 2);
  EXPECT_EQ(Book->ActivePage(), "Checkbox options");
  EXPECT_EQ(Check->Parent(), Book->Page(1));
  EXPECT_TRUE(Book->Page(1)->Visible());
  EXPECT_FALSE(Book->Page(0)->Visible());

  // text -> binary -> text keeps every byte, of the form as written by hand and of the
  // form as the writer writes it; a form read from either encoding writes the same.
  auto TextToBinaryToText = [](const std::string& T) {
    TStringStream Text(T), Binary, Again;
    ObjectTextToBinary(&Text, &Binary);
    // Writing leaves the position at the end; without going back to the start there would be
    // nothing to read.
    Binary.SetPosition(0);
    ObjectBinaryToText(&Binary, &Again);
    return Again.DataString();
  };
  EXPECT_EQ(TextToBinaryToText(AllControlsForm), AllControlsForm);
  TStringStream Written;
  WriteComponentToStream(&Written, &Form, sofText);
  // The writer's text may differ from the handwritten one, so it is not compared with
  // AllControlsForm. It has to survive the conversion in its own right.
  EXPECT_EQ(TextToBinaryToText(Written.DataString()), Written.DataString());
  // A fresh form, so what it writes can come only from the stream and not from the first reading.
  TForm FromText(nullptr);
  TStringStream In2(Written.DataString());
  ReadComponentFromStream(&In2, &FromText);
  TStringStream Written2;
  WriteComponentToStream(&Written2, &FromText, sofText);
  EXPECT_EQ(Written2.DataString(), Written.DataString());
  TStringStream Binary;
  WriteComponentToStream(&Binary, &Form, sofBinary);
  Binary.SetPosition(0);
  TForm FromBinary(nullptr);
  ReadComponentFromStream(&Binary, &FromBinary);
  TStringStream Binary2;
  WriteComponentToStream(&Binary2, &FromBinary, sofBinary);
  // Binary is compared with binary: the form read back must write the very bytes it was read from.
  EXPECT_EQ(Binary2.DataString(), Binary.DataString());
}

}  // namespace
