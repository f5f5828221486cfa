// Triangle strips from the adjacency, and the render arrays built from them.
//
// A strip of P pairs holds P - 2 triangles; even positions keep the winding
// of their pairs, odd ones reverse it. Strips grow only across smooth edges
// and stop at kMaxStripPairs, the largest count the native record's u16 can
// carry; the triangles past that point start strips of their own.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "kernel/mesh/vantre_tri_mesh_data.h"

namespace {

constexpr uint32_t kNoStripTriangle = VantreTriangle::kNoTriangle;

int Previous(int e) { return (e + 2) % 3; }

// Walks from t across edge over smooth edges, turning alternately; returns
// the number of steps.
int WalkRun(std::vector<VantreTriangle>& tris, uint32_t t, int edge, bool turnPrevious,
               std::vector<uint32_t>& marked) {
  int steps = 0;
  uint32_t current = t;
  for (;;) {
    const uint32_t n = tris[current].neighbour[edge];
    if (n == kNoStripTriangle || tris[n].Has(VantreTriangle::kVisited) || !tris[current].IsSmoothEdge(edge)) return steps;
    tris[n].flags |= VantreTriangle::kVisited;
    marked.push_back(n);
    const int j = tris[n].EdgeTo(current);
    edge = turnPrevious ? Previous(j) : (j + 1) % 3;
    turnPrevious = !turnPrevious;
    ++steps;
    if (tris[n].neighbour[edge] == kNoStripTriangle) return steps;
    current = n;
  }
}

VantreStripPair PairOf(const VantreTriangle& t, int corner) { return {t.vertex[corner], t.normal[corner]}; }

}  // namespace

int VantreTriMeshData::LongestSmoothRun(uint32_t t, std::vector<uint32_t>& marked) {
  int best = 0, bestRun = -1;
  for (int k = 0; k < 3; ++k) {
    marked.assign(1, t);
    triangles_[t].flags |= VantreTriangle::kVisited;
    int run = 1 + WalkRun(triangles_, t, k, true, marked);
    const int back = WalkRun(triangles_, t, Previous(k), false, marked);
    run += back;
    if (back >= 1) run -= 1;  // an odd backward run loses one triangle
    for (uint32_t m : marked) triangles_[m].flags &= static_cast<uint8_t>(~VantreTriangle::kVisited);
    if (run > bestRun) {
      bestRun = run;
      best = k;
    }
  }
  return best;
}

std::span<const VantreStripPair> VantreTriMeshData::Strip(size_t s) const {
  return {stripPairs_.data() + stripStart_[s], stripPairs_.data() + stripStart_[s + 1]};
}

void VantreTriMeshData::AppendStrip(const std::vector<VantreStripPair>& front,
                                    const std::vector<VantreStripPair>& back) {
  stripPairs_.insert(stripPairs_.end(), front.rbegin(), front.rend());
  stripPairs_.insert(stripPairs_.end(), back.begin(), back.end());
  stripStart_.push_back(static_cast<uint32_t>(stripPairs_.size()));
}

void VantreTriMeshData::Stripify() {
  EnsureConnectivity();
  stripPairs_.clear();
  stripStart_.assign(1, 0);
  stripPairs_.reserve(triangles_.size() + 2);
  const bool coloured = !cornerColours_.empty();
  std::vector<uint32_t> stripSources;  // source triangle of each strip triangle, in strip order
  std::vector<VantreStripPair> front, strip;
  // Kept across strips, so that their buffers are allocated only while
  // the longest strip grows.
  std::vector<uint32_t> frontSources, backSources, marked;
  const size_t longest = std::min<size_t>(triangles_.size() + 2, kMaxStripPairs);
  for (auto* v : {&front, &strip}) v->reserve(longest);
  for (auto* v : {&frontSources, &backSources, &marked}) v->reserve(longest);
  for (uint32_t t = 0; t < triangles_.size(); ++t) {
    if (triangles_[t].Has(VantreTriangle::kVisited)) continue;
    const int f = LongestSmoothRun(t, marked);
    triangles_[t].flags |= VantreTriangle::kVisited;
    const int s = Previous(f);
    strip.assign({PairOf(triangles_[t], s), PairOf(triangles_[t], (s + 1) % 3), PairOf(triangles_[t], (s + 2) % 3)});
    backSources.assign(1, t);

    uint32_t current = t;
    for (int x = f, p = 0; strip.size() < kMaxStripPairs; p = 1 - p) {
      const uint32_t e = triangles_[current].neighbour[x];
      if (e == kNoStripTriangle || triangles_[e].Has(VantreTriangle::kVisited) || !triangles_[current].IsSmoothEdge(x)) break;
      triangles_[e].flags |= VantreTriangle::kVisited;
      const int i = triangles_[e].EdgeTo(current);
      strip.push_back(PairOf(triangles_[e], (i + 2) % 3));
      backSources.push_back(e);
      x = p == 1 ? (i + 1) % 3 : (i + 2) % 3;
      current = e;
    }

    front.clear();
    frontSources.clear();
    current = t;
    for (int y = s, q = 0; strip.size() + front.size() < kMaxStripPairs; q = 1 - q) {
      const uint32_t g = triangles_[current].neighbour[y];
      if (g == kNoStripTriangle || triangles_[g].Has(VantreTriangle::kVisited) || !triangles_[current].IsSmoothEdge(y)) break;
      triangles_[g].flags |= VantreTriangle::kVisited;
      const int i = triangles_[g].EdgeTo(current);
      front.push_back(PairOf(triangles_[g], (i + 2) % 3));
      frontSources.push_back(g);
      y = q == 0 ? (i + 1) % 3 : (i + 2) % 3;
      current = g;
    }
    // An odd count in front would reverse the winding of every triangle:
    // the last one reached backwards goes back to the pool.
    if (front.size() % 2 == 1) {
      triangles_[frontSources.back()].flags &= static_cast<uint8_t>(~VantreTriangle::kVisited);
      front.pop_back();
      frontSources.pop_back();
    }
    AppendStrip(front, strip);
    if (coloured) {
      stripSources.insert(stripSources.end(), frontSources.rbegin(), frontSources.rend());
      stripSources.insert(stripSources.end(), backSources.begin(), backSources.end());
    }
  }
  ClearFlag(VantreTriangle::kVisited);
  stripsBuilt_ = true;
  if (coloured) RelayColours(stripSources);
}

