/*
 * Holds a tree of menu items and mirrors it into Qt actions and menus on demand. An item's setters
 * store a changed value and report it through Changed, which climbs the parent links to the root
 * item and calls the hook of the TMenu found there. The Qt objects do not follow by themselves:
 * ActionOf and MenuOf copy the item's present fields into them at each call. The shortcut
 * functions turn a packed key and its modifier bits into text, back again, and into a Qt key
 * sequence, with one key table behind all three. The classes are registered for streaming while
 * the program starts.
 */
#include "platform/controls/Menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <algorithm>

#include "platform/controls/AppServices.h"
#include "platform/controls/private/MenusImpl.h"
#include "platform/controls/private/QtForwarder.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

struct KeyName {
  uint16_t Key;
  const char* Name;
  int QtKey;
};

// Serves both KeyToText and QtKeyOf, so a key added here gains its text and its Qt key together.
// Letters, digits and F1 to F12 are worked out by arithmetic and need no entry.
constexpr KeyName KeyNames[] = {
    {VK_BACK, "BkSp", Qt::Key_Backspace},
    {VK_TAB, "Tab", Qt::Key_Tab},
    {VK_RETURN, "Enter", Qt::Key_Return},
    {VK_ESCAPE, "Esc", Qt::Key_Escape},
    {VK_SPACE, "Space", Qt::Key_Space},
    {VK_PRIOR, "PgUp", Qt::Key_PageUp},
    {VK_NEXT, "PgDn", Qt::Key_PageDown},
    {VK_END, "End", Qt::Key_End},
    {VK_HOME, "Home", Qt::Key_Home},
    {VK_LEFT, "Left", Qt::Key_Left},
    {VK_UP, "Up", Qt::Key_Up},
    {VK_RIGHT, "Right", Qt::Key_Right},
    {VK_DOWN, "Down", Qt::Key_Down},
    {VK_INSERT, "Ins", Qt::Key_Insert},
    {VK_DELETE, "Del", Qt::Key_Delete},
};

// An empty result means that the key has no name; ShortCutToText and TextToShortCut both rely on
// that.
std::string KeyToText(uint16_t Key) {
  if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))
    return std::string(1, static_cast<char>(Key));
  // The function key codes are consecutive: VK_F1 + 4 gives 4 + 1, so "F5".
  if (Key >= VK_F1 && Key <= VK_F12) return "F" + IntToStr(Key - VK_F1 + 1);
  for (const KeyName& K : KeyNames)
    if (K.Key == Key) return K.Name;
  return {};
}

// Covers the same keys as KeyToText; 0 stands for a key without a Qt counterpart.
int QtKeyOf(uint16_t Key) {
  if (Key >= 'A' && Key <= 'Z') return Qt::Key_A + (Key - 'A');
  if (Key >= '0' && Key <= '9') return Qt::Key_0 + (Key - '0');
  if (Key >= VK_F1 && Key <= VK_F12) return Qt::Key_F1 + (Key - VK_F1);
  for (const KeyName& K : KeyNames)
    if (K.Key == Key) return K.QtKey;
  return 0;
}

QKeySequence KeySequenceOf(TShortCut S) {
  const int Key = QtKeyOf(static_cast<uint16_t>(S & 0xFF));
  // Without a known key the modifiers alone make no shortcut, so the sequence stays empty.
  if (Key == 0) return {};
  int Mods = 0;
  if (S & scShift) Mods |= Qt::ShiftModifier;
  if (S & scCtrl) Mods |= Qt::ControlModifier;
  if (S & scAlt) Mods |= Qt::AltModifier;
  return QKeySequence(Key | Mods);
}

QString MenuText(const std::string& Caption) { return QString::fromStdString(Caption); }

}  // namespace

TShortCut ShortCut(uint16_t Key, TShiftState Shift) {
  // The key takes the low byte alone, the part the other functions read back with S & 0xFF.
  TShortCut S = static_cast<TShortCut>(Key & 0xFF);
  if (Shift.Contains(ssShift)) S |= scShift;
  if (Shift.Contains(ssCtrl)) S |= scCtrl;
  if (Shift.Contains(ssAlt)) S |= scAlt;
  return S;
}

// The modifiers come out in a fixed order, whatever order they were set in: 'S' with ssCtrl and
// ssShift gives "Shift+Ctrl+S". A key without a name gives empty text even if modifiers are set.
std::string ShortCutToText(TShortCut S) {
  const std::string Name = KeyToText(static_cast<uint16_t>(S & 0xFF));
  if (Name.empty()) return {};
  std::string T;
  if (S & scShift) T += "Shift+";
  if (S & scCtrl) T += "Ctrl+";
  if (S & scAlt) T += "Alt+";
  return T + Name;
}

