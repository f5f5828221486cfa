// The host's scene node objects over the real kernel: boxes (world and in
// a frame), volume, area and centre against the kernel's own measures, the
// node type, path and identity, and the control's node look-ups; with the
// slot order of the node and free-edge interfaces.
#include <gtest/gtest.h>

#include "markups/host/src/host_objects.h"
#include "markups/tests/markup_fixture.h"
#include "testing/vtable_slots.h"
#include "viewer3d/iks_free_edge.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iorbis.h"

namespace {

struct AfterIKSNode : IKS_Node {
  virtual void Probe() = 0;
};
struct AfterIKSFreeEdge : IKS_FreeEdge {
  virtual void Probe() = 0;
};

GP_Point<double> Xyz(IDispatch* d) {
  GP_Point<double> p;
  ks::ComPtr<IKS_Point> point;
  if (d) d->QueryInterface(ks::IidOf<IKS_Point>(), point.PutVoid());
  if (point) point->get_x(&p.x), point->get_y(&p.y), point->get_z(&p.z);
  return p;
}

class MarkupHostNodeTest : public MarkupTest {
 protected:
  ks::ComPtr<IKS_Point> NewPoint() {
    ks::ComPtr<ombra::HostPoint> p = ks::MakeComObject<ombra::HostPoint>();
    return ks::ComPtr<IKS_Point>(p.Get());
  }
  IOrbis* Orbis() { return As<IOrbis>(host->Control()).Detach(); }
};

TEST(MarkupHostNodeSlots, NodeAndFreeEdgeKeepTheirPublishedOrder) {
  EXPECT_EQ(ks::testing::SlotOrderProblems({
      KS_SLOT(IKS_Node, get_Name),
      KS_SLOT(IKS_Node, get_id),
      KS_SLOT(IKS_Node, get_ExtColorBlue),
      KS_SLOT(IKS_Node, get_ExtColorGreen),
      KS_SLOT(IKS_Node, get_ExtColorRed),
      KS_SLOT(IKS_Node, get_IntColorBlue),
      KS_SLOT(IKS_Node, get_IntColorGreen),
      KS_SLOT(IKS_Node, get_IntColorRed),
      KS_SLOT(IKS_Node, get_ShadingMode),
      KS_SLOT(IKS_Node, get_Path),
      KS_SLOT(IKS_Node, get_UserID),
      KS_SLOT(IKS_Node, get_MinPoint),
      KS_SLOT(IKS_Node, get_MaxPoint),
      KS_SLOT(IKS_Node, get_Transparency),
      KS_SLOT(IKS_Node, Focus),
      KS_SLOT(IKS_Node, Deselect),
      KS_SLOT(IKS_Node, GetFirstChild),
      KS_SLOT(IKS_Node, GetNextChild),
      KS_SLOT(IKS_Node, GetVolume),
      KS_SLOT(IKS_Node, GetSurfaceArea),
      KS_SLOT(IKS_Node, Select),
      KS_SLOT(IKS_Node, SetXSection),
      KS_SLOT(IKS_Node, GetXSection),
      KS_SLOT(IKS_Node, GetCenterOfMass),
      KS_SLOT(IKS_Node, SetExtColor),
      KS_SLOT(IKS_Node, SetIntColor),
      KS_SLOT(IKS_Node, SetTransparency),
      KS_SLOT(IKS_Node, SetShadingMode),
      KS_SLOT(IKS_Node, Rotate),
      KS_SLOT(IKS_Node, Translate),
      KS_SLOT(IKS_Node, SetUserID),
      KS_SLOT(IKS_Node, CreateChild),
      KS_SLOT(IKS_Node, Delete),
      KS_SLOT(IKS_Node, Hide),
      KS_SLOT(IKS_Node, IsHidden),
      KS_SLOT(IKS_Node, IsAssembly),
      KS_SLOT(IKS_Node, GetPropertyText),
      KS_SLOT(IKS_Node, SetPropertyText),
      KS_SLOT(IKS_Node, SetName),
      KS_SLOT(IKS_Node, MirrorXY),
      KS_SLOT(IKS_Node, MirrorXZ),
      KS_SLOT(IKS_Node, MirrorYZ),
      KS_SLOT(IKS_Node, SetDisplayEntityes),
      KS_SLOT(IKS_Node, GetDisplayEntityes),
      KS_SLOT(IKS_Node, RelRotate),
      KS_SLOT(IKS_Node, RelTranslate),
      KS_SLOT(IKS_Node, AddChildNode),
      KS_SLOT(IKS_Node, GetMinMax),
      KS_SLOT(IKS_Node, SaveCurrentPosition),
      KS_SLOT(IKS_Node, RestoreSavedPosition),
      KS_SLOT(IKS_Node, CommitTransformation),
      KS_SLOT(IKS_Node, CancelTransformation),
      KS_SLOT(IKS_Node, GetPartID),
      KS_SLOT(IKS_Node, GetPartName),
      KS_SLOT(IKS_Node, FrameToFrameTransform),
      KS_SLOT(IKS_Node, GetPermanentID),
      KS_SLOT(IKS_Node, get_ShadingFlags),
      KS_SLOT(IKS_Node, put_ShadingFlags),
      KS_SLOT(IKS_Node, get_ChildrenCount),
      KS_SLOT(IKS_Node, get_ChildItem),
      KS_SLOT(IKS_Node, get_NodeType),
      KS_SLOT(IKS_Node, GetTriangles),
      KS_SLOT(IKS_Node, SetVerticesColor),
      KS_SLOT(IKS_Node, GetWorldTransformation),
      KS_SLOT(IKS_Node, SetXSectionColor),
      KS_SLOT(IKS_Node, GetXSectionColorIntRGB),
      KS_SLOT(IKS_Node, Activate3DWidget),
      KS_SLOT(IKS_Node, Deactivate3DWidget),
      KS_SLOT(IKS_Node, Hilight),
      KS_SLOT(IKS_Node, GetXSectionStatus),
      KS_SLOT(IKS_Node, GetVisibilityStatus),
      KS_SLOT(IKS_Node, RelMirrorXY),
      KS_SLOT(IKS_Node, RelMirrorXZ),
      KS_SLOT(IKS_Node, RelMirrorYZ),
      KS_SLOT(IKS_Node, GetAssemblyXML),
      KS_SLOT(IKS_Node, RelScale)},
                                           7, ks::testing::VtableSlot(&AfterIKSNode::Probe)),
            "");
  EXPECT_EQ(ks::testing::SlotOrderProblems({
      KS_SLOT(IKS_FreeEdge, GetPoints),
      KS_SLOT(IKS_FreeEdge, IsEqual),
      KS_SLOT(IKS_FreeEdge, Attach),
      KS_SLOT(IKS_FreeEdge, IsComplete),
      KS_SLOT(IKS_FreeEdge, SetComplete),
      KS_SLOT(IKS_FreeEdge, get_Coplanarity),
      KS_SLOT(IKS_FreeEdge, put_Coplanarity),
      KS_SLOT(IKS_FreeEdge, BuildCoplanarEdge),
      KS_SLOT(IKS_FreeEdge, GetEdgePlane),
      KS_SLOT(IKS_FreeEdge, IsClosed)},
                                           7, ks::testing::VtableSlot(&AfterIKSFreeEdge::Probe)),
            "");
}

TEST_F(MarkupHostNodeTest, BoxInWorldAndInATurnedFrame) {
  std::u16string guid;
  ASSERT_TRUE(host->AddBox({0, 0, 0}, {12, 3.5, 7.25}, &guid));
  ks::ComPtr<IKS_Node> node = host->Node(guid);
  ks::ComPtr<IKS_Point> low = NewPoint(), high = NewPoint();
  ASSERT_EQ(node->GetMinMax(low.Get(), high.Get(), nullptr), S_OK);
  EXPECT_NEAR(Xyz(high.Get()).x, 12, 1e-5);
  EXPECT_NEAR(Xyz(high.Get()).y, 3.5, 1e-5);
  EXPECT_NEAR(Xyz(high.Get()).z, 7.25, 1e-5);
  EXPECT_NEAR(Xyz(low.Get()).x, 0, 1e-5);

  // A frame at (1, 2, 3) turned a quarter about Z: frame x is world y.
  ks::ComPtr<IKS_ReferenceFrame> frame = host->AddReferenceFrame(u"turned", {1, 2, 3}, {0, 1, 0}, {-1, 0, 0});
  ASSERT_EQ(node->GetMinMax(low.Get(), high.Get(), frame.Get()), S_OK);
  const GP_Point<double> a = Xyz(low.Get()), b = Xyz(high.Get());
  EXPECT_NEAR(a.x, -2, 1e-4);
  EXPECT_NEAR(b.x, 1.5, 1e-4);
  EXPECT_NEAR(a.y, -11, 1e-4);
  EXPECT_NEAR(b.y, 1, 1e-4);
  EXPECT_NEAR(a.z, -3, 1e-4);
  EXPECT_NEAR(b.z, 4.25, 1e-4);
}

TEST_F(MarkupHostNodeTest, MeasuresMatchTheKernel) {
  std::u16string guid;
  ASSERT_TRUE(host->AddBox({1, 1, 1}, {3, 5, 9}, &guid));
  ks::ComPtr<IKS_Node> node = host->Node(guid);
  double volume = 0, area = 0;
  ASSERT_EQ(node->GetVolume(1.0, &volume), S_OK);
  EXPECT_NEAR(volume, 2 * 4 * 8, 1e-3);
  ASSERT_EQ(node->GetSurfaceArea(&area), S_OK);
  EXPECT_NEAR(area, 2 * (8 + 16 + 32), 1e-3);
  ks::ComPtr<IDispatch> centre;
  ASSERT_EQ(node->GetCenterOfMass(1.0, centre.Put()), S_OK);
  const GP_Point<double> c = Xyz(centre.Get());
  EXPECT_NEAR(c.x, 2, 1e-3);
  EXPECT_NEAR(c.y, 3, 1e-3);
  EXPECT_NEAR(c.z, 5, 1e-3);
  KS_NodeType type = ksNodeTypeError;
  node->get_NodeType(&type);
  EXPECT_EQ(type, ksPartinstace);
  ks::ComPtr<IKS_Node> mesh = host->Node(guid, 1);
  mesh->get_NodeType(&type);
  EXPECT_EQ(type, ksTriangleMesh);
  ks::Bstr xml;
  node->GetAssemblyXML(xml.Out());
  EXPECT_FALSE(xml.Str().empty());
}

TEST_F(MarkupHostNodeTest, AMissingNodeAnswersDefaults) {
  ks::ComPtr<IKS_Node> node = host->Node(u"{00000000-0000-0000-0000-000000000001}");
  ks::ComPtr<IKS_Point> low = NewPoint(), high = NewPoint();
  low->set(7, 7, 7);
  EXPECT_EQ(node->GetMinMax(low.Get(), high.Get(), nullptr), S_OK);
  EXPECT_EQ(Xyz(low.Get()).x, 7);  // untouched
  double volume = 0;
  EXPECT_EQ(node->GetVolume(1.0, &volume), E_UNEXPECTED);
  ks::ComPtr<IDispatch> centre;
  EXPECT_EQ(node->GetCenterOfMass(1.0, centre.Put()), E_UNEXPECTED);
  EXPECT_FALSE(centre);
  ks::Bstr xml;
  node->GetAssemblyXML(xml.Out());
  EXPECT_TRUE(xml.Str().empty());
  KS_NodeType type = ksAssembly;
  node->get_NodeType(&type);
  EXPECT_EQ(type, ksNodeTypeError);
}

TEST_F(MarkupHostNodeTest, ControlFindsNodesByPathIdRayAndPick) {
  std::u16string guid;
  ASSERT_TRUE(host->AddBox({-1, -1, -1}, {1, 1, 1}, &guid));
  ks::ComPtr<IOrbis> orbis;
  orbis.Attach(Orbis());
  ASSERT_TRUE(orbis);
  ks::Bstr path;
  host->Node(guid)->get_Path(path.Out());
  ASSERT_FALSE(path.Str().empty());
  ks::ComPtr<IKS_Node> byPath;
  ASSERT_EQ(orbis->SceneGetNode(path.Get(), byPath.Put()), S_OK);
  ASSERT_TRUE(byPath);
  ks::Bstr found;
  LONG element = -1;
  byPath->GetPermanentID(found.Out(), &element);
  EXPECT_EQ(found.Str(), guid);
  ks::ComPtr<IKS_Node> none;
  orbis->SceneGetNode(ks::Bstr(u"no/such/node"), none.Put());
  EXPECT_FALSE(none);

  ks::ComPtr<IKS_Node> byId;
  orbis->SceneGetKSNodeFromID(ks::Bstr(guid.c_str()), 1, byId.Put());
  ASSERT_TRUE(byId);

  // The ray from outside along -X hits the face x = 1 of the element.
  ks::ComPtr<IKS_Point> start = NewPoint();
  start->set(5, 0.25, 0.25);
  ks::ComPtr<ombra::HostVector> toward = ks::MakeComObject<ombra::HostVector>();
  toward->set(-2, 0, 0);
  ks::ComPtr<IKS_Point> hit;
  ks::ComPtr<IKS_Vector> normal;
  ks::ComPtr<IKS_Node> hitNode;
  VARIANT_BOOL picked = VARIANT_FALSE;
  ASSERT_EQ(orbis->SceneIntersectWithRay(start.Get(), toward.Get(), hit.Put(), normal.Put(), hitNode.Put(), &picked),
            S_OK);
  ASSERT_EQ(picked, VARIANT_TRUE);
  EXPECT_NEAR(Xyz(hit.Get()).x, 1, 1e-4);
  ASSERT_TRUE(hitNode);
  hitNode->GetPermanentID(found.Out(), &element);
  EXPECT_EQ(found.Str(), guid);
  EXPECT_EQ(element, 1);
  start->set(5, 5, 5);
  picked = VARIANT_TRUE;
  orbis->SceneIntersectWithRay(start.Get(), toward.Get(), nullptr, nullptr, nullptr, &picked);
  EXPECT_EQ(picked, VARIANT_FALSE);

  ks::ComPtr<IUnknown> beforePick;
  orbis->PickGetNode(beforePick.Put());
  EXPECT_FALSE(beforePick);
}

}  // namespace
