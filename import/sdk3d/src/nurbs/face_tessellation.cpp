// KS_Face::Tessellate: the face's NURBS surface and trimming loops, read
// through their interfaces, turned into triangles by the platform's
// trimmed-surface tessellator and added through the face's own
// AddTriangleWithNormalAndColor, three vertices at a time in the colour
// (1, 0, 1): straight into the open kernel mesh while the face is attached,
// into its storage otherwise. A surface without loops gets the rectangle of
// its knot range as an outer loop of four degree-1 curves, kept in its
// collection. Any step that fails adds no triangle and answers E_INVALIDARG
// with an error object that says what could not be read.
#include <string>
#include <vector>

#include "import/sdk3d/src/geometry/ks_face.h"
#include "import/sdk3d/src/nurbs/ks_nurbs_curve.h"
#include "import/sdk3d/src/nurbs/ks_trim_loops.h"
#include "platform/base/wstr.h"
#include "platform/com/com_guard.h"
#include "platform/com/errorinfo.h"
#include "platform/nurbs/nurbs.h"

namespace {

// Task arrays handed out by the NURBS getters, freed on every path.
struct TaskArrays {
  std::vector<void*> blocks;
  ~TaskArrays() {
    for (void* b : blocks) CoTaskMemFree(b);
  }
  template <class T>
  void Keep(T* p) {
    if (p) blocks.push_back(p);
  }
};

// The element at 1-based `index` of a collection whose Item adds no reference.
template <class E, class C>
ks::ComPtr<E> ItemOf(C& collection, LONG index) {
  E* e = nullptr;
  if (FAILED(collection.get_Item(index, &e))) return nullptr;
  return ks::ComPtr<E>(e);
}

bool ToCurve(IKS_NURBSCurve& curve, ks::nurbs::Curve2& out, std::string& why) {
  LONG degree = 0, nKnots = 0, nPoints = 0;
  double *knots = nullptr, *weights = nullptr;
  _KS_PointStruct* points = nullptr;
  const HRESULT hr = curve.getCurve(&degree, &nKnots, &nPoints, &knots, &points, &weights);
  TaskArrays arrays;
  arrays.Keep(knots);
  arrays.Keep(points);
  arrays.Keep(weights);
  if (FAILED(hr) || nKnots < 0 || nPoints < 0 || (nKnots > 0 && !knots) || (nPoints > 0 && (!points || !weights))) {
    why = "a trimming curve gives no data";
    return false;
  }
  // Homogeneous (w*u, w*v, z) to the plane point (u, v); z is not used.
  std::vector<double> uv, w(weights, weights + nPoints);
  uv.reserve(2 * size_t(nPoints));
  for (LONG i = 0; i < nPoints; ++i) {
    uv.push_back(points[i].x / w[i]);
    uv.push_back(points[i].y / w[i]);
  }
  out = ks::nurbs::Curve2::FromEuclidean(degree, std::vector<double>(knots, knots + nKnots), uv, w);
  why = ks::nurbs::CheckCurve(out);
  if (!why.empty()) why = "a trimming curve: " + why;
  return why.empty();
}

bool ToChain(IKS_NURBSCurves* curves, std::vector<ks::nurbs::Loop>& loops, std::string& why) {
  LONG n = 0;
  why = "a trimming loop gives no curves";
  if (!curves || FAILED(curves->get_Count(&n))) return false;
  ks::nurbs::Loop loop;
  for (LONG i = 1; i <= n; ++i) {
    ks::ComPtr<IKS_NURBSCurve> c = ItemOf<IKS_NURBSCurve>(*curves, i);
    ks::nurbs::Curve2 curve;
    if (!c || !ToCurve(*c, curve, why)) return false;
    loop.push_back(std::move(curve));
  }
  loops.push_back(std::move(loop));
  return true;
}

// Every loop of every outer loop in one list, each outer loop followed by its holes.
bool ToLoops(IKS_OuterLoops& outer, std::vector<ks::nurbs::Loop>& loops, std::string& why) {
  LONG count = 0;
  why = "the trimming loops cannot be read";
  if (FAILED(outer.get_Count(&count))) return false;
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_OuterLoop> loop = ItemOf<IKS_OuterLoop>(outer, i);
    if (!loop) return false;
    ks::ComPtr<IKS_NURBSCurves> curves;
    ks::ComPtr<IKS_InnerLoops> holes;
    loop->get_OuterLoopCurves(curves.Put());
    loop->get_InnerLoops(holes.Put());
    if (!ToChain(curves.Get(), loops, why)) return false;
    LONG nHoles = 0;
    if (holes && FAILED(holes->get_Count(&nHoles))) return false;
    for (LONG h = 1; h <= nHoles; ++h) {
      ks::ComPtr<IKS_InnerLoop> hole = ItemOf<IKS_InnerLoop>(*holes, h);
      ks::ComPtr<IKS_NURBSCurves> holeCurves;
      if (!hole || FAILED(hole->get_InnerLoopCurves(holeCurves.Put())) || !ToChain(holeCurves.Get(), loops, why)) {
        return false;
      }
    }
  }
  return true;
}