// Strips modifier prefixes until a pass finds none, which lets them stand in any order.
// "Ctrl+Shift+F5" loses "Ctrl+" in the first pass and "Shift+" in the second, leaving "F5" for the
// key search. Text that names no key gives 0.
TShortCut TextToShortCut(const std::string& Text) {
  std::string Rest = Text;
  TShortCut Mods = 0;
  for (;;) {
    bool Found = false;
    for (auto [Prefix, Bit] : {std::pair<const char*, TShortCut>{"Shift+", scShift},
                               {"Ctrl+", scCtrl},
                               {"Alt+", scAlt}}) {
      const std::string P = Prefix;
      // The strict comparison leaves at least one character for the key, so "Ctrl+" alone is not
      // stripped and then matches no key name.
      if (Rest.size() > P.size() && SameText(Rest.substr(0, P.size()), P)) {
        Mods |= Bit;
        Rest = Rest.substr(P.size());
        Found = true;
      }
    }
    if (!Found) break;
  }
  // Searching through KeyToText accepts just the names that ShortCutToText writes. The counter is
  // wider than a byte because an 8-bit one would wrap at 0xFF and never end the loop.
  for (uint16_t Key = 1; Key <= 0xFF; ++Key) {
    const std::string Name = KeyToText(Key);
    if (!Name.empty() && SameText(Name, Rest)) return static_cast<TShortCut>(Key | Mods);
  }
  return 0;
}

