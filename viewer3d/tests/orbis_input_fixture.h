// The 3D control driven by injected input: a started control whose active
// camera looks at the origin from an oblique point, the MouseAction texts
// it fired, and presses, moves and releases through the message loop.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/input.h"
#include "platform/ui/input_state.h"
#include "platform/ui/messages.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace orbis_test {

class OrbisInputFixture : public OrbisFixture {
 protected:
  void SetUp() override {
    OrbisFixture::SetUp();
    ks::ui::ResetInputState();
  }
  void TearDown() override {
    OrbisFixture::TearDown();
    ks::ui::ResetInputState();
  }

  // A started control with the oblique camera, its window focused.
  Orbis* StartInput(const OLECHAR* style = nullptr) {
    Orbis* control = Start(style);
    Pump();
    window_ = WindowOf(control);
    SetFocus(window_);
    PlaceCamera(*control->ActiveViewport()->GetCamera());
    return control;
  }
  static void PlaceCamera(GL_Camera& camera) {
    camera.SetViewType(GL_Camera::kFree);
    camera.SetTarget(GP_Point<double>(0, 0, 0));
    camera.SetEye(GP_Point<double>(3, 4, 12));
    camera.SetUp(GP_UnitVector<double>(0, 1, 0));
    camera.UpdateFrame();
    camera.SetUp(camera.GetFrame().yAxis);
    camera.UpdateFrame();
  }
  static HWND WindowOf(Orbis* control) {
    HWND window = nullptr;
    control->GetWindow(&window);
    return window;
  }
  void Mouse(UINT message, int x, int y, WPARAM keys = 0) {
    ks::ui::PostMouse(window_, message, x, y, keys);
    Pump();
  }
  // A left drag through the given points, released at the last; never
  // taken for the second press of a double click.
  void LeftDrag(std::initializer_list<POINT> points) {
    ks::ui::ResetInputState();
    const POINT* first = points.begin();
    Mouse(WM_LBUTTONDOWN, first->x, first->y, MK_LBUTTON);
    for (const POINT& p : points) Mouse(WM_MOUSEMOVE, p.x, p.y, MK_LBUTTON);
    const POINT& last = *(points.end() - 1);
    Mouse(WM_LBUTTONUP, last.x, last.y);
  }
  // The MouseAction texts fired since the last call.
  std::vector<ks::wstring> TakeTexts() {
    std::vector<ks::wstring> texts;
    for (const auto& e : events.events)
      if (e.id == kOrbisEventMouseAction) texts.emplace_back(ks::BstrView(e.args.at(0).bstrVal));
    events.events.clear();
    return texts;
  }
  GL_Camera& Camera(Orbis* control) { return *control->ActiveViewport()->GetCamera(); }

  HWND window_ = nullptr;
};

}  // namespace orbis_test
