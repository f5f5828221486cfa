/*
 * Checks points, vectors, transforms, frames, lines and planes against results worked out by hand.
 * Points carry w = 1 and vectors w = 0, which decides whether a translation moves them. Matrices
 * hold the translation in their last row, at elements 12 to 14. The tests are independent, and
 * most compare through one helper that looks at all four components.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "utility/gp_3d_matrix.h"
#include "utility/gp_frame.h"
#include "utility/gp_line.h"
#include "utility/gp_plane.h"
#include "utility/gp_point.h"
#include "utility/gp_transform.h"
#include "utility/gp_unit_vector.h"
#include "utility/gp_vector.h"

namespace {

using Point = GP_Point<double>;
using Vector = GP_Vector<double>;
using Unit = GP_UnitVector<double>;
using Transform = GP_Transform<double>;

// Comparing w as well catches a point that comes back as a vector, or the reverse, even when x, y
// and z are right.
void ExpectNear(const GP_3Dimensional<double>& actual, double x, double y, double z, double w, double tol = 1e-12) {
  EXPECT_NEAR(actual.x, x, tol);
  EXPECT_NEAR(actual.y, y, tol);
  EXPECT_NEAR(actual.z, z, tol);
  EXPECT_NEAR(actual.w, w, tol);
}

TEST(GeometryValues, IsEqualUsesClosedToleranceOnAllFourComponents) {
  struct Case {
    GP_3Dimensional<double> a, b;
    bool equal;
  } cases[] = {
      {{1, 2, 3, 1}, {1 + 5e-9, 2, 3, 1}, true},
      {{1, 2, 3, 1}, {1 + 2e-8, 2, 3, 1}, false},
      {{0, 0, 0, 1}, {0, 0, 0, 0}, false},
      {{1e-8, 0, 0, 1}, {0, 0, 0, 1}, true},
  };
  // 5e-9 is within the tolerance and 2e-8 is not. The last case lies on the limit of 1e-8 and
  // still counts as equal; it is measured from 0, where the difference has no rounding. The third
  // pair differs in w alone.
  for (const auto& c : cases) EXPECT_EQ(c.a.IsEqual(c.b), c.equal) << c.a.x << " vs " << c.b.x;
}

TEST(GeometryValues, PointAndVectorArithmeticKeepsHomogeneousW) {
  const Point p(1, 2, 3), q(4, 6, 3);
  const Vector d = q - p;
  // Subtracting points cancels w, 1 - 1 = 0, and adding a vector leaves it at 1. So p + d * 2 is
  // (1 + 6, 2 + 8, 3 + 0) with w = 1.
  ExpectNear(d, 3, 4, 0, 0);
  EXPECT_DOUBLE_EQ(d.Length(), 5);
  ExpectNear(p + d * 2, 7, 10, 3, 1);
  ExpectNear(q - d, 1, 2, 3, 1);
  ExpectNear(Point::Middle(p, q), 2.5, 4, 3, 1);
  // Distance runs over all four components: a point and the same vector
  // differ by the w part.
  EXPECT_DOUBLE_EQ(Point(1, 0, 0).Distance(Vector(1, 0, 0)), 1);
}

TEST(GeometryValues, CrossDotAndNormalise) {
  Vector a(1, 0, 0);
  ExpectNear(a.Cross(Vector(0, 1, 0)), 0, 0, 1, 0);
  // The order of the factors sets the sign: x cross z is minus y.
  a.CrossInPlace(Vector(0, 0, 1));
  ExpectNear(a, 0, -1, 0, 0);
  EXPECT_DOUBLE_EQ(Vector(1, 2, 3).Dot(Vector(4, -5, 6)), 12);
  Vector zero;
  // A vector of length zero stays zero; dividing by its length would fill it with NaN.
  zero.Normalize();
  ExpectNear(zero, 0, 0, 0, 0);
  // The cross product is (10, -10, 0), and scaling it to length 1 leaves plus and minus the root
  // of one half.
  ExpectNear(Vector(2, 2, 0).CrossNormalize(Vector(0, 0, 5)), std::sqrt(0.5), -std::sqrt(0.5), 0, 0);
}

TEST(GeometryValues, UnitVectorNormalisesAndComparesWithinMicro) {
  ExpectNear(Unit(), 1, 0, 0, 0);
  ExpectNear(Unit(0, 3, 4), 0, 0.6, 0.8, 0);
  // A zero vector is not replaced by a default axis, so a unit vector built from unchecked input
  // can have length 0.
  ExpectNear(Unit(Vector(0, 0, 0)), 0, 0, 0, 0);
  Unit u;
  u = Vector(0, 0, -7);
  ExpectNear(u, 0, 0, -1, 0);
  // The comparison allows a small difference: 5e-7 still passes and 2e-6 does not.
  EXPECT_TRUE(Unit(1, 0, 0) == Unit(1, 5e-7, 0));
  EXPECT_FALSE(Unit(1, 0, 0) == Unit(1, 2e-6, 0));
  ExpectNear(Unit::UnitCross(Vector(3, 0, 0), Vector(0, 2, 0)), 0, 0, 1, 0);
}

TEST(GeometryTransform, ComposeAppliesReceiverFirstAndKeepsInverse) {
  Transform t = Transform::Translation(Vector(1, 2, 3));
  t.Compose(Transform::Rotation(Vector(0, 0, 1), std::numbers::pi / 2));
  // (1, 0, 0) moves to (2, 2, 3), then turns a quarter about z.
  ExpectNear(t.TransformPoint(Point(1, 0, 0)), -2, 2, 3, 1);
  ExpectNear(t.InverseTransformPoint(Point(-2, 2, 3)), 1, 0, 0, 1);
  // With w = 0 the translation has no effect and only the turn shows.
  ExpectNear(t.TransformVector(Vector(1, 0, 0)), 0, 1, 0, 0);
  // The turn also acts on the translation set before it: (1, 2, 3) becomes (-2, 1, 3).
  EXPECT_NEAR(t(3, 0), -2, 1e-12);  // translation row after the turn
}

TEST(GeometryTransform, RotationMatchesQuaternionForm) {
  // The length of (1, 2, 2) is 3, so the axis is (1/3, 2/3, 2/3). It leans off every coordinate
  // axis, so all parts of the matrix are tested.
  const Unit axis(1, 2, 2);
  const double a = 0.7;
  const Transform r = Transform::Rotation(axis, a);
  const double s = std::sin(a / 2);
  // The vector part is the axis times the sine of half the angle, and the scalar part comes last,
  // as it does in the array that ToQuaternion fills.
  const Transform q = Transform::FromQuaternion(axis.x * s, axis.y * s, axis.z * s, std::cos(a / 2));
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(r.Matrix()[i], q.Matrix()[i], 1e-12) << i;
  double quat[4];
  r.ToQuaternion(quat);
  EXPECT_NEAR(quat[3], std::cos(a / 2), 1e-12);
  EXPECT_NEAR(quat[0], axis.x * s, 1e-12);
}

TEST(GeometryTransform, ComputeInverseByLuAndSingularKeepsPrevious) {
  // The second row has 0 on the diagonal, so elimination works only after the second and third
  // rows change places.
  const double m[16] = {2, 0, 0, 0, 0, 0, 3, 0, 0, 4, 0, 0, 5, 6, 7, 1};  // needs pivoting
  Transform t(m);
  double product[16];
  Transform::Multiply(t.Matrix(), t.Inverse(), product);
  // Indices 0, 5, 10 and 15 are the diagonal, so the product must be the identity.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], i % 5 == 0 ? 1 : 0, 1e-12) << i;

  const double before = t.Inverse()[0];
  // The second row is twice the first, so no inverse exists. Set still stores the matrix but
  // leaves the former inverse in place; the two no longer belong together, and the false from
  // ComputeInverse is how a caller finds out.
  const double singular[16] = {1, 2, 3, 0, 2, 4, 6, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  t.Set(singular);
  EXPECT_EQ(t.Matrix()[1], 2);
  EXPECT_EQ(t.Inverse()[0], before);
  EXPECT_FALSE(t.ComputeInverse());
}

TEST(GeometryTransform, InterpolateBlendsRotationAndTranslation) {
  const Transform a;
  Transform b = Transform::Rotation(Vector(0, 0, 1), std::numbers::pi / 2);
  b.Compose(Transform::Translation(Vector(10, 0, 0)));
  // Half of a quarter turn is 45 degrees, which takes x to (0.707, 0.707, 0), and half of the move
  // by 10 is 5.
  const Transform half = Transform::Interpolate(a, b, 0.5);
  ExpectNear(half.TransformVector(Vector(1, 0, 0)), std::sqrt(0.5), std::sqrt(0.5), 0, 0, 1e-12);
  EXPECT_NEAR(half.Matrix()[12], 5, 1e-12);
  EXPECT_EQ(half.Matrix()[15], 1);
  ExpectNear(half.InverseTransformPoint(half.TransformPoint(Point(1, 2, 3))), 1, 2, 3, 1, 1e-12);
  // The end reproduces the input; a half turn is split into two quarter turns.
  const Transform end = Transform::Interpolate(a, b, 1);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(end.Matrix()[i], b.Matrix()[i], 1e-12) << i;
  const Transform halfTurn = Transform::Rotation(Vector(0, 0, 1), std::numbers::pi);
  ExpectNear(Transform::Interpolate(a, halfTurn, 0.5).TransformVector(Vector(1, 0, 0)), 0, 1, 0, 0, 1e-12);
}

TEST(GeometryFrame, FromZAndUpIsRightHandedWithUpInYZPlane) {
  const auto f = GP_Frame<double>::FromZAndUp(Point(1, 1, 1), Vector(0, 0, -2), Vector(0, 1, 0));
  // The z direction is given with length 2 and comes back with length 1.
  ExpectNear(f.zAxis, 0, 0, -1, 0);
  ExpectNear(f.yAxis, 0, 1, 0, 0);
  // x cross y equal to z is what makes the frame right-handed.
  ExpectNear(f.xAxis.Cross(f.yAxis), f.zAxis.x, f.zAxis.y, f.zAxis.z, 0);
  // An up vector along z still gives an orthonormal frame.
  const auto g = GP_Frame<double>::FromZAndUp(Point(), Vector(0, 0, 1), Vector(0, 0, 3));
  EXPECT_NEAR(g.xAxis.Dot(g.zAxis), 0, 1e-12);
  EXPECT_NEAR(g.xAxis.Length(), 1, 1e-12);
}

TEST(GeometryFrame, SetAxisTurnsWholeFrame) {
  GP_Frame<double> f;
  EXPECT_EQ(f.LastAxisSet(), -1);
  f.SetXAxis(Unit(0, 1, 0));  // quarter turn about z
  ExpectNear(f.xAxis, 0, 1, 0, 0, 1e-12);
  ExpectNear(f.yAxis, -1, 0, 0, 0, 1e-12);
  ExpectNear(f.zAxis, 0, 0, 1, 0, 1e-12);
  EXPECT_EQ(f.LastAxisSet(), 0);

  // For the opposite direction the turning axis is not determined, so two axes are negated
  // instead. Negating a pair keeps the frame right-handed, where negating one would mirror it.
  f.SetXAxis(Unit(0, -1, 0));  // opposite: x and y negated
  ExpectNear(f.xAxis, 0, -1, 0, 0, 1e-12);
  ExpectNear(f.yAxis, 1, 0, 0, 0, 1e-12);
  ExpectNear(f.zAxis, 0, 0, 1, 0, 1e-12);

  GP_Frame<double> g;
  g.SetYAxis(Unit(0, 0, 1));  // quarter turn about x
  ExpectNear(g.zAxis, 0, -1, 0, 0, 1e-12);
  EXPECT_EQ(g.LastAxisSet(), 1);

  GP_Frame<double> h;
  h.SetZAxis(Unit(1, 0, 0));  // quarter turn about y
  ExpectNear(h.xAxis, 0, 0, -1, 0, 1e-12);
  ExpectNear(h.yAxis, 0, 1, 0, 0, 1e-12);
  EXPECT_EQ(h.LastAxisSet(), 2);
  h.SetZAxis(Unit(-1, 0, 0));  // opposite: z and x negated, the index kept
  ExpectNear(h.xAxis, 0, 0, 1, 0, 1e-12);
  ExpectNear(h.zAxis, -1, 0, 0, 0, 1e-12);
  EXPECT_EQ(h.LastAxisSet(), 2);
}

TEST(GeometryFrame, MatrixTakesFrameCoordinatesToWorld) {
  GP_Frame<double> f(Point(10, 0, 0), Unit(0, 1, 0), Unit(-1, 0, 0), Unit(0, 0, 1));
  const GP_3DMatrix<double> m(f);
  // The origin plus 1, 2 and 3 steps along the axes: (10, 0, 0) + (0, 1, 0) + (-2, 0, 0) + (0, 0,
  // 3) = (8, 1, 3).
  ExpectNear(m.TransformPoint(Point(1, 2, 3)), 8, 1, 3, 1);
  ExpectNear(f.ToWorld(Point(1, 2, 3)), 8, 1, 3, 1);
  ExpectNear(m.InverseTransformPoint(Point(8, 1, 3)), 1, 2, 3, 1);
  ExpectNear(f.ToFrame(Point(8, 1, 3)), 1, 2, 3, 1);
  // A vector is turned by the axes but not moved by the origin.
  ExpectNear(m.Transform(Vector(1, 0, 0)), 0, 1, 0, 0);
  EXPECT_EQ(m.Matrix()[12], 10);
}

TEST(GeometryLinePlane, ClosestPointAndPlaneIntersection) {
  const GP_Line<double> line(Point(0, 0, 0), Point(2, 0, 0));
  // The parameter is a length along the direction, not a fraction of the two given points: -3,
  // where a fraction would be -1.5.
  EXPECT_DOUBLE_EQ(line.Parameter(Point(-3, 1, 0)), -3);
  ExpectNear(line.ClosestPoint(Point(-3, 1, 0)), 0, 0, 0, 1);  // behind the origin
  ExpectNear(line.ClosestPoint(Point(7, 1, 0)), 7, 0, 0, 1);   // far end not clamped
  const GP_Plane<double> plane(Vector(2, 0, 0), Point(5, 0, 0));
  // Starts away from the expected point, so the check fails if nothing is written to it.
  Point hit(9, 9, 9);
  ASSERT_TRUE(line.IntersectPlane(plane, hit));
  ExpectNear(hit, 5, 0, 0, 1);
  Point untouched(9, 9, 9);
  // The direction rises by only 0.002 against the plane, which counts as parallel: the call
  // returns false and leaves the point alone.
  EXPECT_FALSE(GP_Line<double>(Point(), Unit(0, 1, 0.002)).IntersectPlane(GP_Plane<double>(0, 0, 1, 0), untouched));
  ExpectNear(untouched, 9, 9, 9, 1);
  Point onPlane;
  // A start point already on the plane is itself the hit, at distance 0.
  ASSERT_TRUE(plane.Intersect(Point(5, 3, 0), Vector(1, 0, 0), onPlane));
  ExpectNear(onPlane, 5, 3, 0, 1);
  ASSERT_TRUE(plane.Intersect(Point(8, 0, 0), Vector(-1, 0, 0), onPlane));
  ExpectNear(onPlane, 5, 0, 0, 1);
  // Opposite directions count as parallel too.
  EXPECT_TRUE(line.IsParallel(GP_Line<double>(Point(0, 1, 0), Unit(-1, 0, 0))));
}

}  // namespace
