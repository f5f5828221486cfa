// ISceneGraph3 transform, explode and mirror members.
#include <array>
#include <numbers>

#include "kernel/src/math/vantre_vector.h"
#include "kernel/tests/scene_fixture.h"

namespace {

using Matrix = std::array<double, 16>;

// A flat array of 16 doubles is what the interface reads and writes, so data() can be passed
// straight to its calls.
Matrix Identity() {
  Matrix m;
  VantreMatrix::SetIdentity(m.data());
  return m;
}

// Points are row vectors, so the offset sits in the last row, elements 12 to 14: Translation(1, 2,
// 3) takes the origin to (1, 2, 3).
Matrix Translation(double x, double y, double z) {
  Matrix m = Identity();
  m[12] = x, m[13] = y, m[14] = z;
  return m;
}

// Reads and writes matrices through pointers to members, so one helper serves all calls with the
// same signature. Get insists on success and returns the matrix; Call returns the code and suits
// tests that expect a refusal.
class SceneTransformTest : public SceneTest {
 protected:
  // The matrix starts as zeros, not as the identity, so a getter that writes nothing cannot pass
  // for a node without a transform.
  Matrix Get(HRESULT (CSceneGraph3::*getter)(BSTR, double*, int*), const ks::wstring& node) {
    Matrix m{};
    int err = 0;
    (sg.Get()->*getter)(ks::Bstr(node), m.data(), &err);
    EXPECT_EQ(err, 1);
    return m;
  }
  Matrix Transform(const ks::wstring& n) { return Get(&CSceneGraph3::GetTransform, n); }
  Matrix Explode(const ks::wstring& n) { return Get(&CSceneGraph3::GetExplodeTransform, n); }
  Matrix Drawing(const ks::wstring& n) { return Get(&CSceneGraph3::GetDrawingMatrix, n); }
  // Takes the matrix by value because the members want a non-const pointer; temporaries can be
  // passed and the caller's matrix stays as it is.
  int Call(HRESULT (CSceneGraph3::*member)(BSTR, double*, int*), const ks::wstring& node, Matrix m) {
    int err = 42;
    (sg.Get()->*member)(ks::Bstr(node), m.data(), &err);
    return err;
  }
};

// Where a matrix (row-vector convention) takes a point.
VantreVector Apply(const Matrix& m, float x, float y, float z) {
  VantreMatrix matrix;
  matrix.SetFromArray(m.data(), false);
  // Built as a point, so that the translation row takes part in the result.
  VantreVector p = VantreVector::Point(x, y, z);
  return p.TransformPoint(matrix);
}

// The vector holds floats and some angles are rounded to float, hence a tolerance far wider than
// the one for matrices.
void ExpectTransformedPoint(const VantreVector& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-5f);
  EXPECT_NEAR(v.y, y, 1e-5f);
  EXPECT_NEAR(v.z, z, 1e-5f);
}

// A tolerance of 0 demands equal values and is used where a matrix should come back untouched; the
// default leaves room for the rounding of products.
void ExpectMatrix(const Matrix& a, const Matrix& b, double tolerance = 1e-9) {
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(a[k], b[k], tolerance) << k;
}

TEST_F(SceneTransformTest, StepsPostMultiplyTheNodeMatrix) {
  const ks::wstring p = Instance(u"0");
  int err = 0;
  // The origin goes to (1, 0, 0) and the quarter turn then takes it to (0, -1, 0): a positive
  // angle turns +x towards -y. Multiplied the other way round, the origin would end at (1, 0, 0).
  sg->Translate(ks::Bstr(p), 1, 0, 0, &err);
  EXPECT_EQ(err, 1);
  sg->RotateZ(ks::Bstr(p), static_cast<float>(std::numbers::pi / 2), &err);
  // Translate first, then rotate in the parent's frame.
  ExpectTransformedPoint(Apply(Transform(p), 0, 0, 0), 0, -1, 0);
  // Two opposite turns and one by zero must cancel out, up to rounding.
  sg->RotateX(ks::Bstr(p), 0.25f, &err);
  sg->RotateX(ks::Bstr(p), -0.25f, &err);
  sg->RotateY(ks::Bstr(p), 0.0f, &err);
  ExpectTransformedPoint(Apply(Transform(p), 0, 0, 0), 0, -1, 0);

  // Scale changes geometry, never the matrix.
  const Matrix before = Transform(p);
  sg->Scale(ks::Bstr(p), 2, 2, 2, &err);
  EXPECT_EQ(err, 1);
  ExpectMatrix(Transform(p), before, 0);
}

