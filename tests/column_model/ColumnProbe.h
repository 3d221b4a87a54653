#pragma once
// Helpers shared by the column model tests: a recorder of change notifications and a
// field-by-field comparison of two definitions.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "column_model/OrvikCol.h"

namespace orvik_test {

// Records the sender of every notification it receives. The handler shares the record,
// so it stays valid when a list that outlives the recorder sends its last notification.
struct Recorder {
  std::shared_ptr<std::vector<vcl::TObject*>> Log = std::make_shared<std::vector<vcl::TObject*>>();
  std::vector<vcl::TObject*>& Senders = *Log;
  vcl::TNotifyEvent Handler() {
    return [log = Log](vcl::TObject* Sender) { log->push_back(Sender); };
  }
  int Count() const { return static_cast<int>(Senders.size()); }
  void Clear() { Senders.clear(); }
};

inline void ExpectSameFont(const vcl::TFont& a, const vcl::TFont& b) {
  EXPECT_EQ(a.Color(), b.Color());
  EXPECT_EQ(a.Height(), b.Height());
  EXPECT_EQ(a.Name(), b.Name());
  EXPECT_EQ(a.Pitch(), b.Pitch());
  EXPECT_EQ(a.Size(), b.Size());
  EXPECT_EQ(a.Style(), b.Style());
}

// Every field but OnChange.
inline void ExpectSameColumn(const orvik::TColumn& a, const orvik::TColumn& b) {
  EXPECT_TRUE(a.Lines()->Equals(*b.Lines()));
  EXPECT_EQ(a.Width(), b.Width());
  EXPECT_EQ(a.TitleAlignment(), b.TitleAlignment());
  EXPECT_EQ(a.TitleColor(), b.TitleColor());
  EXPECT_EQ(a.ColumnAlignment(), b.ColumnAlignment());
  EXPECT_EQ(a.ColumnColor(), b.ColumnColor());
  ExpectSameFont(*a.TitleFont(), *b.TitleFont());
  ExpectSameFont(*a.ColumnFont(), *b.ColumnFont());
  EXPECT_EQ(a.ColumnClipStyle(), b.ColumnClipStyle());
  EXPECT_EQ(a.InnerBevel(), b.InnerBevel());
  EXPECT_EQ(a.OuterBevel(), b.OuterBevel());
  EXPECT_EQ(a.BorderWidth(), b.BorderWidth());
  EXPECT_EQ(a.BevelWidth(), b.BevelWidth());
  EXPECT_EQ(a.TitleVAlignment(), b.TitleVAlignment());
  EXPECT_EQ(a.ColumnVAlignment(), b.ColumnVAlignment());
  EXPECT_EQ(a.ControlType(), b.ControlType());
  EXPECT_EQ(a.CheckBoxStyle(), b.CheckBoxStyle());
  EXPECT_EQ(a.Checked(), b.Checked());
}

// A definition with every field away from its default.
inline void FillColumn(orvik::TColumn& c, int seed) {
  c.Lines()->SetText("Title " + std::to_string(seed) + "\nsecond line");
  c.SetWidth(100 + seed);
  c.SetTitleAlignment(vcl::taCenter);
  c.SetTitleColor(vcl::clYellow);
  c.SetColumnAlignment(vcl::taRightJustify);
  c.SetColumnColor(0x123456 + seed);
  c.TitleFont()->SetName("Serif");
  c.TitleFont()->SetSize(12);
  c.TitleFont()->SetStyle({vcl::fsBold});
  c.ColumnFont()->SetColor(vcl::clRed);
  c.ColumnFont()->SetPitch(vcl::fpFixed);
  c.SetColumnClipStyle(orvik::csWordWrap);
  c.SetInnerBevel(vcl::bvLowered);
  c.SetOuterBevel(vcl::bvRaised);
  c.SetBorderWidth(3);
  c.SetBevelWidth(2);
  c.SetTitleVAlignment(orvik::vaBottom);
  c.SetColumnVAlignment(orvik::vaCenter);
  c.SetControlType(orvik::ctCheckBox);
  c.SetCheckBoxStyle(orvik::cbsPlain);
  c.SetChecked(true);
}

}  // namespace orvik_test
