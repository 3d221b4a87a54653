#pragma once
// Components for the filer tests: one property of every published kind, a root that
// publishes methods, and counters that show what reading did.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/core/GraphicsObjects.h"
#include "platform/streaming/TypInfo.h"

namespace streamtest {

enum TShape : uint8_t { shCircle, shSquare, shTriangle };
enum TTrait : uint8_t { trRed, trBig, trRound, trLoud };
using TTraits = vcl::Set<TTrait, 4>;
using TCellEvent = std::function<void(vcl::TObject* Sender, int ACol, int ARow, bool& Handled)>;

// Live instances, to show that a failed read frees what it created.
inline int& LiveItems() {
  static int N = 0;
  return N;
}

// What the component saw while it was read.
struct TSeen {
  bool ReadingWhenSet = false;
  bool LoadingWhenSet = false;
  int LoadedCalls = 0;
  int SiblingsAtLoaded = -1;  // components of the owner when Loaded ran
};

class TItem : public vcl::TComponent {
public:
  explicit TItem(vcl::TComponent* AOwner) : TComponent(AOwner) {
    ++LiveItems();
    FFont->SetOnChange([this](vcl::TObject*) { ++FontChanges; });
  }
  ~TItem() override { --LiveItems(); }

  int Count() const { return FCount; }
  void SetCount(int V) {
    FCount = V;
    Seen.ReadingWhenSet = ComponentState().Contains(vcl::csReading);
    Seen.LoadingWhenSet = ComponentState().Contains(vcl::csLoading);
  }
  int64_t Big() const { return FBig; }
  void SetBig(int64_t V) { FBig = V; }
  bool Flag() const { return FFlag; }
  void SetFlag(bool V) { FFlag = V; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& V) { FCaption = V; }
  TShape Shape() const { return FShape; }
  void SetShape(TShape V) { FShape = V; }
  TTraits Traits() const { return FTraits; }
  void SetTraits(TTraits V) { FTraits = V; }
  vcl::TColor Color() const { return FColor; }
  void SetColor(vcl::TColor V) { FColor = V; }
  vcl::TFont* Font() const { return FFont.get(); }
  vcl::TStringList* Lines() const { return FLines.get(); }
  const vcl::TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(vcl::TNotifyEvent V) { FOnClick = std::move(V); }
  const TCellEvent& OnCell() const { return FOnCell; }
  void SetOnCell(TCellEvent V) { FOnCell = std::move(V); }
  // A reference to another item (nil by default), read after the whole form.
  TItem* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TItem* V) {
    FFocusControl = V;
    FocusWasResolvedLate = FocusControl() && ComponentState().Contains(vcl::csReading);
  }
  bool FocusWasResolvedLate = false;
  std::string Version() const { return "1.4"; }  // read and ignored
  void SetVersion(const std::string&) {}

  void Loaded() override {
    TComponent::Loaded();
    ++Seen.LoadedCalls;
    Seen.SiblingsAtLoaded = Owner() ? Owner()->ComponentCount() : 0;
  }
  // Children in a form: the items whose parent is this one.
  bool HasParent() const override { return FParent != nullptr; }
  vcl::TComponent* GetParentComponent() const override { return FParent; }
  void SetParentComponent(vcl::TComponent* Value) override {
    FParent = dynamic_cast<TItem*>(Value);
  }
  void GetChildren(const std::function<void(vcl::TComponent*)>& Proc,
                   vcl::TComponent* Root) override {
    if (Root == nullptr) return;
    for (int I = 0; I < Root->ComponentCount(); ++I)
      if (Root->Components(I)->GetParentComponent() == this) Proc(Root->Components(I));
  }

  TSeen Seen;
  int FontChanges = 0;

private:
  int FCount = 0;
  int64_t FBig = 0;
  bool FFlag = false;
  std::string FCaption;
  TShape FShape = shCircle;
  TTraits FTraits{trRound};
  vcl::TColor FColor = vcl::clWindow;
  std::unique_ptr<vcl::TFont> FFont = std::make_unique<vcl::TFont>();
  std::unique_ptr<vcl::TStringList> FLines = std::make_unique<vcl::TStringList>();
  vcl::TNotifyEvent FOnClick;
  TCellEvent FOnCell;
  TItem* FParent = nullptr;
  TItem* FFocusControl = nullptr;
};

// A form: the root that publishes the methods events are bound to, and the fields
// First and Second (items) and Nested (a form) that reading sets by name.
class TTestForm : public TItem {
public:
  using TItem::TItem;
  TItem* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TItem* V) { FActiveControl = V; }
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override {
    TItem::Notification(AComponent, Operation);
    if (Operation != vcl::opRemove) return;
    if (AComponent == FActiveControl) FActiveControl = nullptr;
    if (ReleasesFields) vcl::ReleaseFieldReferences(this, AComponent);
  }
  // Off: the fields are left to the reader alone.
  bool ReleasesFields = true;
  TItem* First = nullptr;
  TItem* Second = nullptr;
  TTestForm* Nested = nullptr;
  void OKButtonClick(vcl::TObject* Sender) { Clicks.push_back(Sender); }
  void CellInfo(vcl::TObject*, int ACol, int ARow, bool& Handled) {
    Handled = ACol == 1 && ARow == 2;
  }
  std::vector<vcl::TObject*> Clicks;

private:
  TItem* FActiveControl = nullptr;
};

// A form class that reads its own layout in its constructor, after its own members:
// the handlers bound by name and Loaded see a complete object.
class TLayoutForm : public TTestForm {
public:
  TLayoutForm(vcl::TComponent* AOwner, const std::string& Layout);
  void LogClick(vcl::TObject* Sender);
  void Loaded() override;
  std::unique_ptr<vcl::TStringList> Log = std::make_unique<vcl::TStringList>();
  bool FieldsSetAtLoaded = false;
};

// Registers the test classes once.
void RegisterTestClasses();

}  // namespace streamtest
