// OrbisProjectingSink: the kernel's scan of the scene hands its polylines
// and labels in world coordinates; a vector printing engine wants them in
// the host's device pixels. This sink stands between the two: each point
// goes through the renderer's current world (IKSGraphics::GetScreenCoordinates,
// window pixels from the bottom left), is turned to y downwards in the
// control's window, then placed on the host's rectangle at the zoom, and
// handed on to the engine. The markup graph's scan projects itself and
// reaches the engine directly.
//
//   orbis3d::HostMapping mapping{windowHeight, bounds.left, bounds.top, zoomX, zoomY};
//   auto sink = ks::MakeComObject<OrbisProjectingSink>(renderer, engine.Get(), mapping);
//   scene->DrawScene(1.0, sink->Identity());   // after the viewport's world is set up
#pragma once

#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "renderer/iks_graphics.h"
#include "viewer3d/ivel_vector_callback.h"

namespace orbis3d {

// The control's window (height in pixels) onto the host's rectangle: its
// top-left corner and the zoom of each axis.
struct HostMapping {
  double windowHeight = 0;
  double left = 0, top = 0;
  double zoomX = 1, zoomY = 1;
};

// A window point of GetScreenCoordinates (y up) in host device pixels.
inline void MapToHost(const HostMapping& m, double windowX, double windowY, double& hostX, double& hostY) {
  hostX = m.left + windowX * m.zoomX;
  hostY = m.top + (m.windowHeight - windowY) * m.zoomY;
}

}  // namespace orbis3d

class OrbisProjectingSink final
    : public ks::ComObject<OrbisProjectingSink, IVel_VectorCallback, IVel_VectorCallback2> {
 public:
  // `engine` receives what is projected; it is held for the sink's life.
  OrbisProjectingSink(IKSGraphics* renderer, IUnknown* engine, const orbis3d::HostMapping& mapping);

  HRESULT STDMETHODCALLTYPE AddPolyline(int pointCount, const double* points, const double* colour, int lineStyle,
                                        int lineWidth) override;
  HRESULT STDMETHODCALLTYPE AddText(const WCHAR* text, const WCHAR* faceName, int height,
                                    const double* position) override;
  HRESULT STDMETHODCALLTYPE SetScale(float scale) override;
  HRESULT STDMETHODCALLTYPE AddTextWithFont(const WCHAR* text, const LOGFONTW* font, const double* position) override;

 private:
  // World x, y, z to host x, y and the window depth.
  void Project(const double* world, double* host) const;

  ks::ComPtr<IKSGraphics> renderer_;
  ks::ComPtr<IVel_VectorCallback> engine_;
  ks::ComPtr<IVel_VectorCallback2> engine2_;
  orbis3d::HostMapping mapping_;
};
