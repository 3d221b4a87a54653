// The standard package in the designer: the palette it builds (pages, classes, glyphs),
// its buttons driven through Qt events (a drop puts the button up, Shift keeps it down
// for several drops), and the selection handles on a control at its parent's edge.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/designer/DesignerWindow.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Grids.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TabNotBk.h"
#include "platform/graphics/Graphics.h"
#include "tests/common/Widgets.h"
#include "tests/standard_package/StandardHost.h"

using namespace vcl;
using orvik_designer::TDesignerWindow;

namespace {

class StandardPackage : public ::testing::Test {
protected:
  void SetUp() override {
    standard_host::LoadDesignerPackages();
    Window = std::make_unique<TDesignerWindow>(nullptr);
    // Places are checked to the pixel: the snap grid is off.
    Window->Surface()->SetGrid(orvik_designer::DefaultGridSize, false, true);
  }
  void TearDown() override { Window.reset(); }
  std::unique_ptr<TDesignerWindow> Window;
};

std::vector<std::string> ClassesOf(const TPalettePage& P) {
  std::vector<std::string> Names;
  for (const TPaletteEntry& E : P.Entries) Names.push_back(E.ComponentClass->ClassName());
  return Names;
}

// The standard pages come first, in the package's order, then the library's page.
TEST_F(StandardPackage, ThePalettesPagesHoldTheStandardControlsBeforeTheLibrarys) {
  const std::vector<TPalettePage> Pages = PalettePages();
  ASSERT_EQ(Pages.size(), 4u);
  const std::vector<std::pair<std::string, std::vector<std::string>>> Expected = {
      {"Standard", {"TLabel", "TEdit", "TMemo", "TButton", "TCheckBox", "TListBox", "TComboBox"}},
      {"Additional", {"TSpeedButton", "TStringGrid", "TDrawGrid", "TTrackBar", "TStatusBar"}},
      {"Containers", {"TPanel", "TGroupBox", "TNotebook", "TTabbedNotebook"}},
      {"Tolvan", {"TOrvikGrid"}},
  };
  for (size_t I = 0; I < Expected.size(); ++I) {
    EXPECT_EQ(Pages[I].Name, Expected[I].first);
    EXPECT_EQ(ClassesOf(Pages[I]), Expected[I].second) << Pages[I].Name;
  }
  // Made by their owners or not visual: on no page.
  for (const char* Off : {"TColorPick", "TPage", "TTabPage", "TForm", "TMainMenu", "TMenuItem"})
    EXPECT_EQ(FindPaletteEntry(Off), nullptr) << Off;
  EXPECT_EQ(Window->Palette()->PageCount(), 4);
}

// Every standard class has a glyph of its own from the standard package: 24 x 24 on the
// olive that the buttons leave transparent, a picture that is not blank, and no two alike.
TEST_F(StandardPackage, EachStandardClassHasAGlyphOfItsOwn) {
  std::set<std::string> Pictures;
  for (const TPalettePage& P : PalettePages()) {
    for (const TPaletteEntry& E : P.Entries) {
      const std::string Name = E.ComponentClass->ClassName();
      SCOPED_TRACE(Name);
      const TResource* R = E.Glyph();
      ASSERT_NE(R, nullptr) << "no glyph";
      if (Name == "TOrvikGrid") continue;
      EXPECT_EQ(E.Module->Name, "OrvikStandard");
      TBitmap B;
      B.LoadFromDIB(std::vector<uint8_t>(R->Data, R->Data + R->Size));
      ASSERT_EQ(B.Width(), 24);
      ASSERT_EQ(B.Height(), 24);
      const TColor Olive = RGB(128, 128, 0);
      EXPECT_EQ(B.Canvas()->PixelAt(0, 23), Olive) << "the transparent colour";
      int Drawn = 0;
      std::string Pixels;
      for (int Y = 0; Y < 24; ++Y)
        for (int X = 0; X < 24; ++X) {
          const TColor C = B.Canvas()->PixelAt(X, Y);
          Drawn += C != Olive;
          Pixels += std::to_string(C) + ",";
        }
      EXPECT_GT(Drawn, 40) << "a picture, not a blank";
      EXPECT_TRUE(Pictures.insert(Pixels).second) << "the same picture as another class's";
    }
  }
}

// Presses the palette button of ClassName, with Shift when Sticky.
void PressButton(TDesignerWindow* Window, const std::string& ClassName, bool Sticky = false) {
  TSpeedButton* B = Window->Palette()->ButtonOf(ClassName);
  ASSERT_NE(B, nullptr) << ClassName;
  QTest::mouseClick(WidgetOf(B), Qt::LeftButton, Sticky ? Qt::ShiftModifier : Qt::NoModifier,
                    QPoint(5, 5));
}

void ClickForm(TForm* Form, int X, int Y) {
  QTest::mouseClick(ContainerWidgetOf(Form), Qt::LeftButton, Qt::NoModifier, QPoint(X, Y));
}

TEST_F(StandardPackage, ADropPutsThePaletteButtonUpAndShiftKeepsItDown) {
  TForm* Form = Window->Surface()->Form();
  Window->ShowAll();
  orvik_designer::TComponentPalette* Palette = Window->Palette();

  // A plain press: one drop, then the button is up and the next click selects.
  PressButton(Window.get(), "TLabel");
  EXPECT_TRUE(Palette->ButtonOf("TLabel")->Down());
  ClickForm(Form, 20, 20);
  ASSERT_NE(Form->FindComponent("Label1"), nullptr);
  EXPECT_FALSE(Palette->ButtonOf("TLabel")->Down()) << "the button comes up after the drop";
  EXPECT_EQ(Window->Surface()->PendingClass(), nullptr);
  ClickForm(Form, 200, 200);
  EXPECT_EQ(Form->FindComponent("Label2"), nullptr) << "the next click drops nothing";
  EXPECT_EQ(Window->Surface()->Selected(), Form);

  // Shift: three drops, the button stays down until it is pressed again.
  PressButton(Window.get(), "TEdit", true);
  for (int I = 0; I < 3; ++I) ClickForm(Form, 20, 60 + 30 * I);
  for (const char* Name : {"Edit1", "Edit2", "Edit3"})
    EXPECT_NE(Form->FindComponent(Name), nullptr) << Name;
  EXPECT_TRUE(Palette->ButtonOf("TEdit")->Down());
  ASSERT_NE(Window->Surface()->PendingClass(), nullptr);
  EXPECT_EQ(Window->Surface()->PendingClass()->ClassName(), "TEdit");
  PressButton(Window.get(), "TEdit");
  EXPECT_FALSE(Palette->ButtonOf("TEdit")->Down());
  EXPECT_EQ(Window->Surface()->PendingClass(), nullptr);
  ClickForm(Form, 300, 300);
  EXPECT_EQ(Form->FindComponent("Edit4"), nullptr);

  // A button on another page puts the pressed one up: one class is pending at a time.
  PressButton(Window.get(), "TButton", true);
  PressButton(Window.get(), "TPanel");
  EXPECT_FALSE(Palette->ButtonOf("TButton")->Down());
  EXPECT_TRUE(Palette->ButtonOf("TPanel")->Down());
  ClickForm(Form, 250, 20);
  EXPECT_NE(Form->FindComponent("Panel1"), nullptr);
  EXPECT_EQ(Form->FindComponent("Button1"), nullptr);
  EXPECT_FALSE(Palette->ButtonOf("TPanel")->Down()) << "not sticky: pressed without Shift";
}

// A click with a class pending drops into the innermost container under it: a group box,
// a panel, the shown page of a tabbed notebook; on a control that holds none, into that
// control's container. A click on the notebook's tabs turns its page as at run time, and
// the form is changed only when the page did change.
TEST_F(StandardPackage, ControlsDropIntoContainersAndANotebooksTabsTurnItsPages) {
  TForm* Form = Window->Surface()->Form();
  Window->ShowAll();
  auto* Group =
      static_cast<TGroupBox*>(Window->Surface()->Drop(GetClass("TGroupBox"), Form, 10, 10));
  Group->SetBounds(10, 10, 200, 150);
  auto* Book = static_cast<TTabbedNotebook*>(
      Window->Surface()->Drop(GetClass("TTabbedNotebook"), Form, 220, 10));
  Book->Pages()->Add("Second");
  QCoreApplication::processEvents();

  PressButton(Window.get(), "TEdit");
  QTest::mouseClick(ContainerWidgetOf(Group), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
  auto* Edit = dynamic_cast<TControl*>(Form->FindComponent("Edit1"));
  ASSERT_NE(Edit, nullptr);
  EXPECT_EQ(Edit->Parent(), Group);
  PressButton(Window.get(), "TButton");
  QTest::mouseClick(WidgetOf(Edit), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  auto* Button = dynamic_cast<TControl*>(Form->FindComponent("Button1"));
  ASSERT_NE(Button, nullptr);
  EXPECT_EQ(Button->Parent(), Group) << "an edit holds no controls: its group box takes it";

  // Turn to the second page with a click on its tab, then drop a label onto it.
  auto* Tabs = WidgetOf(Book)->findChild<QTabBar*>();
  ASSERT_NE(Tabs, nullptr);
  ASSERT_EQ(Tabs->count(), 2);
  const auto Folder = standard_host::WorkFolder("palette");
  Window->Surface()->SaveForm((Folder / "Tabs.frm").string());
  std::filesystem::remove_all(Folder);
  ASSERT_FALSE(Window->Surface()->IsModified());
  QTest::mouseClick(Tabs, Qt::LeftButton, Qt::NoModifier, Tabs->tabRect(0).center());
  EXPECT_FALSE(Window->Surface()->IsModified()) << "the page shown already: nothing changed";
  QTest::mouseClick(Tabs, Qt::LeftButton, Qt::NoModifier, Tabs->tabRect(1).center());
  EXPECT_EQ(Book->PageIndex(), 1);
  EXPECT_EQ(Window->Surface()->Selected(), Book);
  EXPECT_TRUE(Window->Surface()->IsModified()) << "the page shown is saved with the form";
  PressButton(Window.get(), "TLabel");
  QTest::mouseClick(ContainerWidgetOf(Book->Page(1)), Qt::LeftButton, Qt::NoModifier,
                    QPoint(20, 20));
  auto* Label = dynamic_cast<TControl*>(Form->FindComponent("Label1"));
  ASSERT_NE(Label, nullptr);
  EXPECT_EQ(Label->Parent(), Book->Page(1));
  EXPECT_EQ(Label->Left(), 20);
  EXPECT_EQ(Label->Top(), 20);
}

// The selection handles of the surface shown in Parent: the visible children that the
// form does not own.
std::vector<TControl*> HandlesIn(TWinControl* Parent, TForm* Form) {
  std::vector<TControl*> Handles;
  for (int I = 0; I < Parent->ControlCount(); ++I) {
    TControl* C = Parent->Controls(I);
    // Not the snap grid's dots, which lie behind every control.
    if (C->Owner() != Form && C->Visible() && C->Width() < 20) Handles.push_back(C);
  }
  return Handles;
}

// A control that fills the form, or lies on a panel's edge, has eight whole handles inside
// its parent's client area; one well inside keeps them centred on its frame.
TEST_F(StandardPackage, HandlesStayWholeInsideTheParentAtItsEdges) {
  TForm* Form = Window->Surface()->Form();
  Window->ShowAll();
  auto* Grid = static_cast<TControl*>(Window->Surface()->Drop(GetClass("TStringGrid"), Form, 0, 0));
  Grid->SetAlign(alClient);
  Window->Surface()->Select(Grid);
  std::vector<TControl*> Handles = HandlesIn(Form, Form);
  ASSERT_EQ(Handles.size(), 8u);
  for (TControl* H : Handles) {
    EXPECT_GE(H->Left(), 0);
    EXPECT_GE(H->Top(), 0);
    EXPECT_LE(H->Left() + H->Width(), Form->ClientWidth());
    EXPECT_LE(H->Top() + H->Height(), Form->ClientHeight());
  }
  std::set<std::pair<int, int>> Places;
  for (TControl* H : Handles) Places.insert({H->Left(), H->Top()});
  EXPECT_EQ(Places.size(), 8u) << "eight handles in eight places";
  delete Grid;
  Window->Surface()->Select(nullptr);

  auto* Box = static_cast<TControl*>(Window->Surface()->Drop(GetClass("TEdit"), Form, 100, 80));
  Window->Surface()->Select(Box);
  Handles = HandlesIn(Form, Form);
  ASSERT_EQ(Handles.size(), 8u);
  int Left = 1 << 30;
  for (TControl* H : Handles) Left = std::min(Left, H->Left());
  EXPECT_EQ(Left, 100 - Handles[0]->Width() / 2)
      << "away from the edges the handles straddle the frame";
}

}  // namespace
