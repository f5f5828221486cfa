// The 3D viewer control's vector printing sink: its print engine collects
// 2D polylines and texts from the kernel's and the markup graph's scans of
// the view and draws them on the printer or metafile page. Only the
// interfaces live here until the control is built; it implements them.
//
//   IVel_VectorCallback* sink = nullptr;
//   engine->QueryInterface(IID_IVel_VectorCallback, reinterpret_cast<void**>(&sink));
//   const double points[6] = {0, 0, 0, 1, 1, 0}, black[3] = {};
//   sink->AddPolyline(2, points, black, 0, 1);   // style 0 solid, width 1
//   sink->Release();
#pragma once

#include "platform/com/guid.h"
#include "platform/com/unknown.h"

struct LOGFONTW;

struct IVel_VectorCallback : IUnknown {
  // pointCount points of x, y, z; colour red, green, blue in 0..1; line
  // style 1 dashed, 2 dash-dot, any other value solid; width in device units.
  virtual HRESULT STDMETHODCALLTYPE AddPolyline(int pointCount, const double* points, const double* colour,
                                                int lineStyle, int lineWidth) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddText(const WCHAR* text, const WCHAR* faceName, int height,
                                            const double* position) = 0;
  // Recorded for the page; drawing does not use it. (The engine's own
  // destructor follows in its table: callers end it with Release only.)
  virtual HRESULT STDMETHODCALLTYPE SetScale(float scale) = 0;

 protected:
  ~IVel_VectorCallback() = default;
};
KS_DECLARE_IID(IVel_VectorCallback, "{49EBF4FE-C61E-4572-A781-8B32A9FEF4FB}");
inline constexpr IID IID_IVel_VectorCallback = ks::IidOf<IVel_VectorCallback>();

struct IVel_VectorCallback2 : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddTextWithFont(const WCHAR* text, const LOGFONTW* font,
                                                    const double* position) = 0;

 protected:
  ~IVel_VectorCallback2() = default;
};
KS_DECLARE_IID(IVel_VectorCallback2, "{E2A56126-86B9-4C2F-9204-8A608A217F0C}");
inline constexpr IID IID_IVel_VectorCallback2 = ks::IidOf<IVel_VectorCallback2>();
