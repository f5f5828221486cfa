// What a pick asks and what it answers, as the tree hands them down: the
// scene fills a VantrePickRequest in world coordinates, every node and
// element reads it unchanged, and each element that hits writes its answer
// into a VantrePickHit of its caller's (the caller keeps the nearest one,
// so outputs of a miss never reach the interface).
//
//   VantrePickRequest q;
//   q.eye = eye;  q.direction = view;  q.screen = trans2Screen;
//   q.x = xScreen;  q.y = yScreen;  q.diagonal = diagonal;
//   VantrePickHit hit;
//   if (element.Pick(VantrePickKind::kEdge, key, q, world, hit)) use(hit.point);
#pragma once

#include <vector>

#include "kernel/src/math/vantre_vector.h"

enum class VantrePickKind {
  kPoint,              // nearest vertex under the pick (no direction)
  kEdge,               // nearest shown edge, refined towards the view ray
  kSurface,            // PickPartInstance: nearest surface hit
  kRay,                // IntersectRay: first surface along the ray
  kSectionPoint,       // a point of the section outline
  kSectionEdge,        // a point on the section outline
  kSegment,            // a straight run of edges and its ends
  kArc,                // a circular run of edges, its centre and points
};

struct VantrePickRequest {
  VantreVector eye;                 // world coordinates
  VantreVector direction;           // view direction or ray (world)
  const double* screen = nullptr;   // 16 doubles, world to screen
  float x = 0.0f;
  float y = 0.0f;
  float diagonal = 1.0f;
  bool wantNormal = false;          // write the normal at a surface hit
};

struct VantrePickHit {
  VantreVector point;
  VantreVector normal;              // kSurface with wantNormal, kRay
  bool hasNormal = false;
  VantreVector start, end;          // kSegment
  VantreVector centre;              // kArc
  // kArc: float block of n points: header n - 0.2, x y z per point, two
  // trailing zeros (3 (n + 1) floats).
  std::vector<float> arc;
};

namespace vantre {

// The arc block for points, in order.
inline std::vector<float> ArcBlock(const std::vector<VantreVector>& points) {
  std::vector<float> block(3 * (points.size() + 1), 0.0f);
  block[0] = static_cast<float>(points.size()) - 0.2f;
  for (size_t i = 0; i < points.size(); ++i) {
    block[1 + 3 * i] = points[i].x;
    block[2 + 3 * i] = points[i].y;
    block[3 + 3 * i] = points[i].z;
  }
  return block;
}

}  // namespace vantre
