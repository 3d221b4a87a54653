// The column list's record in the form file: the eleven stored properties, both record
// layouts, notifications while reading, and the failure rules.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "column_model/OrvikCol.h"
#include "platform/streaming/Filer.h"

using namespace vcl;
using namespace orvik;

namespace {

// A component that publishes a column list, as the grid does.
class THolder : public TComponent {
public:
  explicit THolder(TComponent* AOwner) : TComponent(AOwner) {
    // The handler captures this, so the list must not outlive the holder. FColumns guarantees that
    // by owning the list, and the unique pointer also keeps the holder from being copied with a
    // handler that points at the old one.
    FColumns->SetOnChange([this](TObject*) { ++Changes; });
  }
  TColumns* Columns() const { return FColumns.get(); }
  int Changes = 0;

private:
  // Declared after Changes, so the list is destroyed first and a notification sent while it goes
  // would still find a live counter.
  std::unique_ptr<TColumns> FColumns = std::make_unique<TColumns>();
};

// The lambda runs during static initialisation, before the tests do, so the published property is
// known when the first form is written or read. Without it the "Columns." lines would have no
// property to resolve to.
const bool Registered = [] {
  RegisterPublished<THolder, TComponent>(TPropList{ObjectProp("Columns", &THolder::Columns)});
  RegisterClass<THolder>();
  return true;
}();

// The component's name goes into the first line, so a test that compares the whole text must first
// call SetName("H") to match Form.
std::string FormText(THolder* H) {
  TStringStream S;
  WriteComponentToStream(&S, H, sofText);
  return S.DataString();
}

// Reads into an existing component. What the text does not mention stays as it was, and an
// exception from the reader passes through to the test.
void ReadText(THolder* Into, const std::string& Text) {
  TStringStream S(Text);
  ReadComponentFromStream(&S, Into);
}

// A text form around the given Columns.* lines.
std::string Form(const std::string& Body) { return "object H: THolder\n" + Body + "end\n"; }

const char* const DefaultFont =
    "'clWindowText' -13 'System' 'fpDefault' 10 False False False False ";

// One record in the old layout: title lines, alignments, colours, fonts, clip style.
std::string Record13(const std::string& Title = "'T'") {
  // An empty Title gives "()", a title of zero lines. After the title come 23 values: two
  // alignments, two colours, two fonts of nine values each and the clip style.
  return "(" + Title + ") 1 2 'clBtnFace' 'clWindow' " + DefaultFont + DefaultFont + "2 ";
}
// Adds six integers, the second being the outer bevel (2, raised) and the third the border width
// (3). Then comes the control type: 0 ends the record, while 1 is a check box and must be followed
// by its style and its checked flag.
std::string Record14(bool CheckBox = false) {
  return Record13() + "1 2 3 4 2 1 " + (CheckBox ? "1 2 True " : "0 ");
}

// Width is left out because the record does not hold it. The fonts are compared through the
// pointers, by value, since two columns have separate font objects.
void ExpectSameDefinition(TColumn* A, TColumn* B) {
  EXPECT_TRUE(A->Lines()->Equals(*B->Lines()));
  EXPECT_EQ(A->TitleAlignment(), B->TitleAlignment());
  EXPECT_EQ(A->TitleColor(), B->TitleColor());
  EXPECT_EQ(A->ColumnAlignment(), B->ColumnAlignment());
  EXPECT_EQ(A->ColumnColor(), B->ColumnColor());
  EXPECT_TRUE(*A->TitleFont() == *B->TitleFont());
  EXPECT_TRUE(*A->ColumnFont() == *B->ColumnFont());
  EXPECT_EQ(A->ColumnClipStyle(), B->ColumnClipStyle());
  EXPECT_EQ(A->InnerBevel(), B->InnerBevel());
  EXPECT_EQ(A->OuterBevel(), B->OuterBevel());
  EXPECT_EQ(A->BorderWidth(), B->BorderWidth());
  EXPECT_EQ(A->BevelWidth(), B->BevelWidth());
  EXPECT_EQ(A->TitleVAlignment(), B->TitleVAlignment());
  EXPECT_EQ(A->ColumnVAlignment(), B->ColumnVAlignment());
  EXPECT_EQ(A->ControlType(), B->ControlType());
  EXPECT_EQ(A->CheckBoxStyle(), B->CheckBoxStyle());
  EXPECT_EQ(A->Checked(), B->Checked());
}

void FillColumn(TColumn* C, int Seed) {
  C->Lines()->Add("Line " + std::to_string(Seed));
  C->Lines()->Add("");
  // The two escapes are one character in UTF-8, so the title also covers text outside ASCII. The
  // second escape ends at the "n", which is not a hexadecimal digit.
  C->Lines()->Add("Zweite \xC3\x84nderung");
  C->SetWidth(100 + Seed);
  C->SetTitleAlignment(taCenter);
  C->SetTitleColor(clRed);
  C->SetColumnAlignment(taRightJustify);
  C->SetColumnColor(0x00123456);
  C->TitleFont()->SetName("Serif");
  C->TitleFont()->SetSize(14);
  C->TitleFont()->SetStyle(TFontStyles{fsBold, fsStrikeOut});
  C->ColumnFont()->SetPitch(fpFixed);
  C->ColumnFont()->SetColor(clNavy);
  C->SetColumnClipStyle(csWordWrap);
  C->SetInnerBevel(bvLowered);
  C->SetOuterBevel(bvSpace);
  // 70000 does not fit in 16 bits and the next value is negative, so storing either in too narrow
  // or an unsigned form would show up as a difference.
  C->SetBorderWidth(70000);
  C->SetBevelWidth(-3);
  C->SetTitleVAlignment(vaBottom);
  C->SetColumnVAlignment(vaCenter);
  // Odd seeds give a check box: seed 1 does, seeds 0 and 2 do not. That decides whether the two
  // settings below reach the stream at all.
  C->SetControlType(Seed % 2 ? ctCheckBox : ctNone);
  C->SetCheckBoxStyle(cbsPlain);
  C->SetChecked(true);
}

}  // namespace

