#pragma once
// Menus: menu items, the main menu of a form, and keyboard short cuts.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/core/Classes.h"

namespace vcl {

// A short cut is a virtual key code with modifier bits, as on the platform.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;

TShortCut ShortCut(uint16_t Key, TShiftState Shift);
// "Ctrl+O", "Shift+Ctrl+S", "Del", "F2"; the empty text for 0.
std::string ShortCutToText(TShortCut ShortCut);
// The inverse (case-insensitive); 0 for a text that names no key.
TShortCut TextToShortCut(const std::string& Text);

class TMenu;
struct TMenuItemParts;

// One command of a menu, or a sub-menu when it has items. A Caption of "-" makes a
// separator; '&' marks the access key ("&Open" shows O underlined, "&&" shows one '&').
// An item deletes the items it holds when it is destroyed.
class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  bool IsLine() const { return FCaption == "-"; }

  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const;  // EListError on a bad index
  void Add(TMenuItem* Item);          // the item moves here from any other parent
  void Insert(int Index, TMenuItem* Item);
  void Delete(int Index);  // takes the item out without deleting it
  void Remove(TMenuItem* Item);
  int IndexOf(const TMenuItem* Item) const;
  void Clear();  // deletes every item
  TMenuItem* Parent() const { return FParent; }

  // Fires OnClick (choosing the item does this).
  virtual void Click();
  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

private:
  friend class TMenu;
  friend struct TMenuItemParts;
  void Changed();
  TMenu* RootMenu() const;
  std::string FCaption;
  TShortCut FShortCut = 0;
  bool FEnabled = true, FVisible = true, FChecked = false;
  std::string FHint;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;  // set on a menu's root item
  TNotifyEvent FOnClick;
  // The toolkit's action and menu of the item, made on first use
  // (platform/controls/private/MenusImpl.h).
  std::unique_ptr<TMenuItemParts> FParts;
};

// A menu: a root item whose items are the menu's entries.
class TMenu : public TComponent {
public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;
  TMenuItem* Items() const { return FItems.get(); }
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  // For the platform: called after any change of the menu or its items.
  void SetChangeHook(std::function<void()> Value) { FChangeHook = std::move(Value); }

private:
  friend class TMenuItem;
  std::unique_ptr<TMenuItem> FItems;
  std::function<void()> FChangeHook;
};

// The menu bar of a form (TForm::SetMenu).
class TMainMenu : public TMenu {
public:
  explicit TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}
};

}  // namespace vcl
