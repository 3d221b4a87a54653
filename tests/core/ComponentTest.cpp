#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Classes.h"

namespace {

// Records every notification and its own destruction in a shared log.
class TProbe : public vcl::TComponent {
public:
  TProbe(vcl::TComponent* AOwner, std::string Tag, std::vector<std::string>* Log)
      : TComponent(AOwner), FTagName(std::move(Tag)), FLog(Log) {}
  ~TProbe() override {
    FLog->push_back("destroy " + FTagName +
                    (ComponentState().Contains(vcl::csDestroying) ? " (destroying)" : ""));
  }
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override {
    auto* p = dynamic_cast<TProbe*>(AComponent);
    FLog->push_back(FTagName + (Operation == vcl::opInsert ? " hears insert " : " hears remove ") +
                    (p != nullptr ? p->FTagName : std::string("?")));
    TComponent::Notification(AComponent, Operation);
  }
  std::string FTagName;

private:
  // Not owned. The log must outlive every probe, because destructors write to it; tests declare it
  // before any probe on the stack.
  std::vector<std::string>* FLog;
};

}  // namespace

TEST(Component, OwnerDeletesOwnedLastInsertedFirst) {
  std::vector<std::string> log;
  auto* root = new TProbe(nullptr, "root", &log);
  new TProbe(root, "a", &log);
  auto* b = new TProbe(root, "b", &log);
  new TProbe(b, "b1", &log);
  EXPECT_EQ(root->ComponentCount(), 2);
  EXPECT_EQ(b->ComponentIndex(), 1);
  EXPECT_EQ(root->ComponentIndex(), -1);
  log.clear();
  // b at index 1 goes before a at index 0, and b logs itself before its base destructor deletes
  // b1.
  delete root;
  // The owned components are marked before any of them goes; the root's own destructor
  // body runs before the base marks it.
  std::vector<std::string> want = {"destroy root", "destroy b (destroying)",
                                   "destroy b1 (destroying)", "destroy a (destroying)"};
  EXPECT_EQ(log, want);
}

TEST(Component, InsertAndRemoveReachTheOwnerTree) {
  std::vector<std::string> log;
  TProbe root(nullptr, "root", &log);
  auto* a = new TProbe(nullptr, "a", &log);
  auto* a1 = new TProbe(a, "a1", &log);
  log.clear();
  root.InsertComponent(a);
  // The owner hears of the insertion and passes it down its whole tree, the new one included.
  EXPECT_EQ(log, (std::vector<std::string>{"root hears insert a", "a hears insert a",
                                           "a1 hears insert a"}));
  auto* b = new TProbe(nullptr, "b", &log);
  root.InsertComponent(b);
  log.clear();
  root.RemoveComponent(a);
  EXPECT_EQ(log, (std::vector<std::string>{"root hears remove a", "b hears remove a",
                                           "a hears remove a", "a1 hears remove a"}));
  EXPECT_EQ(a->Owner(), nullptr);
  EXPECT_EQ(a1->Owner(), a);
  root.InsertComponent(a);
  log.clear();
  // A component deleted on its own leaves its owner's list; the tree hears of it (the
  // probe part is gone by then, hence "?").
  delete a;
  EXPECT_EQ(log, (std::vector<std::string>{"destroy a", "destroy a1 (destroying)",
                                           "root hears remove ?", "b hears remove ?"}));
  EXPECT_EQ(root.ComponentCount(), 1);
  EXPECT_EQ(root.Components(0), b);
}

TEST(Component, FreeNotificationAcrossOwners) {
  std::vector<std::string> log;
  TProbe left(nullptr, "left", &log);
  auto* watched = new TProbe(nullptr, "watched", &log);
  // The object the call is made on is the one that hears: left is told when watched dies, though
  // neither owns the other.
  left.FreeNotification(watched);
  log.clear();
  delete watched;
  EXPECT_EQ(log, (std::vector<std::string>{"destroy watched", "left hears remove ?"}));
  // Destroying the watcher first must leave no dangling link behind.
  auto* w2 = new TProbe(nullptr, "w2", &log);
  {
    TProbe watcher(nullptr, "watcher", &log);
    watcher.FreeNotification(w2);
  }
  log.clear();
  // If w2 still held a link to the dead watcher, this delete would call into a destroyed object.
  // The log must show w2's own line alone.
  delete w2;
  EXPECT_EQ(log, (std::vector<std::string>{"destroy w2"}));
}

TEST(Component, NamesAreIdentifiersUniqueAmongSiblings) {
  vcl::TComponent root(nullptr);
  auto* a = new vcl::TComponent(&root);
  auto* b = new vcl::TComponent(&root);
  a->SetName("Grid1");
  // Lookup ignores case, and so does the clash check below: GRID1 collides with Grid1.
  EXPECT_EQ(root.FindComponent("grid1"), a);
  try {
    b->SetName("GRID1");
    FAIL();
  } catch (const vcl::EComponentError& e) {
    EXPECT_EQ(e.Message(), "A component named GRID1 already exists");
  }
  // A refused name must leave the old one in place, here the empty name b started with.
  EXPECT_EQ(b->Name(), "");
  for (const char* bad : {"1abc", "a b", "a-b", "ä"}) {
    try {
      b->SetName(bad);
      ADD_FAILURE() << bad;
    } catch (const vcl::EComponentError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a valid component name");
    }
    EXPECT_EQ(b->Name(), "");
  }
  // The clash check has to skip the component itself, or changing only the case of a name would be
  // refused.
  a->SetName("GRID1");  // a new spelling of its own name
  EXPECT_EQ(a->Name(), "GRID1");
  b->SetName("_b2");
  EXPECT_EQ(b->Name(), "_b2");
  a->SetName("");
  EXPECT_EQ(root.FindComponent(""), nullptr);
  // With two components the valid indexes are 0 and 1, so 2 is the first one past the end.
  EXPECT_THROW(root.Components(2), vcl::EListError);
  EXPECT_THROW(root.Components(-1), vcl::EListError);
}

