// GL_MatrixCache: the model-view matrix, projection matrix and viewport a
// renderer last read from its context.
//
// Texts and labels anchor with the values as last captured (by
// StartMarkupTextRendering, BeginDrawLabel or GetScreenCoordinates), so a
// capture always reads the context. GetScreenCoordinates, called eight
// times per draw-list entry by the kernel's size-limited replay, reads
// only when the captured values may no longer hold: reading three
// matrices back from the context on every call costs more than the
// projection itself.
//
// The values hold from a Capture until a renderer member changes a matrix,
// the viewport or the current context; each such member holds a
// GL_MatrixChange for its whole run, which drops them when it returns,
// and a capture on another context never holds. Debug builds compare
// every answer that relies on held values with a fresh read and stop the
// process when they differ: a member that changes a matrix without saying
// so fails the first test that projects after it.
#pragma once

#include "platform/gl/wgl.h"

struct GL_MatrixCache {
  double modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  double projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  int viewport[4] = {0, 0, 0, 0};

  // Reads the three from the current context; they hold from now on.
  void Capture();
  // Captures unless the values still hold for the current context.
  void Ensure() {
    if (!Holds()) Capture();
  }
  // Whether the captured values are those of the current context now.
  bool Holds() const;
  // A matrix, the viewport or the current context may have changed.
  void Drop() { holds = false; }

 private:
  bool holds = false;
  HGLRC context = nullptr;
};

// Drops the cache's values when the member that holds it starts and when it
// returns, however it returns: the member changes (or may change) a matrix, the viewport or
// the current context, also when it restores them before the end.
class GL_MatrixChange {
 public:
  explicit GL_MatrixChange(GL_MatrixCache& cache) : cache(cache) { cache.Drop(); }
  ~GL_MatrixChange() { cache.Drop(); }
  GL_MatrixChange(const GL_MatrixChange&) = delete;
  GL_MatrixChange& operator=(const GL_MatrixChange&) = delete;

 private:
  GL_MatrixCache& cache;
};
