// Builds the demo's main form in code and writes it as a text form file (or, with
// --binary, as a binary one):
//   demo-make-form apps/demo/MainForm.frm
// The written file is committed; the demo embeds it and reads it at start. Change the
// layout here and run the generator again (the demo_form_in_step test compares the two).
// The grid loads its data file before the form is written, so the form holds the rows and
// row heights that reading it gives: the designer opens and saves it unchanged.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "apps/demo/DemoFiles.h"
#include "apps/demo/MainForm.h"
#include "column_model/OrvikCol.h"
#include "platform/core/Colors.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/Streams.h"
#include "platform/streaming/TypInfo.h"

using namespace orvik;

namespace {

struct TColumnLayout {
  const char* Title;  // lines separated by '\n'
  int Width;
  vcl::TAlignment TitleAlignment;
  TVAlignment TitleVAlignment;
  vcl::TBevelCut OuterBevel, InnerBevel;
  int BorderWidth, BevelWidth;
  vcl::TAlignment ColumnAlignment;
  TVAlignment ColumnVAlignment;
  TClipStyle ClipStyle;
  TControlType ControlType;
  TCheckBoxStyle CheckBoxStyle;
  bool Checked;
};

// Body text of the two number columns and the check-box columns is centred vertically;
// the number columns show right alignment, the notes column word wrap.
const TColumnLayout Layouts[] = {
    {"Country\nwith flag\n(clip)", 124, vcl::taCenter, vaCenter, vcl::bvRaised, vcl::bvLowered, 2,
     1, vcl::taLeftJustify, vaCenter, csClip, ctNone, cbsStandard, false},
    {"City\n(ellipsis)", 96, vcl::taCenter, vaCenter, vcl::bvRaised, vcl::bvNone, 0, 1,
     vcl::taCenter, vaCenter, csEllipsis, ctNone, cbsStandard, false},
    {"Notes\n(word wrap)", 176, vcl::taLeftJustify, vaTop, vcl::bvLowered, vcl::bvNone, 0, 1,
     vcl::taLeftJustify, vaTop, csWordWrap, ctNone, cbsStandard, false},
    {"Change\n% a year\n(bottom)", 76, vcl::taRightJustify, vaBottom, vcl::bvRaised, vcl::bvRaised,
     1, 2, vcl::taRightJustify, vaBottom, csClip, ctNone, cbsStandard, false},
    {"Winter\nmean \u00b0C\n(centre)", 70, vcl::taRightJustify, vaCenter, vcl::bvLowered,
     vcl::bvLowered, 1, 1, vcl::taRightJustify, vaCenter, csClip, ctNone, cbsStandard, false},
    {"Active\n(standard)", 76, vcl::taCenter, vaCenter, vcl::bvRaised, vcl::bvNone, 0, 1,
     vcl::taLeftJustify, vaCenter, csClip, ctCheckBox, cbsStandard, false},
    {"Visited\n(check\nmark)", 58, vcl::taCenter, vaCenter, vcl::bvRaised, vcl::bvNone, 0, 1,
     vcl::taLeftJustify, vaCenter, csClip, ctCheckBox, cbsCheckMark, true},
    {"Liked\n(plain)", 52, vcl::taCenter, vaCenter, vcl::bvRaised, vcl::bvNone, 0, 1,
     vcl::taLeftJustify, vaCenter, csClip, ctCheckBox, cbsPlain, false},
};

void SetFont(vcl::TFont* Font, bool Bold) {
  Font->SetName("DejaVu Sans");
  Font->SetSize(8);
  Font->SetColor(vcl::clWindowText);
  Font->SetStyle(Bold ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{});
}

vcl::TMenuItem* Item(orvik_demo::TMainForm* Form, vcl::TMenuItem* Parent, const char* Name,
                     const char* Caption, const char* Handler = nullptr, vcl::TShortCut Short = 0) {
  auto* I = new vcl::TMenuItem(Form);
  I->SetName(Name);
  I->SetCaption(Caption);
  if (Short) I->SetShortCut(Short);
  if (Handler) I->SetOnClick(vcl::BindMethod<vcl::TNotifyEvent>(Form, Handler));
  Parent->Add(I);
  return I;
}

TOrvikGrid* Build(orvik_demo::TMainForm* Form) {
  Form->SetName("MainForm");
  Form->SetCaption("OrvikGrid demo");
  Form->SetLeft(40);
  Form->SetTop(40);
  Form->SetClientWidth(760);
  Form->SetClientHeight(520);

  auto* Menu = new vcl::TMainMenu(Form);
  Menu->SetName("MainMenu");
  vcl::TMenuItem* File = Item(Form, Menu->Items(), "FileMenu", "&File");
  Item(Form, File, "OpenItem", "&Open data file...", "OpenItemClick",
       vcl::ShortCut('O', vcl::TShiftState{vcl::ssCtrl}));
  Item(Form, File, "SaveItem", "&Save data file as...", "SaveItemClick",
       vcl::ShortCut('S', vcl::TShiftState{vcl::ssCtrl}));
  Item(Form, File, "N1", "-");
  Item(Form, File, "ExitItem", "E&xit", "ExitItemClick",
       vcl::ShortCut('Q', vcl::TShiftState{vcl::ssCtrl}));
  vcl::TMenuItem* Rows = Item(Form, Menu->Items(), "RowsMenu", "&Rows");
  Item(Form, Rows, "InsertRowItem", "&Insert row", "InsertRowItemClick",
       vcl::ShortCut(vcl::VK_INSERT, vcl::TShiftState{vcl::ssCtrl}));
  Item(Form, Rows, "DeleteRowItem", "&Delete row", "DeleteRowItemClick",
       vcl::ShortCut(vcl::VK_DELETE, vcl::TShiftState{vcl::ssCtrl}));

  auto* Grid = new TOrvikGrid(Form);
  Grid->SetName("Grid");
  Grid->SetParent(Form);
  Grid->SetAlign(vcl::alClient);
  Grid->SetColCount(static_cast<int>(std::size(Layouts)));
  Grid->SetFixedCols(0);
  Grid->SetFixedRows(1);
  Grid->SetRowCount(2);
  Grid->SetDefaultRowHeight(34);
  Grid->SetRowHeights(0, 64);
  // Editing on, so that a user can try it; the check boxes take no editor.
  Grid->SetOptions(vcl::TGridOptions{vcl::goFixedVertLine, vcl::goFixedHorzLine, vcl::goVertLine,
                                     vcl::goHorzLine, vcl::goColSizing, vcl::goEditing});
  for (size_t i = 0; i < std::size(Layouts); ++i) {
    const TColumnLayout& S = Layouts[i];
    TColumn C;
    C.Lines()->SetText(S.Title);
    C.SetWidth(S.Width);
    C.SetTitleAlignment(S.TitleAlignment);
    C.SetTitleVAlignment(S.TitleVAlignment);
    C.SetOuterBevel(S.OuterBevel);
    C.SetInnerBevel(S.InnerBevel);
    C.SetBorderWidth(S.BorderWidth);
    C.SetBevelWidth(S.BevelWidth);
    C.SetColumnAlignment(S.ColumnAlignment);
    C.SetColumnVAlignment(S.ColumnVAlignment);
    C.SetColumnClipStyle(S.ClipStyle);
    C.SetControlType(S.ControlType);
    C.SetCheckBoxStyle(S.CheckBoxStyle);
    C.SetChecked(S.Checked);
    SetFont(C.TitleFont(), true);
    SetFont(C.ColumnFont(), false);
    // The number columns' titles sit on a pale background between their bevels.
    if (i == 3 || i == 4) C.SetTitleColor(vcl::clCream);
    Grid->Columns()->Add(&C);
    Grid->SetColWidths(static_cast<int>(i), S.Width);
  }
  TColumns* Cols = Grid->Columns();
  Cols->SetUseOddRowColor(true);
  Cols->SetOddRowColor(0xF0FBFF);  // cream
  Cols->SetUseEvenRowColor(true);
  Cols->SetEvenRowColor(0xFFF4E8);  // pale blue
  // This name and the data file's picture paths (data/flags/se.png) are relative to the
  // folder that holds the form file; the demo unpacks its files in the same layout.
  Cols->SetDataFileName("data/demo.csv");
  Cols->SetLoadData(true);
  Grid->SetOnGetCellCanvasInfo(vcl::BindMethod<TGetCellCanvasInfo>(Form, "GridGetCellCanvasInfo"));
  Grid->SetOnCheckBoxClick(vcl::BindMethod<TCheckBoxClick>(Form, "GridCheckBoxClick"));

  auto* Status = new vcl::TStatusBar(Form);
  Status->SetName("StatusBar");
  Status->SetParent(Form);
  Status->SetSimpleText("Click a check box; the File menu opens and saves data files.");
  return Grid;
}

}  // namespace

int main(int argc, char** argv) {
  const bool Binary = argc == 3 && std::string(argv[2]) == "--binary";
  if (argc != 2 && !Binary) {
    std::fprintf(stderr, "usage: demo-make-form OUT.frm [--binary]\n");
    return 2;
  }
  try {
    vcl::Application->Initialize();
    auto Form = std::make_unique<orvik_demo::TMainForm>(nullptr);
    TOrvikGrid* Grid = Build(Form.get());
    orvik_demo::InDemoFiles([Grid] { Grid->LoadCells(); });
    vcl::WriteComponentToFile(argv[1], Form.get(), Binary ? vcl::sofBinary : vcl::sofText);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "demo-make-form: %s\n", E.what());
    return 1;
  }
  return 0;
}
