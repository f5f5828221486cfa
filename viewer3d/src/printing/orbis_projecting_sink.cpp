/*
 * Moves polyline points and label positions from world to host coordinates and passes them on to a
 * printing engine. The constructor asks the engine for both callback interfaces, and a method
 * whose interface was not obtained answers with an error. Project reads the renderer's current
 * world at each call, so that world must be set up before the scan starts and stay unchanged
 * during it.
 */
#include "viewer3d/src/printing/orbis_projecting_sink.h"

#include <new>
#include <vector>

OrbisProjectingSink::OrbisProjectingSink(IKSGraphics* renderer, IUnknown* engine,
                                         const orbis3d::HostMapping& mapping)
    : renderer_(renderer), mapping_(mapping) {
  if (engine) {
    engine->QueryInterface(IID_IVel_VectorCallback, engine_.PutVoid());
    engine->QueryInterface(IID_IVel_VectorCallback2, engine2_.PutVoid());
  }
}

void OrbisProjectingSink::Project(const double* world, double* host) const {
  double sx = 0, sy = 0, sz = 0;
  renderer_->GetScreenCoordinates(world[0], world[1], world[2], &sx, &sy, &sz);
  orbis3d::MapToHost(mapping_, sx, sy, host[0], host[1]);
  host[2] = sz;
}

HRESULT OrbisProjectingSink::AddPolyline(int pointCount, const double* points, const double* colour, int lineStyle,
                                         int lineWidth) {
  if (!engine_) return E_FAIL;
  // An empty polyline, or one that cannot be projected, still reaches the engine, as zero points.
  if (pointCount <= 0 || !points || !renderer_) return engine_->AddPolyline(0, nullptr, colour, lineStyle, lineWidth);
  std::vector<double> host;
  // An exception must not cross a COM method, so it becomes a result code.
  try {
    host.resize(static_cast<size_t>(pointCount) * 3);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  for (size_t i = 0; i < static_cast<size_t>(pointCount); ++i) Project(points + 3 * i, host.data() + 3 * i);
  return engine_->AddPolyline(pointCount, host.data(), colour, lineStyle, lineWidth);
}

HRESULT OrbisProjectingSink::AddText(const WCHAR* text, const WCHAR* faceName, int height, const double* position) {
  if (!engine_) return E_FAIL;
  double host[3] = {0, 0, 0};
  // A null position stays null for the engine; without a renderer a given one becomes 0, 0, 0.
  if (position && renderer_) Project(position, host);
  return engine_->AddText(text, faceName, height, position ? host : nullptr);
}

HRESULT OrbisProjectingSink::SetScale(float scale) { return engine_ ? engine_->SetScale(scale) : E_FAIL; }

HRESULT OrbisProjectingSink::AddTextWithFont(const WCHAR* text, const LOGFONTW* font, const double* position) {
  if (!engine2_) return E_NOINTERFACE;
  double host[3] = {0, 0, 0};
  if (position && renderer_) Project(position, host);
  return engine2_->AddTextWithFont(text, font, position ? host : nullptr);
}