TEST_F(SceneTransformTest, SetTransformReplacesAndAnIdentityDropsTheMatrix) {
  const ks::wstring p = Instance(u"0");
  VantreNode* node = sg->FindNode(p);
  EXPECT_EQ(Call(&CSceneGraph3::SetTransform, p, Translation(1, 2, 3)), 1);
  ExpectMatrix(Transform(p), Translation(1, 2, 3), 0);
  // Keeps the address and not the values: setting an equal matrix must not even replace the stored
  // object.
  const VantreMatrix* stored = node->transform();
  EXPECT_EQ(Call(&CSceneGraph3::SetTransform, p, Translation(1, 2, 3)), 1);
  EXPECT_EQ(node->transform(), stored);  // equal: left alone
  EXPECT_EQ(Call(&CSceneGraph3::SetTransform, p, Identity()), 1);
  // A node without a matrix stands for the identity, so the getter still has an answer below
  // although nothing is stored.
  EXPECT_EQ(node->transform(), nullptr);
  ExpectMatrix(Transform(p), Identity(), 0);

  // ApplyTransform with a near identity (within 1e-6) changes nothing.
  Matrix almost = Identity();
  // Off by 0.0000005 on the diagonal, which is inside the limit, so no matrix comes into being.
  almost[0] = almost[5] = almost[10] = 1.0000005;
  EXPECT_EQ(Call(&CSceneGraph3::ApplyTransform, p, almost), 1);
  EXPECT_EQ(node->transform(), nullptr);
  // The first apply starts from no matrix at all, the second adds to it: (0, 0, 4) and (0, 1, 0)
  // give (0, 1, 4).
  EXPECT_EQ(Call(&CSceneGraph3::ApplyTransform, p, Translation(0, 0, 4)), 1);
  EXPECT_EQ(Call(&CSceneGraph3::ApplyTransform, p, Translation(0, 1, 0)), 1);
  ExpectMatrix(Transform(p), Translation(0, 1, 4));
  EXPECT_EQ(Call(&CSceneGraph3::SetTransform, kMissing, Identity()), -1);
}

TEST_F(SceneTransformTest, MirrorsToggleTheFlagAndTwiceRestoreTheTransform) {
  const ks::wstring p = Instance(u"0");
  int err = 0;
  VARIANT_BOOL flag = VARIANT_TRUE;
  // A mirror is named after the plane it keeps, so the third axis changes sign: XY turns (1, 2, 3)
  // into (1, 2, -3).
  sg->MirrorXY(ks::Bstr(p), &err);
  ExpectTransformedPoint(Apply(Transform(p), 1, 2, 3), 1, 2, -3);
  sg->GetMirrorFlag(ks::Bstr(p), &flag, &err);
  EXPECT_EQ(flag, VARIANT_TRUE);
  sg->MirrorXY(ks::Bstr(p), &err);
  ExpectMatrix(Transform(p), Identity(), 0);
  sg->GetMirrorFlag(ks::Bstr(p), &flag, &err);
  EXPECT_EQ(flag, VARIANT_FALSE);

  sg->MirrorXZ(ks::Bstr(p), &err);
  ExpectTransformedPoint(Apply(Transform(p), 1, 2, 3), 1, -2, 3);
  sg->MirrorYZ(ks::Bstr(p), &err);
  ExpectTransformedPoint(Apply(Transform(p), 1, 2, 3), -1, -2, 3);
  sg->GetMirrorFlag(ks::Bstr(p), &flag, &err);
  // The flag tells an odd from an even number of mirrors, not whether the matrix is the identity.
  // Two different mirrors make a half turn, here about z, which does not swap left and right.
  EXPECT_EQ(flag, VARIANT_FALSE);  // toggled twice

  // The flag members touch the flag alone.
  sg->SetMirrorFlag(ks::Bstr(p), VARIANT_TRUE, &err);
  sg->GetMirrorFlag(ks::Bstr(p), &flag, &err);
  EXPECT_EQ(flag, VARIANT_TRUE);
  sg->SetMirrorFlag(ks::Bstr(p), static_cast<VARIANT_BOOL>(1), &err);  // only -1 counts as true
  sg->GetMirrorFlag(ks::Bstr(p), &flag, &err);
  EXPECT_EQ(flag, VARIANT_FALSE);
  sg->SwitchMirrorFlag(ks::Bstr(p), &err);
  sg->GetMirrorFlag(ks::Bstr(p), &flag, &err);
  EXPECT_EQ(flag, VARIANT_TRUE);
  err = 42;
  sg->SwitchMirrorFlag(ks::Bstr(kMissing), &err);
  EXPECT_EQ(err, -1);
}