bool ToSurface(IKS_NURBSSurface& surface, ks::nurbs::Surface& out, std::string& why) {
  LONG degU = 0, degV = 0, nKnotsU = 0, nKnotsV = 0, nU = 0, nV = 0;
  double *knotsU = nullptr, *knotsV = nullptr, *weights = nullptr;
  _KS_PointStruct* points = nullptr;
  const HRESULT hr = surface.getSurface(&degU, &degV, &nKnotsU, &nKnotsV, &nU, &nV, &knotsU, &knotsV, &points,
                                        &weights);
  TaskArrays arrays;
  arrays.Keep(knotsU);
  arrays.Keep(knotsV);
  arrays.Keep(points);
  arrays.Keep(weights);
  const int64_t grid = int64_t{nU} * nV;
  if (FAILED(hr) || nKnotsU < 0 || nKnotsV < 0 || nU < 0 || nV < 0 || (nKnotsU > 0 && !knotsU) ||
      (nKnotsV > 0 && !knotsV) || (grid > 0 && (!points || !weights))) {
    why = "the surface gives no data";
    return false;
  }
  std::vector<double> xyz, w(weights, weights + grid);
  xyz.reserve(3 * size_t(grid));
  for (int64_t i = 0; i < grid; ++i) {
    xyz.insert(xyz.end(), {points[i].x / w[i], points[i].y / w[i], points[i].z / w[i]});
  }
  out = ks::nurbs::Surface::FromEuclidean(degU, degV, nU, nV, std::vector<double>(knotsU, knotsU + nKnotsU),
                                          std::vector<double>(knotsV, knotsV + nKnotsV), xyz, w);
  why = ks::nurbs::CheckSurface(out);
  if (!why.empty()) why = "the surface: " + why;
  return why.empty();
}

// First and last values of a knot vector the surface hands out.
bool KnotRange(IKS_NURBSSurface& surface, bool u, double& lo, double& hi) {
  double* knots = nullptr;
  LONG n = 0;
  const HRESULT hr = u ? surface.GetUKnots(&knots, &n) : surface.GetVKnots(&knots, &n);
  TaskArrays arrays;
  arrays.Keep(knots);
  if (FAILED(hr) || n < 1 || !knots) return false;
  lo = knots[0];
  hi = knots[n - 1];
  return true;
}

// Adds the rectangle [uMin, uMax] x [vMin, vMax] as the surface's outer loop.
bool AddParameterRectangle(IKS_NURBSSurface& surface, IKS_OuterLoops& loops) {
  double u0, u1, v0, v1;
  if (!KnotRange(surface, true, u0, u1) || !KnotRange(surface, false, v0, v1)) return false;
  ks::ComPtr<KS_OuterLoop> loop = ks::MakeComObject<KS_OuterLoop>();
  ks::ComPtr<IKS_NURBSCurves> curves;
  if (!loop || FAILED(loop->get_OuterLoopCurves(curves.Put())) || !curves) return false;
  const double corners[5][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, {u0, v0}};
  for (int side = 0; side < 4; ++side) {
    ks::ComPtr<KS_NURBSCurve> c = ks::MakeComObject<KS_NURBSCurve>();
    if (!c) return false;
    double knots[4] = {0, 0, 1, 1}, weights[2] = {1, 1};
    _KS_PointStruct ends[2] = {{corners[side][0], corners[side][1], 0}, {corners[side + 1][0], corners[side + 1][1], 0}};
    VARIANT_BOOL ok = VARIANT_FALSE;
    c->createCurve(1, 4, 2, knots, ends, weights, &ok);
    if (FAILED(curves->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_NURBSCurve*>(c.Get())))))) return false;
  }
  return SUCCEEDED(loops.Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_OuterLoop*>(loop.Get())))));
}

}  // namespace

HRESULT KS_Face::Tessellate() {
  return ks::Guarded([&]() -> HRESULT {
    ks::ComPtr<IKS_NURBSSurface> surface;
    if (!surface_ || FAILED(surface_->QueryInterface(ks::IidOf<IKS_NURBSSurface>(), surface.PutVoid()))) {
      return E_FAIL;
    }
    ks::ComPtr<IKS_OuterLoops> outer;
    LONG count = 0;
    if (FAILED(surface->GetTrimmingCurves(outer.Put())) || !outer || FAILED(outer->get_Count(&count))) return E_FAIL;
    if (count == 0 && !AddParameterRectangle(*surface, *outer)) return E_FAIL;

    std::vector<ks::nurbs::Loop> loops;
    ks::nurbs::Surface exact;
    ks::nurbs::Mesh mesh;
    std::string why;
    if (!ToLoops(*outer, loops, why) || !ToSurface(*surface, exact, why) ||
        !ks::nurbs::Tessellate(exact, loops, mesh, &why)) {
      const std::u16string text = u"The face's NURBS surface cannot be tessellated: " + ks::ToUtf16(why);
      return ks::ReportError(E_INVALIDARG, u"KS_3DImporterSDK.KS_Face", text.c_str());
    }
    double colours[9] = {1, 0, 1, 1, 0, 1, 1, 0, 1};
    for (size_t t = 0; t < mesh.triangleCount(); ++t) {
      const HRESULT hr = AddTriangleWithNormalAndColor(&mesh.positions[9 * t], &mesh.normals[9 * t], colours);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  });
}
