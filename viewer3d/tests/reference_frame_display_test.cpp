// Reference frames on the screen: the control's ReferenceFrame property
// (its display code) with the change protocol every property put follows,
// the overlay pass that draws the frames other than the active one from
// code 20 on, the whole-window redraw that hands the code back to the
// renderer, and picking a frame's axis, all on the real renderer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/com/control_site.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/paint.h"
#include "testing/box_model.h"
#include "testing/scratch_folder.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/frames/ks_reference_frame.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::DataChanges;
using orbis_test::OrbisFixture;

constexpr DISPID kReferenceFrameDispId = 1003;


SHORT CodeOf(Orbis* control) {
  SHORT code = -1;
  EXPECT_EQ(control->get_ReferenceFrame(&code), S_OK);
  return code;
}

SHORT RendererCodeOf(Orbis* control) {
  short code = -1;
  control->Renderer()->GetReferenceFrame(&code);
  return code;
}

// --- the property ------------------------------------------------------------------

class ReferenceFrameProperty : public OrbisFixture {
 protected:
  // A started control whose data changes are counted; its site records
  // the property changes and can refuse edits.
  Orbis* StartWatched() {
    Orbis* control = Start(u"errorevent:on");
    FORMATETC format{};
    format.dwAspect = DVASPECT_CONTENT;
    format.lindex = -1;
    DWORD cookie = 0;
    EXPECT_EQ(control->DAdvise(&format, 0, changes_.Get(), &cookie), S_OK);
    return control;
  }
  ks::ControlSite& Site() { return *sites_.back(); }
  ks::ComPtr<DataChanges> changes_ = ks::MakeComObject<DataChanges>();
};

TEST_F(ReferenceFrameProperty, APutIsAppliedToldMarkedRedrawnAndRead) {
  Orbis* control = StartWatched();
  ASSERT_NE(control->Renderer(), nullptr);
  EXPECT_EQ(control->IsDirty(), S_FALSE);
  EXPECT_EQ(CodeOf(control), 0);

  EXPECT_EQ(control->put_ReferenceFrame(21), S_OK);
  EXPECT_EQ(RendererCodeOf(control), 21);
  EXPECT_EQ(CodeOf(control), 21);
  EXPECT_EQ(control->IsDirty(), S_OK);
  EXPECT_EQ(Site().ChangedProperties(), std::vector<DISPID>{kReferenceFrameDispId});
  EXPECT_TRUE(control->FullRedrawPending());
  EXPECT_EQ(changes_->count, 1);

  // The renderer moved by another caller: the get follows it.
  control->Renderer()->SetReferenceFrame(12);
  EXPECT_EQ(CodeOf(control), 12);
  EXPECT_EQ(control->get_ReferenceFrame(nullptr), E_POINTER);
}

TEST_F(ReferenceFrameProperty, ARefusedEditAnswersSFalseAndKeepsTheValueUnapplied) {
  Orbis* control = StartWatched();
  Site().RefuseEdits({kReferenceFrameDispId});
  EXPECT_EQ(control->put_ReferenceFrame(25), S_FALSE);
  EXPECT_EQ(RendererCodeOf(control), 0);
  EXPECT_TRUE(Site().ChangedProperties().empty());
  EXPECT_EQ(control->IsDirty(), S_FALSE);
  EXPECT_EQ(changes_->count, 0);
  // The value is stored all the same: the whole-window redraw hands the
  // stored code back to the renderer when it ends.
  control->RedrawAllViewports();
  EXPECT_EQ(RendererCodeOf(control), 25);
}

TEST_F(ReferenceFrameProperty, FrozenEventsSkipTheSinksButNotTheChange) {
  Orbis* control = StartWatched();
  Site().RefuseEdits({kReferenceFrameDispId});
  ASSERT_EQ(control->FreezeEvents(TRUE), S_OK);
  EXPECT_EQ(control->put_ReferenceFrame(21), S_OK) << "no sink is asked";
  EXPECT_EQ(RendererCodeOf(control), 21);
  EXPECT_TRUE(Site().ChangedProperties().empty());
  EXPECT_EQ(control->IsDirty(), S_OK);
  EXPECT_EQ(changes_->count, 1);
  control->FreezeEvents(FALSE);
}

