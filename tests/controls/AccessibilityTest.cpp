// What a screen reader reads of the controls: each control's role, its name (the caption
// without '&', the caption of the label that focuses it, or its Name), its description
// (the Hint) and its state.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>

#include <string>

#include "platform/controls/Buttons.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TabNotBk.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;

// Checks what a screen reader would be told, by asking Qt's accessibility interface of a control's
// widget for its role, name, description, value and state. The fixture uses Make to fill one form
// with controls and shows it before each test; Iface then leads from a control to its interface.
// Tests change controls through their own setters and query again, so they also check that answers
// follow the current state of the control.
QAccessibleInterface* Iface(TControl* C) {
  return QAccessible::queryAccessibleInterface(WidgetOf(C));
}

// The form is both owner and parent: the owner frees the control, the parent gives it a place in
// the window. Only the top is set, so callers space the controls by hand.
template <class T>
T* Make(TForm* Form, const char* Name, int Top) {
  auto* C = new T(Form);
  C->SetName(Name);
  C->SetParent(Form);
  C->SetTop(Top);
  return C;
}

class Accessibility : public ::testing::Test {
protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetName("Dialog");
    Form->SetCaption("Settings");
    Form->SetBounds(0, 0, 400, 600);
    NameLabel = Make<TLabel>(Form, "NameLabel", 0);
    NameLabel->SetCaption("&Name:");
    NameEdit = Make<TEdit>(Form, "NameEdit", 20);
    NameEdit->SetText("Orvik");
    NameEdit->SetHint("The name of the grid");
    // This link gives the edit the label's caption as its accessible name; without it the edit
    // would answer with its own Name, as PlainEdit does.
    NameLabel->SetFocusControl(NameEdit);
    PlainEdit = Make<TEdit>(Form, "PlainEdit", 50);
    Ok = Make<TButton>(Form, "OKButton", 80);
    Ok->SetCaption("&OK");
    Check = Make<TCheckBox>(Form, "WrapCheck", 110);
    // "&w" marks the accelerator and "&&" stands for one literal ampersand, so the name read is
    // "Word wrap & clip".
    Check->SetCaption("Word &wrap && clip");
    Notes = Make<TMemo>(Form, "NotesMemo", 140);
    Combo = Make<TComboBox>(Form, "FontCombo", 200);
    List = Make<TListBox>(Form, "ItemsList", 230);
    Slider = Make<TTrackBar>(Form, "SizeSlider", 300);
    Bold = Make<TSpeedButton>(Form, "BoldButton", 350);
    Bold->SetHint("Bold");
    // A speed button stays down only in a group with a nonzero index, and the state test needs it
    // to stay down.
    Bold->SetGroupIndex(1);
    Bold->SetAllowAllUp(true);
    Panel = Make<TPanel>(Form, "SamplePanel", 380);
    Panel->SetCaption("A");
    Status = Make<TStatusBar>(Form, "Status", 420);
    Status->SetSimpleText("Ready");
    Form->Show();
  }
  // The controls go with the form that owns them, so none of the pointers below is deleted
  // separately.
  void TearDown() override { delete Form; }
  TForm* Form = nullptr;
  TLabel* NameLabel = nullptr;
  TEdit *NameEdit = nullptr, *PlainEdit = nullptr;
  TButton* Ok = nullptr;
  TCheckBox* Check = nullptr;
  TMemo* Notes = nullptr;
  TComboBox* Combo = nullptr;
  TListBox* List = nullptr;
  TTrackBar* Slider = nullptr;
  TSpeedButton* Bold = nullptr;
  TPanel* Panel = nullptr;
  TStatusBar* Status = nullptr;
};

TEST_F(Accessibility, EveryControlHasItsRoleAndName) {
  struct Case {
    TControl* Control;
    QAccessible::Role Role;
    const char* Name;
    const char* Description;
  };
  // The rows hold the fixture's pointers, so the table can only be built inside the test, after
  // SetUp has run.
  const Case Cases[] = {
      {Form, QAccessible::Window, "Settings", ""},
      {NameLabel, QAccessible::StaticText, "Name:", ""},
      {NameEdit, QAccessible::EditableText, "Name:", "The name of the grid"},  // its label's
      {PlainEdit, QAccessible::EditableText, "PlainEdit", ""},                 // its Name
      {Ok, QAccessible::Button, "OK", ""},
      {Check, QAccessible::CheckBox, "Word wrap & clip", ""},
      {Notes, QAccessible::EditableText, "NotesMemo", ""},
      {Combo, QAccessible::ComboBox, "FontCombo", ""},
      {List, QAccessible::List, "ItemsList", ""},
      {Slider, QAccessible::Slider, "SizeSlider", ""},
      {Bold, QAccessible::Button, "Bold", "Bold"},  // no caption: its hint
      {Panel, QAccessible::Pane, "A", ""},
      {Status, QAccessible::StatusBar, "Ready", ""},
  };
  for (const Case& C : Cases) {
    // The loop shares its checks, so the trace names the control whose row failed.
    SCOPED_TRACE(C.Control->Name());
    QAccessibleInterface* I = Iface(C.Control);
    ASSERT_NE(I, nullptr);
    EXPECT_EQ(I->role(), C.Role);
    EXPECT_EQ(I->text(QAccessible::Name).toStdString(), C.Name);
    EXPECT_EQ(I->text(QAccessible::Description).toStdString(), C.Description);
  }
}