TEST(ColumnStream, AnEmptyListWritesAllElevenPropertiesInOrder) {
  THolder H(nullptr);
  H.SetName("H");
  // The version has to precede the records, because the reader picks the record layout from the
  // version it holds when it reaches the list. Default values are written out too, not omitted.
  EXPECT_EQ(FormText(&H), Form("  Columns.PropertyVersion = '1.4'\n"
                               "  Columns.Columns = ()\n"
                               "  Columns.UseOddRowColor = False\n"
                               "  Columns.OddRowColor = 'clWindow'\n"
                               "  Columns.UseEvenRowColor = False\n"
                               "  Columns.EvenRowColor = 'clWindow'\n"
                               "  Columns.LoadData = False\n"
                               "  Columns.DataFileName = ''\n"
                               "  Columns.StripLeading = True\n"
                               "  Columns.StripTrailing = True\n"
                               "  Columns.AddRows = True\n"));
  THolder Back(nullptr);
  ReadText(&Back, FormText(&H));
  EXPECT_EQ(Back.Columns()->Count(), 0);
  EXPECT_EQ(Back.Columns()->PropertyVersion(), "1.4");
}

TEST(ColumnStream, WriteThenReadGivesEqualDefinitionsButWidth) {
  THolder H(nullptr);
  H.SetName("H");
  TColumns* L = H.Columns();
  for (int I = 0; I < 3; ++I) {
    // This column dies at the end of each pass, while the list is used long after, so the test
    // depends on Add taking a copy.
    TColumn C;
    FillColumn(&C, I);
    L->Add(&C);
  }
  L->SetUseOddRowColor(true);
  L->SetOddRowColor(clYellow);
  L->SetEvenRowColor(0x00ABCDEF);
  L->SetLoadData(true);
  L->SetDataFileName("/data/cells 1.txt");
  L->SetStripLeading(false);
  L->SetAddRows(false);
  for (bool AsText : {false, true}) {
    TMemoryStream M;
    WriteComponentToStream(&M, &H, AsText ? sofText : sofBinary);
    // Writing leaves the position at the end of the stream; without the rewind the reader would
    // find nothing.
    M.SetPosition(0);
    THolder Back(nullptr);
    ReadComponentFromStream(&M, &Back);
    TColumns* R = Back.Columns();
    ASSERT_EQ(R->Count(), 3);
    for (int I = 0; I < 3; ++I) {
      TColumn* Got = R->Items(I);
      TColumn* Want = L->Items(I);
      // FillColumn set 100 to 102, but the width is not stored, so each column comes back with the
      // default 64.
      EXPECT_EQ(Got->Width(), 64);
      if (Want->ControlType() == ctCheckBox) {
        ExpectSameDefinition(Got, Want);
      } else {
        // Without a check box the record stops before the check-box settings.
        EXPECT_EQ(Got->CheckBoxStyle(), cbsStandard);
        EXPECT_FALSE(Got->Checked());
        // Copying the two unstored settings over lets the shared comparison check all the other
        // fields.
        Got->SetCheckBoxStyle(Want->CheckBoxStyle());
        Got->SetChecked(Want->Checked());
        ExpectSameDefinition(Got, Want);
      }
    }
    EXPECT_EQ(R->PropertyVersion(), "1.4");
    EXPECT_TRUE(R->UseOddRowColor());
    EXPECT_FALSE(R->UseEvenRowColor());
    EXPECT_EQ(R->OddRowColor(), clYellow);
    EXPECT_EQ(R->EvenRowColor(), 0x00ABCDEF);
    EXPECT_TRUE(R->LoadData());
    EXPECT_EQ(R->DataFileName(), "/data/cells 1.txt");
    EXPECT_FALSE(R->StripLeading());
    EXPECT_TRUE(R->StripTrailing());
    EXPECT_FALSE(R->AddRows());
    // A changed definition still reports to its list.
    int Before = Back.Changes;
    // The count is taken just before this call because the read and the setters in the loop above
    // may already have raised it. The new width differs from 64, so it is a real change.
    R->Items(1)->SetWidth(5);
    EXPECT_EQ(Back.Changes, Before + 1);
  }
}

