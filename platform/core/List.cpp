// The pointer list.

#include <algorithm>

#include "platform/core/Classes.h"

namespace vcl {

// Guards the unchecked vector indexing in the methods below; with Count() 0 it refuses every
// index.
void TList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}

void* TList::Items(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)];
}

void TList::SetItems(int Index, void* Item) {
  CheckIndex(Index);
  FItems[static_cast<size_t>(Index)] = Item;
}

int TList::Add(void* Item) {
  FItems.push_back(Item);
  return Count() - 1;
}

void TList::Insert(int Index, void* Item) {
  // Index equal to Count() is allowed here and appends, so CheckIndex would be too strict.
  if (Index < 0 || Index > Count())
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  FItems.insert(FItems.begin() + Index, Item);
}

void TList::Delete(int Index) {
  CheckIndex(Index);
  FItems.erase(FItems.begin() + Index);
}

void TList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
}

void TList::Move(int CurIndex, int NewIndex) {
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  if (CurIndex == NewIndex) return;
  void* item = FItems[static_cast<size_t>(CurIndex)];
  FItems.erase(FItems.begin() + CurIndex);
  // NewIndex is the item's final position, counted after the erase: in A B C D, Move(0, 2) leaves
  // B C D, then gives B C A D.
  FItems.insert(FItems.begin() + NewIndex, item);
}

int TList::IndexOf(void* Item) const {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

// Takes out the first match only and returns the index it had, or -1 when Item is absent.
int TList::Remove(void* Item) {
  int i = IndexOf(Item);
  if (i >= 0) Delete(i);
  return i;
}

void TList::Clear() {
  FItems.clear();
  // clear() alone would keep the allocated storage.
  FItems.shrink_to_fit();
}

void* TList::First() const { return Items(0); }

// On an empty list this asks for index -1, so CheckIndex raises EListError.
void* TList::Last() const { return Items(Count() - 1); }

void TList::SetCapacity(int NewCapacity) {
  if (NewCapacity < Count())
    throw EListError("List capacity out of bounds (" + IntToStr(NewCapacity) + ")");
  // reserve never shrinks, so a lower value goes to shrink_to_fit, which aims at the item count,
  // not NewCapacity: with 3 items, 10 to 5 requests 3.
  if (NewCapacity > Capacity()) FItems.reserve(static_cast<size_t>(NewCapacity));
  else FItems.shrink_to_fit();
}

}  // namespace vcl
