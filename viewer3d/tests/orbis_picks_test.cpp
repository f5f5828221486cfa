// The control's last pick result as the PickGet... members read it: empty
// before a pick, the point and node of a right click on a part (and its
// normal where the surface pick finds one),
// the same objects until the next pick, and an attached edge only beside
// its edge.
#include <gtest/gtest.h>

#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/objects/ks_free_edge.h"
#include "viewer3d/tests/orbis_input_fixture.h"

namespace {

class OrbisPicks : public orbis_test::OrbisInputFixture {};

using PickGetter = HRESULT (STDMETHODCALLTYPE Orbis::*)(IUnknown**);

ks::ComPtr<IUnknown> PickOf(Orbis* control, PickGetter get) {
  ks::ComPtr<IUnknown> out;
  EXPECT_EQ((control->*get)(out.Put()), S_OK);
  return out;
}

TEST_F(OrbisPicks, EmptyBeforeAnyPick) {
  Orbis* control = StartInput();
  for (PickGetter get : {&Orbis::PickGetPoint, &Orbis::PickGetNode, &Orbis::PickGetEdge,
                         &Orbis::PickGetAttachedEdge, &Orbis::PickGetNormal, &Orbis::PickGetMarkup,
                         &Orbis::PickGetReferenceFrame})
    EXPECT_FALSE(PickOf(control, get));
  IUnknown* points[4] = {};
  VARIANT_BOOL full = VARIANT_TRUE;
  EXPECT_EQ(control->PickGetArc(&points[0], &points[1], &points[2], &points[3], &full), S_OK);
  EXPECT_EQ(full, VARIANT_FALSE);
  EXPECT_EQ(control->PickGetStraightEdge(&points[0], &points[1]), S_OK);
  for (IUnknown* p : points) EXPECT_EQ(p, nullptr);
}

TEST_F(OrbisPicks, ARightClickKeepsPointNormalAndNodeUntilTheNextPick) {
  Orbis* control = StartInput(u"rclickevents:on");
  ASSERT_GE(LoadBox(control), 0);
  Mouse(WM_RBUTTONDOWN, 200, 150, MK_RBUTTON);  // the middle of the box
  Mouse(WM_RBUTTONUP, 200, 150);
  ks::ComPtr<IUnknown> point = PickOf(control, &Orbis::PickGetPoint);
  ks::ComPtr<IUnknown> normal = PickOf(control, &Orbis::PickGetNormal);
  ks::ComPtr<IUnknown> node = PickOf(control, &Orbis::PickGetNode);
  ASSERT_TRUE(point);
  ASSERT_TRUE(node);
  EXPECT_TRUE(point.As<IKS_Point>());
  if (normal) {
    EXPECT_TRUE(normal.As<IKS_Vector>());
  }
  ks::ComPtr<IKS_Node> picked = node.As<IKS_Node>();
  ASSERT_TRUE(picked);
  KS_NodeType type = ksNodeTypeError;
  picked->get_NodeType(&type);
  EXPECT_EQ(type, ksPartinstace);
  EXPECT_EQ(PickOf(control, &Orbis::PickGetPoint).Get(), point.Get()) << "the same object again";

  Mouse(WM_RBUTTONDOWN, 201, 151, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, 201, 151);
  EXPECT_NE(PickOf(control, &Orbis::PickGetPoint).Get(), point.Get()) << "a new pick, a new point";
}

TEST_F(OrbisPicks, AnAttachedEdgeAloneIsNotHandedOut) {
  Orbis* control = StartInput();
  ks::ComPtr<KS_FreeEdge> attached = ks::MakeComObject<KS_FreeEdge>();
  control->PickSlots().attachedEdge = ks::ComPtr<IUnknown>(attached->Identity());
  EXPECT_FALSE(PickOf(control, &Orbis::PickGetAttachedEdge));
  ks::ComPtr<KS_FreeEdge> edge = ks::MakeComObject<KS_FreeEdge>();
  control->PickSlots().edge = ks::ComPtr<IUnknown>(edge->Identity());
  EXPECT_EQ(PickOf(control, &Orbis::PickGetAttachedEdge).Get(), attached->Identity());
}

}  // namespace
