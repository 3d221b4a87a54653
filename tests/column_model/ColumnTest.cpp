/*
 * Checks one TColumn by itself: its defaults, its setters, whom it names as sender when it
 * changes, and how it is assigned. Most tests hook a Recorder to the column, which keeps the
 * senders in order, so both the number of reports and their origin can be read from it. Plain
 * values report with the column as sender and only on a real change, while the lines and the fonts
 * report with themselves as sender. Where a column is filled first, the recorder is hooked up
 * afterwards so that the filling is not counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "column_model/OrvikCol.h"
#include "tests/column_model/ColumnProbe.h"

using orvik::TColumn;
using orvik_test::Recorder;

TEST(Column, Defaults) {
  TColumn c;
  EXPECT_EQ(c.Lines()->Count(), 0);
  EXPECT_EQ(c.Width(), 64);
  EXPECT_EQ(c.TitleAlignment(), vcl::taLeftJustify);
  EXPECT_EQ(c.TitleColor(), vcl::clBtnFace);
  EXPECT_EQ(c.ColumnAlignment(), vcl::taLeftJustify);
  EXPECT_EQ(c.ColumnColor(), vcl::clWindow);
  EXPECT_EQ(c.ColumnClipStyle(), orvik::csClip);
  EXPECT_EQ(c.InnerBevel(), vcl::bvNone);
  EXPECT_EQ(c.OuterBevel(), vcl::bvNone);
  EXPECT_EQ(c.BorderWidth(), 0);
  EXPECT_EQ(c.BevelWidth(), 1);
  EXPECT_FALSE(c.OnChange());
  EXPECT_EQ(c.TitleVAlignment(), orvik::vaCenter);
  EXPECT_EQ(c.ColumnVAlignment(), orvik::vaTop);
  EXPECT_EQ(c.ControlType(), orvik::ctNone);
  EXPECT_EQ(c.CheckBoxStyle(), orvik::cbsStandard);
  EXPECT_FALSE(c.Checked());
  for (vcl::TFont* f : {c.TitleFont(), c.ColumnFont()}) {
    EXPECT_EQ(f->Color(), vcl::clWindowText);
    EXPECT_EQ(f->Name(), "System");
    EXPECT_EQ(f->Size(), 10);
    // Follows from the size: 10 points at 96 dots per inch are 10 * 96 / 72 = 13.3 pixels,
    // negative because the height leaves out the internal leading.
    EXPECT_EQ(f->Height(), -13);
    EXPECT_EQ(f->Pitch(), vcl::fpDefault);
    EXPECT_TRUE(f->Style().Empty());
  }
  // The first check compares addresses and the second contents: two separate fonts that start out
  // equal. A shared font would let a change to the title show up in the body.
  EXPECT_NE(c.TitleFont(), c.ColumnFont());
  EXPECT_TRUE(*c.TitleFont() == *c.ColumnFont());
  // The one-byte enumerations keep their stream ordinals.
  static_assert(sizeof(orvik::TClipStyle) == 1 && orvik::csWordWrap == 2);
  // These are checked at compile time, so a reordered or widened enumeration stops the build.
  static_assert(sizeof(orvik::TVAlignment) == 1 && orvik::vaBottom == 2);
  static_assert(sizeof(orvik::TControlType) == 1 && orvik::ctCheckBox == 1);
  static_assert(sizeof(orvik::TCheckBoxStyle) == 1 && orvik::cbsPlain == 2);
}

namespace {

// One value setter: writes the default again, then a new value, then reads it back.
struct SetterCase {
  const char* name;
  // Must write the value a new column already has, so it has to follow whenever a default changes;
  // otherwise the test would see a report where it expects none.
  std::function<void(TColumn&)> setSame;
  std::function<void(TColumn&)> setNew;
  std::function<bool(const TColumn&)> isNew;
};

// The new values include odd ones on purpose of range: a width of -5, a border width of INT32_MIN
// and a bevel width of 0 are stored as given, without clamping. The colour 0xFFFFFFFF reads back
// as -1 because colours are signed. A new plain field needs its own entry here to be covered.
std::vector<SetterCase> ColumnSetters() {
  return {
      {"Width", [](TColumn& c) { c.SetWidth(64); }, [](TColumn& c) { c.SetWidth(-5); },
       [](const TColumn& c) { return c.Width() == -5; }},
      {"TitleAlignment", [](TColumn& c) { c.SetTitleAlignment(vcl::taLeftJustify); },
       [](TColumn& c) { c.SetTitleAlignment(vcl::taCenter); },
       [](const TColumn& c) { return c.TitleAlignment() == vcl::taCenter; }},
      {"TitleColor", [](TColumn& c) { c.SetTitleColor(vcl::clBtnFace); },
       [](TColumn& c) { c.SetTitleColor(vcl::clRed); },
       [](const TColumn& c) { return c.TitleColor() == vcl::clRed; }},
      {"ColumnAlignment", [](TColumn& c) { c.SetColumnAlignment(vcl::taLeftJustify); },
       [](TColumn& c) { c.SetColumnAlignment(vcl::taRightJustify); },
       [](const TColumn& c) { return c.ColumnAlignment() == vcl::taRightJustify; }},
      {"ColumnColor", [](TColumn& c) { c.SetColumnColor(vcl::clWindow); },
       [](TColumn& c) { c.SetColumnColor(static_cast<vcl::TColor>(0xFFFFFFFF)); },
       [](const TColumn& c) { return c.ColumnColor() == -1; }},
      {"ColumnClipStyle", [](TColumn& c) { c.SetColumnClipStyle(orvik::csClip); },
       [](TColumn& c) { c.SetColumnClipStyle(orvik::csEllipsis); },
       [](const TColumn& c) { return c.ColumnClipStyle() == orvik::csEllipsis; }},
      {"InnerBevel", [](TColumn& c) { c.SetInnerBevel(vcl::bvNone); },
       [](TColumn& c) { c.SetInnerBevel(vcl::bvSpace); },
       [](const TColumn& c) { return c.InnerBevel() == vcl::bvSpace; }},
      {"OuterBevel", [](TColumn& c) { c.SetOuterBevel(vcl::bvNone); },
       [](TColumn& c) { c.SetOuterBevel(vcl::bvLowered); },
       [](const TColumn& c) { return c.OuterBevel() == vcl::bvLowered; }},
      {"BorderWidth", [](TColumn& c) { c.SetBorderWidth(0); },
       [](TColumn& c) { c.SetBorderWidth(INT32_MIN); },
       [](const TColumn& c) { return c.BorderWidth() == INT32_MIN; }},
      {"BevelWidth", [](TColumn& c) { c.SetBevelWidth(1); }, [](TColumn& c) { c.SetBevelWidth(0); },
       [](const TColumn& c) { return c.BevelWidth() == 0; }},
      {"TitleVAlignment", [](TColumn& c) { c.SetTitleVAlignment(orvik::vaCenter); },
       [](TColumn& c) { c.SetTitleVAlignment(orvik::vaTop); },
       [](const TColumn& c) { return c.TitleVAlignment() == orvik::vaTop; }},
      {"ColumnVAlignment", [](TColumn& c) { c.SetColumnVAlignment(orvik::vaTop); },
       [](TColumn& c) { c.SetColumnVAlignment(orvik::vaBottom); },
       [](const TColumn& c) { return c.ColumnVAlignment() == orvik::vaBottom; }},
      {"ControlType", [](TColumn& c) { c.SetControlType(orvik::ctNone); },
       [](TColumn& c) { c.SetControlType(orvik::ctCheckBox); },
       [](const TColumn& c) { return c.ControlType() == orvik::ctCheckBox; }},
      {"CheckBoxStyle", [](TColumn& c) { c.SetCheckBoxStyle(orvik::cbsStandard); },
       [](TColumn& c) { c.SetCheckBoxStyle(orvik::cbsCheckMark); },
       [](const TColumn& c) { return c.CheckBoxStyle() == orvik::cbsCheckMark; }},
      {"Checked", [](TColumn& c) { c.SetChecked(false); }, [](TColumn& c) { c.SetChecked(true); },
       [](const TColumn& c) { return c.Checked(); }},
  };
}

}  // namespace

TEST(Column, ValueSettersNotifyOnlyOnRealChange) {
  for (const SetterCase& s : ColumnSetters()) {
    SCOPED_TRACE(s.name);
    // A new column for each case, since setSame relies on every field still having its default.
    TColumn c;
    Recorder r;
    c.SetOnChange(r.Handler());
    s.setSame(c);
    EXPECT_EQ(r.Count(), 0);
    s.setNew(c);
    // Asserted and not just expected, because the next line reads the first sender.
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.Senders[0], &c);
    EXPECT_TRUE(s.isNew(c));
    s.setNew(c);  // the same new value again
    EXPECT_EQ(r.Count(), 1);
  }
}

TEST(Column, OwnedObjectsNotifyWithThemselvesAsSender) {
  TColumn c;
  Recorder r;
  c.SetOnChange(r.Handler());
  vcl::TStringList three;
  three.SetText("a\nb\nc");
  // The contents are copied into the column's own list. Replacing them takes several changes, but
  // these are bracketed as one update, so three lines give one report and not one for each.
  c.SetFLines(&three);
  ASSERT_EQ(r.Count(), 1);  // one bracket, one report
  EXPECT_EQ(r.Senders[0], c.Lines());
  EXPECT_TRUE(c.Lines()->Equals(three));
  EXPECT_NE(c.Lines(), &three);
  c.SetFLines(&three);  // equal contents still report
  EXPECT_EQ(r.Count(), 2);

  vcl::TFont f;
  f.SetSize(20);
  // Assigning a whole font reports every time, even for equal contents or the column's own font.
  // These three calls raise the count from 2 to 5.
  c.SetTitleFont(&f);
  c.SetTitleFont(&f);
  c.SetColumnFont(c.ColumnFont());  // its own font
  ASSERT_EQ(r.Count(), 5);
  EXPECT_EQ(r.Senders[2], c.TitleFont());
  EXPECT_EQ(r.Senders[3], c.TitleFont());
  EXPECT_EQ(r.Senders[4], c.ColumnFont());
  EXPECT_EQ(c.TitleFont()->Size(), 20);
  EXPECT_NE(c.TitleFont(), &f);

  r.Clear();
  c.Lines()->Add("d");
  // Setting a single property of a font is stricter than assigning a whole font: only the first of
  // these two calls reports.
  c.ColumnFont()->SetColor(vcl::clBlue);
  c.ColumnFont()->SetColor(vcl::clBlue);  // unchanged
  c.TitleFont()->SetSize(20);             // unchanged
  ASSERT_EQ(r.Count(), 2);
  EXPECT_EQ(r.Senders[0], c.Lines());
  EXPECT_EQ(r.Senders[1], c.ColumnFont());

  // The caller's objects stay the caller's.
  three.Clear();
  // The column still has four lines, the three copied and the "d" added, and a title size of 20,
  // so neither object is shared with the caller.
  f.SetSize(8);
  EXPECT_EQ(c.Lines()->Count(), 4);
  EXPECT_EQ(c.TitleFont()->Size(), 20);
}

TEST(Column, NullLinesOrFontFailWithoutChange) {
  TColumn c;
  c.Lines()->Add("keep");
  Recorder r;
  c.SetOnChange(r.Handler());
  EXPECT_THROW(c.SetFLines(nullptr), vcl::EConvertError);
  EXPECT_THROW(c.SetTitleFont(nullptr), vcl::EConvertError);
  EXPECT_THROW(c.SetColumnFont(nullptr), vcl::EConvertError);
  EXPECT_EQ(r.Count(), 0);
  EXPECT_EQ(c.Lines()->Strings(0), "keep");
  // A failed assignment must not leave an update bracket open, or later changes to the lines would
  // be held back without a report.
  EXPECT_EQ(c.Lines()->UpdateCount(), 0);
  EXPECT_EQ(c.TitleFont()->Name(), "System");
}

TEST(Column, AssignCopiesEveryFieldButTheLink) {
  TColumn src, dst;
  // Every field compared below is moved off its default first, so a field that Assign forgets
  // shows up as a difference. This happens before the handlers are set, which keeps the counts at
  // zero.
  orvik_test::FillColumn(src, 7);
  Recorder srcEvents, dstEvents;
  src.SetOnChange(srcEvents.Handler());
  dst.SetOnChange(dstEvents.Handler());
  dst.Assign(&src);
  orvik_test::ExpectSameColumn(dst, src);
  EXPECT_EQ(srcEvents.Count(), 0);
  // Only the lines and the two fonts report, in the order they are copied.
  ASSERT_EQ(dstEvents.Count(), 3);
  EXPECT_EQ(dstEvents.Senders[0], dst.Lines());
  EXPECT_EQ(dstEvents.Senders[1], dst.TitleFont());
  EXPECT_EQ(dstEvents.Senders[2], dst.ColumnFont());
  // The destination kept its own link.
  dst.SetWidth(1);
  // The width goes from 107 to 1, a real change, and its report reaches the destination's handler
  // as the fourth. Had the link been copied, it would have gone to the source's recorder.
  EXPECT_EQ(dstEvents.Count(), 4);
  EXPECT_EQ(srcEvents.Count(), 0);
  // Independent copies.
  src.Lines()->SetStrings(0, "changed");
  src.TitleFont()->SetName("Other");
  EXPECT_EQ(dst.Lines()->Strings(0), "Title 7");
  EXPECT_EQ(dst.TitleFont()->Name(), "Serif");
}

// The handler reads the destination while Assign is still running, which shows how far the copy
// has come at each report. A listener that reads the column at the last report still sees the old
// clip style, and no further report follows when the rest is copied.
TEST(Column, AssignReportsTheLastTimeBeforeTheTrailingFields) {
  TColumn src, dst;
  orvik_test::FillColumn(src, 1);
  std::vector<std::pair<orvik::TClipStyle, vcl::TColor>> seen;
  dst.SetOnChange(
      [&](vcl::TObject*) { seen.emplace_back(dst.ColumnClipStyle(), dst.ColumnColor()); });
  dst.Assign(&src);
  ASSERT_EQ(seen.size(), 3u);
  // At the column font's report the body colour is copied, the clip style not yet.
  EXPECT_EQ(seen[2].first, orvik::csClip);
  // With seed 1 this is 0x123457, already in place when the column font reports.
  EXPECT_EQ(seen[2].second, src.ColumnColor());
  // At the lines' report nothing after them is copied.
  EXPECT_EQ(seen[0].second, vcl::clWindow);
  // Once Assign has returned, the fields after the last report are copied as well.
  EXPECT_EQ(dst.ColumnClipStyle(), orvik::csWordWrap);
}

TEST(Column, AssignFromItselfOrAnotherClass) {
  TColumn c;
  orvik_test::FillColumn(c, 2);
  Recorder r;
  c.SetOnChange(r.Handler());
  c.Assign(&c);
  EXPECT_EQ(r.Count(), 0);
  // Both lines survive, so the list was not emptied before being copied from itself.
  EXPECT_EQ(c.Lines()->Count(), 2);

  // Filled with the same seed as c, so it serves as the picture of c before the failed
  // assignments.
  TColumn pristine;
  orvik_test::FillColumn(pristine, 2);
  vcl::TFont font;
  try {
    c.Assign(&font);
    // Reached only when nothing was thrown; it ends the test as failed.
    FAIL();
  } catch (const vcl::EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TFont to a TColumn");
  }
  try {
    c.Assign(nullptr);
    FAIL();
  } catch (const vcl::EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a nil to a TColumn");
  }
  orvik::TColumns list;
  // A list of columns is no column either and is refused like the font.
  EXPECT_THROW(c.Assign(&list), vcl::EConvertError);
  EXPECT_EQ(r.Count(), 0);
  // The refusals come before any field is copied, so c is still equal to its twin and nothing was
  // reported.
  orvik_test::ExpectSameColumn(c, pristine);
}

TEST(Column, DestructionSendsNothing) {
  Recorder r;
  {
    TColumn c;
    // Gives the column a list that is not empty when it is destroyed; clearing it must not reach
    // the handler. The line is added before the handler is set, so it does not count.
    c.Lines()->Add("x");
    c.SetOnChange(r.Handler());
  }
  EXPECT_EQ(r.Count(), 0);
}

TEST(Column, DoChangePassesTheSenderOn) {
  TColumn c;
  c.DoChange(&c);  // no handler: nothing happens
  Recorder r;
  c.SetOnChange(r.Handler());
  // A list that has nothing to do with the column, to show that the sender is handed on as it is
  // and not replaced by the column.
  vcl::TStringList other;
  c.DoChange(&other);
  ASSERT_EQ(r.Count(), 1);
  EXPECT_EQ(r.Senders[0], &other);
}
