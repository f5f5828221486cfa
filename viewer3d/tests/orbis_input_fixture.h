// The 3D control driven by injected input: a started control whose active
// camera looks at the origin from an oblique point, the MouseAction texts
// it fired, and presses, moves and releases through the message loop.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/vantre_ids.h"
#include "platform/com/storage.h"
#include "platform/ui/input.h"
#include "platform/ui/input_state.h"
#include "platform/ui/messages.h"
#include "testing/box_model.h"
#include "testing/scratch_folder.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace orbis_test {

// A 4 x 2 x 1 box part at the origin, written as a QVM file by a kernel
// scene of its own, in a storage as the control's import takes it.
inline ks::ComPtr<IStorage> InputTestBoxStorage(const std::string& path) {
  if (!ks::testing::WriteBoxQvm(path)) return nullptr;
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ks::ComPtr<IStorage> storage;
  ks::ComPtr<IStream> stream;
  ks::CreateMemoryStorage(storage.Put());
  storage->CreateStream(u"box.qvm", STGM_CREATE | STGM_READWRITE, 0, 0, stream.Put());
  ULONG written = 0;
  stream->Write(bytes.data(), ULONG(bytes.size()), &written);
  return storage;
}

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
  // The box imported through the control's scene link, the active
  // viewport looking at it from the front; the box's node id.
  int LoadBox(Orbis* control) {
    ks::ComPtr<IStorage> storage = InputTestBoxStorage(scratch_.File("box.qvm"));
    EXPECT_TRUE(storage);
    if (!storage) return -1;
    OX_SceneGraph3& link = *control->SceneLink();
    const int node = link.ImportFile(u"box.qvm", storage.Get(), 0);
    GP_Point<double> low, high;
    link.GetSceneBoundBox(low, high);
    OX_Viewport& viewport = *control->ActiveViewport();
    viewport.GetCamera()->SetViewType(GL_Camera::kFront);
    viewport.GetCamera()->SetAspect(double(viewport.GetWidth()) / viewport.GetHeight());
    viewport.FitBox(low, high);
    return node;
  }

  HWND window_ = nullptr;
  ks::testing::ScratchFolder scratch_;
};

}  // namespace orbis_test
