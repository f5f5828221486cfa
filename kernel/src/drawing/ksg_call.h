// Renderer calls of the kernel. The kernel draws only through the
// IKSGraphics its caller handed over; a call that fails raises VelComError
// carrying the renderer's HRESULT and IID_IKSGraphics, which the drawing
// entry point of the scene catches and returns.
//
//   Ksg(r.SetPointSize(2.0f));
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "renderer/iks_graphics.h"
#include "utility/vel_com_error.h"

namespace vantre {

inline void Ksg(HRESULT hr) {
  if (FAILED(hr)) throw VelComError(hr, IID_IKSGraphics);
}

// A missing renderer is the same kind of failure, with E_POINTER.
inline IKSGraphics& KsgRenderer(IKSGraphics* r) {
  if (!r) throw VelComError(E_POINTER, IID_IKSGraphics);
  return *r;
}

// A packed colour 0x00BBGGRR as renderer floats (each byte / 255).
struct KsgColour {
  float r, g, b;
};
inline KsgColour Unpack(uint32_t c) {
  return {static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
          static_cast<float>((c >> 16) & 0xFF) / 255.0f};
}

// Diagonal in x and y of the screen box around the eight corners of a box
// projected through the renderer's current matrices.
template <class Box>
double ScreenDiagonal(IKSGraphics& r, const Box& box) {
  double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
  for (int corner = 0; corner < 8; ++corner) {
    double sx = 0, sy = 0, sz = 0;
    Ksg(r.GetScreenCoordinates((corner & 1) ? box.maxX : box.minX, (corner & 2) ? box.maxY : box.minY,
                               (corner & 4) ? box.maxZ : box.minZ, &sx, &sy, &sz));
    minX = std::min(minX, sx), maxX = std::max(maxX, sx);
    minY = std::min(minY, sy), maxY = std::max(maxY, sy);
  }
  return std::hypot(maxX - minX, maxY - minY);
}

// Pushes the matrix (16 values as f32, row after row) on the model-view
// stack and pops it at the end of the scope; nothing for a null matrix.
// The pop is skipped while an exception unwinds: the frame is abandoned.
class KsgMatrixBracket {
 public:
  KsgMatrixBracket(IKSGraphics& r, const double* m) : r_(r), pushed_(m != nullptr) {
    if (!m) return;
    float f[16];
    for (int i = 0; i < 16; ++i) f[i] = static_cast<float>(m[i]);
    Ksg(r_.PushMatrix(KSG_MODELVIEW, f));
  }
  // Pops explicitly so that a failing pop is raised, not swallowed.
  void Close() {
    if (pushed_) {
      pushed_ = false;
      Ksg(r_.PopMatrix(KSG_MODELVIEW));
    }
  }
  ~KsgMatrixBracket() = default;
  KsgMatrixBracket(const KsgMatrixBracket&) = delete;
  KsgMatrixBracket& operator=(const KsgMatrixBracket&) = delete;

 private:
  IKSGraphics& r_;
  bool pushed_;
};

}  // namespace vantre
