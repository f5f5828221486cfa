// NURBS surfaces, curves and trimming loops of the object model, and a
// face's tessellation of its surface: detached into its storage, attached
// straight into the kernel.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "import/sdk3d/src/nurbs/ks_nurbs_curve.h"
#include "import/sdk3d/src/nurbs/ks_nurbs_surface.h"
#include "import/sdk3d/src/nurbs/ks_trim_loops.h"
#include "import/sdk3d/tests/sdk3d_fixture.h"
#include "platform/com/errorinfo.h"
#include "platform/com/taskmem.h"

namespace {

using Points = std::vector<_KS_PointStruct>;

// A curve in the (u, v) plane from Euclidean points, given homogeneous.
ks::ComPtr<KS_NURBSCurve> Curve(int degree, std::vector<double> knots, std::vector<std::array<double, 2>> uv,
                                std::vector<double> weights = {}) {
  ks::ComPtr<KS_NURBSCurve> c = ks::MakeComObject<KS_NURBSCurve>();
  // An empty weight list stands for all ones, which makes the homogeneous points below equal to
  // the Euclidean ones given.
  if (weights.empty()) weights.assign(uv.size(), 1.0);
  Points p;
  // Points go in already multiplied by their weight: (1, 2) with weight 2 is stored as (2, 4). The
  // weight itself travels in the separate array, so z stays 0 here.
  for (size_t i = 0; i < uv.size(); ++i) p.push_back({uv[i][0] * weights[i], uv[i][1] * weights[i], 0});
  // createCurve answers S_OK even for a curve it refuses, and the helper does not look at this
  // flag. A test that depends on the curve being accepted has to check it in its own call.
  VARIANT_BOOL ok = VARIANT_FALSE;
  EXPECT_EQ(c->createCurve(degree, LONG(knots.size()), LONG(p.size()), knots.data(), p.data(), weights.data(), &ok),
            S_OK);
  return c;
}

// Two points of degree 1 need 2 + 1 + 1 = 4 knots. The doubled end knots clamp the line, so
// parameter 0 is (u0, v0) and parameter 1 is (u1, v1).
ks::ComPtr<KS_NURBSCurve> Segment(double u0, double v0, double u1, double v1) {
  return Curve(1, {0, 0, 1, 1}, {{u0, v0}, {u1, v1}});
}

ks::Variant AsItem(IUnknown* p) { return ks::Variant(p); }

// ASSERT_EQ needs a void function and returns from this one alone: after a failed Add the calling
// test is marked failed but keeps running.
void AddCurves(IKS_NURBSCurves& list, const std::vector<ks::ComPtr<KS_NURBSCurve>>& curves) {
  for (auto& c : curves) ASSERT_EQ(list.Add(AsItem(static_cast<IKS_NURBSCurve*>(c.Get()))), S_OK);
}

// An outer loop of the given chain, with holes each of one chain.
ks::ComPtr<KS_OuterLoop> Outer(const std::vector<ks::ComPtr<KS_NURBSCurve>>& chain,
                               const std::vector<std::vector<ks::ComPtr<KS_NURBSCurve>>>& holes = {}) {
  ks::ComPtr<KS_OuterLoop> loop = ks::MakeComObject<KS_OuterLoop>();
  ks::ComPtr<IKS_NURBSCurves> curves;
  // The chain is added to the collection the loop hands out, and nothing is set back on the loop.
  // This relies on the getter giving the loop's own collection; with a copy the loop would stay
  // empty.
  loop->get_OuterLoopCurves(curves.Put());
  AddCurves(*curves, chain);
  ks::ComPtr<IKS_InnerLoops> inner;
  loop->get_InnerLoops(inner.Put());
  for (auto& h : holes) {
    ks::ComPtr<KS_InnerLoop> hole = ks::MakeComObject<KS_InnerLoop>();
    ks::ComPtr<IKS_NURBSCurves> hc;
    hole->get_InnerLoopCurves(hc.Put());
    AddCurves(*hc, h);
    EXPECT_EQ(inner->Add(AsItem(static_cast<IKS_InnerLoop*>(hole.Get()))), S_OK);
  }
  return loop;
}

// Walks the corners (u0, v0), (u1, v0), (u1, v1), (u0, v1) and back, each segment starting where
// the last one ended. Outer loops and holes are both built this way, so a hole is recognised by
// being an inner loop and not by running the other way round.
std::vector<ks::ComPtr<KS_NURBSCurve>> Rectangle(double u0, double v0, double u1, double v1) {
  return {Segment(u0, v0, u1, v0), Segment(u1, v0, u1, v1), Segment(u1, v1, u0, v1), Segment(u0, v1, u0, v0)};
}

// xyz holds Euclidean points, three numbers each, with v running fastest: point (i, j) starts at 3
// * (i * nV + j). The weights use the same point order and may be left empty for all ones. Each
// knot vector needs points + degree + 1 entries, and some tests break exactly that.
struct SurfaceData {
  int degU, degV, nU, nV;
  std::vector<double> knotsU, knotsV, xyz, weights;
};

// The surface given homogeneous, as importers hand it over.
ks::ComPtr<KS_NURBSSurface> Surface(SurfaceData d, VARIANT_BOOL* ok = nullptr) {
  ks::ComPtr<KS_NURBSSurface> s = ks::MakeComObject<KS_NURBSSurface>();
  const size_t n = size_t(d.nU) * d.nV;
  if (d.weights.empty()) d.weights.assign(n, 1.0);
  Points p;
  // The second condition stops at the last complete point, so an xyz list shorter than nU * nV
  // points is not read past its end.
  for (size_t i = 0; i < n && 3 * i + 2 < d.xyz.size(); ++i) {
    p.push_back({d.xyz[3 * i] * d.weights[i], d.xyz[3 * i + 1] * d.weights[i], d.xyz[3 * i + 2] * d.weights[i]});
  }
  VARIANT_BOOL result = VARIANT_FALSE;
  // As with curves, S_OK says nothing about acceptance. The verdict comes back in result, which is
  // handed on through ok so that tests of refused surfaces can use this helper too.
  EXPECT_EQ(s->createSurface(d.degU, d.degV, LONG(d.knotsU.size()), LONG(d.knotsV.size()), d.nU, d.nV,
                             d.knotsU.data(), d.knotsV.data(), p.data(), d.weights.data(), &result),
            S_OK);
  if (ok) *ok = result;
  return s;
}

// A flat square: (u, v) in [0, size]^2 maps to (u, v, 0).
SurfaceData Flat(double size) {
  // The knots run to size and not to 1, so parameters equal coordinates. The area of a trim region
  // in (u, v) is therefore the area expected of the mesh, and the trimming tests below build on
  // that.
  return {1, 1, 2, 2, {0, 0, size, size}, {0, 0, size, size}, {0, 0, 0, 0, size, 0, size, 0, 0, size, size, 0}, {}};
}

// Linear in u (x = 100 u), a bump in v: z rises to 20 in the middle.
SurfaceData Bent() {
  // The middle control points have z = 40. At v = 0.5 the quadratic weighs its three points 1/4,
  // 1/2 and 1/4, which gives 0.5 * 40 = 20.
  return {1, 2, 2, 3, {0, 0, 1, 1}, {0, 0, 0, 1, 1, 1},
          {0, 0, 0, 0, 50, 40, 0, 100, 0, 100, 0, 0, 100, 50, 40, 100, 100, 0}, {}};
}

// The loop joins the surface's own collection, so calling this repeatedly gives a surface several
// outer loops.
void AddLoop(KS_NURBSSurface& s, KS_OuterLoop* loop) {
  ks::ComPtr<IKS_OuterLoops> loops;
  ASSERT_EQ(s.GetTrimmingCurves(loops.Put()), S_OK);
  ASSERT_EQ(loops->Add(AsItem(static_cast<IKS_OuterLoop*>(loop))), S_OK);
}

// The face belongs to no part or space, so its mesh goes into its own storage. Some callers pass a
// surface held by a temporary alone and use the face in a later statement, so the face has to keep
// its own reference.
ks::ComPtr<KS_Face> FaceWith(KS_NURBSSurface* s) {
  ks::ComPtr<KS_Face> f = ks::MakeComObject<KS_Face>();
  f->put_NurbsSurface(s);
  return f;
}

// Triangles handed out by GetTriangles, as corner positions and colours.
struct TakenFaceMesh {
  std::vector<std::array<double, 3>> corners, colours;
  double area = 0;
};

TakenFaceMesh TakeFaceMesh(IKS_TriMesh& mesh, HRESULT expected = S_OK) {
  // Everything starts as null or zero because tests also call this for faces that must fail. The
  // triangle count then stays 0, and the loops and the release below have nothing to do.
  double *v = nullptr, *n = nullptr, *c = nullptr;
  ULONG nv = 0, nn = 0, nc = 0, nt = 0, *vi = nullptr, *ni = nullptr, *ci = nullptr;
  EXPECT_EQ(mesh.GetTriangles(&v, &nv, &vi, &n, &nn, &ni, &c, &nc, &ci, &nt), expected);
  TakenFaceMesh t;
  // Positions, normals and colours each have their own index array. With vi[k] = 2 the corner is
  // read from v[6], v[7] and v[8].
  for (ULONG k = 0; k < 3 * nt; ++k) {
    t.corners.push_back({v[3 * vi[k]], v[3 * vi[k] + 1], v[3 * vi[k] + 2]});
    if (c) t.colours.push_back({c[3 * ci[k]], c[3 * ci[k] + 1], c[3 * ci[k] + 2]});
  }
  for (size_t k = 0; k + 2 < t.corners.size(); k += 3) {
    const auto &a = t.corners[k], &b = t.corners[k + 1], &d = t.corners[k + 2];
    const double e[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, f[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
    // Half the length of the cross product of two edges: legs of 10 and 10 at a right angle give
    // 50. The value has no sign, so reversed triangles still add up, while overlapping ones would
    // be counted twice and show as too large an area.
    t.area += 0.5 * std::hypot(e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]);
  }
  if (nt) {
    // The caller owns the arrays and returns them to the COM task allocator. CoTaskMemFree accepts
    // null, so a mesh without colours needs no special case.
    for (void* p : {(void*)v, (void*)n, (void*)c, (void*)vi, (void*)ni, (void*)ci}) CoTaskMemFree(p);
  }
  return t;
}

struct Flags {
  VARIANT_BOOL rational, periodic, clamped;
};

// The flags start at zero, which is VARIANT_FALSE, so a flag the getter left alone would read as
// false.
Flags FlagsOf(IKS_NURBSCurve& c) {
  Flags f{};
  c.GetCurveProperties(&f.rational, &f.periodic, &f.clamped);
  return f;
}

class NurbsClassesTest : public Sdk3dTest {};
class NurbsFaceTest : public Sdk3dTest {};

TEST_F(NurbsClassesTest, CurveFlagsFollowWeightsKnotsAndClosure) {
  // One row per rule. The two rows with weights 1.0005 and 1.002 enclose the tolerance within
  // which a curve still counts as non-rational. The last two rows share their points and differ in
  // their knots, which shows that being closed is not enough to be periodic.
  struct Case {
    const char* what;
    std::vector<double> knots;
    std::vector<std::array<double, 2>> points;
    std::vector<double> weights;
    Flags expected;
  };
  const VARIANT_BOOL T = VARIANT_TRUE, F = VARIANT_FALSE;
  const Case cases[] = {
      {"open segment", {0, 0, 1, 1}, {{0, 0}, {1, 2}}, {1, 1}, {F, F, T}},
      {"weight 1.0005 stays non-rational", {0, 0, 1, 1}, {{0, 0}, {1, 2}}, {1, 1.0005}, {F, F, T}},
      {"weight 1.002 is rational", {0, 0, 1, 1}, {{0, 0}, {1, 2}}, {1, 1.002}, {T, F, T}},
      {"closed and clamped is periodic", {0, 0, 0, 1, 1, 1}, {{0, 0}, {1, 1}, {0, 0}}, {1, 1, 1}, {F, T, T}},
      {"closed, not clamped: not periodic, clamped kept", {0, 1, 2, 3, 4, 5}, {{0, 0}, {1, 1}, {0, 0}}, {1, 1, 1},
       {F, F, T}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The degree follows from the counts: 4 knots and 2 points give 1, 6 knots and 3 points give
    // 2. Each row is thus a curve whose counts createCurve accepts.
    ks::ComPtr<KS_NURBSCurve> curve = Curve(int(c.knots.size() - c.points.size() - 1), c.knots, c.points, c.weights);
    const Flags f = FlagsOf(*curve);
    EXPECT_EQ(f.rational, c.expected.rational);
    EXPECT_EQ(f.periodic, c.expected.periodic);
    EXPECT_EQ(f.clamped, c.expected.clamped);
  }
  // Flags are only ever set.
  ks::ComPtr<KS_NURBSCurve> curve = Curve(1, {0, 0, 1, 1}, {{0, 0}, {1, 2}});
  // Passing false for all three leaves the clamped flag, set by the creation, as it was.
  curve->PutCurveProperties(VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE);
  EXPECT_EQ(FlagsOf(*curve).clamped, VARIANT_TRUE);
  // VARIANT_TRUE is -1. The 5 passed for periodic is nonzero but not VARIANT_TRUE, and it does not
  // set the flag.
  curve->PutCurveProperties(VARIANT_TRUE, VARIANT_BOOL(5), VARIANT_FALSE);
  EXPECT_EQ(FlagsOf(*curve).rational, VARIANT_TRUE);
  EXPECT_EQ(FlagsOf(*curve).periodic, VARIANT_FALSE);
}

TEST_F(NurbsClassesTest, CurveKeepsGivenAndEuclideanPoints) {
  // The first point, (1, 2) with weight 2, is given as (2, 4). GetControlPoints returns it in that
  // form, while GetEuclideanCP divides by the weight again. The second point has weight 1 and
  // reads the same either way.
  ks::ComPtr<KS_NURBSCurve> c = Curve(1, {0, 0, 1, 1}, {{1, 2}, {3, 4}}, {2, 1});
  _KS_PointStruct *given = nullptr, *euclid = nullptr;
  LONG n = 0, m = 0;
  ASSERT_EQ(c->GetControlPoints(&given, &n), S_OK);
  ASSERT_EQ(c->GetEuclideanCP(&euclid, &m), S_OK);
  ASSERT_EQ(n, 2);
  ASSERT_EQ(m, 2);
  EXPECT_DOUBLE_EQ(given[0].x, 2);
  EXPECT_DOUBLE_EQ(given[0].y, 4);
  EXPECT_DOUBLE_EQ(euclid[0].x, 1);
  EXPECT_DOUBLE_EQ(euclid[0].y, 2);
  EXPECT_DOUBLE_EQ(euclid[1].x, 3);
  // Both getters return copies from the task allocator, which the caller has to free.
  CoTaskMemFree(given);
  CoTaskMemFree(euclid);
}

// Arrays keep the size of their first allocation; counts stay as stored;
// getters hand out the stored count and nothing past what is stored (the
// address sanitizer watches every copy).
TEST_F(NurbsClassesTest, RefusedCreationAndLaterWritesStayInsideTheirArrays) {
  ks::ComPtr<KS_NURBSCurve> c = ks::MakeComObject<KS_NURBSCurve>();
  // Degree 2 with 3 points needs 3 + 2 + 1 = 6 knots. Seven are given, so the creation is refused
  // although the call answers S_OK.
  double knots[7] = {0, 0, 0, 1, 2, 2, 2}, w[3] = {1, 1, 1};
  Points p = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  // 7 is neither VARIANT_TRUE nor VARIANT_FALSE, so finding it unchanged proves the flag was not
  // written at all.
  VARIANT_BOOL ok = VARIANT_BOOL(7);
  ASSERT_EQ(c->createCurve(2, 7, 3, knots, p.data(), w, &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_BOOL(7));  // untouched
  double* k = nullptr;
  LONG nk = 0;
  ASSERT_EQ(c->GetKnots(&k, &nk), S_OK);
  EXPECT_EQ(nk, 7);
  EXPECT_EQ(k[6], 0.0);  // allocated, never written
  CoTaskMemFree(k);
  LONG deg = 0, np = 0;
  _KS_PointStruct* pts = nullptr;
  double *kv = nullptr, *wv = nullptr;
  ASSERT_EQ(c->getCurve(&deg, &nk, &np, &kv, &pts, &wv), S_OK);
  // The count of three survives the refusal although no point was stored. The getter has to fill
  // up with zeros instead of reading three points that are not there.
  EXPECT_EQ(np, 3);
  EXPECT_EQ(pts[2].x, 0.0);  // no point was stored
  for (void* a : {(void*)kv, (void*)pts, (void*)wv}) CoTaskMemFree(a);

  // Writing more than the arrays hold fills them and stops.
  double many[20];
  // Each value equals its index, so reading 6.0 at index 6 below proves that the write reached the
  // last of the seven knots, and the count of 7 that it did not grow the array.
  for (int i = 0; i < 20; ++i) many[i] = i;
  ASSERT_EQ(c->PutKnots(many, 20), S_OK);
  ASSERT_EQ(c->PutWeights(many, 20), S_OK);
  ASSERT_EQ(c->GetKnots(&k, &nk), S_OK);
  EXPECT_EQ(nk, 7);
  EXPECT_EQ(k[6], 6.0);
  CoTaskMemFree(k);

  // A second creation larger than the first appends its points; the
  // weights array keeps the first size and hands out zeros past it.
  ks::ComPtr<KS_NURBSCurve> twice = Curve(1, {0, 0, 1, 1}, {{0, 0}, {1, 0}});
  double k5[5] = {0, 0, .5, 1, 1}, w3[3] = {1, 1, 1};
  Points p3 = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  ok = VARIANT_FALSE;
  // This time the counts fit, 3 + 1 + 1 = 5 knots, and the creation is accepted. The arrays still
  // have the sizes of the first creation, 4 knots and 2 weights, so index 4 of the knots and index
  // 2 of the weights read as zero.
  ASSERT_EQ(twice->createCurve(1, 5, 3, k5, p3.data(), w3, &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  ASSERT_EQ(twice->getCurve(&deg, &nk, &np, &kv, &pts, &wv), S_OK);
  EXPECT_EQ(np, 3);
  EXPECT_EQ(nk, 5);
  EXPECT_EQ(wv[2], 0.0);
  EXPECT_EQ(kv[4], 0.0);
  for (void* a : {(void*)kv, (void*)pts, (void*)wv}) CoTaskMemFree(a);

  // A refused surface hands out its counts with zeroed arrays.
  VARIANT_BOOL sok = VARIANT_FALSE;
  SurfaceData bad = Flat(1);
  bad.knotsU.push_back(1);  // 5 knots for degree 1 and 2 points
  ks::ComPtr<KS_NURBSSurface> s = Surface(bad, &sok);
  EXPECT_EQ(sok, VARIANT_FALSE);
  LONG nu = 0, nv = 0;
  // Four control points are reported because the 2 by 2 counts were kept. The last one is checked,
  // where a copy that ran short would show.
  ASSERT_EQ(s->GetControlPoints(&pts, &nu, &nv), S_OK);
  EXPECT_EQ(nu * nv, 4);
  EXPECT_EQ(pts[3].x, 0.0);
  CoTaskMemFree(pts);
}

TEST_F(NurbsClassesTest, SurfaceFlagsAndTrimming) {
  SurfaceData d = Flat(1);
  // A single weight that differs is enough to make the surface rational in both directions, as the
  // checks below show.
  d.weights = {1, 1, 1, 1.5};
  VARIANT_BOOL ok = VARIANT_FALSE;
  ks::ComPtr<KS_NURBSSurface> s = Surface(d, &ok);
  EXPECT_EQ(ok, VARIANT_TRUE);
  Flags u{}, v{};
  s->GetUCurveProperties(&u.rational, &u.periodic, &u.clamped);
  s->GetVCurveProperties(&v.rational, &v.periodic, &v.clamped);
  EXPECT_EQ(u.rational, VARIANT_TRUE);
  EXPECT_EQ(v.rational, VARIANT_TRUE);
  EXPECT_EQ(u.clamped, VARIANT_TRUE);
  EXPECT_EQ(u.periodic, VARIANT_FALSE);
  double ones[4] = {1, 1, 1, 1};
  // Unlike PutCurveProperties on a curve, writing weights can take a flag back: with all weights
  // equal the surface is no longer rational.
  s->PutWeights(ones, 2, 2);
  s->GetUCurveProperties(&u.rational, &u.periodic, &u.clamped);
  EXPECT_EQ(u.rational, VARIANT_FALSE);

  // Rows that close on themselves: periodic in V.
  SurfaceData ring = {1, 1, 2, 3, {0, 0, 1, 1}, {0, 0, .5, 1, 1}, {0, 0, 0, 1, 1, 0, 0, 0, 0, 5, 0, 0, 6, 1, 0, 5, 0, 0}, {}};
  // With v running fastest the two rows are (0,0), (1,1), (0,0) and (5,0), (6,1), (5,0). Each ends
  // where it began, which closes V, while the rows themselves lie 5 apart, so U stays open.
  ks::ComPtr<KS_NURBSSurface> r = Surface(ring);
  r->GetVCurveProperties(&v.rational, &v.periodic, &v.clamped);
  r->GetUCurveProperties(&u.rational, &u.periodic, &u.clamped);
  EXPECT_EQ(v.periodic, VARIANT_TRUE);
  EXPECT_EQ(u.periodic, VARIANT_FALSE);

  // Starting from the opposite of the expected value keeps a getter that writes nothing from
  // passing.
  VARIANT_BOOL trimmed = VARIANT_TRUE;
  s->get_isTrimmedSurface(&trimmed);
  EXPECT_EQ(trimmed, VARIANT_FALSE);
  EXPECT_EQ(s->SetTrimmingCurves(nullptr), S_OK);
  s->get_isTrimmedSurface(&trimmed);
  EXPECT_EQ(trimmed, VARIANT_FALSE);
  ks::ComPtr<KS_OuterLoops> loops = ks::MakeComObject<KS_OuterLoops>();
  // The collection set here is empty, so the flag reports that trimming curves were set and not
  // that there are any loops.
  s->SetTrimmingCurves(loops.Get());
  s->get_isTrimmedSurface(&trimmed);
  EXPECT_EQ(trimmed, VARIANT_TRUE);
}

TEST_F(NurbsClassesTest, LoopContinuity) {
  // The rows on a single curve place the closing tolerance between 0.00005 and 0.0002. The last
  // two rows break a chain in different places: one between neighbouring curves, the other between
  // the last end and the first start.
  struct Case {
    const char* what;
    std::vector<ks::ComPtr<KS_NURBSCurve>> chain;
    VARIANT_BOOL expected;
  };
  const Case cases[] = {
      {"empty", {}, VARIANT_TRUE},
      {"one curve, ends 0.00005 apart", {Curve(2, {0, 0, 0, 1, 1, 1}, {{0, 0}, {1, 1}, {0.00005, 0}})}, VARIANT_TRUE},
      {"one curve, ends 0.0002 apart", {Curve(2, {0, 0, 0, 1, 1, 1}, {{0, 0}, {1, 1}, {0.0002, 0}})}, VARIANT_FALSE},
      {"closed rectangle", Rectangle(0, 0, 1, 1), VARIANT_TRUE},
      {"gap between curves", {Segment(0, 0, 1, 0), Segment(1, 0.1, 0, 0)}, VARIANT_FALSE},
      {"chain that does not close", {Segment(0, 0, 1, 0), Segment(1, 0, 1, 1)}, VARIANT_FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The 7 is neither truth value, so a method that left its result unwritten would fail for
    // every row.
    VARIANT_BOOL outer = VARIANT_BOOL(7), inner = VARIANT_BOOL(7);
    Outer(c.chain)->isContinuous(&outer);
    // The same curve objects also go into an inner loop, because both kinds of loop have to judge
    // a chain alike.
    ks::ComPtr<KS_InnerLoop> hole = ks::MakeComObject<KS_InnerLoop>();
    ks::ComPtr<IKS_NURBSCurves> hc;
    hole->get_InnerLoopCurves(hc.Put());
    AddCurves(*hc, c.chain);
    hole->isContinuous(&inner);
    EXPECT_EQ(outer, c.expected);
    EXPECT_EQ(inner, c.expected);
  }
}

// The fold over the comma operator runs the lambda once for each class. A failed ASSERT returns
// from that lambda alone, so the remaining classes are still checked.
template <class... T>
void ExpectNoAggregation(IUnknown* outer) {
  (
      [&] {
        ks::ComPtr<IClassFactory> factory;
        ASSERT_EQ(ks::ClassFactory<T>::GetClassObject(ks::IidOf<IClassFactory>(), factory.PutVoid()), S_OK);
        ks::ComPtr<IUnknown> inner;
        // COM lets an aggregated object be created for IUnknown only. Asking for just that makes
        // the outer object the one reason left to refuse.
        EXPECT_EQ(factory->CreateInstance(outer, ks::IidOf<IUnknown>(), inner.PutVoid()), CLASS_E_NOAGGREGATION);
      }(),
      ...);
}

TEST_F(NurbsClassesTest, RefuseAggregation) {
  ks::ComPtr<KS_Face> outer = ks::MakeComObject<KS_Face>();
  ExpectNoAggregation<KS_NURBSSurface, KS_NURBSCurve, KS_NURBSCurves, KS_OuterLoop, KS_OuterLoops, KS_InnerLoop,
                      KS_InnerLoops>(static_cast<IKS_TriMesh*>(outer.Get()));
}

TEST_F(NurbsFaceTest, UntrimmedSurfaceIsTessellatedOverItsRectangleIntoTheStorage) {
  ks::ComPtr<KS_NURBSSurface> s = Surface(Flat(10));
  ks::ComPtr<KS_Face> face = FaceWith(s.Get());
  const TakenFaceMesh t = TakeFaceMesh(*face);
  ASSERT_FALSE(t.corners.empty());
  // A square of side 10. The tolerance can be this tight because flat triangles cover a flat
  // square exactly.
  EXPECT_NEAR(t.area, 100, 1e-9);
  for (const auto& c : t.colours) EXPECT_EQ(c, (std::array<double, 3>{1, 0, 1}));
  // The loop above would also pass with no colours at all; this makes sure that each corner has
  // one.
  EXPECT_EQ(t.colours.size(), t.corners.size());
  // The rectangle stays as the surface's one outer loop of four curves.
  ks::ComPtr<IKS_OuterLoops> loops;
  s->GetTrimmingCurves(loops.Put());
  LONG n = 0;
  loops->get_Count(&n);
  ASSERT_EQ(n, 1);
  IKS_OuterLoop* loop = nullptr;
  // Collections count from 1.
  loops->get_Item(1, &loop);
  ks::ComPtr<IKS_NURBSCurves> curves;
  loop->get_OuterLoopCurves(curves.Put());
  curves->get_Count(&n);
  EXPECT_EQ(n, 4);
  VARIANT_BOOL trimmed = VARIANT_TRUE;
  // The loop added by the tessellation does not make the surface a trimmed one, in contrast to a
  // call of SetTrimmingCurves.
  s->get_isTrimmedSurface(&trimmed);
  EXPECT_EQ(trimmed, VARIANT_FALSE);
}

TEST_F(NurbsFaceTest, TrimRegionsAreReadFromTheLoops) {
  struct Case {
    const char* what;
    SurfaceData surface;
    std::vector<ks::ComPtr<KS_OuterLoop>> loops;
    double area;
  };
  // (2, 4, 6) with weight 2 is the plane point (1, 2).
  ks::ComPtr<KS_NURBSCurve> up = ks::MakeComObject<KS_NURBSCurve>();
  {
    double k[4] = {0, 0, 1, 1}, w[2] = {1, 2};
    Points p = {{0, 0, 0}, {2, 4, 6}};
    VARIANT_BOOL ok;
    up->createCurve(1, 4, 2, k, p.data(), w, &ok);
  }
  // The end knots are not repeated, so the valid range begins at knot 2 and ends at knot 4, both
  // of which have the value of their index. The points sit at the averages of two knots, 1.5, 2.5,
  // 3.5 and 4.5, for x = 0 to 3. Hence x = u - 1.5, and [2, 4] becomes [0.5, 2.5].
  SurfaceData unclamped = {2, 2, 4, 4, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6}, {}, {}};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) unclamped.xyz.insert(unclamped.xyz.end(), {double(i), double(j), 0});
  }
  // The areas by hand: the triangle (0,0), (1,2), (2,0) has base 2 and height 2, so 2; the two
  // rectangles give 1 + 2 = 3; the square less its hole gives 16 - 1 = 15; the unclamped patch is
  // 2 by 2, so 4.
  const Case cases[] = {
      {"homogeneous trim point", Flat(4), {Outer({up, Segment(1, 2, 2, 0), Segment(2, 0, 0, 0)})}, 2},
      {"two outer loops", Flat(4), {Outer(Rectangle(0, 0, 1, 1)), Outer(Rectangle(2, 2, 4, 3))}, 3},
      {"outer loop with a hole", Flat(4), {Outer(Rectangle(0, 0, 4, 4), {Rectangle(1, 1, 2, 2)})}, 15},
      // Its domain is [2, 4]^2, mapped onto [0.5, 2.5]^2 (Greville abscissae).
      {"unclamped, untrimmed", unclamped, {}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ks::ComPtr<KS_NURBSSurface> s = Surface(c.surface);
    for (auto& loop : c.loops) AddLoop(*s, loop.Get());
    EXPECT_NEAR(TakeFaceMesh(*FaceWith(s.Get())).area, c.area, 1e-6);
  }
}

TEST_F(NurbsFaceTest, FailuresAddNothing) {
  struct Case {
    const char* what;
    SurfaceData surface;
    std::vector<ks::ComPtr<KS_NURBSCurve>> chain;
  };
  SurfaceData decreasing = Flat(1);
  // Still four knots, so the count is right and the order alone is wrong.
  decreasing.knotsU = {0, 1, 0.5, 1};
  SurfaceData zeroWeight = Flat(1);
  zeroWeight.weights = {1, 0, 1, 1};
  SurfaceData refused = Flat(1);
  refused.knotsV.push_back(1);
  const Case cases[] = {
      {"decreasing knots", decreasing, {}},
      {"a zero weight", zeroWeight, {}},
      {"a refused creation (no points)", refused, {}},
      {"a trim curve with decreasing knots", Flat(1), {Segment(0, 0, 1, 0), Curve(1, {0, 1, 0, 1}, {{1, 0}, {0, 1}}),
                                                       Segment(0, 1, 0, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ks::ComPtr<KS_NURBSSurface> s = Surface(c.surface);
    // In the trim curve row the three curves join end to end, so the knots of the middle one,
    // falling from 1 to 0, are what is left to reject.
    if (!c.chain.empty()) AddLoop(*s, Outer(c.chain).Get());
    ks::ComPtr<KS_Face> face = FaceWith(s.Get());
    EXPECT_TRUE(TakeFaceMesh(*face, E_INVALIDARG).corners.empty());
  }
}

// A flat square of size 10 whose u direction is one Bezier span of
// `degree`, its control points evenly spaced (so x = 10 u).
SurfaceData FlatOfDegree(int degree) {
  SurfaceData d{degree, 1, degree + 1, 2, {}, {0, 0, 1, 1}, {}, {}};
  // For degree 2 this gives 0, 0, 0 and then 1, 1, 1: resize keeps the zeros and fills the new
  // half with ones.
  d.knotsU.assign(size_t(degree) + 1, 0.0);
  d.knotsU.resize(2 * (size_t(degree) + 1), 1.0);
  for (int i = 0; i <= degree; ++i) d.xyz.insert(d.xyz.end(), {10.0 * i / degree, 0, 0, 10.0 * i / degree, 10, 0});
  return d;
}

TEST_F(NurbsFaceTest, HighDegreesAreTessellatedAndABadSurfaceSaysWhy) {
  // 64 is the highest degree accepted, and 65 below is the first one refused.
  for (int degree : {16, 20, 64}) {
    SCOPED_TRACE(degree);
    EXPECT_NEAR(TakeFaceMesh(*FaceWith(Surface(FlatOfDegree(degree)).Get())).area, 100, 1e-6);
  }
  ks::ComPtr<KS_Face> face = FaceWith(Surface(FlatOfDegree(65)).Get());
  EXPECT_TRUE(TakeFaceMesh(*face, E_INVALIDARG).corners.empty());
  ks::ComPtr<IErrorInfo> info;
  // GetErrorInfo takes the calling thread's error object and clears it, so it has to be read
  // before another call can replace or use it up.
  ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
  ks::Bstr text;
  info->GetDescription(text.Out());
  EXPECT_NE(text.Utf8().find("degree 65 outside 1..64"), std::string::npos) << text.Utf8();
}

// A quarter cylinder of radius 10 and height 20 (rational quadratic in u).
SurfaceData QuarterCylinder() {
  // The cosine of 45 degrees. As the weight of the corner point (10, 10) between (10, 0) and (0,
  // 10) it turns the quadratic into an exact quarter circle.
  const double s = std::sqrt(0.5);
  return {2, 1, 3, 2, {0, 0, 0, 1, 1, 1}, {0, 0, 1, 1},
          {10, 0, 0, 10, 0, 20, 10, 10, 0, 10, 10, 20, 0, 10, 0, 0, 10, 20}, {1, 1, s, s, 1, 1}};
}

// Two faces of one cylinder meet along u = 0.5 (x = y), their loops running
// along it in opposite directions: each seam vertex of one is a vertex of
// the other.
TEST_F(NurbsFaceTest, SeamSharedByTwoFacesHasTheSameVertices) {
  // Two separate surface objects with equal data, so matching seam vertices cannot come from a
  // shared mesh. The left face keeps u from 0 to 0.5, the right one from 0.5 to 1.
  ks::ComPtr<KS_NURBSSurface> left = Surface(QuarterCylinder()), right = Surface(QuarterCylinder());
  AddLoop(*left, Outer({Segment(0, 0, .5, 0), Segment(.5, 0, .5, 1), Segment(.5, 1, 0, 1), Segment(0, 1, 0, 0)}).Get());
  AddLoop(*right, Outer({Segment(.5, 0, 1, 0), Segment(1, 0, 1, 1), Segment(1, 1, .5, 1), Segment(.5, 1, .5, 0)}).Get());
  auto seam = [](const TakenFaceMesh& t) {
    std::vector<std::array<double, 3>> on;
    for (const auto& c : t.corners) {
      if (std::abs(c[0] - c[1]) < 1e-6) on.push_back(c);
    }
    return on;
  };
  // Tells whether each point of the first list has a partner in the second, with repeats allowed.
  // It is a one-way test, hence the two calls with the lists swapped.
  auto covered = [](const std::vector<std::array<double, 3>>& from, const std::vector<std::array<double, 3>>& in) {
    for (const auto& p : from) {
      const bool found = std::any_of(in.begin(), in.end(), [&](const auto& q) {
        return std::abs(p[0] - q[0]) < 1e-9 && std::abs(p[1] - q[1]) < 1e-9 && std::abs(p[2] - q[2]) < 1e-9;
      });
      if (!found) return false;
    }
    return true;
  };
  const auto a = seam(TakeFaceMesh(*FaceWith(left.Get()))), b = seam(TakeFaceMesh(*FaceWith(right.Get())));
  // An empty list counts as covered, so without this check two faces with no seam vertices would
  // pass.
  EXPECT_GE(a.size(), 2u);
  EXPECT_TRUE(covered(a, b));
  EXPECT_TRUE(covered(b, a));
}

TEST_F(NurbsFaceTest, AttachedFaceStreamsIntoTheKernelAndASharedPartIsTessellatedOnce) {
  // What the same surface gives detached.
  const size_t expected = TakeFaceMesh(*FaceWith(Surface(Bent()).Get())).corners.size() / 3;
  // With zero triangles the comparison at the end would prove nothing.
  ASSERT_GT(expected, 0u);

  // A surface that counts how often it is read for tessellation.
  class CountingSurface : public KS_NURBSSurface {
   public:
    // The tessellation reads its surface through this virtual method, so overriding it is enough
    // to count the passes.
    HRESULT STDMETHODCALLTYPE getSurface(LONG* a, LONG* b, LONG* c, LONG* d, LONG* e, LONG* f, double** g,
                                         double** h, _KS_PointStruct** i, double** j) override {
      ++reads;
      return KS_NURBSSurface::getSurface(a, b, c, d, e, f, g, h, i, j);
    }
    int reads = 0;
  };
  ks::ComPtr<CountingSurface> s = ks::MakeComObject<CountingSurface>();
  SurfaceData d = Bent();
  Points p;
  // The weights are all 1, so the points can go in without being multiplied first.
  for (size_t i = 0; i < 6; ++i) p.push_back({d.xyz[3 * i], d.xyz[3 * i + 1], d.xyz[3 * i + 2]});
  std::vector<double> w(6, 1.0);
  VARIANT_BOOL ok = VARIANT_FALSE;
  s->createSurface(1, 2, 4, 6, 2, 3, d.knotsU.data(), d.knotsV.data(), p.data(), w.data(), &ok);
  // The surface is created here without the Surface helper, so its acceptance is checked here as
  // well.
  ASSERT_EQ(ok, VARIANT_TRUE);

  ks::ComPtr<KS_3DSpace> space = Make<KS_3DSpace>();
  ks::ComPtr<KS_Part> part = Make<KS_Part>();
  ks::ComPtr<KS_Face> face = FaceWith(s.Get());
  AddGeometry(*part, static_cast<IKS_TriMesh*>(face.Get()));
  // Three instances refer to the one part, and with it to the one face.
  for (int i = 0; i < 3; ++i) {
    AddRenderable(RenderablesOf(*space).Get(), static_cast<IKS_Renderable*>(InstanceOf(part.Get(), u"P").Get()));
  }
  Finalize(*space);
  EXPECT_EQ(s->reads, 1);
  ks::ComPtr<ISceneGraph3> sg = SceneOf(*space);
  ASSERT_TRUE(sg);
  // The triangles counted are those of a single part, not three times as many: the instances share
  // the mesh in the kernel.
  EXPECT_EQ(Count(*sg), (Counts{4, 1, expected}));  // the space's assembly and three instances
}

}  // namespace
