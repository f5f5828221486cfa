// The node classes on their own: child order, names, paths, lookups,
// removal and explode folding.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/src/nodes/vantre_assembly.h"
#include "kernel/src/nodes/vantre_part_instance.h"

namespace {

using Slot = VantreNode::Slot;

template <class T>
T* AddNamed(VantreAssembly& parent, const char16_t* name, uint32_t id) {
  T* node = new T;
  node->SetInternalId(id);
  parent.AddChild(node);
  node->SetName(name);
  return node;
}

std::vector<ks::wstring> ChildNames(VantreAssembly& a) {
  std::vector<ks::wstring> names;
  a.FirstChild();
  while (VantreNode* n = a.NextChild()) names.push_back(n->name());
  return names;
}

TEST(VantreAssembly, AssembliesGoFirstNewestFirstThenOtherKindsInOrder) {
  VantreAssembly root;
  AddNamed<VantreAssembly>(root, u"A1", 1);
  AddNamed<VantrePartInstance>(root, u"P1", 2);
  AddNamed<VantreAssembly>(root, u"A2", 3);
  AddNamed<VantrePartInstance>(root, u"P2", 4);
  EXPECT_EQ(ChildNames(root), (std::vector<ks::wstring>{u"A2", u"A1", u"P1", u"P2"}));
  EXPECT_EQ(root.GetChildrenCount(), 4);
  EXPECT_EQ(root.GetNumberOfPartInstances(), 2);
}

TEST(VantreAssembly, ChildNameRegistry) {
  VantreAssembly a;
  EXPECT_EQ(a.MakeChildNameUnique(u"N"), u"N");
  EXPECT_EQ(a.MakeChildNameUnique(u"N"), u"N (1)");
  EXPECT_EQ(a.MakeChildNameUnique(u"N"), u"N (2)");
  EXPECT_EQ(a.NextChildNameVariant(u"M"), u"M");  // not registered by asking
  EXPECT_EQ(a.MakeChildNameUnique(u"M"), u"M");
  EXPECT_EQ(a.NextChildNameVariant(u"N"), u"N-3");
  a.RegisterChildName(u"N");  // already there: the count stays
  EXPECT_EQ(a.MakeChildNameUnique(u"N"), u"N (4)");
}

TEST(VantreNode, SetNameKeepsAnUnchangedNameAndIsUniqueUnderAParent) {
  VantreAssembly root;
  VantreAssembly* a = AddNamed<VantreAssembly>(root, u"A", 1);
  VantreAssembly* b = AddNamed<VantreAssembly>(root, u"A", 2);
  EXPECT_EQ(a->name(), u"A");
  EXPECT_EQ(b->name(), u"A (1)");
  a->SetName(u"A");  // unchanged: nothing registered, no suffix
  EXPECT_EQ(a->name(), u"A");
  EXPECT_EQ(root.MakeChildNameUnique(u"A"), u"A (2)");

  VantreAssembly detached;
  detached.SetName(u"A");
  detached.SetName(u"B");
  EXPECT_EQ(detached.name(), u"B");
}

TEST(VantreNode, FullPathWrapsNamesHoldingASlash) {
  VantreAssembly root;
  root.SetNameNoCheck(u"/");
  VantreAssembly* assy = AddNamed<VantreAssembly>(root, u"Assy", 1);
  VantreAssembly* ab = AddNamed<VantreAssembly>(*assy, u"A/B", 2);
  VantrePartInstance* leaf = AddNamed<VantrePartInstance>(*ab, u"Leaf", 3);
  EXPECT_EQ(root.GetFullPath(), u"/");
  EXPECT_EQ(assy->GetFullPath(), u"//Assy");
  EXPECT_EQ(leaf->GetFullPath(), u"//Assy/<![CDATA[A/B]]>/Leaf");

  // The path search takes the full path without its first '/'.
  EXPECT_EQ(root.FindNodeByPath(u"/Assy/<![CDATA[A/B]]>/Leaf"), leaf);
  EXPECT_EQ(root.GetInternalIdFromPath(u"/Assy/<![CDATA[A/B]]>"), 2);
  EXPECT_EQ(root.FindNodeByPath(u"/Assy/A/B/Leaf"), nullptr);  // unwrapped: cut at the '/'
  EXPECT_EQ(root.FindNodeByPath(u"/Assy/<![CDATA[A/B"), nullptr);  // unterminated
  EXPECT_EQ(root.FindNodeByPath(u"/Nope"), nullptr);
  EXPECT_EQ(root.GetInternalIdFromPath(u"/Assy/Nope"), -1);
  EXPECT_EQ(root.FindNodeByPath(u"/Assy/<![CDATA[A/B]]>/Leaf/More"), nullptr);  // below a leaf
}

TEST(VantreAssembly, GetChildItemIndexesFromOne) {
  VantreAssembly root;
  VantreAssembly* first = AddNamed<VantreAssembly>(root, u"A", 1);
  VantrePartInstance* second = AddNamed<VantrePartInstance>(root, u"P", 2);
  struct Case {
    int index;
    bool found;
    const ks::wstring* text;
  } cases[] = {{0, true, &first->guidText()}, {1, true, &first->guidText()}, {2, true, &second->guidText()}};
  for (const Case& c : cases) {
    ks::wstring text;
    int element = 7;
    EXPECT_EQ(root.GetChildItem(c.index, text, element), c.found) << c.index;
    EXPECT_EQ(text, *c.text);
    EXPECT_EQ(element, 0);
  }
  ks::wstring text;
  int element = 7;
  EXPECT_FALSE(root.GetChildItem(3, text, element));
  EXPECT_EQ(text, u"0");
}

TEST(VantreAssembly, LookupsAndRemoval) {
  VantreAssembly root;
  VantreAssembly* a = AddNamed<VantreAssembly>(root, u"A", 1);
  VantreAssembly* b = AddNamed<VantreAssembly>(*a, u"B", 2);
  VantrePartInstance* p = AddNamed<VantrePartInstance>(*b, u"P", 3);
  AddNamed<VantrePartInstance>(root, u"Q", 4);

  EXPECT_EQ(root.FindById(3), p);
  EXPECT_EQ(root.FindByGuid(b->guid()), b);
  EXPECT_EQ(root.FindIdByName(u"Q"), 4);
  EXPECT_EQ(root.FindIdByName(u"none"), -1);

  EXPECT_EQ(root.RemoveById(99), 0);
  EXPECT_EQ(root.RemoveById(3), 2);  // a great-grandchild
  EXPECT_EQ(root.FindById(3), nullptr);
  EXPECT_EQ(b->GetChildrenCount(), 0);
  EXPECT_EQ(root.RemoveById(1), 2);  // a direct child, with its subtree
  EXPECT_EQ(root.GetChildrenCount(), 1);
  EXPECT_EQ(root.RemoveById(0), 1);  // its own id: the owner unlinks it
}

TEST(VantreAssembly, DetachKeepsTheChildAliveAndTheCursorValid) {
  VantreAssembly root;
  VantreNode* x = AddNamed<VantrePartInstance>(root, u"X", 1);
  VantreNode* y = AddNamed<VantrePartInstance>(root, u"Y", 2);
  root.FirstChild();
  EXPECT_EQ(root.NextChild(), x);
  // Detaching the child under the cursor moves the cursor on.
  EXPECT_EQ(root.DetachChild(y), y);
  EXPECT_EQ(y->parent(), nullptr);
  EXPECT_EQ(root.NextChild(), nullptr);
  EXPECT_EQ(root.DetachChildById(1), x);
  EXPECT_EQ(root.DetachChild(x), nullptr);  // no longer a child
  delete x;
  delete y;
}

TEST(VantreNode, ExplodeFoldingKeepsEveryInstanceInItsDrawnPlace) {
  // root > A (transform, explode) > B (transform, explode) > P (transform, explode)
  VantreAssembly root;
  VantreAssembly* a = AddNamed<VantreAssembly>(root, u"A", 1);
  VantreAssembly* b = AddNamed<VantreAssembly>(*a, u"B", 2);
  VantrePartInstance* p = AddNamed<VantrePartInstance>(*b, u"P", 3);
  a->ApplyStep(Slot::kTransform, [](VantreMatrix& m) { m.RotateZ(0.5); });
  a->ApplyStep(Slot::kExplode, [](VantreMatrix& m) { m.Translate(10, 0, 0); });
  b->ApplyStep(Slot::kTransform, [](VantreMatrix& m) { m.Translate(0, 2, 0); });
  b->ApplyStep(Slot::kExplode, [](VantreMatrix& m) { m.RotateX(0.3); });
  p->ApplyStep(Slot::kTransform, [](VantreMatrix& m) { m.Scale(2, 2, 2); });
  p->ApplyStep(Slot::kExplode, [](VantreMatrix& m) { m.Translate(0, 0, 5); });

  auto drawing = [](const VantreNode& n) {
    VantreMatrix m = n.AccumulatedMatrix(Slot::kTransform);
    m.Multiply(n.AccumulatedMatrix(Slot::kExplode));
    return m;
  };
  const VantreMatrix before = drawing(*p);

  a->ApplyExplodeToTransform();
  EXPECT_EQ(a->explodeTransform(), nullptr);
  ASSERT_NE(b->explodeTransform(), nullptr);  // kept: only A's explode was folded
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(drawing(*p).m()[k], before.m()[k], 1e-9) << k;

  p->ApplyExplodeToTransform();
  EXPECT_EQ(p->explodeTransform(), nullptr);
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(drawing(*p).m()[k], before.m()[k], 1e-9) << k;
}

TEST(VantreNode, IsAncestorOrSelfOf) {
  VantreAssembly root;
  VantreAssembly* a = AddNamed<VantreAssembly>(root, u"A", 1);
  VantreAssembly* b = AddNamed<VantreAssembly>(*a, u"B", 2);
  EXPECT_TRUE(a->IsAncestorOrSelfOf(b));
  EXPECT_TRUE(a->IsAncestorOrSelfOf(a));
  EXPECT_FALSE(b->IsAncestorOrSelfOf(a));
  EXPECT_FALSE(a->IsAncestorOrSelfOf(nullptr));
}

}  // namespace

namespace {

TEST(VantreAssembly, AVeryDeepTreeIsDestroyedWithoutExhaustingTheStack) {
  auto* root = new VantreAssembly;
  VantreAssembly* tip = root;
  for (int depth = 0; depth < 200'000; ++depth) {
    auto* next = new VantreAssembly;
    tip->AddChild(next);
    tip = next;
  }
  tip->AddChild(new VantrePartInstance);
  delete root;
}

}  // namespace
