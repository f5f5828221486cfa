// Volume, centre of mass, areas and precision of part instances, the volume
// sweep against the literal per-cell sampling, and the value grid.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/src/measures/vantre_projected_area.h"
#include "kernel/src/measures/vantre_value_grid.h"
#include "kernel/src/measures/vantre_volume_sampler.h"
#include "kernel/tests/mesh_scene_fixture.h"
#include "platform/com/taskmem.h"

namespace {

TEST(ValueGrid, CellsGrowOnTheFifthAddAndKeepTheirOrder) {
  VantreValueGrid grid;
  grid.Setup(2, 3, 6, 2);
  size_t count = 9;
  grid.Values(1, 2, count);
  EXPECT_EQ(count, 0u);
  const size_t slots = grid.SlotCount(1, 2);
  for (int i = 0; i < 4; ++i) grid.Add(1, 2, 10.0 + i);
  EXPECT_EQ(grid.SlotCount(1, 2), slots);  // slots 2..5: no growth yet
  for (int i = 4; i < 9; ++i) grid.Add(1, 2, 10.0 + i);
  EXPECT_GT(grid.SlotCount(1, 2), slots);
  const double* values = grid.Values(1, 2, count);
  ASSERT_EQ(count, 9u);
  for (size_t i = 0; i < count; ++i) EXPECT_EQ(values[i], 10.0 + double(i));
  grid.Values(0, 0, count);
  EXPECT_EQ(count, 0u);  // other cells untouched

  grid.Setup(1, 1, 6, 2);  // a second setup starts afresh
  grid.Values(0, 0, count);
  EXPECT_EQ(count, 0u);
  EXPECT_THROW(grid.Add(1, 0, 1.0), std::out_of_range);
}

// The sampling as first described: a 101 x 101 grid of cells over the box,
// each listing the triangles whose XY rectangle covers it, and every ray
// tested against the triangles of its own cell.
VantreVolumeSample LiteralVolume(const std::vector<Triangle>& tris, const VantreBBox& box, float resolution) {
  const double ex = double(box.maxX) - box.minX, ey = double(box.maxY) - box.minY;
  std::vector<std::vector<size_t>> cells(101 * 101);
  const auto cellOf = [](double offset, double extent) { return int(std::floor(offset * 100 / extent + 0.5)); };
  for (size_t i = 0; i < tris.size(); ++i) {
    const Triangle& t = tris[i];
    const double ux = t[3] - t[0], uy = t[4] - t[1], uz = t[5] - t[2];
    const double vx = t[6] - t[0], vy = t[7] - t[1], vz = t[8] - t[2];
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    if (std::fabs(nz) / std::sqrt(nx * nx + ny * ny + nz * nz) <= 1e-6) continue;
    const double x0 = std::min({t[0], t[3], t[6]}), x1 = std::max({t[0], t[3], t[6]});
    const double y0 = std::min({t[1], t[4], t[7]}), y1 = std::max({t[1], t[4], t[7]});
    for (int c = cellOf(x0 - box.minX, ex); c <= cellOf(x1 - box.minX, ex); ++c)
      for (int r = cellOf(y0 - box.minY, ey); r <= cellOf(y1 - box.minY, ey); ++r) cells[c * 101 + r].push_back(i);
  }
  const double sx = std::min(ex / (resolution * 100.0), 1.0), sy = std::min(ey / (resolution * 100.0), 1.0);
  double volume = 0, mx = 0, my = 0, mz = 0;
  for (double u = sx / 2; u < ex; u += sx)
    for (double v = sy / 2; v < ey; v += sy) {
      const double x = box.minX + u, y = box.minY + v;
      std::vector<double> zs;
      for (size_t i : cells[cellOf(u, ex) * 101 + cellOf(v, ey)]) {
        const Triangle& t = tris[i];
        const double ux = t[3] - t[0], uy = t[4] - t[1], uz = t[5] - t[2];
        const double vx = t[6] - t[0], vy = t[7] - t[1], vz = t[8] - t[2];
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
          const int n = (k + 1) % 3;
          const double e = (t[3 * n] - t[3 * k]) * (y - t[3 * k + 1]) - (t[3 * n + 1] - t[3 * k + 1]) * (x - t[3 * k]);
          if (std::fabs(e) > 1e-16 && e * nz < 0) inside = false;
        }
        if (inside) zs.push_back(t[2] - (nx * (x - t[0]) + ny * (y - t[1])) / nz);
      }
      std::sort(zs.begin(), zs.end());
      std::vector<double> kept;
      for (size_t k = 0; k < zs.size(); ++k)
        if (k + 1 == zs.size() || std::fabs(zs[k + 1] - zs[k]) >= 1e-18) kept.push_back(zs[k]);
      if (kept.size() % 2) kept.pop_back();
      for (size_t k = 0; k + 1 < kept.size(); k += 2) {
        const double dv = (kept[k + 1] - kept[k]) * sx * sy;
        volume += dv;
        mx += dv * x;
        my += dv * y;
        mz += dv * (kept[k] + kept[k + 1]) / 2;
      }
    }
  VantreVolumeSample s;
  s.volume = volume;
  if (volume > 0.0001) s.centre = VantreVector::Point(float(mx / volume), float(my / volume), float(mz / volume));
  return s;
}