// FindComponent answers from a name index: after every insert, rename (a new spelling
// too), removal, move to another owner and deletion it must agree with the owner's list.
TEST(Component, FindComponentAgreesWithTheListThroughEveryChange) {
  vcl::TComponent root(nullptr), other(nullptr);
  auto Check = [&](const std::vector<std::string>& Names) {
    for (const std::string& N : Names) {
      vcl::TComponent* Listed = nullptr;
      for (int i = 0; i < root.ComponentCount(); ++i)
        if (vcl::SameText(root.Components(i)->Name(), N)) Listed = root.Components(i);
      EXPECT_EQ(root.FindComponent(N), Listed) << N;
    }
  };
  const std::vector<std::string> Names = {"Edit1", "EDIT1", "edit2", "Other", "Moved", "x"};
  auto* e1 = new vcl::TComponent(&root);
  e1->SetName("Edit1");
  auto* e2 = new vcl::TComponent(&root);
  e2->SetName("Edit2");
  Check(Names);
  e1->SetName("EDIT1");  // a new spelling
  Check(Names);
  EXPECT_EQ(root.FindComponent("edit1"), e1);
  e1->SetName("Other");  // the old name is free again
  Check(Names);
  EXPECT_EQ(root.FindComponent("Edit1"), nullptr);
  auto* e3 = new vcl::TComponent(&root);
  e3->SetName("Edit1");
  EXPECT_EQ(root.FindComponent("EDIT1"), e3);
  other.InsertComponent(e2);  // moved: its owner changes, its name goes with it
  Check(Names);
  EXPECT_EQ(root.FindComponent("Edit2"), nullptr);
  EXPECT_EQ(other.FindComponent("Edit2"), e2);
  e2->SetName("Moved");
  EXPECT_EQ(other.FindComponent("moved"), e2);
  EXPECT_EQ(root.FindComponent("moved"), nullptr);
  root.RemoveComponent(e3);
  Check(Names);
  EXPECT_EQ(root.FindComponent("Edit1"), nullptr);
  e3->SetName("x");  // no owner: nobody's index changes
  root.InsertComponent(e3);
  EXPECT_EQ(root.FindComponent("X"), e3);
  delete e1;
  Check(Names);
  EXPECT_EQ(root.FindComponent("Other"), nullptr);
  root.DestroyComponents();
  EXPECT_EQ(root.FindComponent("x"), nullptr);
  auto* again = new vcl::TComponent(&root);
  again->SetName("X");  // the name is free after the owner emptied its list
  EXPECT_EQ(root.FindComponent("x"), again);
}

TEST(Component, InsertComponentRejectsATakenNameAndKeepsOwnership) {
  vcl::TComponent first(nullptr), second(nullptr);
  auto* a = new vcl::TComponent(&first);
  a->SetName("Same");
  auto* b = new vcl::TComponent(&second);
  b->SetName("Same");
  // The name must be checked before b leaves second; otherwise a refused insertion would leave b
  // without an owner.
  EXPECT_THROW(first.InsertComponent(b), vcl::EComponentError);
  EXPECT_EQ(b->Owner(), &second);
  EXPECT_EQ(second.ComponentCount(), 1);
  b->SetName("Other");
  first.InsertComponent(b);  // moves b from second to first
  EXPECT_EQ(b->Owner(), &first);
  EXPECT_EQ(second.ComponentCount(), 0);
  EXPECT_EQ(first.ComponentCount(), 2);
  first.RemoveComponent(b);
  EXPECT_EQ(b->Owner(), nullptr);
  // After RemoveComponent no owner will delete b, so the test must.
  delete b;
}

TEST(Component, DesigningIsRecursiveAndInherited) {
  vcl::TComponent root(nullptr);
  auto* a = new vcl::TComponent(&root);
  auto* a1 = new vcl::TComponent(a);
  root.SetDesigning(true);
  EXPECT_TRUE(a1->ComponentState().Contains(vcl::csDesigning));
  // A component created under a designing owner picks up the flag on insertion, without another
  // SetDesigning call.
  auto* late = new vcl::TComponent(&root);
  EXPECT_TRUE(late->ComponentState().Contains(vcl::csDesigning));
  // The second argument false limits the change to root itself; without it the call reaches the
  // whole tree.
  root.SetDesigning(false, false);
  EXPECT_FALSE(root.ComponentState().Contains(vcl::csDesigning));
  EXPECT_TRUE(a->ComponentState().Contains(vcl::csDesigning));
  // root's flag is already clear here, yet the call must still descend to a and a1. Returning
  // early on an unchanged flag would break this.
  root.SetDesigning(false);
  EXPECT_FALSE(a1->ComponentState().Contains(vcl::csDesigning));
}

TEST(Component, LoadedClearsLoading) {
  vcl::TComponent c(nullptr);
  c.IncludeState(vcl::csLoading);
  c.IncludeState(vcl::csReading);
  // Loaded drops csLoading alone; csReading must survive it.
  c.Loaded();
  EXPECT_FALSE(c.ComponentState().Contains(vcl::csLoading));
  EXPECT_TRUE(c.ComponentState().Contains(vcl::csReading));
}
