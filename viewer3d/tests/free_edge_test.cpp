// KS_FreeEdge by class id: what a fresh object answers, and the flags it
// keeps of its own.
#include <gtest/gtest.h>

#include "platform/com/activation.h"
#include "platform/com/com_guard.h"
#include "platform/com/comptr.h"
#include "platform/com/safearray.h"
#include "viewer3d/iks_free_edge.h"

namespace {

TEST(FreeEdge, AFreshObjectAnswersItsDefaults) {
  ks::ComInit com;
  ks::ComPtr<IKS_FreeEdge> edge;
  ASSERT_EQ(
      CoCreateInstance(CLSID_KS_FreeEdge, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_FreeEdge>(), edge.PutVoid()),
      S_OK);
  VARIANT_BOOL flag = VARIANT_TRUE;
  EXPECT_EQ(edge->IsComplete(&flag), S_OK);
  EXPECT_EQ(flag, VARIANT_FALSE);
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
  EXPECT_EQ(inside->GetInternalEdge(chain.Put()), S_OK);
  EXPECT_FALSE(chain);
  ks::ComPtr<IUnknown> near;
  float eye[3] = {}, ray[3] = {0, 0, -1};
  double screen[16] = {};
  EXPECT_EQ(inside->PickAttachedEdge(eye, ray, screen, 0, 0, 1, &flag, near.Put()), S_OK);
  EXPECT_EQ(flag, VARIANT_FALSE);
  EXPECT_FALSE(near);
}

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
  for (const Case& c : {Case{VARIANT_TRUE, VARIANT_TRUE}, Case{static_cast<VARIANT_BOOL>(1), VARIANT_FALSE}}) {
    EXPECT_EQ(edge->put_Coplanarity(c.put), S_OK);
    edge->get_Coplanarity(&flag);
    EXPECT_EQ(flag, c.read) << "only VARIANT_TRUE counts as true";
  }
}

}  // namespace
