// Vel_VecPrintingEngine: the vector printing sink of the control. The
// kernel's and the markup graph's scans hand it the visible geometry as 2D
// polylines and text labels in device pixels (IVel_VectorCallback); Flush
// draws them with GDI pens, fonts and text into a printer or metafile DC,
// every polyline first, then every label.
//
//   ks::ComPtr<Vel_VecPrintingEngine> engine = ks::MakeComObject<Vel_VecPrintingEngine>();
//   engine->SetTargetDC(printerDc);
//   engine->SetBlackAndWhite(true);
//   scene->ScanGraphicData(engine->Identity(), ...);
//   engine->SetScale(scale);
//   engine->Flush(nullptr);
//
// The lists stay filled: a second flush draws everything again. Colour
// components are clamped to 0..1 before they become 0..255 (NaN gives 0).
// The scale is recorded only: coordinates are drawn as emitted.
#pragma once

#include <vector>

#include "platform/com/comobject.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/handles.h"
#include "viewer3d/ivel_vector_callback.h"

namespace orbis3d {

struct VelVecPolyline {
  std::vector<double> points;  // x, y, z each
  int lineStyle = 0;           // 1 dashed, 2 dash-dot, else solid
  int lineWidth = 1;
  double colour[3] = {0, 0, 0};
};

struct VelVecText {
  static constexpr size_t kMaxLength = 4095;
  ks::wstring text;
  LOGFONTW font{};
  double position[3] = {0, 0, 0};
};

}  // namespace orbis3d

class Vel_VecPrintingEngine final
    : public ks::ComObject<Vel_VecPrintingEngine, IVel_VectorCallback, IVel_VectorCallback2> {
 public:
  HRESULT STDMETHODCALLTYPE AddPolyline(int pointCount, const double* points, const double* colour, int lineStyle,
                                        int lineWidth) override;
  HRESULT STDMETHODCALLTYPE AddText(const WCHAR* text, const WCHAR* faceName, int height,
                                    const double* position) override;
  HRESULT STDMETHODCALLTYPE SetScale(float scale) override;
  HRESULT STDMETHODCALLTYPE AddTextWithFont(const WCHAR* text, const LOGFONTW* font, const double* position) override;

  void SetTargetDC(HDC dc) { target_ = dc; }
  void SetBlackAndWhite(bool value) { blackAndWhite_ = value; }
  // Draws into `dc`, or the target when null; nothing without either.
  void Flush(HDC dc);

  float Scale() const { return scale_; }
  int PolylineCount() const { return polylineCount_; }
  const std::vector<orbis3d::VelVecText>& Texts() const { return texts_; }

 private:
  void DrawPolyline(HDC dc, const orbis3d::VelVecPolyline& line) const;
  void DrawLabel(HDC dc, const orbis3d::VelVecText& label) const;

  HDC target_ = nullptr;
  std::vector<orbis3d::VelVecPolyline> polylines_;
  std::vector<orbis3d::VelVecText> texts_;
  float scale_ = -1.0f;
  int polylineCount_ = 0;
  bool blackAndWhite_ = false;
};