void VantreTriMeshData::RelayColours(const std::vector<uint32_t>& stripSources) {
  // The strip triangles become the triangle list when it is rebuilt, with
  // their corners in strip order: lay the colours out the same way, each
  // corner taking the colour its source triangle gave that vertex.
  std::vector<uint32_t> colours(3 * stripSources.size(), 0);
  size_t k = 0;
  for (size_t s = 0; s + 1 < stripStart_.size(); ++s) {
    const std::span<const VantreStripPair> strip = Strip(s);
    uint32_t work[3] = {strip[0].vertex, strip[1].vertex, 0};
    for (size_t m = 2; m < strip.size(); ++m, ++k) {
      work[2] = strip[m].vertex;
      const VantreTriangle& source = triangles_[stripSources[k]];
      if (source.colour != VantreTriangle::kNoColour)
        for (int c = 0; c < 3; ++c) colours[3 * k + c] = cornerColours_[3 * source.colour + source.CornerOf(work[c])];
      work[(m - 2) % 2 == 0 ? 0 : 1] = strip[m].vertex;
    }
  }
  cornerColours_ = std::move(colours);
  // The list is now out of step with the colours: drop it, so that it is
  // rebuilt from the strips in the colours' order when next needed.
  const bool wasBuilding = building_;
  building_ = false;
  ReleaseConnectivity();
  building_ = wasBuilding;
}

const uint32_t* VantreTriMeshData::TriangleColours(uint32_t t) const {
  if (t >= triangles_.size() || triangles_[t].colour == VantreTriangle::kNoColour) return nullptr;
  const size_t base = 3ull * triangles_[t].colour;
  return base + 3 <= cornerColours_.size() ? cornerColours_.data() + base : nullptr;
}

int VantreTriMeshData::GetRenderVertexCount() {
  if (!stripsBuilt_) Stripify();
  return static_cast<int>(stripPairs_.size());
}

size_t VantreTriMeshData::GetRenderIndexCount() {
  if (!stripsBuilt_) Stripify();
  size_t triangles = 0;
  for (size_t s = 0; s + 1 < stripStart_.size(); ++s) triangles += std::max<size_t>(Strip(s).size(), 2) - 2;
  return 3 * triangles;
}

void VantreTriMeshData::FillRenderArrays(std::span<float> positions, std::span<float> normals, size_t& running,
                                         std::span<int32_t> indices, size_t& indexRunning) {
  if (!stripsBuilt_) Stripify();
  const size_t needed = running + 3 * stripPairs_.size();
  if (positions.size() < needed || normals.size() < needed)
    throw std::out_of_range("render arrays hold " + std::to_string(std::min(positions.size(), normals.size())) +
                            " floats, " + std::to_string(needed) + " needed");
  const size_t indicesNeeded = indexRunning + GetRenderIndexCount();
  if (indices.size() < indicesNeeded)
    throw std::out_of_range("index array holds " + std::to_string(indices.size()) + " entries, " +
                            std::to_string(indicesNeeded) + " needed");
  vertexToBuffer_.assign(vertices_.size(), -1);
  int32_t* index = indices.data() + indexRunning;
  const auto& table = table_->Normals();
  for (size_t s = 0; s + 1 < stripStart_.size(); ++s) {
    bool odd = false;
    size_t inStrip = 0;
    for (const VantreStripPair& pair : Strip(s)) {
      if (pair.vertex >= vertices_.size() || pair.normal >= table.size())
        throw std::out_of_range("strip pair (" + std::to_string(pair.vertex) + ", " + std::to_string(pair.normal) +
                                ") outside the vertex array or normal table");
      const VantreMeshVector& v = vertices_[pair.vertex];
      const VantreMeshVector& n = table[pair.normal];
      positions[running] = v.x, positions[running + 1] = v.y, positions[running + 2] = v.z;
      normals[running] = n.x, normals[running + 1] = n.y, normals[running + 2] = n.z;
      const int32_t a = static_cast<int32_t>(running / 3);
      running += 3;
      vertexToBuffer_[pair.vertex] = a;
      if (++inStrip < 3) continue;
      index[0] = odd ? a - 1 : a - 2;
      index[1] = odd ? a - 2 : a - 1;
      index[2] = a;
      index += 3;
      odd = !odd;
    }
  }
  indexRunning = static_cast<size_t>(index - indices.data());
}
