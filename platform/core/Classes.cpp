// Persistent objects and the component ownership tree.

#include "platform/core/Classes.h"

#include <algorithm>
#include <unordered_set>

namespace vcl {

namespace {

// The lists hold each component once. Looked for from the end: components go last first
// (an owner's or a windowed control's children), so that a whole list goes in linear time.
void EraseValue(std::vector<TComponent*>& v, TComponent* c) {
  auto It = std::find(v.rbegin(), v.rend(), c);
  // A reverse iterator's base() lies one past its element, hence the extra step: in {A, B, C} a
  // hit on C has base() at the end, and the next iterator's base() is C itself. An absent value
  // leaves the list as it was.
  if (It != v.rend()) v.erase(std::next(It).base());
}

// ASCII only, whatever the locale, and no digit in front: Edit1 passes, 1Edit fails.
bool IsValidIdent(const std::string& S) {
  if (S.empty()) return false;
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!alpha(S[0])) return false;
  for (char c : S)
    if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

}  // namespace

// ---- TPersistent ----

void TPersistent::Assign(TPersistent* Source) {
  if (Source == nullptr) throw EConvertError("Cannot assign a nil to a " + ClassName());
  // Source's override of AssignTo fills this object; without one, the base AssignTo throws.
  Source->AssignTo(this);
}

void TPersistent::DefineProperties(TFiler* /*Filer*/) {}

void TPersistent::AssignTo(TPersistent* Dest) {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " +
                      (Dest != nullptr ? Dest->ClassName() : std::string("nil")));
}

// ---- TComponent ----

namespace {

// Every component that exists. Never freed: components may outlive static destruction.
std::unordered_set<TComponent*>& LiveComponents() {
  // Built on first use, so components constructed during static initialisation find it ready.
  static auto* Live = new std::unordered_set<TComponent*>();
  return *Live;
}

}  // namespace

void ForEachComponent(const std::function<void(TComponent*)>& Proc) {
  // Creating or freeing a component in Proc would change the set under this iteration and could
  // invalidate its iterator.
  for (TComponent* C : LiveComponents()) Proc(C);
}

TComponent::TComponent(TComponent* AOwner) {
  // The owner's tree hears opInsert from here, when only the TComponent part exists: the name is
  // still empty and virtual calls on the newcomer reach TComponent's versions.
  if (AOwner != nullptr) AOwner->InsertComponent(this);
  LiveComponents().insert(this);
}

// Derived parts are already gone here, so handlers told of the removal can rely on the pointer's
// identity but not on the derived class.
TComponent::~TComponent() {
  LiveComponents().erase(this);
  Destroying();
  // Everyone that asked to hear of this component's end hears of it now. Both sides of
  // the link are dropped first, so a handler that does not call the base loses nothing.
  while (!FFreeNotifies.empty()) {
    TComponent* other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    EraseValue(other->FFreeNotifies, this);
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

void TComponent::Destroying() {
  // An owner marks its whole subtree first; each child's own destructor then stops here instead of
  // walking its subtree again.
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents) c->Destroying();
}

std::size_t TComponent::TNameHash::operator()(const std::string& Name) const {
  std::size_t H = 14695981039346656037ull;
  for (unsigned char c : Name) {
    // Folding case keeps the hash in step with TNameEqual: button1 and Button1 both hash as
    // BUTTON1, so they land in the same bucket.
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    H = (H ^ c) * 1099511628211ull;
  }
  return H;
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* c = FComponents.back();
    FComponents.pop_back();
    if (!c->FName.empty()) FNamed.erase(c->FName);
    // Without an owner, c's destructor skips RemoveComponent, so no opRemove runs through this
    // tree. Components linked by FreeNotification still hear of it.
    c->FOwner = nullptr;
    delete c;
  }
  FNamed.clear();
}

void TComponent::SetName(const std::string& NewName) {
  if (NewName == FName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  // A change of case alone skips the lookup, which would find this component itself.
  if (FOwner != nullptr && !NewName.empty() && !SameText(FName, NewName) &&
      FOwner->FindComponent(NewName) != nullptr)
    throw EComponentError("A component named " + NewName + " already exists");
  if (FOwner != nullptr) {
    // Erased under the old name before FName changes. This also matters for button1 to Button1,
    // since assigning to an equal key would keep the old spelling.
    if (!FName.empty()) FOwner->FNamed.erase(FName);
    if (!NewName.empty()) FOwner->FNamed[NewName] = this;
  }
  FName = NewName;
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return FComponents[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const {
  if (FOwner == nullptr) return -1;
  auto& v = FOwner->FComponents;
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  if (AName.empty()) return nullptr;
  auto It = FNamed.find(AName);
  return It == FNamed.end() ? nullptr : It->second;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->FOwner == this) return;
  // Checked before the old owner lets go, so a clash leaves the component where it was.
  if (!AComponent->FName.empty() && FindComponent(AComponent->FName) != nullptr)
    throw EComponentError("A component named " + AComponent->FName + " already exists");
  if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
  FComponents.push_back(AComponent);
  if (!AComponent->FName.empty()) FNamed[AComponent->FName] = AComponent;
  AComponent->FOwner = this;
  if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->FOwner != this) return;
  // Sent while AComponent is still listed and owned, so it hears of its own removal too.
  Notification(AComponent, opRemove);
  EraseValue(FComponents, AComponent);
  if (!AComponent->FName.empty()) FNamed.erase(AComponent->FName);
  AComponent->FOwner = nullptr;
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value) FComponentState.Include(csDesigning);
  else FComponentState.Exclude(csDesigning);
  if (SetChildren)
    for (TComponent* c : FComponents) c->SetDesigning(Value, true);
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // Leaving an owner also drops these links, even if AComponent lives on. An override that skips
  // the base keeps its owned components from hearing.
  if (Operation == opRemove && AComponent != nullptr) RemoveFreeNotification(AComponent);
  // A handler may remove components; walk down and re-check the bound each time.
  for (int i = ComponentCount() - 1; i >= 0; --i) {
    // With five components, if the call for index 4 removes two, the count is 3: index 3 is
    // skipped and the walk resumes at 2.
    if (i >= ComponentCount()) continue;
    FComponents[static_cast<size_t>(i)]->Notification(AComponent, Operation);
  }
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
    FFreeNotifies.push_back(AComponent);
  // The link is kept on both sides so that whichever component dies first can find the other and
  // take itself off its list.
  auto& theirs = AComponent->FFreeNotifies;
  if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
  FComponentState.Include(csFreeNotification);
  AComponent->FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr) return;
  // Removing a link that does not exist changes nothing; csFreeNotification stays set on both
  // sides.
  EraseValue(FFreeNotifies, AComponent);
  EraseValue(AComponent->FFreeNotifies, this);
}

}  // namespace vcl
