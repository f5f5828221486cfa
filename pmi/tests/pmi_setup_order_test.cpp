// The set-up passes of the plane and annotation collections: which calls
// each item gets, in which order, with which arguments, and that a failing
// call ends the pass. Recording stand-ins play the planes and annotations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "pmi/src/annotations/ks_annotations.h"
#include "pmi/src/planes/ks_annotation_planes.h"
#include "pmi/tests/pmi_stand_ins.h"
#include "testing/fake_unknown.h"

namespace {

using pmi_test::CallLog;
using pmi_test::StandInAnnotation;
using pmi_test::StandInPlane;
using Calls = std::vector<std::string>;

// What the passes hand on: the control link and the texture manager.
class Handle final : public ks::testing::FakeUnknown<IUnknown> {};

class PmiCollectionSetupTest : public ::testing::Test {
 protected:
  ks::ComPtr<StandInAnnotation> AddAnnotation(pmi::KS_Annotations& to, const char* name, _KS_PointStruct at,
                                              IKS_AnnotationPlane* plane = nullptr) {
    auto a = ks::MakeComObject<StandInAnnotation>(name, &log_, at);
    EXPECT_EQ(to.Add(ks::Variant(a->Identity()), plane), S_OK);
    return a;
  }

  CallLog log_;
  Handle control_, textures_;
};

TEST_F(PmiCollectionSetupTest, AddTellsTheAnnotationItsPlane) {
  auto annotations = ks::MakeComObject<pmi::KS_Annotations>();
  auto plane = ks::MakeComObject<StandInPlane>("P", &log_);
  auto a = AddAnnotation(*annotations, "A", {}, static_cast<IKS_AnnotationPlane*>(plane.Get()));
  EXPECT_EQ(a->plane, static_cast<IKS_AnnotationPlane*>(plane.Get()));
  EXPECT_EQ(log_.calls, Calls{"A AnnotationPlane"});
}

TEST_F(PmiCollectionSetupTest, InitializeRenderingLaysEachAnnotationOutAtItsOwnPosition) {
  auto annotations = ks::MakeComObject<pmi::KS_Annotations>();
  auto a1 = AddAnnotation(*annotations, "A1", {1, 2, 3});
  auto hidden = AddAnnotation(*annotations, "H", {9, 9, 9});
  hidden->answersPrivate = false;  // skipped: it has no rendering side
  auto a2 = AddAnnotation(*annotations, "A2", {4, 5, 6});
  log_.calls.clear();

  const auto h = static_cast<FrameAlignment>(2), v = static_cast<FrameAlignment>(4);
  ASSERT_EQ(annotations->InitializeRendering(&control_, &textures_, {1, 0, 0}, {0, 0, 1}, h, v), S_OK);
  EXPECT_EQ(log_.calls, (Calls{"A1 SetOrbisLink", "A1 Position", "A1 SetTextureManager",
                               "A1 InitializeRendering (1,2,3)(1,0,0)(0,0,1) 24", "A2 SetOrbisLink", "A2 Position",
                               "A2 SetTextureManager", "A2 InitializeRendering (4,5,6)(1,0,0)(0,0,1) 24"}));
  EXPECT_EQ(a2->control, &control_);
  EXPECT_EQ(a2->textureManager, &textures_);

  // A failing call ends the pass with its failure.
  log_.calls.clear();
  a1->failTextureManager = E_ACCESSDENIED;
  EXPECT_EQ(annotations->InitializeRendering(&control_, &textures_, {1, 0, 0}, {0, 1, 0}, h, v), E_ACCESSDENIED);
  EXPECT_EQ(log_.calls, (Calls{"A1 SetOrbisLink", "A1 Position", "A1 SetTextureManager"}));
}

// Each plane: its link, its axes, its annotations laid out on them with
// automatic alignment, and only then its own outline.
TEST_F(PmiCollectionSetupTest, InitializePmiDataLaysOutAnnotationsBeforeTheirPlane) {
  auto planes = ks::MakeComObject<pmi::KS_AnnotationPlanes>();
  auto p1 = ks::MakeComObject<StandInPlane>("P1", &log_, _KS_PointStruct{0, 1, 0}, _KS_PointStruct{0, 0, 1});
  auto p2 = ks::MakeComObject<StandInPlane>("P2", &log_);
  p2->annotations.Reset();  // its collection could not be made
  auto a1 = AddAnnotation(*p1->annotations, "A1", {7, 0, 0});
  auto a2 = AddAnnotation(*p1->annotations, "A2", {8, 0, 0});
  for (StandInPlane* p : {p1.Get(), p2.Get()}) ASSERT_EQ(planes->Add(ks::Variant(p->Identity())), S_OK);
  log_.calls.clear();

  ASSERT_EQ(planes->InitializePMIData(&control_, &textures_), S_OK);
  EXPECT_EQ(log_.calls,
            (Calls{"P1 SetOrbisLink", "P1 GetPlane", "A1 SetOrbisLink", "A1 Position", "A1 SetTextureManager",
                   "A1 InitializeRendering (7,0,0)(0,1,0)(0,0,1) 00", "A2 SetOrbisLink", "A2 Position",
                   "A2 SetTextureManager", "A2 InitializeRendering (8,0,0)(0,1,0)(0,0,1) 00", "P1 InitializeRendering",
                   "P2 SetOrbisLink", "P2 GetPlane", "P2 InitializeRendering"}));
  EXPECT_EQ(a1->control, &control_);
  EXPECT_EQ(a2->textureManager, &textures_);

  // An annotation's failure stops the pass before its plane's outline.
  log_.calls.clear();
  a2->failTextureManager = E_FAIL;
  EXPECT_EQ(planes->InitializePMIData(&control_, &textures_), E_FAIL);
  EXPECT_EQ(log_.calls.back(), "A2 SetTextureManager");
}

}  // namespace
