// VantreTriangle: one triangle of a mesh while the mesh has its
// connectivity. Corners name a vertex index and a normal-table index;
// neighbour e lies across edge e (corner e to corner (e + 1) mod 3) and is a
// position in the mesh's triangle vector, kNoTriangle on a border edge.
// Links are always set in pairs, so adjacency stays symmetric.
//
//   VantreTriangle a, b;
//   if (VantreTriangle::LinkNeighbour(tris, ia, ib)) ...   // shared edge
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

class VantreNormalTable;
class VantreMeshVector;
class VantreAngleLimit;

class VantreTriangle {
 public:
  static constexpr uint32_t kNoTriangle = 0xFFFFFFFFu;
  static constexpr uint32_t kNoColour = 0xFFFFFFFFu;

  enum Flag : uint8_t {
    kVisited = 0x01,
    kSmoothEdge0 = 0x02,  // kSmoothEdge0 << e for edge e
    kLinked = 0x10,
    kCornerNormal0 = 0x20,  // kCornerNormal0 << i for corner i
    kAllCornerNormals = 0xE0,
  };
  static constexpr uint8_t kOwnNormals = 0x01;  // bit of ownNormals

  uint32_t vertex[3] = {0, 1, 2};
  uint32_t normal[3] = {0, 0, 0};
  uint32_t neighbour[3] = {kNoTriangle, kNoTriangle, kNoTriangle};
  uint8_t flags = 0;
  uint8_t ownNormals = 0;
  // Index of this triangle's three corner colours in the mesh's colour
  // array, or kNoColour: colours travel with the triangle, not its position.
  uint32_t colour = kNoColour;

  bool Has(uint8_t flag) const { return (flags & flag) != 0; }
  bool IsSmoothEdge(int e) const { return (flags & (kSmoothEdge0 << e)) != 0; }
  void SetSmoothEdge(int e, bool smooth);
  bool HasFreeSlot() const;
  bool IsDegenerate() const;
  // The edge whose neighbour is t, or -1.
  int EdgeTo(uint32_t t) const;
  // The corner that holds vertex v, or -1.
  int CornerOf(uint32_t v) const;

  // Links triangles a and b across the edge named by the first two corners
  // of a whose vertices occur in b; false when they share fewer than two
  // vertices, either slot is taken, or either triangle is degenerate.
  static bool LinkNeighbour(std::vector<VantreTriangle>& tris, uint32_t a, uint32_t b);
  // Reverses triangle t: corners 1 and 2, neighbours 0 and 2 and their
  // smooth flags swap; each corner normal is negated and re-entered.
  static void Flip(std::vector<VantreTriangle>& tris, uint32_t t, VantreNormalTable& table);
  // Sets or clears the smooth bit of each edge of t from the corner-normal
  // angle across it (below threshold) and the face angle (at most 50).
  static void ClassifyEdges(std::vector<VantreTriangle>& tris, uint32_t t, const VantreAngleLimit& threshold,
                            const std::vector<VantreMeshVector>& vertices, const VantreNormalTable& table);
  // The same with every triangle's face normal given (faces[u] for tris[u]).
  static void ClassifyEdgesByFaces(std::vector<VantreTriangle>& tris, uint32_t t, const VantreAngleLimit& threshold,
                                   std::span<const VantreMeshVector> faces, const VantreNormalTable& table);

  void RemapNormals(const std::map<uint32_t, uint32_t>& map);
  void RebaseNormals(uint32_t offset);
};
