/*
 * Narrows a mesh pick to the few vertices or triangles that may be hit. Each query first brings
 * its tree up to date, then walks it with a box test widened for rounding, and sorts the item
 * numbers found. Ray picks use a slab test in mesh coordinates; screen picks share Window, which
 * projects box corners. Since a query may rebuild a tree, two of them must not run on one index at
 * the same time.
 */
#include "kernel/src/picking/vantre_mesh_pick_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Relative room for rounding in the tests below: far more than the few
// float roundings between a vertex and its screen position or a ray and
// its hit, so the trees stay conservative.
constexpr double kRoom = 1e-5;

size_t PairCount(const VantreTriMeshData& data) {
  size_t n = 0;
  for (size_t s = 0; s < data.StripCount(); ++s) n += data.Strip(s).size();
  return n;
}

float Extent(const VantreTriMeshData& data) {
  float e = 0.0f;
  for (const VantreMeshVector& v : data.Vertices())
    e = std::max({e, std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
  return e;
}

}  // namespace

void VantreMeshPickIndex::EnsureTriangles(const VantreTriMeshData& data) {
  const size_t pairs = PairCount(data);
  // Only counts are compared, so moved vertices go unnoticed here; the owner has to drop the index
  // when geometry changes. A mesh without strip triangles keeps an empty tree and passes through
  // the build each time.
  if (!triangles_.empty() && pairs == pairCount_ && data.Vertices().size() == vertexCount_ &&
      stripFirst_.size() == data.StripCount())
    return;
  const auto& v = data.Vertices();
  std::vector<VantreItemBox> boxes;
  stripFirst_.assign(data.StripCount(), 0);
  for (size_t s = 0; s < data.StripCount(); ++s) {
    stripFirst_[s] = static_cast<uint32_t>(boxes.size());
    const auto strip = data.Strip(s);
    // A strip of n entries gives n - 2 triangles, and one shorter than three gives none.
    // Degenerate triangles get a box too, because the item number must stay the position in strip
    // order that Corners decodes.
    for (size_t k = 2; k < strip.size(); ++k) {
      VantreItemBox b;
      const VantreMeshVector* p[3] = {&v[strip[k - 2].vertex], &v[strip[k - 1].vertex], &v[strip[k].vertex]};
      for (int a = 0; a < 3; ++a) {
        // Reads x, y and z as three floats in a row, so the vertex type must keep them adjacent
        // and in that order.
        const float c0 = (&p[0]->x)[a], c1 = (&p[1]->x)[a], c2 = (&p[2]->x)[a];
        b.lo[a] = std::min({c0, c1, c2});
        b.hi[a] = std::max({c0, c1, c2});
      }
      boxes.push_back(b);
    }
  }
  triangles_.Build(boxes);
  pairCount_ = pairs;
  vertexCount_ = v.size();
  extent_ = Extent(data);
  // A vertex tree of another size belongs to earlier geometry; it is dropped here and built again
  // by the next vertex query.
  if (!vertices_.empty() && vertices_.ItemCount() != v.size()) vertices_ = VantreBoxTree();
}

void VantreMeshPickIndex::EnsureVertices(const VantreTriMeshData& data) {
  const auto& v = data.Vertices();
  if (!vertices_.empty() && vertices_.ItemCount() == v.size()) return;
  std::vector<VantreItemBox> boxes(v.size());
  // A vertex is a box of zero size; the room for error is added by the query.
  for (size_t i = 0; i < v.size(); ++i) boxes[i] = {{v[i].x, v[i].y, v[i].z}, {v[i].x, v[i].y, v[i].z}};
  vertices_.Build(boxes);
  extent_ = Extent(data);
}

// Needs stripFirst_ as LineTriangles left it for the same data, and a t from that query; numbers
// from WindowTriangles count list triangles and do not fit. Strips of 5, 2 and 4 entries start at
// 0, 3 and 3, so t = 4 falls in the third strip with k = 3 and yields its entries 2, 1, 3.
void VantreMeshPickIndex::Corners(const VantreTriMeshData& data, uint32_t t, VantreStripPair c[3]) const {
  // The last strip starting at or before t (strips without triangles share
  // their first position with the next one).
  const size_t s = static_cast<size_t>(std::upper_bound(stripFirst_.begin(), stripFirst_.end(), t) -
                                       stripFirst_.begin()) - 1;
  const auto strip = data.Strip(s);
  const size_t k = t - stripFirst_[s] + 2;
  // The strip walk's corner order: (k-2, k-1, k) at even k, (k-1, k-2, k) at odd.
  c[0] = strip[k % 2 == 0 ? k - 2 : k - 1];
  c[1] = strip[k % 2 == 0 ? k - 1 : k - 2];
  c[2] = strip[k];
}

std::vector<uint32_t> VantreMeshPickIndex::LineTriangles(const VantreTriMeshData& data, const VantreVector& eye,
                                                         const VantreVector& dir, float margin) {
  EnsureTriangles(data);
  const double o[3] = {eye.x, eye.y, eye.z}, d[3] = {dir.x, dir.y, dir.z};
  const double reach = std::max({std::fabs(o[0]), std::fabs(o[1]), std::fabs(o[2])}) + extent_;
  // The room scales with the largest coordinates in play: an eye at 100 and an extent of 50 add
  // 4e-5 * 150 = 0.006 to the margin. The last term keeps it above zero when everything else is
  // zero.
  const double grow = std::fabs(double(margin)) + 4 * kRoom * reach + 1e-30;
  std::vector<uint32_t> out;
  triangles_.Query(
      [&](const VantreItemBox& b) {
        // The range of t inside all slabs so far. It starts unbounded both ways, so triangles
        // behind the eye are returned as well.
        double t0 = -std::numeric_limits<double>::infinity(), t1 = std::numeric_limits<double>::infinity();
        for (int a = 0; a < 3; ++a) {
          const double lo = b.lo[a] - grow, hi = b.hi[a] + grow;
          // A line parallel to this pair of planes is either between them for every t or never;
          // dividing by zero would give no usable range.
          if (d[a] == 0) {
            if (o[a] < lo || o[a] > hi) return false;
            continue;
          }
          double u = (lo - o[a]) / d[a], w = (hi - o[a]) / d[a];
          // A negative direction meets the high plane first.
          if (u > w) std::swap(u, w);
          t0 = std::max(t0, u);
          t1 = std::min(t1, w);
          if (t0 > t1) return false;
        }
        return true;
      },
      out);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<uint32_t> VantreMeshPickIndex::WindowVertices(const VantreTriMeshData& data, const VantreMatrix& world,
                                                          const double* screen, double x, double y,
                                                          float tolerance) {
  EnsureVertices(data);
  return Window(vertices_, world, screen, x, y, tolerance);
}

void VantreMeshPickIndex::EnsureListTriangles(const VantreTriMeshData& data) {
  const auto& tris = data.Triangles();
  const auto& v = data.Vertices();
  // The vertex count is part of the key because the boxes are made from vertex positions. extent_
  // is not refreshed here, as Window does not use it.
  if (!listTriangles_.empty() && listTriangles_.ItemCount() == tris.size() && listVertices_ == v.size()) return;
  std::vector<VantreItemBox> boxes(tris.size());
  for (size_t t = 0; t < tris.size(); ++t) {
    const VantreMeshVector* p[3] = {&v[tris[t].vertex[0]], &v[tris[t].vertex[1]], &v[tris[t].vertex[2]]};
    for (int a = 0; a < 3; ++a) {
      const float c0 = (&p[0]->x)[a], c1 = (&p[1]->x)[a], c2 = (&p[2]->x)[a];
      // The box holds the three edges along with the corners, so one test of it covers every edge
      // of the triangle.
      boxes[t].lo[a] = std::min({c0, c1, c2});
      boxes[t].hi[a] = std::max({c0, c1, c2});
    }
  }
  listTriangles_.Build(boxes);
  listVertices_ = v.size();
}

std::vector<uint32_t> VantreMeshPickIndex::WindowTriangles(const VantreTriMeshData& data, const VantreMatrix& world,
                                                           const double* screen, double x, double y,
                                                           float tolerance) {
  EnsureListTriangles(data);
  return Window(listTriangles_, world, screen, x, y, tolerance);
}

std::vector<uint32_t> VantreMeshPickIndex::Window(const VantreBoxTree& tree, const VantreMatrix& world,
                                                  const double* screen, double x, double y,
                                                  float tolerance) const {
  const double* m = world.m();
  const double* s = screen;
  // Sums of the screen matrix's columns for x, y and w: they bound how far an error in a world
  // coordinate can carry into each. The depth column is not needed.
  const double rx = std::fabs(s[0]) + std::fabs(s[4]) + std::fabs(s[8]);
  const double ry = std::fabs(s[1]) + std::fabs(s[5]) + std::fabs(s[9]);
  const double rw = std::fabs(s[3]) + std::fabs(s[7]) + std::fabs(s[11]);
  const double tol = tolerance;
  // The screen tests run in float around the pick point: room for its size.
  const double pointRoom = kRoom * (std::fabs(x) + std::fabs(y) + 1.0);
  std::vector<uint32_t> out;
  tree.Query(
      [&](const VantreItemBox& b) {
        // The box's corners on screen. With w > 0 at every corner the
        // projection of the box lies inside that of its corners; otherwise
        // the box may hold anything.
        double xlo = HUGE_VAL, xhi = -HUGE_VAL, ylo = HUGE_VAL, yhi = -HUGE_VAL;
        double terms = 0, wterms = 0, worldTerms = 0, wmin = HUGE_VAL, far = 0;
        for (int k = 0; k < 8; ++k) {
          const double p[3] = {(k & 1) ? b.hi[0] : b.lo[0], (k & 2) ? b.hi[1] : b.lo[1], (k & 4) ? b.hi[2] : b.lo[2]};
          double w3[3];
          for (int a = 0; a < 3; ++a) {
            // Row vector times matrix, with the translation in elements 12 to 14; the fourth
            // column is not read, so the world matrix is taken as affine.
            w3[a] = p[0] * m[a] + p[1] * m[4 + a] + p[2] * m[8 + a] + m[12 + a];
            worldTerms = std::max(worldTerms, std::fabs(p[0] * m[a]) + std::fabs(p[1] * m[4 + a]) +
                                                  std::fabs(p[2] * m[8 + a]) + std::fabs(m[12 + a]));
          }
          const auto row = [&](int c, double& abs) {
            // The sum of magnitudes bounds the rounding even where large terms cancel and the
            // result itself is small.
            abs = std::fabs(w3[0] * s[c]) + std::fabs(w3[1] * s[4 + c]) + std::fabs(w3[2] * s[8 + c]) +
                  std::fabs(s[12 + c]);
            return w3[0] * s[c] + w3[1] * s[4 + c] + w3[2] * s[8 + c] + s[12 + c];
          };
          double ax, ay, aw;
          const double X = row(0, ax), Y = row(1, ay), W = row(3, aw);
          // Written as a negation so that a NaN also keeps the box.
          if (!(W > 0)) return true;
          const double xs = X / W, ys = Y / W;
          xlo = std::min(xlo, xs);
          xhi = std::max(xhi, xs);
          ylo = std::min(ylo, ys);
          yhi = std::max(yhi, ys);
          terms = std::max(terms, ax + ay);
          wterms = std::max(wterms, aw);
          wmin = std::min(wmin, W);
          far = std::max(far, std::fabs(xs) + std::fabs(ys));
        }
        // Rounding of the projections, of the float foot and distance of
        // the segment test, and of its end slack (t within 1e-6 of [0, 1]).
        const double room = kRoom * ((terms + far * wterms) + worldTerms * (rx + ry + far * rw)) / wmin +
                            1e-6 * tol + kRoom * far + pointRoom + 2e-6 * ((xhi - xlo) + (yhi - ylo));
        const double reach = tol + room;
        // Keeps boxes that touch the window's edge; with a NaN reach every comparison is false and
        // the box is kept too.
        return !(x < xlo - reach || x > xhi + reach || y < ylo - reach || y > yhi + reach);
      },
      out);
  std::sort(out.begin(), out.end());
  return out;
}

// Counts reserved capacity of the trees and the strip table, not the index object itself.
size_t VantreMeshPickIndex::MemoryBytes() const {
  return vertices_.MemoryBytes() + triangles_.MemoryBytes() + listTriangles_.MemoryBytes() +
         stripFirst_.capacity() * sizeof(uint32_t);
}
