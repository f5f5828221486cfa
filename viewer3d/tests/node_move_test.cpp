// The node objects' moves on the real kernel with qvm-dump's sample, read
// back as the kernel's explode transform (GetTemporaryTransformation).
// Frames are small fakes answering the frames' private interface and
// their origin and axes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "testing/fake_unknown.h"
#include "viewer3d/gl/gl_interp_engine2.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/objects/ks_point.h"
#include "viewer3d/src/objects/node_move_steps.h"
#include "viewer3d/tests/scene_objects_fixture.h"

namespace {

using Matrix = std::array<double, 16>;

// A frame at `origin` with axes x, y, z (rows of its toWorld matrix).
class MoveTestFrame : public ks::ComObject<MoveTestFrame, ks::testing::NoDispatch<IKS_ReferenceFrame>,
                                           IKS_RefFramePrivate> {
 public:
  // Sets both directions from one matrix, so local_ stays the inverse of world_. Tests should move
  // a frame through here and not change one array alone.
  void Place(const Matrix& toWorld) {
    GP_Transform<double> t(toWorld.data());
    t.Get(world_.data());
    std::copy(t.Inverse(), t.Inverse() + 16, local_.begin());
  }
  // Copies 16 doubles into each buffer, so both must have room for a whole matrix.
  HRESULT STDMETHODCALLTYPE GetTransformationMatrices(double* toWorld, double* toFrame) override {
    std::copy(world_.begin(), world_.end(), toWorld);
    std::copy(local_.begin(), local_.end(), toFrame);
    return S_OK;
  }
  // Points are row vectors here, which puts the translation in entries 12 to 14: for kShifted this
  // gives (10, 0, 0). The frame argument is ignored and the answer is in world coordinates.
  HRESULT STDMETHODCALLTYPE GetOrigin(IKS_ReferenceFrame*, IKS_Point** out) override {
    // Detach passes the reference on to the caller, who has to release it.
    ks::ComPtr<KS_Point> p = ks::MakeComObject<KS_Point>();
    p->set(world_[12], world_[13], world_[14]);
    *out = p.Detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetXAxis(IKS_ReferenceFrame*, IKS_Vector** out) override { return Axis(0, out); }
  HRESULT STDMETHODCALLTYPE GetYAxis(IKS_ReferenceFrame*, IKS_Vector** out) override { return Axis(1, out); }
  HRESULT STDMETHODCALLTYPE GetZAxis(IKS_ReferenceFrame*, IKS_Vector** out) override { return Axis(2, out); }

  // Not used by the moves.
  HRESULT STDMETHODCALLTYPE Init(IUnknown*) override { return E_NOTIMPL; }
  // The interface has to be implemented in full before the class can be created. Should a move
  // start to use one of these, it gets a failure code and not a made-up success.
  HRESULT STDMETHODCALLTYPE Draw(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UpdateGLWorldReference() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ResetActive() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE reset() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CheckPickingOn(LONG, LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetAsWorldReference() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Scale(double) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_id(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_UserID(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_UserID(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Active(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Active(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_InScene(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Picked(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Picked(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetOrigin(IKS_Point*, IKS_ReferenceFrame*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetXAxis(IKS_Vector*, IKS_ReferenceFrame*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetYAxis(IKS_Vector*, IKS_ReferenceFrame*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetZAxis(IKS_Vector*, IKS_ReferenceFrame*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Focus() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TransformPoint(IKS_Point*, IKS_Point**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TransformVector(IKS_Vector*, IKS_Vector**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AntitransformPoint(IKS_Point*, IKS_Point**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AntitransformVector(IKS_Vector*, IKS_Vector**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTxtXMLFragment(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMSXMLFragment(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTxtXMLFragment(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCreatorName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCreatorName(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetChangerName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetChangerName(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FlipXAxis() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FlipYAxis() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FlipZAxis() override { return E_NOTIMPL; }

 private:
  // Row n starts at entry 4 * n, so the y axis is entries 4, 5 and 6; the fourth entry of the row
  // is left out. The axis is not normalised, so a scaled matrix gives axes longer or shorter than
  // 1.
  HRESULT Axis(int row, IKS_Vector** out) {
    ks::ComPtr<KS_Vector> v = ks::MakeComObject<KS_Vector>();
    v->set(world_[4 * row], world_[4 * row + 1], world_[4 * row + 2]);
    *out = v.Detach();
    return S_OK;
  }
  Matrix world_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Copies world_, so it must be declared after it. The identity is its own inverse, which makes
  // an unplaced frame a valid world frame.
  Matrix local_ = world_;
};

constexpr Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// The world origin moved to (10, 0, 0).
constexpr Matrix kShifted{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};

// Moves one instance of the sample and reads the result back as a 4 by 4 matrix. pin and maker are
// two interfaces of the same node: moves go in through the first and the transform comes out of
// the second. The frame stands at (10, 0, 0) in each test unless the test places it elsewhere.
class NodeMove : public orbis_test::SampleScene {
 protected:
  void SetUp() override {
    SampleScene::SetUp();
    control = LoadSample();
    ASSERT_NE(control, nullptr);
    // Moves run without animation unless a test turns it on, as the scale test does.
    control->put_AnimateTransitions(VARIANT_FALSE);
    ks::ComPtr<IKS_Node> root;
    control->SceneGetRootNode(root.Put());
    // at() throws when the assembly has fewer than three children, where an index would read past
    // the end.
    pin = Children(Child(root.Get()).Get()).at(2);
    ASSERT_TRUE(pin);
    maker = pin.As<IKS_NodeMaker>();
    frame->Place(kShifted);
  }
  // gtest's ASSERT macros need a void function, so this uses EXPECT and still returns. The matrix
  // starts as all zeros; if the call fails without filling it, the comparison in the test fails as
  // well.
  Matrix Explode() {
    Matrix m{};
    EXPECT_EQ(maker->GetTemporaryTransformation(m.data()), S_OK);
    return m;
  }
  // The tolerance absorbs rounding, such as a cosine of 90 degrees that is not exactly zero.
  static void ExpectNear(const Matrix& got, const Matrix& want) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << "entry " << i;
  }

  Orbis* control = nullptr;
  ks::ComPtr<IKS_Node> pin;
  ks::ComPtr<IKS_NodeMaker> maker;
  ks::ComPtr<MoveTestFrame> frame = ks::MakeComObject<MoveTestFrame>();
};

TEST_F(NodeMove, OneQuarterTurnWithoutAnimation) {
  EXPECT_EQ(pin->RelRotate(0, 0, 1, 90, nullptr), S_OK);
  // Rows: x goes to y, y to -x.
  ExpectNear(Explode(), {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  // About a frame at (10, 0, 0) the origin swings to (10, -10, 0).
  pin->CancelTransformation();
  // The frame is the pivot: the origin lies at (-10, 0, 0) from it, the turn takes that to (0,
  // -10, 0), and adding the pivot back gives (10, -10, 0). The cancel above removes the first
  // turn, so this one is measured alone.
  EXPECT_EQ(pin->RelRotate(0, 0, 1, 90, frame.Get()), S_OK);
  ExpectNear(Explode(), {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, -10, 0, 1});
}

TEST_F(NodeMove, ZeroAxesAndMissingFramesMoveNothing) {
  // An axis of length zero has no direction to turn about. Both calls accept it with S_OK and
  // leave the transform as it was.
  EXPECT_EQ(pin->Rotate(0, 0, 0, 45), S_OK);
  EXPECT_EQ(pin->RelRotate(0, 0, 0, 45, nullptr), S_OK);
  ExpectNear(Explode(), kIdentity);
  // A null frame is fine for RelRotate above, but here both frames are needed and a missing one is
  // an error.
  EXPECT_EQ(pin->FrameToFrameTransform(frame.Get(), nullptr), E_INVALIDARG);
  VARIANT_BOOL done = VARIANT_TRUE;
  // The failing call still has to write done, which was preset to true.
  EXPECT_EQ(pin->Activate3DWidget(ks::Bstr(u"move"), nullptr, &done), E_INVALIDARG);
  EXPECT_EQ(done, VARIANT_FALSE);
  // Deactivating succeeds even though the activation above was refused.
  EXPECT_EQ(pin->Deactivate3DWidget(&done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  // A frame without the private interface is refused.
  ks::ComPtr<KS_Point> notAFrame = ks::MakeComObject<KS_Point>();
  // The cast gives a point the type of a frame. That works only while the callee stays with the
  // IUnknown methods, which come first in every COM vtable; a frame method called through this
  // pointer would land in the wrong slot. The refusal must therefore come from QueryInterface,
  // before the frame is used.
  EXPECT_EQ(pin->RelScale(2, 2, 2, reinterpret_cast<IKS_ReferenceFrame*>(static_cast<IKS_Point*>(notAFrame.Get()))),
            E_INVALIDARG);
}

TEST_F(NodeMove, ScalesAndMirrorsAboutTheFrame) {
  struct Case {
    double factor;
    Matrix want;
  };
  // Scaled by 2 about (10, 0, 0): the origin goes to (-10, 0, 0); a zero
  // factor changes nothing.
  for (const Case& c : {Case{2, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, -10, 0, 0, 1}}, Case{0, kIdentity}}) {
    SCOPED_TRACE(c.factor);
    // Both settings must end on the same matrix. It is read directly after RelScale, so an
    // animated move has to be finished when the call returns.
    for (VARIANT_BOOL animate : {VARIANT_FALSE, VARIANT_TRUE}) {
      control->put_AnimateTransitions(animate);
      // Each pass starts from no transform. The zero factor expects the identity, which could not
      // hold with the scale by 2 still in place.
      pin->CancelTransformation();
      EXPECT_EQ(pin->RelScale(c.factor, c.factor, c.factor, frame.Get()), S_OK);
      ExpectNear(Explode(), c.want);
    }
  }
  pin->CancelTransformation();
  pin->SaveCurrentPosition();
  // Mirroring in the frame's YZ plane at x = 10 takes x to 20 - x, hence the -1 in the first row
  // and the 20 in the translation.
  pin->RelMirrorYZ(frame.Get());
  ExpectNear(Explode(), {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 20, 0, 0, 1});
  // No cancel comes between the two, so this works on the mirrored state: 20 - (20 - x) = x.
  pin->RelMirrorYZ(frame.Get());
  ExpectNear(Explode(), kIdentity);
}

TEST_F(NodeMove, FrameToFrameAndCancelAfterRotate) {
  EXPECT_EQ(pin->FrameToFrameTransform(frame.Get(), frame.Get()), S_OK);
  ExpectNear(Explode(), kIdentity);
  // Never placed, so it stands for the world itself.
  ks::ComPtr<MoveTestFrame> world = ks::MakeComObject<MoveTestFrame>();
  // Moving from the world frame to the shifted one must give the shift itself; with the frames
  // taken the other way round, the translation would be -10.
  EXPECT_EQ(pin->FrameToFrameTransform(world.Get(), frame.Get()), S_OK);
  ExpectNear(Explode(), kShifted);

  pin->CancelTransformation();
  // Read after the cancel, so the count below covers the Rotate alone, which must leave exactly
  // one record.
  const size_t before = control->RecordedCommands().size();
  EXPECT_EQ(pin->Rotate(0, 0, 1, 30), S_OK);
  EXPECT_EQ(control->RecordedCommands().size(), before + 1);
  EXPECT_EQ(pin->CancelTransformation(), S_OK);
  ExpectNear(Explode(), kIdentity);
  SAFEARRAY* world16 = nullptr;
  VARIANT_BOOL done = VARIANT_FALSE;
  // The array holds the 16 matrix entries, so its upper bound is 15, and the caller destroys it.
  EXPECT_EQ(pin->GetWorldTransformation(&world16, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  LONG upper = 0;
  SafeArrayGetUBound(world16, 1, &upper);
  EXPECT_EQ(upper, 15);
  SafeArrayDestroy(world16);
}

// Before ten drawings the scene link measures 0.5 frames a second: 3.33
// steps, so the interpolator's largest step is 0.3.
TEST(NodeMoveSteps, PacedByTheFrameRate) {
  EXPECT_NEAR(orbis3d::NodeAnimationSteps(0.5), 0.5 * 40 / 6, 1e-12);
  // A rate of 0 would give no steps by the formula, so 40 is used instead. At 3.5 the formula
  // would give about 23.3, yet the answer is 40 too; the formula applies only to slower rates.
  EXPECT_EQ(orbis3d::NodeAnimationSteps(0), 40);
  EXPECT_EQ(orbis3d::NodeAnimationSteps(3.5), 40);
  GL_InterpEngine2 engine(0.0, 1.0);
  // The step count is kept as a fraction: the range of 1 divided by 3.33 gives 0.3, where a count
  // cut to 3 would give 0.333.
  engine.SetStepCount(orbis3d::NodeAnimationSteps(0.5));
  EXPECT_NEAR(engine.GetMaximumStep(), 0.3, 1e-12);
}

}  // namespace