TEST(ColumnStream, BinaryTextBinaryIsByteIdentical) {
  THolder H(nullptr);
  H.SetName("H");
  TColumn C;
  // Seed 1 makes a check-box column, so the longest form of the record goes through both
  // conversions.
  FillColumn(&C, 1);
  H.Columns()->Add(&C);
  TMemoryStream Bin;
  Bin.WriteComponent(&H);
  Bin.SetPosition(0);
  TStringStream Text;
  ObjectBinaryToText(&Bin, &Text);
  Text.SetPosition(0);
  TStringStream Bin2;
  ObjectTextToBinary(&Text, &Bin2);
  EXPECT_EQ(Bin2.DataString(), Bin.Data());
}

TEST(ColumnStream, ARecordHoldsThirtyValuesAfterItsTitleOrTwoMoreWithACheckBox) {
  for (TControlType Type : {ctNone, ctCheckBox}) {
    TColumn C;
    C.Lines()->Add("a");
    C.SetControlType(Type);
    TMemoryStream M;
    {
      // The inner block destroys the writer before the stream is read, which flushes what it still
      // holds in its buffer.
      TWriter W(&M);
      C.Write(&W);
    }
    M.SetPosition(0);
    TReader R(&M);
    // The title is a nested list, and one SkipValue passes over it whole, whatever its number of
    // lines.
    R.SkipValue();  // the title list
    int Values = 0;
    // The reader's own position is used, not the stream's: the reader fetches ahead into a buffer,
    // so the stream may stand at its end while values are still unread.
    while (R.Position() < M.Size()) {
      R.SkipValue();
      ++Values;
    }
    // 30 is the 23 values of the old layout plus six integers and the control type; a check box
    // adds its style and checked flag.
    EXPECT_EQ(Values, Type == ctCheckBox ? 32 : 30);
  }
}

TEST(ColumnStream, AStreamWithoutVersionReadsTheOldLayout) {
  THolder H(nullptr);
  // The records have no separator, so the second one is read correctly only if the first consumes
  // exactly its own values.
  ReadText(&H, Form("  Columns.Columns = (" + Record13() + Record13("") + ")\n"));
  TColumns* L = H.Columns();
  ASSERT_EQ(L->Count(), 2);
  EXPECT_EQ(L->PropertyVersion(), "1.3");
  TColumn* C = L->Items(0);
  EXPECT_EQ(C->Lines()->Text(), "T\n");
  EXPECT_EQ(C->TitleAlignment(), taRightJustify);
  EXPECT_EQ(C->ColumnAlignment(), taCenter);
  EXPECT_EQ(C->ColumnClipStyle(), csWordWrap);
  // From here to Checked the old layout has no value to offer, so these are the defaults of a new
  // column.
  EXPECT_EQ(C->InnerBevel(), bvNone);
  EXPECT_EQ(C->OuterBevel(), bvNone);
  EXPECT_EQ(C->BorderWidth(), 0);
  EXPECT_EQ(C->BevelWidth(), 1);
  EXPECT_EQ(C->TitleVAlignment(), vaCenter);
  EXPECT_EQ(C->ColumnVAlignment(), vaTop);
  EXPECT_EQ(C->ControlType(), ctNone);
  EXPECT_FALSE(C->Checked());
  EXPECT_EQ(C->Width(), 64);
  EXPECT_EQ(L->Items(1)->Lines()->Count(), 0);  // a title of zero lines
  // Saving it writes the new layout.
  H.SetName("H");
  EXPECT_NE(FormText(&H).find("Columns.PropertyVersion = '1.4'"), std::string::npos);
}

