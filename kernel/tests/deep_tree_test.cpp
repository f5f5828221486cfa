// A chain of 200,000 nested assemblies with a part instance at the bottom:
// far deeper than a thread's stack could recurse (more so under the
// sanitizers), so every walk the scene makes over it must iterate. The
// chain is moved between scenes, searched, boxed, written as XML, moved
// within the scene and removed.
#include <gtest/gtest.h>

#include "kernel/tests/scene_fixture.h"

namespace {

constexpr int kDepth = 200000;

size_t Occurrences(ks::wstring_view text, ks::wstring_view what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != ks::wstring_view::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

class DeepTreeTest : public SceneTest {};

TEST_F(DeepTreeTest, AChainDeeperThanTheStackIsMovedSearchedBoxedWrittenAndRemoved) {
  // Built in another scene, with the part instance (and its one-triangle
  // mesh) made there first and then hung below the last assembly.
  ks::ComPtr<CSceneGraph3> giver = ks::MakeComObject<CSceneGraph3>();
  ks::Bstr bottom;
  int err = 0, part = 0, element = 0;
  giver->CreatePartInstance(ks::Bstr(u"0"), bottom.Out(), &err);
  giver->CreatePart(bottom, &part, &err);
  const float tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  giver->BeginTriMesh(part, &err);
  giver->AddTriangle3P(part, const_cast<float*>(tri), &err);
  giver->EndTriMesh(part, &element, &err);
  ASSERT_EQ(element, 1);
  VantreNode* instance = giver->FindNode(bottom.Str());
  giver->root().DetachChild(instance);
  auto* chainTop = new VantreAssembly;
  VantreAssembly* last = chainTop;
  for (int level = 1; level < kDepth; ++level) {
    auto* next = new VantreAssembly;
    last->AddChild(next);
    last = next;
  }
  last->AddChild(instance);
  giver->root().AddChild(chainTop);
  const ks::wstring top = chainTop->guidText();

  // The whole chain moves over.
  ASSERT_EQ(sg->AddExistingSG(static_cast<ISceneGraph3*>(giver.Get())), S_OK);
  EXPECT_EQ(Children(u"0"), std::vector<ks::wstring>{top});
  EXPECT_NE(InternalId(bottom.Str()), -1);

  // Searches: the part by id (SetPart), the render-mode agreement, counts.
  EXPECT_EQ(sg->SetPart(bottom, part, &err), S_OK);
  EXPECT_EQ(err, 1);
  int flagValue = 0;
  VARIANT_BOOL agreed = VARIANT_FALSE;
  sg->CheckNodeRenderModeFlag(ks::Bstr(u"0"), 0x1000, &flagValue, &agreed, &err);
  EXPECT_EQ(agreed, VARIANT_TRUE);
  EXPECT_EQ(flagValue, 1);
  int instances = 0;
  sg->GetNumberOfPartInstance(ks::Bstr(u"0"), &instances, &err);
  EXPECT_EQ(instances, 1);

  // The box of the whole chain, after moving its top.
  sg->Translate(ks::Bstr(top), 5, 0, 0, &err);
  float low[3] = {}, high[3] = {};
  sg->GetBoundBox(ks::Bstr(u"0"), low, high, &err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(low[0], 5.0f);
  EXPECT_EQ(high[0], 6.0f);

  // One XML element per node, all shown.
  ks::Bstr xml;
  sg->GetAssemblyXML(ks::Bstr(u"0"), xml.Out(), &err);
  ASSERT_EQ(err, 1);
  EXPECT_EQ(Occurrences(xml.Str(), u"</VantreAssy>"), static_cast<size_t>(kDepth) + 1);
  EXPECT_EQ(Occurrences(xml.Str(), u"Visible=\"true\""), static_cast<size_t>(kDepth) + 3);  // with the mesh

  // Moved under a new assembly, then removed whole.
  const ks::wstring holder = Assembly(u"0");
  EXPECT_EQ(SetParent(top, holder), 1);
  EXPECT_EQ(Parent(top), holder);
  EXPECT_EQ(Remove(holder), 1);
  EXPECT_EQ(InternalId(bottom.Str()), -1);
  EXPECT_TRUE(Children(u"0").empty());
}

}  // namespace
