#pragma once
// The column model of TOrvikGrid: TColumn describes one grid column (title lines, width,
// colours, fonts, alignments, clip style, title bevels, an optional check box), TColumns
// is the ordered list of them with the grid-wide settings (row colours, data file).
//
// Ownership: a TColumns owns its TColumn definitions; Add, Insert and SetItem store
// copies, so a caller keeps and frees its own TColumn. A TColumn owns its title lines
// and both fonts.
//
// Notification: every change of a definition in a list reaches the list's OnChange, with
// the definition as sender for setter changes and the string list or font as sender for
// changes of the lines or fonts; list changes send the list itself. Value setters send
// nothing when the value is unchanged.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Classes.h"
#include "platform/core/Colors.h"
#include "platform/core/GraphicsObjects.h"

namespace vcl {
class TReader;
class TWriter;
}  // namespace vcl

namespace orvik {

enum TClipStyle : uint8_t { csClip, csEllipsis, csWordWrap };
enum TVAlignment : uint8_t { vaTop, vaCenter, vaBottom };
enum TControlType : uint8_t { ctNone, ctCheckBox };
enum TCheckBoxStyle : uint8_t { cbsStandard, cbsCheckMark, cbsPlain };

// One column definition. Defaults: width 64, title on clBtnFace, body on clWindow, both
// left-aligned, title centred vertically and body at the top, no bevels, border width 0,
// bevel width 1, no control, cbsStandard, not checked; both fonts clWindowText, "System",
// size 10, no style.
class TColumn : public vcl::TPersistent {
public:
  TColumn();
  ~TColumn() override;  // sends no notification

  // Copies another TColumn (everything but OnChange). The value fields are written
  // directly; only the lines and the two fonts report the copy, as they are copied.
  void Assign(vcl::TPersistent* Source) override;

  vcl::TStringList* Lines() const { return FLines.get(); }
  void SetFLines(vcl::TStrings* Value);  // copies the lines inside an update bracket
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value);
  vcl::TAlignment TitleAlignment() const { return FTitleAlignment; }
  void SetTitleAlignment(vcl::TAlignment Value);
  vcl::TColor TitleColor() const { return FTitleColor; }
  void SetTitleColor(vcl::TColor Value);
  vcl::TAlignment ColumnAlignment() const { return FColumnAlignment; }
  void SetColumnAlignment(vcl::TAlignment Value);
  vcl::TColor ColumnColor() const { return FColumnColor; }
  void SetColumnColor(vcl::TColor Value);
  vcl::TFont* TitleFont() const { return FTitleFont.get(); }
  void SetTitleFont(vcl::TFont* Value);  // copies the font
  vcl::TFont* ColumnFont() const { return FColumnFont.get(); }
  void SetColumnFont(vcl::TFont* Value);
  TClipStyle ColumnClipStyle() const { return FColumnClipStyle; }
  void SetColumnClipStyle(TClipStyle Value);
  vcl::TBevelCut InnerBevel() const { return FInnerBevel; }
  void SetInnerBevel(vcl::TBevelCut Value);
  vcl::TBevelCut OuterBevel() const { return FOuterBevel; }
  void SetOuterBevel(vcl::TBevelCut Value);
  int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int32_t Value);
  int32_t BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int32_t Value);
  const vcl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(vcl::TNotifyEvent Value) { FOnChange = std::move(Value); }
  TVAlignment TitleVAlignment() const { return FTitleVAlignment; }
  void SetTitleVAlignment(TVAlignment Value);
  TVAlignment ColumnVAlignment() const { return FColumnVAlignment; }
  void SetColumnVAlignment(TVAlignment Value);
  TControlType ControlType() const { return FControlType; }
  void SetControlType(TControlType Value);
  TCheckBoxStyle CheckBoxStyle() const { return FCheckBoxStyle; }
  void SetCheckBoxStyle(TCheckBoxStyle Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);

  // Calls OnChange with Sender when a handler is set.
  void DoChange(vcl::TObject* Sender);

  // The column's record in the form file (the column stream).
  void Write(vcl::TWriter* Writer);
  void Read(vcl::TReader* Reader, const std::string& Version);

private:
  friend class TColumns;
  std::unique_ptr<vcl::TStringList> FLines;
  int32_t FWidth = 64;
  vcl::TAlignment FTitleAlignment = vcl::taLeftJustify;
  vcl::TColor FTitleColor = vcl::clBtnFace;
  vcl::TAlignment FColumnAlignment = vcl::taLeftJustify;
  vcl::TColor FColumnColor = vcl::clWindow;
  std::unique_ptr<vcl::TFont> FTitleFont;
  std::unique_ptr<vcl::TFont> FColumnFont;
  TClipStyle FColumnClipStyle = csClip;
  vcl::TBevelCut FInnerBevel = vcl::bvNone;
  vcl::TBevelCut FOuterBevel = vcl::bvNone;
  int32_t FBorderWidth = 0;
  int32_t FBevelWidth = 1;
  vcl::TNotifyEvent FOnChange;
  TVAlignment FTitleVAlignment = vaCenter;
  TVAlignment FColumnVAlignment = vaTop;
  TControlType FControlType = ctNone;
  TCheckBoxStyle FCheckBoxStyle = cbsStandard;
  bool FChecked = false;
};

