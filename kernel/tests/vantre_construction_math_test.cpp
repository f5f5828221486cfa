/*
 * Checks the conversions between quaternions and matrices, the blending of rotations and
 * placements, and the line, plane and circle constructions against values worked out by hand.
 * RotationZ builds the input rotations, and the two Expect helpers compare component by component,
 * to 1e-12 for quaternions and 1e-5 for float points. The slerp test takes its expected values
 * from FromMatrix, so an error in that conversion can show up there as well. The tests share
 * constants but no changing state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kernel/src/math/vantre_geometry.h"
#include "kernel/src/math/vantre_matrix.h"
#include "kernel/src/math/vantre_quaternion.h"

namespace {

constexpr double kConstructionPi = std::numbers::pi;
const double kHalfRoot2 = std::sqrt(0.5);

// q and -q are the same rotation, but this compares components, so a result with the opposite sign
// fails.
void ExpectQuaternion(const VantreQuaternion& q, double x, double y, double z, double w) {
  EXPECT_NEAR(q.x, x, 1e-12);
  EXPECT_NEAR(q.y, y, 1e-12);
  EXPECT_NEAR(q.z, z, 1e-12);
  EXPECT_NEAR(q.w, w, 1e-12);
}

void ExpectConstructedPoint(const VantreVector& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-5f);
  EXPECT_NEAR(v.y, y, 1e-5f);
  EXPECT_NEAR(v.z, z, 1e-5f);
}

// The matrix starts as the identity, so the result is the rotation alone and its translation is
// zero.
VantreMatrix RotationZ(double angle) {
  VantreMatrix m;
  m.RotateZ(angle);
  return m;
}

TEST(VantreQuaternion, FromMatrixCoversBothBranches) {
  ExpectQuaternion(VantreQuaternion::FromMatrix(VantreMatrix()), 0, 0, 0, 1);
  // Trace branch: 90 degrees about z with this kernel's sign convention.
  ExpectQuaternion(VantreQuaternion::FromMatrix(RotationZ(kConstructionPi / 2)), 0, 0, -kHalfRoot2, kHalfRoot2);
  // Negative trace: a half turn about x picks the largest diagonal element.
  VantreMatrix halfTurn;
  // A half turn about x has the diagonal 1, -1, -1 with the sum -1, and its w is 0. A formula that
  // divides by w cannot be used here, so x is found from the diagonal instead.
  halfTurn.RotateX(kConstructionPi);
  ExpectQuaternion(VantreQuaternion::FromMatrix(halfTurn), 1, 0, 0, 0);
}

// A matrix carries its inverse beside it, so ToMatrix has to fill in both; a right matrix with a
// stale inverse would fail here.
TEST(VantreQuaternion, ToMatrixRoundTripsAndCarriesTheInverse) {
  const VantreMatrix original = RotationZ(0.8);
  const VantreMatrix back = VantreQuaternion::FromMatrix(original).ToMatrix();
  for (int k = 0; k < 16; ++k) {
    EXPECT_NEAR(back.m()[k], original.m()[k], 1e-12) << k;
    EXPECT_NEAR(back.inverse()[k], original.inverse()[k], 1e-12) << k;
  }
  EXPECT_TRUE(VantreQuaternion{}.ToMatrix().IsIdentity());
}

TEST(VantreQuaternion, SlerpEndpointsHalfwayAndOppositeQuaternions) {
  const VantreQuaternion a{};  // identity
  const VantreQuaternion b = VantreQuaternion::FromMatrix(RotationZ(kConstructionPi / 2));
  const VantreQuaternion at0 = VantreQuaternion::Slerp(a, b, 0.0);
  ExpectQuaternion(at0, a.x, a.y, a.z, a.w);
  const VantreQuaternion at1 = VantreQuaternion::Slerp(a, b, 1.0);
  ExpectQuaternion(at1, b.x, b.y, b.z, b.w);
  // Halfway is the 45-degree rotation.
  const VantreQuaternion half = VantreQuaternion::FromMatrix(RotationZ(kConstructionPi / 4));
  const VantreQuaternion mid = VantreQuaternion::Slerp(a, b, 0.5);
  ExpectQuaternion(mid, half.x, half.y, half.z, half.w);
  // Nearly equal quaternions blend linearly.
  const VantreQuaternion blend = VantreQuaternion::Slerp(a, a, 0.25);
  // The angle between equal quaternions is 0, and the slerp weights divide by its sine, which is
  // why this case needs the linear blend.
  ExpectQuaternion(blend, 0, 0, 0, 1);
  // Opposite quaternions head for (-a.y, a.x, -a.w, a.z); w stays a.z.
  const VantreQuaternion opposite = VantreQuaternion::Slerp(a, VantreQuaternion{0, 0, 0, -1}, 0.5);
  ExpectQuaternion(opposite, 0, 0, -std::sin(kConstructionPi / 4), 0);
}

TEST(VantreMatrix, InterpolateBlendsRotationAndTranslation) {
  VantreMatrix shifted;
  shifted.Translate(2, 0, 0);
  const VantreMatrix mid = VantreMatrix::Interpolate(VantreMatrix(), shifted, 0.5);
  VantreMatrix expected;
  expected.Translate(1, 0, 0);
  EXPECT_TRUE(mid.IsEqual(expected));
  // The inverse has to be blended too: it moves back by 1 where the matrix moves forward by 1.
  EXPECT_NEAR(mid.inverse()[12], -1.0, 1e-12);

  VantreMatrix turned = RotationZ(kConstructionPi / 2);
  turned.Translate(0, 4, 0);
  const VantreMatrix quarter = VantreMatrix::Interpolate(VantreMatrix(), turned, 0.5);
  const VantreMatrix rotation = RotationZ(kConstructionPi / 4);
  for (int k : {0, 1, 4, 5, 10}) EXPECT_NEAR(quarter.m()[k], rotation.m()[k], 1e-12) << k;
  // Half of the move by 4 is 2. The translation is blended on its own and is not turned by the
  // rotation.
  EXPECT_NEAR(quarter.m()[13], 2.0, 1e-12);
}

// The offset is added to the dot product of normal and point, so normal z with offset -2 is the
// plane z = 2, hit at (1, 1, 2). A line that points away still gives the hit, with ahead false.
TEST(VantreGeometry, IntersectLinePlane) {
  struct Case {
    VantreVector p, d;
    float nz, offset;
    float x, y, z;
    bool ahead;
  } cases[] = {
      {VantreVector::Point(0, 0, 5), VantreVector::Point(0, 0, -1), 1, 0, 0, 0, 0, true},
      {VantreVector::Point(0, 0, 5), VantreVector::Point(0, 0, 1), 1, 0, 0, 0, 0, false},
      {VantreVector::Point(1, 1, 5), VantreVector::Point(0, 0, -1), 1, -2, 1, 1, 2, true},
  };
  for (const Case& c : cases) {
    // The flag starts as the opposite of the expected value, so it only matches if the call writes
    // it.
    bool ahead = !c.ahead;
    const VantreVector hit =
        VantreGeometry::IntersectLinePlane(c.p, c.d, VantreVector::Point(0, 0, c.nz), c.offset, ahead);
    ExpectConstructedPoint(hit, c.x, c.y, c.z);
    EXPECT_EQ(ahead, c.ahead);
  }
  // A line parallel to the plane: the origin, and the flag left alone.
  bool ahead = true;
  const VantreVector parallel = VantreGeometry::IntersectLinePlane(
      VantreVector::Point(1, 1, 5), VantreVector::Point(1, 0, 0), VantreVector::Point(0, 0, 1), 0, ahead);
  ExpectConstructedPoint(parallel, 0, 0, 0);
  EXPECT_TRUE(ahead);
}

// The ray runs down the z axis and the line lies at y = 1 along x. The answer is the point on the
// line, (0, 1, 0), and not the ray's own closest point, (0, 0, 0).
TEST(VantreGeometry, ClosestPointOfALineToAPickRay) {
  const VantreVector hit =
      VantreGeometry::ClosestPointToRay(VantreVector::Point(0, 0, 10), VantreVector::Point(0, 0, -1),
                                        VantreVector::Point(-5, 1, 0), VantreVector::Point(1, 0, 0));
  ExpectConstructedPoint(hit, 0, 1, 0);
}

TEST(VantreGeometry, Circumcentre) {
  auto p = VantreVector::Point;
  // In a right triangle the centre is the middle of the longest side, here from (2, 0, 0) to (0,
  // 2, 0).
  ExpectConstructedPoint(VantreGeometry::Circumcentre(p(0, 0, 0), p(2, 0, 0), p(0, 2, 0)), 1, 1, 0);
  ExpectConstructedPoint(VantreGeometry::Circumcentre(p(1, 0, 0), p(0, 1, 0), p(0, 0, 1)), 1 / 3.0f, 1 / 3.0f, 1 / 3.0f);
  // Collinear points have no circle, whatever their direction.
  ExpectConstructedPoint(VantreGeometry::Circumcentre(p(0, 0, 0), p(0, 1, 0), p(0, 2, 0)), 0, 0, 0);
  // The origin stands for "no circle". The points run along y above and along x here, because a
  // test on one component alone would miss one of the two.
  ExpectConstructedPoint(VantreGeometry::Circumcentre(p(0, 0, 0), p(1, 0, 0), p(2, 0, 0)), 0, 0, 0);
}

}  // namespace
