#pragma once
// Persistent objects, components, pointer lists and string lists.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/SysUtils.h"
#include "platform/core/System.h"

namespace vcl {

class TFiler;  // platform/streaming
class TPersistent;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Horizontal alignment of text, and the cut of a 3-D bevel; controls and the column model
// share them.
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

// An object that can be copied into another with Assign and that can store extra data in
// a form file through DefineProperties.
class TPersistent : public TObject {
public:
  // Copies Source into this object. The base asks Source->AssignTo(this); when nothing
  // can copy, raises EConvertError "Cannot assign a TFoo to a TBar" (or "Cannot assign a
  // nil to a TBar" for a null Source).
  virtual void Assign(TPersistent* Source);
  // Lets the filer read and write data that is no published property. The base defines
  // nothing.
  virtual void DefineProperties(TFiler* Filer);

protected:
  // Copies this object into Dest; the base raises the assignment error.
  virtual void AssignTo(TPersistent* Dest);
  friend class TPersistentAccess;
};

enum TComponentStateFlag : uint8_t {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance
};
using TComponentState = Set<TComponentStateFlag, 16>;

enum TOperation : uint8_t { opInsert, opRemove };

// A named object in an ownership tree. The owner deletes the components it owns when it is
// destroyed, last created first. Every component of the tree hears of insertions and
// removals through Notification.
class TComponent : public TPersistent {
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  // Raises EComponentError when the name is no identifier or a sibling has it already.
  virtual void SetName(const std::string& NewName);
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const;  // EListError on a bad index
  int ComponentIndex() const;               // place in the owner's list, -1 without owner
  TComponent* FindComponent(const std::string& AName) const;  // case-insensitive

  void InsertComponent(TComponent* AComponent);  // takes ownership
  void RemoveComponent(TComponent* AComponent);  // gives ownership up

  const TComponentState& ComponentState() const { return FComponentState; }
  // For the filer and the designer: set or clear state flags. SetDesigning applies to the
  // owned components as well.
  void SetComponentState(TComponentState State) { FComponentState = State; }
  void IncludeState(TComponentStateFlag Flag) { FComponentState.Include(Flag); }
  void ExcludeState(TComponentStateFlag Flag) { FComponentState.Exclude(Flag); }
  void SetDesigning(bool Value, bool SetChildren = true);

  // Sets csDestroying on this component and everything it owns. The destructor calls it.
  void Destroying();
  // Deletes every owned component, last inserted first, without notifying the tree. The
  // destructor calls it; a descendant that must outlive its owned components (a form
  // whose controls refer to it) may call it first in its own destructor.
  void DestroyComponents();

  // Called once the component and all its siblings have been read from a form. The base
  // clears csLoading.
  virtual void Loaded();
  // A component in this one's tree was inserted or is being removed.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // The visual parent, for the filer: a control's parent is a windowed control, while its
  // owner is the form. Writing a form writes each component inside its parent's object
  // (GetChildren lists them); reading calls SetParentComponent on each child read inside
  // another. The base has no parent.
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* /*Value*/) {}
  // Calls Proc for each component written inside this one's object in a form: the base
  // lists, for the root, the owned components that have no parent.
  virtual void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
    if (Root != this) return;
    for (TComponent* C : FComponents)
      if (!C->HasParent()) Proc(C);
  }

  // Asks to be told (through Notification) when AComponent is destroyed, whatever its owner.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

private:
  // Names compared as FindComponent compares them: ASCII letters without case.
  struct TNameHash {
    std::size_t operator()(const std::string& Name) const;
  };
  struct TNameEqual {
    bool operator()(const std::string& A, const std::string& B) const { return SameText(A, B); }
  };
  TComponent* FOwner = nullptr;
  std::string FName;
  int FTag = 0;
  std::vector<TComponent*> FComponents;
  // The named ones among FComponents, by name: FindComponent is asked for every component
  // a form reads (its name must be new), and a scan of the list each time made reading
  // quadratic in the components. Kept by InsertComponent, RemoveComponent, SetName and
  // DestroyComponents.
  std::unordered_map<std::string, TComponent*, TNameHash, TNameEqual> FNamed;
  std::vector<TComponent*> FFreeNotifies;
  TComponentState FComponentState;
};

// Calls Proc for every component that exists, in no fixed order; Proc must not create or
// free components. The package loader asks it before it unloads a package's code.
void ForEachComponent(const std::function<void(TComponent*)>& Proc);

