/*
 * Sets up a five by five grid on a form that is not shown, then opens the column dialog on it and
 * drives it through real Qt events. Columns go into the grid before Open, because the dialog shows
 * the list as it stood then. Closing runs the consistency checks first, so they see the state a
 * test left behind.
 */
#include "DialogFixture.h"

#include <QTest>
#include <QWidget>

#include "platform/streaming/TypInfo.h"
#include "tests/common/Widgets.h"

namespace coltest {

void DialogTest::SetUp() {
  Host = std::make_unique<vcl::TForm>(nullptr);
  Host->SetName("Form1");
  Grid = new orvik::TOrvikGrid(Host.get());
  Grid->SetName("OrvikGrid1");
  Grid->SetParent(Host.get());
  Grid->SetColCount(5);
  Grid->SetRowCount(5);
  Grid->SetFixedCols(1);
  Designer.Root = Host.get();
}

void DialogTest::TearDown() {
  if (D) Close();
}

orvik::TColumn* DialogTest::AddGridColumn(const std::string& Title) {
  orvik::TColumn C;
  size_t Start = 0;
  // An empty title adds no line at all. For "Unit|Price" the bar is at 4, so "Unit" is added,
  // Start becomes 5 and the rest, "Price", ends the loop.
  while (!Title.empty()) {
    const size_t Bar = Title.find('|', Start);
    C.Lines()->Add(Title.substr(Start, Bar == std::string::npos ? std::string::npos : Bar - Start));
    if (Bar == std::string::npos) break;
    Start = Bar + 1;
  }
  // C ends with this function, so the pointer returned is the list's own item.
  const int I = Grid->Columns()->Add(&C);
  return Grid->Columns()->Items(I);
}

void DialogTest::Open() {
  if (D) Close();
  Editor = std::make_unique<orvik::TColumnsPropertyEditor>(
      &Designer, std::vector<vcl::TPersistent*>{Grid}, vcl::GetPropInfo(Grid, "Columns"));
  D = std::make_unique<orvik::TEditColumnsDialog>(nullptr, Editor.get());
  D->SetFColumns(Grid->Columns());
  D->Show();
  QWidget* W = vcl::WidgetOf(D.get());
  W->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(W));
}

void DialogTest::Close() {
  ExpectConsistent();
  // The dialog was given a raw pointer to the editor, so it goes first.
  D.reset();
  Editor.reset();
}

void DialogTest::ExpectConsistent() const {
  ASSERT_TRUE(D);
  orvik::TColumns* Columns = D->Columns();
  // A fatal check, since the loop below indexes both lists by one count.
  ASSERT_EQ(D->ColumnsListBox->Items()->Count(), Columns->Count());
  for (int I = 0; I < Columns->Count(); ++I)
    EXPECT_EQ(D->ColumnsListBox->Items()->Strings(I),
              orvik::TEditColumnsDialog::OneLine(Columns->Items(I)->Lines()))
        << "item " << I;
  EXPECT_GE(D->ColumnIndex(), -1);
  EXPECT_LT(D->ColumnIndex(), Columns->Count());
  if (D->ColumnIndex() == -1) {
    EXPECT_FALSE(D->HeadingPagePanel->Enabled());
    EXPECT_FALSE(D->ContentsPagePanel->Enabled());
    EXPECT_FALSE(D->DeleteButton->Enabled());
  }
}

void DialogTest::FocusTo(vcl::TWinControl* Control) { Control->SetFocus(); }

void DialogTest::Type(vcl::TWinControl* Control, const std::string& Text) {
  QTest::keyClicks(vcl::WidgetOf(Control), QString::fromStdString(Text));
}

void DialogTest::ClickOn(vcl::TControl* Control) {
  QTest::mouseClick(vcl::WidgetOf(Control), Qt::LeftButton, Qt::NoModifier,
                    QPoint(Control->Width() / 2, Control->Height() / 2));
}

}  // namespace coltest
