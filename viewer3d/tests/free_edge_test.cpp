// KS_FreeEdge by class id: what a fresh object answers and the flags it
// keeps of its own; then on the border chain of a qvm-dump grid.
#include <gtest/gtest.h>

#include "platform/base/wintime.h"
#include "platform/com/activation.h"
#include "platform/com/com_guard.h"
#include "platform/com/comptr.h"
#include "platform/com/safearray.h"
#include "viewer3d/iks_free_edge.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/objects/ks_free_edge.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

// The object is created through its class id, so the test also covers its registration with the
// activation code. An object with no chain answers S_OK throughout and gives empty results; a
// caller can't tell the two apart by the return code.
TEST(FreeEdge, AFreshObjectAnswersItsDefaults) {
  ks::ComInit com;
  ks::ComPtr<IKS_FreeEdge> edge;
  ASSERT_EQ(
      CoCreateInstance(CLSID_KS_FreeEdge, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_FreeEdge>(), edge.PutVoid()),
      S_OK);
  // Preset to the opposite of the expected answer, so a call that returned S_OK without writing
  // the flag would fail the next check.
  VARIANT_BOOL flag = VARIANT_TRUE;
  EXPECT_EQ(edge->IsComplete(&flag), S_OK);
  EXPECT_EQ(flag, VARIANT_FALSE);
  // No points means a real array of zero elements, not a null pointer. With a lower bound of 0,
  // its upper bound is 0 - 1 = -1. The caller owns the array and destroys it.
  SAFEARRAY* points = nullptr;
  EXPECT_EQ(edge->GetPoints(&points), S_OK);
  ASSERT_NE(points, nullptr);
  LONG upper = 0;
  SafeArrayGetUBound(points, 1, &upper);
  EXPECT_EQ(upper, -1) << "no points";
  SafeArrayDestroy(points);
  flag = VARIANT_TRUE;
  EXPECT_EQ(edge->IsClosed(&flag), S_OK);
  EXPECT_EQ(flag, VARIANT_FALSE);
  // Left unwritten, these would sum to 4 instead of 0.
  double a = 1, b = 1, c = 1, d = 1;
  EXPECT_EQ(edge->GetEdgePlane(&a, &b, &c, &d), S_OK);
  EXPECT_EQ(a + b + c + d, 0.0);
  flag = VARIANT_TRUE;
  EXPECT_EQ(edge->Attach(edge.Get(), &flag), S_OK);
  EXPECT_EQ(flag, VARIANT_FALSE);
  EXPECT_EQ(edge->IsEqual(nullptr, &flag), S_OK);
  EXPECT_EQ(flag, VARIANT_FALSE);

  ks::ComPtr<IKS_FreeEdgePrivate> inside = edge.As<IKS_FreeEdgePrivate>();
  ASSERT_TRUE(inside);
  ks::ComPtr<IUnknown> chain;
  // A missing chain is not an error here: the call succeeds with a null pointer, so callers have
  // to test the pointer.
  EXPECT_EQ(inside->GetInternalEdge(chain.Put()), S_OK);
  EXPECT_FALSE(chain);
  ks::ComPtr<IUnknown> near;
  float eye[3] = {}, ray[3] = {0, 0, -1};
  double screen[16] = {};
  EXPECT_EQ(inside->PickAttachedEdge(eye, ray, screen, 0, 0, 1, &flag, near.Put()), S_OK);
  EXPECT_EQ(flag, VARIANT_FALSE);
  EXPECT_FALSE(near);
}

// Both flags are set on an object that has no chain, so they have to be kept in the object itself.
TEST(FreeEdge, CompleteAndCoplanarityAreTheObjectsOwn) {
  ks::ComInit com;
  ks::ComPtr<IKS_FreeEdge> edge;
  ASSERT_EQ(
      CoCreateInstance(CLSID_KS_FreeEdge, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_FreeEdge>(), edge.PutVoid()),
      S_OK);
  EXPECT_EQ(edge->SetComplete(), S_OK);
  VARIANT_BOOL flag = VARIANT_FALSE;
  edge->IsComplete(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  struct Case {
    VARIANT_BOOL put, read;
  };
  // VARIANT_TRUE is -1, so a plain 1 is nonzero but not equal to it. The true case runs first;
  // reading false after the second case shows that 1 is stored as false, not ignored.
  for (const Case& c : {Case{VARIANT_TRUE, VARIANT_TRUE}, Case{static_cast<VARIANT_BOOL>(1), VARIANT_FALSE}}) {
    EXPECT_EQ(edge->put_Coplanarity(c.put), S_OK);
    edge->get_Coplanarity(&flag);
    EXPECT_EQ(flag, c.read) << "only VARIANT_TRUE counts as true";
  }
}

}  // namespace