TEST_F(ReferenceFrameProperty, BeforeActivationTheValueIsKeptAndAppliedAtStartUp) {
  HRESULT put = E_FAIL, dirty = E_FAIL;
  prepare = [&](Orbis& control) {
    put = control.put_ReferenceFrame(31);
    dirty = control.IsDirty();
  };
  Orbis* control = Start(u"errorevent:on");
  EXPECT_EQ(put, S_OK);
  EXPECT_EQ(dirty, S_FALSE);
  ASSERT_NE(control->Renderer(), nullptr);
  EXPECT_EQ(RendererCodeOf(control), 31);
  EXPECT_EQ(control->IsDirty(), S_FALSE);
}

// --- the frames on the screen ----------------------------------------------------------

// The 4 x 2 x 1 box of a scene description with one more frame at its far
// corner (4, 2, 1); every viewport fitted to the box in an isometric view.
class FrameListOnScreen : public OrbisFixture {
 protected:
  Orbis* OpenBoxWithFrame() {
    const std::string box = dir.File("box.qvm"), scene = dir.File("scene.xml");
    EXPECT_TRUE(ks::testing::WriteBoxQvm(box));
    std::ofstream(scene) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<ks:OXSCENE xmlns:ks=\"http://www.orvane.com/kestrane\" OX_BUILD=\"1347\">\n"
                            "<ks:GEOMETRY ID=\"box\">box.qvm</ks:GEOMETRY>\n"
                            "<ks:REFERENCEFRAME ID=\"corner\"><ks:ORIGIN>4 2 1</ks:ORIGIN></ks:REFERENCEFRAME>\n"
                            "</ks:OXSCENE>\n";
    Orbis* control = Start(u"errorevent:on");
    LONG result = -2;
    EXPECT_EQ(control->SceneImportFile(ks::Bstr(ks::ToUtf16(scene)), &result), S_OK);
    EXPECT_GE(result, 0);
    EXPECT_EQ(control->FrameList().size(), 2u);
    control->Renderer()->DisableRendererPreference(RendererPreferenceDisplayLogo);
    GP_Point<double> low, high;
    control->SceneLink()->GetSceneBoundBox(low, high);
    for (const auto& viewport : control->Viewports()) {
      GL_Camera* camera = viewport->GetCamera();
      camera->SetViewType(GL_Camera::kIsometric);
      camera->SetProjection(GL_Camera::kPerspective);
      camera->SetAspect(double(viewport->GetWidth()) / viewport->GetHeight());
      viewport->FitBox(low, high);
    }
    return control;
  }
  static KS_ReferenceFrame* FrameAt(Orbis* control, size_t index) {
    return static_cast<KS_ReferenceFrame*>(control->FrameList().at(index).Get());
  }
  // Every frame at a fixed scale: the frames the overlay pass draws come
  // back to the automatic one.
  static void FixScales(Orbis* control) {
    for (const auto& frame : control->FrameList()) frame.As<IKS_RefFramePrivate>()->Scale(2.5);
  }
  // One frame of the active viewport's world drawn by the overlay pass alone.
  static void OverlayPass(Orbis* control, int mask) {
    VARIANT_BOOL begun = VARIANT_FALSE;
    control->Renderer()->BeginScene(VARIANT_TRUE, &begun);
    ASSERT_EQ(begun, VARIANT_TRUE);
    OX_Viewport& viewport = *control->ActiveViewport();
    ASSERT_TRUE(control->BeginViewportWorld(viewport, false));
    control->DrawViewportOverlays(&viewport, mask, nullptr);
    control->EndViewportWorld(viewport, false, true);
    control->Renderer()->EndScene(VARIANT_TRUE);
  }
  static std::vector<COLORREF> WindowPixels(Orbis* control) {
    HWND window = nullptr;
    control->GetWindow(&window);
    HDC dc = GetDC(window);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(window, dc);
    return pixels;
  }

  ks::testing::ScratchFolder dir;
};

