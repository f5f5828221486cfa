// The tests of the pick modes and the dialogs that use them: the two boxes
// on the real 3D control, picks made as the control makes them from a click
// (IKS_OrbisPrivate::GeneratePickingOn at the pixel a world point projects
// to), frames added by name, the section's point and normal read back.
//
//   class KsuiPickModes : public ksui_test::PickTest {};
//   control->PickingType(ks::Bstr(u"Points").Get());
//   ClickAt({4, 2, 1});                     // the Pick event, as a click fires it
#pragma once

#include <array>
#include <cmath>

#include "platform/ui/input.h"
#include "renderer/iks_graphics.h"
#include "testing/fresh_registry.h"
#include "ui/src/pickers/pick_modes.h"
#include "ui/tests/two_boxes_fixture.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iks_reference_frame.h"

namespace ksui_test {

class PickTest : public TwoBoxesTest {
 protected:
  void SetUp() override {
    TwoBoxesTest::SetUp();
    control->put_AnimateTransitions(VARIANT_FALSE);
    control->Refresh();
    Pump();
  }

  // The pixel (from the top left of the control) a world point shows at.
  POINT Project(const ksui::Vec3& p) {
    ks::ComPtr<IDispatch> graphics;
    control->get_KSGraphics(graphics.Put());
    ks::ComPtr<IKSGraphics> renderer;
    if (graphics) graphics->QueryInterface(ks::IidOf<IKSGraphics>(), renderer.PutVoid());
    if (!renderer) return POINT{-1, -1};
    double sx = 0, sy = 0, sz = 0;
    renderer->GetScreenCoordinates(p[0], p[1], p[2], &sx, &sy, &sz);
    LONG height = 0;
    renderer->GetViewportHeight(&height);
    return POINT{static_cast<LONG>(std::lround(sx)), static_cast<LONG>(std::lround(height - sy))};
  }
  // A click where the world point shows, picked by the control's current
  // picking type.
  void ClickAt(const ksui::Vec3& p) {
    const POINT at = Project(p);
    ks::ComPtr<IKS_OrbisPrivate> inner;
    ASSERT_EQ(control->QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), inner.PutVoid()), S_OK);
    ASSERT_EQ(inner->GeneratePickingOn(at.x, at.y), S_OK);
    Pump();
  }

  // A frame named so at `origin` with the given axes, added to the control.
  LONG AddFrame(const WCHAR* name, const ksui::Vec3& origin, const ksui::Vec3& x = {1, 0, 0},
                const ksui::Vec3& y = {0, 1, 0}) {
    ks::ComPtr<IKS_ReferenceFrame> frame;
    control->CreateReferenceFrame(frame.Put());
    frame->put_UserID(ks::Bstr(name).Get());
    ks::ComPtr<IKS_Point> o;
    frame->GetOrigin(nullptr, o.Put());
    o->set(origin[0], origin[1], origin[2]);
    frame->SetOrigin(o.Get(), nullptr);
    ks::ComPtr<IKS_Vector> v;
    frame->GetXAxis(nullptr, v.Put());
    v->set(x[0], x[1], x[2]);
    frame->SetXAxis(v.Get(), nullptr);
    v.Reset();
    frame->GetYAxis(nullptr, v.Put());
    v->set(y[0], y[1], y[2]);
    frame->SetYAxis(v.Get(), nullptr);
    const ksui::Vec3 z = ksui::Cross(x, y);
    v.Reset();
    frame->GetZAxis(nullptr, v.Put());
    v->set(z[0], z[1], z[2]);
    frame->SetZAxis(v.Get(), nullptr);
    ks::ComPtr<IKS_ReferenceFrames> frames;
    control->get_ReferenceFrames(frames.Put());
    frames->Add(ks::Variant(static_cast<IDispatch*>(frame.Get())));
    LONG id = -1;
    frame->get_id(&id);
    return id;
  }
  ks::ComPtr<IKS_ReferenceFrame> Frame(LONG id) {
    ks::ComPtr<IKS_ReferenceFrames> frames;
    control->get_ReferenceFrames(frames.Put());
    ks::ComPtr<IKS_ReferenceFrame> frame;
    if (frames) frames->GetFromID(id, frame.Put());
    return frame;
  }
  static ksui::Vec3 Read(IUnknown* object) {
    ksui::Vec3 v{NAN, NAN, NAN};
    ks::ComPtr<IKS_Point> p;
    ks::ComPtr<IKS_Vector> w;
    if (object && SUCCEEDED(object->QueryInterface(ks::IidOf<IKS_Point>(), p.PutVoid())) && p) {
      p->get_x(&v[0]), p->get_y(&v[1]), p->get_z(&v[2]);
    } else if (object && SUCCEEDED(object->QueryInterface(ks::IidOf<IKS_Vector>(), w.PutVoid())) && w) {
      w->get_x(&v[0]), w->get_y(&v[1]), w->get_z(&v[2]);
    }
    return v;
  }
  ksui::Vec3 SectionPos() {
    ks::ComPtr<IUnknown> p;
    control->SceneGetXSectionPos(p.Put());
    return Read(p.Get());
  }
  ksui::Vec3 SectionDir() {
    ks::ComPtr<IUnknown> p;
    control->SceneGetXSectionDir(p.Put());
    return Read(p.Get());
  }
  ksui::Vec3 Origin(LONG frame) {
    ks::ComPtr<IKS_Point> p;
    Frame(frame)->GetOrigin(nullptr, p.Put());
    return Read(p.Get());
  }
  ksui::Vec3 Axis(LONG frame, int axis) {
    ks::ComPtr<IKS_Vector> v;
    ks::ComPtr<IKS_ReferenceFrame> f = Frame(frame);
    if (axis == 1) f->GetXAxis(nullptr, v.Put());
    if (axis == 2) f->GetYAxis(nullptr, v.Put());
    if (axis == 3) f->GetZAxis(nullptr, v.Put());
    return Read(v.Get());
  }
};