namespace {

// The border chain of a qvm-dump grid, picked from the kernel once its
// scan thread has built the chains after the first drawing.
class FreeEdgeOnAGrid : public orbis_test::OrbisFixture {
 protected:
  // Returns null when there is no kernel or when 200 tries, at least four seconds of sleeping,
  // find nothing. Each try draws and pumps messages before it picks, because the chains exist only
  // some time after the first drawing.
  ks::ComPtr<IVantreEdge> BorderChain(Orbis* control) {
    ISceneGraph3* kernel = control->SceneLink() ? control->SceneLink()->Kernel3() : nullptr;
    if (!kernel) return nullptr;
    // The ray runs straight down -z from (1.5, 0, 20). The matrix is the identity, and the 1.5 and
    // 0 passed to the pick are the eye's own x and y.
    float eye[3] = {1.5f, 0, 20}, ray[3] = {0, 0, -1};
    double screen[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int tries = 0; tries < 200; ++tries) {
      control->Redraw();
      Pump();
      LONG picked = 0;
      int err = 0;
      // Declared inside the loop, so each try starts with empty holders and whatever a failed try
      // left in them is released.
      ks::ComPtr<IVantreEdge> edge;
      ks::Bstr node;
      kernel->PickVantreEdge(eye, ray, screen, 1.5f, 0, 0.5f, &picked, edge.Put(), node.Out(), &err);
      if (picked == 1 && edge) return edge;
      Sleep(20);
    }
    return nullptr;
  }
  ks::testing::ScratchFolder dir;
};

TEST_F(FreeEdgeOnAGrid, CompleteThenAttachAndCoplanarity) {
  const std::string file = dir.File("grid.qvm");
  // The quotes keep a folder name with spaces in one piece for the shell. A nonzero exit ends the
  // test before the import.
  ASSERT_EQ(std::system((std::string(KESTRANE_BIN_DIR) + "/qvm-dump --write-grid 4 '" + file + "' > /dev/null").c_str()),
            0);
  Orbis* control = Start();
  LONG result = -1;
  ASSERT_EQ(control->SceneImportFile(ks::Bstr(ks::ToUtf16(file)), &result), S_OK);
  ASSERT_GE(result, 0);
  ks::ComPtr<IVantreEdge> chain = BorderChain(control);
  if (!chain) GTEST_SKIP() << "no edge chains without a drawing renderer";
  // Two separate objects share one chain, so the equality below has to come from the chain and not
  // from the objects' identity.
  ks::ComPtr<KS_FreeEdge> edge = ks::MakeComObject<KS_FreeEdge>(), same = ks::MakeComObject<KS_FreeEdge>();
  edge->set(chain.Get());
  same->set(chain.Get());
  VARIANT_BOOL flag = VARIANT_FALSE;
  edge->IsEqual(same.Get(), &flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  edge->put_Coplanarity(VARIANT_TRUE);
  edge->get_Coplanarity(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  VARIANT_BOOL kernelComplete = VARIANT_FALSE;
  chain->get_Completed(&kernelComplete);
  edge->SetComplete();
  edge->IsComplete(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  // SetComplete has just made the object answer true. After Attach its answer must match the
  // chain's own, whichever value that is, so the chain is read again afterwards.
  edge->Attach(same.Get(), &flag);
  VARIANT_BOOL after = VARIANT_FALSE, kernelAfter = VARIANT_FALSE;
  edge->IsComplete(&after);
  chain->get_Completed(&kernelAfter);
  EXPECT_EQ(after, kernelAfter) << "Attach copies the kernel's state back";
  SAFEARRAY* points = nullptr;
  edge->GetPoints(&points);
  // The array is a flat list of x, y, z values: an upper bound of 5 means 6 values, or two points.
  // The preset -1 makes an unread bound count as zero values and fail.
  LONG upper = -1;
  SafeArrayGetUBound(points, 1, &upper);
  EXPECT_GE(upper + 1, 6) << "at least two points";
  EXPECT_EQ((upper + 1) % 3, 0);
  SafeArrayDestroy(points);
}

}  // namespace
