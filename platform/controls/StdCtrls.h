#pragma once
// Standard controls: labels, push buttons, one-line edits, check boxes, memos, combo
// boxes, list boxes and group boxes. Each is a thin control over the matching Qt widget,
// except the label, which paints itself.
//
// Change events, by program and by user: a change of an edit's or a memo's text and of a
// check box's state fires the control's event whoever made it; a change of the selection
// of a combo box or a list box (ItemIndex) fires only when the user made it. No control
// fires while its form is being read (csLoading) or once it is being destroyed.

#include <functional>
#include <memory>
#include <string>

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"

namespace vcl {

// Static text, painted through its canvas on its Color (greyed when disabled). AutoSize
// (default on) fits the bounds to the caption; a label read from a form file is fitted
// once, in Loaded, so that one with AutoSize off keeps the size it was stored with.
// WordWrap breaks lines at the width. With ShowAccelChar (default on) an '&' underlines the
// next character instead of showing, and Alt with that character focuses FocusControl
// (when it can take the focus); "&&" shows one ampersand. FocusControl is a reference,
// cleared when that control is destroyed.
// Defaults: taLeftJustify, no word wrap, no FocusControl.
class TLabel : public TControl, public TDialogKeyTarget {
public:
  explicit TLabel(TComponent* AOwner);
  // Static text that names itself and its FocusControl.
  void DescribeAccessible(TAccessibleDescription& D) const override {
    TControl::DescribeAccessible(D);
    D.Role = arStaticText;
    D.CaptionNames = true;
    D.Labels = FFocusControl;
  }
  ~TLabel() override;
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  void Notification(TComponent* AComponent, TOperation Operation) override;
  bool DialogChar(char32_t Key) override;
  void Paint() override;
  void PaintWindow(HDC DC) override;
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
  void Loaded() override;

private:
  uint32_t TextFlags() const;
  void AdjustSize();
  TAlignment FAlignment = taLeftJustify;
  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
  std::unique_ptr<TCanvas> FCanvas;
};

// A push button. Clicking fires OnClick; a ModalResult other than mrNone also sets the
// parent form's ModalResult (closing a modal form). Enter in the form presses the Default
// button (moving the focus to it first, so that the control left commits its value; when
// that control keeps the focus, nothing is pressed) unless the focused control is a
// button, which Enter presses instead; Escape presses the
// Cancel button. An '&' in the caption marks the accelerator: Alt with it presses the
// button as Enter presses the Default one. Nothing fires while the
// form is being read or destroyed. Defaults: 75 x 25, TabStop on.
class TButton : public TWinControl, public TDialogKeyTarget {
public:
  explicit TButton(TComponent* AOwner);
  void DescribeAccessible(TAccessibleDescription& D) const override {
    TWinControl::DescribeAccessible(D);
    D.CaptionNames = true;
  }
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int Value) { FModalResult = Value; }
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  void Click() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  bool DialogChar(char32_t Key) override;
  bool DialogKey(uint16_t Key) override;
  bool WantsDialogKey(uint16_t Key) const override { return Key == VK_RETURN; }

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
// An '&' in the caption marks the accelerator: Alt with it focuses and toggles the box, as
// the form offers it (so a control in front with the same letter comes first).
class TCheckBox : public TWinControl, public TDialogKeyTarget {
public:
  explicit TCheckBox(TComponent* AOwner);
  bool DialogChar(char32_t Key) override;
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  TAlignment Alignment() const { return FAlignment; }  // taRightJustify: box on the left
  void SetAlignment(TAlignment Value);
  void DescribeAccessible(TAccessibleDescription& D) const override {
    TWinControl::DescribeAccessible(D);
    D.CaptionNames = true;
  }

protected:
  HWND CreateWidget() override;
  void CaptionChanged() override;

private:
  bool FChecked = false;
  TAlignment FAlignment = taRightJustify;
};

// ---- lines and items ------------------------------------------------------------------

// How an owner-drawn item is to look: selected (highlight colours), disabled, focused, or
// the edit part of a closed combo box.
enum TOwnerDrawStateFlag : uint8_t {
  odSelected,
  odGrayed,
  odDisabled,
  odChecked,
  odFocused,
  odDefault,
  odComboBoxEdit
};
using TOwnerDrawState = Set<TOwnerDrawStateFlag, 16>;
// Paints item Index into Rect on the control's canvas. The canvas comes filled with the
// state's colours (selected: clHighlight behind clHighlightText; disabled: clBtnFace
// behind clGrayText; otherwise the control's Color behind its font colour), with the
// control's font; Index is always a valid item index.
using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;

// A multi-line edit. Lines is live: a change made through it shows at once, and reading
// it gives what the user typed. Each line is followed by a line break in the widget; a
// final empty line is not counted, so a line list survives the widget unchanged.
// Assigning Lines (or any update bracket of Lines) reaches the widget as one change.
// OnChange fires once for every change of the text, by the user or the program. Modified
// is set when the user types and cleared when the program sets the text. Defaults:
// 185 x 89, TabStop on, Color clWindow, ScrollBars ssNone, WordWrap on, WantTabs off (Tab
// moves the focus), ReadOnly off.
class TMemo : public TWinControl {
public:
  explicit TMemo(TComponent* AOwner);
  ~TMemo() override;
  TStrings* Lines() const;
  void SetLines(TStrings* Value);
  // The lines, each followed by a line break.
  std::string Text() const { return Lines()->Text(); }
  void SetText(const std::string& Value) { Lines()->SetText(Value); }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool WantTabs() const override { return FWantTabs; }
  void SetWantTabs(bool Value);
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
  HWND CreateWidget() override;
  void WidgetCreated() override;
  void ColorChanged() override;
  virtual void Change();

private:
  struct THost;
  friend struct THost;
  friend struct TMemoAccess;
  void PushText();
  void ApplyWrap();
  std::unique_ptr<THost> FHost;
  TScrollStyle FScrollBars = ssNone;
  bool FWordWrap = true;
  bool FReadOnly = false;
  bool FWantTabs = false;
  bool FModified = false;
  bool FPushing = false;
  std::string FShownText;  // the lines as the last change left them
  TNotifyEvent FOnChange;
};

// Combo box styles: an edit with a drop-down list (csDropDown; csSimple behaves alike), a
// drop-down list without an edit (csDropDownList), and that list with items painted by
// OnDrawItem (csOwnerDrawFixed; csOwnerDrawVariable behaves alike), ItemHeight pixels each.
enum TComboBoxStyle : uint8_t {
  csDropDown,
  csSimple,
  csDropDownList,
  csOwnerDrawFixed,
  csOwnerDrawVariable
};

// A combo box. Items is live. ItemIndex is the selected item, -1 for none; deleting the
// selected item selects none, moving it keeps it selected. Text is the edit's text (for
// the list styles: the selected item's text). OnChange fires when the user types or picks
// an item, never for a change made by the program (ItemIndex, Text, Items). Sorted keeps
// Items in case-insensitive order. An owner-drawn combo paints its closed box through
// OnDrawItem as well (odComboBoxEdit in the state) when an item is selected. Defaults:
// 145 x 21, TabStop on, Color clWindow, Style csDropDown, ItemHeight 16, DropDownCount 8.
class TComboBox : public TWinControl {
public:
  explicit TComboBox(TComponent* AOwner);
  ~TComboBox() override;
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value);
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TStrings* Items() const;
  void SetItems(TStrings* Value);
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);  // out of range: none
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  // Items made on demand: SetVirtualItems(Count, Text) offers Count items, item i reading
  // Text(i), and stores none of them, so that a list of a million numbers costs no
  // million strings. Items is emptied and not used while the mode lasts; ItemIndex, Text,
  // OnChange and owner drawing work on the virtual items, and a new count keeps the
  // selection when it is still an item. A negative Count goes back to Items.
  void SetVirtualItems(int Count, std::function<std::string(int Index)> Text);
  bool VirtualItems() const { return FVirtualCount >= 0; }
  // The number of items offered and the text of one, from Items or the virtual items.
  int ItemCount() const;
  std::string ItemText(int Index) const;
  // Whether the drop-down list is open.
  bool DroppedDown() const;
  void SetDroppedDown(bool Value);
  TCanvas* Canvas() const { return FCanvas.get(); }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
  const TDrawItemEvent& OnDrawItem() const { return FOnDrawItem; }
  void SetOnDrawItem(TDrawItemEvent Value) { FOnDrawItem = std::move(Value); }
  // Paints item Index into Rect on Canvas (open on the painter): fills it in the state's
  // colours, then calls OnDrawItem, or draws the item's text without one.
  virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);

