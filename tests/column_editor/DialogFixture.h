#pragma once
// The column editor under test: a form holding a grid, a property editor of the grid's
// Columns with a designer that counts its notices, and the dialog, shown (not modally)
// so that focus moves and keys reach it. TearDown checks the dialog's invariants.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "colour_picker/colorpik.h"
#include "column_editor/OrvikDlg.h"
#include "column_model/OrvikCol.h"
#include "grid/OrvikGrd.h"
#include "platform/controls/Dialogs.h"
#include "platform/designer/DesignIntf.h"

namespace coltest {

class TCountingDesigner : public vcl::IDesigner {
public:
  void Modified() override { ++Modifications; }
  vcl::TComponent* GetRoot() override { return Root; }
  int Modifications = 0;
  vcl::TComponent* Root = nullptr;
};

class DialogTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Adds a definition titled Title (one line per '|'-separated part) to the grid's list.
  orvik::TColumn* AddGridColumn(const std::string& Title);
  // Makes the editor and the dialog on the grid as it is now, and shows the dialog.
  void Open();
  // Closes and frees the dialog (the invariants are checked first).
  void Close();
  // The list and the working copy agree, item for item; the shown index is valid.
  void ExpectConsistent() const;
  // Moves the focus to Control (the control left runs its exit handler first).
  void FocusTo(vcl::TWinControl* Control);
  // Keystrokes into Control's widget.
  void Type(vcl::TWinControl* Control, const std::string& Text);
  // A left click in the middle of Control, through its widget.
  void ClickOn(vcl::TControl* Control);

  std::unique_ptr<vcl::TForm> Host;
  orvik::TOrvikGrid* Grid = nullptr;
  TCountingDesigner Designer;
  std::unique_ptr<orvik::TColumnsPropertyEditor> Editor;
  std::unique_ptr<orvik::TEditColumnsDialog> D;
};

}  // namespace coltest
