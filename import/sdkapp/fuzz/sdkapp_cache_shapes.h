// The drawables the 2D cache fuzz target pages out and its seed writer
// writes blocks of: an input's first byte picks the drawable (bit 0: a
// polygon, else a polyline maker of two pen groups), the bytes after it
// are the cache file the drawable paged out to, its block at offset 0.
#pragma once

#include "import/sdkapp/src/model/model_server.h"

namespace sdkapp::fuzz {

inline ks::ComPtr<KS_PolyLineMaker> MakeCacheMaker() {
  ks::ComPtr<KS_PolyLineMaker> m = ks::MakeComObject<KS_PolyLineMaker>();
  m->AddElement(1, 0, 0, 2, Dotted, 1, 1, 2, 2);
  m->AddElement(1, 0, 0, 2, Dotted, 2, 2, 3, 1);
  m->AddElement(0, 1, 0, 3, Solid, 5, 5, 6, 6);
  return m;
}

inline ks::ComPtr<KS_Polygon2D> MakeCachePolygon() {
  ks::ComPtr<KS_Polygon2D> p = ks::MakeComObject<KS_Polygon2D>();
  _KS_PointStruct points[] = {{1.5, 2, 3}, {-4, 5.25, 6}, {7, 8, 9.75}, {1.5, 2, 3}};
  p->SetPoints(points, 4);
  return p;
}

}  // namespace sdkapp::fuzz