// A list of untyped pointers. A bad index raises EListError "List index out of bounds (n)"
// and changes nothing. The list never owns what its items point to.
class TList : public TObject {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  void* Items(int Index) const;
  void SetItems(int Index, void* Item);
  int Add(void* Item);
  void Insert(int Index, void* Item);  // Index 0 to Count
  void Delete(int Index);
  void Exchange(int Index1, int Index2);
  void Move(int CurIndex, int NewIndex);  // both indexes checked, also when equal
  int IndexOf(void* Item) const;          // -1 when absent
  int Remove(void* Item);                 // index it had, -1 when absent
  void Clear();
  void* First() const;
  void* Last() const;
  int Capacity() const { return static_cast<int>(FItems.capacity()); }
  void SetCapacity(int NewCapacity);

private:
  void CheckIndex(int Index) const;
  std::vector<void*> FItems;
};

// Lines of text, each with an object pointer beside it. The list does not own the objects.
// OnChanging fires before and OnChange after every change, except inside a
// BeginUpdate/EndUpdate bracket: then the outermost BeginUpdate fires OnChanging once and
// the outermost EndUpdate fires OnChange once, whether or not anything changed.
// Assign and SetText are bracketed, so each fires one OnChange.
class TStrings : public TPersistent {
public:
  ~TStrings() override = default;

  virtual int Count() const = 0;
  const std::string& Strings(int Index) const { return Get(Index); }
  void SetStrings(int Index, const std::string& S) { Put(Index, S); }
  TObject* Objects(int Index) const { return GetObject(Index); }
  void SetObjects(int Index, TObject* AObject) { PutObject(Index, AObject); }

  virtual int Add(const std::string& S);
  virtual int AddObject(const std::string& S, TObject* AObject);
  void AddStrings(const TStrings& Strings);
  virtual void Insert(int Index, const std::string& S) = 0;
  void InsertObject(int Index, const std::string& S, TObject* AObject);
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;
  virtual void Exchange(int Index1, int Index2);
  virtual void Move(int CurIndex, int NewIndex);
  virtual int IndexOf(const std::string& S) const;  // case-insensitive, -1 when absent
  int IndexOfObject(TObject* AObject) const;

  // All lines, each followed by a line break ("\n"). SetText splits at CR, LF and CR LF.
  std::string Text() const;
  void SetText(const std::string& Value);
  // Lines separated by commas, quoted where they hold blanks, commas or quotes.
  std::string CommaText() const;
  void SetCommaText(const std::string& Value);

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  void Assign(TPersistent* Source) override;
  bool Equals(const TStrings& Other) const;  // same lines in the same order

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
  const TNotifyEvent& OnChanging() const { return FOnChanging; }
  void SetOnChanging(TNotifyEvent Value) { FOnChanging = std::move(Value); }

protected:
  virtual const std::string& Get(int Index) const = 0;
  virtual void Put(int Index, const std::string& S);
  virtual TObject* GetObject(int Index) const = 0;
  virtual void PutObject(int Index, TObject* AObject) = 0;
  void AssignTo(TPersistent* Dest) override;
  // Fire OnChanging / OnChange unless an update bracket is open.
  void Changing();
  void Changed();
  // Called when the outermost update bracket opens (true) and closes (false, before
  // OnChange), so that a list shown by a control can push its lines to it once.
  virtual void SetUpdateState(bool /*Updating*/) {}

private:
  int FUpdateCount = 0;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnChanging;
};

enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

// The string list that holds its lines in memory. Index errors raise EListError
// "List index out of bounds (n)".
class TStringList : public TStrings {
public:
  TStringList() = default;
  ~TStringList() override;

  int Count() const override { return static_cast<int>(FList.size()); }
  int Add(const std::string& S) override;
  int AddObject(const std::string& S, TObject* AObject) override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;
  void Exchange(int Index1, int Index2) override;
  // Checks both indexes before it changes anything; a sorted list raises EListError.
  void Move(int CurIndex, int NewIndex) override;
  int IndexOf(const std::string& S) const override;

  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  void Sort();
  // Binary search in a sorted list; true when found, Index is the position either way.
  bool Find(const std::string& S, int& Index) const;

protected:
  const std::string& Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* AObject) override;

private:
  struct Item {
    std::string S;
    TObject* Object = nullptr;
  };
  void CheckIndex(int Index) const;
  std::vector<Item> FList;
  bool FSorted = false;
  TDuplicates FDuplicates = dupIgnore;
};

}  // namespace vcl