// root > A > B > P, each with a transform and an explode offset.
class ThreeLevelExplodeTest : public SceneTransformTest {
 protected:
  // Parents are made before their children, as each call needs the parent's text. The explode
  // offsets use a different axis per level (a: y 10, b: z 5, p: x 2), so a lost or doubled one
  // shows in its own coordinate.
  void SetUp() override {
    a = Assembly(u"0");
    b = Assembly(a);
    p = Instance(b);
    int err = 0;
    sg->Translate(ks::Bstr(a), 1, 0, 0, &err);
    sg->TranslateExplode(ks::Bstr(a), 0, 10, 0, &err);
    sg->RotateZ(ks::Bstr(b), static_cast<float>(std::numbers::pi / 2), &err);
    sg->TranslateExplode(ks::Bstr(b), 0, 0, 5, &err);
    sg->Translate(ks::Bstr(p), 0, 1, 0, &err);
    sg->TranslateExplode(ks::Bstr(p), 2, 0, 0, &err);
  }
  ks::wstring a, b, p;
};

TEST_F(ThreeLevelExplodeTest, DrawingMatrixIsTransformsFromTheNodeUpThenExplodes) {
  // Origin: +(0,1,0), rotated to (1,0,0), +(1,0,0); then the explodes
  // (2,0,0) + (0,0,5) + (0,10,0).
  ExpectTransformedPoint(Apply(Drawing(p), 0, 0, 0), 4, 10, 5);
  // Traced: (1, 0, 0) moves to (1, 1, 0), turns to (1, -1, 0), moves to (2, -1, 0), and the
  // offsets add (2, 10, 5).
  ExpectTransformedPoint(Apply(Drawing(p), 1, 0, 0), 4, 9, 5);
  // A node's drawing matrix takes in its own explode and those above it, not those below: b lacks
  // the 2 of p, and a also lacks the 5 of b.
  ExpectTransformedPoint(Apply(Drawing(b), 0, 0, 0), 1, 10, 5);
  ExpectTransformedPoint(Apply(Drawing(a), 0, 0, 0), 1, 10, 0);
  ExpectMatrix(Drawing(u"0"), Identity(), 0);
  ExpectMatrix(Explode(p), Translation(2, 0, 0));
  Matrix m{};
  int err = 42;
  sg->GetDrawingMatrix(ks::Bstr(kMissing), m.data(), &err);
  EXPECT_EQ(err, -1);

  // A moved root still answers the identity, while the nodes below it move.
  sg->Translate(ks::Bstr(u"0"), 7, 0, 0, &err);
  ExpectMatrix(Drawing(u"0"), Identity(), 0);
  // The root's shift of 7 is added to the 4 from before.
  ExpectTransformedPoint(Apply(Drawing(p), 0, 0, 0), 11, 10, 5);
}

