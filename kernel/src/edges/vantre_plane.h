// VantrePlane: the plane a x + b y + c z + d = 0 of an edge chain, with a
// valid byte; the empty plane (everything 0) stands for "no plane".
//
//   VantrePlane p = VantrePlane::FromPointAndDirections(q, e, d);
//   if (p.valid) p.Distance(point);
#pragma once

#include <cstdint>

#include "kernel/src/math/vantre_vector.h"

class VantreMatrix;

struct VantrePlane {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 0.0f;
  uint8_t valid = 0;

  // The plane through p spanned by the directions e and d (normal
  // normalize(e x d)); the empty plane when they lie within 0.01 degrees of
  // parallel or antiparallel.
  static VantrePlane FromPointAndDirections(const VantreVector& p, const VantreVector& e, const VantreVector& d);
  // Signed value a x + b y + c z + d (the distance for a unit normal).
  double Evaluate(const VantreVector& p) const;
  // The plane carried by the matrix half of m (row-vector convention); the
  // empty plane stays empty.
  VantrePlane Transformed(const VantreMatrix& m) const;
};