TEST_F(FrameListOnScreen, FromCodeTwentyTheOverlayPassDrawsEveryFrameButTheActiveOne) {
  Orbis* control = OpenBoxWithFrame();
  ASSERT_EQ(control->ActiveFrameId(), 0);
  struct Case {
    SHORT code;
    int mask;
    bool drawn;
  } cases[] = {{19, 4 | 32 | 64, false}, {20, 4, true},  {21, 32, true},
               {21, 64, true},          {21, 1 | 2 | 16 | 128, false}, {-3, 101, false}};
  for (const Case& c : cases) {
    ASSERT_EQ(control->put_ReferenceFrame(c.code), S_OK);
    FixScales(control);
    OverlayPass(control, c.mask);
    EXPECT_EQ(FrameAt(control, 1)->AutoScale(), c.drawn) << "code " << c.code << ", mask " << c.mask;
    EXPECT_FALSE(FrameAt(control, 0)->AutoScale()) << "the active frame is the renderer's to draw";
  }
  // The corner made active: the world frame is the one drawn.
  ASSERT_EQ(FrameAt(control, 1)->put_Active(VARIANT_TRUE), S_OK);
  control->put_ReferenceFrame(21);
  FixScales(control);
  OverlayPass(control, 4);
  EXPECT_TRUE(FrameAt(control, 0)->AutoScale());
  EXPECT_FALSE(FrameAt(control, 1)->AutoScale());
}

TEST_F(FrameListOnScreen, TheDrawnFrameShowsInTheWindow) {
  Orbis* control = OpenBoxWithFrame();
  // Code 19 and 21 both have the renderer draw the active frame; only 21
  // adds the corner's tripod.
  control->put_ReferenceFrame(19);
  OverlayPass(control, 64);
  const std::vector<COLORREF> without = WindowPixels(control);
  control->put_ReferenceFrame(21);
  OverlayPass(control, 64);
  const std::vector<COLORREF> with = WindowPixels(control);
  int changed = 0;
  for (size_t i = 0; i < with.size(); ++i) changed += with[i] != without[i];
  EXPECT_GT(changed, 10) << "the corner's tripod";
}

TEST_F(FrameListOnScreen, TheWholeWindowRedrawDrawsTheFramesAndRestoresTheCode) {
  Orbis* control = OpenBoxWithFrame();
  struct Case {
    SHORT code;
    bool drawn;
  } cases[] = {{25, true}, {20, true}, {5, false}};
  for (const Case& c : cases) {
    control->put_ReferenceFrame(c.code);
    FixScales(control);
    control->RedrawAllViewports();
    EXPECT_EQ(FrameAt(control, 1)->AutoScale(), c.drawn) << c.code;
    EXPECT_EQ(RendererCodeOf(control), c.code);
  }
}

TEST_F(FrameListOnScreen, PickingAnAxisTwiceReleasesIt) {
  Orbis* control = OpenBoxWithFrame();
  KS_ReferenceFrame* corner = FrameAt(control, 1);
  // The pick projects through the world of the active viewport.
  VARIANT_BOOL begun = VARIANT_FALSE;
  control->Renderer()->BeginScene(VARIANT_TRUE, &begun);
  ASSERT_EQ(begun, VARIANT_TRUE);
  OX_Viewport& viewport = *control->ActiveViewport();
  ASSERT_TRUE(control->BeginViewportWorld(viewport, false));
  // A point on the x axis, searched for through the frame's own picking.
  LONG px = -1, py = -1, picked = 0;
  VARIANT_BOOL hit = VARIANT_FALSE;
  for (LONG y = 0; y < 300 && px < 0; y += 2)
    for (LONG x = 0; x < 400 && px < 0; x += 2) {
      corner->CheckPickingOn(x, y, &hit);
      corner->get_Picked(&picked);
      if (hit == VARIANT_TRUE && picked == KSG_RF_PICKX) px = x, py = y;
    }
  ASSERT_GE(px, 0) << "the x axis is on the screen";
  EXPECT_EQ(corner->CheckPickingOn(px, py, &hit), S_OK);
  EXPECT_EQ(hit, VARIANT_TRUE);
  corner->get_Picked(&picked);
  EXPECT_EQ(picked, 0) << "the same axis again releases it";
  corner->CheckPickingOn(px, py, &hit);
  corner->get_Picked(&picked);
  EXPECT_EQ(picked, KSG_RF_PICKX);
  control->EndViewportWorld(viewport, false, true);
  control->Renderer()->EndScene(VARIANT_TRUE);
}

}  // namespace