// The ordered list of column definitions, index = grid column index, with the grid-wide
// settings. Defaults: empty, row colours off and clWindow, no data loading, empty file
// name, strip leading, strip trailing and add rows on, version text "1.3".
// A bad index raises EListError and changes nothing.
class TColumns : public vcl::TPersistent {
public:
  TColumns();
  ~TColumns() override;  // clears first, which notifies the owner once more

  void DefineProperties(vcl::TFiler* Filer) override;
  void Assign(vcl::TPersistent* Source) override;

  virtual int Add(TColumn* Column);  // appends a copy; returns its index
  virtual void Clear();              // notifies even when already empty
  virtual void Delete(int Index);
  virtual void Exchange(int Index1, int Index2);
  virtual void Insert(int Index, TColumn* Column);  // Index 0 to Count; stores a copy
  virtual void Move(int CurIndex, int NewIndex);

  int GetCount() const;
  int Count() const { return GetCount(); }
  // The stored definition itself, not a copy.
  TColumn* GetItem(int Index) const;
  TColumn* Items(int Index) const { return GetItem(Index); }
  TColumn* operator[](int Index) const { return GetItem(Index); }
  // Copies Column into the stored definition with Assign.
  void SetItem(int Index, TColumn* Column);

  bool UseOddRowColor() const { return FUseOddRowColor; }
  void SetUseOddRowColor(bool Value);
  vcl::TColor OddRowColor() const { return FOddRowColor; }
  void SetOddRowColor(vcl::TColor Value);
  bool UseEvenRowColor() const { return FUseEvenRowColor; }
  void SetUseEvenRowColor(bool Value);
  vcl::TColor EvenRowColor() const { return FEvenRowColor; }
  void SetEvenRowColor(vcl::TColor Value);
  bool LoadData() const { return FLoadData; }
  void SetLoadData(bool Value);
  const std::string& DataFileName() const { return FDataFileName; }
  void SetDataFileName(const std::string& Value);
  bool StripLeading() const { return FStripLeading; }
  void SetStripLeading(bool Value);
  bool StripTrailing() const { return FStripTrailing; }
  void SetStripTrailing(bool Value);
  bool AddRows() const { return FAddRows; }
  void SetAddRows(bool Value);
  const vcl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(vcl::TNotifyEvent Value) { FOnChange = std::move(Value); }
  // Version text of the column stream last read into this list.
  const std::string& PropertyVersion() const { return FPropertyVersion; }

  // Calls OnChange with Sender when a handler is set.
  void DoChange(vcl::TObject* Sender);

  // The stored properties' readers and writers (the column stream).
  void WritePropertyVersion(vcl::TWriter* Writer);
  void ReadPropertyVersion(vcl::TReader* Reader);
  void WriteList(vcl::TWriter* Writer);
  void ReadList(vcl::TReader* Reader);
  void WriteUseOddRowColor(vcl::TWriter* Writer);
  void ReadUseOddRowColor(vcl::TReader* Reader);
  void WriteOddRowColor(vcl::TWriter* Writer);
  void ReadOddRowColor(vcl::TReader* Reader);
  void WriteUseEvenRowColor(vcl::TWriter* Writer);
  void ReadUseEvenRowColor(vcl::TReader* Reader);
  void WriteEvenRowColor(vcl::TWriter* Writer);
  void ReadEvenRowColor(vcl::TReader* Reader);
  void WriteLoadData(vcl::TWriter* Writer);
  void ReadLoadData(vcl::TReader* Reader);
  void WriteDataFileName(vcl::TWriter* Writer);
  void ReadDataFileName(vcl::TReader* Reader);
  void WriteStripLeading(vcl::TWriter* Writer);
  void ReadStripLeading(vcl::TReader* Reader);
  void WriteStripTrailing(vcl::TWriter* Writer);
  void ReadStripTrailing(vcl::TReader* Reader);
  void WriteAddRows(vcl::TWriter* Writer);
  void ReadAddRows(vcl::TReader* Reader);

private:
  std::unique_ptr<vcl::TList> FList;
  bool FUseOddRowColor = false;
  bool FUseEvenRowColor = false;
  vcl::TColor FOddRowColor = vcl::clWindow;
  vcl::TColor FEvenRowColor = vcl::clWindow;
  bool FLoadData = false;
  std::string FDataFileName;
  bool FStripLeading = true;
  bool FStripTrailing = true;
  bool FAddRows = true;
  vcl::TNotifyEvent FOnChange;
  std::string FPropertyVersion = "1.3";
};

// The font record of the column stream.
void WriteFont(vcl::TWriter* Writer, vcl::TFont* Font);
void ReadFont(vcl::TReader* Reader, vcl::TFont* Font);

}  // namespace orvik