// The placement a dialog's window keeps per user: opened (moved to x, y
// unless negative) by `open`, closed by `close`, the application "Placed"
// installed in a registry of the case's own. Returns the failures as text.
template <class Open, class Close>
std::string CheckPlacementKept(Open open, Close close) {
  ks::testing::ScratchFolder root;
  ks::testing::ScopedRegistryRoot registry(root.File());
  ks::testing::PutText(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Placed", u"LanguageID", u"1033");
  ksui::KsuiSettings& settings = ksui::KsuiSettings::GetInstance();
  const ks::wstring before = settings.GetApplicationKey();
  VelSetResourceFolder(ks::ToUtf16(KESTRANE_BIN_DIR).c_str());
  std::string failures;
  if (settings.SetApplicationKey(ks::Bstr(u"Placed").Get()) != S_OK) failures += "no application key; ";
  const auto openAt = [&](int x, int y) {
    HWND window = open();
    RECT at{};
    GetWindowRect(window, &at);
    if (x >= 0) MoveWindow(window, x, y, at.right - at.left, at.bottom - at.top, TRUE);
    return at;
  };
  openAt(50, 60);
  close(IDOK);
  if (openAt(90, 95).left != 50) failures += "OK stored no placement; ";
  close(IDCANCEL);
  if (openAt(-1, -1).left != 90) failures += "Cancel stored no placement; ";
  close(IDCANCEL);
  ks::ui::PostKeyDown(ProcessHostWindow(), VK_SHIFT);
  Pump();
  if (openAt(-1, -1).left == 90) failures += "SHIFT held, the stored placement was read; ";
  ks::ui::PostKeyUp(ProcessHostWindow(), VK_SHIFT);
  Pump();
  close(IDCANCEL);
  settings.SetApplicationKey(ks::Bstr(before).Get());
  VelSetResourceFolder(nullptr);
  return failures;
}

// Each component of `actual` within `tolerance` of `expected`.
inline ::testing::AssertionResult VecNear(const ksui::Vec3& actual, const ksui::Vec3& expected, double tolerance) {
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
      return ::testing::AssertionFailure() << "(" << actual[0] << ", " << actual[1] << ", " << actual[2]
                                           << ") is not (" << expected[0] << ", " << expected[1] << ", "
                                           << expected[2] << ")";
  return ::testing::AssertionSuccess();
}
#define EXPECT_VEC_NEAR(actual, expected, tolerance) EXPECT_TRUE(ksui_test::VecNear((actual), (expected), (tolerance)))

}  // namespace ksui_test