// A control that the platform does not know describes itself; nothing else is asked.
class TToggleTile : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  bool On = false;
  void DescribeAccessible(TAccessibleDescription& D) const override {
    // The base fills in the general part first; the lines after it replace only what is special to
    // this control, so the order matters.
    TCustomControl::DescribeAccessible(D);
    D.Role = arButton;
    D.CaptionNames = true;
    D.Checkable = true;
    // On is read at each call, so a plain assignment to it shows in the next query without any
    // notification.
    D.Checked = On;
    D.Value = On ? "on" : "off";
  }
};

TEST_F(Accessibility, RolesAndStatesComeFromTheControlsOwnDescription) {
  auto* Tile = Make<TToggleTile>(Form, "Tile", 460);
  Tile->SetCaption("&Grid lines");
  auto* Tabs = Make<TTabbedNotebook>(Form, "Tabs", 480);
  auto* Book = Make<TNotebook>(Form, "Book", 500);
  Application->ProcessMessages();
  QAccessibleInterface* I = Iface(Tile);
  ASSERT_NE(I, nullptr);
  EXPECT_EQ(I->role(), QAccessible::Button);
  EXPECT_EQ(I->text(QAccessible::Name), "Grid lines");
  EXPECT_EQ(I->text(QAccessible::Value), "off");
  EXPECT_TRUE(I->state().checkable);
  EXPECT_FALSE(I->state().checked);
  // The interface fetched earlier is used again on purpose: it must give the new state rather than
  // one remembered from its creation.
  Tile->On = true;
  EXPECT_TRUE(I->state().checked);
  EXPECT_EQ(I->text(QAccessible::Value), "on");

  EXPECT_EQ(Iface(Tabs)->role(), QAccessible::Grouping);
  // Page(0) is used below, so a notebook without pages must stop the test here. A new one starts
  // with a page named "Default".
  ASSERT_GT(Tabs->PageCount(), 0);
  EXPECT_EQ(Iface(Tabs->Page(0))->role(), QAccessible::PropertyPage);
  EXPECT_EQ(Iface(Tabs->Page(0))->text(QAccessible::Name), "Default");
  EXPECT_EQ(Iface(Book)->role(), QAccessible::Grouping);

  // A dialog's window; the part of a form's window below its menu bar is a client area.
  auto* Box = new TForm(nullptr);
  Box->SetBorderStyle(bsDialog);
  Box->Show();
  EXPECT_EQ(Iface(Box)->role(), QAccessible::Dialog);
  // The form's own widget and the widget its children sit in are two objects with different roles:
  // Dialog for the first, Client for this one.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(ContainerWidgetOf(Box))->role(),
            QAccessible::Client);
  // Box has no owner and TearDown deletes only Form, so it must be freed here.
  delete Box;
}

TEST_F(Accessibility, NamesFollowCaptionsLabelsAndNames) {
  // A caption changed after the widget was made, a label's caption, a label pointed
  // elsewhere and a new Name are all read anew.
  Ok->SetCaption("&Apply");
  EXPECT_EQ(Iface(Ok)->text(QAccessible::Name), "Apply");
  NameLabel->SetCaption("&Title:");
  EXPECT_EQ(Iface(NameEdit)->text(QAccessible::Name), "Title:");
  // Moving the link changes two names at once: NameEdit falls back to its Name, and PlainEdit
  // takes over the label's caption.
  NameLabel->SetFocusControl(PlainEdit);
  EXPECT_EQ(Iface(NameEdit)->text(QAccessible::Name), "NameEdit");
  EXPECT_EQ(Iface(PlainEdit)->text(QAccessible::Name), "Title:");
  Combo->SetName("SizeCombo");
  EXPECT_EQ(Iface(Combo)->text(QAccessible::Name), "SizeCombo");
  Status->SetSimpleText("Saved");
  EXPECT_EQ(Iface(Status)->text(QAccessible::Name), "Saved");
  // The typed text of an edit is its value, never its name.
  PlainEdit->SetText("typed");
  EXPECT_EQ(Iface(PlainEdit)->text(QAccessible::Name), "Title:");
}

TEST_F(Accessibility, StatesFollowTheControls) {
  EXPECT_FALSE(Iface(Bold)->state().checked);
  EXPECT_TRUE(Iface(Bold)->state().checkable);
  // Being down is reported twice, as checked and as pressed.
  Bold->SetDown(true);
  EXPECT_TRUE(Iface(Bold)->state().checked);
  EXPECT_TRUE(Iface(Bold)->state().pressed);

  Panel->SetEnabled(false);
  Ok->SetEnabled(false);
  EXPECT_TRUE(Iface(Panel)->state().disabled);
  EXPECT_TRUE(Iface(Ok)->state().disabled);

  WidgetOf(Form)->activateWindow();
  // Focus needs an active window, and activation arrives through events. The loop is bounded, so a
  // window that never becomes active leads to a failed assertion below rather than a hang.
  for (int I = 0; I < 20 && !WidgetOf(Form)->isActiveWindow(); ++I) Application->ProcessMessages();
  NameEdit->SetFocus();
  ASSERT_TRUE(NameEdit->Focused());
  EXPECT_TRUE(Iface(NameEdit)->state().focused);
  EXPECT_FALSE(Iface(PlainEdit)->state().focused);
}

}  // namespace