VantreVolumeSample Swept(const std::vector<Triangle>& tris, VantreBBox& box, float resolution) {
  std::vector<VantreMeshVector> corners;
  for (const Triangle& t : tris)
    for (int k = 0; k < 3; ++k) {
      corners.emplace_back(t[3 * k], t[3 * k + 1], t[3 * k + 2]);
      box.AddPoint(t[3 * k], t[3 * k + 1], t[3 * k + 2]);
    }
  return SampleVolume(corners, box, resolution);
}

TEST(VolumeSampler, TheRowSweepGivesTheLiteralSampling) {
  // A tilted wedge next to a box, so slanted planes and several runs per ray count.
  std::vector<Triangle> mesh = BoxTriangles({0.3f, 0.1f, 0}, {2.7f, 1.9f, 1.3f});
  const std::vector<Triangle> wedge = {
      {3, 0, 0, 5, 0, 0, 3, 2, 0},   {5, 0, 0, 5, 2, 0, 3, 2, 0},   {3, 0, 0, 3, 2, 0, 3, 0, 2},
      {3, 2, 0, 3, 2, 2, 3, 0, 2},   {3, 0, 2, 3, 2, 2, 5, 2, 0.5f}, {3, 0, 2, 5, 2, 0.5f, 5, 0, 0.5f},
      {5, 0, 0, 5, 0, 0.5f, 5, 2, 0.5f}, {5, 0, 0, 5, 2, 0.5f, 5, 2, 0}, {3, 0, 0, 5, 0, 0, 5, 0, 0.5f},
      {3, 0, 0, 5, 0, 0.5f, 3, 0, 2}, {3, 2, 0, 5, 2, 0.5f, 5, 2, 0}, {3, 2, 0, 3, 2, 2, 5, 2, 0.5f}};
  mesh.insert(mesh.end(), wedge.begin(), wedge.end());
  for (float resolution : {1.0f, 2.0f, 3.5f}) {
    VantreBBox box;
    const VantreVolumeSample swept = Swept(mesh, box, resolution);
    const VantreVolumeSample literal = LiteralVolume(mesh, box, resolution);
    EXPECT_NEAR(swept.volume, literal.volume, 1e-9 * literal.volume) << resolution;
    EXPECT_NEAR(swept.centre.x, literal.centre.x, 1e-5);
    EXPECT_NEAR(swept.centre.y, literal.centre.y, 1e-5);
    EXPECT_NEAR(swept.centre.z, literal.centre.z, 1e-5);
  }
}

TEST(VolumeSampler, FlatAndEmptyInputsEncloseNothing) {
  VantreBBox flatX;  // a square standing in x = 0: no extent in x
  EXPECT_EQ(Swept({{0, 0, 0, 0, 1, 0, 0, 1, 1}, {0, 0, 0, 0, 1, 1, 0, 0, 1}}, flatX, 1.0f).volume, 0.0);
  VantreBBox none;
  EXPECT_EQ(Swept({}, none, 1.0f).volume, 0.0);
}

