#pragma once
// Standard controls: labels, push buttons, one-line edits and check boxes. Each is a thin
// control over the matching Qt widget.

#include <string>

#include "platform/controls/Controls.h"

namespace vcl {

// Static text. AutoSize (default on) fits the bounds to the caption; WordWrap breaks
// lines at the width. Defaults: taLeftJustify, no word wrap.
class TLabel : public TControl {
public:
  explicit TLabel(TComponent* AOwner);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

protected:
  HWND CreateWidget() override;
  void CaptionChanged() override;
  void FontChanged() override;
  void ColorChanged() override;

private:
  void ApplyLabel();
  void AdjustSize();
  TAlignment FAlignment = taLeftJustify;
  bool FAutoSize = true;
  bool FWordWrap = false;
};

// A push button. Clicking fires OnClick; a ModalResult other than mrNone also sets the
// parent form's ModalResult (closing a modal form). Default answers Enter, Cancel Escape.
// Defaults: 75 x 25, TabStop on.
class TButton : public TWinControl {
public:
  explicit TButton(TComponent* AOwner);
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int Value) { FModalResult = Value; }
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  void Click() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;

protected:
  HWND CreateWidget() override;
  void CaptionChanged() override;

private:
  int FModalResult = 0;
  bool FDefault = false;
  bool FCancel = false;
};

// A one-line edit. Text is the control's text (the same value as Caption); OnChange
// fires once after every change of it, by the user or the program. Defaults: 121 x 21,
// TabStop on, Color clWindow, MaxLength 0 (no limit).
class TEdit : public TWinControl {
public:
  explicit TEdit(TComponent* AOwner);
  const std::string& Text() const { return Caption(); }
  void SetText(const std::string& Value) { SetCaption(Value); }
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char Value);
  void SelectAll();
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
  HWND CreateWidget() override;
  void CaptionChanged() override;
  void ColorChanged() override;
  virtual void Change();

private:
  friend struct TEditAccess;
  int FMaxLength = 0;
  bool FReadOnly = false;
  char FPasswordChar = 0;
  TNotifyEvent FOnChange;
};

// A check box with a caption. Changing Checked (by a click or the program) fires OnClick
// once. Defaults: 97 x 17, TabStop on, unchecked.
class TCheckBox : public TWinControl {
public:
  explicit TCheckBox(TComponent* AOwner);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  TAlignment Alignment() const { return FAlignment; }  // taRightJustify: box on the left
  void SetAlignment(TAlignment Value);

protected:
  HWND CreateWidget() override;
  void CaptionChanged() override;

private:
  bool FChecked = false;
  TAlignment FAlignment = taRightJustify;
};

}  // namespace vcl