struct VersionCase {
  const char* Version;
  bool NewLayout;
};

class VersionLayouts : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionLayouts, TheVersionTextComparesAsText) {
  const VersionCase& V = GetParam();
  THolder H(nullptr);
  // The record is built in the layout the version should select. It appears twice and the second
  // is checked, so a reader that took too few or too many values from the first would be caught.
  std::string Rec = V.NewLayout ? Record14(true) : Record13();
  ReadText(&H, Form(std::string("  Columns.PropertyVersion = '") + V.Version + "'\n" +
                    "  Columns.Columns = (" + Rec + Rec + ")\n"));
  ASSERT_EQ(H.Columns()->Count(), 2);
  TColumn* C = H.Columns()->Items(1);
  EXPECT_EQ(C->ControlType(), V.NewLayout ? ctCheckBox : ctNone);
  EXPECT_EQ(C->BorderWidth(), V.NewLayout ? 3 : 0);
  EXPECT_EQ(C->CheckBoxStyle(), V.NewLayout ? cbsPlain : cbsStandard);
  EXPECT_EQ(C->Checked(), V.NewLayout);
}

// The results fit a character-by-character comparison in which anything above "1.3" is new. "1.30"
// is greater because it is longer, while "1.10" is smaller because '1' sorts before '3', although
// ten is more than three. Empty text sorts lowest.
INSTANTIATE_TEST_SUITE_P(Versions, VersionLayouts,
                         ::testing::Values(VersionCase{"1.4", true}, VersionCase{"2.0", true},
                                           VersionCase{"1.30", true}, VersionCase{"1.3", false},
                                           VersionCase{"1.10", false}, VersionCase{"1.2", false},
                                           VersionCase{"", false}));

TEST(ColumnStream, TheVersionIsNotResetBeforeARead) {
  THolder H(nullptr);
  ReadText(&H, Form("  Columns.PropertyVersion = '1.4'\n  Columns.Columns = ()\n"));
  // This form has no version line, yet its record is in the new layout. It can be read only
  // because the list still holds '1.4' from the first read.
  ReadText(&H, Form("  Columns.Columns = (" + Record14() + ")\n"));
  ASSERT_EQ(H.Columns()->Count(), 1);
  EXPECT_EQ(H.Columns()->Items(0)->OuterBevel(), bvRaised);
}

struct PitchCase {
  const char* Text;
  TFontPitch Pitch;
};

class PitchTexts : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PitchTexts, OnlyTheExactNamesSelectAPitch) {
  THolder H(nullptr);
  std::string Font =
      std::string("'clRed' -13 'Mono' '") + GetParam().Text + "' 12 True False True False ";
  ReadText(&H,
           Form("  Columns.Columns = ((  ) 0 0 'clBtnFace' 'clWindow' " + Font + Font + "0)\n"));
  ASSERT_EQ(H.Columns()->Count(), 1);
  TFont* F = H.Columns()->Items(0)->TitleFont();
  EXPECT_EQ(F->Pitch(), GetParam().Pitch);
  EXPECT_EQ(F->Color(), clRed);
  EXPECT_EQ(F->Size(), 12);  // the size, read after the height, decides
  EXPECT_EQ(F->Height(), -16);
  EXPECT_EQ(F->Style(), (TFontStyles{fsBold, fsUnderline}));
}

INSTANTIATE_TEST_SUITE_P(
    Pitches, PitchTexts,
    ::testing::Values(PitchCase{"fpFixed", fpFixed}, PitchCase{"fpVariable", fpVariable},
                      PitchCase{"fpDefault", fpDefault}, PitchCase{"fpdefault", fpDefault},
                      PitchCase{"FPFIXED", fpDefault}, PitchCase{"anything", fpDefault}));

