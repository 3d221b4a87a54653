// Builds a small column list through the installed OrvikGrid package and prints it: one
// line per column, then the grid-wide settings.

#include <iostream>
#include <string>

#include "column_model/OrvikCol.h"
#include "platform/core/Colors.h"

namespace {

const char* ClipStyleName(orvik::TClipStyle S) {
  switch (S) {
    case orvik::csClip: return "csClip";
    case orvik::csEllipsis: return "csEllipsis";
    case orvik::csWordWrap: return "csWordWrap";
  }
  // No default case: a value outside the listed enumerators drops out of the switch and prints as
  // "?".
  return "?";
}

const char* ControlTypeName(orvik::TControlType T) {
  switch (T) {
    case orvik::ctNone: return "ctNone";
    case orvik::ctCheckBox: return "ctCheckBox";
  }
  return "?";
}

const char* YesNo(bool B) { return B ? "True" : "False"; }

// Joins the title lines into one. The separator goes before each line except the first, so "Part"
// and "number" give "Part | number", and an empty list gives an empty string.
std::string TitleText(const vcl::TStrings& Lines) {
  std::string s;
  for (int i = 0; i < Lines.Count(); ++i) {
    if (i > 0) s += " | ";
    s += Lines.Strings(i);
  }
  return s;
}

}  // namespace

int main() {
  orvik::TColumns columns;
  int changes = 0;
  // Captures the counter by reference, so each notification from the list raises the number
  // printed at the end.
  columns.SetOnChange([&](vcl::TObject*) { ++changes; });

  // One definition, reused: the list stores a copy each time.
  orvik::TColumn column;
  column.Lines()->SetText("Part\nnumber");
  column.SetWidth(80);
  columns.Add(&column);

  // Only what differs is set from here on; whatever is not set again carries over from the
  // previous definition.
  column.Lines()->SetText("Description");
  column.SetWidth(200);
  column.SetColumnClipStyle(orvik::csEllipsis);
  column.SetColumnColor(vcl::clInfoBk);
  columns.Add(&column);

  column.Lines()->SetText("In\nstock\n(yes/no)");
  column.SetWidth(56);
  // Has to be set again, because column still holds csEllipsis from the second definition.
  column.SetColumnClipStyle(orvik::csClip);
  column.SetColumnColor(0x00E0F0FF);
  column.SetTitleColor(vcl::clNavy);
  column.SetControlType(orvik::ctCheckBox);
  column.SetCheckBoxStyle(orvik::cbsCheckMark);
  columns.Add(&column);

  columns.SetUseOddRowColor(true);
  columns.SetOddRowColor(vcl::clCream);
  columns.SetDataFileName("parts.csv");

  std::cout << "Columns: " << columns.Count() << "\n";
  for (int i = 0; i < columns.Count(); ++i) {
    // Points at the list's own entry, so the first line shows width 80 although column itself
    // holds 56 by now.
    const orvik::TColumn* c = columns.Items(i);
    std::cout << i << ": \"" << TitleText(*c->Lines()) << "\" width " << c->Width() << ", title "
              << vcl::ColorToString(c->TitleColor()) << ", body "
              << vcl::ColorToString(c->ColumnColor()) << ", " << ClipStyleName(c->ColumnClipStyle())
              << ", " << ControlTypeName(c->ControlType()) << "\n";
  }
  // The even-row, strip and AddRows settings were never set above, so these lines show the list's
  // defaults for them.
  std::cout << "UseOddRowColor " << YesNo(columns.UseOddRowColor()) << ", OddRowColor "
            << vcl::ColorToString(columns.OddRowColor()) << "\n"
            << "UseEvenRowColor " << YesNo(columns.UseEvenRowColor()) << ", EvenRowColor "
            << vcl::ColorToString(columns.EvenRowColor()) << "\n"
            << "LoadData " << YesNo(columns.LoadData()) << ", DataFileName \""
            << columns.DataFileName() << "\"\n"
            << "StripLeading " << YesNo(columns.StripLeading()) << ", StripTrailing "
            << YesNo(columns.StripTrailing()) << ", AddRows " << YesNo(columns.AddRows()) << "\n"
            << "Changes reported: " << changes << "\n";
  // The list notifies once more from its destructor, when the counter is already gone.
  columns.SetOnChange(nullptr);
  return 0;
}
