// The 3D-view snapshot against a stand-in viewer: the hidden views, the
// rendering size and the 150 dpi picture, Update's proportions, a lost
// view, and what is refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/com/bstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdiplus/graphics.h"
#include "viewer2d/src/drawables/plv_orbis_snapshot.h"
#include "viewer2d/tests/drawable_fixture.h"
#include "viewer2d/tests/fake_orbis.h"

namespace {

using plover::PlvOrbisSnapshot;
using plover_test::FakeOrbis;

class PlvSnapshot : public plover_test::DrawableHost {
 protected:
  IDispatch* Viewer() { return static_cast<IDispatch*>(&orbis_); }
  FakeOrbis orbis_;
};

constexpr char16_t kSource[] = u"{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}";

TEST_F(PlvSnapshot, LoadRendersAtOnePointFiveTimesTheSceneAndLeavesAHiddenView) {
  ks::ComPtr<PlvOrbisSnapshot> snapshot = Make<PlvOrbisSnapshot>();
  VARIANT_BOOL ok = VARIANT_FALSE;
  ks::Bstr source(kSource);
  ASSERT_EQ(snapshot->Load(Viewer(), source.Get(), &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE) << ks::ToUtf8(control_->LastErrorText());
  EXPECT_EQ(orbis_.lastRasterX, 1250u);
  EXPECT_EQ(orbis_.lastRasterY, 937u);
  EXPECT_NEAR(snapshot->Width(), 211.667f, 1e-3);
  EXPECT_NEAR(snapshot->Height(), 158.665f, 1e-3);
  EXPECT_EQ(snapshot->X(), 0);

  BSTR text = nullptr;
  snapshot->GetSourceID(&text);
  EXPECT_EQ(std::u16string(text), u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
  SysFreeString(text);
  snapshot->GetSourcePSTATE(&text);
  const std::u16string view(text);
  SysFreeString(text);
  ASSERT_EQ(view.size(), 38u);
  ASSERT_EQ(orbis_.views.size(), 1u);
  EXPECT_EQ(orbis_.views.begin()->second.name, view);
  EXPECT_TRUE(orbis_.views.begin()->second.hidden);
  EXPECT_TRUE(WorkingCopies().size() == 1) << "the viewer's picture is gone, the working copy stays";

  // The size learnt stays; every load leaves one more hidden view.
  orbis_.sceneWidth = 400;
  ASSERT_EQ(snapshot->Load(Viewer(), source.Get(), &ok), S_OK);
  EXPECT_EQ(orbis_.lastRasterX, 1250u);
  EXPECT_EQ(orbis_.views.size(), 2u);
}

TEST_F(PlvSnapshot, UpdateKeepsThePlaceAndTheLongerSide) {
  // Snapshots read from a document: their pixel size comes from the saved
  // picture, so the update renders in its proportions.
  struct Case {
    int pixelsX, pixelsY;
    float wantWidth, wantHeight;
  } cases[] = {
      {300, 150, 100, 50},  // wider than high: the width stays
      {150, 300, 25, 50},   // higher than wide: the height stays
  };
  LONG stored = 0, named = 0;
  orbis_.NewView(&stored);
  ks::Bstr viewName(u"{11111111-2222-3333-4444-555555555555}");
  orbis_.ViewSetName(stored, viewName.Get(), &named);
  for (const Case& c : cases) {
    const std::string saved = scratch_.File("saved.png");
    ASSERT_TRUE(plover_test::WriteTestPng(saved, c.pixelsX, c.pixelsY, {}));
    ks::ComPtr<PlvOrbisSnapshot> snapshot = Make<PlvOrbisSnapshot>();
    ks::Bstr name(ks::ToUtf16(saved));
    VARIANT_BOOL ok = VARIANT_FALSE;
    snapshot->LoadImage(name.Get(), &ok);
    ASSERT_EQ(ok, VARIANT_TRUE);
    snapshot->SetSourcePSTATE(u"{11111111-2222-3333-4444-555555555555}");
    snapshot->MoveTo(10, 20);
    snapshot->ResizeTo(100, 50);
    ASSERT_EQ(snapshot->Update(Viewer(), &ok), S_OK);
    ASSERT_EQ(ok, VARIANT_TRUE);
    EXPECT_EQ(orbis_.lastRasterX, ULONG(c.pixelsX));
    EXPECT_EQ(snapshot->X(), 10);
    EXPECT_EQ(snapshot->Y(), 20);
    EXPECT_NEAR(snapshot->Width(), c.wantWidth, 1e-3) << c.pixelsX;
    EXPECT_NEAR(snapshot->Height(), c.wantHeight, 1e-3) << c.pixelsX;
    EXPECT_EQ(orbis_.views.size(), 1u) << "the temporary view is deleted";
    // The viewer is back on the temporary view of what it showed, now gone.
    EXPECT_NE(orbis_.shownView, stored);
    EXPECT_EQ(orbis_.views.count(orbis_.shownView), 0u);
    EXPECT_TRUE(orbis_.animate);
  }
}

TEST_F(PlvSnapshot, AViewerThatMakesNoViewsIsNotSentToOne) {
  // Without a view of what the viewer showed, the stored view is pictured
  // and stays shown; no view is applied or deleted by a made-up id.
  LONG stored = 0, named = 0;
  orbis_.NewView(&stored);
  ks::Bstr viewName(u"{11111111-2222-3333-4444-555555555555}");
  orbis_.ViewSetName(stored, viewName.Get(), &named);
  orbis_.makesViews = false;
  struct Case {
    const char16_t* view;
    VARIANT_BOOL pictured;
  } cases[] = {{u"{11111111-2222-3333-4444-555555555555}", VARIANT_TRUE},
               {u"{00000000-0000-0000-0000-000000000009}", VARIANT_FALSE}};
  const std::string saved = scratch_.File("saved.png");
  ASSERT_TRUE(plover_test::WriteTestPng(saved, 40, 30, {}));
  ks::Bstr file(ks::ToUtf16(saved));
  for (const Case& c : cases) {
    ks::ComPtr<PlvOrbisSnapshot> snapshot = Make<PlvOrbisSnapshot>();
    VARIANT_BOOL ok = VARIANT_FALSE;
    snapshot->LoadImage(file.Get(), &ok);
    ASSERT_EQ(ok, VARIANT_TRUE);
    snapshot->SetSourcePSTATE(c.view);
    orbis_.calls.clear();
    ASSERT_EQ(snapshot->Update(Viewer(), &ok), S_OK);
    EXPECT_EQ(ok, c.pictured) << ::testing::PrintToString(orbis_.calls);
    EXPECT_EQ(std::count(orbis_.calls.begin(), orbis_.calls.end(), "ViewDelete"), 0);
    EXPECT_LE(std::count(orbis_.calls.begin(), orbis_.calls.end(), "ViewApply"), 1);
    EXPECT_EQ(orbis_.views.size(), 1u);
    EXPECT_TRUE(orbis_.animate);
  }
  EXPECT_EQ(orbis_.shownView, stored);
}

TEST_F(PlvSnapshot, TheCameraBadgeShowsInDrawingSelectionOnly) {
  ks::ComPtr<PlvOrbisSnapshot> snapshot = Make<PlvOrbisSnapshot>();
  ASSERT_NE(snapshot->Badge(), nullptr) << "resource 120 of the module";
  EXPECT_EQ(snapshot->Badge()->GetWidth(), 32u);
  const std::string white = scratch_.File("white.png");
  ASSERT_TRUE(plover_test::WriteTestPng(white, 64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu)));
  ks::Bstr name(ks::ToUtf16(white));
  VARIANT_BOOL ok = VARIANT_FALSE;
  snapshot->LoadImage(name.Get(), &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  // Drawn in pixels at Dpm 1: the badge's dark body lies near (10, 20).
  auto paint = [&](LONG mode) {
    control_->put_SelectionMode(mode);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateCompatibleBitmap(nullptr, 64, 64);
    HGDIOBJ old = SelectObject(dc, target);
    {
      Gdiplus::Graphics g(dc);
      g.SetPageUnit(Gdiplus::UnitPixel);
      snapshot->ResizeTo(64, 64);
      control_->SetGraphicsOverride(&g);
      snapshot->Render();
      control_->ClearGraphicsOverride();
    }
    const COLORREF c = GetPixel(dc, 2 / control_->Camera().Dpm() + 8, 2 / control_->Camera().Dpm() + 15);
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    return c;
  };
  control_->Camera().SetDpm(1);
  EXPECT_EQ(paint(0), RGB(255, 255, 255));
  EXPECT_NE(paint(1), RGB(255, 255, 255));
}

TEST_F(PlvSnapshot, AnUpdateWithoutItsViewChangesNothingInTheViewer) {
  ks::ComPtr<PlvOrbisSnapshot> snapshot = Make<PlvOrbisSnapshot>();
  snapshot->SetSourcePSTATE(u"{00000000-0000-0000-0000-000000000001}");
  VARIANT_BOOL ok = VARIANT_TRUE;
  ASSERT_EQ(snapshot->Update(Viewer(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_TRUE(orbis_.views.empty());
  EXPECT_TRUE(orbis_.animate);
}

TEST_F(PlvSnapshot, AViewerThatWritesNothingOrIsNoViewer) {
  ks::ComPtr<PlvOrbisSnapshot> snapshot = Make<PlvOrbisSnapshot>();
  orbis_.writesPicture = false;
  VARIANT_BOOL ok = VARIANT_TRUE;
  ks::Bstr source(kSource);
  ASSERT_EQ(snapshot->Load(Viewer(), source.Get(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  BSTR text = nullptr;
  snapshot->GetSourceID(&text);
  EXPECT_EQ(std::u16string(text), u"{00000000-0000-0000-0000-000000000000}") << "the id is set only with a picture";
  SysFreeString(text);
  EXPECT_TRUE(WorkingCopies().empty()) << "no scratch picture is left";

  plover_test::StandInLayer notAViewer;
  EXPECT_EQ(snapshot->Load(static_cast<IDispatch*>(&notAViewer), source.Get(), &ok), E_INVALIDARG);
  EXPECT_EQ(snapshot->Load(nullptr, source.Get(), &ok), E_INVALIDARG);
  EXPECT_EQ(snapshot->Update(nullptr, &ok), E_INVALIDARG);
}

}  // namespace
