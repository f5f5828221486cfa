// The host's scene node objects over the real kernel: boxes (world and in
// a frame), volume, area and centre against the kernel's own measures, the
// node type, path and identity, and the control's node look-ups.
#include <gtest/gtest.h>

#include "markups/host/src/host_objects.h"
#include "markups/tests/markup_fixture.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iorbis.h"

namespace {

// A null object, or one that doesn't answer IKS_Point, yields the point exactly as GP_Point's
// default constructor leaves it. A failed look-up therefore shows up as a wrong coordinate in the
// calling test, not as a crash.
GP_Point<double> Xyz(IDispatch* d) {
  GP_Point<double> p;
  ks::ComPtr<IKS_Point> point;
  if (d) d->QueryInterface(ks::IidOf<IKS_Point>(), point.PutVoid());
  if (point) point->get_x(&p.x), point->get_y(&p.y), point->get_z(&p.z);
  return p;
}

class MarkupHostNodeTest : public MarkupTest {
 protected:
  // The host's own point object is handed out through its interface, so the tests fill and read it
  // with the same calls a client uses.
  ks::ComPtr<IKS_Point> NewPoint() {
    ks::ComPtr<ombra::HostPoint> p = ks::MakeComObject<ombra::HostPoint>();
    return ks::ComPtr<IKS_Point>(p.Get());
  }
  // Detach gives the reference away with the raw pointer, so the caller has to take it over with
  // ComPtr::Attach, or it's never released.
  IOrbis* Orbis() { return As<IOrbis>(host->Control()).Detach(); }
};

TEST_F(MarkupHostNodeTest, BoxInWorldAndInATurnedFrame) {
  std::u16string guid;
  ASSERT_TRUE(host->AddBox({0, 0, 0}, {12, 3.5, 7.25}, &guid));
  ks::ComPtr<IKS_Node> node = host->Node(guid);
  ks::ComPtr<IKS_Point> low = NewPoint(), high = NewPoint();
  // Without a frame the box comes back in world coordinates.
  ASSERT_EQ(node->GetMinMax(low.Get(), high.Get(), nullptr), S_OK);
  EXPECT_NEAR(Xyz(high.Get()).x, 12, 1e-5);
  EXPECT_NEAR(Xyz(high.Get()).y, 3.5, 1e-5);
  EXPECT_NEAR(Xyz(high.Get()).z, 7.25, 1e-5);
  EXPECT_NEAR(Xyz(low.Get()).x, 0, 1e-5);

  // A frame at (1, 2, 3) turned a quarter about Z: frame x is world y.
  ks::ComPtr<IKS_ReferenceFrame> frame = host->AddReferenceFrame(u"turned", {1, 2, 3}, {0, 1, 0}, {-1, 0, 0});
  // Low and high are found again per frame axis, not just carried over as two turned corners:
  // frame y runs against world x, so the world's low corner gives the greatest y.
  ASSERT_EQ(node->GetMinMax(low.Get(), high.Get(), frame.Get()), S_OK);
  const GP_Point<double> a = Xyz(low.Get()), b = Xyz(high.Get());
  // Frame x is world y less 2, so 0 to 3.5 becomes -2 to 1.5.
  EXPECT_NEAR(a.x, -2, 1e-4);
  EXPECT_NEAR(b.x, 1.5, 1e-4);
  // Frame y is 1 less world x, so 0 to 12 becomes 1 down to -11. Frame z is only shifted by 3,
  // from 0 to 7.25 into -3 to 4.25.
  EXPECT_NEAR(a.y, -11, 1e-4);
  EXPECT_NEAR(b.y, 1, 1e-4);
  EXPECT_NEAR(a.z, -3, 1e-4);
  EXPECT_NEAR(b.z, 4.25, 1e-4);
}

TEST_F(MarkupHostNodeTest, MeasuresMatchTheKernel) {
  std::u16string guid;
  // The sides are 2, 4 and 8, all different, so a mixed-up axis shows: volume 64, area 112, centre
  // (2, 3, 5).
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
  // The same guid with an element number names a mesh element of the part. The type variable still
  // holds the part's value here, so the check needs the getter to overwrite it.
  ks::ComPtr<IKS_Node> mesh = host->Node(guid, 1);
  mesh->get_NodeType(&type);
  EXPECT_EQ(type, ksTriangleMesh);
  ks::Bstr xml;
  node->GetAssemblyXML(xml.Out());
  EXPECT_FALSE(xml.Str().empty());
}

TEST_F(MarkupHostNodeTest, AMissingNodeAnswersDefaults) {
  // Asking for an unknown guid still gives a node object. Its box call answers S_OK and leaves the
  // points alone, so the result code doesn't tell a caller that the node is missing; the volume
  // and centre calls do fail.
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
  // A start value other than the expected one proves that the getter writes the error type.
  KS_NodeType type = ksAssembly;
  node->get_NodeType(&type);
  EXPECT_EQ(type, ksNodeTypeError);
}

TEST_F(MarkupHostNodeTest, ControlFindsNodesByPathIdRayAndPick) {
  std::u16string guid;
  ASSERT_TRUE(host->AddBox({-1, -1, -1}, {1, 1, 1}, &guid));
  ks::ComPtr<IOrbis> orbis;
  // Attach takes over the reference that Orbis() detached, without adding another.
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
  // An unknown path is recognised by the null node; the result code isn't examined.
  orbis->SceneGetNode(ks::Bstr(u"no/such/node"), none.Put());
  EXPECT_FALSE(none);

  ks::ComPtr<IKS_Node> byId;
  orbis->SceneGetKSNodeFromID(ks::Bstr(guid.c_str()), 1, byId.Put());
  ASSERT_TRUE(byId);

  // The ray from outside along -X hits the face x = 1 of the element.
  ks::ComPtr<IKS_Point> start = NewPoint();
  start->set(5, 0.25, 0.25);
  ks::ComPtr<ombra::HostVector> toward = ks::MakeComObject<ombra::HostVector>();
  // The direction isn't of unit length: from x = 5 the face at x = 1 is reached after two steps of
  // -2.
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
  // At y = 5 and z = 5 the ray passes the box, which ends at 1. The call also has to accept null
  // for the outputs it isn't asked for, and to write the false itself, since the flag starts true.
  start->set(5, 5, 5);
  picked = VARIANT_TRUE;
  orbis->SceneIntersectWithRay(start.Get(), toward.Get(), nullptr, nullptr, nullptr, &picked);
  EXPECT_EQ(picked, VARIANT_FALSE);

  ks::ComPtr<IUnknown> beforePick;
  // The ray look-ups above don't count as a pick, so there's still no picked node.
  orbis->PickGetNode(beforePick.Put());
  EXPECT_FALSE(beforePick);
}

}  // namespace