TEST(VolumeSampler, AHugeExtentIsSampledWithABoundedRayCount) {
  VantreBBox box;
  // A unit step would stand 1e9 rays along x; the step grows instead.
  const VantreVolumeSample s = Swept(BoxTriangles({0, 0, 0}, {1e9f, 1, 1}), box, 1.0f);
  EXPECT_NEAR(s.volume, 1e9, 1e3);
}

class MeasuresTest : public MeshSceneTest {
 protected:
  double Volume(const ks::wstring& node) {
    double v = -1;
    int err = 0;
    EXPECT_EQ(sg->GetVolume(ks::Bstr(node), &v, &err), S_OK);
    EXPECT_EQ(err, 1);
    return v;
  }
};

TEST_F(MeasuresTest, VolumeAndCentreOfATable) {
  struct Case {
    const char* what;
    std::vector<Triangle> mesh;
    double volume;
    double tolerance;
  };
  const Case cases[] = {
      {"10 x 10 x 10 box", BoxTriangles({0, 0, 0}, {10, 10, 10}), 1000.0, 1e-6},
      {"offset box", BoxTriangles({-3, 2, 1}, {-1, 3, 5}), 8.0, 1e-6},
      {"open triangle", {{0, 0, 0, 1, 0, 0, 0, 1, 0}}, 0.0, 0.0},
      {"vertical square", {{0, 0, 0, 0, 1, 0, 0, 1, 1}, {0, 0, 0, 0, 1, 1, 0, 0, 1}}, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    sg->ResetSceneGraph();
    const ks::wstring node = MeshInstance(c.mesh);
    EXPECT_NEAR(Volume(node), c.volume, c.tolerance) << c.what;
  }
  sg->ResetSceneGraph();
  const ks::wstring box = MeshInstance(BoxTriangles({0, 0, 0}, {10, 10, 10}));
  float x = 0, y = 0, z = 0;
  int err = 0;
  sg->GetCenterOfMass(ks::Bstr(box), &x, &y, &z, &err);
  EXPECT_EQ(err, 1);
  EXPECT_NEAR(x, 5.0f, 1e-4);
  EXPECT_NEAR(y, 5.0f, 1e-4);
  EXPECT_NEAR(z, 5.0f, 1e-4);
}

TEST_F(MeasuresTest, PlacementScalesTheVolumeAndMovesTheCentre) {
  const ks::wstring assembly = Assembly(u"0");
  const ks::wstring box = MeshInstance(BoxTriangles({0, 0, 0}, {1, 1, 1}), assembly);
  int err = 0;
  sg->Scale(ks::Bstr(box), 2, 2, 2, &err);
  sg->Translate(ks::Bstr(assembly), 10, 0, 0, &err);
  EXPECT_NEAR(Volume(u"0"), 8.0, 1e-6);
  float x = 0, y = 0, z = 0;
  sg->GetCenterOfMass(ks::Bstr(u"0"), &x, &y, &z, &err);
  EXPECT_NEAR(x, 11.0f, 1e-4);
  EXPECT_NEAR(y, 1.0f, 1e-4);
  EXPECT_NEAR(z, 1.0f, 1e-4);
}

TEST_F(MeasuresTest, PrecisionIsKeptPlusOneAndResetsTheCachedVolume) {
  const ks::wstring box = MeshInstance(BoxTriangles({0, 0, 0}, {1, 1, 1}));
  const ks::wstring assembly = Assembly(u"0");
  EXPECT_NEAR(Volume(box), 1.0, 1e-6);
  VantrePart* part = PartOf(sg->FindNode(box));
  EXPECT_GE(part->cachedVolume(), 0.0);
  int err = 0;
  sg->SetVolumePrecision(ks::Bstr(u"0"), 0.5f, &err);
  EXPECT_EQ(err, 1);
  EXPECT_LT(part->cachedVolume(), 0.0);
  float precision = 0;
  sg->GetVolumePrecision(ks::Bstr(box), &precision, &err);
  EXPECT_EQ(precision, 1.5f);
  EXPECT_EQ(err, 1);
  sg->GetVolumePrecision(ks::Bstr(assembly), &precision, &err);
  EXPECT_EQ(err, -1);
  sg->GetVolumePrecision(ks::Bstr(kMissing), &precision, &err);
  EXPECT_EQ(err, -1);
}

TEST_F(MeasuresTest, AreasOfTheSceneAndOfOneElement) {
  const ks::wstring box = MeshInstance(BoxTriangles({0, 0, 0}, {10, 10, 10}));
  double area = 0;
  int err = 0;
  EXPECT_EQ(sg->GetSurfaceArea(ks::Bstr(box), &area, &err), S_OK);
  EXPECT_NEAR(area, 600.0, 1e-3);
  EXPECT_EQ(sg->GetFaceArea(ks::Bstr(u"0"), 5, &area, &err), S_OK);  // the element is ignored for "0"
  EXPECT_NEAR(area, 600.0, 1e-3);
  EXPECT_EQ(sg->GetFaceArea(ks::Bstr(box), 2, &area, &err), S_OK);
  EXPECT_EQ(area, 0.0);
  EXPECT_EQ(sg->GetSurfaceArea(ks::Bstr(kMissing), &area, &err), E_FAIL);
  EXPECT_EQ(err, -1);
}

TEST_F(MeasuresTest, ElementTrianglesAreIndexedUnderTheDrawingMatrix) {
  const ks::wstring box = Instance(u"0");
  int err = 0, part = 0, element = 0;
  sg->CreatePart(ks::Bstr(box), &part, &err);
  sg->BeginTriMesh(part, &err);
  for (Triangle t : BoxTriangles({0, 0, 0}, {1, 1, 1})) sg->AddTriangle3P(part, t.data(), &err);
  sg->EndTriMesh(part, &element, &err);
  sg->Translate(ks::Bstr(box), 10, 0, 0, &err);
  // A polyline as the part's second element.
  sg->BeginPolyLine(part, &err);
  float a[3] = {0, 0, 0}, b[3] = {1, 1, 1};
  sg->AddPolyLinePoint(part, a, &err);
  sg->AddPolyLinePoint(part, b, &err);
  sg->EndPolyLine(part, &element, &err);
  ASSERT_EQ(element, 2);

  struct Arrays {
    double* vertices = nullptr;
    ULONG* vertexIndices = nullptr;
    double* normals = nullptr;
    ULONG* normalIndices = nullptr;
    ULONG* colours = nullptr;
    ULONG count = 99;
    int err = 0;
    ~Arrays() {
      for (void* p : {static_cast<void*>(vertices), static_cast<void*>(vertexIndices), static_cast<void*>(normals),
                      static_cast<void*>(normalIndices), static_cast<void*>(colours)})
        CoTaskMemFree(p);
    }
  };
  const auto get = [&](const ks::wstring& node, int id, Arrays& r) {
    EXPECT_EQ(sg->GetElementTriangles(ks::Bstr(node), id, &r.vertices, &r.vertexIndices, &r.normals,
                                      &r.normalIndices, &r.colours, &r.count, &r.err),
              S_OK);
  };
  Arrays all;
  get(box, 0, all);
  EXPECT_EQ(all.err, 1);
  ASSERT_EQ(all.count, 12u);
  EXPECT_EQ(all.colours, nullptr);  // no mesh has colours
  double lo = 1e9, hi = -1e9, area = 0;
  for (ULONG t = 0; t < all.count; ++t) {
    const double* p[3];
    for (int k = 0; k < 3; ++k) {
      p[k] = all.vertices + 3 * all.vertexIndices[3 * t + k];
      lo = std::min(lo, p[k][0]);
      hi = std::max(hi, p[k][0]);
    }
    // The corner normal points the way the triangle faces.
    const double u[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
    const double v[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
    const double c[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double* n = all.normals + 3 * all.normalIndices[3 * t];
    EXPECT_GT(c[0] * n[0] + c[1] * n[1] + c[2] * n[2], 0.0) << t;
    area += 0.5 * std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  }
  EXPECT_EQ(lo, 10.0);
  EXPECT_EQ(hi, 11.0);
  EXPECT_NEAR(area, 6.0, 1e-9);

  Arrays polyline;
  get(box, 2, polyline);
  EXPECT_EQ(polyline.err, 1);
  EXPECT_EQ(polyline.count, 0u);
  EXPECT_EQ(polyline.vertices, nullptr);
  Arrays assembly;
  get(Assembly(u"0"), 0, assembly);
  EXPECT_EQ(assembly.err, -1);
  EXPECT_EQ(assembly.count, 0u);
}

// The scanline rule as written: every triangle on every row, columns marked
// one by one.
double LiteralProjectedArea(const std::vector<Triangle>& tris, const VantreBBox& box, float resolution,
                            float tolerance) {
  const double ex = double(box.maxX) - box.minX, ey = double(box.maxY) - box.minY;
  const int n = int(std::ceil(resolution * 1000.0));
  const VantreAreaGrid g{box.minX, box.minY, ex, ey, n, tolerance};
  double total = 0;
  for (int r = 0; r <= n; ++r) {
    const double Y = box.minY + (r + 0.5) * ey / n;
    std::vector<bool> marked(n + 2, false);
    for (const Triangle& t : tris) {
      const VantreMeshVector c[3] = {{t[0], t[1], t[2]}, {t[3], t[4], t[5]}, {t[6], t[7], t[8]}};
      if (!(std::fabs(VantreMeshVector::FaceNormal(c[0], c[1], c[2]).z) > tolerance)) continue;
      if (Y < std::min({c[0].y, c[1].y, c[2].y}) || Y > std::max({c[0].y, c[1].y, c[2].y})) continue;
      int lo, hi;
      if (!vantre::ProjectedSpan(c, r, Y, g, lo, hi)) continue;
      for (int col = std::max(lo, 0); col < hi && col <= n; ++col) marked[col] = true;
    }
    for (int col = 0; col < n; ++col) total += marked[col];
  }
  return ex / n * ey / n * total;
}

TEST(ProjectedArea, TheRowSweepGivesTheLiteralScanlines) {
  std::vector<Triangle> mesh = BoxTriangles({0, 0, 0}, {3, 2, 1});
  for (int i = 0; i < 40; ++i) {  // a fan of slivers and a few overlapping triangles
    const float a = 0.15f * i, b = a + 0.1f;
    mesh.push_back({1.5f, 1.0f, 0.5f, 1.5f + 1.4f * std::cos(a), 1.0f + 0.9f * std::sin(a), 0.7f,
                    1.5f + 1.4f * std::cos(b), 1.0f + 0.9f * std::sin(b), 0.2f});
  }
  mesh.push_back({0, 0, 0, 3, 0, 0, 3, 0, 1});  // vertical: never counted
  std::vector<VantreMeshVector> corners;
  VantreBBox box;
  for (const Triangle& t : mesh)
    for (int k = 0; k < 3; ++k) {
      corners.emplace_back(t[3 * k], t[3 * k + 1], t[3 * k + 2]);
      box.AddPoint(t[3 * k], t[3 * k + 1], t[3 * k + 2]);
    }
  for (float resolution : {0.05f, 0.2f}) {
    const double literal = LiteralProjectedArea(mesh, box, resolution, 1e-6f);
    EXPECT_EQ(vantre::ProjectedAreaXY(corners, box, resolution, 1e-6f), literal) << resolution;
    EXPECT_NEAR(literal, 6.0, 0.6) << resolution;
  }
}

TEST_F(MeasuresTest, ProjectedAreaOfATable) {
  struct Case {
    const char* what;
    std::vector<Triangle> mesh;
    double area, tolerance;
  };
  const Case cases[] = {
      {"flat unit square", {{0, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 0, 0, 1, 1, 0, 0, 1, 0}}, 1.0, 0.003},
      {"vertical square", {{0, 0, 0, 0, 1, 0, 0, 1, 1}, {0, 0, 0, 0, 1, 1, 0, 0, 1}}, 0.0, 0.0},
      {"10 x 10 x 10 box", BoxTriangles({0, 0, 0}, {10, 10, 10}), 100.0, 0.3},
  };
  for (const Case& c : cases) {
    sg->ResetSceneGraph();
    VantrePart* part = PartOf(sg->FindNode(MeshInstance(c.mesh)));
    ASSERT_NE(part, nullptr);
    EXPECT_NEAR(part->ProjectedSurfaceXY(), c.area, c.tolerance) << c.what;
  }
}

}  // namespace