TEST_F(ThreeLevelExplodeTest, SetAndApplyExplodeTransform) {
  EXPECT_EQ(Call(&CSceneGraph3::SetExplodeTransform, p, Translation(0, 0, 1)), 1);
  // Without any explode of its own p lies at (2, 0, 0). The new offset replaces the old (2, 0, 0)
  // and adds 1 to the 5 of b; the apply below then adds 3 to x.
  ExpectTransformedPoint(Apply(Drawing(p), 0, 0, 0), 2, 10, 6);
  EXPECT_EQ(Call(&CSceneGraph3::ApplyExplodeTransform, p, Translation(3, 0, 0)), 1);
  ExpectTransformedPoint(Apply(Drawing(p), 0, 0, 0), 5, 10, 6);
  EXPECT_EQ(Call(&CSceneGraph3::SetExplodeTransform, p, Identity()), 1);
  EXPECT_EQ(sg->FindNode(p)->explodeTransform(), nullptr);
  ExpectTransformedPoint(Apply(Drawing(p), 0, 0, 0), 2, 10, 5);
}

TEST_F(ThreeLevelExplodeTest, BakingExplodesKeepsEveryInstanceWhereItIsDrawn) {
  // The reference for all three steps: an explode may move into a node's matrix, but the drawn
  // place of p must not change.
  const Matrix before = Drawing(p);
  int err = 0;
  sg->ApplyExplodeToNodeMatrix(ks::Bstr(a), &err);
  EXPECT_EQ(err, 1);
  ExpectMatrix(Explode(a), Identity(), 0);
  ExpectMatrix(Explode(b), Translation(0, 0, 5));  // only the node's own explode is folded
  ExpectMatrix(Drawing(p), before);

  // The explode of p acts after the turn of b, while its own matrix acts before it. With a and b
  // left alone, the offset (2, 0, 0) has to be folded in as (0, 2, 0), which the turn takes back
  // to (2, 0, 0).
  sg->ApplyExplodeToNodeMatrix(ks::Bstr(p), &err);
  ExpectMatrix(Explode(p), Identity(), 0);
  ExpectMatrix(Drawing(p), before);

  sg->ApplyExplodeToNodeMatrix(ks::Bstr(b), &err);
  ExpectMatrix(Explode(b), Identity(), 0);
  ExpectMatrix(Drawing(p), before);
}

TEST_F(SceneTransformTest, ChangesEmptyTheDrawnStateAndReadsDoNot) {
  const ks::wstring p = Instance(u"0");
  int err = 0;
  uint64_t changes = sg->SceneChanges();
  Matrix m{};
  sg->GetTransform(ks::Bstr(p), m.data(), &err);
  sg->GetDrawingMatrix(ks::Bstr(p), m.data(), &err);
  EXPECT_EQ(sg->SceneChanges(), changes);
  Call(&CSceneGraph3::ApplyTransform, p, Identity());  // even a no-op apply
  EXPECT_GT(sg->SceneChanges(), changes);
  // Taken again, so that the explode step has to raise the counter by itself.
  changes = sg->SceneChanges();
  sg->TranslateExplode(ks::Bstr(p), 1, 1, 1, &err);
  EXPECT_GT(sg->SceneChanges(), changes);

  err = 42;
  sg->RotateExplode(ks::Bstr(p), 1, 0, 0, 1, &err);
  EXPECT_EQ(err, 42);
  // A null pointer is answered by the HRESULT, the one channel left when the code pointer itself
  // is null.
  EXPECT_EQ(sg->SetTransform(ks::Bstr(p), nullptr, &err), E_INVALIDARG);
  EXPECT_EQ(sg->GetTransform(ks::Bstr(p), m.data(), nullptr), E_INVALIDARG);
}

TEST_F(SceneTransformTest, TreeChangedFlagIsRaisedByStructureChanges) {
  // Cleared before each step, so that the flag seen afterwards comes from that step: adding and
  // removing nodes raise it, turning a node does not.
  sg->ClearTreeChanged();
  const ks::wstring a = Assembly(u"0");
  EXPECT_TRUE(sg->TreeChanged());
  sg->ClearTreeChanged();
  int err = 0;
  sg->RotateX(ks::Bstr(a), 1, &err);
  EXPECT_FALSE(sg->TreeChanged());
  Remove(a);
  EXPECT_TRUE(sg->TreeChanged());
}

}  // namespace