TEST(ColumnStream, ReadingReplacesTheListWithOneNotificationAndSettingsSilently) {
  THolder H(nullptr);
  TColumn C;
  for (int I = 0; I < 4; ++I) H.Columns()->Add(&C);
  THolder Src(nullptr);
  Src.SetName("H");
  Src.Columns()->Add(&C);
  Src.Columns()->SetUseEvenRowColor(true);
  Src.Columns()->SetEvenRowColor(clLime);
  Src.Columns()->SetDataFileName("x.csv");
  Src.Columns()->SetStripTrailing(false);
  std::string Text = FormText(&Src);
  // The four Add calls above have already been counted, so the counter starts again here.
  H.Changes = 0;
  ReadText(&H, Text);
  // Dropping four columns, adding one and setting the other properties together give a single
  // notification. A handler therefore cannot count on one call per column or per setting.
  EXPECT_EQ(H.Changes, 1);
  EXPECT_EQ(H.Columns()->Count(), 1);
  EXPECT_TRUE(H.Columns()->UseEvenRowColor());
  EXPECT_EQ(H.Columns()->EvenRowColor(), clLime);
  EXPECT_EQ(H.Columns()->DataFileName(), "x.csv");
  EXPECT_FALSE(H.Columns()->StripTrailing());
}

TEST(ColumnStream, AbsentPropertiesKeepTheirValues) {
  THolder H(nullptr);
  H.Columns()->SetDataFileName("keep.csv");
  ReadText(&H, Form("  Columns.LoadData = True\n"));
  EXPECT_EQ(H.Columns()->DataFileName(), "keep.csv");
  EXPECT_TRUE(H.Columns()->LoadData());
}

struct FailureCase {
  const char* Name;
  std::string Third;  // the record that fails
};

class ReadFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ReadFailures, DefinitionsReadCompletelyStayAndTheBrokenOneIsFreed) {
  THolder H(nullptr);
  std::string Text =
      Form("  Columns.PropertyVersion = '1.4'\n  Columns.Columns = (" + Record14() +
           Record14(true) + GetParam().Third + ")\n" + "  Columns.LoadData = True\n");
  EXPECT_THROW(ReadText(&H, Text), EReadError);
  EXPECT_EQ(H.Columns()->Count(), 2);
  EXPECT_EQ(H.Columns()->Items(1)->ControlType(), ctCheckBox);
  EXPECT_FALSE(H.Columns()->LoadData());  // the read stopped at the first bad value
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadFailures,
                         ::testing::Values(FailureCase{"BadColour", "('x') 0 0 'clNoSuchColour' "},
                                           FailureCase{"StringForInteger", "('x') 'left' "},
                                           FailureCase{"OldLayoutUnderNewVersion",
                                                       Record13() + "True"},
                                           FailureCase{"Truncated", "('x') 0 0 'clBtnFace' "}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ColumnStream, ABadColourTextInAListIsTheConversionError) {
  TColumns L;
  TMemoryStream M;
  {
    TWriter W(&M);
    W.WriteListBegin();
    W.WriteListBegin();
    W.WriteListEnd();
    W.WriteInteger(0);
    W.WriteInteger(0);
    W.WriteString("notacolour");
    W.WriteListEnd();
  }
  M.SetPosition(0);
  TReader R(&M);
  // Called directly, ReadList lets the colour conversion's own exception through. In ReadFailures,
  // where a whole component is read, a bad colour arrives as EReadError instead.
  EXPECT_THROW(L.ReadList(&R), EConvertError);
  EXPECT_EQ(L.Count(), 0);
}

// Ordinals are not range-checked: a value too large for the enumeration is cut to its low byte and
// the read goes on without an error.
TEST(ColumnStream, EnumerationsKeepTheLowByte) {
  THolder H(nullptr);
  // With no version line the old layout applies, so 513 is the clip style and the last value of
  // the record.
  ReadText(&H, Form("  Columns.Columns = (() 258 -255 'clBtnFace' 'clWindow' " +
                    std::string(DefaultFont) + DefaultFont + "513)\n"));
  TColumn* C = H.Columns()->Items(0);
  EXPECT_EQ(C->TitleAlignment(), taCenter);         // 258 = 0x102
  EXPECT_EQ(C->ColumnAlignment(), taRightJustify);  // -255 = 0x...01
  EXPECT_EQ(C->ColumnClipStyle(), csEllipsis);      // 513 = 0x201
}
