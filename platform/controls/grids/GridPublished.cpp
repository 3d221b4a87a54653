// The grids' published properties and their classes in the registry; the column widths
// and row heights as stored properties of their own.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/Grids.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

void RegisterGridClasses() {
  // Local, because this runs during static initialisation.
  const std::vector<std::string> OptionNames = {
      "goFixedVertLine", "goFixedHorzLine",     "goVertLine",     "goHorzLine",
      "goRangeSelect",   "goDrawFocusSelected", "goRowSizing",    "goColSizing",
      "goRowMoving",     "goColMoving",         "goEditing",      "goTabs",
      "goRowSelect",     "goAlwaysShowEditor",  "goThumbTracking"};
  const std::vector<std::string> ScrollNames = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
  // The counts come before the fixed counts, so that a form read in order never has a
  // fixed count that its count does not allow yet.
  RegisterPublished<TCustomGrid, TCustomControl>(TPropList{
      ColorProp("Color", &TCustomGrid::Color, &TCustomGrid::SetColor, clWindow),
      BoolProp("TabStop", &TCustomGrid::TabStop, &TCustomGrid::SetTabStop, true),
      IntProp("ColCount", &TCustomGrid::ColCount, &TCustomGrid::SetColCount, 5),
      IntProp("RowCount", &TCustomGrid::RowCount, &TCustomGrid::SetRowCount, 5),
      IntProp("FixedCols", &TCustomGrid::FixedCols, &TCustomGrid::SetFixedCols, 1),
      IntProp("FixedRows", &TCustomGrid::FixedRows, &TCustomGrid::SetFixedRows, 1),
      IntProp("DefaultColWidth", &TCustomGrid::DefaultColWidth, &TCustomGrid::SetDefaultColWidth,
              64),
      IntProp("DefaultRowHeight", &TCustomGrid::DefaultRowHeight, &TCustomGrid::SetDefaultRowHeight,
              24),
      BoolProp("DefaultDrawing", &TCustomGrid::DefaultDrawing, &TCustomGrid::SetDefaultDrawing,
               true),
      ColorProp("FixedColor", &TCustomGrid::FixedColor, &TCustomGrid::SetFixedColor, clBtnFace),
      IntProp("GridLineWidth", &TCustomGrid::GridLineWidth, &TCustomGrid::SetGridLineWidth, 1),
      SetProp(
          "Options", &TCustomGrid::Options, &TCustomGrid::SetOptions, OptionNames,
          TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect}),
      EnumProp("ScrollBars", &TCustomGrid::ScrollBars, &TCustomGrid::SetScrollBars, ScrollNames,
               ssBoth),
  });
  RegisterPublished<TDrawGrid, TCustomGrid>(TPropList{
      EventProp("OnColumnMoved", &TDrawGrid::OnColumnMoved, &TDrawGrid::SetOnColumnMoved),
      EventProp("OnDrawCell", &TDrawGrid::OnDrawCell, &TDrawGrid::SetOnDrawCell),
      EventProp("OnGetEditText", &TDrawGrid::OnGetEditText, &TDrawGrid::SetOnGetEditText),
      EventProp("OnRowMoved", &TDrawGrid::OnRowMoved, &TDrawGrid::SetOnRowMoved),
      EventProp("OnSelectCell", &TDrawGrid::OnSelectCell, &TDrawGrid::SetOnSelectCell),
      EventProp("OnSetEditText", &TDrawGrid::OnSetEditText, &TDrawGrid::SetOnSetEditText),
  });
  RegisterPublished<TStringGrid, TDrawGrid>();
  RegisterClasses<TDrawGrid, TStringGrid>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool GridRegistered = (RegisterGridClasses(), true);

}  // namespace

// ColWidths and RowHeights: a list of integers, one per column (row), written only when
// some width (height) differs from the default. Reading sets the sizes of the columns
// (rows) the grid has; values past its count are ignored.
void TCustomGrid::DefineProperties(TFiler* Filer) {
  TCustomControl::DefineProperties(Filer);
  bool WidthsStored = false;
  for (int W : FColWidths) WidthsStored = WidthsStored || W != FDefaultColWidth;
  bool HeightsStored = false;
  for (int H : FRowHeights) HeightsStored = HeightsStored || H != FDefaultRowHeight;
  Filer->DefineProperty(
      "ColWidths",
      [this](TReader* R) {
        R->ReadListBegin();
        for (int64_t I = 0; !R->EndOfList(); ++I) {
          const int V = R->ReadInteger();
          if (I < FColCount) SetColWidths(static_cast<int>(I), V);
        }
        R->ReadListEnd();
      },
      [this](TWriter* W) {
        W->WriteListBegin();
        for (int I = 0; I < FColCount; ++I) W->WriteInteger(ColWidths(I));
        W->WriteListEnd();
      },
      WidthsStored);
  Filer->DefineProperty(
      "RowHeights",
      [this](TReader* R) {
        R->ReadListBegin();
        for (int64_t I = 0; !R->EndOfList(); ++I) {
          const int V = R->ReadInteger();
          if (I < FRowCount) SetRowHeights(static_cast<int>(I), V);
        }
        R->ReadListEnd();
      },
      [this](TWriter* W) {
        W->WriteListBegin();
        for (int I = 0; I < FRowCount; ++I) W->WriteInteger(RowHeights(I));
        W->WriteListEnd();
      },
      HeightsStored);
}

}  // namespace vcl
