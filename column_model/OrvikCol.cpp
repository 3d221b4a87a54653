// TColumn and TColumns: defaults, setters, copying and change notification. The column
// stream (DefineProperties, Read/Write and the font record) lives in OrvikColStream.cpp.

#include "column_model/OrvikCol.h"

namespace orvik {

using vcl::TObject;

// ---- TColumn ----

TColumn::TColumn()
    : FLines(std::make_unique<vcl::TStringList>()),
      FTitleFont(std::make_unique<vcl::TFont>()),
      FColumnFont(std::make_unique<vcl::TFont>()) {
  // The size comes after the height, so the final height is the one size 10 gives.
  for (vcl::TFont* f : {FTitleFont.get(), FColumnFont.get()}) {
    f->SetColor(vcl::clWindowText);
    f->SetHeight(-13);
    f->SetName("System");
    f->SetPitch(vcl::fpDefault);
    f->SetSize(10);
    f->SetStyle({});
  }
  // The handlers hold a plain pointer to this column, which is why the destructor detaches them.
  // They are attached after the defaults above, so setting those calls none of them.
  auto forward = [this](TObject* Sender) { DoChange(Sender); };
  FLines->SetOnChange(forward);
  FTitleFont->SetOnChange(forward);
  FColumnFont->SetOnChange(forward);
}

// FOnChange is declared after the lines and fonts, so it is destroyed before them. Detaching the
// three handlers first keeps a late report from calling through a handler that no longer exists.
TColumn::~TColumn() {
  FLines->SetOnChange(nullptr);
  FTitleFont->SetOnChange(nullptr);
  FColumnFont->SetOnChange(nullptr);
}

void TColumn::Assign(vcl::TPersistent* Source) {
  if (Source == this) return;
  // A source of another class, or a null one, gives a null cast and goes to the base class.
  auto* src = dynamic_cast<TColumn*>(Source);
  if (src == nullptr) {
    vcl::TPersistent::Assign(Source);
    return;
  }
  // With a handler set, the lines report here while the fields below still hold their old values:
  // copying a width of 100 over 64, the handler still reads 64 at this point.
  FLines->Assign(src->FLines.get());
  FWidth = src->FWidth;
  FTitleAlignment = src->FTitleAlignment;
  FTitleColor = src->FTitleColor;
  FColumnAlignment = src->FColumnAlignment;
  FColumnColor = src->FColumnColor;
  FTitleFont->Assign(src->FTitleFont.get());
  FColumnFont->Assign(src->FColumnFont.get());
  FColumnClipStyle = src->FColumnClipStyle;
  FInnerBevel = src->FInnerBevel;
  FOuterBevel = src->FOuterBevel;
  FBorderWidth = src->FBorderWidth;
  FBevelWidth = src->FBevelWidth;
  FTitleVAlignment = src->FTitleVAlignment;
  FColumnVAlignment = src->FColumnVAlignment;
  FControlType = src->FControlType;
  FCheckBoxStyle = src->FCheckBoxStyle;
  FChecked = src->FChecked;
}

void TColumn::SetFLines(vcl::TStrings* Value) {
  // A null source fails before the bracket opens, so a failed copy reports nothing.
  if (Value == nullptr) FLines->Assign(Value);
  // The bracket merges the clearing and refilling of the lines into one report, sent by the
  // closing EndUpdate.
  FLines->BeginUpdate();
  try {
    FLines->Assign(Value);
  } catch (...) {
    // The bracket must close on failure too, or the lines would stay in update mode and later
    // edits would report nothing.
    FLines->EndUpdate();
    throw;
  }
  FLines->EndUpdate();
}

// There is no DoChange here because the owned font reports the copy through the handler set in the
// constructor.
void TColumn::SetTitleFont(vcl::TFont* Value) { FTitleFont->Assign(Value); }

void TColumn::SetColumnFont(vcl::TFont* Value) { FColumnFont->Assign(Value); }

// Store a changed value and report it with the column as sender.
#define ORVIK_COLUMN_SETTER(Name, Type, Field) \
  void TColumn::Set##Name(Type Value) {        \
    if (Field == Value) return;                \
    Field = Value;                             \
    DoChange(this);                            \
  }

// The value is stored before the report, so a handler reads the new one. On a new column
// SetWidth(64) returns silently, while SetWidth(80) stores and reports once.
ORVIK_COLUMN_SETTER(Width, int32_t, FWidth)
ORVIK_COLUMN_SETTER(TitleAlignment, vcl::TAlignment, FTitleAlignment)
ORVIK_COLUMN_SETTER(TitleColor, vcl::TColor, FTitleColor)
ORVIK_COLUMN_SETTER(ColumnAlignment, vcl::TAlignment, FColumnAlignment)
ORVIK_COLUMN_SETTER(ColumnColor, vcl::TColor, FColumnColor)
ORVIK_COLUMN_SETTER(ColumnClipStyle, TClipStyle, FColumnClipStyle)
ORVIK_COLUMN_SETTER(InnerBevel, vcl::TBevelCut, FInnerBevel)
ORVIK_COLUMN_SETTER(OuterBevel, vcl::TBevelCut, FOuterBevel)
ORVIK_COLUMN_SETTER(BorderWidth, int32_t, FBorderWidth)
ORVIK_COLUMN_SETTER(BevelWidth, int32_t, FBevelWidth)
ORVIK_COLUMN_SETTER(TitleVAlignment, TVAlignment, FTitleVAlignment)
ORVIK_COLUMN_SETTER(ColumnVAlignment, TVAlignment, FColumnVAlignment)
ORVIK_COLUMN_SETTER(ControlType, TControlType, FControlType)
ORVIK_COLUMN_SETTER(CheckBoxStyle, TCheckBoxStyle, FCheckBoxStyle)
ORVIK_COLUMN_SETTER(Checked, bool, FChecked)

