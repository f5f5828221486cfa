// What the widgets' tests share: a host that records its announcements, a
// viewport whose matrices map world x, y in [-1, 1] onto 200 x 200 pixels
// (so a world point (x, y, z) lies at pixel (100 + 100 x, 100 + 100 y)),
// and the recording renderer, optionally one that draws smooth points.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "testing/recording_graphics.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/gl/gl_viewport.h"
#include "viewer3d/widgets/ox_widget_host.h"

namespace widget_test {

class RecordingHost : public OX_WidgetHost {
 public:
  std::vector<ks::wstring> actions;
  int sectionOffs = 0;
  void WidgetAction(const WCHAR* text) override { actions.emplace_back(text); }
  void WidgetSectionOff() override { ++sectionOffs; }
  ks::wstring WidgetUnitName() override { return u"mm"; }
  HDC WidgetLabelContext() override { return nullptr; }
};

class SmoothGraphics : public ks::testing::RecordingGraphics {
 public:
  HRESULT STDMETHODCALLTYPE SmoothPointSupported(VARIANT_BOOL* supported) override {
    *supported = VARIANT_TRUE;
    return ks::testing::RecordingGraphics::SmoothPointSupported(supported);
  }
};

// An orthographic viewport of 200 x 200 pixels over [-1, 1] x [-1, 1].
inline void MakeUnitViewport(GL_Viewport& viewport) {
  double* m = viewport.GetModelViewMatrix();
  double* p = viewport.GetProjectionMatrix();
  std::fill(m, m + 16, 0.0);
  std::fill(p, p + 16, 0.0);
  for (int i = 0; i < 4; ++i) m[i * 5] = p[i * 5] = 1.0;
  p[10] = -1.0;  // z toward the viewer
}

inline int Count(const ks::testing::RecordingGraphics& g, const std::string& name, double firstArg) {
  int n = 0;
  for (const ks::testing::KsgCall& c : g.calls) n += c.name == name && !c.args.empty() && c.args[0] == firstArg;
  return n;
}

}  // namespace widget_test