namespace {

void RegisterMenusClasses() {
  RegisterPublished<TMenuItem, TComponent>(TPropList{
      StrProp("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption),
      BoolProp("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false),
      BoolProp("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true),
      StrProp("Hint", &TMenuItem::Hint, &TMenuItem::SetHint),
      IntProp("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, 0),
      BoolProp("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true),
      EventProp("OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick),
  });
  RegisterPublished<TMenu, TComponent>();
  RegisterPublished<TMainMenu, TMenu>();
  RegisterClasses<TMainMenu, TMenuItem>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool MenusRegistered = (RegisterMenusClasses(), true);

}  // namespace

// ---- TMenuItem -----------------------------------------------------------------------

struct TMenuItemParts {
  // Both stay null until ActionOf or MenuOf first needs them. The item owns them, so they go when
  // it goes.
  std::unique_ptr<QAction> Action;
  std::unique_ptr<QMenu> Menu;

  static QAction* ActionOf(TMenuItem* I);
  static QMenu* MenuOf(TMenuItem* I);
};

TMenuItem::TMenuItem(TComponent* AOwner)
    : TComponent(AOwner), FParts(std::make_unique<TMenuItemParts>()) {}

TMenuItem::~TMenuItem() {
  // Set before the children are freed: each child's destructor calls Remove on this item, and
  // Changed then returns at once instead of reporting from a half-destroyed item. That same Remove
  // shortens FItems and so ends the loop.
  IncludeState(csDestroying);
  while (!FItems.empty()) delete FItems.back();
  if (FParent) FParent->Remove(this);
}

TMenuItem* TMenuItem::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return FItems[static_cast<size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (!Item) throw EListError("A menu cannot hold a nil item");
  // Climbs from this item to the root. Taking in itself or one of its ancestors would close a
  // ring, and the walk in RootMenu would never end.
  for (const TMenuItem* P = this; P; P = P->FParent)
    if (P == Item) throw EListError("Menu item '" + Item->Name() + "' cannot hold itself");
  if (Item->FParent) Item->FParent->Remove(Item);
  if (Index < 0 || Index > Count())
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  Changed();
}

// Unlinks the item without freeing it, unlike Clear. Items throws on a bad index before anything
// has changed.
void TMenuItem::Delete(int Index) {
  TMenuItem* Item = Items(Index);
  FItems.erase(FItems.begin() + Index);
  Item->FParent = nullptr;
  Changed();
}

void TMenuItem::Remove(TMenuItem* Item) {
  const int I = IndexOf(Item);
  if (I >= 0) Delete(I);
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

// Each deleted child removes itself from FItems in its destructor, so the loop must not erase it
// as well. As this item lives on, every removal is reported through Changed.
void TMenuItem::Clear() {
  while (!FItems.empty()) delete FItems.back();
}

void TMenuItem::SetCaption(const std::string& Value) {
  // An equal value returns early here and in the setters below, so the change hook runs for real
  // changes only.
  if (Value == FCaption) return;
  FCaption = Value;
  Changed();
}

void TMenuItem::SetShortCut(TShortCut Value) {
  if (Value == FShortCut) return;
  FShortCut = Value;
  Changed();
}

void TMenuItem::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Changed();
}

void TMenuItem::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  Changed();
}

void TMenuItem::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  Changed();
}

void TMenuItem::Click() {
  if (FOnClick) FOnClick(this);
}

// The TMenu constructor sets FMenu on its root item, so a tree that hangs in no menu gives null.
TMenu* TMenuItem::RootMenu() const {
  const TMenuItem* I = this;
  while (I->FParent) I = I->FParent;
  return I->FMenu;
}

void TMenuItem::Changed() {
  if (ComponentState().Contains(csDestroying)) return;
  if (TMenu* M = RootMenu(); M && M->FChangeHook) M->FChangeHook();
}

// Hides the menu's internal root item: a top-level item names the TMenu as its parent, a deeper
// one the item that holds it.
TComponent* TMenuItem::GetParentComponent() const {
  if (FParent && FParent->FMenu) return FParent->FMenu;
  return FParent;
}

// The reverse of GetParentComponent: a menu as parent means its root item. Null matches no branch
// and leaves the item where it is.
void TMenuItem::SetParentComponent(TComponent* Value) {
  if (auto* M = dynamic_cast<TMenu*>(Value)) M->Items()->Add(this);
  else if (auto* I = dynamic_cast<TMenuItem*>(Value)) I->Add(this);
  else if (Value)
    throw EInvalidOperation("Menu item '" + Name() + "' cannot sit inside a " + Value->ClassName());
}

// Reports only the children that Root owns; those with another owner are passed over.
void TMenuItem::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  for (TMenuItem* I : FItems)
    if (I->Owner() == Root) Proc(I);
}

QAction* ActionOf(TMenuItem* Item) { return TMenuItemParts::ActionOf(Item); }
QMenu* MenuOf(TMenuItem* Item) { return TMenuItemParts::MenuOf(Item); }

QAction* TMenuItemParts::ActionOf(TMenuItem* I) {
  StartApplication();
  std::unique_ptr<QAction>& A = I->FParts->Action;
  if (!A) {
    A = std::make_unique<QAction>();
    // The bare pointer to the item stays valid for as long as the action exists, because the
    // action belongs to that item. Connecting only on creation keeps one trigger from clicking
    // twice.
    QObject::connect(A.get(), &QAction::triggered, A.get(),
                     [I] { CallGuarded(I, [I] { I->Click(); }); });
  }
  A->setText(MenuText(I->FCaption));
  A->setShortcut(KeySequenceOf(I->FShortCut));
  A->setEnabled(I->FEnabled);
  A->setVisible(I->FVisible);
  // Checkable follows Checked, so an unchecked item becomes a plain action that Qt does not toggle
  // when it is triggered.
  A->setCheckable(I->FChecked);
  A->setChecked(I->FChecked);
  A->setStatusTip(QString::fromStdString(I->FHint));
  return A.get();
}

QMenu* TMenuItemParts::MenuOf(TMenuItem* I) {
  StartApplication();
  std::unique_ptr<QMenu>& M = I->FParts->Menu;
  if (!M) M = std::make_unique<QMenu>();
  M->setTitle(MenuText(I->FCaption));
  M->setEnabled(I->FEnabled);
  M->menuAction()->setVisible(I->FVisible);
  // The menu is rebuilt from nothing at each call. Clearing deletes the separators, which the menu
  // owns, but not the items' actions, which have no Qt parent and are added again below.
  M->clear();
  for (TMenuItem* Sub : I->FItems) {
    // The order of the tests matters: a line becomes a separator before its children are looked
    // at, an item with children becomes a submenu by recursion, and what remains is a plain
    // action.
    if (Sub->IsLine()) M->addSeparator()->setVisible(Sub->FVisible);
    else if (Sub->Count() > 0) M->addMenu(MenuOf(Sub));
    else M->addAction(ActionOf(Sub));
  }
  return M.get();
}

// ---- TMenu ---------------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {
  // Marks the root item, which is how RootMenu and GetParentComponent find the menu.
  FItems->FMenu = this;
}

TMenu::~TMenu() {
  // Cleared before the items go, so that nothing done while the tree is freed can call back into
  // the hook's owner.
  FChangeHook = nullptr;
  FItems.reset();
}

void TMenu::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  for (TMenuItem* I : FItems->FItems)
    if (I->Owner() == Root) Proc(I);
}

}  // namespace vcl