#undef ORVIK_COLUMN_SETTER

void TColumn::DoChange(TObject* Sender) {
  // A column that is still being filled by Insert or ReadList has no handler yet, so its reports
  // end here.
  if (FOnChange) FOnChange(Sender);
}

// ---- TColumns ----

TColumns::TColumns() : FList(std::make_unique<vcl::TList>()) {}

// FList holds plain pointers and would not free the definitions itself. From a destructor the call
// reaches this class's Clear, even if a derived class overrides it.
TColumns::~TColumns() { Clear(); }

void TColumns::Assign(vcl::TPersistent* Source) {
  if (Source == this) return;
  auto* src = dynamic_cast<TColumns*>(Source);
  if (src == nullptr) {
    vcl::TPersistent::Assign(Source);
    return;
  }
  // This replaces the whole list, so the self test above is essential: clearing would free the
  // very columns to be copied. Copying three columns with equal settings notifies four times, once
  // for Clear and once for each Add.
  Clear();
  for (int i = 0; i < src->GetCount(); ++i) Add(src->GetItem(i));
  SetUseOddRowColor(src->FUseOddRowColor);
  SetUseEvenRowColor(src->FUseEvenRowColor);
  SetOddRowColor(src->FOddRowColor);
  SetEvenRowColor(src->FEvenRowColor);
  SetLoadData(src->FLoadData);
  SetDataFileName(src->FDataFileName);
  SetStripLeading(src->FStripLeading);
  SetStripTrailing(src->FStripTrailing);
  SetAddRows(src->FAddRows);
  FPropertyVersion = src->FPropertyVersion;
}

// The index is taken before the list grows: with two columns stored, the copy goes to index 2 and
// 2 is returned.
int TColumns::Add(TColumn* Column) {
  int index = GetCount();
  Insert(index, Column);
  return index;
}

// Between the loop and the emptying, the list holds pointers to freed columns. That works because
// a column's destructor sends nothing; the handler runs last and sees an empty list.
void TColumns::Clear() {
  for (int i = 0; i < FList->Count(); ++i) delete static_cast<TColumn*>(FList->Items(i));
  FList->Clear();
  DoChange(this);
}

void TColumns::Delete(int Index) {
  // Fetching first lets a bad index raise before anything changes. The column is unlinked before
  // it is freed, so the handler finds only live definitions.
  auto* column = GetItem(Index);
  FList->Delete(Index);
  delete column;
  DoChange(this);
}

void TColumns::Exchange(int Index1, int Index2) {
  // Only the pointers change places, so a TColumn pointer obtained from GetItem stays valid and
  // follows its definition.
  FList->Exchange(Index1, Index2);
  DoChange(this);
}

void TColumns::Insert(int Index, TColumn* Column) {
  // The copy is made before it is linked, so filling it notifies nobody; a failed copy or
  // a bad index frees it again and leaves the list as it was.
  auto column = std::make_unique<TColumn>();
  column->Assign(Column);
  column->SetOnChange([this](TObject* Sender) { DoChange(Sender); });
  FList->Insert(Index, column.get());
  column.release();
  DoChange(this);
}

void TColumns::Move(int CurIndex, int NewIndex) {
  // The columns in between shift by one: with A B C D, Move(0, 2) gives B C A D.
  FList->Move(CurIndex, NewIndex);
  DoChange(this);
}

int TColumns::GetCount() const { return FList->Count(); }

// The list stores untyped pointers; the cast holds because Insert and ReadList put only TColumn
// objects into it.
TColumn* TColumns::GetItem(int Index) const { return static_cast<TColumn*>(FList->Items(Index)); }

// The definition is overwritten in place, so its address and its link to this list survive.
void TColumns::SetItem(int Index, TColumn* Column) { GetItem(Index)->Assign(Column); }

// Store a changed value and report it with the list as sender.
#define ORVIK_COLUMNS_SETTER(Name, Type, Field) \
  void TColumns::Set##Name(Type Value) {        \
    if (Field == Value) return;                 \
    Field = Value;                              \
    DoChange(this);                             \
  }

// Assign goes through these setters, so settings that already match send nothing. The stream
// readers write the fields directly instead.
ORVIK_COLUMNS_SETTER(UseOddRowColor, bool, FUseOddRowColor)
ORVIK_COLUMNS_SETTER(OddRowColor, vcl::TColor, FOddRowColor)
ORVIK_COLUMNS_SETTER(UseEvenRowColor, bool, FUseEvenRowColor)
ORVIK_COLUMNS_SETTER(EvenRowColor, vcl::TColor, FEvenRowColor)
ORVIK_COLUMNS_SETTER(LoadData, bool, FLoadData)
ORVIK_COLUMNS_SETTER(DataFileName, const std::string&, FDataFileName)
ORVIK_COLUMNS_SETTER(StripLeading, bool, FStripLeading)
ORVIK_COLUMNS_SETTER(StripTrailing, bool, FStripTrailing)
ORVIK_COLUMNS_SETTER(AddRows, bool, FAddRows)

#undef ORVIK_COLUMNS_SETTER

void TColumns::DoChange(TObject* Sender) {
  if (FOnChange) FOnChange(Sender);
}

}  // namespace orvik
