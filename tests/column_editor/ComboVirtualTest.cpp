// The combo box's virtual items (the row list of the Rows page): counts, texts made on
// demand, the selection across new counts, a pick by the user, and the way back to Items.

#include <gtest/gtest.h>

#include <QComboBox>

#include <string>

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/SysUtils.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;

// Shows a drop-down list on a form and counts two things: Changes, how often OnChange fired, and
// Asked, how often the text callback ran.
class VirtualCombo : public ::testing::Test {
protected:
  void SetUp() override {
    Combo = new TComboBox(&Form);
    Combo->SetParent(&Form);
    Combo->SetStyle(csDropDownList);
    Combo->SetOnChange([this](TObject*) { ++Changes; });
    Form.Show();
  }
  QComboBox* Q() const { return static_cast<QComboBox*>(WidgetOf(Combo)); }
  void Virtual(int Count) {
    Combo->SetVirtualItems(Count, [this](int I) {
      ++Asked;
      return "row " + IntToStr(I);
    });
  }
  TForm Form{nullptr};
  TComboBox* Combo = nullptr;
  int Changes = 0;
  int Asked = 0;
};

TEST_F(VirtualCombo, OffersItsCountWithoutStoringTheTexts) {
  // A stored item is put in first so that the zero from Items()->Count() below shows that going
  // virtual empties the stored list.
  Combo->Items()->Add("stored");
  Virtual(1000000);
  EXPECT_TRUE(Combo->VirtualItems());
  EXPECT_EQ(Combo->ItemCount(), 1000000);
  EXPECT_EQ(Combo->Items()->Count(), 0);
  EXPECT_EQ(Q()->count(), 1000000);
  // The bound is loose on purpose: the control may ask for some rows while it lays itself out, but
  // nowhere near a million.
  EXPECT_LT(Asked, 1000);  // texts are made when asked for, not for every row
  EXPECT_EQ(Combo->ItemText(999999), "row 999999");
  EXPECT_EQ(Q()->itemText(123456).toStdString(), "row 123456");
  EXPECT_EQ(Combo->ItemText(1000000), "");
  EXPECT_EQ(Combo->ItemText(-1), "");
}

TEST_F(VirtualCombo, TheSelectionWorksOnTheVirtualItemsAndSurvivesANewCountThatHoldsIt) {
  Virtual(10);
  struct Case {
    int Set, Index;
    const char* Text;
  };
  // Ten rows give the valid indexes 0 to 9, so 10 and -5 both end as -1 with an empty text. The
  // last case selects again after there was no selection.
  const Case Cases[] = {
      {3, 3, "row 3"}, {9, 9, "row 9"}, {10, -1, ""}, {-5, -1, ""}, {0, 0, "row 0"}};
  for (const Case& C : Cases) {
    Combo->SetItemIndex(C.Set);
    EXPECT_EQ(Combo->ItemIndex(), C.Index) << C.Set;
    EXPECT_EQ(Combo->Text(), C.Text) << C.Set;
    EXPECT_EQ(Q()->currentIndex(), C.Index) << C.Set;
  }
  // Row 7 exists among 20 rows and stays selected; among 5 rows (0 to 4) it does not, so the
  // selection becomes -1.
  Combo->SetItemIndex(7);
  Virtual(20);
  EXPECT_EQ(Combo->ItemIndex(), 7);
  EXPECT_EQ(Q()->currentIndex(), 7);
  Virtual(5);
  EXPECT_EQ(Combo->ItemIndex(), -1);
  Combo->SetText("row 4");
  EXPECT_EQ(Combo->ItemIndex(), 4);
  EXPECT_EQ(Changes, 0);  // nothing the program does fires OnChange
}

TEST_F(VirtualCombo, APickByTheUserSelectsAndFiresOnChangeOnce) {
  Virtual(50);
  // Qt emits activated only for a user's choice, so emitting it by hand stands for the pick; a
  // programmatic index change would not do.
  emit Q()->activated(42);
  EXPECT_EQ(Combo->ItemIndex(), 42);
  EXPECT_EQ(Combo->Text(), "row 42");
  EXPECT_EQ(Changes, 1);
}

TEST_F(VirtualCombo, ANegativeCountGoesBackToItems) {
  Virtual(50);
  Combo->SetItemIndex(3);
  // The selected row 3 belonged to the virtual rows. Items is empty at this point, so both the
  // count and the selection start afresh.
  Combo->SetVirtualItems(-1, nullptr);
  EXPECT_FALSE(Combo->VirtualItems());
  EXPECT_EQ(Combo->ItemCount(), 0);
  EXPECT_EQ(Combo->ItemIndex(), -1);
  Combo->Items()->Add("a");
  Combo->Items()->Add("b");
  EXPECT_EQ(Q()->count(), 2);
  Combo->SetItemIndex(1);
  EXPECT_EQ(Combo->Text(), "b");
  EXPECT_EQ(Q()->itemText(1).toStdString(), "b");
}

}  // namespace
