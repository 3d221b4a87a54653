// The column list's record in the form file: eleven stored properties defined in
// DefineProperties, the column records of the Columns list and the font record.
//
// The records carry no length or separator: the reader knows the layout from the version
// text read ahead of the list. Version "1.4" adds the bevels, border and bevel widths,
// vertical alignments and the in-cell control to the older "1.3" record.

#include <memory>

#include "column_model/OrvikCol.h"
#include "platform/streaming/Filer.h"

namespace orvik {

using vcl::TReader;
using vcl::TWriter;

namespace {

// Written for every save, whatever version was read before, so a list loaded from a "1.3" stream
// is stored again in the "1.4" layout. This text and the fields written by TColumn::Write have to
// change together.
const char* const CurrentVersion = "1.4";
const char* const OldVersion = "1.3";

// One-byte enumerations travel as integers; reading keeps the low byte.
uint8_t LowByte(TReader* Reader) { return static_cast<uint8_t>(Reader->ReadInteger() & 0xFF); }

// These texts are part of the stored format: ReadFont compares against the same spellings. A pitch
// other than variable or fixed is stored as "fpDefault".
const char* PitchText(vcl::TFontPitch Pitch) {
  switch (Pitch) {
    case vcl::fpVariable: return "fpVariable";
    case vcl::fpFixed: return "fpFixed";
    default: return "fpDefault";
  }
}

}  // namespace

// ---- Font record --------------------------------------------------------------------------

void WriteFont(TWriter* Writer, vcl::TFont* Font) {
  // ReadFont takes the values back in exactly this order; nothing in the record names them, so a
  // value moved here must move there too.
  Writer->WriteString(vcl::ColorToString(Font->Color()));
  Writer->WriteInteger(Font->Height());
  Writer->WriteString(Font->Name());
  Writer->WriteString(PitchText(Font->Pitch()));
  Writer->WriteInteger(Font->Size());
  vcl::TFontStyles Style = Font->Style();
  Writer->WriteBoolean(Style.Contains(vcl::fsBold));
  Writer->WriteBoolean(Style.Contains(vcl::fsItalic));
  Writer->WriteBoolean(Style.Contains(vcl::fsUnderline));
  Writer->WriteBoolean(Style.Contains(vcl::fsStrikeOut));
}

void ReadFont(TReader* Reader, vcl::TFont* Font) {
  Font->SetColor(vcl::StringToColor(Reader->ReadString()));
  Font->SetHeight(Reader->ReadInteger());
  Font->SetName(Reader->ReadString());
  std::string Pitch = Reader->ReadString();
  // An unknown pitch text falls back to fpDefault instead of failing the load.
  Font->SetPitch(Pitch == "fpFixed"      ? vcl::fpFixed
                 : Pitch == "fpVariable" ? vcl::fpVariable
                                         : vcl::fpDefault);
  // The size comes after the height, so it decides the final height.
  Font->SetSize(Reader->ReadInteger());
  // The set starts empty, so a style stored as false is also removed from the font. Each flag has
  // to be read even when it is false, since the next value follows it directly.
  vcl::TFontStyles Style;
  if (Reader->ReadBoolean()) Style.Include(vcl::fsBold);
  if (Reader->ReadBoolean()) Style.Include(vcl::fsItalic);
  if (Reader->ReadBoolean()) Style.Include(vcl::fsUnderline);
  if (Reader->ReadBoolean()) Style.Include(vcl::fsStrikeOut);
  Font->SetStyle(Style);
}

// ---- Column record ------------------------------------------------------------------------

void TColumn::Write(TWriter* Writer) {
  // The title lines form a list of their own, so no count is stored; a column without lines writes
  // just the begin and end marks.
  Writer->WriteListBegin();
  for (int I = 0; I < FLines->Count(); ++I) Writer->WriteString(FLines->Strings(I));
  Writer->WriteListEnd();
  Writer->WriteInteger(FTitleAlignment);
  Writer->WriteInteger(FColumnAlignment);
  Writer->WriteString(vcl::ColorToString(FTitleColor));
  Writer->WriteString(vcl::ColorToString(FColumnColor));
  WriteFont(Writer, FTitleFont.get());
  WriteFont(Writer, FColumnFont.get());
  Writer->WriteInteger(FColumnClipStyle);
  // A "1.3" record ends with the clip style above. The reader takes the values from here on only
  // for a newer version.
  Writer->WriteInteger(FInnerBevel);
  Writer->WriteInteger(FOuterBevel);
  Writer->WriteInteger(FBorderWidth);
  Writer->WriteInteger(FBevelWidth);
  Writer->WriteInteger(FTitleVAlignment);
  Writer->WriteInteger(FColumnVAlignment);
  Writer->WriteInteger(FControlType);
  // The two check-box values exist only for this control type. The reader decides by the control
  // type it has just read: a ctNone record ends there, a ctCheckBox record has two more values.
  if (FControlType == ctCheckBox) {
    Writer->WriteInteger(FCheckBoxStyle);
    Writer->WriteBoolean(FChecked);
  }
}

// Fields are assigned directly, not through their setters, so only the lines and fonts can report
// changes while reading. Fields absent from an older record keep the value they had, which is the
// default for the new columns made by ReadList.
void TColumn::Read(TReader* Reader, const std::string& Version) {
  Reader->ReadListBegin();
  FLines->BeginUpdate();
  try {
    FLines->Clear();
    while (!Reader->EndOfList()) FLines->Add(Reader->ReadString());
  } catch (...) {
    // The update bracket has to be closed on failure too, or the string list would stay in its
    // updating state; the exception then goes on to the caller.
    FLines->EndUpdate();
    throw;
  }
  FLines->EndUpdate();
  Reader->ReadListEnd();
  FTitleAlignment = static_cast<vcl::TAlignment>(LowByte(Reader));
  FColumnAlignment = static_cast<vcl::TAlignment>(LowByte(Reader));
  FTitleColor = vcl::StringToColor(Reader->ReadString());
  FColumnColor = vcl::StringToColor(Reader->ReadString());
  ReadFont(Reader, FTitleFont.get());
  ReadFont(Reader, FColumnFont.get());
  FColumnClipStyle = static_cast<TClipStyle>(LowByte(Reader));
  // Versions compare as texts: "1.4" and "2.0" are newer than "1.3", "1.10" is not.
  if (Version > OldVersion) {
    // Reading these from a "1.3" record would consume the start of the next column or the end mark
    // of the list.
    FInnerBevel = static_cast<vcl::TBevelCut>(LowByte(Reader));
    FOuterBevel = static_cast<vcl::TBevelCut>(LowByte(Reader));
    FBorderWidth = Reader->ReadInteger();
    FBevelWidth = Reader->ReadInteger();
    FTitleVAlignment = static_cast<TVAlignment>(LowByte(Reader));
    FColumnVAlignment = static_cast<TVAlignment>(LowByte(Reader));
    FControlType = static_cast<TControlType>(LowByte(Reader));
    // Without a check box nothing is read here, and both fields stay as they were.
    if (FControlType == ctCheckBox) {
      FCheckBoxStyle = static_cast<TCheckBoxStyle>(LowByte(Reader));
      FChecked = Reader->ReadBoolean();
    }
  }
}

// ---- Column list ----------------------------------------------------------------------------

void TColumns::DefineProperties(vcl::TFiler* Filer) {
  // Pairs a stored name with its reader and writer methods. The final true says there is data to
  // store, so a property is written even at its default value.
  auto Define = [this, Filer](const char* Name, void (TColumns::*Read)(TReader*),
                              void (TColumns::*Write)(TWriter*)) {
    Filer->DefineProperty(
        Name, [this, Read](TReader* R) { (this->*Read)(R); },
        [this, Write](TWriter* W) { (this->*Write)(W); }, true);
  };
  // The version has to stay ahead of "Columns", because ReadList hands FPropertyVersion to each
  // record. Read the other way round, a new list would still hold "1.3" and leave the bevel values
  // of a "1.4" record unread.
  Define("PropertyVersion", &TColumns::ReadPropertyVersion, &TColumns::WritePropertyVersion);
  Define("Columns", &TColumns::ReadList, &TColumns::WriteList);
  Define("UseOddRowColor", &TColumns::ReadUseOddRowColor, &TColumns::WriteUseOddRowColor);
  Define("OddRowColor", &TColumns::ReadOddRowColor, &TColumns::WriteOddRowColor);
  Define("UseEvenRowColor", &TColumns::ReadUseEvenRowColor, &TColumns::WriteUseEvenRowColor);
  Define("EvenRowColor", &TColumns::ReadEvenRowColor, &TColumns::WriteEvenRowColor);
  Define("LoadData", &TColumns::ReadLoadData, &TColumns::WriteLoadData);
  Define("DataFileName", &TColumns::ReadDataFileName, &TColumns::WriteDataFileName);
  Define("StripLeading", &TColumns::ReadStripLeading, &TColumns::WriteStripLeading);
  Define("StripTrailing", &TColumns::ReadStripTrailing, &TColumns::WriteStripTrailing);
  Define("AddRows", &TColumns::ReadAddRows, &TColumns::WriteAddRows);
}

void TColumns::WritePropertyVersion(TWriter* Writer) { Writer->WriteString(CurrentVersion); }
// Kept as read and not checked here. A stream without this property leaves the earlier text, "1.3"
// in a new list, so its records are read in the old layout.
void TColumns::ReadPropertyVersion(TReader* Reader) { FPropertyVersion = Reader->ReadString(); }

void TColumns::WriteList(TWriter* Writer) {
  Writer->WriteListBegin();
  // Each record opens with its own inner list of title lines, nested in this outer list; the index
  // order here becomes the column order on reading.
  for (int I = 0; I < GetCount(); ++I) GetItem(I)->Write(Writer);
  Writer->WriteListEnd();
}

void TColumns::ReadList(TReader* Reader) {
  Reader->ReadListBegin();
  Clear();  // through the slot: frees every definition, notifies once
  while (!Reader->EndOfList()) {
    // A definition whose record fails part-way is freed here and never joins the list;
    // those read completely before it stay.
    auto Column = std::make_unique<TColumn>();
    Column->Read(Reader, FPropertyVersion);
    // Attached only after the record is read, so the line and font changes made by Read do not
    // reach the list's OnChange.
    Column->SetOnChange([this](vcl::TObject* Sender) { DoChange(Sender); });
    // Ownership passes in two steps: if Add throws, the unique_ptr still frees the column; once it
    // is stored, release leaves the list as the only owner.
    FList->Add(Column.get());
    Column.release();
  }
  Reader->ReadListEnd();
}

void TColumns::WriteUseOddRowColor(TWriter* Writer) { Writer->WriteBoolean(FUseOddRowColor); }
// This reader and those below set the field without calling DoChange, so loading these settings
// sends no notification.
void TColumns::ReadUseOddRowColor(TReader* Reader) { FUseOddRowColor = Reader->ReadBoolean(); }
void TColumns::WriteOddRowColor(TWriter* Writer) {
  // Colours travel as text, which keeps a system colour such as clWindow symbolic instead of
  // fixing its current shade.
  Writer->WriteString(vcl::ColorToString(FOddRowColor));
}
void TColumns::ReadOddRowColor(TReader* Reader) {
  FOddRowColor = vcl::StringToColor(Reader->ReadString());
}
void TColumns::WriteUseEvenRowColor(TWriter* Writer) { Writer->WriteBoolean(FUseEvenRowColor); }
void TColumns::ReadUseEvenRowColor(TReader* Reader) { FUseEvenRowColor = Reader->ReadBoolean(); }
void TColumns::WriteEvenRowColor(TWriter* Writer) {
  Writer->WriteString(vcl::ColorToString(FEvenRowColor));
}
void TColumns::ReadEvenRowColor(TReader* Reader) {
  FEvenRowColor = vcl::StringToColor(Reader->ReadString());
}
void TColumns::WriteLoadData(TWriter* Writer) { Writer->WriteBoolean(FLoadData); }
void TColumns::ReadLoadData(TReader* Reader) { FLoadData = Reader->ReadBoolean(); }
void TColumns::WriteDataFileName(TWriter* Writer) { Writer->WriteString(FDataFileName); }
// Only the name is restored; the data file is not opened here.
void TColumns::ReadDataFileName(TReader* Reader) { FDataFileName = Reader->ReadString(); }
void TColumns::WriteStripLeading(TWriter* Writer) { Writer->WriteBoolean(FStripLeading); }
void TColumns::ReadStripLeading(TReader* Reader) { FStripLeading = Reader->ReadBoolean(); }
void TColumns::WriteStripTrailing(TWriter* Writer) { Writer->WriteBoolean(FStripTrailing); }
void TColumns::ReadStripTrailing(TReader* Reader) { FStripTrailing = Reader->ReadBoolean(); }
void TColumns::WriteAddRows(TWriter* Writer) { Writer->WriteBoolean(FAddRows); }
void TColumns::ReadAddRows(TReader* Reader) { FAddRows = Reader->ReadBoolean(); }

}  // namespace orvik