protected:
  HWND CreateWidget() override;
  void WidgetCreated() override;
  void ColorChanged() override;
  virtual void Change();

private:
  struct THost;
  friend struct THost;
  friend struct TComboAccess;
  void PushItems();
  void PushIndex();
  void ApplyStyle();
  bool OwnerDraw() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }
  std::unique_ptr<THost> FHost;
  std::unique_ptr<TCanvas> FCanvas;
  TComboBoxStyle FStyle = csDropDown;
  int FItemHeight = 16;
  int FDropDownCount = 8;
  bool FSorted = false;
  int FItemIndex = -1;
  std::string FText;
  bool FPushing = false;
  int FVirtualCount = -1;  // -1: the items are Items
  std::function<std::string(int)> FVirtualText;
  TNotifyEvent FOnChange;
  TDrawItemEvent FOnDrawItem;
};

enum TListBoxStyle : uint8_t { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

// A list box with one selected item. Items is live (Items.Move shows at once). ItemIndex
// is the selected item, -1 for none; deleting the selected item selects none, moving it
// keeps it selected. OnClick fires when the user selects an item (a left press on an
// item, also the selected one, or a key that moves the selection), after the selection
// changed and before OnMouseDown; never for a change made by the program. In the
// owner-drawn styles (lbOwnerDrawVariable behaves as lbOwnerDrawFixed) every item is
// ItemHeight pixels high and painted by OnDrawItem. Coordinates (mouse events, ItemAtPos,
// ItemRect) are in the client area, inside the frame. Defaults: 121 x 97, TabStop on,
// Color clWindow, Style lbStandard, ItemHeight 16, Sorted off.
class TListBox : public TWinControl {
public:
  explicit TListBox(TComponent* AOwner);
  ~TListBox() override;
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle Value);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TStrings* Items() const;
  void SetItems(TStrings* Value);
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);  // out of range: none
  int TopIndex() const;
  void SetTopIndex(int Value);
  // The item under Pos. Below the last item: -1 when Existing, else Items.Count. Outside
  // the client area (left, right, above): -1.
  int ItemAtPos(TPoint Pos, bool Existing) const;
  // The rectangle item Index takes in the client area (empty for a bad index).
  TRect ItemRect(int Index) const;
  TCanvas* Canvas() const { return FCanvas.get(); }
  const TDrawItemEvent& OnDrawItem() const { return FOnDrawItem; }
  void SetOnDrawItem(TDrawItemEvent Value) { FOnDrawItem = std::move(Value); }
  // As TComboBox::DrawItem.
  virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
  // While something is dragged over the list: within half a row of the top or bottom
  // edge the list scrolls one item (TopIndex), as long as it can.
  bool DragScroll(int X, int Y) override;

protected:
  HWND CreateWidget() override;
  void WidgetCreated() override;
  void ColorChanged() override;

private:
  struct THost;
  friend struct THost;
  friend struct TListAccess;
  void PushItems();
  void PushIndex();
  void ApplyStyle();
  bool OwnerDraw() const { return FStyle != lbStandard; }
  std::unique_ptr<THost> FHost;
  std::unique_ptr<TCanvas> FCanvas;
  TListBoxStyle FStyle = lbStandard;
  int FItemHeight = 16;
  bool FSorted = false;
  int FItemIndex = -1;
  bool FPushing = false;
  TDrawItemEvent FOnDrawItem;
};

// A frame with a caption around other controls; an ampersand in the caption marks the
// accelerator (Alt and the letter focus the first control inside). Aligned children are
// laid out below the caption, inside the frame. Defaults: 185 x 105.
class TGroupBox : public TWinControl {
public:
  explicit TGroupBox(TComponent* AOwner);
  void DescribeAccessible(TAccessibleDescription& D) const override {
    TWinControl::DescribeAccessible(D);
    D.CaptionNames = true;
  }

protected:
  HWND CreateWidget() override;
  void CaptionChanged() override;
  void AlignControls(TRect& ClientArea) override;
};

}  // namespace vcl
