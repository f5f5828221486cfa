// Model compare on the real kernel with qvm-dump's sample: the compare
// sets, the colour words handed on, and the closest points of two sets.
#include <gtest/gtest.h>

#include "viewer3d/src/control/orbis.h"
#include "viewer3d/tests/scene_objects_fixture.h"

namespace {

// Exercises the compare calls on a loaded sample model: sets that may hold a node twice, colours
// packed into one word, and the nearest points of two sets. Before each fixture test the mesh
// nodes of the three instances below the root's child are fetched, and the tests put them into
// sets 1 and 2 by index. Showing added material and finding closest points both answer S_OK with a
// set missing, so the outcome is read from the out parameters.
class OrbisCompare : public orbis_test::SampleScene {
 protected:
  void SetUp() override {
    SampleScene::SetUp();
    control = LoadSample();
    ASSERT_NE(control, nullptr);
    ks::ComPtr<IKS_Node> root;
    control->SceneGetRootNode(root.Put());
    for (const auto& instance : Children(Child(root.Get()).Get())) {
      ks::ComPtr<IKS_Node> mesh;
      control->SceneGetKSNodeFromID(GuidOf(instance.Get()), 1, mesh.Put());
      meshes.push_back(mesh);
    }
    ASSERT_EQ(meshes.size(), 3u);
  }
  Orbis* control = nullptr;
  std::vector<ks::ComPtr<IKS_Node>> meshes;
};

TEST(OrbisCompareColour, OnlyTheLowEightBitsCount) {
  EXPECT_EQ(Orbis::CompareColour(255, 0, 0), 0x0000FFu);
  EXPECT_EQ(Orbis::CompareColour(200, 200, 200), 0xC8C8C8u);
  // 256 leaves 0 in its low byte and 257 leaves 1; blue sits in bits 16 to 23, which gives
  // 0x010000.
  EXPECT_EQ(Orbis::CompareColour(256, 0, 257), 0x010000u);
}

TEST_F(OrbisCompare, SetsKeepDuplicatesAndIgnoreNullNodes) {
  EXPECT_EQ(control->CompareSetAdd(1, meshes[0].Get()), S_OK);
  EXPECT_EQ(control->CompareSetAdd(1, meshes[0].Get()), S_OK);
  EXPECT_EQ(control->CompareSetAdd(1, nullptr), S_OK);
  EXPECT_EQ(control->CompareSetRemove(1, nullptr), S_OK);
  ASSERT_EQ(control->CompareSets().at(1).size(), 2u);
  // One call takes out one copy, so a mesh added twice has to be removed twice.
  control->CompareSetRemove(1, meshes[0].Get());
  EXPECT_EQ(control->CompareSets().at(1).size(), 1u);
  control->CompareSetRemove(1, meshes[0].Get());
  EXPECT_FALSE(control->CompareSets().contains(1)) << "an emptied set goes";

  VARIANT_BOOL res = VARIANT_TRUE;
  control->CompareSetAdd(1, meshes[0].Get());
  EXPECT_EQ(control->CompareShowAddedMaterial(1, 2, 255, 0, 0, 200, 200, 200, &res), S_OK);
  EXPECT_EQ(res, VARIANT_FALSE) << "set 2 is missing";
  control->CompareSetAdd(2, meshes[2].Get());
  EXPECT_EQ(control->CompareShowAddedMaterial(1, 2, 255, 0, 0, 200, 200, 200, &res), S_OK);
  EXPECT_EQ(res, VARIANT_TRUE);
  EXPECT_EQ(control->CompareSetClear(), S_OK);
  EXPECT_TRUE(control->CompareSets().empty());
}

TEST_F(OrbisCompare, ClosestPointsOfTwoSets) {
  IKS_Point *p1 = nullptr, *p2 = nullptr;
  INT code = 0;
  control->CompareSetAdd(1, meshes[0].Get());
  // Set 2 does not exist yet and both pointers stay null, so a caller must test them and not the
  // result.
  EXPECT_EQ(control->CompareFindClosestPoints(1, 2, &p1, &p2, &code), S_OK);
  EXPECT_EQ(p1, nullptr);
  EXPECT_EQ(p2, nullptr);

  // A set against itself touches.
  control->CompareSetAdd(2, meshes[0].Get());
  EXPECT_EQ(control->CompareFindClosestPoints(1, 2, &p1, &p2, &code), S_OK);
  ASSERT_NE(p1, nullptr);
  ASSERT_NE(p2, nullptr);
  EXPECT_EQ(code, 2);
  // The caller owns both points and lets them go before the same pointers receive new ones below.
  p1->Release();
  p2->Release();

  // The first bracket (0..40) and the second (60..100) are 20 apart in x.
  control->CompareSetClear();
  control->CompareSetAdd(1, meshes[0].Get());
  control->CompareSetAdd(2, meshes[1].Get());
  EXPECT_EQ(control->CompareFindClosestPoints(1, 2, &p1, &p2, &code), S_OK);
  ASSERT_NE(p1, nullptr);
  double x1 = 0, x2 = 0;
  p1->get_x(&x1);
  p2->get_x(&x2);
  // The sign counts: p1 lies in set 1 and p2 in set 2, so swapped points would give -20.
  EXPECT_NEAR(x2 - x1, 20.0, 1e-3);
  EXPECT_NE(code, 2);
  p1->Release();
  p2->Release();
}

}  // namespace
